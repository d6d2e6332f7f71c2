#include "programb/ui/mainframe.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTimer>
#include <QUrl>

#include "appshell/mainframestate.h"
#include "appshell/ui/childframe.h"
#include "appshell/ui/programservices.h"
#include "appshell/ui/sharedcommands.h"
#include "htmlview/editcommands.h"
#include "htmlview/fontsize.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/viewglobals.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "model/settingsdialogs.h"
#include "model/templateroot.h"
#include "model/usersettings.h"
#include "platform/appcontext.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "programb/commandids_b.h"
#include "programb/ddecommand.h"
#include "programb/ribbontables.h"
#include "programb/ui/childframe.h"
#include "programb/ui/ddeserver.h"
#include "programb/ui/holderapp.h"
#include "programb/ui/quickstylehost.h"
#include "programb/ui/ribbonbar.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace progb {

namespace {
struct HolderFrameRegistry {
    CMainFrame* frame = nullptr;
};

// Commands that only a document window's view or document carries out:
// without a document window they are greyed.
bool IsHolderDocumentCommand(int id)
{
    static const int ids[] = {804,   807,   808,   809,   814,   799,   803,   825,   820,   810,   811,
                              57607, 57609, 57605, 790,   791,   792,   793,   794,   795,   788,   111,
                              103,   112,   113,   114,   115,   57637, 57635, 57634, 57643, 32908, 32909,
                              57642, 57640, 57641, 7618,  7619,  2773,  2716,  7608,  7610,  7611,  7622,
                              7621,  32803, 32804, 32805, 2801,  32866, 32861, 32869, 805,   57603, 108,
                              109,   828};
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The view's clipboard command that a button of "Буфер обмена" stands for
// (the view's rules show, hide and enable the button); 0 for other ids.
int ViewClipboardCommandOf(int id)
{
    switch (id) {
    case Cmd(CommandIdB::RibbonPaste): return Cmd(CommandId::EditPaste);
    case Cmd(CommandIdB::RibbonCut): return Cmd(CommandId::EditCut);
    case Cmd(CommandIdB::RibbonCopy): return Cmd(CommandId::EditCopy);
    default: return 0;
    }
}

bool IsRecentFileCommand(int id)
{
    return id >= Cmd(CommandId::FileMruFirst) && id < Cmd(CommandId::FileMruFirst) + kRecentFileCount;
}

// The four looks: palettes of our own in the colours of their names.
struct HolderLook {
    QColor window, button, highlight, dark, mid, workspace;
};

HolderLook HolderLookColours(int look)
{
    switch (look) {
    case LookBlack:
        return {QColor(0xD3, 0xD3, 0xD3), QColor(0xE4, 0xE4, 0xE4), QColor(0x4A, 0x4A, 0x4A),
                QColor(0x46, 0x46, 0x46), QColor(0x8A, 0x8A, 0x8A), QColor(0x53, 0x53, 0x53)};
    case LookSilver:
        return {QColor(0xE6, 0xE8, 0xED), QColor(0xF0, 0xF1, 0xF4), QColor(0x8C, 0x93, 0xA3),
                QColor(0x83, 0x85, 0x8B), QColor(0xAA, 0xAE, 0xB5), QColor(0xC4, 0xC8, 0xD0)};
    case LookAqua:
        return {QColor(0xDC, 0xE3, 0xEC), QColor(0xE8, 0xEE, 0xF4), QColor(0x5D, 0x7A, 0x9C),
                QColor(0x6E, 0x80, 0x98), QColor(0xB0, 0xB7, 0xC9), QColor(0xA9, 0xB4, 0xC6)};
    default:
        return {QColor(0xD5, 0xE4, 0xF2), QColor(0xDD, 0xE9, 0xF7), QColor(0x33, 0x78, 0xC8),
                QColor(0x6D, 0x8B, 0xB0), QColor(0xA4, 0xC3, 0xEB), QColor(0x9E, 0xB6, 0xD4)};
    }
}

// The active document window as the target of a ribbon tab change.
class CHolderTabTarget : public IRibbonTabTarget {
public:
    explicit CHolderTabTarget(CMainFrame& frame) : m_frame(frame) {}
    bool HasActiveDocument() const override { return m_frame.ActiveView() && m_frame.ActiveDocument(); }
    int ActiveViewMode() const override { return m_frame.ActiveView()->m_nViewMode; }
    bool KeepEditedText() override { return m_frame.ActiveView()->KeepEditedText(); }
    void SwitchViewMode(int mode) override { m_frame.SwitchViewMode(mode); }
    void SetDocumentAndViewMode(int mode) override
    {
        CTervikDoc* document = m_frame.ActiveDocument();
        SetStoredViewMode(document->body, mode);
        document->m_nComposeMode = mode;
        m_frame.ActiveView()->m_nViewMode = mode;
    }
    void ShowDocumentKind() override { m_frame.ActiveView()->ShowDocumentKind(); }

private:
    CMainFrame& m_frame;
};

} // namespace

CMainFrame*& g_pMainFrame = AppContext().Part<HolderFrameRegistry>().frame;

// The program's icon: a green sheet with the letter of the program.
QIcon CMainFrame::ProgramIcon() const { return MakeProgramIcon(QColor(0x2E, 0x7D, 0x4F), QStringLiteral("Д")); }

CMainFrame::CMainFrame()
{
    g_appState.zoom = 100;
    try {
        CMainFrameSettingsB settings;
        settings.Load();
        g_appState.zoom = settings.zoom;
        m_switches.ribbonMinimized = settings.ribbonMinimized;
        m_switches.showStatusbar = settings.showStatusbar;
        m_nLoadLastDocument = settings.loadLastDocument;
        g_appState.applicationLook = settings.applicationLook;
        g_appState.runDialog = settings.runDialog;
    } catch (...) {
        // The window is built with what was read.
    }
    g_appState.viewMode = ViewModeCompose;
    g_appState.developMode = 0;
    g_appState.highlightText = 0;
    g_appState.autosaveTemplate = 1;
    g_appState.closeCancelled = 0;
    g_programBState = CProgramBState();
    g_pMainFrame = this;
    QString layout = QCoreApplication::applicationFilePath();
    const qsizetype dot = layout.lastIndexOf(QLatin1Char('.'));
    if (dot > layout.lastIndexOf(QLatin1Char('/')))
        layout.truncate(dot);
    m_strLayoutFile = layout + QStringLiteral(".xml");
    m_quickStyleHost = std::make_unique<CQuickStyleTableHost>(*this);
    // A new set of data folders brings its own style table (the folders' own
    // check that the file exists comes first).
    g_dataFolders.SetStyleGalleryReloadHook(
        [this](const QString& stylesFile) { m_quickStyleHost->ReloadStyleTable(stylesFile); });
}

CMainFrame::~CMainFrame()
{
    OnDestroy();
    const QList<::CChildFrame*> frames = ChildFrames();
    for (::CChildFrame* frame : frames)
        delete frame;
    // The style table goes back to its file with the window.
    g_dataFolders.SetStyleGalleryReloadHook({});
    m_quickStyleHost.reset();
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

namespace {

// Keeps the tab text of a document window its title as plain text.
class TabTextKeeper : public QObject {
public:
    TabTextKeeper(QMdiArea* area, QMdiSubWindow* window) : QObject(window), m_area(area), m_window(window) {}

    static void Update(QMdiArea* area, QMdiSubWindow* window)
    {
        if (!area || !window)
            return;
        auto* bar = area->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
        const int index = int(area->subWindowList(QMdiArea::CreationOrder).indexOf(window));
        if (!bar || index < 0 || index >= bar->count())
            return;
        QString title = window->windowTitle();
        title.replace(QStringLiteral("[*]"), window->isWindowModified() ? QStringLiteral("*") : QString());
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (bar->tabText(index) != title)
            bar->setTabText(index, title);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ModifiedChange) {
            // After the area has written its own text.
            QPointer<QMdiArea> area = m_area;
            QPointer<QMdiSubWindow> window = m_window;
            QTimer::singleShot(0, this, [area, window]() { Update(area, window); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QMdiArea> m_area;
    QPointer<QMdiSubWindow> m_window;
};

} // namespace

bool CMainFrame::CreateWindowParts()
{
    setAcceptDrops(true);
    // The document windows are tabs.
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setDocumentMode(true);
    m_mdiArea->setTabsClosable(true);
    m_mdiArea->setTabsMovable(true);
    // A document's name is text: an "&" in it («ООО Ромашка & Co») shows as
    // itself on its tab, never as a mnemonic. The area writes a tab's text
    // when the window's title or modified mark changes; the text is set again
    // after it, with "&" doubled.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (!window || window->property("tervikTabText").toBool())
            return;
        window->setProperty("tervikTabText", true);
        window->installEventFilter(new TabTextKeeper(m_mdiArea, window));
        TabTextKeeper::Update(m_mdiArea, window);
    });

    CreateStatusBar();

    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_screenScale = ScreenScaleFromDpi(qRound(screen->logicalDotsPerInchY()));
    g_screenScale = m_screenScale;
    ApplyLargeDialogSetting(-1);

    // The recent-file entries take the files of the settings each time a
    // list of the ribbon asks for them.
    m_ribbon = new CRibbonBar(
        [this](int id) {
            QAction* action = Action(id);
            if (action && IsRecentFileCommand(id))
                UpdateAction(action);
            return action;
        },
        this);
    if (!m_ribbon->Build())
        return false;
    setMenuWidget(m_ribbon);
    // A hidden panel hands the focus to the active page, never along the
    // focus chain to another document's window.
    m_ribbon->SetFocusHome([this] { GiveFocusBackToPage(); });
    connect(m_ribbon, &CRibbonBar::tabChanged, this, [this](int index) {
        // The tab put back after a refused change reaches the view's mode as it is.
        if (m_bRestoringTab)
            return;
        CHolderTabTarget target(*this);
        if (!OnRibbonTabChanged(index, target)) {
            // The user stopped leaving «Правка»: its tab is selected again.
            m_bRestoringTab = true;
            m_ribbon->SetCurrentTab(ViewModeEditText);
            m_bRestoringTab = false;
        }
        UpdateCommandUI();
        GiveFocusBackToPage();
    });
    // The selection a font box's choice is for: the active page's when the
    // focus goes into the box.
    connect(m_ribbon, &CRibbonBar::fontBoxEntered, this, [this] {
        m_fontTarget = ActiveView();
        m_fontTargetTaken = m_fontTarget != nullptr;
        if (m_fontTarget)
            m_fontTarget->KeepFontTarget();
    });
    // A font chosen in the face box is one edit of that page, on that
    // selection, wherever a click that left the box has put the caret since.
    // A choice typed for a page that has been closed since (its document
    // closed while the text waited in the box) applies to no other page.
    const auto fontTarget = [this]() -> CTervikView* {
        if (m_fontTarget)
            return m_fontTarget.data();
        return m_fontTargetTaken ? nullptr : ActiveView();
    };
    connect(m_ribbon, &CRibbonBar::fontFaceChosen, this, [fontTarget](const QString& face) {
        if (CTervikView* view = fontTarget())
            view->ApplyFontToTarget(IdmFontName, face);
    });
    // So is a size chosen in the size box (one the box offers).
    connect(m_ribbon, &CRibbonBar::fontSizeChosen, this, [fontTarget](const QString& text) {
        const int points = text.toInt();
        CTervikView* view = fontTarget();
        if (view && IsSelectableFontSize(points))
            view->ApplyFontToTarget(IdmFontSizePoints, points);
    });
    g_programBState.ribbonTab = m_ribbon->CurrentTab();
    CreateShortcuts();

    ApplyLookPalette(g_appState.applicationLook);

    CMainFrameSettingsB spelling;
    spelling.LoadSpelling();
    g_programBState.spellLang1 = spelling.spellLang1;
    g_programBState.spellLang2 = spelling.spellLang2;

    ApplyPlacement();
    m_ribbon->SetMinimized(m_switches.ribbonMinimized != 0);
    m_switches.workspaceShown = m_switches.showStatusbar != 0 ? 1 : 0;
    ApplyWorkspace();
    return true;
}

void CMainFrame::OnIdle()
{
    // The states of all the commands while the window is shown.
    if (isVisible())
        UpdateCommandUI();
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("id59393"));
    bar->setMinimumHeight(22);
    m_firstPane = new QLabel(bar);
    m_firstPane->setObjectName(QStringLiteral("id111"));
    m_firstPane->setFixedWidth(0);
    m_firstPane->setContentsMargins(8, 1, 2, 1);
    bar->addWidget(m_firstPane);
    m_statusPane = new QLabel(bar);
    m_statusPane->setObjectName(QStringLiteral("id112"));
    m_statusPane->setFixedWidth(600);
    m_statusPane->setContentsMargins(7, 0, 5, 0);
    bar->addWidget(m_statusPane);
}

void CMainFrame::CreateShortcuts()
{
    QList<CommandShortcut> keys = ClipboardShortcuts(32908, 32909);
    keys += {
        {2768, {QKeySequence(Qt::Key_Escape)}},
        {57640, {QKeySequence(Qt::Key_F3)}},
        {57641, {QKeySequence(Qt::CTRL | Qt::Key_H)}},
        {57642, {QKeySequence(Qt::CTRL | Qt::Key_A)}},
        {57643, {QKeySequence(Qt::ALT | Qt::Key_Backspace), QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {57600, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {57607, {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {1118, {QKeySequence(Qt::Key_F5)}},
        {57603, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {799, {QKeySequence(Qt::CTRL | Qt::Key_F)}},
        {57680, {QKeySequence(Qt::Key_F6)}},
        {57681, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
        {57860, {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)}},
        {32986, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)}},
        {784, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {32845, {QKeySequence(Qt::CTRL | Qt::Key_F1)}},
        {57670, {QKeySequence(Qt::Key_F1)}}, // help: the step-by-step guide
        {32869, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
        {32866, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
        {109, {QKeySequence(Qt::ALT | Qt::Key_1)}},
        {108, {QKeySequence(Qt::ALT | Qt::Key_2)}},
    };
    for (const CommandShortcut& key : keys) {
        // A shortcut of its own, beside the ribbon control of the same command.
        auto* action = new QAction(this);
        action->setData(key.id);
        action->setObjectName(QStringLiteral("key%1").arg(key.id));
        action->setShortcuts(key.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        const int id = key.id;
        connect(action, &QAction::triggered, this, [this, id] {
            // A key runs its command only while the command's update handler enables it.
            QAction* command = Action(id);
            UpdateAction(command);
            if (!command->isEnabled())
                return;
            RouteCommand(id);
            UpdateCommandUI();
        });
        addAction(action);
    }
}

// ---- settings, placement, look ----------------------------------------------------------

void CMainFrame::ApplyPlacement()
{
    bool firstRun = false;
    const WindowPlacement placement = LoadMainWindowPlacementB(m_screenScale, &firstRun);
    if (firstRun)
        m_switches.ribbonMinimized = 0;
    const WindowRect& r = placement.normal;
    if (r.right > r.left && r.bottom > r.top)
        setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    setProperty("startShowCmd", placement.showCmd);
}

void CMainFrame::ApplyLookPalette(int look)
{
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    const HolderLook colours = HolderLookColours(look);
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, colours.window);
    palette.setColor(QPalette::Button, colours.button);
    palette.setColor(QPalette::Highlight, colours.highlight);
    palette.setColor(QPalette::Dark, colours.dark);
    palette.setColor(QPalette::Mid, colours.mid);
    QApplication::setPalette(palette);
    if (m_mdiArea)
        m_mdiArea->setBackground(colours.workspace);
}

void CMainFrame::SetLook(int look)
{
    ApplyLookPalette(look);
    update();
    g_appState.applicationLook = look;
    CSettingsStore().SetNumber(QStringLiteral("ApplicationLook"), uint32_t(look));
    // Every open page takes the new colours now, the active one and those
    // behind it (a blank document, a binder page) alike.
    for (::CChildFrame* frame : ChildFrames()) {
        try {
            if (CTervikView* view = frame->GetView())
                view->FollowLook();
        } catch (...) {
            // The look is set whatever a page does.
        }
    }
}

void CMainFrame::ApplyWorkspace()
{
    const bool shown = m_switches.workspaceShown != 0;
    statusBar()->setVisible(shown);
    if (!m_mdiArea)
        return;
    // The area keeps room above the page for its tab bar's size, hidden or
    // not: hidden, the tabs take no height, so that no empty band is left.
    for (QTabBar* tabs : m_mdiArea->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        tabs->setStyleSheet(shown ? QString()
                                  : QStringLiteral("QTabBar::tab{height:0px;min-height:0px;max-height:0px;"
                                                   "padding:0px;margin:0px;border:0px;}"));
        tabs->setVisible(shown);
    }
    // The area measures its tab bar again now, as on a resize.
    QWidget* viewport = m_mdiArea->viewport();
    QResizeEvent measure(viewport->size(), viewport->size());
    QCoreApplication::sendEvent(viewport, &measure);
}

void CMainFrame::SaveSettings(const WindowPlacement& placement)
{
    CMainFrameSettingsB settings;
    settings.zoom = g_appState.zoom;
    settings.loadLastDocument = m_nLoadLastDocument;
    // The ribbon's and the workspace's switches.
    settings.ribbonMinimized = m_switches.ribbonMinimized;
    settings.showStatusbar = m_switches.showStatusbar;
    settings.Save(placement);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    g_userSettings.Save();
    g_appState.closeCancelled = 0;
    if (!CloseAllDocuments() || g_appState.closeCancelled) {
        g_appState.closeCancelled = 0;
        event->ignore();
        return;
    }
    OnDestroy();
    event->accept();
}

// ---- dropped files ---------------------------------------------------------------------------

namespace {
QStringList HolderDroppedTemplates(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        const QString path = url.toLocalFile();
        if (path.endsWith(QLatin1String(".adf"), Qt::CaseInsensitive) && QFileInfo(path).isFile())
            files << path;
    }
    return files;
}
} // namespace

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!HolderDroppedTemplates(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QStringList files = HolderDroppedTemplates(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    for (const QString& file : files)
        theApp.OpenDocumentFile(QFileInfo(file).absoluteFilePath());
}

// ---- the shell's commands ---------------------------------------------------------------------

bool CMainFrame::OnDDEExecute(const QString& command)
{
    const DdeCommand dde = ReadDdeCommand(command);
    if (!dde.acknowledged)
        return false;
    if (dde.verb == DdeVerb::None)
        return true;
    // Run after the answer has gone back.
    QTimer::singleShot(0, this, [this, dde] {
        CTervikDoc* document = theApp.OpenDocumentFile(dde.file);
        if (!document)
            return;
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        // The print commands print without a dialog.
        auto* view = dynamic_cast<CTervikView*>(document->GetFirstView());
        if (dde.verb != DdeVerb::Open && view)
            PrintForShell(*view, dde.verb == DdeVerb::PrintTo ? dde.printer : QString());
    });
    return true;
}

bool CMainFrame::StartDdeServer()
{
    if (!m_ddeServer)
        m_ddeServer = new CDdeServer([this](const QString& command) { return OnDDEExecute(command); }, this);
    return m_ddeServer->Listen(DdeServerName());
}

// ---- commands ---------------------------------------------------------------------------------

QAction* CMainFrame::Action(int id)
{
    if (id <= 0)
        return nullptr;
    if (QAction* action = m_actions.value(id))
        return action;
    auto* action = new QAction(this);
    action->setData(id);
    action->setObjectName(QStringLiteral("cmd%1").arg(id));
    for (const RibbonControl& control : RibbonControls()) {
        if (control.id != id)
            continue;
        action->setText(control.caption);
        action->setToolTip(control.tooltip);
        break;
    }
    // A command run from the ribbon or a menu leaves the focus on the page.
    QPointer<CMainFrame> self(this);
    connect(action, &QAction::triggered, this, [self, id] {
        self->RouteCommand(id);
        if (!self)
            return;
        self->UpdateCommandUI();
        self->GiveFocusBackToPage();
    });
    m_actions.insert(id, action);
    UpdateAction(action);
    return action;
}

bool CMainFrame::RouteCommand(int id)
{
    if (const int viewCommand = ViewClipboardCommandOf(id))
        id = viewCommand;
    CTervikView* view = ActiveView();
    if (view && view->OnCommand(id))
        return true;
    if (CTervikDoc* document = ActiveDocument()) {
        if (id == Cmd(CommandId::FileSave)) {
            // Saving writes the document in its own format; a document without
            // a file of its own (an archived text) has nothing to save.
            if (!document->filePath.isEmpty() && document->documentKind != DocKindArchivedText) {
                document->SaveModified();
                if (document->SaveFile(document->filePath)) {
                    document->m_bEditBufferChanged = 0;
                    document->DeleteAutoSaveCopy();
                }
            }
            return true;
        }
        if (id == Cmd(CommandId::FileClose)) {
            ActiveChildFrame()->DestroyWindow();
            return true;
        }
    }
    if (OnCmdMsg(id))
        return true;
    return theApp.OnCmdMsg(id);
}

bool CMainFrame::OnCmdMsg(int id)
{
    CMainFrameSharedHost shared(*this);
    switch (id) {
    case Cmd(CommandIdB::TemplateLibrary): RunSharedTemplateLibrary(shared, 0); return true;
    case Cmd(CommandId::Help): RunSharedTemplateLibrary(shared, 1); return true;
    case Cmd(CommandIdB::ToggleLoadLastDocument): ToggleSharedLoadLastDocument(shared); return true;
    case Cmd(CommandIdB::FragmentLists): RunSharedFragmentLists(shared); return true;
    case Cmd(CommandIdB::ClauseCollection): RunSharedClauseCollection(shared); return true;
    case Cmd(CommandIdB::Databases): RunSharedDatabases(shared); return true;
    case Cmd(CommandIdB::DataSources): RunSharedDataSources(shared); return true;
    case Cmd(CommandIdB::ToggleRibbonAndWorkspace):
        m_switches.ToggleRibbonAndWorkspace(m_ribbon->IsMinimized());
        m_ribbon->SetMinimized(m_switches.ribbonMinimized != 0);
        ApplyWorkspace();
        return true;
    case Cmd(CommandIdB::ToggleRibbon):
    case Cmd(CommandIdB::RibbonMinimize):
    case Cmd(CommandIdB::ToggleRibbonKey):
        m_switches.ToggleRibbon(m_ribbon->IsMinimized());
        m_ribbon->SetMinimized(m_switches.ribbonMinimized != 0);
        return true;
    case Cmd(CommandIdB::ToggleWorkspace):
        m_switches.ToggleWorkspace();
        ApplyWorkspace();
        return true;
    case Cmd(CommandId::LookBlue):
    case Cmd(CommandId::LookBlack):
    case Cmd(CommandId::LookSilver):
    case Cmd(CommandId::LookAqua): SetLook(id); return true;
    case Cmd(CommandIdB::Binders): OnOpenBinders(); return true;
    case Cmd(CommandIdB::QuickStyles): m_quickStyleHost->OnApplyQuickStyle(m_ribbon); return true;
    case Cmd(CommandIdB::ChangeStyle): m_quickStyleHost->OnChangeStyle(); return true;
    case Cmd(CommandId::AppExit): close(); return true;
    // Popups that only open their lists.
    case Cmd(CommandIdB::LooksPopup):
    case Cmd(CommandIdB::RecentPopup): return true;
    default: return false;
    }
}

void CMainFrame::OnOpenBinders()
{
    const QString folder = g_dataFolders.registerFolder;
    if (!CDataFolders::FileExists(folder)) {
        HandleAbsentData(AbsentFolderTexts(DataFolderKind::Binders, folder));
        return;
    }
    LibraryChoice choice;
    if (!ProgramServices().RunLibraryWindow(1, 0, this, &choice) || choice.kind == -1)
        return;
    const QString path = g_dataFolders.GetTemplatePath(choice.name, choice.folder, choice.kind);
    if (ActiveChildFrame() && ActivateOrCloseOpenDocument(choice.name, 0))
        return;
    theApp.OpenDocumentFile(path);
}

void CMainFrame::UpdateCommandUI(const QList<QAction*>& actions)
{
    const QList<QAction*> list = actions.isEmpty() ? m_actions.values() : actions;
    for (QAction* action : list)
        if (action && action->data().isValid())
            UpdateAction(action);
    if (actions.isEmpty() && m_ribbon) {
        if (CTervikView* view = ActiveView()) {
            view->UpdateFontFace(m_ribbon->FontFaceBox());
            view->UpdateFontSize(m_ribbon->FontSizeBox());
        }
    }
}

void CMainFrame::UpdateAction(QAction* action)
{
    const int id = action->data().toInt();
    if (IsHolderDocumentCommand(id)) {
        const int viewCommand = ViewClipboardCommandOf(id);
        UpdateDocumentCommand(viewCommand ? viewCommand : id, action);
        return;
    }
    if (IsRecentFileCommand(id)) {
        // The entry of a remembered file shows it; the others are hidden.
        const RecentFileEntry entry = RecentFileEntryAt(id - Cmd(CommandId::FileMruFirst));
        action->setText(entry.caption);
        action->setVisible(!entry.path.isEmpty());
        action->setEnabled(true);
        return;
    }
    const bool minimized = m_ribbon && m_ribbon->IsMinimized();
    switch (id) {
    case Cmd(CommandIdB::ToggleRibbonAndWorkspace):
    case Cmd(CommandIdB::RibbonMinimize): action->setText(RibbonAndWorkspaceCaption(minimized)); return;
    case Cmd(CommandIdB::ToggleRibbon): action->setText(RibbonCaption(minimized)); return;
    case Cmd(CommandIdB::ToggleWorkspace): action->setText(WorkspaceCaption(m_switches.workspaceShown != 0)); return;
    case Cmd(CommandId::LookBlue):
    case Cmd(CommandId::LookBlack):
    case Cmd(CommandId::LookSilver):
    case Cmd(CommandId::LookAqua):
        // A value that names none of the four (a first start reads 1) is
        // drawn as blue, and blue is the scheme marked.
        action->setCheckable(true);
        action->setChecked((IsLook(g_appState.applicationLook) ? g_appState.applicationLook : int(LookBlue)) == id);
        return;
    case Cmd(CommandIdB::RecentPopup):
        action->setEnabled(CDataFolders::FileExists(g_dataFolders.GetTablesDbPath()));
        return;
    case Cmd(CommandIdB::ToggleLoadLastDocument):
        action->setCheckable(true);
        action->setChecked(m_nLoadLastDocument == 1);
        return;
    case Cmd(CommandIdB::QuickStyles): m_quickStyleHost->OnUpdateQuickStyles(m_ribbon, action); return;
    case Cmd(CommandIdB::ChangeStyle): m_quickStyleHost->OnUpdateChangeStyle(m_ribbon, action); return;
    default: action->setEnabled(true); return;
    }
}

// ---- document windows ---------------------------------------------------------------------------

void CMainFrame::AddChildFrame(::CChildFrame* frame)
{
    CMainFrameBase::AddChildFrame(frame);
    ApplyWorkspace();
}

CTervikDoc* CMainFrame::OpenDocumentFile(const QString& path) { return theApp.OpenDocumentFile(path); }

::CChildFrame* CMainFrame::MakeChildFrame(std::unique_ptr<CTervikDoc> document)
{
    return new CChildFrame(std::move(document));
}

::CChildFrame* CMainFrame::ActiveChildFrame() const
{
    if (::CChildFrame* frame = CMainFrameBase::ActiveChildFrame())
        return frame;
    if (!m_mdiArea)
        return nullptr;
    // Without focus the tabbed area may name none: the one last activated counts.
    const QList<QMdiSubWindow*> history = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    return history.isEmpty() ? nullptr : qobject_cast<::CChildFrame*>(history.last());
}

void CMainFrame::ActivateStartDocument()
{
    ::CChildFrame* active = ActiveChildFrame();
    if (!active)
        return;
    active->ActivateFrame();
    // Already the area's active window while the main window was hidden, it
    // is never announced as activated: its activation is run here.
    OnSubWindowActivated(active);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The focus that moves on its own into another document's window (along
    // the focus chain from a widget being hidden, or a page engine focusing
    // its own widget) would make that document the active one: it goes to
    // the active page instead. A document the user picks is activated before
    // the focus moves into it. The object seen is only compared, never called.
    if (event->type() == QEvent::FocusIn && m_mdiArea) {
        QWidget* focus = QApplication::focusWidget();
        QMdiSubWindow* active = m_mdiArea->activeSubWindow();
        if (focus && active && watched == static_cast<QObject*>(focus) && !active->isAncestorOf(focus) &&
            m_mdiArea->isAncestorOf(focus)) {
            for (::CChildFrame* frame : ChildFrames()) {
                if (frame == active || !frame->isAncestorOf(focus))
                    continue;
                auto* activeFrame = qobject_cast<::CChildFrame*>(active);
                CTervikView* view = activeFrame ? activeFrame->GetView() : nullptr;
                if (view && view->isVisible())
                    view->setFocus(Qt::OtherFocusReason);
                else
                    focus->clearFocus();
                return true;
            }
        }
    }
    return CMainFrameBase::eventFilter(watched, event);
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow* window)
{
    if (auto* frame = qobject_cast<::CChildFrame*>(window)) {
        if (frame->GetView())
            frame->GetView()->OnActivateView(true);
        if (auto* own = qobject_cast<CChildFrame*>(frame))
            own->OnChildActivate();
    }
    UpdateMainTitle();
    if (!ActiveDocument())
        ClearStatusTextWhenNoDocument();
    UpdateCommandUI();
}

// ---- what the view asks ---------------------------------------------------------------------------

void CMainFrame::SetStatusText(const QString& text)
{
    if (m_statusPane)
        m_statusPane->setText(text);
}

void CMainFrame::ClearStatusTextWhenNoDocument()
{
    try {
        if (!ActiveChildFrame())
            SetStatusText(QStringLiteral(" "));
    } catch (...) {
    }
}

void CMainFrame::RefreshViewsOfDocument(const QString& title)
{
    for (::CChildFrame* frame : ChildFrames()) {
        CTervikDoc* document = frame->GetDocument();
        if (document && frame->GetView() && document->GetTitle() == title)
            frame->GetView()->RefreshBody(0);
    }
}

void CMainFrame::SyncViewModeWithRibbonTab()
{
    const int tab = m_ribbon ? m_ribbon->CurrentTab() : -1;
    g_programBState.ribbonTab = tab;
    CTervikDoc* document = ActiveDocument();
    CTervikView* view = ActiveView();
    if (tab < 0 || tab > 2 || !document || !view || StoredViewMode(document->body) == tab)
        return;
    if (SwitchViewMode(tab))
        return;
    // The user stopped leaving the document's mode («Отмена» on its hand
    // edit): the ribbon and the status bar follow the mode the page stays in.
    const int mode = StoredViewMode(document->body);
    if (mode >= 0 && mode <= 2) {
        m_bRestoringTab = true;
        m_ribbon->SetCurrentTab(mode);
        m_bRestoringTab = false;
        g_programBState.ribbonTab = mode;
        g_appState.viewMode = mode;
    }
    view->ShowDocumentKind();
    UpdateCommandUI();
}

void CMainFrame::GiveFocusBackToPage()
{
    ::CChildFrame* frame = ActiveChildFrame();
    CTervikView* view = frame ? frame->GetView() : nullptr;
    if (!view || !frame->isVisible() || !view->isVisible() || !isVisible())
        return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    if (QApplication::activeWindow() && QApplication::activeWindow() != this)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == frame || frame->isAncestorOf(focus)))
        return;
    view->setFocus(Qt::OtherFocusReason);
}

bool CMainFrame::SwitchViewMode(int mode)
{
    CTervikView* view = ActiveView();
    CTervikDoc* document = ActiveDocument();
    if (!view || !document || mode < 0 || mode > 2)
        return true;
    if (StoredViewMode(document->body) == mode)
        return true;
    // The view's own switch: the modes of the document, the view and the main
    // window, developer mode, and the page of the mode (through a blank page
    // for the text-edit mode). The view refuses when the user stops leaving
    // the text-edit mode.
    const bool switched = view->SwitchViewMode(mode);
    UpdateCommandUI();
    return switched;
}

} // namespace progb
