// Program B's binder services over a real binder database: the next number
// and its text, the date texts of date fields, archived texts read from and
// written to binder records, the record count and the page's table through
// the document, and names that cannot be binders.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "binderfixture.h"
#include "common/printqstring.h"
#include "model/templateroot.h"
#include "programb/binderpage.h"
#include "programb/binderservices.h"
#include "register/archivedtext.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/documentview.h"

namespace binder_services_test {

using namespace binder_fixture;

// A view that shows a fixed page body and says whether it was changed.
class FixedBodyView : public IDocumentView {
public:
    // Dirty by default, because most uses want a text that has to be saved; the test of an
    // unchanged text passes false.
    explicit FixedBodyView(QString body, bool dirty = true) : m_body(std::move(body)), m_dirty(dirty) {}
    bool IsPageDirty() const override { return m_dirty; }
    // The page and the body give the same text, so a test does not depend on which of the two the
    // document asks for.
    QString GetPageHtml() const override { return m_body; }
    QString GetBodyHtml() const override { return m_body; }

private:
    QString m_body;
    bool m_dirty;
};

// Each test starts with the fixture's empty binder and the services installed, and calls them
// either directly or through the document. Database connections are opened per call, which is why
// a test can delete the database file halfway and go on to check the answers without it.
class BinderServicesTest : public BinderFixture {
public:
    void SetUp() override
    {
        // The base goes first: it sets the program and the folder and creates the database that
        // the services will look for.
        BinderFixture::SetUp();
        InstallBinderServices();
    }
    void TearDown() override
    {
        // The installed services and the pending table are shared by the whole process. Left in
        // place, they would reach the next test; TearDown also runs after a failed assertion, so
        // they are cleared then too.
        RemoveBinderServices();
        g_pendingArchiveTable.clear();
    }

    // A template linked to the binder.
    std::unique_ptr<CTervikDoc> LinkedTemplate(const QString& binder)
    {
        auto linked = std::make_unique<CTervikDoc>();
        linked->body.InitNewTemplate(DocKindTemplate);
        linked->documentKind = DocKindTemplate;
        // The title is deliberately not a binder's name: a number found for this document can only
        // have come through the link. An empty binder gives the unlinked template some tests need.
        linked->SetTitle(U("Договор поставки"));
        SetLinkedBinder(linked->body, binder);
        return linked;
    }
};

// The result is the leading zeros of the last text followed by the last number plus one: "007"
// gives "00" and "8". The final character never counts as a leading zero, so "0" gives "1" and
// "000" with 3 gives "004". The width is not kept: "0099" becomes "00100". The largest int gives
// 2147483648, so the sum must be made in a wider type.
TEST(NextNumberText, KeepsTheLeadingZerosOfTheLastNumber)
{
    struct Case {
        int last;
        const char* lastText;
        const char* next;
    };
    const Case cases[] = {
        {7, "007", "008"}, {99, "0099", "00100"}, {0, "", "1"},  {5, "5", "6"},     {0, "0", "1"},
        {9, "09", "010"},  {1, "00", "02"},       {12, "12а", "13"}, {41, "0 41", "042"}, {-1, "", "0"},
        {3, "000", "004"}, {2147483647, "", "2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextNumberText(c.last, U(c.lastText)), U(c.next)) << c.last << " " << c.lastText;
}

TEST_F(BinderServicesTest, TheNextNumberOfABinder)
{
    EXPECT_EQ(NextBinderNumberText(BinderName()), QStringLiteral("1")); // empty table
    Add({7, U("007"), Day(2024, 3, 1), {}});
    Add({3, U("3"), Day(2024, 3, 2), {}});
    // Number 3 was added later and has the later date, but the record with the highest Number, 7,
    // decides both the value and its zeros.
    EXPECT_EQ(NextBinderNumberText(BinderName()), QStringLiteral("008")); // by Number, not by the order added
    Add({99, U("0099"), Day(2024, 3, 3), {}});
    EXPECT_EQ(NextBinderNumberText(BinderName()), QStringLiteral("00100"));

    // A name that could be a binder but has no table starts at 1, like an empty one. An empty text
    // below means that no number can be given: the name is refused, or there is no database.
    EXPECT_EQ(NextBinderNumberText(U("Письма")), QStringLiteral("1")); // no such table
    // A quote may stand in a binder's name: it is a table of its own (none here).
    EXPECT_EQ(NextBinderNumberText(U("Договоры\" --")), QStringLiteral("1"));
    EXPECT_EQ(NextBinderNumberText(U("../Договоры")), QString());
    ASSERT_TRUE(QFile::remove(dbPath));
    EXPECT_EQ(NextBinderNumberText(BinderName()), QString());
}

// Zero stands for no number: the document has no link, or a link that cannot name a binder. A
// binder without a table still gives 1.
TEST_F(BinderServicesTest, TheDocumentsNextNumberComesFromItsBinder)
{
    // Two records share the highest number and the newest one has a lower number, so 13 is right
    // only as highest plus one, not as a count or as the last record plus one.
    Add({12, U("12"), Day(2024, 3, 1), {}});
    Add({12, U("12"), Day(2024, 3, 2), {}});
    Add({4, U("4"), Day(2024, 3, 3), {}});

    struct Case {
        const char* what;
        std::function<std::unique_ptr<CTervikDoc>(BinderServicesTest&)> make;
        int next;
    };
    const Case cases[] = {
        {"a linked template", [](BinderServicesTest& t) { return t.LinkedTemplate(BinderName()); }, 13},
        {"a link with a leading blank",
         [](BinderServicesTest& t) { return t.LinkedTemplate(QStringLiteral(" ") + BinderName()); }, 13},
        {"the binder page", [](BinderServicesTest&) {
             auto page = std::make_unique<CTervikDoc>();
             // A binder page has no link of its own; its title names the binder.
             BinderFixture::MakeBinderPage(*page, DocKindExtract);
             return page;
         }, 13},
        {"a binder without a table", [](BinderServicesTest& t) { return t.LinkedTemplate(U("Письма")); }, 1},
        {"no link", [](BinderServicesTest& t) { return t.LinkedTemplate(QString()); }, 0},
        {"a link that cannot be a binder",
         [](BinderServicesTest& t) { return t.LinkedTemplate(U("a/b")); }, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTervikDoc::RegisterServices().NextRegisterNumber(*c.make(*this)), c.next) << c.what;

    // The document takes the number; without a link it keeps its own.
    auto linked = LinkedTemplate(BinderName());
    linked->SetNextRegisterNumber();
    EXPECT_EQ(linked->registrationNumber, QStringLiteral("13"));
    auto unlinked = LinkedTemplate(QString());
    unlinked->registrationNumber = U("12а");
    // The service answers 0 here, and the document then leaves its number as it was, the letter
    // included.
    unlinked->SetNextRegisterNumber();
    EXPECT_EQ(unlinked->registrationNumber, U("12а"));

    // Without a binder database a linked document starts at 1.
    ASSERT_TRUE(QFile::remove(dbPath));
    // Differs from NextBinderNumberText, which gives an empty text when the database is gone.
    EXPECT_EQ(CTervikDoc::RegisterServices().NextRegisterNumber(*LinkedTemplate(BinderName())), 1);
}

TEST(ReadDateFieldText, ReadsTheDateFieldsForms)
{
    // Month names are read in any case and also shortened with a dot, the year's "г." may touch
    // the digits, and blanks around the text are ignored. A two-digit 99 is read as 1999.
    const std::pair<const char*, QDate> read[] = {
        {"1 февраля 2024 г.", QDate(2024, 2, 1)},
        {"1 Февраля 2024 г.", QDate(2024, 2, 1)},
        {"29 февраля 2024 года", QDate(2024, 2, 29)},
        {"01.03.2024", QDate(2024, 3, 1)},
        {"01.03.2024г.", QDate(2024, 3, 1)},
        {"5 марта 2024 г.", QDate(2024, 3, 5)},
        {"5 авг. 2024 г.", QDate(2024, 8, 5)},
        {"Friday, March 1, 2024", QDate(2024, 3, 1)},
        {"  15.12.99  ", QDate(1999, 12, 15)},
    };
    for (const auto& [text, date] : read)
        EXPECT_EQ(ReadDateFieldText(U(text)), std::optional<QDate>(date)) << text;
    // Days that do not exist are refused instead of rolled over: 2023 has no 29 February, although
    // the same day of 2024 is read above. A month without a day is no date either.
    for (const char* text : {"", "   ", "г.", "31.02.2024", "29 февраля 2023 г.", "март 2024 г.", "завтра"})
        EXPECT_EQ(ReadDateFieldText(U(text)), std::nullopt) << text;
}

// A new document takes its binder from the pending table and its record from the id. After the
// first load it keeps both, so a later load no longer depends on the global.
TEST_F(BinderServicesTest, AnArchivedTextIsReadFromItsBinderRecord)
{
    InstallComposer();
    // A second record, so that reading the right text needs the id and not just the table.
    Add({1, U("1"), Day(2024, 3, 1), {U("другое")}});
    const int id = Add({2, U("2"), Day(2024, 3, 2), {U("ООО&nbsp;Ромашка")}});
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(dbPath));
        // Add() writes only the number, the date and the free fields, so the text goes in by a
        // separate update.
        ASSERT_TRUE(db.Execute(QStringLiteral("UPDATE ") + db.QuotedTable(BinderName())
                                   + QStringLiteral(" SET Body=? WHERE BookID=?"),
                               {U("<DIV>Договор \u201Cпоставки\u201D</DIV>"), id}));
    }
    g_pendingArchiveTable = BinderName();

    CTervikDoc archived;
    archived.m_nArchivedId = -1;
    archived.m_nRequestedArchivedId = id;
    const QString shown = archived.LoadArchivedText(id, 0);
    EXPECT_EQ(archived.documentKind, DocKindArchivedText);
    EXPECT_EQ(archived.m_nArchivedId, id);
    // A finished load clears the request, and the id moves to m_nArchivedId.
    EXPECT_EQ(archived.m_nRequestedArchivedId, 0);
    // Curly quotes in the stored text are shown as straight ones.
    EXPECT_TRUE(shown.contains(U("<DIV>Договор \"поставки\"</DIV>"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QChar(0x201C)));
    // The title is the binder's name and the record's f1, in which &nbsp; is removed without
    // leaving a blank.
    EXPECT_EQ(archived.GetTitle(), U("Договоры: ОООРомашка"));
    // Composed again after a text of another binder was asked for, the
    // document reads its own record of its own binder.
    g_pendingArchiveTable = U("Письма");
    EXPECT_TRUE(archived.LoadArchivedText(archived.m_nArchivedId, 0).contains(U("поставки")));
    EXPECT_EQ(archived.m_strArchivedTable, BinderName());

    struct Case {
        const char* what;
        QString table;
        int record;
        QString result;
    };
    // A wrong record, an absent table and a name that is no binder's all give the same text and no
    // message box. The quote and the OR in the third name stay part of a table name, so they
    // select no record.
    const Case cases[] = {
        {"no such record", BinderName(), id + 100, ArchivedTextNotFoundText()},
        {"no such table", U("Письма"), id, ArchivedTextNotFoundText()},
        {"a quote in the name", U("Договоры\" OR 1=1 --"), id, ArchivedTextNotFoundText()},
        {"a slash in the name", U("x/../Договоры"), id, ArchivedTextNotFoundText()},
    };
    for (const Case& c : cases) {
        g_pendingArchiveTable = c.table;
        // A new document has no binder of its own yet and therefore takes the pending one set just
        // before.
        CTervikDoc other;
        EXPECT_EQ(other.LoadArchivedText(c.record, 0), c.result) << c.what;
    }
    EXPECT_TRUE(messages.Texts().isEmpty());

    g_pendingArchiveTable = BinderName();
    ASSERT_TRUE(QFile::remove(dbPath));
    CTervikDoc without;
    // Without a database the answer is an empty text, not the one for a record that was not found.
    EXPECT_EQ(without.LoadArchivedText(id, 0), QString());
}

// What is stored runs from the first opening DIV to the last closing one, with the document's
// header and footer style and a line break put before it. The paragraphs outside are dropped. Only
// the first tag's name is put in capitals; its attributes and the rest, a bare "<" included, are
// kept as they are.
TEST_F(BinderServicesTest, AnArchivedTextIsStoredIntoItsBinderRecord)
{
    const int other = Add({1, U("1"), Day(2024, 3, 1), {}});
    const int id = Add({2, U("2"), Day(2024, 3, 2), {}});
    const QString page = U("<p>до</p><div class=\"a\">один</div><DIV>x < 5 и y > 3</DIV><p>после</p>");
    // Taken from the document itself, so the test does not repeat the style's wording.
    const QString style = doc->FormatHeaderFooterStyle();

    EXPECT_TRUE(doc->StoreArchivedText(id, page, BinderName()));
    EXPECT_EQ(Field(id, U("Body")).toString(),
              style + U("\r\n<DIV class=\"a\">один</div><DIV>x < 5 и y > 3</DIV>"));
    // The neighbouring record must stay empty: the update is limited to one BookID.
    EXPECT_TRUE(Field(other, U("Body")).toString().isEmpty());

    // Without a table named, the table kept for the pending text; without a
    // text, the first view's body.
    g_pendingArchiveTable = BinderName();
    FixedBodyView view(U("<div>из окна</div>"));
    doc->AttachView(&view);
    EXPECT_TRUE(doc->StoreArchivedText(other, QString()));
    EXPECT_EQ(Field(other, U("Body")).toString(), style + U("\r\n<DIV>из окна</div>"));
    // The view is detached before the refused cases, because "no text and no view" would otherwise
    // find a body to store.
    doc->AttachView(nullptr);

    struct Case {
        const char* what;
        int record;
        QString text;
        QString table;
    };
    const Case refused[] = {
        {"no such record", id + 100, page, BinderName()},
        {"no text and no view", id, QString(), BinderName()},
        {"no such table", id, page, U("Письма")},
        {"a quote in the name", id, page, U("Договоры\"; DELETE FROM \"Договоры")},
        {"a slash in the name", id, page, U("../Договоры")},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(doc->StoreArchivedText(c.record, c.text, c.table)) << c.what;
        // Read after every refusal, not only at the end, so that a call that returned false but
        // still wrote is caught with its own case.
        EXPECT_EQ(Field(id, U("Body")).toString(),
                  style + U("\r\n<DIV class=\"a\">один</div><DIV>x < 5 и y > 3</DIV>"))
            << c.what;
    }
    EXPECT_TRUE(messages.Texts().isEmpty());
    ASSERT_TRUE(QFile::remove(dbPath));
    EXPECT_FALSE(doc->StoreArchivedText(id, page, BinderName()));
}

// Cancel and No both leave the record alone and differ only in the result: false for Cancel, true
// for No. Yes stores and returns true.
TEST_F(BinderServicesTest, AChangedArchivedTextIsStoredWhenTheUserSaysYes)
{
    const int id = Add({2, U("2"), Day(2024, 3, 2), {}});
    g_pendingArchiveTable = BinderName();
    doc->m_nArchivedId = id;
    FixedBodyView view(U("<div>новый текст</div>"));
    doc->AttachView(&view);
    doc->SetTitle(U("Договоры: Иванов"));

    struct Case {
        MsgReply reply;
        bool result;
        bool stored;
    };
    // Yes has to come last. The record is not reset between passes, so its stored text would make
    // the checks for Cancel and No fail.
    for (const Case& c : {Case{MsgReply::Cancel, false, false}, Case{MsgReply::No, true, false},
                          Case{MsgReply::Yes, true, true}}) {
        messages.Clear();
        // The reply is queued before the call, since the question is answered while the call runs.
        messages.QueueReply(c.reply);
        EXPECT_EQ(doc->SaveArchivedTextIfModified(), c.result);
        // The question names its document.
        EXPECT_EQ(messages.Texts(), QStringList{U("Документ \"Договоры: Иванов\"\n\nТекст был изменен. Внести изменения в "
                                                  "архивный документ?")});
        EXPECT_EQ(Field(id, U("Body")).toString().contains(U("новый текст")), c.stored);
    }

    // An unchanged text asks nothing.
    FixedBodyView unchanged(U("<div>x</div>"), false);
    doc->AttachView(&unchanged);
    messages.Clear();
    EXPECT_TRUE(doc->SaveArchivedTextIfModified());
    EXPECT_TRUE(messages.Texts().isEmpty());
    // The views are locals of the test while the document belongs to the fixture and lives longer,
    // so it must not be left pointing at them.
    doc->AttachView(nullptr);
}

// Of the four records only those of 1 March at midnight and 31 March at 23:30 are in the period;
// the other two lie a minute before it and at the first moment after it.
TEST_F(BinderServicesTest, TheRecordCountTakesThePeriodsDaysWhole)
{
    Add({1, U("1"), Day(2024, 2, 29, 23, 59), {}});
    Add({2, U("2"), Day(2024, 3, 1), {}});
    Add({3, U("3"), Day(2024, 3, 31, 23, 30), {}});
    Add({4, U("4"), Day(2024, 4, 1), {}});
    EXPECT_EQ(doc->CountRecordsInPeriod(), QStringLiteral("2"));

    doc->body.settingsTree.header.real1 = Day(2024, 5, 1);
    doc->body.settingsTree.header.real2 = Day(2024, 5, 31);
    EXPECT_EQ(doc->CountRecordsInPeriod(), QStringLiteral("0"));

    // A period up to the last day that has a date counts that day too.
    Add({5, U("5"), Day(9999, 12, 31, 12, 0), {}});
    doc->body.settingsTree.header.real1 = Day(2024, 1, 1);
    // The day after this one is in the year 10000, past the last OLE date, so the end of the
    // period cannot simply be moved on by a day here. All five records count, the one at noon of
    // the last day included.
    doc->body.settingsTree.header.real2 = Day(9999, 12, 31);
    EXPECT_EQ(doc->CountRecordsInPeriod(), QStringLiteral("5"));

    doc->SetTitle(U("Письма"));
    // A missing table counts as "0", while a missing database gives an empty text.
    EXPECT_EQ(doc->CountRecordsInPeriod(), QStringLiteral("0"));
    ASSERT_TRUE(QFile::remove(dbPath));
    EXPECT_EQ(doc->CountRecordsInPeriod(), QString());
}

TEST_F(BinderServicesTest, TheDocumentsTableAndPeriodComeFromTheBinderDatabase)
{
    const int id = Add({1, U("1"), Day(2024, 3, 10), {U("Договор")}});
    EXPECT_EQ(RowIds(doc->BuildBinderTable()), QList<int>{id});
    // A period that covers exactly one calendar month is written as that month, not as two dates.
    EXPECT_EQ(doc->FormatPeriodRussian(), U("март 2024 г."));
    EXPECT_EQ(doc->FormatPeriodEnglish(), U("March, 2024"));

    // Taken out again, the document sees what was installed before.
    RemoveBinderServices();
    EXPECT_EQ(doc->BuildBinderTable(), QString());
    InstallBinderServices();
    // The second installation must not disturb the first: the table is still built afterwards.
    InstallBinderServices();
    EXPECT_EQ(RowIds(doc->BuildBinderTable()), QList<int>{id});

    ASSERT_TRUE(QFile::remove(dbPath));
    EXPECT_EQ(doc->BuildBinderTable(), QString());
    doc->SetTitle(QString());
    // The missing name is reported although the database is gone too, so the name is checked first
    // here as well.
    EXPECT_EQ(doc->BuildBinderTable(), BinderNameMissingText());
}

// The page reads the binder through a connection open read-only; the table's
// reading index is built through one of the page's own, once.
TEST_F(BinderServicesTest, ThePageBuildsTheBindersReadingIndexOnce)
{
    const int id = Add({1, U("1"), Day(2024, 3, 10), {U("Договор")}});
    const QString page = doc->BuildBinderTable();
    EXPECT_EQ(RowIds(page), QList<int>{id});
    // Reads the index's columns in their order from SQLite itself, through a new connection each
    // time. An index that does not exist yields no rows and so an empty list, which the size check
    // below then stops.
    const auto indexFields = [this] {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(dbPath));
        CDaoRecordset rs(&db);
        QStringList fields;
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"),
                            {QStringLiteral("tervik_read_") + BinderName()}));
        for (; !rs.IsEOF(); rs.MoveNext())
            fields << rs.GetFieldText(0);
        return fields;
    };
    const QStringList fields = indexFields();
    ASSERT_GE(fields.size(), 4);
    // The date leads, as the period is searched by it, and the numbers that order the rows come
    // next, followed by the shown fields.
    EXPECT_EQ(fields.mid(0, 4), QStringList({U("Date"), U("Number"), U("NumberS"), U("f1")}));
    // An index holds a copy of each of its columns, so Body in it would store every archived text
    // twice.
    EXPECT_FALSE(fields.contains(U("Body")));
    EXPECT_EQ(doc->BuildBinderTable(), page);
    // The second build finds the index in place and leaves its columns as they were.
    EXPECT_EQ(indexFields(), fields);
}

// The binder page as composed (the field language drops the double quotes of
// the table's text): the number cell still names the class whose rule keeps
// "17/11-У" on one line.
TEST_F(BinderServicesTest, TheComposedPagesNumberCellsNeverBreak)
{
    InstallComposer();
    const int id = Add({17, U("17/11-У"), Day(2024, 3, 10), {U("Договор возмездного оказания услуг")}});
    const QString page = doc->ComposePageHtml(0);
    EXPECT_TRUE(page.contains(QStringLiteral("TD.bd-n{white-space:nowrap;}"))) << page.toStdString();
    // The class name has lost its double quotes but still works, because an attribute value
    // without blanks needs none. The handler is in single quotes and comes through unchanged.
    EXPECT_TRUE(page.contains(QStringLiteral("window.external.Direc(") + QString::number(id)
                              + QStringLiteral(")' CLASS=bd-n>") + U("17/11-У</TD>")))
        << page.toStdString();
}

} // namespace binder_services_test
