// The main window: construction and destruction with its settings, the bars,
// the look, the placement, the status messages and the document windows. The
// menus and the command handlers are in mainframecommands.cpp.
#include "programa/ui/mainframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>

#include "htmlview/ui/tervikview.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "model/usersettings.h"
#include "platform/notifier.h"
#include "platform/appcontext.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "appshell/ui/childframe.h"
#include "appshell/ui/programservices.h"
#include "appshell/ui/sharedcommands.h"

namespace {
// Gives the main window pointer a home in the application context. The constructor fills it, the
// destructor empties it, and it stays null while no main window exists.
struct MainFrameRegistry {
    CMainFrame* frame = nullptr;
};
} // namespace

// A reference, not a copy: assigning to g_pMainFrame writes the registry's field. It is bound
// once, when this file's globals are initialised, so AppContext() has to work that early.
CMainFrame*& g_pMainFrame = AppContext().Part<MainFrameRegistry>().frame;

namespace {

// The layout of the bars is kept as one text: the status bar's visibility and
// the window's own state of its toolbars.
const QString kLayoutName = QStringLiteral("CommandBars2");

// Moves each channel towards the colour's own grey by the share blend: 0 keeps the colour, 1 gives
// pure grey. For D5 E4 F2 (213, 228, 242) the grey is 225, and a blend of 0.45 gives 218, 227,
// 234.
QColor Greyed(const QColor& colour, double blend)
{
    const int grey = qGray(colour.rgb());
    // The added 0.5 turns the cut to int into rounding, which holds because the values are not
    // negative for a blend from 0 to 1.
    auto mix = [&](int c) { return int(c + (grey - c) * blend + 0.5); };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

} // namespace

// The program's icon: a blue sheet with the letter of the program.
QIcon CMainFrame::ProgramIcon() const { return MakeProgramIcon(QColor(0x2B, 0x57, 0x9A), QStringLiteral("Т")); }

CMainFrame::CMainFrame()
{
    // Only values are copied here; the widgets are made in CreateWindowParts. SaveSettings copies
    // the same fields back, so a new setting has to be added in both places to survive a restart.
    CMainFrameSettings settings;
    settings.Load();
    g_appState.zoom = settings.zoom;
    g_appState.developMode = settings.developMode;
    g_appState.highlightText = settings.highlightText;
    g_appState.openMode = settings.openMode;
    g_appState.runDialog = settings.runDialog;
    m_bHighlightBg = settings.highlightBg;
    m_bShowToolbar = settings.showToolbar;
    m_bShowToolbarText = settings.showToolbarText;
    m_bShowStatusbar = settings.showStatusbar;
    m_nLoadLastDocument = settings.loadLastDocument;
    g_pMainFrame = this;
}

CMainFrame::~CMainFrame()
{
    // closeEvent has already called this after an accepted close; the call here serves a window
    // that is deleted without one.
    OnDestroy();
    // The document windows go first, while the window they report to exists.
    const QList<CChildFrame*> frames = ChildFrames();
    // The loop runs over a copy of the list, so deleting a window cannot disturb the iteration.
    for (CChildFrame* frame : frames)
        delete frame;
    // Cleared only while it still points here, so a window made later keeps its registration.
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

// The order matters: the panes exist before the first status message, the actions before the menus
// and the toolbar, and the toolbar before its state is saved or restored. Returns false when there
// is no toolbar.
bool CMainFrame::CreateWindowParts()
{
    // Status bar: the register owner and the state of the active document.
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("id59393"));
    m_ownerPane = new QLabel(QStringLiteral("Владелец реестра: "), bar);
    m_ownerPane->setObjectName(QStringLiteral("id59142"));
    m_ownerPane->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont bold = QApplication::font("QMenu");
    bold.setWeight(QFont::Bold);
    m_ownerPane->setFont(bold);
    QPalette ownerPalette = m_ownerPane->palette();
    // The colour is fixed on this label now, so the Dark colour that ApplyLook sets later does not
    // change it.
    ownerPalette.setColor(QPalette::WindowText, ownerPalette.color(QPalette::Dark));
    m_ownerPane->setPalette(ownerPalette);
    bar->addWidget(m_ownerPane);
    m_statePane = new QLabel(bar);
    m_statePane->setObjectName(QStringLiteral("id59143"));
    bar->addWidget(m_statePane);
    m_statePane->hide();

    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_screenScale = ScreenScaleFromDpi(qRound(screen->logicalDotsPerInchY()));
    // New templates take their font size from the process-wide scale.
    g_screenScale = m_screenScale;
    ApplyLargeDialogSetting(-1);

    g_registerOwnerName.clear();
    ProgramServices().LoadRegisterOwner();
    g_registerOwnerName = ProgramServices().GetRegisterOwnerName();
    // Puts the name just read into the owner pane; before the panes exist this call would do
    // nothing.
    SetStatusMessage(-1);

    CreateActions();
    BuildMenuBar(false);
    BuildToolbar();
    if (!m_pToolBar)
        return false;
    // Taken before the stored layout is applied, so it holds the defaults.
    m_initialLayout = saveState();

    // The saved layout over these defaults.
    const QString layout = CSettingsStore().GetString(kLayoutName);
    // The text is "1;" or "0;" followed by base64, which contains no semicolon itself. A missing
    // text gives -1 and leaves the defaults in place.
    const qsizetype split = layout.indexOf(QLatin1Char(';'));
    if (split > 0) {
        bar->setVisible(layout.left(split) != QLatin1String("0"));
        restoreState(QByteArray::fromBase64(layout.mid(split + 1).toLatin1()));
    }
    // The toolbar stays where it is made.
    m_pToolBar->setMovable(false);
    m_pToolBar->setFloatable(false);
    // restoreState may have put the bar elsewhere; adding it again brings it back to the top area.
    addToolBar(Qt::TopToolBarArea, m_pToolBar);

    ApplyPlacement();
    ApplyLook();
    return true;
}

void CMainFrame::OnIdle()
{
    // The toolbar's states that follow the clipboard and the selection.
    if (m_pToolBar && m_pToolBar->isVisible())
        UpdateCommandUI(m_pToolBar->actions());
}

void CMainFrame::ApplyPlacement()
{
    const WindowPlacement placement = LoadMainWindowPlacement(m_screenScale);
    if (placement.hasNormal) {
        // An empty or inverted rectangle is ignored, and the window keeps its present geometry.
        const WindowRect& r = placement.normal;
        if (r.right > r.left && r.bottom > r.top)
            setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    // The show command is only recorded here as a property; this method does not show the window.
    setProperty("startShowCmd", placement.showCmd);
}

void CMainFrame::ApplyLook()
{
    // The program's skin: the Fusion style with the blue-grey colours of the
    // office look, blended 45 % towards grey.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    // Starting from the style's own palette, not from the current one, keeps a repeated call from
    // greying the colours twice.
    QPalette palette = QApplication::style()->standardPalette();
    const double blend = 0.45;
    palette.setColor(QPalette::Window, Greyed(QColor(0xD5, 0xE4, 0xF2), blend));
    palette.setColor(QPalette::Button, Greyed(QColor(0xDD, 0xE9, 0xF7), blend));
    palette.setColor(QPalette::Highlight, Greyed(QColor(0x33, 0x78, 0xC8), blend));
    palette.setColor(QPalette::Dark, Greyed(QColor(0x6D, 0x8B, 0xB0), blend));
    palette.setColor(QPalette::Mid, Greyed(QColor(0x9C, 0xB4, 0xD2), blend));
    QApplication::setPalette(palette);
    if (m_mdiArea)
        m_mdiArea->setBackground(Greyed(QColor(0x9E, 0xB6, 0xD4), blend));
}

void CMainFrame::SaveSettings(const WindowPlacement& placement)
{
    // Starts from a fresh object without loading, so a field not assigned here goes to Save with
    // its default value.
    CMainFrameSettings settings;
    settings.zoom = g_appState.zoom;
    settings.developMode = g_appState.developMode;
    settings.highlightText = g_appState.highlightText;
    settings.highlightBg = m_bHighlightBg;
    settings.showToolbarText = m_bShowToolbarText;
    settings.showToolbar = m_bShowToolbar;
    settings.showStatusbar = m_bShowStatusbar;
    settings.loadLastDocument = m_nLoadLastDocument;
    settings.openMode = g_appState.openMode;
    settings.runDialog = g_appState.runDialog;
    settings.Save(placement);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Archived register texts shown for editing close first.
    for (CChildFrame* frame : ChildFrames()) {
        CTervikView* view = frame->GetView();
        CTervikDoc* doc = frame->GetDocument();
        if (view && doc && view->m_nViewMode == ViewModeEditText && doc->documentKind == DocKindArchived)
            frame->DestroyWindow();
    }
    // Written while the window is still on screen, because isVisible() is false for a child of a
    // hidden window. The layout is therefore stored even when the close is refused below.
    const QString state = QString::fromLatin1(saveState().toBase64());
    CSettingsStore().SetString(kLayoutName,
                               (statusBar()->isVisible() ? QStringLiteral("1;") : QStringLiteral("0;")) + state);
    g_userSettings.Save();
    // A refusal keeps the main window open, and OnDestroy is not run.
    if (!CloseAllDocuments()) {
        event->ignore();
        return;
    }
    OnDestroy();
    event->accept();
}

// ---- status messages --------------------------------------------------------------------

void CMainFrame::SetStatusMessage(int code)
{
    if (!m_ownerPane || !m_statePane)
        return;
    // Each code changes at most one pane and leaves the other as it was. Code 0 hides the state
    // pane instead of showing an empty one.
    const int pane = StatusMessagePane(code);
    const QString text = StatusMessageText(code, g_registerOwnerName);
    if (pane == 1) {
        m_ownerPane->setText(text);
        m_ownerPane->show();
    } else if (pane == 2) {
        m_statePane->setText(text);
        m_statePane->setVisible(code != 0);
    }
}

// ---- document windows -------------------------------------------------------------------

QMdiSubWindow* CMainFrame::GetActiveChildFrame()
{
    CChildFrame* frame = ActiveChildFrame();
    if (!frame)
        SetStatusMessage(0);
    return frame;
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow* window)
{
    // The cast gives null when no window is active any more; the menu, title and state pane are
    // still updated then.
    auto* frame = qobject_cast<CChildFrame*>(window);
    if (frame && frame->GetView())
        frame->GetView()->OnActivateView(true);
    // The menu bar is rebuilt only on the change between some and no document window, not on a
    // switch from one document to another.
    const bool documentMenu = ActiveChildFrame() != nullptr;
    if (documentMenu != m_documentMenu)
        BuildMenuBar(documentMenu);
    UpdateMainTitle();
    if (!ActiveDocument())
        SetStatusMessage(0);
    UpdateCommandUI();
}

int CMainFrame::RefreshRegisterAndControlPages()
{
    // Titles are compared exactly, and windows without a document or a view are passed over. The
    // result is 0 however many pages were refreshed.
    for (CChildFrame* frame : ChildFrames()) {
        CTervikDoc* doc = frame->GetDocument();
        if (!doc || !frame->GetView())
            continue;
        const QString title = doc->GetTitle();
        if (title == QLatin1String("Реестр") || title == QLatin1String("Контроль"))
            frame->GetView()->RefreshBody(0);
    }
    return 0;
}
