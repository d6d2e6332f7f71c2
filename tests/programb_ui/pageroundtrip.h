#pragma once
// Waiting until what the program and a view's page did before has arrived, so
// that a test can assert that something did not happen to the page: first a
// round trip through the event queue (a recomposition posted before has run
// and sent its script to the page), then one through the page (the page calls
// the program after everything it has already scheduled; its pushes of the
// body travel the same channel in order, so they have arrived by then).
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <memory>
#include <utility>

#include "common/eventorder.h"
#include "common/uitest.h"
#include "htmlview/ui/tervikview.h"

namespace pagetest {

// The value of a script in the page shown now (invalid when the page went meanwhile).
inline QVariant PageValue(CTervikView& view, const QString& script)
{
    auto state = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    view.page()->runJavaScript(script, QWebEngineScript::MainWorld, [state](const QVariant& value) {
        state->first = true;
        state->second = value;
    });
    uitest::WaitUntil([&] { return state->first; });
    return state->second;
}

inline bool WaitForEarlierChanges(CTervikView& view)
{
    if (!uitest::WaitForPostedEvents(&view))
        return false;
    // The page of the program, with its channel, has replaced the blank one before it.
    if (!uitest::WaitUntil([&] { return PageValue(view, QStringLiteral("!!window.__tervik")).toBool(); }))
        return false;
    const QString marker = QStringLiteral("testRoundTrip");
    QSignalSpy calls(&view, &CTervikView::externalCalled);
    view.page()->runJavaScript(
        QStringLiteral("setTimeout(function () { window.external.%1(); }, 0); true").arg(marker),
        QWebEngineScript::MainWorld);
    return uitest::WaitUntil([&] {
        for (const QList<QVariant>& call : calls)
            if (call.value(0).toString() == marker)
                return true;
        return false;
    });
}

} // namespace pagetest
