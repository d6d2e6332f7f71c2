// Program A as a user starts it (offscreen): the main window with its menus,
// toolbar and status bar, a template from the command line in a maximised
// document window, its page composed, the questions asked, the view modes
// switched from the menu, saving, closing, and the data-folder checks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QScopeGuard>
#include <QFileDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>
#include <unistd.h>
#include <functional>
#include <optional>
#include <ostream>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "platform/database.h"
#include "register/registertable.h"
#include "common/uitest.h"
#include "model/templateroot.h"
#include "platform/commandids.h"
#include "programa/ui/commandids_a.h"
#include "programa_ui/programtest.h"
#include "editor/ui/printing.h"
#include "model/usersettings.h"
#include "editor/ui/printpreview.h"
#include "platform/wholefile.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"
#include "questions/ui/dynamicdialogwindow.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "appshell/ui/childframe.h"
#include "programa/ui/mainframe.h"
#include "appshell/ui/programservices.h"
#include "appshell/ui/sharedservices.h"
#include "appshell/ui/startup.h"
#include "declension/wordforms.h"
#include "tervik_buildpaths.h"
#include "programa/ui/tervikapp.h"

namespace {

using uitest::TypeKeys;
using uitest::WaitUntil;

// The active document's title without ".adf": composing the page drops the
// extension, and whether the first composition has run yet depends on timing.
QString TitleOf(CMainFrame& frame)
{
    QString title = frame.ActiveDocument()->GetTitle();
    title.remove(QStringLiteral(".adf"));
    return title;
}

// Records what the main window asks of the dialogs still to come.
class RecordingServices : public IProgramServices {
public:
    bool RunAbsentData(const QString& heading, const QString& advice, QWidget*, bool* restore) override
    {
        absent.append(heading + QStringLiteral("|") + advice);
        if (restore)
            *restore = false;
        return false;
    }
    bool RunLibraryWindow(int, int help, QWidget*, LibraryChoice*) override
    {
        libraryWindows.append(help);
        return false;
    }
    void RunLibraryList(const QString&, QWidget*) override { ++libraryLists; }
    bool RunRegisterFilter(CTervikDoc& extract, QWidget*) override
    {
        filtered.append(&extract);
        return filterResult;
    }
    QStringList absent;
    QList<CTervikDoc*> filtered;
    bool filterResult = false;
    QList<int> libraryWindows;
    int libraryLists = 0;
};

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("conf")));
        g_appState = CAppState();
        m_previous = SetProgramServices(&services);
    }
    void TearDown() override
    {
        CQtDialogRunner::SetOpenedHook({});
        theApp.ExitInstance();
        SetProgramServices(m_previous);
        CSettingsStore::SetSettingsFolder(QString());
    }

    // A template with one clause that shows the answer of its one question.
    QString MakeTemplate(const QString& name, const QString& answer = QStringLiteral("Тверь"))
    {
        return MakeOneQuestionTemplate(name, QStringLiteral("Место заключения: {город}."), answer);
    }

    CMainFrame& Frame() { return *theApp.m_pMainWnd; }
    CTervikView* View() { return Frame().ActiveView(); }
    bool PageShows(const QString& text)
    {
        return WaitUntil([&] { return View() && View()->HasPage() && View()->GetBodyHtml().contains(text); });
    }
    void SetNumber(const char* name, uint32_t value) { CSettingsStore().SetNumber(QString::fromLatin1(name), value); }

    RecordingServices services;
    MessageRecorder messages;
    IProgramServices* m_previous = nullptr;
};

} // namespace

TEST_F(MainFrameTest, StartsWithItsMenusToolbarAndStatusBar)
{
    ASSERT_TRUE(theApp.InitInstance({}));
    CMainFrame& frame = Frame();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("ТЕРВИК Договор"));
    // A first start: maximised, no document (the recent-file list is empty).
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_TRUE(frame.ChildFrames().isEmpty());

    QStringList menus;
    for (QAction* action : frame.menuBar()->actions())
        menus.append(action->text());
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&Шаблон"), QStringLiteral("&Режим"), QStringLiteral("&Данные"),
                                  QStringLiteral("&Учет"), QStringLiteral("&Настройка"), QStringLiteral("&Окно"),
                                  QStringLiteral("&Помощь")}));

    ASSERT_NE(frame.m_pToolBar, nullptr);
    QStringList captions;
    for (QAction* action : frame.m_pToolBar->actions())
        if (!action->isSeparator())
            captions.append(action->iconText());
    EXPECT_EQ(captions.size(), 15);
    EXPECT_EQ(captions.first(), QStringLiteral("Шаблоны"));
    EXPECT_EQ(captions.last(), QStringLiteral("Выход"));
    EXPECT_EQ(frame.m_pToolBar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(frame.m_pToolBar->isMovable());

    EXPECT_EQ(frame.m_ownerPane->text(), QStringLiteral(" Владелец реестра: "));
    EXPECT_TRUE(frame.m_statePane->isHidden());

    // Without a document window the document's commands are greyed; the
    // start-up choices carry their marks.
    frame.UpdateCommandUI();
    EXPECT_FALSE(frame.Action(Cmd(CommandId::SetupData))->isEnabled());
    EXPECT_FALSE(frame.Action(Cmd(CommandId::ModeCompose))->isEnabled());
    EXPECT_TRUE(frame.Action(Cmd(CommandIdA::TemplateLibrary))->isEnabled());
    EXPECT_TRUE(frame.Action(Cmd(CommandIdA::LoadRecentTemplate))->isChecked());
    EXPECT_TRUE(frame.Action(Cmd(CommandIdA::RunDialog))->isChecked());
    EXPECT_TRUE(frame.Action(Cmd(CommandIdA::OpenAlwaysCompose))->isChecked());

    // Start-up choices are stored at once; switches when the window closes.
    frame.Action(Cmd(CommandIdA::LoadNothing))->trigger();
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("LoadLastDocument")), 0u);
    frame.Action(Cmd(CommandIdA::RunDialog))->trigger();
    frame.Action(Cmd(CommandIdA::OpenPreviousMode))->trigger();
    frame.Action(Cmd(CommandIdA::ToolbarText))->trigger();
    EXPECT_EQ(frame.m_pToolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("runDialog")), 1u);
    frame.close();
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("runDialog")), 0u);
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("openMode")), 0u);
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("Show_ToolbarText")), 0u);
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("normterm")), 1u);
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("show")), 3u);
}

// A disabled toolbar command shows its picture grey and faded, dark pictures
// («Условия», «Структура», «Просмотр») as much as light ones.
TEST_F(MainFrameTest, DisabledToolbarCommandsShowGreyFadedPictures)
{
    ASSERT_TRUE(theApp.InitInstance({}));
    CMainFrame& frame = Frame();
    frame.UpdateCommandUI(frame.m_pToolBar->actions());
    for (QAction* action : frame.m_pToolBar->actions()) {
        if (action->isSeparator())
            continue;
        SCOPED_TRACE(action->iconText().toStdString());
        const QImage normal = action->icon().pixmap(QSize(42, 35)).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage greyed =
            action->icon().pixmap(QSize(42, 35), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(greyed.size(), normal.size());
        int opaque = 0;
        for (int y = 0; y < normal.height(); ++y) {
            for (int x = 0; x < normal.width(); ++x) {
                const QRgb shown = normal.pixel(x, y);
                const QRgb faded = greyed.pixel(x, y);
                opaque += qAlpha(shown) > 0 ? 1 : 0;
                ASSERT_LE(qAlpha(faded), qAlpha(shown) / 2 + 1) << x << "," << y;
                if (qAlpha(faded) > 0) {
                    ASSERT_EQ(qRed(faded), qGreen(faded)) << x << "," << y;
                    ASSERT_EQ(qGreen(faded), qBlue(faded)) << x << "," << y;
                    ASSERT_GE(qGray(faded), 112) << "light grey, never dark: " << x << "," << y;
                }
            }
        }
        EXPECT_GT(opaque, 0) << "the command has a picture";
    }
    for (int id : {Cmd(CommandId::Terms), Cmd(CommandId::TextStructure), Cmd(CommandIdA::PrintPreview)}) {
        const QAction* tool = frame.findChild<QAction*>(QStringLiteral("tool%1").arg(id));
        ASSERT_NE(tool, nullptr) << id;
        EXPECT_FALSE(tool->isEnabled()) << "no document: disabled";
    }
    frame.close();
}

TEST_F(MainFrameTest, CommandLineTemplateOpensMaximisedAndTheQuestionsRunOnF2)
{
    SetNumber("runDialog", 0);
    const QString path = MakeTemplate(QStringLiteral("Договор.adf"));
    ASSERT_TRUE(theApp.InitInstance({path}));
    CMainFrame& frame = Frame();
    ASSERT_EQ(frame.ChildFrames().size(), 1);
    CChildFrame* child = frame.ChildFrames().first();
    EXPECT_TRUE(child->isMaximized());
    EXPECT_EQ(child->GetDocument()->documentKind, DocKindTemplate);
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    // The composed page's title, without ".adf", in the caption and the main title.
    EXPECT_TRUE(WaitUntil([&] {
        return frame.windowTitle().startsWith(QStringLiteral("ТЕРВИК Договор - Договор")) &&
               !frame.windowTitle().contains(QStringLiteral(".adf"));
    })) << frame.windowTitle().toStdString();
    EXPECT_EQ(child->windowTitle(), QStringLiteral("Договор"));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();

    // F2: the first question page; the answer typed is composed into the page.
    int dialogs = 0;
    CQtDialogRunner::SetOpenedHook([&](CDynamicDialogWindow& w) {
        ++dialogs;
        auto* edit = w.findChild<QLineEdit*>(QStringLiteral("id1171"));
        if (!edit) {
            w.reject();
            return;
        }
        edit->setFocus();
        edit->clear();
        TypeKeys(edit, QStringLiteral("Самара"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_F2);
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(PageShows(QStringLiteral("Самара")));
    EXPECT_EQ(child->GetDocument()->m_bEditBufferChanged, 1);
    EXPECT_TRUE(QFileInfo::exists(child->GetDocument()->AutoSaveCopyPath()));

    // Closing writes the answer into the file and removes the autosave copy.
    const QString copy = child->GetDocument()->AutoSaveCopyPath();
    frame.close();
    EXPECT_FALSE(QFileInfo::exists(copy));
    CTervikDoc reread;
    ASSERT_TRUE(reread.LoadFile(path));
    EXPECT_EQ(reread.body.dialogTree.sections[0].paragraphs[0].header.text2, QStringLiteral("Самара"));
}

TEST_F(MainFrameTest, QuestionsRunOnFirstDisplayWhenTheSettingAsks)
{
    // The setting is missing, so it reads 1: the questions run on opening.
    const QString path = MakeTemplate(QStringLiteral("Заем.adf"));
    int dialogs = 0;
    CQtDialogRunner::SetOpenedHook([&](CDynamicDialogWindow& w) {
        ++dialogs;
        w.reject();
    });
    ASSERT_TRUE(theApp.InitInstance({path}));
    ASSERT_EQ(Frame().ChildFrames().size(), 1);
    CTervikView* view = Frame().ChildFrames().first()->GetView();
    QSignalSpy shown(view, &CTervikView::documentComplete);
    ASSERT_TRUE(WaitUntil([&] { return dialogs == 1 && shown.count() == 1; }));
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    // Once per document: the page shown again asks nothing.
    view->LoadPage(view->m_nViewMode);
    ASSERT_TRUE(WaitUntil([&] { return shown.count() == 2; }));
    EXPECT_EQ(dialogs, 1);
}

TEST_F(MainFrameTest, ViewModesSwitchFromTheMenuAndTheDocumentSaves)
{
    SetNumber("runDialog", 0);
    const QString path = MakeTemplate(QStringLiteral("Режимы.adf"));
    ASSERT_TRUE(theApp.InitInstance({path}));
    CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    CTervikView* view = View();
    frame.UpdateCommandUI();
    EXPECT_TRUE(frame.Action(Cmd(CommandId::ModeCompose))->isChecked());
    EXPECT_EQ(frame.Action(Cmd(CommandId::ModeCompose))->text(), QStringLiteral("Составление документа"));

    frame.Action(Cmd(CommandId::ModeChangeTemplate))->trigger();
    EXPECT_EQ(view->m_nViewMode, ViewModeChangeTemplate);
    EXPECT_EQ(g_appState.developMode, 1);
    EXPECT_EQ(g_appState.highlightText, 1);
    frame.UpdateCommandUI();
    EXPECT_TRUE(frame.Action(Cmd(CommandId::ModeChangeTemplate))->isChecked());

    frame.Action(Cmd(CommandId::ModeEditText))->trigger();
    EXPECT_EQ(view->m_nViewMode, ViewModeEditText);
    EXPECT_EQ(g_appState.developMode, 0);
    frame.UpdateCommandUI();
    EXPECT_FALSE(frame.Action(Cmd(CommandId::SetupData))->isEnabled()); // no questions while the text is edited
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));

    frame.Action(Cmd(CommandId::ModeCompose))->trigger();
    EXPECT_EQ(view->m_nViewMode, ViewModeCompose);
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));

    // Ctrl+S writes the document in its own format and drops the autosave copy.
    CTervikDoc* doc = frame.ActiveDocument();
    ASSERT_TRUE(doc->AutoSave());
    ASSERT_TRUE(QFileInfo::exists(doc->AutoSaveCopyPath()));
    frame.RouteCommand(Cmd(CommandId::FileSave));
    EXPECT_EQ(doc->m_bEditBufferChanged, 0);
    EXPECT_FALSE(QFileInfo::exists(doc->AutoSaveCopyPath()));
    CTervikDoc reread;
    EXPECT_TRUE(reread.LoadFile(path));
}

// The template made write-protected after it was opened (another user, or
// a folder gone read-only): every way of closing writes it first, and when
// that fails the document window and the program stay open with the work,
// the file as it was, and the user is told how to keep the work (program A
// has no «Сохранить как...»: remove the cause and close again). Writable
// again, the main window's close writes the work and ends.
TEST_F(MainFrameTest, ACloseWhoseSaveFailsLeavesTheDocumentAndTheProgramOpen)
{
    SetNumber("runDialog", 0);
    const QString path = MakeTemplate(QStringLiteral("Закрытие.adf"));
    ASSERT_TRUE(theApp.InitInstance({path}));
    CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    CTervikDoc* doc = frame.ActiveDocument();
    ASSERT_NE(doc, nullptr);
    const QByteArray before = testenv::ReadFileBytes(path);
    auto answerIn = [](const QString& file) {
        CTervikDoc reread;
        return reread.LoadFile(file) ? reread.body.dialogTree.sections[0].paragraphs[0].header.text2 : QString();
    };
    const struct {
        const char* name;
        std::function<void()> close;
    } closes[] = {
        {"the main window's close (Alt+F4)", [&] { frame.close(); }},
        {"«Выход»", [&] { frame.RouteCommand(Cmd(CommandId::AppExit)); }},
        {"«Закрыть»", [&] { frame.RouteCommand(Cmd(CommandId::FileClose)); }},
        {"the document window's own close", [&] { frame.ChildFrames().first()->close(); }},
    };
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        doc->body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("Самара");
        doc->m_bEditBufferChanged = 1;
        messages.Clear();
        c.close();
        EXPECT_TRUE(frame.isVisible());
        ASSERT_EQ(frame.ChildFrames().size(), 1);
        EXPECT_EQ(frame.ChildFrames().first()->GetDocument(), doc);
        EXPECT_EQ(doc->m_bEditBufferChanged, 1);
        EXPECT_EQ(testenv::ReadFileBytes(path), before);
        const QStringList texts = messages.Texts();
        ASSERT_EQ(texts.size(), 2) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Не удалось сохранить файл"))) << texts[0].toStdString();
        EXPECT_TRUE(texts[1].contains(path) && texts[1].contains(QStringLiteral("закройте документ снова")))
            << texts[1].toStdString();
    }
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    messages.Clear();
    frame.close();
    EXPECT_FALSE(frame.isVisible());
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
    EXPECT_EQ(answerIn(path), QStringLiteral("Самара"));
}

// The toolbar's document commands follow the mode a document opens in and
// the mode it is switched to, not only the idle timer's next run.
TEST_F(MainFrameTest, DocumentCommandsFollowTheModeWithoutTheIdleTimer)
{
    SetNumber("runDialog", 0);
    SetNumber("openMode", 0); // documents open in their stored mode
    const QString path = MakeTemplate(QStringLiteral("Правка.adf"));
    {
        CTervikDoc stored;
        ASSERT_TRUE(stored.LoadFile(path));
        SetStoredViewMode(stored.body, ViewModeEditText);
        ASSERT_TRUE(stored.SaveFile(path));
    }
    ASSERT_TRUE(theApp.InitInstance({path}));
    CMainFrame& frame = Frame();
    auto* idle = frame.findChild<QTimer*>(QStringLiteral("idleTimer"));
    ASSERT_NE(idle, nullptr);
    idle->stop();
    QAction* questions = frame.Action(Cmd(CommandId::SetupData));

    // Opened in the text-edit mode it was stored in: no questions.
    ASSERT_TRUE(WaitUntil([&] { return View() && View()->HasPage(); }));
    EXPECT_EQ(View()->m_nViewMode, ViewModeEditText);
    EXPECT_TRUE(WaitUntil([&] { return !questions->isEnabled(); })) << "the questions stay on in the text-edit mode";

    const struct {
        int command;
        int mode;
        bool enabled;
    } switches[] = {{32799, ViewModeCompose, true}, {32797, ViewModeEditText, false}};
    for (const auto& to : switches) {
        SCOPED_TRACE(to.command);
        frame.Action(to.command)->trigger();
        EXPECT_EQ(View()->m_nViewMode, to.mode);
        EXPECT_TRUE(WaitUntil([&] { return questions->isEnabled() == to.enabled; }));
    }
}

TEST_F(MainFrameTest, OpenDocumentsAreFoundByNameAndFilesAreOpenedOnce)
{
    SetNumber("runDialog", 0);
    const QString first = MakeTemplate(QStringLiteral("Реестр.adf"));
    const QString second = MakeTemplate(QStringLiteral("Купля.adf"));
    ASSERT_TRUE(theApp.InitInstance({first}));
    CMainFrame& frame = Frame();
    // The commands follow the documents by themselves, not by the idle timer.
    auto* idle = frame.findChild<QTimer*>(QStringLiteral("idleTimer"));
    ASSERT_NE(idle, nullptr);
    idle->stop();
    ASSERT_TRUE(WaitUntil([&] { return frame.Action(Cmd(CommandId::SetupData))->isEnabled(); }))
        << "the opened document's commands stay off";
    ASSERT_NE(theApp.OpenDocumentFile(second), nullptr);
    ASSERT_EQ(frame.ChildFrames().size(), 2);
    EXPECT_EQ(TitleOf(frame), QStringLiteral("Купля"));

    // The same file again: its window comes forward, no second window.
    theApp.OpenDocumentFile(first);
    EXPECT_EQ(frame.ChildFrames().size(), 2);
    EXPECT_EQ(TitleOf(frame), QStringLiteral("Реестр"));

    EXPECT_TRUE(frame.ActivateOrCloseOpenDocument(QStringLiteral("купля"), 0));
    EXPECT_EQ(TitleOf(frame), QStringLiteral("Купля"));
    EXPECT_FALSE(frame.ActivateOrCloseOpenDocument(QStringLiteral("Контроль"), 0));
    EXPECT_TRUE(frame.ActivateOrCloseOpenDocument(QStringLiteral("РЕЕСТР"), 1));
    EXPECT_EQ(frame.ChildFrames().size(), 1);
    EXPECT_TRUE(WaitUntil([&] { return frame.ActiveDocument() && TitleOf(frame) == QStringLiteral("Купля"); }))
        << (frame.ActiveDocument() ? TitleOf(frame).toStdString() : std::string("no active document"));

    // The last window closed: the state pane is cleared, the main menu returns
    // and the document's commands go off.
    frame.RouteCommand(Cmd(CommandId::FileClose));
    ASSERT_TRUE(WaitUntil([&] { return frame.ChildFrames().isEmpty() && frame.ActiveDocument() == nullptr; }));
    EXPECT_TRUE(WaitUntil([&] { return frame.m_statePane->isHidden(); }));
    EXPECT_TRUE(WaitUntil([&] { return !frame.Action(Cmd(CommandId::SetupData))->isEnabled(); }))
        << "the closed document's commands stay on";
}

// A template replaced (or deleted) in the library closes the documents of
// that file only: an open «Договор» of another folder stays open.
TEST_F(MainFrameTest, AReplacedTemplateClosesItsOwnDocumentOnly)
{
    SetNumber("runDialog", 0);
    const QString lease = MakeTemplate(QStringLiteral("Договор.adf"));
    const QString sale = MakeTemplate(QStringLiteral("Договор.adf")); // another folder
    ASSERT_NE(QFileInfo(lease).absolutePath(), QFileInfo(sale).absolutePath());
    ASSERT_TRUE(theApp.InitInstance({lease}));
    CMainFrame& frame = Frame();
    ASSERT_NE(theApp.OpenDocumentFile(sale), nullptr);
    ASSERT_EQ(frame.ChildFrames().size(), 2);

    CMainFrameDocuments documents;
    documents.SetMainFrameLookup([&frame]() -> CMainFrameBase* { return &frame; });
    EXPECT_TRUE(documents.CloseDocumentsOf(lease));
    ASSERT_TRUE(WaitUntil([&] { return frame.ChildFrames().size() == 1; }));
    const CTervikDoc* left = frame.ChildFrames().first()->GetDocument();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(QFileInfo(left->GetPathName()).canonicalFilePath(), QFileInfo(sale).canonicalFilePath());
    // A file of that name that nothing has open closes nothing.
    EXPECT_TRUE(documents.CloseDocumentsOf(QFileInfo(lease).absolutePath() + QStringLiteral("/../Договор.adf")));
    EXPECT_EQ(frame.ChildFrames().size(), 1);
}

// Two documents open, the second active: after the text-edit mode and back,
// the questions (F2) answered with Esc leave that document active, with the
// focus on its page; so does a dialog during which the focus was handed to the
// other document's page. The next command acts on the document the user was in.
TEST_F(MainFrameTest, TheDocumentActiveWhenADialogOpensIsActiveWhenItCloses)
{
    SetNumber("runDialog", 0);
    ASSERT_TRUE(theApp.InitInstance({MakeTemplate(QStringLiteral("Купля.adf"))}));
    CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    CChildFrame* car = frame.ActiveChildFrame();
    ASSERT_NE(theApp.OpenDocumentFile(MakeTemplate(QStringLiteral("Заем.adf"), QStringLiteral("Самара"))), nullptr);
    ASSERT_TRUE(PageShows(QStringLiteral("Самара")));
    CChildFrame* loan = frame.ActiveChildFrame();
    ASSERT_NE(loan, car);
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    frame.Action(Cmd(CommandId::ModeEditText))->trigger();
    ASSERT_TRUE(PageShows(QStringLiteral("Самара")));
    frame.Action(Cmd(CommandId::ModeCompose))->trigger();
    ASSERT_TRUE(PageShows(QStringLiteral("Самара")));
    ASSERT_EQ(frame.ActiveChildFrame(), loan);

    struct Case {
        const char* what;
        bool focusToTheOtherPage;
    } cases[] = {{"Esc", false}, {"the focus handed to the other page meanwhile", true}};
    for (const Case& c : cases) {
        int dialogs = 0;
        CQtDialogRunner::SetOpenedHook([&](CDynamicDialogWindow& w) {
            ++dialogs;
            if (c.focusToTheOtherPage)
                car->GetView()->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        QTest::keyClick(&frame, Qt::Key_F2);
        EXPECT_EQ(dialogs, 1) << c.what;
        // The window manager gives the main window its activation back.
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame)) << c.what;
        EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() != nullptr; })) << c.what;
        EXPECT_EQ(frame.ActiveChildFrame(), loan) << c.what;
        EXPECT_EQ(frame.ActiveDocument(), loan->GetDocument()) << c.what;
        EXPECT_TRUE(loan->isAncestorOf(QApplication::focusWidget())) << c.what;
        EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("ТЕРВИК Договор - Заем"))) << c.what << " "
                                                                                       << frame.windowTitle().toStdString();
    }
    CQtDialogRunner::SetOpenedHook({});
}

TEST_F(MainFrameTest, ReadOnlyTemplateIsNamedInTheStatusBar)
{
    SetNumber("runDialog", 0);
    const QString path = MakeTemplate(QStringLiteral("Только чтение.adf"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(theApp.InitInstance({path}));
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    EXPECT_FALSE(Frame().m_statePane->isHidden());
    EXPECT_EQ(Frame().m_statePane->text(), QStringLiteral(" Активный шаблон открыт без прав на сохранение изменений"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(MainFrameTest, MissingTemplatesFolderIsReportedBeforeTheLibrary)
{
    ASSERT_TRUE(theApp.InitInstance({}));
    const QString saved = g_dataFolders.templatesFolder;
    g_dataFolders.templatesFolder = testenv::HomeFolder() + QStringLiteral("нет такой папки/");
    Frame().Action(Cmd(CommandIdA::TemplateLibrary))->trigger();
    ASSERT_EQ(services.absent.size(), 1);
    EXPECT_EQ(services.absent.first().count(QStringLiteral("нет такой папки")), 2);
    EXPECT_TRUE(services.absent.first().startsWith(QStringLiteral("Указанная вами папка для размешения шаблонов ")));
    EXPECT_TRUE(services.libraryWindows.isEmpty());
    EXPECT_EQ(services.libraryLists, 0);

    // With the folder there but no library in it: the list of libraries.
    g_dataFolders.templatesFolder = saved;
    Frame().Action(Cmd(CommandIdA::TemplateLibrary))->trigger();
    EXPECT_EQ(services.absent.size(), 1);
    EXPECT_EQ(services.libraryLists + services.libraryWindows.size(), 1);
}

// "/p FILE" prints the template on the application's printer, without a
// dialog, and the program then ends; without a printer it says so.
TEST_F(MainFrameTest, PrintSwitchOnTheCommandLinePrintsAndEnds)
{
    SetNumber("runDialog", 0);
    const QString path = MakeTemplate(QStringLiteral("Печать.adf"));
    const QString output = testenv::MakeTempFolder(QStringLiteral("printer")) + QStringLiteral("p.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);
    QPrinter* previous = SetApplicationPrinter(&printer);
    EXPECT_FALSE(theApp.InitInstance({QStringLiteral("/p"), path}));
    EXPECT_EQ(theApp.m_initExitStatus, 0); // printed: the process ends with 0
    SetApplicationPrinter(previous);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    QPdfDocument printed;
    printed.load(output);
    EXPECT_EQ(printed.pageCount(), 1);
    theApp.ExitInstance();

    // "/pt FILE PRINTER" with a printer that is not there: the message, nothing printed.
    messages.Clear();
    EXPECT_FALSE(theApp.InitInstance({QStringLiteral("/pt"), path, QStringLiteral("Нет такого принтера")}));
    EXPECT_EQ(theApp.m_initExitStatus, 1);
    EXPECT_EQ(messages.Texts(), QStringList{g_noPrinterMessage});
}

// Ctrl+P prints through the print dialog to the printer; the preview (142)
// shows the pages and its zoom buttons store the zoom.
TEST_F(MainFrameTest, CtrlPPrintsAndThePreviewOpensFromItsCommand)
{
    SetNumber("runDialog", 0);
    SetNumber("ZoomNumber", 1);
    const QString path = MakeTemplate(QStringLiteral("Печать.adf"));
    ASSERT_TRUE(theApp.InitInstance({path}));
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    const QString output = testenv::MakeTempFolder(QStringLiteral("printer")) + QStringLiteral("ctrlp.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);
    QPrinter* previous = SetApplicationPrinter(&printer);

    Frame().activateWindow();
    View()->setFocus();
    bool dialogSeen = false;
    uitest::WithModal([&] { QTest::keyClick(View(), Qt::Key_P, Qt::ControlModifier); },
                      [&](QWidget* dialog) {
                          dialogSeen = true;
                          QTest::keyClick(dialog, Qt::Key_Return);
                      });
    EXPECT_TRUE(dialogSeen);
    QPdfDocument printed;
    printed.load(output);
    EXPECT_EQ(printed.pageCount(), 1);
    SetApplicationPrinter(previous);

    uitest::WithModal([&] { Frame().RouteCommand(Cmd(CommandIdA::PrintPreview)); }, [&](QWidget* modal) {
        auto* preview = qobject_cast<CPrintPreview*>(modal);
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return !preview->IsBusy(); }, 60000));
        EXPECT_EQ(preview->PageCount(), 1);
        auto* zoomIn = modal->findChild<QPushButton*>(QStringLiteral("zoomIn"));
        ASSERT_NE(zoomIn, nullptr);
        QTest::keyClick(zoomIn, Qt::Key_Space);
        QTest::keyClick(modal->findChild<QPushButton*>(QStringLiteral("close")), Qt::Key_Space);
    });
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("ZoomNumber")), 95u);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();

    // The print set-up (57606) is the print dialog over the application's printer.
    SetApplicationPrinter(&printer);
    QString setupTitle;
    uitest::WithModal([&] { EXPECT_TRUE(theApp.OnCmdMsg(Cmd(CommandId::FilePrintSetup))); }, [&](QWidget* dialog) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(dialog), nullptr);
        setupTitle = dialog->windowTitle();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    SetApplicationPrinter(previous);
    EXPECT_EQ(setupTitle, QStringLiteral("Параметры печати"));
}

TEST_F(MainFrameTest, SettingsDialogsOpenFromTheMenus)
{
    ASSERT_TRUE(theApp.InitInstance({}));
    struct Case {
        int command;
        const char* title;
    } cases[] = {{32901, "Расположение файлов данных"},
                 {32779, "Локальные форматы данных"},
                 {32792, "Пути к реестру и базам данных"},
                 {57664, "О программе ТЕРВИК Договор"}};
    for (const Case& c : cases) {
        QString opened;
        uitest::WithModal(
            [&] {
                if (QAction* action = Frame().Action(c.command))
                    action->trigger();
                else
                    Frame().RouteCommand(c.command);
            },
            [&](QWidget* modal) {
                opened = modal->windowTitle();
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            });
        EXPECT_EQ(opened, QString::fromUtf8(c.title)) << c.command;
    }
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
}

// What a command-line argument is: the class library's switch words exactly,
// with "/" or "-" in any case; any other argument starting with "/" is a path.
TEST(CommandLineArguments, SwitchesAreTheClassLibrarysWordsAndSlashStartsAPath)
{
    struct Case {
        const char* argument;
        CommandLineSwitch kind;
    } cases[] = {
        {"/p", CommandLineSwitch::Print},
        {"/PT", CommandLineSwitch::Print},
        {"-p", CommandLineSwitch::Print},
        {"/dde", CommandLineSwitch::Other},
        {"/Embedding", CommandLineSwitch::Other},
        {"-Automation", CommandLineSwitch::Other},
        {"/home/u/missing.adf", CommandLineSwitch::None},
        {"/p.adf", CommandLineSwitch::None},
        {"/pt/Договор.adf", CommandLineSwitch::None},
        {"/", CommandLineSwitch::None},
        {"Договор.adf", CommandLineSwitch::None},
        {"-style=fusion", CommandLineSwitch::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyCommandLineArgument(QString::fromUtf8(c.argument)), c.kind) << c.argument;
}

// Under another language, where no settings program opens, the program says
// how to start it with a Russian locale, naming itself.
TEST(Startup, TheLocaleAdviceSaysHowToSetLang)
{
    const QString advice = RussianLocaleAdvice(QStringLiteral("tervikdoc"));
    EXPECT_TRUE(advice.contains(QStringLiteral("LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 tervikdoc"))) << advice.toStdString();
    EXPECT_TRUE(advice.contains(QStringLiteral("dpkg-reconfigure locales"))) << advice.toStdString();
}

// Started by root without the variable, the page engine's sandbox is turned
// off before the engine starts (Chromium would end the window at its first
// page); a variable already set, or another user, is left as it is.
TEST(Startup, RootGetsTheSandboxVariable)
{
    const QByteArray before = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const bool wasSet = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    const bool set = PrepareWebEngineSandbox();
    EXPECT_EQ(set, ::geteuid() == 0);
    EXPECT_EQ(qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"), ::geteuid() == 0);
    if (set)
        EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "0");
    EXPECT_FALSE(PrepareWebEngineSandbox());
    EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("0"));
    if (wasSet)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", before);
    else
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
}

// A damaged dictionary of word forms is said at start, with its file and
// what is wrong; a good one is said nothing about. In a process of its own
// each: a program maps the dictionary once.
TEST(WordFormsAtStartDeathTest, ADamagedDictionaryIsSaid)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QFile source(QStringLiteral(TERVIK_DATA_DIR "/word_forms.dat"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray good = source.readAll();
    ASSERT_GT(good.size(), 4096);
    // In the test's own temporary home, which each process removes as it ends.
    const QString folder = testenv::MakeTempFolder(QStringLiteral("word-forms"));
    for (const bool damaged : {true, false}) {
        const QString path = folder + (damaged ? QStringLiteral("damaged.dat") : QStringLiteral("good.dat"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        const QByteArray bytes = damaged ? good.left(good.size() / 2) : good;
        ASSERT_EQ(out.write(bytes), bytes.size());
        out.close();
        EXPECT_EXIT(
            {
                SetWordFormsFile(path);
                MessageRecorder messages;
                TellDamagedWordForms();
                const QStringList said = messages.Texts();
                const bool right = damaged ? said.size() == 1 && said[0].contains(QStringLiteral("поврежден"))
                        && said[0].contains(path)
                                           : said.isEmpty();
                std::exit(right ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << (damaged ? "damaged" : "good");
    }
}

// A file named on the command line that does not open (missing, a folder,
// unreadable, damaged) is told with its path and the reason, and the program
// starts: its window shows, the last template is not opened in its place, and
// the file is left as it was. Printing it from the command line ("/p FILE")
// tells the same and ends the program with a failure status.
TEST_F(MainFrameTest, AFileThatDoesNotOpenAtStartIsToldAndTheWindowShows)
{
    const QString last = MakeTemplate(QStringLiteral("Последний.adf"));
    AddToRecentFileList(last);
    SetNumber("LoadLastDocument", 1);
    SetNumber("normterm", 1);
    const QString folder = testenv::MakeTempFolder(QStringLiteral("start-a"));
    auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = folder + name;
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        EXPECT_EQ(out.write(bytes), bytes.size());
        return path;
    };
    QByteArray good;
    {
        QFile in(MakeTemplate(QStringLiteral("Образец.adf")));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        good = in.readAll();
        ASSERT_GT(good.size(), 64);
    }
    QByteArray noise;
    quint32 state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        noise.append(char(state >> 16));
    }
    const struct Case {
        const char* what;
        std::function<QString()> make; // the path named
        QString said;                  // the reason the message gives
        bool rootCanRead;              // false: the case needs an ordinary user
    } cases[] = {
        {"missing", [&] { return folder + QStringLiteral("нет/Пропавший.adf"); },
         QStringLiteral("Ссылка на несуществующий файл"), true},
        {"a folder",
         [&] {
             const QString path = folder + QStringLiteral("Папка.adf");
             EXPECT_TRUE(QDir().mkpath(path));
             return path;
         },
         QStringLiteral("это папка, а не файл"), true},
        {"unreadable (0000)",
         [&] {
             const QString path = write(QStringLiteral("Закрытый.adf"), good);
             EXPECT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
             return path;
         },
         QStringLiteral("Причина:"), false},
        {"random bytes", [&] { return write(QStringLiteral("Шум.adf"), noise); }, QStringLiteral("поврежд"), true},
        {"truncated", [&] { return write(QStringLiteral("Обрезанный.adf"), good.left(good.size() / 2)); },
         QStringLiteral("поврежд"), true},
    };
    for (const bool print : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (print ? " /p" : ""));
            if (!c.rootCanRead && geteuid() == 0)
                continue;
            const QString path = c.make();
            const QFileInfo before(path);
            const QByteArray bytes = before.isFile() && before.isReadable() ? ReadFileWhole(path).bytes : QByteArray();
            messages.Clear();
            const bool started = print ? theApp.InitInstance({QStringLiteral("/p"), path})
                                       : theApp.InitInstance({path});
            const QStringList texts = messages.Texts();
            ASSERT_EQ(texts.size(), 1) << texts.join(u'|').toStdString();
            EXPECT_TRUE(texts[0].contains(path)) << texts[0].toStdString();
            EXPECT_TRUE(texts[0].contains(c.said)) << texts[0].toStdString();
            ASSERT_NE(theApp.m_pMainWnd, nullptr);
            // Printing ends the program (main's status 1); otherwise the
            // window shows, with no document in the failed one's place.
            EXPECT_EQ(started, !print);
            if (print) {
                EXPECT_EQ(theApp.m_initExitStatus, 1);
            }
            EXPECT_EQ(Frame().isVisible(), !print);
            EXPECT_TRUE(Frame().ChildFrames().isEmpty());
            EXPECT_EQ(GetRecentFile(0), last);
            if (before.isFile()) {
                EXPECT_EQ(ReadFileWhole(path).bytes, bytes);
            }
            theApp.ExitInstance();
        }
    }
}

// Opening a template shows the wait cursor from the reading of its file until
// its page shows: set while the page loads (the arrow while a modal window
// asks something meanwhile), restored once the page shows, whatever the
// questions on opening do then; a file that does not open restores it at once,
// the message that says why shown while it was set.
TEST_F(MainFrameTest, TheWaitCursorShowsUntilTheOpenedPageShows)
{
    SetNumber("runDialog", 0);
    const auto shape = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
    };
    ASSERT_TRUE(theApp.InitInstance({MakeTemplate(QStringLiteral("Первый.adf"))}));
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    ASSERT_TRUE(WaitUntil([&] { return !shape(); }));

    ASSERT_NE(theApp.OpenDocumentFile(MakeTemplate(QStringLiteral("Второй.adf"), QStringLiteral("Самара"))), nullptr);
    EXPECT_EQ(shape(), Qt::WaitCursor);
    {
        QDialog box(&Frame());
        box.setModal(true);
        box.show();
        EXPECT_EQ(shape(), Qt::ArrowCursor);
        box.hide();
    }
    EXPECT_EQ(shape(), Qt::WaitCursor);
    ASSERT_TRUE(PageShows(QStringLiteral("Самара")));
    EXPECT_TRUE(WaitUntil([&] { return !shape(); }));

    // A file that does not open.
    const QString noise = testenv::MakeTempFolder(QStringLiteral("cursor")) + QStringLiteral("Шум.adf");
    ASSERT_TRUE(testenv::WriteFileBytes(noise, QByteArray(4096, '\x5a')));
    std::optional<Qt::CursorShape> whileSaid;
    const MessageHandler recorder = SetMessageHandler([&](const MessageRequest& request) {
        whileSaid = shape();
        return DefaultReply(request.buttons);
    });
    const auto restore = qScopeGuard([&] { SetMessageHandler(recorder); });
    EXPECT_EQ(theApp.OpenDocumentFile(noise), nullptr);
    EXPECT_EQ(whileSaid, Qt::WaitCursor);
    EXPECT_EQ(shape(), std::nullopt);
    EXPECT_EQ(Frame().ChildFrames().size(), 2);
}

// A register file that cannot serve as one (damaged bytes) is said at
// start, with the file and why, not first when «Реестр» is opened; the
// program starts and the file keeps its bytes. A register that opens says
// nothing.
TEST_F(MainFrameTest, ADamagedRegisterIsSaidAtStart)
{
    const QString path = testenv::MakeTempFolder(QStringLiteral("damaged-register")) + QStringLiteral("registry.mdb");
    const QByteArray noise(4096, '\x5a');
    ASSERT_TRUE(testenv::WriteFileBytes(path, noise));
    SetRegisterDbPath(path);
    const auto restore = qScopeGuard([] { SetRegisterDbPath(QString()); });
    ASSERT_TRUE(theApp.InitInstance({}));
    QStringList texts = messages.Texts();
    ASSERT_EQ(texts.size(), 1) << texts.join(u'|').toStdString();
    for (const QString& part : {QStringLiteral("Файл реестра поврежден и не может быть открыт."), path,
                                QStringLiteral("поврежден или не является базой данных")})
        EXPECT_TRUE(texts[0].contains(part)) << part.toStdString() << " in " << texts[0].toStdString();
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_EQ(testenv::ReadFileBytes(path), noise);
    theApp.ExitInstance();

    messages.Clear();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(CDaoDatabase::CreateNew(path));
    ASSERT_TRUE(EnsureRegisterTable());
    ASSERT_TRUE(theApp.InitInstance({}));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
}

// The toolbar's "Экспорт" writes the page for Word and opens it, as the
// menu's "Открыть в MSWord" does.
TEST_F(MainFrameTest, ToolbarExportRunsTheExport)
{
    struct Opener : IViewServices {
        void OpenExportedFile(const QString& path) override { opened.append(path); }
        QStringList opened;
    } opener;
    SetNumber("runDialog", 0);
    const QString path = MakeTemplate(QStringLiteral("Экспорт.adf"));
    ASSERT_TRUE(theApp.InitInstance({path}));
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    IViewServices* previous = SetViewServices(&opener);
    QAction* toolbarExport = nullptr;
    for (QAction* action : Frame().m_pToolBar->actions())
        if (action->data().toInt() == 144)
            toolbarExport = action;
    ASSERT_NE(toolbarExport, nullptr);
    Frame().UpdateCommandUI();
    EXPECT_TRUE(toolbarExport->isEnabled());
    toolbarExport->trigger();
    SetViewServices(previous);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_TRUE(opener.opened.first().endsWith(QStringLiteral(".doc"))) << opener.opened.first().toStdString();
    QFile exported(opener.opened.first());
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // The Word file is Rich Text: "Тверь" as Unicode escapes.
    EXPECT_TRUE(exported.readAll().contains("\\u1058?\\u1074?\\u1077?\\u1088?\\u1100?"));
}

// The main title names the active document once, its window maximised or not:
// "ТЕРВИК Договор - " and the document's title, nothing after it.
TEST_F(MainFrameTest, TheMainTitleNamesTheMaximisedDocumentOnce)
{
    SetNumber("runDialog", 0);
    const QString first = MakeTemplate(QStringLiteral("Договор займа.adf"));
    const QString second = MakeTemplate(QStringLiteral("Доверенность.adf"), QStringLiteral("Казань"));
    ASSERT_TRUE(theApp.InitInstance({first}));
    CMainFrame& frame = Frame();
    ASSERT_EQ(frame.ChildFrames().size(), 1);
    CChildFrame* child = frame.ChildFrames().first();
    ASSERT_TRUE(child->isMaximized());
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    ASSERT_TRUE(WaitUntil([&] { return child->windowTitle() == QStringLiteral("Договор займа"); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("ТЕРВИК Договор - Договор займа"));

    // Another document, maximised in its turn, then the first one made active again.
    ASSERT_NE(theApp.OpenDocumentFile(second), nullptr);
    ASSERT_TRUE(PageShows(QStringLiteral("Казань")));
    ASSERT_TRUE(WaitUntil([&] { return frame.ActiveChildFrame() && frame.ActiveChildFrame() != child &&
                                       frame.ActiveChildFrame()->windowTitle() == QStringLiteral("Доверенность"); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.ActiveChildFrame()->isMaximized());
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("ТЕРВИК Договор - Доверенность"));
    child->ActivateFrame();
    ASSERT_TRUE(WaitUntil([&] { return frame.ActiveChildFrame() == child; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("ТЕРВИК Договор - Договор займа"));

    // Restored and maximised again.
    child->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("ТЕРВИК Договор - Договор займа"));
    child->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("ТЕРВИК Договор - Договор займа"));
}

// "Настройка > Региональные настройки" with a composed document: after OK the
// page shows its amounts with the digit separator chosen.
TEST_F(MainFrameTest, RegionalSettingsComposeTheActivePageAgain)
{
    SetNumber("runDialog", 0);
    const QString path = MakeOneQuestionTemplate(QStringLiteral("Заем.adf"),
                                                 QStringLiteral("Сумма займа: {ВАЛЮТА:город}."), QStringLiteral("150000"));
    ASSERT_TRUE(theApp.InitInstance({path}));
    ASSERT_TRUE(PageShows(QStringLiteral("150&nbsp;000,00")));
    const char16_t previous = g_userSettings.thousandsSeparator;
    Frame().UpdateCommandUI();
    QAction* command = Frame().Action(Cmd(CommandIdA::RegionalFormats));
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());
    uitest::WithModal([&] { command->trigger(); },
                      [&](QWidget* dialog) {
                          auto* thousands = uitest::Control<QComboBox>(dialog, 1290);
                          ASSERT_NE(thousands, nullptr);
                          ASSERT_NE(thousands->lineEdit(), nullptr);
                          thousands->lineEdit()->setFocus();
                          thousands->lineEdit()->selectAll();
                          QTest::keyClicks(thousands->lineEdit(), QStringLiteral("'"));
                          uitest::Click(dialog, 1);
                      });
    EXPECT_EQ(g_userSettings.thousandsSeparator, u'\'');
    EXPECT_TRUE(PageShows(QStringLiteral("150'000,00"))) << View()->GetBodyHtml().toStdString();
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    g_userSettings.thousandsSeparator = previous;
}

// "&Поиск / Отбор" runs the filter on the extract of the register folder,
// opened once; after OK the extract is marked changed, so that closing writes
// the filter into its file.
TEST_F(MainFrameTest, RegisterFilterRunsOnTheExtractOfTheRegisterFolder)
{
    SetNumber("runDialog", 0);
    ASSERT_TRUE(theApp.InitInstance({}));
    g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("extract"));
    const QString path = g_dataFolders.GetRegisterTemplatePath(QStringLiteral("Выписка из реестра"));
    {
        CTervikDoc extract;
        ASSERT_TRUE(extract.CreateTemplateFile(DocKindRegister, path));
    }
    services.filterResult = false;
    Frame().RouteCommand(Cmd(CommandIdA::RegisterFilter));
    ASSERT_EQ(services.filtered.size(), 1);
    CTervikDoc* doc = services.filtered.first();
    EXPECT_EQ(Frame().ActiveDocument(), doc);
    EXPECT_EQ(QFileInfo(doc->GetPathName()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    EXPECT_EQ(doc->m_bEditBufferChanged, 0);

    services.filterResult = true;
    Frame().RouteCommand(Cmd(CommandIdA::RegisterFilter));
    ASSERT_EQ(services.filtered.size(), 2);
    EXPECT_EQ(services.filtered.last(), doc);
    EXPECT_EQ(Frame().ChildFrames().size(), 1);
    EXPECT_EQ(doc->m_bEditBufferChanged, 1);
}

// A recent file that cannot be opened is reported and leaves the list; the
// others keep their order; an empty list shows one disabled entry.
TEST_F(MainFrameTest, RecentFileThatFailsToOpenLeavesTheList)
{
    SetNumber("runDialog", 0);
    SetNumber("LoadLastDocument", 0);
    const QString kept = MakeTemplate(QStringLiteral("Остается.adf"));
    const QString missing = testenv::HomeFolder() + QStringLiteral("Удален.adf");
    AddToRecentFileList(kept);
    AddToRecentFileList(missing);
    ASSERT_TRUE(theApp.InitInstance({}));
    QMenu* recent = nullptr;
    for (QMenu* menu : Frame().findChildren<QMenu*>())
        if (menu->title() == QStringLiteral("Недавние документы"))
            recent = menu;
    ASSERT_NE(recent, nullptr);
    Q_EMIT recent->aboutToShow();
    QAction* first = nullptr;
    for (QAction* action : recent->actions())
        if (action->data().toInt() == Cmd(CommandId::FileMruFirst))
            first = action;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->text().endsWith(missing));
    first->trigger();
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().startsWith(QStringLiteral("Ссылка на несуществующий файл:")));
    EXPECT_EQ(GetRecentFile(0), kept);
    EXPECT_EQ(GetRecentFile(1), QString());
    EXPECT_TRUE(Frame().ChildFrames().isEmpty());

    // An empty list says so in Russian, as an entry that does nothing.
    RemoveFromRecentFileList(kept);
    Q_EMIT recent->aboutToShow();
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions().first()->text(), QStringLiteral("Недавних документов нет"));
    EXPECT_FALSE(recent->actions().first()->isEnabled());
}

// "&Окно"'s first three entries are the page's zoom when the page engine
// zooms, and keep the window commands' captions when it does not.
TEST_F(MainFrameTest, WindowMenuNamesTheZoomStepsOfAnEngineThatZooms)
{
    ASSERT_TRUE(theApp.InitInstance({}));
    QMenu* window = nullptr;
    for (QAction* action : Frame().menuBar()->actions())
        if (action->text() == QStringLiteral("&Окно"))
            window = action->menu();
    ASSERT_NE(window, nullptr);
    auto captions = [window] {
        Q_EMIT window->aboutToShow();
        QStringList texts;
        for (QAction* action : window->actions().mid(0, 3))
            texts.append(action->text());
        return texts;
    };
    const int engine = g_browserIs7OrLater;
    g_browserIs7OrLater = 1;
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Увеличить\tCtrl++"), QStringLiteral("Исходный размер "),
                                       QStringLiteral("Уменьшить\tCtrl-")}));
    g_browserIs7OrLater = 0;
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("&Новое окно"), QStringLiteral("&Упорядочить"),
                                       QStringLiteral("&Разделить")}));
    g_browserIs7OrLater = engine;
}

// The main window sets the process-wide screen scale that new templates read.
TEST_F(MainFrameTest, MainWindowSetsTheScreenScale)
{
    g_screenScale = 0.0f;
    ASSERT_TRUE(theApp.InitInstance({}));
    EXPECT_GE(Frame().m_screenScale, 1.0f);
    EXPECT_EQ(g_screenScale, Frame().m_screenScale);
}

// Qt's own dialogs and buttons speak Russian.
TEST_F(MainFrameTest, StandardDialogsAreRussian)
{
    ASSERT_TRUE(theApp.InitInstance({}));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Отмена"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text().remove(QLatin1Char('&')), QStringLiteral("Закрыть"));
    QFileDialog picker(nullptr, QString(), testenv::HomeFolder());
    picker.setOption(QFileDialog::DontUseNativeDialog);
    picker.setFileMode(QFileDialog::Directory);
    QStringList labels;
    for (QLabel* label : picker.findChildren<QLabel*>())
        labels.append(label->text());
    EXPECT_FALSE(labels.join(QLatin1Char(' ')).contains(QStringLiteral("Look in"))) << uitest::S(labels.join(QLatin1Char('|')));
    EXPECT_TRUE(labels.contains(QStringLiteral("Перейти к:"))) << uitest::S(labels.join(QLatin1Char('|')));
}
