// Program A's register window over a register of thousands of records: the
// window answers while the table is being built (the builder is held until
// the test's queued call has run), the page's first part is in the engine
// before the table, the engine gets byte for byte the page that composing
// gives, and the table's links reach the register. What the builder reports
// from its worker is shown on the interface thread once the table is in.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QMetaObject>
#include <QSignalSpy>
#include <QVariantList>
#include <memory>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "composer/composer.h"
#include "htmlview/viewmodes.h"
#include "platform/database.h"
#include "platform/oledate.h"
#include "register/controlschedule.h"
#include "register/registerservices.h"
#include "htmlview_ui/pagewindowtest.h"
#include "tests/register_ui/registeruitest.h"

namespace register_window_test {

using pagewindowtest::CTableGate;
using reguitest::U;

constexpr int kRecords = 3000;

// Writes `count` records dated over 2024: contracts, every third a
// supplementary agreement of the contract before it, every second contract
// on control; the texts hold what the field language treats specially (a
// double quote, a pilcrow, a double dagger) and markup characters.
bool WriteRecords(int count)
{
    if (!EnsureRegisterTable())
        return false;
    CDaoDatabase db;
    if (!OpenRegisterDb(db, false) || !db.BeginImmediate())
        return false;
    const QString insert =
        QStringLiteral("INSERT INTO ") + QuotedRegisterTable() +
        QStringLiteral(" (BookID, Number, NumberS, Date, KontragentID, Kontragent, Name, Predmet, Price, Deb, Cred,"
                       " Date_contr, Form_rasch, Otv, NF, Choice, Set_contr, m_Order, vtorNum, vtorDate)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int mainId = 0;
    double mainDate = 0;
    for (int id = 1; id <= count; ++id) {
        const bool supplement = id % 3 == 0;
        if (!supplement) {
            mainId = id;
            mainDate = OleDateFromDate(QDate(2024, 1, 1).addDays(id % 366)).value_or(0);
        }
        const bool onControl = !supplement && id % 2 == 0;
        const QVariantList values{
            id,
            mainId,
            QString::number(mainId),
            mainDate,
            supplement ? mainId : 0,
            U("ООО \"Ромашка %1\" ‡ <Юг> & сыновья").arg(id % 97),
            supplement ? U("Дополнительное соглашение") : U("Договор поставки ¶ %1").arg(id),
            U("Поставка труб, партия %1").arg(id),
            1000 + id * 37,
            id % 500,
            id % 300,
            mainDate + 180,
            U("безналичный расчет"),
            U("Иванов И. И."),
            QStringLiteral("&nbsp;"),
            onControl ? 1 : 0,
            onControl ? QVariant(mainDate + 30) : QVariant(),
            onControl ? U("Проверить оплату по договору № %1").arg(mainId) : QString(),
            supplement ? QStringLiteral("%1/1").arg(mainId) : QStringLiteral("&nbsp;"),
            supplement ? mainDate + 10 : 0,
        };
        if (!db.Execute(insert, values))
            return false;
    }
    return db.Commit();
}

class RegisterWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerPath = reguitest::PrepareRegister();
        ASSERT_FALSE(registerPath.isEmpty());
        InstallComposer();
        InstallRegisterFieldServices();
    }
    void TearDown() override
    {
        view.reset();
        RemoveRegisterFieldServices();
        SetRegisterDbPath(QString());
    }

    // The shipped page of that name, its period 2024.
    void LoadPage(const char* name, DocumentKind kind)
    {
        const QString path =
            qEnvironmentVariable("TERVIK_BUILD_DIR") + QStringLiteral("/share/tervik/archives/") + U(name);
        ASSERT_TRUE(doc.LoadFile(path)) << uitest::S(path);
        doc.SetPathName(path, false);
        doc.documentKind = kind;
        CPun& root = doc.body.settingsTree.header;
        root.kind = kind;
        root.val5 = ViewModeCompose;
        root.real1 = OleDateFromDate(QDate(2024, 1, 1)).value_or(0);
        root.real2 = OleDateFromDate(QDate(2024, 12, 31)).value_or(0);
    }

    // Opens the window on the document (the table builder held by the gate).
    void Open()
    {
        view = std::make_unique<CTervikView>(&doc);
        if (firstScreenWaitMs >= 0)
            view->SetFirstScreenWait(firstScreenWaitMs);
        view->resize(900, 700);
        view->show();
        complete = std::make_unique<QSignalSpy>(view.get(), &CTervikView::documentComplete);
        view->OnInitialUpdate();
    }
    bool WaitForPage() { return uitest::WaitUntil([&] { return complete->count() > 0; }, 120000); }

    int firstScreenWaitMs = -1;  // the view's own limit unless set
    QString registerPath;
    CTervikDoc doc;
    std::unique_ptr<CTervikView> view;
    std::unique_ptr<QSignalSpy> complete;
};

TEST_F(RegisterWindowTest, AnswersWhileTheTableIsBuiltAndShowsTheComposedPage)
{
    ASSERT_TRUE(WriteRecords(kRecords));
    LoadPage("Реестр.adf", DocKindRegister);
    const QByteArray composed = doc.ComposePageHtml(0).toUtf8();
    // Big enough to go to the engine in several parts.
    ASSERT_GT(composed.size(), 1024 * 1024);
    ASSERT_TRUE(composed.contains("&quot;"));

    CTableGate gate;
    Open();
    ASSERT_TRUE(uitest::WaitUntil([&] { return gate.Asked() > 0; }));
    EXPECT_FALSE(gate.AskedOnInterfaceThread());
    EXPECT_TRUE(view->IsPageStreaming());

    // The event loop runs a queued call while the builder is held …
    bool ran = false;
    bool whileBuilding = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ran = true; whileBuilding = !gate.IsReleased(); }, Qt::QueuedConnection);
    ASSERT_TRUE(uitest::WaitUntil([&] { return ran; }));
    EXPECT_TRUE(whileBuilding);
    // … and the page's heading is in the engine before its table.
    EXPECT_TRUE(uitest::WaitUntil([&] {
        return viewtest::RunJs(*view, U("!!(document.body && document.body.innerText.indexOf('РЕЕСТР ДОКУМЕНТОВ') >= 0)"))
            .toBool();
    }));
    EXPECT_EQ(complete->count(), 0);

    gate.Release();
    ASSERT_TRUE(WaitForPage());
    EXPECT_FALSE(view->IsPageStreaming());
    const QByteArray served = pagewindowtest::ServedPage(*view);
    EXPECT_TRUE(served == composed) << "served " << served.size() << " bytes, composed " << composed.size();
    // Every row arrived in the page with its links, and they reach the register.
    EXPECT_EQ(pagewindowtest::LinkedElements(*view), pagewindowtest::LinkAttributes(composed));
    EXPECT_EQ(pagewindowtest::ClicksOnCells(*view, {0, 3}), QStringLiteral("Direc(1) CardKontr(1,0)"));
    // The mirror of the body holds the table once the page pushed it.
    EXPECT_TRUE(uitest::WaitUntil([&] { return view->GetBodyHtml().contains(U("Поставка труб, партия %1").arg(kRecords)); }));
}

// The rows go to the engine as the builder writes them: the window shows its
// first screen of rows while the table is still held, and the page that is
// complete in the end is still the composed one; the register page's table
// and the control journal's alike.
TEST_F(RegisterWindowTest, ShowsTheFirstRowsBeforeTheTableIsBuilt)
{
    struct Case {
        const char* page;
        DocumentKind kind;
    };
    const Case cases[] = {
        {"Реестр.adf", DocKindRegister},
        {"Контроль.adf", DocKindControl},
    };
    ASSERT_TRUE(WriteRecords(kRecords));
    // The journal lists the records whose next control date is set.
    ASSERT_TRUE(RefreshControlDates(QDate(2024, 6, 1), ControlMark::Ignore));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        doc.body = CBody();
        LoadPage(c.page, c.kind);
        const QByteArray composed = doc.ComposePageHtml(0).toUtf8();

        CTableGate gate;
        gate.holdWhenBuilt = true;
        Open();
        ASSERT_TRUE(uitest::WaitUntil([&] { return gate.Asked() > 0; }));
        EXPECT_TRUE(uitest::WaitUntil(
            [&] {
                return viewtest::RunJs(*view, QStringLiteral("document.querySelectorAll('td[onclick]').length"))
                           .toInt() >= 100;
            },
            120000));
        EXPECT_FALSE(gate.IsReleased());
        EXPECT_TRUE(view->IsPageStreaming());
        EXPECT_EQ(complete->count(), 0);

        gate.Release();
        ASSERT_TRUE(WaitForPage());
        EXPECT_TRUE(pagewindowtest::ServedPage(*view) == composed);
        view.reset();
    }
}

// The page's first rows reach the engine alone and are painted before the
// rest of the table follows it; the page complete in the end is still the
// composed one.
TEST_F(RegisterWindowTest, PaintsTheFirstRowsBeforeTheRestOfTheTableArrives)
{
    ASSERT_TRUE(WriteRecords(kRecords));
    LoadPage("Реестр.adf", DocKindRegister);
    const QByteArray composed = doc.ComposePageHtml(0).toUtf8();
    // The rest is held until the first screen is painted however long the
    // engine takes on a busy machine, and the builder's end is held until
    // then (an ended table hands everything over): the order is what is
    // tested here, not which of the two is quicker.
    firstScreenWaitMs = 10 * 60 * 1000;
    CTableGate gate;
    gate.holdWhenBuilt = true;
    Open();
    // The table rows the page had when its first screen was painted, as the
    // view noted them in its own script world.
    int rows = -1;
    EXPECT_TRUE(uitest::WaitUntil([&] { return (rows = pagewindowtest::FirstScreenRows(*view)) >= 0; }, 120000));
    gate.Release();
    ASSERT_TRUE(WaitForPage());
    EXPECT_TRUE(pagewindowtest::ServedPage(*view) == composed);
    const int all = viewtest::RunJs(*view, QStringLiteral("document.getElementsByTagName('tr').length")).toInt();
    EXPECT_GT(rows, 5);
    EXPECT_LT(rows, 100) << "of " << all;
    EXPECT_GT(all, kRecords);
}

// Save as while the table is still coming writes the page with the whole
// table: it composes its own page, tables and all, and does not read the
// page that is still arriving in the engine.
TEST_F(RegisterWindowTest, SaveAsDuringTheStreamWritesTheWholeTable)
{
    ASSERT_TRUE(WriteRecords(kRecords));
    LoadPage("Реестр.adf", DocKindRegister);
    const QByteArray printed = doc.ComposePrintHtml(0).toUtf8();
    const QString last = U("Поставка труб, партия %1").arg(kRecords);
    ASSERT_TRUE(QString::fromUtf8(printed).contains(last));

    CTableGate gate;
    Open();
    ASSERT_TRUE(uitest::WaitUntil([&] { return gate.Asked() > 0; }));
    ASSERT_TRUE(view->IsPageStreaming());
    const QString path = testenv::MakeTempFolder(QStringLiteral("saveas")) + U("Реестр.htm");
    ASSERT_TRUE(view->SaveAs(path));
    EXPECT_FALSE(gate.IsReleased());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved == printed) << "saved " << saved.size() << " bytes, composed " << printed.size();
    gate.Release();
    EXPECT_TRUE(WaitForPage());
}

// The page the window hands over is the page composing gives, whatever the
// table: the control journal's, the register's with nothing in the period,
// and none at all when the register file is gone.
TEST_F(RegisterWindowTest, HandsOverThePageComposingGives)
{
    struct Case {
        const char* page;
        DocumentKind kind;
        int records;
        bool fileGone;
    };
    const Case cases[] = {
        {"Контроль.adf", DocKindControl, 900, false},
        {"Реестр.adf", DocKindRegister, 0, false},
        {"Реестр.adf", DocKindRegister, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.records) + (c.fileGone ? " gone" : ""));
        registerPath = reguitest::PrepareRegister();
        ASSERT_TRUE(WriteRecords(c.records));
        if (c.fileGone) {
            ASSERT_TRUE(QFile::remove(registerPath));
        }
        doc.body = CBody();
        LoadPage(c.page, c.kind);
        MessageRecorder messages;
        const QByteArray composed = doc.ComposePageHtml(0).toUtf8();
        const QStringList reported = messages.Texts();
        messages.Clear();

        Open();
        ASSERT_TRUE(WaitForPage());
        EXPECT_TRUE(pagewindowtest::ServedPage(*view) == composed);
        EXPECT_EQ(pagewindowtest::LinkedElements(*view), pagewindowtest::LinkAttributes(composed));
        EXPECT_EQ(messages.Texts(), reported);
        view.reset();
    }
}

// What the table builder reports from the worker is shown on the interface
// thread, once, when the table is in.
TEST_F(RegisterWindowTest, ReportsOfTheBuilderAreShownOnTheInterfaceThread)
{
    ASSERT_TRUE(WriteRecords(20));
    LoadPage("Реестр.adf", DocKindRegister);
    pagewindowtest::CThreadedMessages shown;
    CTableGate gate;
    gate.report = U("Ошибка чтения реестра");
    gate.Release();
    Open();
    ASSERT_TRUE(WaitForPage());
    ASSERT_TRUE(uitest::WaitUntil([&] { return !shown.Shown().empty(); }));
    const auto messages = shown.Shown();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, gate.report);
    EXPECT_TRUE(messages[0].onInterfaceThread);
}

// Prints the figures of opening the register window over the register file
// TERVIK_MEASURE_REGISTER (as `bench_registerpage --make-register FILE N`
// writes it: owner 100009, records over 2024 and 2025) the way
// TERVIK_MEASURE_WAY says: "streamed", the window's own, or "whole", the
// page composed on the interface thread and handed over in one piece.
TEST_F(RegisterWindowTest, DISABLED_MeasureOpening)
{
    const QString file = qEnvironmentVariable("TERVIK_MEASURE_REGISTER");
    ASSERT_FALSE(file.isEmpty());
    SetRegisterDbPath(file);
    g_registerOwner = 100009;
    LoadPage("Реестр.adf", DocKindRegister);
    doc.body.settingsTree.header.real2 = OleDateFromDate(QDate(2025, 12, 31)).value_or(0);
    CDaoDatabase db;
    ASSERT_TRUE(OpenRegisterDb(db));
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(QStringLiteral("SELECT COUNT(*) FROM ") + QuotedRegisterTable()));
    const int records = rs.GetFieldValue(0).toInt();
    rs.Close();
    db.Close();

    view = std::make_unique<CTervikView>(&doc);
    view->resize(1200, 900);
    if (qEnvironmentVariable("TERVIK_MEASURE_HIDDEN").isEmpty())
        view->show();
    const bool whole = qEnvironmentVariable("TERVIK_MEASURE_WAY") == QLatin1String("whole");
    pagewindowtest::MeasureOpening(*view, whole ? "whole" : "streamed", records, [&] {
        if (whole)
            view->StreamHtml(doc.ComposePageHtml(0));
        else
            view->LoadPage(ViewModeCompose);
    });
}

} // namespace register_window_test
