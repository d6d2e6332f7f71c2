// Program B's library, binders and shared data dialogs as a user reaches them,
// offscreen with real key presses and clicks: Ctrl+O, «Шаблоны» and the
// application menu open the template library, whose double click opens the
// template; «Подшивки» lists the shipped binder «Договоры» and opens it; the
// fragment lists, the clause collection and the database organiser open from
// the ribbon; a missing binders folder shows the data-source warning; the
// date-and-number dialog's "..." links the template to the binder chosen.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "common/printqstring.h"
#include "library/ui/treescenaries.h"
#include "libraryclicks.h"
#include "model/datafolders.h"
#include "model/templateroot.h"
#include "platform/commandids.h"
#include "programb/ui/appmenu.h"
#include "programb/ui/ribbonbar.h"
#include "programbtest.h"

namespace services_b_test {

using uitest::Click;
using uitest::Control;
using uitest::WaitUntil;
using uitest::WithModal;

// Literals in these tests are UTF-8 bytes, so Cyrillic labels go through here before they are
// compared with text from the widgets.
QString U(const char* text) { return QString::fromUtf8(text); }

// A test calls Start or InitInstance before the click helpers, which need the main window. The
// helpers return void because gtest's ASSERT macros need that; a failed ASSERT leaves only the
// helper, and the test itself goes on to its next step.
class ProgramBServices : public ProgramBTest {
protected:
    // Starts program B with a new document, its window active.
    progb::CMainFrame& Start()
    {
        // EXPECT rather than ASSERT, because a function that returns a reference cannot use
        // gtest's fatal checks.
        EXPECT_TRUE(progb::theApp.InitInstance({}));
        progb::CMainFrame& frame = Frame();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        return frame;
    }

    // A click on the ribbon button of the command on the tab (chosen first with a click on it).
    void ClickRibbon(progb::CMainFrame& frame, int tab, int id)
    {
        // Ribbon controls are found by object name, "id" followed by the number, so the tab bar is
        // "id9604" and command 784 is "id784".
        auto* tabs = frame.RibbonBar()->findChild<QTabBar*>(QStringLiteral("id9604"));
        ASSERT_NE(tabs, nullptr);
        // tabRect gives coordinates inside the tab bar, which is also what mouseClick takes as its
        // position.
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
        // Checked before the panel is asked for: if the click did not change the tab, the button
        // would sit on a hidden panel.
        ASSERT_EQ(frame.RibbonBar()->CurrentTab(), tab);
        QWidget* panel = frame.RibbonBar()->Panel(tab);
        ASSERT_NE(panel, nullptr);
        auto* button = panel->findChild<QToolButton*>(QStringLiteral("id%1").arg(id));
        ASSERT_NE(button, nullptr) << id;
        // A click sent to a hidden or disabled button would run no command and leave the caller
        // waiting for a dialog, so this stops first and prints the id.
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << id;
        // When the command opens a modal dialog this call returns only after the dialog ends, so
        // callers run the helper as the opening step of WithModal.
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The application menu's «Библиотека шаблонов»: the menu opened with a
    // click on the application button, the mouse over "&Документы", a click
    // on the page's entry.
    void ClickAppMenuLibrary(progb::CMainFrame& frame)
    {
        // The application button is looked up on the whole ribbon, since it belongs to no tab
        // panel.
        auto* appButton = frame.RibbonBar()->findChild<QToolButton*>(QStringLiteral("id5032"));
        ASSERT_NE(appButton, nullptr);
        auto* menu = qobject_cast<progb::CAppMenu*>(frame.RibbonBar()->ApplicationMenu());
        ASSERT_NE(menu, nullptr);
        // The menu runs its own loop once the button is pressed: the entry is
        // clicked from there.
        bool clicked = false;
        // The timer is local and captures locals by reference. It dies when the helper returns, so
        // no tick can reach variables that are gone.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Ticks that come before the menu is on screen do nothing; the next one looks again 10
            // ms later.
            if (!menu->isVisible())
                return;
            // Stopped before the click below, because that click opens a dialog with an event loop
            // of its own, in which a running timer would fire again and look for the entry a
            // second time.
            poll.stop();
            auto* documents = menu->findChild<QToolButton*>(QStringLiteral("id783"));
            // An ASSERT in this lambda ends only the lambda. The flag then stays false, and the
            // wait after the click on the application button reports the failure.
            ASSERT_NE(documents, nullptr);
            // No real pointer moves offscreen, so the hover that turns to the documents page is
            // sent as an Enter event.
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(documents, &enter);
            // The search covers only the page now showing, so finding the entry also proves that
            // the hover changed the page.
            auto* entry = menu->Pages()->currentWidget()->findChild<QToolButton*>(QStringLiteral("id784"));
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->text(), U("Библиотека шаблонов"));
            // Set before the click, since mouseClick may not return until the library dialog has
            // been closed.
            clicked = true;
            QTest::mouseClick(entry, Qt::LeftButton);
        });
        // Started before the press, because the press does not return while the menu runs its
        // loop.
        poll.start();
        QTest::mouseClick(appButton, Qt::LeftButton);
        // Covers a press that returns before the entry was clicked: the wait keeps events running
        // so that the timer can still fire.
        if (!clicked) {
            ASSERT_TRUE(WaitUntil([&] { return clicked; }));
        }
    }

    CTervikDoc* ActiveDocument() { return Frame().ActiveDocument(); }
};

TEST_F(ProgramBServices, TheTemplateLibraryOpensTheTemplateDoubleClicked)
{
    progb::CMainFrame& frame = Start();
    // One way to open the library: its name for the failure trace, the template to pick there, and
    // the action that brings the dialog up.
    struct Way {
        const char* how;
        const char* label;
        std::function<void()> open;
    };
    // Each way picks a different template, so each pass must add a window of its own and cannot
    // succeed by bringing an earlier one forward.
    const Way ways[] = {
        {"Ctrl+O", "Договор займа",
         [&] {
             // The shortcut goes to the widget with the keyboard focus, or to the main window when
             // there is none, as a key press would.
             frame.activateWindow();
             QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &frame, Qt::Key_O,
                             Qt::ControlModifier);
         }},
        {"«Шаблоны»", "Доверенность", [&] { ClickRibbon(frame, 0, 784); }},
        {"the application menu", "Договор аренды нежилого помещения", [&] { ClickAppMenuLibrary(frame); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.how);
        const QString label = U(way.label);
        // Counted again on each pass because windows from earlier passes stay open. Starting from
        // 1 window, the three passes expect 2, 3 and 4.
        const qsizetype windows = frame.ChildFrames().size();
        // Copied out because the dialog is gone when it is checked. If the handler never ran, the
        // caption stays empty and the comparison fails.
        QString caption;
        WithModal(way.open, [&](QWidget* modal) {
            caption = modal->windowTitle();
            auto* window = qobject_cast<CTreeScenaries*>(modal);
            ASSERT_NE(window, nullptr);
            libraryclicks::DoubleClickItem(*window, label);
        });
        EXPECT_EQ(caption, U("Библиотека шаблонов"));
        ASSERT_TRUE(WaitUntil([&] { return frame.ChildFrames().size() == windows + 1; }));
        ASSERT_NE(ActiveDocument(), nullptr);
        // The expected path comes from the label through the data folders, so the test holds no
        // file location of its own.
        EXPECT_EQ(ActiveDocument()->GetPathName(), g_dataFolders.GetTemplatePath(label, QString(), 3));
        EXPECT_EQ(ActiveDocument()->documentKind, DocKindTemplate);
    }
    EXPECT_TRUE(messages.Texts().isEmpty()) << uitest::S(messages.Texts().join(U(" | ")));
}

TEST_F(ProgramBServices, BindersListTheShippedBinderAndOpenItsPage)
{
    progb::CMainFrame& frame = Start();
    const qsizetype windows = frame.ChildFrames().size();
    QStringList shown;
    WithModal([&] { ClickRibbon(frame, 0, 785); },
              [&](QWidget* modal) {
                  EXPECT_EQ(modal->windowTitle(), U("Подшивки"));
                  auto* window = qobject_cast<CTreeScenaries*>(modal);
                  ASSERT_NE(window, nullptr);
                  // Read before the double click, which ends the dialog.
                  shown = libraryclicks::TopLabels(*window);
                  libraryclicks::DoubleClickItem(*window, U("Договоры"));
              });
    // An exact list: an additional binder in the folder would fail here as well.
    EXPECT_EQ(shown, QStringList{U("Договоры")});
    ASSERT_TRUE(WaitUntil([&] { return frame.ChildFrames().size() == windows + 1; }));
    EXPECT_EQ(ActiveDocument()->GetPathName(), g_dataFolders.registerFolder + U("Договоры.adf"));
    EXPECT_EQ(ActiveDocument()->documentKind, DocKindRegister);

    // Chosen again: the open binder's window is activated, not opened twice.
    frame.MdiArea()->activatePreviousSubWindow();
    // Confirms that another document is in front; without it the last check would pass even if the
    // second choice did nothing.
    ASSERT_NE(ActiveDocument()->GetPathName(), g_dataFolders.registerFolder + U("Договоры.adf"));
    WithModal([&] { ClickRibbon(frame, 0, 785); },
              [&](QWidget* modal) {
                  auto* window = qobject_cast<CTreeScenaries*>(modal);
                  ASSERT_NE(window, nullptr);
                  libraryclicks::DoubleClickItem(*window, U("Договоры"));
              });
    // An unchanged count together with the binder's path below shows that the existing window was
    // brought forward.
    EXPECT_EQ(frame.ChildFrames().size(), windows + 1);
    EXPECT_EQ(ActiveDocument()->GetPathName(), g_dataFolders.registerFolder + U("Договоры.adf"));
}

TEST_F(ProgramBServices, ListsClausesAndDatabasesOpenTheirDialogs)
{
    progb::CMainFrame& frame = Start();
    const struct {
        int id;
        const char* dialogClass;
    } cases[] = {
        {815, "CListManager"},
        {816, "CClauses"},
        {817, "CDlgListServis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        QString shownClass;
        WithModal([&] { ClickRibbon(frame, 1, c.id); },
                  [&](QWidget* modal) {
                      // Comparing class names through the meta object spares the test the three
                      // dialog headers.
                      shownClass = QString::fromLatin1(modal->metaObject()->className());
                      EXPECT_FALSE(modal->windowTitle().isEmpty());
                      // WithModal's opening click can return only once the dialog is closed.
                      modal->close();
                  });
        EXPECT_EQ(shownClass, QString::fromLatin1(c.dialogClass));
    }
    EXPECT_TRUE(messages.Texts().isEmpty()) << uitest::S(messages.Texts().join(U(" | ")));
}

TEST_F(ProgramBServices, AMissingBindersFolderShowsTheDataSourceWarning)
{
    progb::CMainFrame& frame = Start();
    const qsizetype windows = frame.ChildFrames().size();
    // A subfolder that is never created. The trailing slash matters, because file names are
    // appended to the folder without a separator.
    const QString missing = testenv::MakeTempFolder(QStringLiteral("gone")) + U("нет/");
    // Changed after the start, so the program starts with its usual folder and only the ribbon
    // command meets the missing one.
    g_dataFolders.registerFolder = missing;
    QString caption;
    QString texts;
    WithModal([&] { ClickRibbon(frame, 0, 785); },
              [&](QWidget* modal) {
                  caption = modal->windowTitle();
                  for (QLabel* label : modal->findChildren<QLabel*>())
                      texts += label->text() + QLatin1Char('\n');
                  Click(modal, 2); // «Закрыть»
              });
    EXPECT_EQ(caption, U("Отсутствуют данные"));
    EXPECT_TRUE(texts.contains(U("Указанная вами папка для размешения подшивок ") + missing + U(" не доступна.")))
        << uitest::S(texts);
    // After the warning no window was opened, and the folder setting still holds the missing path.
    EXPECT_EQ(frame.ChildFrames().size(), windows);
    EXPECT_EQ(g_dataFolders.registerFolder, missing);
}

TEST_F(ProgramBServices, DateAndNumberLinksTheTemplateToTheBinderChosen)
{
    const QString path = MakeTemplate(U("Письмо.adf"));
    // With a path given, the program starts on this template instead of a new document.
    ASSERT_TRUE(progb::theApp.InitInstance({path}));
    progb::CMainFrame& frame = Frame();
    ASSERT_TRUE(PageShows(U("Тверь")));
    CTervikDoc* document = ActiveDocument();
    // The link must be empty at first, or the final check could pass without the dialog doing
    // anything.
    ASSERT_TRUE(LinkedBinder(document->body).isEmpty());

    QString shownBinder;
    WithModal([&] { ClickRibbon(frame, 1, 804); },
              [&](QWidget* stand) {
                  EXPECT_EQ(Control<QLineEdit>(stand, 1188)->text(), U("< не определен >"));
                  // The library opens on top of the dialog that is still running, so this inner
                  // WithModal must finish before the outer handler goes on.
                  WithModal([&] { Click(stand, 1243); },
                            [&](QWidget* library) {
                                EXPECT_EQ(library->windowTitle(), U("Подшивки"));
                                auto* window = qobject_cast<CTreeScenaries*>(library);
                                ASSERT_NE(window, nullptr);
                                libraryclicks::DoubleClickItem(*window, U("Договоры"));
                            });
                  // Read while the dialog is still open: the choice shows in the field before the
                  // dialog is confirmed.
                  shownBinder = Control<QLineEdit>(stand, 1188)->text();
                  Click(stand, 1);
              });
    EXPECT_EQ(shownBinder, U("Договоры"));
    // The binder must also have reached the document's body, not just the dialog's field.
    EXPECT_EQ(LinkedBinder(document->body), U("Договоры"));
}

} // namespace services_b_test
