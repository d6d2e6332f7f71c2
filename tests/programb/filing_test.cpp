// Filing a document into its binder without a window: the free fields from
// the binder's expressions, the page kept as Body, the card's OK writing the
// record whole, Cancel writing nothing, another binder chosen in the card, a
// binder chosen first, and a write that fails.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <memory>
#include <tuple>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "library/bindertables.h"
#include "model/datafolders.h"
#include "model/numbertext.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/appcontext.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "programb/cardmodel.h"
#include "programb/dateandnumber.h"
#include "programb/filing.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"
#include "tervik_buildpaths.h"

namespace filing_test {

// Runs the filing of a document into a binder from start to end against a real database in a
// temporary folder, with the windows replaced by a scripted host and the page by a stub composer.
// SaveToBinder finds the linked binder, fills the values from the expressions in its template and
// hands them to the host's card with a store callback; the callback writes the record, and the
// tests read it back by SQL. The composer and the number services are static hooks of the document
// class, so a test that sets one must put the old one back.
QString U(const char* text) { return QString::fromUtf8(text); }

// The page that the composer gives the filed document.
class FilingPageStub : public IPageComposer {
public:
    QString html;
    QString ComposePageHtml(CTervikDoc&, int) override { return html; }
    QString ComposePrintHtml(CTervikDoc&, int) override { return html; }
    // "%NUMBER%" in the page stands for the document's register number, as
    // the number field composes it.
    QString GetFinalHtml(CTervikDoc& doc) override
    {
        // Works on a copy, so the mark stays in html and the next document filed in the same test
        // gets its own number.
        return QString(html).replace(QStringLiteral("%NUMBER%"), doc.registrationNumber);
    }
    QString WrapTextForEditing(CTervikDoc&, const QString& text, int) override { return text; }
};

// The binders offer 6 as the next number.
class NextNumberOffered : public IRegisterServices {
public:
    // A fixed offer, whatever the table holds, so that the expected number does not depend on
    // records filed earlier in the test.
    int NextRegisterNumber(CTervikDoc&) override { return 6; }
};

// What the scripted card does when it is shown.
enum class CardAction { Ok, Cancel, OtherBinder, OkThenCancel };

// Plays the user. Each card shown takes the next entry from actions, applies edit to the values
// and then ends as the entry says, while the host notes what it was given for the test to check
// afterwards.
class FakeFilingHost : public IFilingHost {
public:
    bool ChooseBinder(QString* name) override
    {
        ++chooseCalls;
        *name = chooseName;
        // The name is filled in even when the choice is not confirmed, so the caller has to go by
        // the returned value.
        return chooseConfirmed;
    }
    FilingCardResult RunNewRecordCard(CTervikDoc& binderTemplate, const QString& binderName,
                                      BinderRecordValues& values, const FilingStore& store) override
    {
        shownBinders << binderName;
        // Copied before edit runs: these are the values as proposed by the filing, not as changed
        // on the card.
        shownValues.push_back(values);
        templateRows = CardRows(binderTemplate.body.dialogTree).size();
        FilingCardResult result;
        result.binderName = binderName;
        // An empty script cancels, so a card that a test did not expect cannot write a record.
        const CardAction action = actions.empty() ? CardAction::Cancel : actions.front();
        if (!actions.empty())
            actions.erase(actions.begin());
        // Runs before a cancel as well, which lets a test change the values and then check that
        // the changes are dropped.
        if (edit)
            edit(values);
        QString error;
        switch (action) {
        case CardAction::Ok:
            // The record is written while the card is still open. End code 1 goes back when that
            // worked, 2 as for a cancelled card when it failed.
            storeResult = store(values, &error);
            result.endCode = storeResult ? 1 : 2;
            break;
        case CardAction::OkThenCancel:
            // The write failed: the card stays open and the user cancels.
            storeResult = store(values, &error);
            result.endCode = 2;
            break;
        case CardAction::OtherBinder:
            // Nothing is stored on this pass. The repeat flag and the new name ask the caller to
            // show a card again for the other binder.
            result.repeat = true;
            result.binderName = otherBinder;
            break;
        case CardAction::Cancel: break;
        }
        return result;
    }
    void RefreshBinderPages(const QString& binderName) override { refreshed << binderName; }

    std::vector<CardAction> actions;
    std::function<void(BinderRecordValues&)> edit;
    QString otherBinder;
    QString chooseName;
    bool chooseConfirmed = true;
    int chooseCalls = 0;
    // What the last call of store returned; it stays false when no card reached the store.
    bool storeResult = false;
    QStringList shownBinders;
    std::vector<BinderRecordValues> shownValues;
    qsizetype templateRows = 0;
    QStringList refreshed;
};

class FilingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppContext().SetProgram(ProgramId::B);
        g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("binders"));
        dbPath = g_dataFolders.GetRegisterDbPath();
        ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
        // The composer is shared by all documents, so the one found here is kept for TearDown.
        m_previousComposer = CTervikDoc::SetPageComposer(&page);
        // Two pages inside a table: the wrapping must not reach the stored body, and both blocks
        // must.
        page.html = U("<HTML><BODY><TABLE><TR><TD><DIV class=page><P>Текст</P></DIV>"
                      "<DIV class=page><P>Ещё</P></DIV></TD></TR></TABLE></BODY></HTML>");
    }
    // The stub is a member of the fixture and dies with it; left installed, it would be a dangling
    // pointer for the next document composed.
    void TearDown() override { CTervikDoc::SetPageComposer(m_previousComposer); }

    // A binder: its table and its template, whose first page holds 30 column
    // records (or `columns`) with the expressions given for f1, f2, ….
    void MakeBinder(const QString& name, const QStringList& expressions, int columns = 30)
    {
        ASSERT_TRUE(CreateBinderTable(name));
        const QString path = g_dataFolders.GetRegisterTemplatePath(name);
        CTervikDoc binder;
        ASSERT_TRUE(binder.CreateTemplateFile(DocKindRegister, path));
        // The sections that the new template comes with are dropped, so that the first section is
        // exactly the columns built below.
        binder.body.dialogTree.sections.RemoveAll();
        CRaz& first = *binder.body.dialogTree.sections.Add();
        for (int k = 0; k < columns; ++k) {
            CPar& column = *first.paragraphs.Add();
            column.header.text1 = QStringLiteral("Поле %1").arg(k);
            // The number, the date and the columns with an expression are flagged 1, the rest 0.
            // Four expressions give six flagged columns, and the card then has six rows.
            column.header.flag = k < 2 + expressions.size() ? 1 : 0;
            if (k == 0)
                column.header.text2 = U("{номер документа}");
            else if (k == 1)
                column.header.text2 = U("{дата составления}");
            else if (k - 2 < expressions.size())
                column.header.text2 = expressions.at(k - 2);
            // The expression in text4 is not the one filed.
            column.header.text4 = U("text4 не читается");
        }
        binder.documentKind = DocKindRegister;
        // The kind is set in the document and in the body that is saved, so that both agree when
        // the binder is loaded again.
        SetStoredKind(binder.body, DocKindRegister);
        ASSERT_TRUE(binder.SaveFile(path));
    }

    // The document to file: its answers, linked to the binder.
    std::unique_ptr<CTervikDoc> MakeDocument(const QString& binder)
    {
        auto doc = std::make_unique<CTervikDoc>();
        doc->documentKind = DocKindTemplate;
        SetStoredKind(doc->body, DocKindTemplate);
        // An empty name leaves the document without a binder, which is enough for the tests that
        // expand expressions and file nothing.
        SetLinkedBinder(doc->body, binder);
        doc->registrationNumber = U("15");
        doc->creationTime = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        doc->documentDate = CDaty(doc->creationTime);
        CRaz* answers = doc->body.dialogTree.sections.Add();
        // The answers are held as HTML text, entities included, and "____" is an answer left
        // blank. The filed values must come out decoded and empty respectively.
        const char* const vars[][2] = {{"город", "Тверь"},
                                       {"кавычки", "ООО &quot;Альфа&quot;&nbsp;"},
                                       {"пусто", "____"},
                                       {"условие", "x &lt; 5 and y &gt; 3"}};
        int id = 1;
        for (const auto& var : vars) {
            CPar* item = answers->paragraphs.Add();
            item->header.text1 = U(var[0]);
            item->header.text2 = U(var[1]);
            item->header.real1 = id++;
        }
        return doc;
    }

    // A row as read back from the table. The number is there twice, as text and as an integer, and
    // the date stays the raw OLE number.
    struct StoredRecord {
        QString numberS;
        int number = 0;
        QVariant date;
        QString body;
        QStringList fields;
    };
    QList<StoredRecord> Records(const QString& binder)
    {
        QList<StoredRecord> records;
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(dbPath));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM ") + db.QuotedTable(binder)));
        // If the query did not open, the loop is skipped and the list stays empty; the failed
        // expectation above has already been noted.
        for (; rs.IsOpen() && !rs.IsEOF(); rs.MoveNext()) {
            StoredRecord record;
            record.numberS = rs.GetFieldText(U("NumberS"));
            record.number = rs.GetFieldValue(U("Number")).toInt();
            record.date = rs.GetFieldValue(U("Date"));
            record.body = rs.GetFieldText(U("Body"));
            // Thirty columns less the number and the date leave f1 to f28; f1 lands at index 0 of
            // fields.
            for (int i = 1; i <= 28; ++i)
                record.fields << rs.GetFieldText(QStringLiteral("f%1").arg(i));
            records << record;
        }
        return records;
    }

    QString dbPath;
    FilingPageStub page;
    IPageComposer* m_previousComposer = nullptr;
    FakeFilingHost host;
    MessageRecorder messages;
};

TEST_F(FilingTest, FiledFieldValues)
{
    auto doc = MakeDocument(QString());
    // A blank answer empties the whole field, label included: "Ответ: {пусто}" files nothing. An
    // undefined variable drops out alone, so "{город}, {ответственный}" leaves "Тверь,". Tags and
    // the non-breaking space are removed without putting a space in their place, and the ends are
    // trimmed.
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"{город}", "Тверь"},
        {"  г. {город}  ", "г. Тверь"},
        {"{кавычки}", "ООО \"Альфа\""},
        {"{пусто}", ""},
        {"Ответ: {пусто}", ""},
        {"{условие}", "x < 5 and y > 3"},
        {"<B>жирный</B>&nbsp;текст", "жирныйтекст"},
        {"", ""},
        // A variable that the document does not define files nothing, not
        // its own name.
        {"{ответственный}", ""},
        {"{город}, {ответственный}", "Тверь,"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FiledFieldValue(*doc, U(c.expression)), U(c.value)) << c.expression;
}

TEST_F(FilingTest, ExpansionRunsWithoutHighlightingAndPutsItBack)
{
    auto doc = MakeDocument(QString());
    doc->highlightFields = 1;
    // Highlighting has two switches, one in the document and one for the application. Both are on
    // here, and both must be on again after the expansion.
    g_appState.highlightText = 1;
    EXPECT_EQ(FiledFieldValue(*doc, U("{город}")), U("Тверь"));
    EXPECT_EQ(doc->highlightFields, 1);
    EXPECT_EQ(g_appState.highlightText, 1);
    // The switch is global, so it is turned off again for the tests that follow.
    g_appState.highlightText = 0;
}

TEST_F(FilingTest, BodyIsTheStyleAndTheDivBlocks)
{
    auto doc = MakeDocument(QString());
    // The stored body begins with the document's style and a line break; the cut page follows.
    const QString style = doc->FormatHeaderFooterStyle() + U("\r\n");
    // The text is kept from the first "<DIV" to the last "</DI", and "</DIV>" closes it. A
    // composed page is searched in upper case, an edited one in lower case, so
    // "<div>a</div><p>x</p>" becomes "<div>a</DIV>" when edited, while the last row, not marked as
    // edited, finds no match and stays whole.
    const struct {
        const char* page;
        bool edited;
        const char* body;
    } cases[] = {
        {"<HTML><BODY><DIV>a</DIV><DIV>b</DIV></BODY></HTML>", false, "<DIV>a</DIV><DIV>b</DIV>"},
        // Without "<DIV" the whole text is kept, still ended after its last "</DI".
        {"<P>только абзац</P>", false, "<P>только абзац</P>"},
        {"<P>a</P></DIV>хвост", false, "<P>a</P></DIV>"},
        // The view's own text has its tags in lower case.
        {"<html><body><div>a</div><p>x</p></body></html>", true, "<div>a</DIV>"},
        {"<html><body><div>a</div></body></html>", false, "<html><body><div>a</div></body></html>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FiledBody(*doc, U(c.page), c.edited), style + U(c.body)) << c.page;
}

TEST_F(FilingTest, OkWritesTheWholeRecordOnce)
{
    MakeBinder(U("Договоры"), {U("{город}"), U("{кавычки}"), U("{пусто}"), U("{условие}")});
    auto doc = MakeDocument(U("Договоры"));
    host.actions = {CardAction::Ok};
    EXPECT_TRUE(SaveToBinder(*doc, host));

    ASSERT_EQ(host.shownBinders, QStringList{U("Договоры")});
    // The number, the date and the four expressions.
    EXPECT_EQ(host.templateRows, 6);
    const QList<StoredRecord> records = Records(U("Договоры"));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].numberS, U("15"));
    EXPECT_EQ(records[0].number, 15);
    EXPECT_EQ(DateFromOleDate(records[0].date.toDouble()), QDate(2024, 3, 5));
    // The third value is empty because its answer is blank, the fifth because the binder has no
    // expression for f5.
    EXPECT_EQ(records[0].fields.mid(0, 5),
              (QStringList{U("Тверь"), U("ООО \"Альфа\""), QString(), U("x < 5 and y > 3"), QString()}));
    // The table around the pages is gone, and the two blocks stand directly after each other.
    EXPECT_EQ(records[0].body, doc->FormatHeaderFooterStyle() +
                                   U("\r\n<DIV class=page><P>Текст</P></DIV><DIV class=page><P>Ещё</P></DIV>"));
    EXPECT_EQ(host.refreshed, QStringList{U("Договоры")});
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(U(" | ")).toStdString();
}

TEST_F(FilingTest, TheCardsChangesAreWhatIsWritten)
{
    MakeBinder(U("Договоры"), {U("{город}")});
    auto doc = MakeDocument(U("Договоры"));
    host.actions = {CardAction::Ok};
    // The number's text and its integer are separate values on the card; changing one does not
    // change the other, so both are set.
    host.edit = [](BinderRecordValues& values) {
        values.fields[0] = U("Москва");
        values.numberText = U("16-К");
        values.number = 16;
    };
    EXPECT_TRUE(SaveToBinder(*doc, host));
    const QList<StoredRecord> records = Records(U("Договоры"));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].fields[0], U("Москва"));
    EXPECT_EQ(records[0].numberS, U("16-К"));
    EXPECT_EQ(records[0].number, 16);
}

// The number typed on the card is the number of the record, of the filed
// text and of the document afterwards; a cancelled card or a failed write
// leaves the document's own number.
TEST_F(FilingTest, TheFiledTextAndTheDocumentStateTheCardsNumber)
{
    NextNumberOffered numbers;
    // The services object is local to the test, so the previous pointer has to be put back before
    // the test ends.
    IRegisterServices* previous = CTervikDoc::SetRegisterServices(&numbers);
    page.html = U("<HTML><BODY><DIV class=page><P>ДОГОВОР ЗАЙМА № %NUMBER%</P></DIV></BODY></HTML>");
    MakeBinder(U("Договоры"), {U("{город}")});
    const struct {
        const char* typed; // the card's number; null: the offered one kept
        const char* stored;
    } cases[] = {{"5", "5"}, {nullptr, "6"}, {"7-К", "7-К"}};
    // The three filings go into one binder, so the expected count grows by one with each and the
    // newest record is the last.
    int filedCount = 0;
    for (const auto& c : cases) {
        auto doc = MakeDocument(U("Договоры"));
        // With a number of its own the document would keep that one; cleared, it gets the offered
        // 6.
        doc->registrationNumber.clear();
        doc->m_nRegNumber = 0;
        host.actions = {CardAction::Ok};
        host.edit = [&c](BinderRecordValues& values) {
            if (c.typed != nullptr) {
                values.numberText = U(c.typed);
                // The integer follows the text as on the real number field: "7-К" gives 7.
                values.number = LeadingInteger(values.numberText);
            }
        };
        ASSERT_TRUE(SaveToBinder(*doc, host)) << c.stored;
        const QList<StoredRecord> records = Records(U("Договоры"));
        ASSERT_EQ(records.size(), ++filedCount);
        EXPECT_EQ(records.last().numberS, U(c.stored));
        // The stub writes the document's own number into the page, so the body shows the card's
        // number only if the document has it by the time the page is composed.
        EXPECT_TRUE(records.last().body.contains(U("ДОГОВОР ЗАЙМА № ") + U(c.stored) + U("</P>")))
            << records.last().body.toStdString();
        EXPECT_EQ(doc->registrationNumber, U(c.stored));
        EXPECT_EQ(doc->m_nRegNumber, LeadingInteger(U(c.stored)));
    }
    // A cancelled card: the document keeps the number it had.
    auto doc = MakeDocument(U("Договоры"));
    host.actions = {CardAction::Cancel};
    // The number is changed to 99 and the card then cancelled: the document must keep 15, and the
    // count of records must stay as it was.
    host.edit = [](BinderRecordValues& values) { values.numberText = U("99"); values.number = 99; };
    EXPECT_FALSE(SaveToBinder(*doc, host));
    EXPECT_EQ(doc->registrationNumber, U("15"));
    EXPECT_EQ(Records(U("Договоры")).size(), filedCount);
    CTervikDoc::SetRegisterServices(previous);
}

// A text edited by hand («Правка») is filed as typed, with the card's number
// where the text was composed with the number (the number it showed, empty
// before the first filing); a number the user changed there stays.
TEST_F(FilingTest, AnEditedTextIsFiledWithTheCardsNumber)
{
    NextNumberOffered numbers;
    IRegisterServices* previous = CTervikDoc::SetRegisterServices(&numbers);
    MakeBinder(U("Договоры"), {U("{город}")});
    // The span marks where the number was composed. An empty one equals the document's empty
    // number and is filled with 5 or the offered 6. One that reads "12-А" was changed by hand and
    // stays, although the record itself is numbered 5.
    const struct {
        const char* page;
        const char* typed; // null: the offered one kept
        const char* body;
    } cases[] = {
        {"<div class=page><p>ДОГОВОР ЗАЙМА № <span class=\"tervik-number\"></span> исправлен</p></div>", "5",
         "<div class=page><p>ДОГОВОР ЗАЙМА № <span class=\"tervik-number\">5</span> исправлен</p></DIV>"},
        {"<div class=page><p>№ <span class=\"tervik-number\"></span></p></div>", nullptr,
         "<div class=page><p>№ <span class=\"tervik-number\">6</span></p></DIV>"},
        {"<div class=page><p>№ <span class=\"tervik-number\">12-А</span></p></div>", "5",
         "<div class=page><p>№ <span class=\"tervik-number\">12-А</span></p></DIV>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        auto doc = MakeDocument(U("Договоры"));
        doc->registrationNumber.clear();
        doc->m_nRegNumber = 0;
        // The edit mode makes the filing treat the page as the user's own text with lower-case
        // tags; the closing "</DIV>" in the expected bodies comes from that cut.
        SetStoredViewMode(doc->body, ViewModeEditText);
        page.html = U(c.page);
        host.actions = {CardAction::Ok};
        host.edit = [&c](BinderRecordValues& values) {
            if (c.typed != nullptr) {
                values.numberText = U(c.typed);
                values.number = LeadingInteger(values.numberText);
            }
        };
        ASSERT_TRUE(SaveToBinder(*doc, host));
        const QList<StoredRecord> records = Records(U("Договоры"));
        ASSERT_FALSE(records.isEmpty());
        EXPECT_EQ(records.last().numberS, c.typed ? U(c.typed) : U("6"));
        EXPECT_TRUE(records.last().body.endsWith(U(c.body))) << records.last().body.toStdString();
    }
    CTervikDoc::SetRegisterServices(previous);
}

TEST_F(FilingTest, CancelWritesNothing)
{
    MakeBinder(U("Договоры"), {U("{город}")});
    auto doc = MakeDocument(U("Договоры"));
    host.actions = {CardAction::Cancel};
    EXPECT_FALSE(SaveToBinder(*doc, host));
    // The card was shown, so the empty table is the result of the cancel and not of a filing that
    // stopped earlier.
    EXPECT_EQ(host.shownBinders.size(), 1);
    EXPECT_TRUE(Records(U("Договоры")).isEmpty());
    EXPECT_TRUE(host.refreshed.isEmpty());
}

TEST_F(FilingTest, AnotherBinderChosenInTheCardFilesThere)
{
    MakeBinder(U("Договоры"), {U("{город}")});
    MakeBinder(U("Письма"), {U("{кавычки}"), U("{город}")});
    auto doc = MakeDocument(U("Договоры"));
    // Two cards in a row: the first asks for the other binder, the second is confirmed there.
    host.actions = {CardAction::OtherBinder, CardAction::Ok};
    host.otherBinder = U("Письма");
    EXPECT_TRUE(SaveToBinder(*doc, host));

    EXPECT_EQ(host.shownBinders, (QStringList{U("Договоры"), U("Письма")}));
    // The second card shows the values of the other binder's expressions.
    ASSERT_EQ(host.shownValues.size(), 2u);
    // The first expression of "Письма" is the one with the quotation marks, so the values were
    // filled anew and not carried over from the first card.
    EXPECT_EQ(host.shownValues[1].fields[0], U("ООО \"Альфа\""));
    EXPECT_TRUE(Records(U("Договоры")).isEmpty());
    const QList<StoredRecord> records = Records(U("Письма"));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].fields[1], U("Тверь"));
    // The document is linked to the binder it was filed in.
    EXPECT_EQ(LinkedBinder(doc->body), U("Письма"));
}

TEST_F(FilingTest, AFailingWriteIsReportedAndLeavesNothing)
{
    MakeBinder(U("Договоры"), {U("{город}")});
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(dbPath));
        // The trigger aborts an insert that carries a body, and SQLite then undoes that statement.
        // A filing that left a bare record behind would show up in the final check.
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TRIGGER refuse AFTER INSERT ON ") + db.QuotedTable(U("Договоры")) +
                               QStringLiteral(" WHEN NEW.Body IS NOT NULL BEGIN SELECT RAISE(ABORT, 'full'); END")));
    }
    auto doc = MakeDocument(U("Договоры"));
    host.actions = {CardAction::OkThenCancel};
    EXPECT_FALSE(SaveToBinder(*doc, host));
    EXPECT_FALSE(host.storeResult);
    // One message for the failed write; the cancel after it adds none.
    EXPECT_EQ(messages.Texts(), QStringList{FilingFailedText()});
    EXPECT_TRUE(Records(U("Договоры")).isEmpty());
}

TEST_F(FilingTest, FewerColumnRecordsFileTheMissingFieldsEmpty)
{
    // Three columns hold the number, the date and f1. The second expression finds no column in the
    // template, so f2 must be filed empty.
    MakeBinder(U("Короткая"), {U("{город}"), U("{кавычки}")}, 3);
    auto doc = MakeDocument(U("Короткая"));
    host.actions = {CardAction::Ok};
    EXPECT_TRUE(SaveToBinder(*doc, host));
    const QList<StoredRecord> records = Records(U("Короткая"));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].fields[0], U("Тверь"));
    EXPECT_EQ(records[0].fields[1], QString());
}

TEST_F(FilingTest, AMissingBinderIsChosenFirst)
{
    MakeBinder(U("Письма"), {U("{город}")});
    // The document is linked to a name for which no binder was made, which leads to the question
    // whether to choose one.
    auto doc = MakeDocument(U("Нет такой"));

    // No: nothing is filed, nothing asked further.
    messages.QueueReply(MsgReply::No);
    // The reply is queued before the call because the question is asked, and answered, inside it.
    EXPECT_FALSE(SaveToBinder(*doc, host));
    EXPECT_EQ(messages.Texts(), QStringList{FilingChooseBinderText()});
    EXPECT_EQ(host.chooseCalls, 0);

    // Yes and a library window that is cancelled.
    messages.Clear();
    messages.QueueReply(MsgReply::Yes);
    host.chooseConfirmed = false;
    EXPECT_FALSE(SaveToBinder(*doc, host));
    EXPECT_EQ(host.chooseCalls, 1);
    // A cancelled choice ends the filing before a card is shown.
    EXPECT_TRUE(host.shownBinders.isEmpty());

    // Yes and a binder chosen: it becomes the document's binder.
    messages.Clear();
    messages.QueueReply(MsgReply::Yes);
    host.chooseConfirmed = true;
    host.chooseName = U("Письма");
    host.actions = {CardAction::Ok};
    EXPECT_TRUE(SaveToBinder(*doc, host));
    // The chosen binder replaces the broken link in the document, so the next filing will not have
    // to ask.
    EXPECT_EQ(LinkedBinder(doc->body), U("Письма"));
    EXPECT_EQ(Records(U("Письма")).size(), 1);
}

TEST_F(FilingTest, ABinderWithoutItsTableReportsAndShowsNoCard)
{
    MakeBinder(U("Договоры"), {U("{город}")});
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(dbPath));
        // The table goes but the template file stays, so the binder is still found and the missing
        // table is noticed later, though before the card.
        ASSERT_TRUE(db.DeleteTable(U("Договоры")));
    }
    auto doc = MakeDocument(U("Договоры"));
    EXPECT_FALSE(SaveToBinder(*doc, host));
    EXPECT_TRUE(host.shownBinders.isEmpty());
    EXPECT_EQ(messages.Texts(), QStringList{FilingFailedText()});
}

// The binders would offer 42 as the next number.
class NextNumberStub : public IRegisterServices {
public:
    // Differs from the 15 that the document carries, so a number taken over by a failed filing
    // would show.
    int NextRegisterNumber(CTervikDoc&) override { return 42; }
};

// A filing that writes no record (the binders' database is a text file, the
// binder has no table, the card is cancelled) is reported as not filed and
// leaves the document as it was: its bytes, its number, its changed mark.
TEST_F(FilingTest, AFailedFilingChangesNothingInTheDocument)
{
    NextNumberStub numbers;
    IRegisterServices* previous = CTervikDoc::SetRegisterServices(&numbers);
    const QString folder = testenv::MakeTempFolder(QStringLiteral("filed-doc"));
    // Saves the document and returns the file's bytes. Comparing the saved form covers the parts
    // of the document that the separate checks below do not name.
    auto bytesOf = [&](CTervikDoc& doc, const QString& name) {
        const QString path = folder + QLatin1Char('/') + name;
        EXPECT_TRUE(doc.SaveFile(path));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    enum class Fault { DatabaseIsText, NoTable, CardCancelled };
    // The message is given with %1 where the path of the database goes; an empty one means that
    // nothing may be reported.
    const struct {
        Fault fault;
        const char* message;
    } cases[] = {
        {Fault::DatabaseIsText, "Не удалось открыть базу данных.\nФайл: \"%1\"\nПричина: файл базы данных поврежден или не является базой данных (file is not a database).\nДокумент не "
                                "подшит и остается открытым, как был."},
        {Fault::NoTable, "Не удалось создать запись о регистрации"},
        {Fault::CardCancelled, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.fault));
        // The database is made anew for each case, because the first one leaves a text file in its
        // place.
        QFile::remove(dbPath);
        ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
        // Without a table the template file must still be there, and it is the one left by the
        // case before. Put first, this case would ask for a binder instead of reporting the failed
        // record.
        if (c.fault != Fault::NoTable)
            MakeBinder(U("Договоры"), {U("{город}")});
        // The binder is made while the database is still good and the file is replaced afterwards,
        // since creating the table needs a working database.
        if (c.fault == Fault::DatabaseIsText) {
            QFile::remove(dbPath);
            QFile text(dbPath);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("это не база данных\n");
        }
        messages.Clear();
        host.shownBinders.clear();
        host.actions = {CardAction::Cancel};
        auto doc = MakeDocument(U("Договоры"));
        doc->m_nRegNumber = 15;
        doc->m_bEditBufferChanged = 0;
        // Taken after the number and the changed mark are set, so the later comparison sees the
        // filing's effect and not this preparation.
        const QByteArray before = bytesOf(*doc, U("before.adf"));

        // Starts as true, so the false expected below must have been written by SaveToBinder.
        bool filed = true;
        EXPECT_FALSE(SaveToBinder(*doc, host, &filed));
        EXPECT_FALSE(filed);
        // The card appears in the cancelled case alone; the two database faults are found before
        // it.
        EXPECT_EQ(host.shownBinders.size(), c.fault == Fault::CardCancelled ? 1 : 0);
        EXPECT_EQ(messages.Texts(), c.message[0] ? QStringList{U(c.message).arg(dbPath)} : QStringList());
        EXPECT_EQ(doc->registrationNumber, U("15"));
        EXPECT_EQ(doc->m_nRegNumber, 15);
        EXPECT_EQ(doc->m_bEditBufferChanged, 0);
        EXPECT_EQ(bytesOf(*doc, U("after.adf")), before);
    }
    CTervikDoc::SetRegisterServices(previous);
}

// The sample template linked to the shipped binder "Договоры": the date that the
// binder files, the document's own date (set with «Дата»), is the date that the
// contract's text shows and that it gives as {дата}.
TEST(FilingSample, TheSampleContractIsDatedWithTheDateTheBinderFiles)
{
    MessageRecorder messages; // no data folders here: the reference database is not found
    CTervikDoc doc;
    ASSERT_TRUE(doc.LoadFile(QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор оказания услуг.adf")));
    CTervikDoc binder;
    ASSERT_TRUE(binder.LoadFile(QStringLiteral(TERVIK_DATA_DIR "/archives/Договоры.adf")));
    EXPECT_EQ(LinkedBinder(doc.body), U("Договоры"));

    // The same day must come out in three shapes: as the number filed, as dd.MM.yyyy in {дата},
    // and in words in the contract. The second row shows the day padded to two digits, «01».
    for (const auto& [typed, day, line] :
         {std::tuple{"15.05.2025", QDate(2025, 5, 15), "«15» мая 2025"},
          std::tuple{"1 февраля 2026 г.", QDate(2026, 2, 1), "«01» февраля 2026"}}) {
        SCOPED_TRACE(typed);
        // Stands in for the «Дата» dialog: Store puts the typed date into the document, from which
        // both the binder and the text take it.
        progb::CDateAndNumberModel stand(doc);
        ASSERT_TRUE(stand.Store(U(typed), U("7")));
        BinderRecordValues values;
        // Fills the values from the document and the binder's template directly, without a card, a
        // host or a database.
        FillBinderRecord(values, doc, binder);
        ASSERT_TRUE(values.date.has_value());
        EXPECT_EQ(DateFromOleDate(*values.date), day);

        // The heading sets the document's variables; the next section writes the place and date.
        const CShell& text = doc.body.bodyTree;
        ASSERT_GE(text.GetCount(), 2);
        // Called for its side effect, so the result is dropped: expanding the heading sets the
        // variables that the two checks below read. It has to come first, and again on each pass,
        // because the date has changed.
        FiledFieldValue(doc, text.GetRaz(0)->header.text2);
        EXPECT_EQ(FiledFieldValue(doc, U("{дата}")), day.toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_TRUE(FiledFieldValue(doc, text.GetRaz(1)->header.text2).contains(U(line)))
            << FiledFieldValue(doc, text.GetRaz(1)->header.text2).toStdString();
    }
}

} // namespace filing_test
