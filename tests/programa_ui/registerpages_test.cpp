// Program A's register page and control journal opened from the main window
// on a first run (the shipped templates in the register folder): the menu's
// "&Реестр" and the toolbar's "Контроль" open composed pages of the register's
// records, whose cells keep their links inside the table in the page engine.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QStringList>
#include <QToolBar>
#include <initializer_list>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "htmlview/ui/tervikview.h"
#include "htmlview/ui/viewservices.h"
#include "htmlview_ui/viewtest.h"
#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "programa/ui/commandids_a.h"
#include "register/registertable.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "appshell/ui/childframe.h"
#include "programa/ui/mainframe.h"
#include "programa_ui/programtest.h"

namespace register_pages_test {

QString U(const char* text) { return QString::fromUtf8(text); }

class RegisterPagesTest : public ProgramATest {
protected:
    void SetUp() override
    {
        ProgramATest::SetUp();
        m_home = testenv::UseNewHome(QStringLiteral("pageshome"));
        SetRegisterDbPath(QString());
        ASSERT_TRUE(theApp.InitInstance({}));
    }
    void TearDown() override
    {
        ProgramATest::TearDown();
        SetRegisterDbPath(QString());
    }

    CMainFrame& Frame() { return *theApp.m_pMainWnd; }

    // A contract of this year, on control once with yesterday's deadline.
    void AddContractOnControl()
    {
        ASSERT_TRUE(EnsureRegisterTable());
        CDaoDatabase db;
        ASSERT_TRUE(OpenRegisterDb(db, false));
        const QDate today = QDate::currentDate();
        const double yesterday = OleDateFromDate(today.addDays(-1)).value_or(0);
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO ") + QuotedRegisterTable() +
                                   QStringLiteral(" (NumberS, Number, Date, KontragentID, Name, Kontragent, Choice, "
                                                  "Set_contr, m_Order) VALUES (?, ?, ?, 0, ?, ?, 1, ?, ?)"),
                               {U("15"), 15, OleDateFromDate(QDate(today.year(), 1, 1)).value_or(0),
                                U("Договор поставки"), U("ООО «Ромашка»"), yesterday, U("Оплатить счёт")}));
    }

    // The active page once it is composed and live and shows the text.
    CTervikView* PageShowing(const QString& shown)
    {
        const bool ready = uitest::WaitUntil([&] {
            CTervikView* view = Frame().ActiveView();
            return view && view->HasPage() && view->GetBodyHtml().contains(shown) &&
                   viewtest::RunJs(*view, QStringLiteral("!!(document.body && document.body.innerText.indexOf(%1) >= 0)")
                                              .arg(QStringLiteral("'") + shown + QStringLiteral("'")))
                       .toBool();
        });
        EXPECT_TRUE(ready) << uitest::S(shown);
        return ready ? Frame().ActiveView() : nullptr;
    }

    // How many cells with a link stand in rows of a table of the page.
    static int LinkedCellsInTables(CTervikView& view)
    {
        return viewtest::RunJs(view, QStringLiteral("document.querySelectorAll('table tr > td[onclick]').length"))
            .toInt();
    }

    // What the page asks of the view when the linked cells with these
    // indexes are clicked (recorded, not run), e.g. "Direc(1) CardKontr(1,0)".
    static QString ClicksOnCells(CTervikView& view, std::initializer_list<int> cells)
    {
        struct Recorder : IViewServices {
            void CardKontr(CTervikView&, int id, int second) override
            {
                calls << QStringLiteral("CardKontr(%1,%2)").arg(id).arg(second);
            }
            void Direc(CTervikView&, int id) override { calls << QStringLiteral("Direc(%1)").arg(id); }
            bool RunPageParameters(CTervikView&, int which) override
            {
                calls << QStringLiteral("Parameters(%1)").arg(which);
                return false;
            }
            QStringList calls;
        } recorder;
        IViewServices* previous = SetViewServices(&recorder);
        QStringList indexes;
        for (int i : cells)
            indexes << QString::number(i);
        viewtest::RunJs(view, QStringLiteral("(function() { var linked = document.querySelectorAll("
                                             "'table tr > td[onclick]'); [%1].forEach(function(i) { "
                                             "linked[i].click(); }); return true; })()")
                                  .arg(indexes.join(QLatin1Char(','))));
        uitest::WaitUntil([&] { return recorder.calls.size() > qsizetype(cells.size()); }, 1000);
        SetViewServices(previous);
        return recorder.calls.join(QLatin1Char(' '));
    }

    QString m_home;

private:
    testenv::SavedHomeEnvironment m_savedEnvironment;
};

TEST_F(RegisterPagesTest, RegisterAndControlOpenFromTheMainWindow)
{
    for (const char* name : {"Реестр", "Выписка из реестра", "Контроль"})
        EXPECT_TRUE(QFileInfo::exists(g_dataFolders.GetRegisterTemplatePath(U(name)))) << name;
    AddContractOnControl();

    Frame().RouteCommand(Cmd(CommandIdA::Register));
    CTervikView* view = PageShowing(U("Договор поставки"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument()->documentKind, DocKindRegister);
    EXPECT_TRUE(view->GetBodyHtml().contains(U("Всего документов: 1")));
    // The row's twelve cells kept their links inside the table.
    EXPECT_EQ(LinkedCellsInTables(*view), 12);
    EXPECT_EQ(ClicksOnCells(*view, {0, 3}), QStringLiteral("Direc(1) CardKontr(1,0)"));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();

    QAction* control = nullptr;
    for (QAction* action : Frame().m_pToolBar->actions())
        if (action->data().toInt() == 133)
            control = action;
    ASSERT_NE(control, nullptr);
    control->trigger();
    view = PageShowing(U("Оплатить счёт"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument()->documentKind, DocKindControl);
    EXPECT_TRUE(view->GetBodyHtml().contains(U("Просроченные задания")));
    EXPECT_TRUE(view->GetBodyHtml().contains(U("Количество заданий: 1")));
    EXPECT_EQ(LinkedCellsInTables(*view), 4); // the title row's cell and the record's three
    EXPECT_EQ(ClicksOnCells(*view, {0, 1, 2}), QStringLiteral("Direc(0) Direc(1) CardKontr(1,0)"));
    EXPECT_EQ(Frame().ChildFrames().size(), 2);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
}

} // namespace register_pages_test
