// The date-and-number dialog of a template and the period dialog of a binder
// page without their windows: the texts they open with, the binder link and
// the binder's next number, and what OK stores, refuses or keeps.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "fields/dateformats.h"
#include "library/bindertables.h"
#include "model/datafolders.h"
#include "model/templateroot.h"
#include "platform/appcontext.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "programb/binderperiod.h"
#include "programb/bindernames.h"
#include "programb/binderservices.h"
#include "programb/dateandnumber.h"
#include "document/tervikdoc.h"

namespace date_and_number_test {

using progb::CBinderPeriodModel;
using progb::CDateAndNumberModel;

// Checks the models behind two dialogs without opening a window: the date and number of a template
// document, and the start and end of a binder's period. A fixture prepares a document in memory; a
// test builds a model on it, reads the opening texts, then calls Store as OK would and looks at
// the document again. Linking and unlinking a binder change the document at once, while dates and
// numbers wait for Store. A refused Store leaves one message in the recorder and the old values in
// place. Typed dates go through the same reader that the first test checks alone.
QString U(const char* text) { return QString::fromUtf8(text); }

// The day as an OLE date number, the form in which a period is stored. The result is dereferenced
// unchecked, so pass a real calendar date.
double Day(int year, int month, int day) { return *OleDateFromDate(QDate(year, month, day)); }

TEST(BinderDialogDates, TypedDatesAreReadAfterTheCleanUp)
{
    struct Case {
        const char* text;
        QDate date; // invalid: not read
    };
    // A two-digit year is read into this century here: "05.03.24" gives 2024. A day missing from
    // the calendar (31.02) and a date without a year (12.05) are not read, rather than being
    // corrected or completed.
    const Case cases[] = {
        {"1 февраля 2024 г.", QDate(2024, 2, 1)},
        {"01.03.2024", QDate(2024, 3, 1)},
        {"15 марта 2024 года", QDate(2024, 3, 15)},
        {"Friday, 1 March 2024", QDate(2024, 3, 1)},
        {"  05.03.24 ", QDate(2024, 3, 5)},
        {"", QDate()},
        {"   ", QDate()},
        {"завтра", QDate()},
        {"31.02.2024", QDate()},
        {"12.05", QDate()},
    };
    for (const Case& c : cases) {
        const std::optional<QDate> date = ReadDateFieldText(U(c.text));
        // An unread text comes back as an empty optional; value_or turns it into the invalid QDate
        // that the table uses for "not read", so one comparison serves both kinds of row.
        EXPECT_EQ(date.value_or(QDate()), c.date) << c.text;
    }
}

class DateAndNumberTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppContext().SetProgram(ProgramId::B);
        // The program is set in the application context and again in the data folders; the binder
        // paths used below come from the latter.
        g_dataFolders.program = ProgramId::B;
        g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("binders"));
        doc.documentKind = DocKindTemplate;
        doc.creationTime = QDateTime(QDate(2024, 3, 1), QTime(10, 30));
        doc.documentDate = CDaty(doc.creationTime);
        doc.registrationNumber = QStringLiteral("17");
        doc.m_nRegNumber = 17;
    }

    // A binder: its template file and, when asked, its table with records
    // (Number, NumberS).
    void MakeBinder(const QString& name, bool withDatabase, const std::vector<std::pair<int, QString>>& records = {})
    {
        // One byte is enough: the dialog accepts a binder when its template file is there, without
        // loading it.
        ASSERT_TRUE(testenv::WriteFileBytes(BinderTemplatePath(name), QByteArray("x")));
        if (!withDatabase)
            return;
        const QString dbPath = g_dataFolders.GetRegisterDbPath();
        // A second binder made in the same test adds its table to the database that the first one
        // created.
        if (!QFileInfo::exists(dbPath)) {
            ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
        }
        ASSERT_TRUE(CreateBinderTable(name));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(dbPath));
        // The number and its text are bound as parameters, but a table name cannot be, so it is
        // quoted into the statement.
        for (const auto& [number, text] : records)
            ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO ") + db.QuotedTable(name)
                                       + QStringLiteral(" (Number, NumberS) VALUES (?, ?)"),
                                   {number, text}));
    }

    // Read from the document at the moment of the call, so a test sees a link change without
    // asking the model.
    const QString& Link() const { return LinkedBinder(doc.body); }

    CTervikDoc doc;
    MessageRecorder messages;
};

TEST_F(DateAndNumberTest, OpensWithTheDocumentsDateNumberAndBinder)
{
    MakeBinder(U("Договоры"), false);
    SetLinkedBinder(doc.body, U("Договоры"));
    // The preference is read when a model is built. The second model below is therefore made after
    // the switch to 1, and the same day turns from "01.03.2024" into the long form.
    g_preferLongDate = 0;
    CDateAndNumberModel shortForm(doc);
    EXPECT_EQ(shortForm.dateText, U("01.03.2024"));
    EXPECT_EQ(shortForm.numberText, U("17"));
    EXPECT_TRUE(shortForm.binderLinked);
    EXPECT_EQ(shortForm.binderText, U("Договоры"));

    g_preferLongDate = 1;
    EXPECT_EQ(CDateAndNumberModel(doc).dateText, U("1 марта 2024 г."));
}

TEST_F(DateAndNumberTest, ALinkToAVanishedBinderIsDroppedAtOnce)
{
    // A name without a template file, a path that leads out of the folder, and an empty name. The
    // second is dropped although a binder with that last part exists.
    const char* stale[] = {"Удалённая", "../Договоры", ""};
    MakeBinder(U("Договоры"), false);
    for (const char* name : stale) {
        SetLinkedBinder(doc.body, U(name));
        // Building the model is what drops the link; neither Store nor UnlinkBinder is called
        // here.
        CDateAndNumberModel model(doc);
        EXPECT_FALSE(model.binderLinked) << name;
        EXPECT_EQ(model.binderText, progb::kNoBinderText);
        // Already gone from the document, whatever the dialog's end.
        EXPECT_TRUE(Link().isEmpty()) << name;
    }
}

TEST_F(DateAndNumberTest, ChoosingABinderLinksItAndProposesItsNextNumber)
{
    MakeBinder(U("Входящие"), true, {{7, QStringLiteral("007")}, {3, QStringLiteral("3")}});
    MakeBinder(U("Пустая"), true);
    struct Case {
        const char* binder;
        const char* number; // proposed
    };
    // The record with Number 7 and text "007" gives "008": one more, with the width of three kept,
    // although 3 was inserted after it. An empty table and a missing table both start at "1".
    const Case cases[] = {{"Входящие", "008"}, {"Пустая", "1"}, {"Без таблицы", "1"}};
    for (const Case& c : cases) {
        CDateAndNumberModel model(doc);
        // LinkBinder accepts "Без таблицы" although no template file was made for it. A model
        // built later on the same document would drop such a link.
        ASSERT_TRUE(model.LinkBinder(U(c.binder)));
        EXPECT_EQ(Link(), U(c.binder)) << "linked at once";
        EXPECT_EQ(model.numberText, U(c.number)) << c.binder;
    }

    // Without the binder database the number stays as typed.
    ASSERT_TRUE(QFile::remove(g_dataFolders.GetRegisterDbPath()));
    CDateAndNumberModel model(doc);
    // Typed before linking, because linking is the step that could replace it. With no database to
    // ask, 45 must survive.
    model.numberText = QStringLiteral("45");
    ASSERT_TRUE(model.LinkBinder(U("Входящие")));
    EXPECT_EQ(model.numberText, QStringLiteral("45"));

    // A name that cannot be a binder is not linked.
    EXPECT_FALSE(model.LinkBinder(U("a/b")));
    // The refused name does not clear the link either: the binder linked before it stays.
    EXPECT_EQ(Link(), U("Входящие"));

    model.UnlinkBinder();
    EXPECT_TRUE(Link().isEmpty());
    EXPECT_EQ(model.binderText, progb::kNoBinderText);
}

TEST_F(DateAndNumberTest, OkStoresTheDateAndTheNumber)
{
    struct Case {
        const char* number;
        int value;
    };
    // The text is stored as typed and the integer is taken from its beginning: "12а" gives 12,
    // "-4" keeps its sign, and a text that does not start with a number gives 0. An empty number
    // is accepted.
    const Case cases[] = {{"12а", 12}, {"без номера", 0}, {"-4", -4}, {"", 0}};
    for (const Case& c : cases) {
        // Cleared on each pass, or the mark left by the previous Store would satisfy the check at
        // the end.
        doc.m_bEditBufferChanged = 0;
        CDateAndNumberModel model(doc);
        ASSERT_TRUE(model.Store(U("1 февраля 2024 г."), U(c.number)));
        // The typed day replaces the whole moment: the 10:30 set by the fixture becomes midnight.
        EXPECT_EQ(doc.creationTime, QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
        EXPECT_EQ(doc.documentDate.GetDate(), QDate(2024, 2, 1));
        EXPECT_EQ(doc.registrationNumber, U(c.number));
        EXPECT_EQ(doc.m_nRegNumber, c.value) << c.number;
        EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    }
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(DateAndNumberTest, AnUnreadableDateIsReportedAndNothingIsStored)
{
    MakeBinder(U("Договоры"), false);
    SetLinkedBinder(doc.body, U("Договоры"));
    // An empty date is refused here, unlike in the period dialog, where an empty field keeps the
    // stored date.
    const char* dates[] = {"32.01.2024", "первое марта", ""};
    for (const char* date : dates) {
        messages.Clear();
        CDateAndNumberModel model(doc);
        model.UnlinkBinder(); // changes the link at once, not through OK
        // Linked again so that the check after the refused Store shows that Store itself leaves
        // the link alone.
        SetLinkedBinder(doc.body, U("Договоры"));
        EXPECT_FALSE(model.Store(U(date), QStringLiteral("99")));
        EXPECT_EQ(messages.Messages().size(), 1u) << date;
        EXPECT_EQ(doc.creationTime, QDateTime(QDate(2024, 3, 1), QTime(10, 30)));
        EXPECT_EQ(doc.documentDate.GetDate(), QDate(2024, 3, 1));
        EXPECT_EQ(doc.registrationNumber, QStringLiteral("17"));
        EXPECT_EQ(Link(), U("Договоры"));
        EXPECT_EQ(doc.m_bEditBufferChanged, 0);
    }
}

class BinderPeriodTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppContext().SetProgram(ProgramId::B);
        doc.documentKind = DocKindRegister;
        // In the period's header real1 is the start, real2 the end, and number the form of the
        // dates: 0 short, 1 long.
        Header().real1 = Day(2024, 1, 1);
        Header().real2 = Day(2024, 12, 31);
        Header().number = 0;
    }
    CPun& Header() { return doc.body.settingsTree.header; }

    CTervikDoc doc;
    MessageRecorder messages;
};

TEST_F(BinderPeriodTest, OpensWithThePeriodInTheDocumentsForm)
{
    CBinderPeriodModel shortForm(doc);
    EXPECT_EQ(shortForm.StartText(), U("01.01.2024"));
    EXPECT_EQ(shortForm.EndText(), U("31.12.2024"));
    Header().number = 1;
    CBinderPeriodModel longForm(doc);
    EXPECT_EQ(longForm.StartText(), U("1 января 2024 г."));
    EXPECT_EQ(longForm.EndText(), U("31 декабря 2024 г."));
    // Zero is a date like the others, day 0 of the OLE count, so the dialog shows 30.12.1899 and
    // not an empty field.
    Header().real1 = 0;
    Header().real2 = 0;
    Header().number = 0;
    CBinderPeriodModel zero(doc);
    EXPECT_EQ(zero.StartText(), U("30.12.1899"));
    EXPECT_EQ(zero.EndText(), U("30.12.1899"));
}

TEST_F(BinderPeriodTest, OkReadsTypedDatesAndKeepsEmptyOnes)
{
    struct Case {
        const char* name;
        const char* start; // nullptr: the text shown at opening
        const char* end;
        double startAfter, endAfter;
        int flag;
    };
    // The third row types a long start and leaves the end as shown, and the flag becomes 1: the
    // form of the typed start decides for the period. An empty start leaves the short form.
    const Case cases[] = {
        {"untouched", nullptr, nullptr, Day(2024, 1, 1), Day(2024, 12, 31), 0},
        {"typed short dates", "05.03.2024", "31.03.2024", Day(2024, 3, 5), Day(2024, 3, 31), 0},
        {"a typed long start sets the long form", "1 февраля 2024 г.", nullptr, Day(2024, 2, 1),
         Day(2024, 12, 31), 1},
        {"an empty start keeps its date, short form", "", nullptr, Day(2024, 1, 1), Day(2024, 12, 31), 0},
        {"an empty end keeps its date", "01.06.2024", "", Day(2024, 6, 1), Day(2024, 12, 31), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one document, and Store writes into it, so the period is put back before
        // each model is built.
        Header().real1 = Day(2024, 1, 1);
        Header().real2 = Day(2024, 12, 31);
        Header().number = 0;
        CBinderPeriodModel model(doc);
        // A null pointer and "" differ: null passes back the text shown at opening, "" is a field
        // that the user emptied.
        const QString start = c.start ? U(c.start) : model.StartText();
        const QString end = c.end ? U(c.end) : model.EndText();
        ASSERT_TRUE(model.Store(start, end));
        EXPECT_EQ(Header().real1, c.startAfter);
        EXPECT_EQ(Header().real2, c.endAfter);
        EXPECT_EQ(Header().number, c.flag);
    }
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(BinderPeriodTest, AnUnreadableDateIsReportedAndThePeriodKept)
{
    // One unreadable date on either side refuses the whole period, even when the other is good.
    const std::pair<const char*, const char*> cases[] = {{"с начала года", "31.12.2024"},
                                                         {"01.01.2024", "30.02.2024"}};
    for (const auto& [start, end] : cases) {
        messages.Clear();
        CBinderPeriodModel model(doc);
        EXPECT_FALSE(model.Store(U(start), U(end)));
        EXPECT_EQ(messages.Messages().size(), 1u) << start << " / " << end;
        EXPECT_EQ(Header().real1, Day(2024, 1, 1));
        EXPECT_EQ(Header().real2, Day(2024, 12, 31));
        EXPECT_EQ(Header().number, 0);
    }
}

TEST_F(BinderPeriodTest, APickedDateIsStoredWithItsForm)
{
    Header().real1 = Day(2024, 1, 1) + 0.25; // a stored time of day stays while untouched
    CBinderPeriodModel model(doc);
    const QString end = model.EndText();
    // The pick returns the text for the field, and Store must get that same text back. The second
    // argument asks for the long form, which ends as number 1.
    const QString start = model.PickStart(QDate(2023, 7, 9), true);
    EXPECT_EQ(start, U("9 июля 2023 г."));
    ASSERT_TRUE(model.Store(start, end));
    // The picked day is stored as a whole number, so the old quarter of a day (06:00) goes with
    // the old date.
    EXPECT_EQ(Header().real1, Day(2023, 7, 9));
    EXPECT_EQ(Header().real2, Day(2024, 12, 31));
    EXPECT_EQ(Header().number, 1);

    Header().real1 = Day(2024, 1, 1) + 0.25;
    CBinderPeriodModel untouched(doc);
    // The texts carry no time of day. Reading them back would lose the 0.25, so a text equal to
    // the one shown must leave the stored value untouched.
    ASSERT_TRUE(untouched.Store(untouched.StartText(), untouched.EndText()));
    EXPECT_EQ(Header().real1, Day(2024, 1, 1) + 0.25);
}

} // namespace date_and_number_test
