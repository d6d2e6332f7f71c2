// The view: construction, page loading, the mirror of the shown body, modes,
// activation and window.external. The commands are in viewcommands.cpp
// (program A's own, with window.external's Stand, with program A in
// programa/ui/viewcommands_a.cpp), the DOM helper in htmldocument.cpp.
#include "htmlview/ui/tervikview.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QMetaObject>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <utility>

#include "composer/composer.h"
#include "htmlview/pagescripts.h"
#include "htmlview/pagetext.h"
#include "htmlview/ui/deferredtables.h"
#include "htmlview/ui/externalobject.h"
#include "htmlview/ui/findbar.h"
#include "htmlview/ui/pagefiledrops.h"
#include "htmlview/ui/pagestream.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/ui/webengine.h"
#include "htmlview/viewglobals.h"
#include "htmlview/viewmodes.h"
#include "model/templateroot.h"
#include "platform/appcontext.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {
struct ActiveView {
    CTervikView* view = nullptr;
};
} // namespace

CTervikView*& g_pActiveView = AppContext().Part<ActiveView>().view;

namespace {

int g_lastViewId = 0;

// How often the engine is asked whether it painted a streamed page's first rows.
constexpr int kFirstScreenPollMs = 10;

const QString& BridgeSource()
{
    static const QString source = [] {
        QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        QString js;
        if (client.open(QIODevice::ReadOnly))
            js = QString::fromUtf8(client.readAll());
        return BridgeScript(js);
    }();
    return source;
}

bool IsMode(int mode) { return mode >= ViewModeCompose && mode <= ViewModeEditText; }

} // namespace

CTervikView::CTervikView(CTervikDoc* document, QWidget* parent)
    : QWebEngineView(parent), m_pDocument(document), m_dispatch(CurrentProgram()), m_viewId(++g_lastViewId)
{
    m_page = new CTervikPage(this);

    QWebEngineScript bridge;
    bridge.setName(QStringLiteral("tervik-bridge"));
    bridge.setSourceCode(BridgeSource());
    bridge.setInjectionPoint(QWebEngineScript::DocumentCreation);
    bridge.setWorldId(QWebEngineScript::MainWorld);
    bridge.setRunsOnSubFrames(false);
    m_page->scripts().insert(bridge);

    m_channel = new QWebChannel(this);
    EnsureExternalObject();
    m_page->setWebChannel(m_channel, QWebEngineScript::MainWorld);
    setPage(m_page);
    connect(m_page, &QWebEnginePage::loadFinished, this, &CTervikView::OnLoadFinished);

    m_nViewMode = IsMode(g_appState.viewMode) ? g_appState.viewMode : ViewModeCompose;
    m_bPageLoaded = 1;
    m_nExportCount = 0;
    if (!IsProgramB())
        g_pActiveView = this;
    if (m_pDocument)
        m_pDocument->AttachView(this);
    m_domDocument.Attach(this);
    WatchPageFileDrops(this);
}

CTervikView::~CTervikView()
{
    // Before anything else goes, nothing of the page may reach the view any
    // more: the answers of pending scripts are cut off, and the page goes
    // now, while the view is whole. (Left to QWidget's destructor, the page
    // would answer its pending scripts from a view that is half destroyed.)
    m_scriptGate.reset();
    delete m_findBar; // its searches' answers are dropped with it
    DropStreamedPage();
    disconnect(m_page, nullptr, this, nullptr);
    m_page->setWebChannel(nullptr);
    if (m_external)
        m_channel->deregisterObject(m_external);
    CTervikPage* page = m_page;
    m_page = nullptr;
    setPage(nullptr);
    delete page;

    // Exported temporary files go with the window that made them.
    m_exports.DeleteAll();
    m_designer.Detach();
    if (m_pDocument)
        m_pDocument->DetachView(this);
    if (!m_pagePath.isEmpty())
        CTervikSchemeHandler::WithdrawPage(m_pagePath);
    if (g_pActiveView == this) {
        g_pActiveView = nullptr;
        if (g_pActiveDoc == m_pDocument)
            g_pActiveDoc = nullptr;
    }
    ViewServices().ClearStatusTextWhenNoDocument();
}

void CTervikView::EnsureExternalObject()
{
    if (m_external)
        return;
    m_external = new CTervikExternal(this);
    m_external->setParent(this);
    m_channel->registerObject(g_tervikChannelObject, m_external);
}

bool CTervikView::IsProgramB() const { return CurrentProgram() == ProgramId::B; }

// ---- page loading ---------------------------------------------------------------------

void CTervikView::OnInitialUpdate()
{
    g_pActiveDoc = m_pDocument;
    if (!m_pDocument)
        return;
    CTervikDoc& doc = *m_pDocument;
    m_bTextKept = doc.body.bodyTree.header.text4.isEmpty() ? 0 : 1;
    if (IsProgramB()) {
        if (IsMode(g_appState.viewMode))
            SetStoredViewMode(doc.body, g_appState.viewMode);
    } else {
        // Program A chooses the mode by the open mode and the stored mode.
        int mode = ViewModeCompose;
        if (doc.documentKind == DocKindTemplate) {
            if (g_appState.openMode == 1)
                mode = ViewModeCompose;
            else if (g_appState.openMode == 2 || StoredViewMode(doc.body) == ViewModeChangeTemplate)
                mode = ViewModeChangeTemplate;
            else if (StoredViewMode(doc.body) == ViewModeEditText)
                mode = ViewModeEditText;
            g_appState.developMode = mode == ViewModeChangeTemplate ? 1 : 0;
            g_appState.highlightText = mode == ViewModeChangeTemplate ? 1 : 0;
        } else {
            g_appState.developMode = 0;
            g_appState.highlightText = 0;
        }
        m_nViewMode = mode;
        SetStoredViewMode(doc.body, mode);
    }
    doc.SetNextRegisterNumber();
    m_bPageLoaded = 0;
    m_onBlank = true;
    const QUrl blank(QStringLiteral("about:blank"));
    m_page->ExpectNavigation(blank);
    m_page->load(blank);
    if (g_browserIs7OrLater)
        SetZoom(g_appState.zoom, this);
}

void CTervikView::NavigateBlank()
{
    m_bPageLoaded = 0;
    m_onBlank = true;
    const QUrl blank(QStringLiteral("about:blank"));
    m_page->ExpectNavigation(blank);
    m_page->load(blank);
}

void CTervikView::LoadPage(int mode)
{
    if (!m_pDocument)
        return;
    m_editable = mode == ViewModeEditText;
    if (m_editable) {
        // Program B keeps the sheet of its «Документ» mode while the text is edited.
        const QString page = KeepsUnfiledText() ? m_pDocument->body.bodyTree.header.text4
                                                : m_pDocument->ComposePrintHtml(0);
        StreamHtml(IsProgramB() ? FramedEditPage(page, PageSetupRecord(*m_pDocument)) : page);
        return;
    }
    if (KeepsUnfiledText()) {
        // The text kept from «Правка» is the document's text: the other
        // modes show it (read only), not an empty sheet.
        StreamHtml(FramedEditPage(m_pDocument->body.bodyTree.header.text4, PageSetupRecord(*m_pDocument)));
        return;
    }
    DeferredPage deferred;
    QString whole;
    if (ComposeWithDeferredTables(*m_pDocument, &deferred, &whole))
        StreamDeferredPage(std::move(deferred));
    else
        StreamHtml(whole);
}

bool CTervikView::StreamHtml(const QString& html)
{
    DropStreamedPage();
    NextPagePath();
    CTervikSchemeHandler::PublishPage(m_pagePath, html.toUtf8(), m_pDocument ? m_pDocument->filePath : QString());
    LoadPublishedPage(html);
    return true;
}

void CTervikView::NextPagePath()
{
    if (!m_pagePath.isEmpty())
        CTervikSchemeHandler::WithdrawPage(m_pagePath);
    EnsureExternalObject();
    ++m_generation;
    m_pagePath = PagePath(m_viewId, m_generation, m_editable);
}

void CTervikView::LoadPublishedPage(const QString& composed)
{
    m_onBlank = false;
    // Until the page pushes its own, the mirror holds the body as composed
    // (a streamed page's without the tables that are still being built).
    m_bodyMirror = ExtractBodyHtml(composed);
    m_bodyAsGiven = m_bodyMirror;
    m_bPageDirty = false;

    QUrl url;
    url.setScheme(g_tervikScheme);
    url.setPath(m_pagePath);
    m_page->ExpectNavigation(url);
    m_page->load(url);
}

void CTervikView::StreamDeferredPage(DeferredPage page)
{
    DropStreamedPage();
    const int serial = ++m_streamSerial;
    auto handover = std::make_shared<CTableHandover>(this);
    const QString first = page.texts.first();
    QStringList after = page.texts.mid(1);
    const QString withoutTables = page.texts.join(QString());
    try {
        StartDeferredTables(
            *m_pDocument, std::move(page), handover,
            [this, serial](int, QByteArray bytes) { OnTablePart(serial, std::move(bytes)); },
            [this, serial](int index) { OnTableDone(serial, index); },
            [this, serial](const DeferredTablesResult& result) { OnTablesDone(serial, result); });
    } catch (...) {
        // What the tables are built from could not be copied: the page is
        // composed here, tables and all.
        StreamHtml(m_pDocument->ComposePageHtml(0));
        return;
    }

    NextPagePath();
    m_handover = std::move(handover);
    m_stream = std::make_shared<CPageStream>();
    m_streamTexts = std::move(after);
    CTervikSchemeHandler::PublishStream(m_pagePath, m_stream, m_pDocument->filePath);
    m_stream->Append(first.toUtf8());
    LoadPublishedPage(withoutTables);
}

void CTervikView::OnTablePart(int serial, QByteArray bytes)
{
    if (serial != m_streamSerial || !m_stream)
        return;
    if (m_firstScreen != FirstScreen::Before) {
        AppendToStream(std::move(bytes));
        return;
    }
    // The page's first rows go to the engine alone: the engine lays out and
    // paints what it has before it parses more, so its first screen is the
    // sooner shown the less it has then. The rest waits until that screen
    // is painted, or a short while at most; a hidden window paints nothing
    // and does not wait.
    m_stream->Append(std::move(bytes));
    if (!isVisible()) {
        m_firstScreen = FirstScreen::Shown;
        return;
    }
    m_firstScreen = FirstScreen::Waiting;
    AskFirstScreenShown(serial);
    QTimer::singleShot(m_firstScreenWaitMs, this, [this, serial] { ReleaseHeldParts(serial); });
}

void CTervikView::AppendToStream(QByteArray bytes)
{
    if (m_firstScreen == FirstScreen::Waiting)
        m_heldParts.append(std::move(bytes));
    else
        m_stream->Append(std::move(bytes));
}

void CTervikView::AskFirstScreenShown(int serial)
{
    if (serial != m_streamSerial || m_firstScreen != FirstScreen::Waiting)
        return;
    // Asked in a world of its own, so the page's scripts neither see nor
    // change what is noted; a frame after the first rows are in, they are
    // painted (the page notes how many table rows it had then).
    const QString script =
        QStringLiteral("(function (path) {"
                       "  if (location.pathname !== path || !document.body) return 0;"
                       "  if (window.__firstScreenRows !== undefined) return 2;"
                       "  if (!window.__firstScreenAsked) {"
                       "    window.__firstScreenAsked = true;"
                       "    requestAnimationFrame(function () { setTimeout(function () {"
                       "      window.__firstScreenRows = document.getElementsByTagName('tr').length; }, 0); });"
                       "  }"
                       "  return 1; })(%1)")
            .arg(ScriptString(m_pagePath));
    std::weak_ptr<int> gate = m_scriptGate;
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [this, gate, serial](const QVariant& shown) {
        if (gate.expired())
            return;
        if (shown.toInt() == 2)
            ReleaseHeldParts(serial);
        else
            QTimer::singleShot(kFirstScreenPollMs, this, [this, serial] { AskFirstScreenShown(serial); });
    });
}

void CTervikView::ReleaseHeldParts(int serial)
{
    if (serial != m_streamSerial || m_firstScreen != FirstScreen::Waiting)
        return;
    m_firstScreen = FirstScreen::Shown;
    QList<QByteArray> held = std::move(m_heldParts);
    m_heldParts.clear();
    if (!m_stream)
        return;
    for (QByteArray& bytes : held)
        m_stream->Append(std::move(bytes));
}

void CTervikView::OnTableDone(int serial, int index)
{
    if (serial == m_streamSerial && m_stream && index >= 0 && index < m_streamTexts.size())
        AppendToStream(m_streamTexts.at(index).toUtf8());
}

void CTervikView::OnTablesDone(int serial, const DeferredTablesResult& result)
{
    if (serial != m_streamSerial || !m_stream)
        return;
    ReleaseHeldParts(serial);
    m_stream->Finish();
    m_stream.reset();
    m_handover.reset();
    m_streamTexts.clear();
    if (!m_pDocument)
        return;
    m_pDocument->m_bRegisterDbReadOnly = result.registerDbReadOnly;
    if (result.anyEmpty) {
        // A table that came out empty may take its section with it: the page
        // is composed here once more (quickly, with nothing to list), so that
        // it is exactly the page composing gives; that composing reports what
        // there is to report.
        StreamHtml(m_pDocument->ComposePageHtml(0));
        return;
    }
    for (const MessageRequest& message : result.messages)
        ShowMessage(message.text, message.buttons, message.icon);
}

void CTervikView::DropStreamedPage()
{
    m_firstScreen = FirstScreen::Before;
    m_heldParts.clear();
    if (m_handover) {
        m_handover->Cut();
        m_handover.reset();
    }
    if (m_stream) {
        m_stream->Finish();
        m_stream.reset();
    }
    m_streamTexts.clear();
}

bool CTervikView::IsPageStreaming() const { return m_handover != nullptr; }

bool CTervikView::HasPage() const { return !m_pagePath.isEmpty() && !m_onBlank; }

void CTervikView::OnLoadFinished(bool ok)
{
    const QUrl url = m_page->url();
    if (m_onBlank) {
        // The first completion after the blank page loads the page of the mode.
        // A page still loading when the blank was asked for may finish instead
        // of it, the blank being dropped: the page of the mode is loaded then
        // too, or the view would wait for the blank for ever.
        const bool ours = url.scheme() == QLatin1String("about") || url.scheme() == g_tervikScheme;
        if (ours && m_bPageLoaded == 0) {
            m_bPageLoaded = 1;
            LoadPage(m_nViewMode);
        }
        return;
    }
    if (url.scheme() != g_tervikScheme || url.path() != m_pagePath)
        return;
    Q_EMIT pageLoadEnded();
    if (ok)
        OnDocumentComplete();
}

void CTervikView::OnDocumentComplete()
{
    try {
        if (IsProgramB())
            RunMasterOnLoad();
        else
            RunFirstQuestionsOnce();
    } catch (...) {
        // Whatever the questions raise, the page stays usable.
    }
    m_designer.Detach();
    m_designer.Attach(m_page);
    Q_EMIT documentComplete();
}

void CTervikView::RunFirstQuestionsOnce()
{
    if (!m_pDocument || m_pDocument->m_bFirstActivation != 1)
        return;
    // Program A's run-questions setting; the questions are those of F2.
    if ((m_nViewMode == ViewModeCompose || m_nViewMode == ViewModeChangeTemplate) &&
        m_pDocument->documentKind == DocKindTemplate && g_appState.runDialog == 1) {
        m_pDocument->m_bFirstActivation = 0;
        Stand(0);
    }
    m_pDocument->m_bFirstActivation = 0;
}

void CTervikView::OnBodyPushed(int generation, const QString& html, bool dirty)
{
    // A push from a page or body that has been replaced since is stale.
    if (generation != m_generation || !HasPage())
        return;
    m_bodyMirror = html;
    // An edit undone to the very body the page was given is no hand edit.
    if (!dirty)
        m_bodyAsGiven = html;
    m_bPageDirty = dirty && html != m_bodyAsGiven;
    Q_EMIT bodyMirrorChanged();
}

QString CTervikView::GetBodyHtml() const { return HasPage() ? m_bodyMirror : QString(); }

QString CTervikView::GetPageHtml() const
{
    static const CPun empty;
    return BuildStandalonePage(GetBodyHtml(), m_pDocument ? PageSetupRecord(*m_pDocument) : empty);
}

bool CTervikView::IsPageDirty() const { return HasPage() && m_bPageDirty; }

void CTervikView::TakeShownPageAsStored()
{
    m_bodyAsGiven = m_bodyMirror;
    m_bPageDirty = false;
}

bool CTervikView::HoldsHandEdit() const { return IsPageDirty() || m_bTextKept != 0; }

void CTervikView::RunScript(const QString& script, std::function<void(const QVariant&)> done)
{
    if (!m_page)
        return;
    if (!done) {
        m_page->runJavaScript(script, QWebEngineScript::MainWorld);
        return;
    }
    // The answer reaches the view only while the view lives (the gate goes
    // first when it is destroyed) and still shows the page that was asked.
    std::weak_ptr<int> gate = m_scriptGate;
    const QString path = m_pagePath;
    m_page->runJavaScript(script, QWebEngineScript::MainWorld, [this, gate, path, done](const QVariant& result) {
        if (!gate.expired() && m_pagePath == path && !m_onBlank)
            done(result);
    });
}

void CTervikView::RefreshBody(int printForm)
{
    if (!m_pDocument || !HasPage())
        return;
    if (IsPageStreaming()) {
        // The engine is still parsing the page as it comes: a body put in
        // now would be followed by the rest of the old one. The page of the
        // mode is loaded afresh instead.
        LoadPage(m_nViewMode);
        return;
    }
    CTervikDoc& doc = *m_pDocument;
    QString html;
    if (!IsProgramB() && m_nViewMode == ViewModeEditText) {
        html = doc.documentKind == DocKindArchived
                   ? doc.WrapTextForEditing(doc.LoadArchivedText(doc.m_nArchivedId, 1), 1)
                   : GetPageHtml();
    } else {
        html = doc.ComposePageHtml(printForm);
    }
    ++m_generation;
    m_bodyMirror = html;
    m_bodyAsGiven = html;
    m_bPageDirty = false;
    const QString script = QStringLiteral("(window.__tervik ? window.__tervik.setBody(%1, %2) : false)")
                               .arg(m_generation)
                               .arg(ScriptString(html));
    const QString failed = CurrentProfile().textChangeFailedMessage;
    RunScript(script, [failed](const QVariant& result) {
        if (result.typeId() == QMetaType::Bool && !result.toBool())
            ShowMessage(failed, MsgButtons::Ok);
    });
}

bool CTervikView::KeepsUnfiledText() const
{
    return m_pDocument && IsProgramB() && m_bTextKept != 0 && m_pDocument->documentKind == DocKindArchivedText &&
           m_pDocument->m_nArchivedId <= 0 && !m_pDocument->body.bodyTree.header.text4.isEmpty();
}

bool CTervikView::HoldsUnfiledText() const { return KeepsUnfiledText() && m_bKeptTextFiled == 0; }

bool CTervikView::OfferUnfiledText() { return ViewServices().OfferUnfiledText(*this); }

bool CTervikView::KeepEditedText()
{
    if (!m_pDocument)
        return true;
    CTervikDoc& doc = *m_pDocument;
    if (doc.documentKind != DocKindArchivedText) {
        if (doc.IsModified()) {
            doc.body.bodyTree.header.text4 = GetPageHtml();
            doc.m_bEditBufferChanged = 1;
            m_bTextKept = 1;
            // The kept hand edit is in the autosave copy at once: a crash
            // before the next save does not lose it.
            doc.AutoSave();
        } else if (m_bTextKept == 0) {
            // No hand edit to keep; the changes made before (answers,
            // styles) keep the document changed until it is written.
            doc.body.bodyTree.header.text4.clear();
        }
    } else if (doc.m_nArchivedId > 0) {
        // The record is offered the changed text once: the page's changes
        // have been dealt with, whatever the answer but Cancel.
        if (!doc.SaveArchivedTextIfModified())
            return false;
    } else if (doc.IsModified()) {
        // No record to take the hand edit: it is offered for filing, and a
        // Cancel keeps the mode and the text.
        const QString text = GetPageHtml();
        m_bKeptTextFiled = 0;
        if (!OfferUnfiledText())
            return false;
        // The question was about filing only and the user only leaves the
        // mode: the text stays in the document, «Правка» and «Документ» show
        // it, and closing the document asks again while it is not filed.
        doc.body.bodyTree.header.text4 = text;
        m_bTextKept = 1;
    }
    // What the page changed is dealt with: leaving the mode asks no more.
    m_bPageDirty = false;
    const int on = g_appState.viewMode == ViewModeChangeTemplate ? 1 : 0;
    g_appState.developMode = on;
    g_appState.highlightText = on;
    return true;
}

void CTervikView::ShowDocumentKind()
{
    const QString text = DocumentKindStatusText(g_appState.viewMode, m_pDocument);
    if (!text.isEmpty())
        ViewServices().SetStatusText(text);
}

bool CTervikView::SwitchViewMode(int mode)
{
    if (!m_pDocument || !IsMode(mode))
        return true;
    if (StoredViewMode(m_pDocument->body) == mode)
        return true;
    if (StoredViewMode(m_pDocument->body) == ViewModeEditText && !KeepEditedText())
        return false;
    g_appState.viewMode = mode;
    SetStoredViewMode(m_pDocument->body, mode);
    m_pDocument->m_nComposeMode = mode;
    m_nViewMode = mode;
    const int on = mode == ViewModeChangeTemplate ? 1 : 0;
    g_appState.developMode = on;
    g_appState.highlightText = on;
    if (mode == ViewModeEditText)
        NavigateBlank();
    else
        LoadPage(mode);
    return true;
}

void CTervikView::OnActivateView(bool /*activate*/)
{
    g_pActiveView = this;
    g_pActiveDoc = m_pDocument;
    if (!m_pDocument)
        return;
    if (!IsProgramB()) {
        // Program A tells the main window what the document allows.
        ViewServices().SetStatusMessage(ActivationStatusCode(*m_pDocument));
        return;
    }
    // The page colours follow the look: a page composed under another one is
    // composed again.
    if (m_bPageLoaded == 1 && m_pDocument->m_nComposedLook != g_appState.applicationLook)
        LoadPage(m_nViewMode);
    ShowDocumentKind();
}

void CTervikView::FollowLook()
{
    if (!m_pDocument)
        return;
    if (m_nViewMode == ViewModeEditText && HasPage()) {
        RunScript(QStringLiteral("(function (c) { var s = document.getElementById('tervik-sheet');"
                                 " if (!s) return false;"
                                 " s.textContent = s.textContent.replace(/(HTML \\{background-color: )[^;]*/, '$1' + c);"
                                 " return true; })(%1)")
                      .arg(ScriptString(SheetDeskColour())));
        m_pDocument->m_nComposedLook = g_appState.applicationLook;
        return;
    }
    LoadPage(m_nViewMode);
}

void CTervikView::contextMenuEvent(QContextMenuEvent* event)
{
    // The engine's own menu never shows.
    event->accept();
    if (!m_pDocument)
        return;
    if (StoredViewMode(m_pDocument->body) == ViewModeEditText) {
        ShowEditContextMenu(event->globalPos());
        return;
    }
    if (IsProgramB()) {
        if (m_pDocument->documentKind == DocKindRegister)
            Stolbzy();
        else if (m_pDocument->documentKind == DocKindTemplate)
            ViewServices().RunLastQuestions(*this);
    } else if (m_pDocument->documentKind == DocKindTemplate && s_programA) {
        // The questions again from the page last shown, as Alt+1 does.
        (this->*s_programA->questionsAgain)();
    }
}

// ---- window.external ----------------------------------------------------------------------

QString CTervikView::CallExternal(const QString& name, const QJsonArray& args, QVariant* result)
{
    *result = QVariant();
    // Only the program's own page shown now may call.
    if (!HasPage() || m_page->url().scheme() != g_tervikScheme)
        return QStringLiteral("not a page of the program");
    g_pActiveView = this;
    g_pActiveDoc = m_pDocument;
    QString error;
    try {
        *result = m_dispatch.Invoke(*this, name, args, &error).toVariant();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        error = QStringLiteral("failure");
    }
    if (!error.isEmpty())
        qDebug("window.external.%s: %s", qPrintable(name), qPrintable(error));
    Q_EMIT externalCalled(name);
    return error;
}

void CTervikView::PostExternalCall(int call, const QString& name, const QJsonArray& args)
{
    // The engine hands the call over inside its own message handling. A page
    // click opens modal dialogs (the structure editor, and dialogs over it):
    // run there, their modal loops would nest inside the engine's callback,
    // where the engine's focus handling and the window manager's fight over
    // the active window. So the call runs from the event loop, after the
    // engine's message has returned; a call whose page has gone meanwhile
    // is dropped.
    const QString path = m_pagePath;
    QMetaObject::invokeMethod(
        this, [this, call, name, args, path] { RunPostedExternalCall(call, name, args, path); },
        Qt::QueuedConnection);
}

void CTervikView::RunPostedExternalCall(int call, const QString& name, const QJsonArray& args, const QString& pagePath)
{
    if (m_pagePath != pagePath || !HasPage())
        return;
    if (!m_runningExternal.isEmpty()) {
        // A call that comes while another one still runs (its dialog open) was
        // on its way before the dialog took the input: the same call again (the
        // second click of a double-click on a record) would open a second card
        // over the first, whose OK would then write its stale values back; it
        // is answered with nothing. Another call waits for the running one.
        if (name == m_runningExternal)
            AnswerExternalCall(pagePath, call, QVariant());
        else
            m_deferredExternal.append({call, name, args, pagePath});
        return;
    }
    m_runningExternal = name;
    QVariant result;
    CallExternal(name, args, &result);
    m_runningExternal.clear();
    AnswerExternalCall(pagePath, call, result);
    const QList<DeferredExternalCall> deferred = std::exchange(m_deferredExternal, {});
    for (const DeferredExternalCall& next : deferred) {
        QMetaObject::invokeMethod(
            this,
            [this, next] { RunPostedExternalCall(next.call, next.name, next.args, next.pagePath); },
            Qt::QueuedConnection);
    }
}

void CTervikView::AnswerExternalCall(const QString& pagePath, int call, const QVariant& result)
{
    if (!m_page || m_pagePath != pagePath || !HasPage())
        return;
    const QJsonArray value{QJsonValue::fromVariant(result)};
    const QString script = QStringLiteral("(window.__tervik && window.__tervik.answer ? "
                                          "window.__tervik.answer(%1, %2[0]) : false)")
                               .arg(call)
                               .arg(QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact)));
    m_page->runJavaScript(script, QWebEngineScript::MainWorld);
}

void CTervikView::Bing(int x, int y, int z)
{
    if (!m_pDocument)
        return;
    CTervikDoc& doc = *m_pDocument;
    const bool developer = g_appState.developMode != 0;
    bool changed = false;
    if (BingIsPart(y) && developer)
        changed = ViewServices().RunStructureEditor(*this, BingItemCode(x, y, z), true);
    else if (doc.documentKind == DocKindTemplate && developer && doc.m_nArchivedId == 0)
        changed = ViewServices().RunStructureEditor(*this, BingItemCode(x, y, z), false);
    else
        return;
    if (changed) {
        RefreshBody(0);
        doc.m_bEditBufferChanged = 1;
        doc.AutoSave();
    }
}

void CTervikView::CardKontr(int id, int second) { ViewServices().CardKontr(*this, id, second); }

void CTervikView::Direc(int id) { ViewServices().Direc(*this, id); }

void CTervikView::Stolbzy() { ViewServices().Stolbzy(*this); }

void CTervikView::Stand(int n)
{
    if (IsProgramB())
        ViewServices().Stand(*this, n);
    else if (s_programA)
        (this->*s_programA->stand)(n);
}

// Program A's commands, installed at its start-up: a part of the application context.
const CTervikView::ProgramCommands*& CTervikView::s_programA = AppContext().Part<const ProgramCommands*>();
// Program B's, installed at its start-up.
const CTervikView::ProgramCommands*& CTervikView::s_programB = AppContext().Part<InstalledProgramB>().commands;

void CTervikView::RunMasterOnLoad()
{
    if (!m_pDocument || m_pDocument->m_bFirstActivation != 1)
        return;
    if (ViewServices().QuestionsOnLoad() && m_pDocument->documentKind == DocKindTemplate) {
        m_pDocument->m_bFirstActivation = 0;
        ViewServices().RunFirstQuestions(*this);
    }
    m_pDocument->m_bFirstActivation = 0;
}

QString CTervikView::TextRefresh() { return NextTextRefresh(); }

bool CTervikView::NewPageSetup() { return ViewServices().NewPageSetup(*this); }

void CTervikView::NewPrintMy() { ViewServices().NewPrintMy(*this); }

void CTervikView::SetHeaderAndFooter() { ViewServices().RunHeaderFooter(*this); }

void CTervikView::SyncPageSettings()
{
    if (!m_pDocument)
        return;
    CTervikDoc& doc = *m_pDocument;
    g_pActiveDoc = &doc;
    // An archived text that was not opened for editing has its page settings
    // only in the head of its stored text: they are read from there, so that
    // it prints on its own page and not on the default one.
    const bool archived = IsProgramB() ? doc.documentKind == DocKindArchivedText : doc.documentKind == DocKindArchived;
    if (archived && doc.m_strPageHead.isEmpty() && doc.m_nArchivedId > 0)
        doc.WrapTextForEditing(doc.LoadArchivedText(doc.m_nArchivedId, 1), 1);
    doc.ReadHeaderFooterStyle();
}

QString CTervikView::ReopenHTML()
{
    if (!m_pDocument)
        return QString();
    CTervikDoc& doc = *m_pDocument;
    const int savedHighlight = g_appState.highlightText;
    g_appState.highlightText = 0;
    RefreshBody(1);
    const bool archived = IsProgramB() ? doc.documentKind == DocKindArchivedText : doc.documentKind == DocKindArchived;
    const QString text = archived ? doc.LoadArchivedText(doc.m_nArchivedId, 1) : doc.ComposePageHtml(1);
    g_appState.highlightText = savedHighlight;
    RefreshBody(0);
    return text;
}

void CTervikView::PutZoomNumber(int n) { StorePrintZoom(n); }

QString CTervikView::GetMyHeader(int page, int total)
{
    return m_pDocument ? GetMyHeaderFooter(*m_pDocument, page, total, false) : QString();
}

QString CTervikView::GetMyFooter(int page, int total)
{
    return m_pDocument ? GetMyHeaderFooter(*m_pDocument, page, total, true) : QString();
}

QString CTervikView::GetPageParam(int n)
{
    return m_pDocument ? FormatPageParam(PageSetupRecord(*m_pDocument), n) : QString();
}
