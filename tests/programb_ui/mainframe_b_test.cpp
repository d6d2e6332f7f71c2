// Program B as a user starts it (offscreen): the first run, a template from
// the command line, the ribbon tabs as view modes with text typed in the
// text-edit mode, the shortcuts, the looks, the switches of the ribbon and
// the workspace (and F1, the guide), and program B's document commands of the view.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <QWebEnginePage>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QDropEvent>
#include <QUrl>
#include <QFile>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QVariant>
#include <QTimer>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "common/eventorder.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "htmlview/ui/findbar.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview/ui/webengine.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "model/templateroot.h"
#include "platform/commandids.h"
#include "platform/settingsstore.h"
#include "programb/commandids_b.h"
#include "programb/ddecommand.h"
#include "programb/framesettings.h"
#include "programb/ui/childframe.h"
#include "programb/ui/ddeserver.h"
#include "programb/ui/holderapp.h"
#include "programb/ui/mainframe.h"
#include "programb/ui/ribbonbar.h"
#include "programb_ui/libraryclicks.h"
#include "programb_ui/programbtest.h"
#include "questions/ui/dynamicdialogwindow.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "platform/wholefile.h"

namespace {

using uitest::TypeKeys;
using uitest::WaitUntil;

QVariant RunPageScript(CTervikView& view, const QString& script)
{
    QVariant result;
    bool done = false;
    view.Page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    WaitUntil([&] { return done; }, 10000);
    return result;
}

// The active window's keyboard shortcut, as a user presses it.
void PressShortcut(progb::CMainFrame& frame, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    frame.activateWindow();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &frame;
    QTest::keyClick(target, key, modifiers);
}

// Chooses a ribbon tab as a user does: a click on the tab control's tab.
void ChooseTab(progb::CMainFrame& frame, int index)
{
    auto* tabs = frame.RibbonBar()->findChild<QTabBar*>(QStringLiteral("id9604"));
    if (tabs && tabs->isVisible() && index < tabs->count())
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    else
        frame.RibbonBar()->SetCurrentTab(index);
    EXPECT_EQ(frame.RibbonBar()->CurrentTab(), index);
}

using ProgramBStart = ProgramBTest;

TEST_F(ProgramBStart, FirstRunOpensMaximisedWithTheRibbonAndTheStatusPane)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    progb::CMainFrame& frame = Frame();
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("ТЕРВИК Документ"))) << frame.windowTitle().toStdString();
    ASSERT_NE(frame.RibbonBar(), nullptr);
    EXPECT_FALSE(frame.RibbonBar()->IsMinimized());
    EXPECT_EQ(frame.RibbonBar()->CurrentTab(), 0);
    EXPECT_TRUE(frame.statusBar()->isVisible());
    ASSERT_NE(frame.StatusPane(), nullptr);
    EXPECT_EQ(frame.StatusPane()->objectName(), QStringLiteral("id112"));
    EXPECT_EQ(frame.StatusPane()->width(), 600);
    EXPECT_EQ(frame.MdiArea()->viewMode(), QMdiArea::TabbedView);
    EXPECT_EQ(g_appState.zoom, 100);
    EXPECT_EQ(g_appState.autosaveTemplate, 1);
    EXPECT_EQ(progb::g_programBState.spellLang1, QStringLiteral("ru_RU"));
    EXPECT_TRUE(progb::g_programBState.spellLang2.isEmpty());

    // Closing writes the first run's placement: maximised, the ribbon shown.
    frame.close();
    CSettingsStore store;
    EXPECT_EQ(store.GetNumber(QStringLiteral("show")), uint32_t(SwShowMaximized));
    EXPECT_EQ(store.GetNumber(QStringLiteral("Show_Toolbar")), 0u);
    EXPECT_EQ(store.GetNumber(QStringLiteral("zoomport")), 100u);
}

TEST_F(ProgramBStart, TemplateFromTheCommandLineIsComposedInATab)
{
    const QString path = MakeTemplate(QStringLiteral("Договор.adf"));
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    progb::CMainFrame& frame = Frame();
    ASSERT_EQ(frame.ChildFrames().size(), 1);
    EXPECT_NE(qobject_cast<progb::CChildFrame*>(frame.ChildFrames().first()), nullptr);
    ASSERT_TRUE(PageShows(QStringLiteral("Место заключения: Тверь.")));
    EXPECT_EQ(frame.ActiveDocument()->documentKind, DocKindTemplate);
    EXPECT_EQ(frame.StatusPane()->text(), QStringLiteral("Шаблон"));
    // The composed title, without ".adf", in the tab as in the main title.
    EXPECT_TRUE(TitleShowsEverywhere(QStringLiteral("Договор")));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
}

// Program B opens through the same window code as program A: the wait cursor
// from the opening of a template until its page shows in its tab, and
// restored at once when the file does not open.
TEST_F(ProgramBStart, TheWaitCursorShowsUntilTheOpenedPageShows)
{
    const auto shape = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
    };
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    ASSERT_TRUE(WaitUntil([&] { return !shape(); }));
    ASSERT_NE(progb::theApp.OpenDocumentFile(MakeTemplate(QStringLiteral("Ожидание.adf"))), nullptr);
    EXPECT_EQ(shape(), Qt::WaitCursor);
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    EXPECT_TRUE(WaitUntil([&] { return !shape(); }));

    const QString noise = testenv::MakeTempFolder(QStringLiteral("cursor-b")) + QStringLiteral("Шум.adf");
    ASSERT_TRUE(testenv::WriteFileBytes(noise, QByteArray(4096, '\x5a')));
    EXPECT_EQ(progb::theApp.OpenDocumentFile(noise), nullptr);
    EXPECT_FALSE(messages.Texts().isEmpty());
    EXPECT_EQ(shape(), std::nullopt);
}

// A file named on the command line that does not open is told with its path
// and the reason (a write-protected one, which program B does not open, with
// its owner and rights and how to work on it), and the program starts as it
// does without a file: its window shown with a new document.
TEST_F(ProgramBStart, AFileThatDoesNotOpenAtStartIsToldAndTheWindowShows)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("start"));
    const struct Case {
        const char* what;
        std::function<QString()> make; // the path named
        const char* start;              // how the message starts, the path after it
        std::vector<const char*> said;  // what the message holds besides the path
    } cases[] = {
        {"write-protected (0444)",
         [&] {
             const QString path = MakeTemplate(QStringLiteral("Доверенность.adf"));
             EXPECT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                         | QFileDevice::ReadOther));
             return path;
         },
         "Не удалось открыть файл \"",
         {"Причина: файл защищен от записи", "права r--r--r--", "Скопируйте файл",
          "попросите владельца файла дать право на запись"}},
        {"missing", [&] { return folder + QStringLiteral("Пропавший.adf"); },
         "Недействительная ссылка на файл: \n\n", {"Проверьте наличие файла"}},
        {"a folder", [&] {
             const QString path = folder + QStringLiteral("Папка.adf");
             EXPECT_TRUE(QDir().mkpath(path));
             return path;
         },
         "Не удалось открыть файл \"", {"Причина: это папка, а не файл."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.make();
        messages.Clear();
        ASSERT_TRUE(progb::theApp.InitInstance({path}));
        progb::CMainFrame& frame = Frame();
        EXPECT_TRUE(frame.isVisible());
        const QStringList texts = messages.Texts();
        ASSERT_EQ(texts.size(), 1) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts[0].startsWith(QString::fromUtf8(c.start) + path)) << texts[0].toStdString();
        for (const char* part : c.said)
            EXPECT_TRUE(texts[0].contains(QString::fromUtf8(part))) << part << "\n" << texts[0].toStdString();
        ASSERT_EQ(frame.ChildFrames().size(), 1);
        CTervikDoc* doc = frame.ActiveDocument();
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(doc->GetPathName().isEmpty()) << doc->GetPathName().toStdString();
        EXPECT_TRUE(TitleShowsEverywhere(QStringLiteral("Документ 1")));
        progb::theApp.ExitInstance();
    }
}

// The template made write-protected after it was opened: the window's close,
// «Выход», the tab's close button and «Да» to the question before writing
// each try to write it, and when that fails the tab and the program stay open
// with the work, the file as it was, and the user is told to keep the work
// with «Сохранить как...». Writable again, the window's close writes the work.
TEST_F(ProgramBStart, ACloseWhoseSaveFailsLeavesTheTabAndTheProgramOpen)
{
    const QString path = MakeTemplate(QStringLiteral("Закрытие.adf"));
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    CTervikDoc* doc = frame.ActiveDocument();
    ASSERT_NE(doc, nullptr);
    const QByteArray before = testenv::ReadFileBytes(path);
    auto answerIn = [](const QString& file) {
        CTervikDoc reread;
        return reread.LoadFile(file) ? reread.body.dialogTree.sections[0].paragraphs[0].header.text2 : QString();
    };
    auto clickTabClose = [&] {
        QTabBar* tabs = frame.MdiArea()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(tabs, nullptr);
        QWidget* button = tabs->tabButton(tabs->currentIndex(), QTabBar::RightSide);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    const struct {
        const char* name;
        bool asked; // «Сохранить …?» comes first (the automatic save off), answered «Да»
        std::function<void()> close;
    } closes[] = {
        {"the window's close", false, [&] { frame.close(); }},
        {"«Выход»", false, [&] { frame.RouteCommand(Cmd(CommandId::AppExit)); }},
        {"the tab's close button", false, clickTabClose},
        {"«Да» to the question, the window's close", true, [&] { frame.close(); }},
        {"«Да» to the question, the tab's close button", true, clickTabClose},
    };
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        g_appState.autosaveTemplate = c.asked ? 0 : 1;
        doc->body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("Самара");
        doc->m_bEditBufferChanged = 1;
        messages.Clear();
        if (c.asked)
            messages.QueueReply(MsgReply::Yes);
        // The failed write is told; Enter on the question (its default,
        // «Нет») keeps the tab.
        messages.QueueReply(MsgReply::Ok);
        messages.QueueEnter();
        c.close();
        EXPECT_TRUE(frame.isVisible());
        ASSERT_EQ(frame.ChildFrames().size(), 1);
        EXPECT_EQ(frame.ChildFrames().first()->GetDocument(), doc);
        EXPECT_EQ(doc->m_bEditBufferChanged, 1);
        EXPECT_EQ(testenv::ReadFileBytes(path), before);
        const QStringList texts = messages.Texts();
        ASSERT_EQ(texts.size(), c.asked ? 3 : 2) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts[texts.size() - 2].startsWith(QStringLiteral("Не удалось сохранить файл")))
            << texts[texts.size() - 2].toStdString();
        EXPECT_TRUE(texts.last().contains(path) && texts.last().contains(QStringLiteral("«Сохранить как...»")))
            << texts.last().toStdString();
    }
    g_appState.autosaveTemplate = 1;
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    messages.Clear();
    frame.close();
    EXPECT_FALSE(frame.isVisible());
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
    EXPECT_EQ(answerIn(path), QStringLiteral("Самара"));
}

TEST_F(ProgramBStart, TextTypedUnderTheEditTabIsKeptWhenTheDocumentTabReturns)
{
    const QString path = MakeTemplate(QStringLiteral("Правка.adf"));
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    CTervikView* view = View();
    CTervikDoc* doc = frame.ActiveDocument();

    // "&Правка": the text-edit mode, through a blank page.
    ChooseTab(frame, 2);
    EXPECT_EQ(progb::g_programBState.ribbonTab, 2);
    EXPECT_EQ(StoredViewMode(doc->body), ViewModeEditText);
    EXPECT_EQ(view->m_nViewMode, ViewModeEditText);
    ASSERT_TRUE(WaitUntil([&] {
        return view->HasPage() && RunPageScript(*view, QStringLiteral("document.designMode")).toString() ==
                                      QStringLiteral("on");
    }));
    EXPECT_EQ(frame.StatusPane()->text(), QStringLiteral("Обычный (нешаблонный) текст"));
    // The sheet of «Документ» stays: framed, off the window's left edge, the
    // text inside the page's margins.
    const QVariantList sheet =
        RunPageScript(*view, QStringLiteral("(function(){var b=document.body.getBoundingClientRect();"
                                            "var t=document.body.firstElementChild.getBoundingClientRect();"
                                            "return [b.left, t.left - b.left, "
                                            "getComputedStyle(document.body).borderLeftStyle];})()"))
            .toList();
    ASSERT_EQ(sheet.size(), 3);
    EXPECT_GE(sheet.at(0).toDouble(), 10.0);
    EXPECT_GE(sheet.at(1).toDouble(), 30.0); // the left margin: millimetres, not the window's edge
    EXPECT_EQ(sheet.at(2).toString(), QStringLiteral("solid"));

    // Cyrillic typed one key event at a time at the end of the text.
    RunPageScript(*view, QStringLiteral("(function(){var r=document.createRange();r.selectNodeContents(document.body);"
                                        "r.collapse(false);var s=window.getSelection();s.removeAllRanges();"
                                        "s.addRange(r);document.body.focus();return true;})()"));
    view->setFocus();
    QWidget* keys = view->focusProxy() ? view->focusProxy() : view;
    TypeKeys(keys, QStringLiteral(" Дополнение"));
    ASSERT_TRUE(WaitUntil([&] { return view->GetBodyHtml().contains(QStringLiteral("Дополнение")); }))
        << view->GetBodyHtml().right(300).toStdString();

    // "&Документ": the edited text is kept in the document.
    ChooseTab(frame, 0);
    EXPECT_EQ(view->m_nViewMode, ViewModeCompose);
    EXPECT_EQ(StoredViewMode(doc->body), ViewModeCompose);
    EXPECT_TRUE(doc->body.bodyTree.header.text4.contains(QStringLiteral("Дополнение")));
    EXPECT_FALSE(doc->body.bodyTree.header.text4.contains(QStringLiteral("tervik-sheet")));
    EXPECT_EQ(doc->m_bEditBufferChanged, 1);
    EXPECT_EQ(g_appState.developMode, 0);
    // The kept text is in the autosave copy at once: a crash now loses nothing.
    CTervikDoc copy;
    ASSERT_TRUE(copy.LoadFile(doc->AutoSaveCopyPath()));
    EXPECT_TRUE(copy.body.bodyTree.header.text4.contains(QStringLiteral("Дополнение")));

    // "&Настройка": developer mode on.
    ChooseTab(frame, 1);
    EXPECT_EQ(view->m_nViewMode, ViewModeChangeTemplate);
    EXPECT_EQ(g_appState.developMode, 1);
}

TEST_F(ProgramBStart, ShortcutsZoomOpenANewDocumentAndReachTheLibrary)
{
    const QString path = MakeTemplate(QStringLiteral("Клавиши.adf"));
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    const int start = g_appState.zoom;
    PressShortcut(frame, Qt::Key_Minus);
    EXPECT_LT(g_appState.zoom, start);
    const int smaller = g_appState.zoom;
    PressShortcut(frame, Qt::Key_Plus);
    EXPECT_GT(g_appState.zoom, smaller);
    EXPECT_NEAR(View()->zoomFactor(), g_appState.zoom / 100.0, 0.001);

    // Ctrl+N: a new document in a tab of its own.
    const qsizetype windows = frame.ChildFrames().size();
    PressShortcut(frame, Qt::Key_N);
    EXPECT_EQ(frame.ChildFrames().size(), windows + 1);

    // Ctrl+O: the template library (tests/programb_ui/services_b_test.cpp opens a template from it).
    uitest::WithModal([&] { PressShortcut(frame, Qt::Key_O); },
                      [](QWidget* library) {
                          EXPECT_EQ(library->objectName(), QStringLiteral("CTreeScenaries"));
                          library->close();
                      });

    // Keys whose command nobody handles do nothing.
    messages.Clear();
    PressShortcut(frame, Qt::Key_Escape, Qt::NoModifier);
    PressShortcut(frame, Qt::Key_F5, Qt::NoModifier);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ProgramBStart, LookChangeRecomposesTheActivePageAndIsStored)
{
    const QString path = MakeTemplate(QStringLiteral("Цвет.adf"));
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    CTervikDoc* doc = frame.ActiveDocument();
    // A first start holds no look of the four ("ApplicationLook" reads 1):
    // the page is drawn blue, and «Синий» is the scheme marked.
    EXPECT_EQ(g_appState.applicationLook, 1);
    EXPECT_EQ(doc->m_nComposedLook, 1);
    frame.UpdateCommandUI();
    for (int look : {5840, 5841, 5842, 5843})
        EXPECT_EQ(frame.Action(look)->isChecked(), look == 5840) << look;

    frame.Action(Cmd(CommandId::LookBlack))->trigger();
    EXPECT_EQ(g_appState.applicationLook, LookBlack);
    EXPECT_EQ(doc->m_nComposedLook, LookBlack);
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("ApplicationLook")), 5841u);
    ASSERT_TRUE(WaitUntil([&] { return View()->HasPage() && View()->GetBodyHtml().contains(QStringLiteral("Тверь")); }));
    frame.UpdateCommandUI();
    for (int look : {5840, 5841, 5842, 5843})
        EXPECT_EQ(frame.Action(look)->isChecked(), look == 5841) << look;
}

// The colours around the sheet that a page draws: the root's and the body's
// background.
QString DeskColours(CTervikView* view)
{
    return RunPageScript(*view, QStringLiteral("getComputedStyle(document.documentElement).backgroundColor + '|' +"
                                               " (document.body ? getComputedStyle(document.body).backgroundColor : '')"))
        .toString();
}

// A switched look reaches every open page at once, not the active one alone:
// the blank «Документ 1» behind a template, and the text typed by hand on a
// page in «Правка», which keeps that text.
TEST_F(ProgramBStart, EveryOpenPageTakesASwitchedLook)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    ASSERT_TRUE(WaitUntil([&] { return View() && View()->HasPage(); }));
    CTervikView* blank = View();
    ASSERT_NE(progb::theApp.OpenDocumentFile(MakeTemplate(QStringLiteral("Цвет.adf"))), nullptr);
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    CTervikView* composed = View();
    ASSERT_NE(composed, blank);
    const QString black = QStringLiteral("rgb(70, 70, 70)");
    for (CTervikView* view : {blank, composed})
        ASSERT_FALSE(DeskColours(view).contains(black));

    frame.Action(Cmd(CommandId::LookBlack))->trigger();
    EXPECT_EQ(View(), composed);
    for (CTervikView* view : {composed, blank}) {
        SCOPED_TRACE(view == blank ? "blank" : "composed");
        EXPECT_TRUE(WaitUntil([&] { return view->HasPage() && DeskColours(view).contains(black); }))
            << DeskColours(view).toStdString();
        EXPECT_EQ(view->GetDocument()->m_nComposedLook, LookBlack);
    }

    // «Правка» on the template's page, a word typed there, then the look
    // switched back: the desk takes the blue, the word stays.
    ChooseTab(frame, 2);
    ASSERT_EQ(composed->m_nViewMode, ViewModeEditText);
    ASSERT_TRUE(WaitUntil([&] {
        return composed->HasPage() &&
               RunPageScript(*composed, QStringLiteral("document.designMode")).toString() == QStringLiteral("on");
    }));
    EXPECT_TRUE(DeskColours(composed).contains(black));
    RunPageScript(*composed, QStringLiteral("(function(){var r=document.createRange();r.selectNodeContents(document.body);"
                                            "r.collapse(false);var s=window.getSelection();s.removeAllRanges();"
                                            "s.addRange(r);document.body.focus();return true;})()"));
    composed->setFocus();
    TypeKeys(composed->focusProxy() ? composed->focusProxy() : composed, QStringLiteral("Ъ"));
    ASSERT_TRUE(WaitUntil([&] { return composed->GetBodyHtml().contains(QStringLiteral("Ъ")); }));
    frame.Action(Cmd(CommandId::LookBlue))->trigger();
    for (CTervikView* view : {composed, blank}) {
        SCOPED_TRACE(view == blank ? "blank" : "edited");
        EXPECT_TRUE(WaitUntil([&] { return view->HasPage() && !DeskColours(view).contains(black); }))
            << DeskColours(view).toStdString();
    }
    EXPECT_TRUE(composed->GetBodyHtml().contains(QStringLiteral("Ъ")));
    EXPECT_EQ(composed->m_nViewMode, ViewModeEditText);
}

TEST_F(ProgramBStart, RibbonAndWorkspaceSwitches)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    // F1: the library window on the step-by-step guide that ships with the program.
    uitest::WithModal([&] { PressShortcut(frame, Qt::Key_F1, Qt::NoModifier); },
                      [](QWidget* library) {
                          EXPECT_EQ(library->objectName(), QStringLiteral("CTreeScenaries"));
                          EXPECT_EQ(uitest::Control<QLineEdit>(library, 1250)->text(),
                                    QStringLiteral("Пошаговое руководство"));
                          library->close();
                      });
    progb::CRibbonBar* ribbon = frame.RibbonBar();
    frame.UpdateCommandUI();
    EXPECT_EQ(frame.Action(Cmd(CommandIdB::ToggleRibbonAndWorkspace))->text(), QStringLiteral("Скрыть"));
    EXPECT_EQ(frame.Action(Cmd(CommandIdB::ToggleRibbon))->text(), QStringLiteral("Скрыть ленту"));
    EXPECT_EQ(frame.Action(Cmd(CommandIdB::ToggleWorkspace))->text(), QStringLiteral("Скрыть рабочую область"));

    // 57877: the status bar hidden, and stored so.
    frame.Action(Cmd(CommandIdB::ToggleWorkspace))->trigger();
    EXPECT_FALSE(frame.statusBar()->isVisible());
    EXPECT_EQ(frame.Action(Cmd(CommandIdB::ToggleWorkspace))->text(), QStringLiteral("Показать рабочую область"));
    EXPECT_EQ(frame.m_switches.showStatusbar, 0);

    // 1: the ribbon minimised and the workspace shown; "Show_Statusbar" unchanged.
    frame.Action(Cmd(CommandIdB::ToggleRibbonAndWorkspace))->trigger();
    EXPECT_TRUE(ribbon->IsMinimized());
    EXPECT_TRUE(frame.statusBar()->isVisible());
    EXPECT_EQ(frame.m_switches.showStatusbar, 0);
    EXPECT_EQ(frame.Action(Cmd(CommandIdB::ToggleRibbonAndWorkspace))->text(), QStringLiteral("Показать"));
    frame.Action(Cmd(CommandIdB::ToggleRibbonAndWorkspace))->trigger();
    EXPECT_FALSE(ribbon->IsMinimized());
    EXPECT_FALSE(frame.statusBar()->isVisible());

    // 57876: the ribbon alone.
    frame.Action(Cmd(CommandIdB::ToggleRibbon))->trigger();
    EXPECT_TRUE(ribbon->IsMinimized());
    EXPECT_EQ(frame.Action(Cmd(CommandIdB::ToggleRibbon))->text(), QStringLiteral("Показать ленту"));
    frame.close();
    CSettingsStore store;
    EXPECT_EQ(store.GetNumber(QStringLiteral("Show_Toolbar")), 1u);
    EXPECT_EQ(store.GetNumber(QStringLiteral("Show_Statusbar")), 0u);
}

// The guide read as its text says: F1, «Составление документа», OK on its
// note page, the tab closed by its close button. The guide's file is read,
// never written back, and no autosave copy is left beside it; «Сохранить как»
// still writes the open guide's work into a file of the user's.
TEST_F(ProgramBStart, TheGuideIsReadAndNeverWrittenBack)
{
    CSettingsStore().SetNumber(QStringLiteral("RunDialog"), 1);
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    const QString guide = g_dataFolders.templatesFolder + QStringLiteral("Пошаговое руководство/");
    const QString file = guide + QStringLiteral("Составление документа.adf");
    const QByteArray before = testenv::ReadFileBytes(file);
    ASSERT_FALSE(before.isEmpty()) << "the first run copies the guide";

    int notes = 0;
    CQtDialogRunner::SetOpenedHook([&](CDynamicDialogWindow& note) {
        ++notes;
        uitest::Click(&note, 1); // OK
    });
    uitest::WithModal([&] { PressShortcut(frame, Qt::Key_F1, Qt::NoModifier); },
                      [](QWidget* library) {
                          auto* window = qobject_cast<CTreeScenaries*>(library);
                          ASSERT_TRUE(window);
                          libraryclicks::DoubleClickItem(*window, QStringLiteral("Составление документа"));
                      });
    ASSERT_TRUE(WaitUntil([&] { return frame.ActiveDocument() && frame.ActiveDocument()->GetPathName() == file; }));
    CTervikDoc* doc = frame.ActiveDocument();
    ASSERT_TRUE(WaitUntil([&] { return notes == 1 && View() && View()->HasPage(); }));
    CQtDialogRunner::SetOpenedHook({});
    EXPECT_EQ(testenv::ReadFileBytes(file), before);
    EXPECT_FALSE(QFileInfo::exists(guide + QStringLiteral("~$Составление документа.adf")));

    // «Сохранить как» into a template file of the user's.
    const QString copy = testenv::MakeTempFolder(QStringLiteral("saveas")) + QStringLiteral("Моя копия.adf");
    ASSERT_TRUE(View()->SaveAs(copy));
    EXPECT_EQ(doc->GetPathName(), file);
    CTervikDoc written;
    EXPECT_TRUE(written.LoadFile(copy));

    auto* tabs = frame.MdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    const int tab = tabs->currentIndex();
    QWidget* close = tabs->tabButton(tab, QTabBar::RightSide);
    ASSERT_NE(close, nullptr);
    const qsizetype open = frame.ChildFrames().size();
    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return frame.ChildFrames().size() == open - 1; }));
    EXPECT_EQ(testenv::ReadFileBytes(file), before);
    EXPECT_FALSE(QFileInfo::exists(guide + QStringLiteral("~$Составление документа.adf")));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProgramBStart, TheMinimisedRibbonComesBackByKeyAndFromTheTabRow)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    progb::CMainFrame& frame = Frame();
    progb::CRibbonBar* ribbon = frame.RibbonBar();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QAction* restore = frame.Action(Cmd(CommandIdB::RibbonMinimize));

    // "Скрыть ленту", then Ctrl+F1 brings the ribbon back and hides it again.
    frame.Action(Cmd(CommandIdB::ToggleRibbon))->trigger();
    ASSERT_TRUE(ribbon->IsMinimized());
    EXPECT_EQ(restore->text(), QStringLiteral("Показать"));
    PressShortcut(frame, Qt::Key_F1);
    EXPECT_FALSE(ribbon->IsMinimized());
    EXPECT_EQ(restore->text(), QStringLiteral("Скрыть"));
    PressShortcut(frame, Qt::Key_F1);
    EXPECT_TRUE(ribbon->IsMinimized());

    // "Показать" of the tab row's context menu; the state is the one stored.
    ASSERT_TRUE(ribbon->TabBar()->parentWidget()->actions().contains(restore));
    restore->trigger();
    EXPECT_FALSE(ribbon->IsMinimized());
    EXPECT_EQ(frame.m_switches.ribbonMinimized, 0);
    restore->trigger();
    EXPECT_TRUE(ribbon->IsMinimized());
    frame.close();
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("Show_Toolbar")), 1u);
}

TEST_F(ProgramBStart, RecentFilesAreListedInTheRibbonAndTheApplicationMenu)
{
    const QString kept = MakeTemplate(QStringLiteral("Недавний.adf"));
    const QString gone = testenv::MakeTempFolder(QStringLiteral("gone")) + QStringLiteral("Удаленный.adf");
    AddToRecentFileList(gone);
    AddToRecentFileList(kept);
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    progb::CMainFrame& frame = Frame();
    const int first = Cmd(CommandId::FileMruFirst);

    // "Недавние" (786): its own entry, then the files, most recent first.
    auto* popup = frame.RibbonBar()->Panel(0)->findChild<QToolButton*>(QStringLiteral("id786"));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->menu(), nullptr);
    Q_EMIT popup->menu()->aboutToShow();
    QStringList files;
    for (QAction* action : popup->menu()->actions())
        if (action->data().toInt() >= first && action->isVisible())
            files.append(action->text());
    EXPECT_EQ(files, (QStringList{QStringLiteral("&1 ") + kept, QStringLiteral("&2 ") + gone}));

    // "Недавние документы" of the application menu shows the same files.
    QMenu* appMenu = frame.RibbonBar()->ApplicationMenu();
    Q_EMIT appMenu->aboutToShow();
    QWidget* recent = appMenu->findChild<QWidget*>(QStringLiteral("recentDocuments"));
    ASSERT_NE(recent, nullptr);
    QStringList shown, tips;
    for (QToolButton* button : recent->findChildren<QToolButton*>()) {
        shown.append(button->text());
        tips.append(button->toolTip());
    }
    // Each by its file's name, the whole path in its tooltip.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("&1 Недавний.adf"), QStringLiteral("&2 Удаленный.adf")}));
    EXPECT_EQ(tips, (QStringList{kept, gone}));

    // An entry opens its file; a file that is gone leaves the list.
    frame.Action(first)->trigger();
    ASSERT_EQ(frame.ChildFrames().size(), 1);
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    frame.Action(first + 1)->trigger();
    EXPECT_EQ(frame.ChildFrames().size(), 1);
    EXPECT_EQ(GetRecentFile(0), kept);
    EXPECT_EQ(GetRecentFile(1), QString());
    Q_EMIT popup->menu()->aboutToShow();
    files.clear();
    for (QAction* action : popup->menu()->actions())
        if (action->data().toInt() >= first && action->isVisible())
            files.append(action->text());
    EXPECT_EQ(files, QStringList{QStringLiteral("&1 ") + kept});
}

TEST_F(ProgramBStart, ClipboardButtonsFollowTheViewsRules)
{
    const QString path = MakeTemplate(QStringLiteral("Буфер.adf"));
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    // A template: paste is hidden; copy and cut are the page's commands,
    // enabled as the page engine names them.
    frame.UpdateCommandUI();
    EXPECT_FALSE(frame.Action(Cmd(CommandIdB::RibbonPaste))->isVisible());
    EXPECT_TRUE(frame.Action(Cmd(CommandIdB::RibbonCopy))->isVisible());
    for (const bool enabled : {false, true}) {
        View()->Page()->action(QWebEnginePage::Copy)->setEnabled(enabled);
        View()->Page()->action(QWebEnginePage::Cut)->setEnabled(enabled);
        frame.UpdateCommandUI();
        EXPECT_EQ(frame.Action(Cmd(CommandIdB::RibbonCopy))->isEnabled(), enabled);
        EXPECT_EQ(frame.Action(Cmd(CommandIdB::RibbonCut))->isEnabled(), enabled);
    }
}

TEST_F(ProgramBStart, EscClosesTheFindBarAndF3FindsTheNextOccurrence)
{
    const QString path = MakeQuestionTemplateB(QStringLiteral("Поиск.adf"), QStringLiteral("Тверь, Тверь и Тверь."));
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь и")));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    // F3 with no text yet opens the bar to take one.
    PressShortcut(frame, Qt::Key_F3, Qt::NoModifier);
    CFindBar* bar = View()->FindBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    QSignalSpy searched(bar, &CFindBar::searched);
    TypeKeys(bar->TextEdit(), QStringLiteral("Тверь"));
    // The page engine answers searches late on a busy machine.
    ASSERT_TRUE(WaitUntil([&] { return bar->GetState() == CFindBar::State::Found; }, 60000));
    EXPECT_EQ(bar->Matches(), 3);
    searched.clear();
    PressShortcut(frame, Qt::Key_F3, Qt::NoModifier);
    EXPECT_TRUE(WaitUntil([&] { return searched.count() > 0; }, 60000));
    EXPECT_EQ(bar->GetState(), CFindBar::State::Found);

    // Esc in the bar closes it and gives the page the focus back.
    bar->TextEdit()->setFocus();
    PressShortcut(frame, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(bar->isVisible());
    // Esc with the bar closed does nothing.
    PressShortcut(frame, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(ProgramBStart, SecondStartHandsItsFileToTheRunningProgram)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    progb::CMainFrame& frame = Frame();
    const qsizetype windows = frame.ChildFrames().size();
    const QString path = MakeTemplate(QStringLiteral("Передача.adf"));
    const QString server = progb::DdeServerName();

    // A second start, as another process would: its command goes over the socket.
    // The sends are bounded by their own timeouts (the third thread's two refused
    // commands wait 11.5 s for an answer that never comes), so the waits below
    // have a ceiling well above their sum.
    std::atomic<bool> answered = false;
    std::atomic<bool> finished = false;
    std::thread second([&] {
        answered = progb::SendDdeCommand(server, progb::MakeOpenCommand(path), 10000);
        finished = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return finished.load(); }, 60000));
    second.join();
    EXPECT_TRUE(answered);
    ASSERT_TRUE(WaitUntil([&] { return frame.ChildFrames().size() == windows + 1; }));
    EXPECT_TRUE(PageShows(QStringLiteral("Тверь")));

    // A text that is no command and a refused form get no answer and are
    // not run; the commands are taken in order, so when a good one sent after
    // them has opened its window, they would have opened theirs before it.
    const QString after = MakeTemplate(QStringLiteral("Потом \"в кавычках\".adf"));
    std::atomic<bool> longAnswered = true;
    std::atomic<bool> refusedAnswered = true;
    std::atomic<bool> afterAnswered = false;
    finished = false;
    std::thread third([&] {
        longAnswered = progb::SendDdeCommand(server, QString(520, QLatin1Char('x')), 1500);
        refusedAnswered = progb::SendDdeCommand(server, QStringLiteral("[open(\"/etc/passwd\")]"), 10000);
        afterAnswered = progb::SendDdeCommand(server, progb::MakeOpenCommand(after), 10000);
        finished = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return finished.load(); }, 60000));
    third.join();
    EXPECT_FALSE(longAnswered);
    EXPECT_FALSE(refusedAnswered);
    EXPECT_TRUE(afterAnswered);
    ASSERT_TRUE(WaitUntil([&] { return frame.ChildFrames().size() >= windows + 2; }));
    EXPECT_EQ(frame.ChildFrames().size(), windows + 2);
    EXPECT_EQ(Frame().ActiveDocument()->GetPathName(), after);
}

TEST_F(ProgramBStart, InsertsInAPageShownToBeReadSayWhy)
{
    const QString path = MakeTemplate(QStringLiteral("Позже.adf"));
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    // The inserts (113 to 115) are built: in a page shown to be read they say why
    // nothing goes in (tests/programb_ui/spell_viewcommands_test.cpp has the rest).
    for (int id : {113, 114, 115}) {
        messages.Clear();
        frame.Action(id)->trigger();
        EXPECT_EQ(messages.Texts(),
                  QStringList{QStringLiteral("Вставить текст можно только в режиме правки текста документа.")})
            << id;
    }
}

// ---- program B's document commands of the view ----------------------------------------------

TEST(ViewCommandsB, UpdateTableByKindAndMode)
{
    struct Case {
        int id;
        int kind;
        int mode;
        bool enabled;
        bool checked;
    } const cases[] = {
        {804, DocKindTemplate, ViewModeCompose, true, false},
        {804, DocKindTemplate, ViewModeEditText, false, false},
        {804, DocKindArchivedText, ViewModeCompose, false, false},
        {807, DocKindTemplate, ViewModeEditText, true, false}, // the mode is not tested
        {807, DocKindRegister, ViewModeCompose, false, false},
        {807, DocKindArchivedText, ViewModeCompose, false, false},
        {808, DocKindTemplate, ViewModeCompose, true, false},
        {808, DocKindTemplate, ViewModeEditText, false, false},
        {808, DocKindRegister, ViewModeCompose, false, false},
        {809, DocKindRegister, ViewModeCompose, true, false},
        {809, DocKindTemplate, ViewModeEditText, false, false},
        {803, DocKindArchivedText, ViewModeCompose, false, false},
        {814, DocKindExtract, ViewModeChangeTemplate, true, false},
        {820, DocKindTemplate, ViewModeCompose, true, true},
        {820, DocKindTemplate, ViewModeEditText, false, false},
        {810, DocKindTemplate, ViewModeEditText, true, true}, // the mode is not tested
        {810, DocKindArchivedText, ViewModeCompose, false, false},
        {811, DocKindTemplate, ViewModeCompose, true, true},
        {811, DocKindTemplate, ViewModeEditText, false, false},
        {799, DocKindArchivedText, ViewModeEditText, true, false},
        {825, DocKindArchivedText, ViewModeEditText, true, false},
        {788, DocKindRegister, ViewModeCompose, false, false},
        {788, DocKindTemplate, ViewModeCompose, true, false},
        {788, DocKindArchivedText, ViewModeEditText, true, false},
    };
    for (const Case& c : cases) {
        CTervikView::CommandStateB state;
        ASSERT_TRUE(CTervikView::CommandStateOfB(c.id, c.kind, c.mode, 1, 1, 1, &state)) << c.id;
        EXPECT_EQ(state.enabled, c.enabled) << c.id << " kind " << c.kind << " mode " << c.mode;
        EXPECT_EQ(state.checked, c.checked) << c.id << " kind " << c.kind << " mode " << c.mode;
    }
    CTervikView::CommandStateB state;
    ASSERT_TRUE(CTervikView::CommandStateOfB(804, DocKindRegister, 0, 0, 0, 0, &state));
    EXPECT_EQ(state.text, QStringLiteral("Период\tF3"));
    ASSERT_TRUE(CTervikView::CommandStateOfB(804, DocKindExtract, 0, 0, 0, 0, &state));
    EXPECT_EQ(state.text, QStringLiteral("Дата\tF3"));
    ASSERT_TRUE(CTervikView::CommandStateOfB(820, DocKindTemplate, 0, 0, 1, 1, &state));
    EXPECT_FALSE(state.checked);
    EXPECT_FALSE(CTervikView::CommandStateOfB(57603, DocKindTemplate, 0, 0, 0, 0, &state));
}

TEST_F(ProgramBStart, SwitchesOfTheViewToggleAndAreStored)
{
    const QString path = MakeTemplate(QStringLiteral("Переключатели.adf"));
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    CSettingsStore store;

    frame.Action(Cmd(CommandId::DeveloperModeB))->trigger();
    EXPECT_EQ(g_appState.developMode, 1);
    EXPECT_EQ(g_appState.highlightText, 1);
    EXPECT_EQ(store.GetNumber(QStringLiteral("AccessText")), 1u);
    frame.Action(Cmd(CommandId::DeveloperModeB))->trigger();
    EXPECT_EQ(g_appState.developMode, 0);
    EXPECT_EQ(store.GetNumber(QStringLiteral("AccessText")), 0u);

    frame.Action(Cmd(CommandId::RunDialogOnOpen))->trigger();
    EXPECT_EQ(g_appState.runDialog, 1);
    EXPECT_EQ(store.GetNumber(QStringLiteral("RunDialog")), 1u);

    frame.Action(Cmd(CommandId::AutosaveTemplates))->trigger();
    EXPECT_EQ(g_appState.autosaveTemplate, 0);
    EXPECT_EQ(store.GetNumber(QStringLiteral("AutosaveTemplate")), 0u);
    frame.UpdateCommandUI();
    EXPECT_FALSE(frame.Action(Cmd(CommandId::AutosaveTemplates))->isChecked());
    EXPECT_TRUE(frame.Action(Cmd(CommandId::RunDialogOnOpen))->isChecked());
}

// The document commands follow the document when it opens, changes mode,
// closes and is activated, not only when the idle timer next runs: a command
// triggered as soon as the page shows is carried out.
TEST_F(ProgramBStart, DocumentCommandsFollowTheDocumentWithoutTheIdleTimer)
{
    const QString first = MakeTemplate(QStringLiteral("Первый.adf"));
    const QString second = MakeTemplate(QStringLiteral("Второй.adf"));
    ASSERT_TRUE(progb::theApp.InitInstance({first}));
    progb::CMainFrame& frame = Frame();
    auto* idle = frame.findChild<QTimer*>(QStringLiteral("idleTimer"));
    ASSERT_NE(idle, nullptr);
    idle->stop();
    QAction* lastDialog = frame.Action(Cmd(CommandId::LastDialog));
    QAction* file = frame.Action(Cmd(CommandId::SaveToBinder));
    auto live = [&] { return lastDialog->isEnabled() && file->isEnabled(); };

    // Opened: live once the page shows.
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    EXPECT_TRUE(WaitUntil(live)) << "the opened document's commands stay off";

    // The text-edit mode greys 808; the document mode brings it back.
    const struct {
        int tab;
        bool enabled;
    } modes[] = {{2, false}, {0, true}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.tab);
        ChooseTab(frame, mode.tab);
        EXPECT_TRUE(WaitUntil([&] { return lastDialog->isEnabled() == mode.enabled; }));
    }

    // Closed: off; another document opened: live again.
    frame.Action(Cmd(CommandId::FileClose))->trigger();
    ASSERT_TRUE(WaitUntil([&] { return frame.ChildFrames().isEmpty(); }));
    EXPECT_TRUE(WaitUntil([&] { return !lastDialog->isEnabled() && !file->isEnabled(); }))
        << "the closed document's commands stay on";
    ASSERT_NE(progb::theApp.OpenDocumentFile(second), nullptr);
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    EXPECT_TRUE(WaitUntil(live)) << "the opened document's commands stay off";
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProgramBStart, LastDialogStartsOnTheStoredPageAndAsksForMissingVariables)
{
    const QString path = MakeTemplate(QStringLiteral("Вопросы.adf"));
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    CTervikDoc* doc = frame.ActiveDocument();
    ASSERT_TRUE(WaitUntil([&] { return frame.Action(Cmd(CommandId::LastDialog))->isEnabled(); }));

    // A stored page beyond the one page: the wizard starts on the last page,
    // and 808 stores the page it ended on.
    SetLastQuestionPage(doc->body, 5);
    int dialogs = 0;
    CQtDialogRunner::SetOpenedHook([&](CDynamicDialogWindow& w) {
        ++dialogs;
        w.reject();
    });
    frame.Action(Cmd(CommandId::LastDialog))->trigger();
    CQtDialogRunner::SetOpenedHook({});
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(LastQuestionPage(doc->body), 0);
    EXPECT_EQ(progb::g_programBState.callEditor, 0);

    // No question pages: the question, and No ends the command.
    doc->body.dialogTree.sections.RemoveAll();
    messages.QueueReply(MsgReply::No);
    frame.Action(Cmd(CommandId::LastDialog))->trigger();
    ASSERT_FALSE(messages.Texts().isEmpty());
    EXPECT_EQ(messages.Texts().first(), QStringLiteral("Переменные не определены. Определить?"));
    EXPECT_EQ(progb::g_programBState.callEditor, 0);
}

// Files dropped on the page (a synthetic drag over the view, as the window
// system delivers one): a template opens, as dropped on the ribbon; another
// file is refused, so its source is told the drop was not taken.
// A file that does not open, handed over by a second start, dropped on the
// window or chosen from the recent-file list, is told with its path and the
// reason; the window and its documents stay as they were, and the file is
// left as it was.
TEST_F(ProgramBStart, AFileThatDoesNotOpenByAnyWayInIsToldWithItsReason)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    ASSERT_TRUE(PageShows(QString()));
    progb::CMainFrame& frame = Frame();
    const QString folder = testenv::MakeTempFolder(QStringLiteral("ways-in"));
    QByteArray good;
    {
        QFile in(MakeTemplate(QStringLiteral("Образец.adf")));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        good = in.readAll();
    }
    QByteArray noise;
    quint32 state = 777;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        noise.append(char(state >> 16));
    }
    int made = 0;
    auto write = [&](const QByteArray& bytes) {
        const QString path = folder + QStringLiteral("Файл%1.adf").arg(++made);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        EXPECT_EQ(out.write(bytes), bytes.size());
        return path;
    };
    const struct File {
        const char* what;
        std::function<QString()> make;
        const char* reason;
    } files[] = {
        {"random bytes", [&] { return write(noise); }, "поврежд"},
        {"truncated", [&] { return write(good.left(good.size() / 2)); }, "поврежд"},
        {"write-protected (0444)",
         [&] {
             const QString path = write(good);
             EXPECT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                         | QFileDevice::ReadOther));
             return path;
         },
         "файл защищен от записи"},
        {"missing", [&] { return folder + QStringLiteral("Пропавший.adf"); }, "Проверьте наличие файла"},
    };
    const QString server = progb::DdeServerName();
    const struct Way {
        const char* what;
        std::function<void(const QString&)> open;
    } ways[] = {
        {"second start",
         [&](const QString& path) {
             std::atomic<bool> finished = false;
             std::thread second([&] {
                 progb::SendDdeCommand(server, progb::MakeOpenCommand(path), 10000);
                 finished = true;
             });
             EXPECT_TRUE(WaitUntil([&] { return finished.load(); }, 60000));
             second.join();
         }},
        {"dropped",
         [&](const QString& path) {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(path)});
             CTervikView* view = View();
             ASSERT_NE(view, nullptr);
             QWidget* page = view->focusProxy() ? view->focusProxy() : view;
             const QPointF at(page->width() / 2, page->height() / 2);
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                                   Qt::NoModifier);
             QApplication::sendEvent(page, &enter);
             QDropEvent drop(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(page, &drop);
         }},
        {"recent-file list",
         [&](const QString& path) {
             AddToRecentFileList(path);
             progb::theApp.OnCmdMsg(Cmd(CommandId::FileMruFirst));
         }},
    };
    for (const Way& way : ways) {
        for (const File& file : files) {
            SCOPED_TRACE(std::string(way.what) + ", " + file.what);
            // The running program takes from a second start, and the window
            // from a drop, only a template that is there: the second start
            // tells a missing one itself, a drop of none is not taken.
            if (std::string(way.what) != "recent-file list" && std::string(file.what) == "missing")
                continue;
            const QString path = file.make();
            const bool exists = QFileInfo(path).isFile();
            const QByteArray bytes = exists ? ReadFileWhole(path).bytes : QByteArray();
            const qsizetype windows = frame.ChildFrames().size();
            messages.Clear();
            way.open(path);
            ASSERT_TRUE(WaitUntil([&] { return !messages.Texts().isEmpty(); }));
            const QStringList texts = messages.Texts();
            ASSERT_EQ(texts.size(), 1) << texts.join(u'|').toStdString();
            EXPECT_TRUE(texts[0].contains(path)) << texts[0].toStdString();
            EXPECT_TRUE(texts[0].contains(QString::fromUtf8(file.reason))) << texts[0].toStdString();
            EXPECT_EQ(frame.ChildFrames().size(), windows);
            EXPECT_TRUE(frame.isVisible());
            if (exists) {
                EXPECT_EQ(ReadFileWhole(path).bytes, bytes);
            }
        }
    }
}

TEST_F(ProgramBStart, FilesDroppedOnThePageGoToTheMainWindow)
{
    ASSERT_TRUE(progb::theApp.InitInstance({}));
    ASSERT_TRUE(PageShows(QString()));
    const QString folder = testenv::MakeTempFolder(QStringLiteral("drop"));
    const QString text = folder + QStringLiteral("Заметка.txt");
    QFile note(text);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("текст");
    note.close();
    struct Case {
        const char* what;
        QString file;
        bool taken;
        int documents;
    };
    const Case cases[] = {
        {"a text file", text, false, 1},
        {"a template", MakeTemplate(QStringLiteral("Перенесенный.adf")), true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTervikView* view = View();
        ASSERT_NE(view, nullptr);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(c.file)});
        QWidget* page = view->focusProxy() ? view->focusProxy() : view;
        const QPointF at(page->width() / 2, page->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken);
        QDropEvent drop(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &drop);
        EXPECT_EQ(drop.isAccepted(), c.taken);
        EXPECT_EQ(Frame().ChildFrames().size(), c.documents);
    }
    EXPECT_TRUE(TitleShowsEverywhere(QStringLiteral("Перенесенный")));
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
}

// The document tabs hidden again (by «Показать», or by the workspace's own
// switch) leave no empty band between the ribbon and the page, also when the
// window is resized or another document opens meanwhile.
TEST_F(ProgramBStart, HiddenDocumentTabsLeaveNoBand)
{
    ASSERT_TRUE(progb::theApp.InitInstance({MakeTemplate(QStringLiteral("Первый.adf"))}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));
    QMdiArea* area = frame.MdiArea();
    auto tabs = [area] { return area->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly); };
    auto band = [area] { return area->viewport()->geometry().top() - area->contentsRect().top(); };
    ASSERT_NE(tabs(), nullptr);
    ASSERT_TRUE(tabs()->isVisible());
    EXPECT_GT(band(), 0) << "the shown tabs stand above the page";

    struct Step {
        const char* what;
        std::function<void()> run;
        bool tabsShown;
    };
    const Step steps[] = {
        {"«Показать» hides the ribbon, the tabs stay",
         [&] { frame.Action(Cmd(CommandIdB::ToggleRibbonAndWorkspace))->trigger(); }, true},
        {"«Показать» again: the ribbon back, the tabs hidden",
         [&] { frame.Action(Cmd(CommandIdB::ToggleRibbonAndWorkspace))->trigger(); }, false},
        {"a resize", [&] { frame.resize(frame.width() - 40, frame.height() - 30); }, false},
        {"another document", [&] { ASSERT_NE(progb::theApp.OpenDocumentFile(MakeTemplate(QStringLiteral("Второй.adf"))), nullptr); },
         false},
        {"the workspace shown", [&] { frame.Action(Cmd(CommandIdB::ToggleWorkspace))->trigger(); }, true},
        {"the workspace hidden", [&] { frame.Action(Cmd(CommandIdB::ToggleWorkspace))->trigger(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        QCoreApplication::sendPostedEvents();
        ASSERT_NE(tabs(), nullptr);
        EXPECT_EQ(tabs()->isVisible(), step.tabsShown);
        if (step.tabsShown)
            EXPECT_TRUE(WaitUntil([&] { return band() >= tabs()->height() && tabs()->height() > 0; })) << band();
        else
            EXPECT_TRUE(WaitUntil([&] { return band() == 0; })) << band();
    }
}

} // namespace
