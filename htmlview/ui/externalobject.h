#pragma once
// The object behind window.external in one view's pages, registered on that
// view's web channel. Page scripts reach it only through the bridge script
// (htmlview/pagescripts.h): every window.external call arrives as invoke
// (call number, name, arguments), and the page pushes its body and changed
// flag through pushBody.
//
// A call acts on the view that shows the calling page (which becomes the
// active view, as when the engine asks a view for its external object); calls
// are only taken while the view shows one of the program's own pages.
#include <QJsonArray>
#include <QObject>
#include <QString>

class CTervikView;

class CTervikExternal : public QObject {
    Q_OBJECT
public:
    explicit CTervikExternal(CTervikView* view);

    // A window.external call: the page's number of the call, the name and the
    // script arguments. It returns at once; the call runs from the event loop
    // and its result (a text, a boolean or nothing) comes back to the page as
    // the answer to that number.
    Q_INVOKABLE void invoke(int call, const QString& name, const QJsonArray& args);
    // The page's body and changed flag for the page or body of that generation.
    Q_INVOKABLE void pushBody(int generation, const QString& html, bool dirty);

private:
    CTervikView* m_view;
};
