#include "appshell/ui/mainframebase.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include "appshell/ui/childframe.h"
#include "appshell/ui/openingcursor.h"
#include "appshell/ui/pathdifference.h"
#include "appshell/ui/sharedcommands.h"
#include "document/tervikdoc.h"
#include "htmlview/ui/tervikview.h"
#include "model/datafolders.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "questions/dialogmetrics.h"

QList<CommandShortcut> ClipboardShortcuts(int copyId, int cutId)
{
    return {
        {57637, {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {copyId, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {cutId, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
    };
}

CMainFrameBase::CMainFrameBase() { setObjectName(QStringLiteral("CMainFrame")); }

bool CMainFrameBase::OnCreate()
{
    m_mainTitle = ApplicationTitle();
    setWindowTitle(m_mainTitle);
    QApplication::setWindowIcon(ProgramIcon());
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrameBase::OnSubWindowActivated);
    qApp->installEventFilter(this);
    if (!CreateWindowParts())
        return false;

    // The states that follow the clipboard and the selection follow the idle
    // timer; what a document's opening, closing and activation decide is
    // updated when that happens.
    m_idleTimer = new QTimer(this);
    m_idleTimer->setObjectName(QStringLiteral("idleTimer"));
    m_idleTimer->setInterval(400);
    connect(m_idleTimer, &QTimer::timeout, this, [this] { OnIdle(); });
    m_idleTimer->start();
    UpdateCommandUI();
    return true;
}

// ---- dialogs and the active document window ---------------------------------------------

namespace {

// A window of its own that blocks the main window (a modal dialog or message):
// what the user answers before going back to the document. A window the user
// can leave open beside the documents is not one.
bool IsDialogWindow(const QWidget* widget)
{
    if (!widget->isWindow() || !widget->isModal())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

} // namespace

bool CMainFrameBase::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() && watched != this) {
        // The filter sees every object of the program, the page engine's own
        // among them, whose classes carry no type information: the object is
        // only compared with the program's windows, never called, until it is
        // known to be one of them.
        QWidget* widget = nullptr;
        if (type == QEvent::Hide) {
            if (m_openDialog && watched == static_cast<QObject*>(m_openDialog.data()))
                widget = m_openDialog;
        } else if (!m_openDialog) {
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (QWidget* window : windows)
                if (watched == static_cast<QObject*>(window))
                    widget = window;
        }
        if (type == QEvent::Show && widget != nullptr && IsDialogWindow(widget)) {
            m_openDialog = widget;
            m_windowBeforeDialog = ActiveChildFrame();
        } else if (type == QEvent::Hide && widget != nullptr) {
            const QPointer<CChildFrame> frame = m_windowBeforeDialog;
            m_openDialog.clear();
            m_windowBeforeDialog.clear();
            // The focus also goes to its page, so that the main window, active
            // again, gives it there and not to where it was left meanwhile.
            if (frame)
                ReturnToDocumentWindow(frame);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrameBase::ReturnToDocumentWindow(CChildFrame* frame)
{
    if (!m_mdiArea || frame->mdiArea() != m_mdiArea || !frame->isVisible())
        return;
    if (m_mdiArea->activeSubWindow() != frame)
        m_mdiArea->setActiveSubWindow(frame);
    if (QWidget* view = frame->widget())
        view->setFocus(Qt::OtherFocusReason);
}

// ---- document windows -------------------------------------------------------------------

void CMainFrameBase::AddChildFrame(CChildFrame* frame)
{
    m_mdiArea->addSubWindow(frame);
    TellNamesakesApart();
    // The commands follow the document at once: once its opener has set it up
    // (its mode, its view), each time its page has been shown, and when its
    // window has gone.
    QTimer::singleShot(0, this, [this] { UpdateCommandUI(); });
    if (CTervikView* view = frame->GetView())
        connect(view, &CTervikView::documentComplete, this, [this] { UpdateCommandUI(); });
    // A new title of the active document reaches the main title at once.
    connect(frame, &QWidget::windowTitleChanged, this, [this, frame] {
        TellNamesakesApart();
        if (ActiveChildFrame() == frame)
            UpdateMainTitle();
    });
    // A window that the program itself activates while a dialog is open (a
    // document opened from it) is the one to return to.
    connect(frame, &CChildFrame::activatedByProgram, this, [this, frame] {
        if (m_openDialog)
            m_windowBeforeDialog = frame;
    });
    connect(frame, &QObject::destroyed, this, [this] {
        QTimer::singleShot(0, this, [this] {
            TellNamesakesApart();
            if (!ActiveChildFrame())
                OnSubWindowActivated(nullptr);
            else
                UpdateCommandUI();
        });
    });
}

void CMainFrameBase::UpdateMainTitle()
{
    // The active window's title: its document's, told apart from namesakes.
    CChildFrame* frame = ActiveChildFrame();
    CTervikDoc* document = ActiveDocument();
    const QString title = frame && document && !document->GetTitle().isEmpty() ? frame->windowTitle() : QString();
    m_mainTitle = !title.isEmpty() ? ApplicationTitle() + QStringLiteral(" - ") + title : ApplicationTitle();
    setWindowTitle(m_mainTitle);
}

void CMainFrameBase::TellNamesakesApart()
{
    const QList<CChildFrame*> frames = ChildFrames();
    for (CChildFrame* frame : frames) {
        const CTervikDoc* document = frame->GetDocument();
        if (!document)
            continue;
        QString shown = document->GetTitle();
        const QString path = document->GetPathName();
        if (!path.isEmpty() && !shown.isEmpty()) {
            // The title stands in the place of the file's name in each path.
            const auto titled = [](const CTervikDoc& d) {
                return QFileInfo(d.GetPathName()).absolutePath() + QLatin1Char('/') + d.GetTitle();
            };
            QStringList namesakes;
            for (CChildFrame* other : frames) {
                const CTervikDoc* otherDocument = other == frame ? nullptr : other->GetDocument();
                if (otherDocument && otherDocument->GetTitle() == shown && !otherDocument->GetPathName().isEmpty()
                    && QFileInfo(otherDocument->GetPathName()).absoluteFilePath() != QFileInfo(path).absoluteFilePath())
                    namesakes.append(titled(*otherDocument));
            }
            if (!namesakes.isEmpty())
                shown = PathToItsDifference(titled(*document), namesakes);
        }
        if (frame->windowTitle() != shown)
            frame->setWindowTitle(shown);
    }
}

void CMainFrameBase::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // QMdiSubWindow writes "<title> - [<document>]" over the title while its
    // window is maximised; the title set here already names the document.
    if (event->type() == QEvent::WindowTitleChange && !m_mainTitle.isEmpty() && windowTitle() != m_mainTitle)
        setWindowTitle(m_mainTitle);
}

QList<CChildFrame*> CMainFrameBase::ChildFrames() const
{
    QList<CChildFrame*> frames;
    if (!m_mdiArea)
        return frames;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* frame = qobject_cast<CChildFrame*>(window))
            frames.append(frame);
    return frames;
}

CChildFrame* CMainFrameBase::ActiveChildFrame() const
{
    if (!m_mdiArea)
        return nullptr;
    if (auto* frame = qobject_cast<CChildFrame*>(m_mdiArea->activeSubWindow()))
        return frame;
    // Without focus (another window or dialog is active) the current window counts.
    return qobject_cast<CChildFrame*>(m_mdiArea->currentSubWindow());
}

CTervikView* CMainFrameBase::ActiveView() const
{
    CChildFrame* frame = ActiveChildFrame();
    return frame ? frame->GetView() : nullptr;
}

CTervikDoc* CMainFrameBase::ActiveDocument() const
{
    CChildFrame* frame = ActiveChildFrame();
    return frame ? frame->GetDocument() : nullptr;
}

bool CMainFrameBase::CloseAllDocuments()
{
    // Each document is brought to the front before it closes, so that a
    // question its closing asks comes with that document on screen. A close
    // refused (Cancel) stops there: the documents after it are not asked.
    for (const QPointer<CChildFrame> frame : ChildFrames()) {
        if (!frame)
            continue;
        frame->ActivateFrame();
        if (frame && !frame->DestroyWindow())
            return false;
    }
    return true;
}

bool CMainFrameBase::ActivateOrCloseOpenDocument(const QString& name, int action)
{
    for (CChildFrame* frame : ChildFrames()) {
        CTervikDoc* document = frame->GetDocument();
        if (!document || !frame->GetView() || !DocumentNameMatches(document->GetPathName(), name))
            continue;
        if (action == 1)
            frame->DestroyWindow();
        else
            frame->ActivateFrame();
        return true;
    }
    return false;
}

CChildFrame* CMainFrameBase::MakeChildFrame(std::unique_ptr<CTervikDoc> document)
{
    return new CChildFrame(std::move(document));
}

CTervikDoc* CMainFrameBase::OpenDocumentWindow(const QString& path, const std::function<QString()>& newTitle,
                                               const NewDocumentRequest& request)
{
    if (!path.isEmpty()) {
        const QString wanted = QFileInfo(path).absoluteFilePath();
        for (CChildFrame* frame : ChildFrames()) {
            CTervikDoc* open = frame->GetDocument();
            if (open && !open->GetPathName().isEmpty() && QFileInfo(open->GetPathName()).absoluteFilePath() == wanted) {
                frame->ActivateFrame();
                return open;
            }
        }
    }
    // The wait cursor from here until the document's page shows (reading the
    // file, composing and loading the page take seconds) or the opening fails.
    auto opening = std::make_unique<COpeningCursor>();
    auto document = std::make_unique<CTervikDoc>();
    try {
        const bool opened = path.isEmpty() ? document->OnNewDocument(request) : document->OnOpenDocument(path);
        if (!opened)
            return nullptr;
    } catch (...) {
        return nullptr;
    }
    if (document->GetTitle().isEmpty())
        document->SetTitle(newTitle());
    CTervikDoc* raw = document.get();
    CChildFrame* frame = MakeChildFrame(std::move(document));
    AddChildFrame(frame);
    frame->ActivateFrame();
    CTervikView* view = frame->GetView();
    // Held by the view: a window closed before its page shows takes it along.
    COpeningCursor* cursor = opening.release();
    cursor->setParent(view);
    connect(view, &CTervikView::pageLoadEnded, cursor, [cursor] {
        cursor->Release();
        cursor->deleteLater();
    });
    view->OnInitialUpdate();
    return raw;
}

void CMainFrameBase::OpenNewDocumentWindow(const std::function<QString()>& newTitle, const NewDocumentRequest& request)
{
    try {
        if (CDataFolders::FileExists(g_dataFolders.workspaceFolder) && CDataFolders::FileExists(g_dataFolders.dbFolder) &&
            CDataFolders::FileExists(g_dataFolders.registerFolder))
            OpenDocumentWindow(QString(), newTitle, request);
    } catch (...) {
        // No new document opens then.
    }
}

// ---- commands -------------------------------------------------------------------------------

void CMainFrameBase::UpdateDocumentCommand(int id, QAction* action) const
{
    CTervikView* view = ActiveView();
    action->setEnabled(view != nullptr);
    if (view)
        view->UpdateCommand(id, action);
}

// ---- data folders, dialogs ------------------------------------------------------------------

bool CMainFrameBase::CheckDataFolder(DataFolderKind kind) { return CheckSharedDataFolder(kind, this); }

void CMainFrameBase::HandleAbsentData(const AbsentDataTexts& texts) { HandleSharedAbsentData(texts, this); }

void CMainFrameBase::ApplyLargeDialogSetting(int value)
{
    if (m_screenScale > 1) {
        SetDialogMetrics(m_nLargeDialog, m_screenScale);
        return;
    }
    try {
        CSettingsStore store;
        m_nLargeDialog = int(store.GetNumber(QStringLiteral("LargeDialog")));
        if (value != -1 && value != m_nLargeDialog) {
            m_nLargeDialog = value;
            store.SetNumber(QStringLiteral("LargeDialog"), uint32_t(value));
        }
    } catch (...) {
        // The metrics follow what was read.
    }
    SetDialogMetrics(m_nLargeDialog, m_screenScale);
}

WindowPlacement CMainFrameBase::CurrentPlacement() const
{
    WindowPlacement placement;
    placement.showCmd = isMaximized() ? SwShowMaximized : isMinimized() ? SwShowMinimized : SwShowNormal;
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    placement.normal = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    placement.hasNormal = true;
    return placement;
}

void CMainFrameBase::OnDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    SaveSettings(CurrentPlacement());
}
