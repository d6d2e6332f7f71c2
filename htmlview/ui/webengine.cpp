/*
 * Sets up the web engine that shows the program's pages and decides what they may load and where
 * they may go. A view publishes its page under a path in one table, tells its CTervikPage which
 * address to expect, and loads it; the scheme handler then answers from that table or with a
 * picture file. The handler and the request filter hang on the single shared profile, so they act
 * on every CTervikPage. Publishing and expecting must come before the load, else the request finds
 * no page or the navigation is refused.
 */
#include "htmlview/ui/webengine.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "htmlview/pagescripts.h"
#include "htmlview/pictures.h"
#include "htmlview/ui/pagestream.h"

void RegisterTervikScheme()
{
    // Runs at application start and again from TervikWebProfile(); the flag lets just the first
    // call register the scheme.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    QWebEngineUrlScheme scheme(g_tervikScheme.toLatin1());
    // Path syntax has no host or port, so url.path() in requestStarted() holds the whole key, such
    // as "/~page/…".
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Secure, so that the pages count as a secure context; not local, so that
    // they reach no file on the disk; their own content security.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
    QWebEngineUrlScheme::registerScheme(scheme);
}

// The scheme must be known before the engine starts: register it as the
// application object is built.
Q_COREAPP_STARTUP_FUNCTION(RegisterTervikScheme)

QWebEngineProfile* TervikWebProfile()
{
    // The profile belongs to the application object and goes with it; the guarded pointer then
    // turns null, so a later call can't return a dead profile.
    static QPointer<QWebEngineProfile> profile;
    if (profile)
        return profile;
    RegisterTervikScheme();
    // An off-the-record profile: nothing of the pages is kept on the disk.
    profile = new QWebEngineProfile(QCoreApplication::instance());
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    // Handler and filter are children of the profile and are in place before any page can use it.
    profile->installUrlSchemeHandler(g_tervikScheme.toLatin1(), new CTervikSchemeHandler(profile));
    profile->setUrlRequestInterceptor(new CTervikRequestFilter(profile));

    QWebEngineSettings* s = profile->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, true);
    return profile;
}

// ---- pages from memory, pictures from the data folders --------------------------

QHash<QString, CTervikSchemeHandler::Page>& CTervikSchemeHandler::Pages()
{
    static QHash<QString, Page> pages;
    return pages;
}

void CTervikSchemeHandler::PublishPage(const QString& path, const QByteArray& utf8, const QString& documentPath)
{
    // The null stream marks a page held as bytes; readers test the stream first.
    Pages().insert(path, Page{utf8, nullptr, documentPath});
}

void CTervikSchemeHandler::PublishStream(const QString& path, std::shared_ptr<CPageStream> stream,
                                         const QString& documentPath)
{
    Pages().insert(path, Page{QByteArray(), std::move(stream), documentPath});
}

void CTervikSchemeHandler::WithdrawPage(const QString& path) { Pages().remove(path); }

bool CTervikSchemeHandler::HasPage(const QString& path) { return Pages().contains(path); }

QByteArray CTervikSchemeHandler::PublishedBytes(const QString& path)
{
    const auto page = Pages().constFind(path);
    if (page == Pages().constEnd())
        return QByteArray();
    // An empty result also stands for an unknown path; HasPage() tells the two apart.
    return page->stream ? page->stream->Bytes() : page->bytes;
}

void CTervikSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    const QString path = url.path();
    const auto page = Pages().constFind(path);
    if (page != Pages().constEnd() && page->stream) {
        // The device is a child of the job, because it must stay alive as long as the job reads
        // from it.
        job->reply("text/html;charset=utf-8", new CPageStreamDevice(page->stream, job));
        return;
    }
    if (page != Pages().constEnd()) {
        auto* buffer = new QBuffer(job);
        // The buffer shares the byte array, so withdrawing or replacing the page during the load
        // doesn't cut off the reply.
        buffer->setData(page->bytes);
        job->reply("text/html;charset=utf-8", buffer);
        return;
    }
    // Tested before the pictures, so that a stale page address ends as not found and doesn't reach
    // the picture check.
    if (ParsePagePath(path, nullptr, nullptr, nullptr)) {
        // A page that is no longer kept (its view went or replaced it).
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }

    // A picture: only from the data folders or the folder of a document
    // whose page is shown.
    QStringList folders;
    for (const Page& shown : std::as_const(Pages()))
        if (!shown.documentPath.isEmpty())
            folders += PictureFolders(shown.documentPath);
    folders += PictureFolders(QString());
    folders.removeDuplicates();
    // The check comes before the file is opened: a refused path gives RequestDenied, an allowed
    // one that cannot be opened gives UrlNotFound.
    if (!IsServablePicture(path, folders)) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    auto* file = new QFile(path, job);
    if (!file->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    job->reply(PictureMimeType(path), file);
}

// ---- nothing leaves the program ---------------------------------------------------

bool CTervikRequestFilter::IsAllowedScheme(const QString& scheme)
{
    return scheme == g_tervikScheme || scheme == QLatin1String("data") || scheme == QLatin1String("blob") ||
           scheme == QLatin1String("about") || scheme == QLatin1String("qrc");
}

void CTervikRequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (!IsAllowedScheme(info.requestUrl().scheme()))
        info.block(true);
}

// ---- the page: no navigation away ---------------------------------------------------

CTervikPage::CTervikPage(QObject* parent) : QWebEnginePage(TervikWebProfile(), parent) {}

void CTervikPage::ExpectNavigation(const QUrl& url) { m_expected = url; }

bool CTervikPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // Passes only a main-frame load with exactly the expected address and a typed or other type;
    // link clicks, form posts, reloads and history moves have types of their own. A refusal leaves
    // the expectation standing: with A expected, a request for B is refused and A still gets
    // through.
    if (isMainFrame && !m_expected.isEmpty() && url == m_expected &&
        (type == NavigationTypeTyped || type == NavigationTypeOther)) {
        // Used up at once, so a second navigation to the same address is refused unless it is
        // announced again.
        m_expected.clear();
        return true;
    }
    ++m_refused;
    Q_EMIT navigationRefused(url);
    return false;
}

void CTervikPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                           const QString& source)
{
    // Script errors of template texts are not the user's business; they go to
    // the debug log only.
    if (level == ErrorMessageLevel)
        qDebug("page script: %s (%s:%d)", qPrintable(message), qPrintable(source), line);
}
