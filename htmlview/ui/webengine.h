#pragma once
// The page engine as the view uses it:
//
// - the program's own scheme "tervik:", registered before the engine starts
//   (RegisterTervikScheme runs by itself when the application object is
//   built, and may be called earlier by a program's main function);
// - one private profile for all views, kept in memory only (no disk cache,
//   no cookies on disk), with plug-ins, window opening, access to local files
//   and remote addresses switched off;
// - the scheme handler: pages are served from memory (any size) under the
//   addresses the views publish, whole or as a stream that the engine reads
//   while it is written (htmlview/ui/pagestream.h); any other address of the scheme is a picture
//   file, served only when it lies in the data folders (htmlview/pictures.h);
// - a request filter that lets nothing leave the program: every request whose
//   scheme is not the program's own (or data:, blob:, about:, qrc:) is blocked;
// - CTervikPage, which refuses every navigation except the loads its view
//   starts itself (links, forms, scripts, history, reload and dropped files
//   all stay on the page).
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>
#include <memory>

class CPageStream;
class QWebEngineProfile;

void RegisterTervikScheme();

// The profile shared by all views (made on first use; needs the application object).
QWebEngineProfile* TervikWebProfile();

class CTervikSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // Puts a page at the path ("/~page/…"); it replaces what was there.
    static void PublishPage(const QString& path, const QByteArray& utf8, const QString& documentPath);
    // Puts a page that is still being written at the path (htmlview/ui/pagestream.h).
    static void PublishStream(const QString& path, std::shared_ptr<CPageStream> stream,
                              const QString& documentPath);
    static void WithdrawPage(const QString& path);
    // The bytes published at the path (of a stream: those written so far).
    static QByteArray PublishedBytes(const QString& path);
    static bool HasPage(const QString& path);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    struct Page {
        QByteArray bytes;
        std::shared_ptr<CPageStream> stream; // instead of the bytes
        QString documentPath; // pictures beside the document's file may be shown
    };
    static QHash<QString, Page>& Pages();
};

class CTervikRequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    // The schemes a page may load anything from.
    static bool IsAllowedScheme(const QString& scheme);
};

class CTervikPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit CTervikPage(QObject* parent = nullptr);

    // The next navigation to this address (and only that one) is let through.
    void ExpectNavigation(const QUrl& url);
    int RefusedNavigations() const { return m_refused; }

Q_SIGNALS:
    void navigationRefused(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;

private:
    QUrl m_expected;
    int m_refused = 0;
};
