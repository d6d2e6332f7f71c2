// The binder page's table over a real binder database: its exact markup, the
// period and the orders of kinds 2 and 4, the columns shown and hidden, the
// cell values and captions (escaped, then the caption markers), the texts
// that stand in the table's place, and the end of a text after its last DIV.
#include <gtest/gtest.h>

#include <QList>
#include <cmath>
#include <functional>

#include "binderfixture.h"
#include "common/printqstring.h"
#include "programb/binderpage.h"
#include "composer/composer.h"

namespace binder_page_test {

using namespace binder_fixture;

// The left border stands only in the first header cell; the others draw none, so two neighbours
// share one line instead of doubling it. The 9.0pt is the table section's val0 from
// MakeBinderPage, so this constant fits only pages that keep the fixture's size.
const QString kFirstTh = QStringLiteral(
    "<TH STYLE=\"cursor:hand;border-bottom-style:solid;border-right-style:solid;border-left-style:solid;"
    "border-top-style:solid;border-width:1px;border-color:black;font-size:9.0pt;\">");
// Differs from the first header cell only in having no left border. Tests put it directly before a
// caption to prove that the cell is not the first one.
const QString kOtherTh = QStringLiteral(
    "<TH STYLE=\"cursor:hand;border-bottom-style:solid;border-right-style:solid;border-top-style:solid;"
    "border-width:1px;border-color:black;font-size:9.0pt;\">");
// The three cell endings begin with a blank and close the tag, so each can be joined straight
// after the quote that ends onClick. This one belongs to a first cell that is not the number
// column.
const QString kFirstTdStyle = QStringLiteral(" CLASS=\"bd-f\">");
const QString kOtherTdStyle = QStringLiteral(" CLASS=\"bd-c\">");
// Used for the cell of column 0, which is also first in its row, so its rule draws the left border
// as bd-f does and a second rule forbids line breaks.
const QString kNumberTdStyle = QStringLiteral(" CLASS=\"bd-n\">");
// The styles of the rows and cells, once before the first row.
const QString kRowStyles = QStringLiteral(
    "<STYLE>TR.bd-aliceblue{background-color:aliceblue; text-align:left; vertical-align:top;}"
    "TR.bd-white{background-color:white; text-align:left; vertical-align:top;}"
    "TD.bd-f,TD.bd-n{cursor:hand;border-left-style:solid;border-bottom-style:solid;border-right-style:solid;"
    "border-width:1px;border-color:black;font-size:9.0pt;}"
    "TD.bd-c{cursor:hand;border-bottom-style:solid;border-right-style:solid;border-width:1px;border-color:black;"
    "font-size:9.0pt;}TD.bd-n{white-space:nowrap;}</STYLE>");
// The top margin is the section's val4 in inches: 5 mm * 0.03937 = 0.196850. The style attribute
// stands in single quotes while the attributes before it use double quotes; the tests compare the
// text to the last character, so the quotes matter as much as the values.
const QString kTableStart = QStringLiteral(
    "<TABLE CELLPADDING=\"5\" CELLSPACING=\"0\" WIDTH=100% STYLE='font-family:Tahoma;font-size:9.0pt;"
    "font-weight:400;font-style:normal; background-color:white;cursor:hand;border-style:solid;border-width:1px;"
    "border-color:black;margin-top:0.196850in;margin-left:0.000000in;'>");

// The tests change the fixture's document or add records, then call Table() again. Nothing is
// cached here: every call builds the markup anew from the document and the database as they are at
// that moment.
class BinderPageTest : public BinderFixture {
protected:
    // Opens a connection of its own for each call, read-only, and closes it on return. Records
    // that Add() wrote through another connection before the call are therefore seen, and no
    // connection stays open between the steps of a test.
    QString Table()
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(dbPath, false, true));
        return BuildBinderTable(*doc, &db);
    }

    // The header expected for the fixture's unchanged columns: №, Дата and Документ. Примечание
    // has flag 2 and so gets no header cell although its row cells are shown. The colour is passed
    // in because it depends on the document's kind, and the click handler sits on THEAD once, not
    // on each cell.
    QString Header(const char* colour)
    {
        return QStringLiteral("<THEAD ALIGN=\"center\" BGCOLOR=\"") + QString::fromUtf8(colour)
               + QStringLiteral("\" onClick='window.external.Stolbzy(0)'>") + kFirstTh + U("№</TH>") + kOtherTh
               + U("Дата<br>документа</TH>") + kOtherTh + U("Документ</TH></THEAD>");
    }

    // The text of every cell of the rows, in order.
    static QStringList Cells(const QString& html)
    {
        // The pattern takes everything up to the nearest closing TD, and the dot does not match a
        // line break, so a cell that held one would be missing from the list. It also needs
        // attributes without a ">" in them, which holds for the ids and class names the cells
        // carry.
        QStringList cells;
        static const QRegularExpression cell(QStringLiteral("<TD[^>]*>(.*?)</TD>"));
        QRegularExpressionMatchIterator it = cell.globalMatch(html);
        while (it.hasNext())
            cells << it.next().captured(1);
        return cells;
    }
};

// Compares the whole table, character by character; the other tests mostly look for fragments. A
// deliberate change of the markup has to be made here and in the constants above.
TEST_F(BinderPageTest, OneRecordGivesTheExactTable)
{
    // The record fills f1 and f2, which land in the third and fourth cells. 5 March 2024 must come
    // out as 05.03.2024, with the leading zeros of day and month.
    const int id = Add({12, U("12"), Day(2024, 3, 5), {U("Договор поставки"), U("срочно")}});
    const QString ids = QString::number(id);
    // The number cell calls Direc and the other three call CardKontr, each with the record's
    // BookID. The id is the one Add() returned, not a fixed 1, so the expectation does not depend
    // on how the table numbers its records.
    const QString expected =
        kTableStart + Header("lightsteelblue") + kRowStyles + QStringLiteral("<TR CLASS=\"bd-aliceblue\">")
        + QStringLiteral("<TD ALIGN=\"right\" WIDTH=\"2%\" onClick='window.external.Direc(") + ids
        + QStringLiteral(")'") + kNumberTdStyle + QStringLiteral("12</TD>")
        + QStringLiteral("<TD ALIGN=\"center\" WIDTH=\"5%\" onClick='window.external.CardKontr(") + ids
        + QStringLiteral(")'") + kOtherTdStyle + QStringLiteral("05.03.2024</TD>")
        + QStringLiteral("<TD onClick='window.external.CardKontr(") + ids + QStringLiteral(")'") + kOtherTdStyle
        + U("Договор поставки</TD>") + QStringLiteral("<TD onClick='window.external.CardKontr(") + ids
        + QStringLiteral(")'") + kOtherTdStyle + U("срочно</TD></TR></TABLE>");
    EXPECT_EQ(Table(), expected);
}

// Without rows the row styles are left out as well: the closing TABLE follows the header directly.
// A page that wrote kRowStyles regardless would fail here.
TEST_F(BinderPageTest, AnEmptyPeriodGivesTheHeaderOnly)
{
    // The two records stand just outside the period of 1 to 31 March: one is a minute before its
    // first day, the other at the first moment after its last day.
    Add({1, U("1"), Day(2024, 2, 29, 23, 59), {}});
    Add({2, U("2"), Day(2024, 4, 1), {}});
    EXPECT_EQ(Table(), kTableStart + Header("lightsteelblue") + QStringLiteral("</TABLE>"));

    // The same records and period under the other kind change only the header's colour, from
    // lightsteelblue to #9ACFBB.
    doc->documentKind = DocKindExtract;
    EXPECT_EQ(Table(), kTableStart + Header("#9ACFBB") + QStringLiteral("</TABLE>"));

    // A period that is no range of dates lists nothing.
    Add({3, U("3"), Day(2024, 3, 10), {}});
    // The record of 10 March lies inside the period set until now, so only the NaN end can keep it
    // out. The header still appears, as for any empty period.
    doc->body.settingsTree.header.real2 = std::nan("");
    EXPECT_EQ(Table(), kTableStart + Header("#9ACFBB") + QStringLiteral("</TABLE>"));
}

TEST_F(BinderPageTest, TheTableStyleFollowsTheTableSection)
{
    struct Case {
        uint16_t size, italic, bold, before, indent;
        double indentPart;
        const char* style;
    };
    // Lengths are millimetres times 0.03937, printed with six decimals, and the left margin adds
    // the whole and the fractional part first: (10 + 2.5) * 0.03937 = 0.492125. The factor is not
    // 1/25.4, as the last row shows: 25.4 mm gives 0.999998 and not 1. Each row names only the
    // piece of the style it is about; the rest is free to differ.
    const Case cases[] = {
        {9, 0, 0, 5, 0, 0.0, "font-size:9.0pt;font-weight:400;font-style:normal;"},
        {12, 1, 1, 0, 0, 0.0, "font-size:12.0pt;font-weight:700;font-style:italic;"},
        {10, 0, 0, 0, 0, 0.0, "margin-top:0.000000in;margin-left:0.000000in;'>"},
        {10, 0, 0, 10, 10, 2.5, "margin-top:0.393700in;margin-left:0.492125in;'>"},
        {10, 0, 0, 1, 0, 25.4, "margin-top:0.039370in;margin-left:0.999998in;'>"},
    };
    // One record is needed because the row and cell styles counted below are written only when
    // there is a row.
    Add({1, U("1"), Day(2024, 3, 2), {U("x")}});
    for (const Case& c : cases) {
        // All six values are set on every pass, so nothing is carried over from the case before.
        CPun& typo = TableTypography();
        typo.val0 = c.size;
        typo.val1 = c.italic;
        typo.val2 = c.bold;
        typo.val4 = c.before;
        typo.val5 = c.indent;
        typo.real2 = c.indentPart;
        const QString html = Table();
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.style))) << c.style << "\n" << html.left(400).toStdString();
        // Every cell of the header and the rows takes the section's size: the
        // header cells' own styles and the rows' two cell classes.
        EXPECT_EQ(html.count(QStringLiteral("font-size:%1.0pt;\"").arg(c.size)), 3) << c.style;
        // One rule is shared by bd-f and bd-n and the other is for bd-c, hence two. The header
        // cells counted above are told apart by the double quote that follows the size there,
        // where a brace follows it here.
        EXPECT_EQ(html.count(QStringLiteral("font-size:%1.0pt;}").arg(c.size)), 2) << c.style;
        // One number cell here and three bd-c cells below (date, document, note) make up the four
        // cells of the single row.
        EXPECT_EQ(html.count(kNumberTdStyle), 1) << c.style;
        EXPECT_EQ(html.count(QStringLiteral(" CLASS=\"bd-c\">")), 3) << c.style;
    }
    // The field language drops every double quote of a field's value: the
    // table's style, blanks and all, stands in single quotes, so a face with
    // blanks and quotes stays one attribute.
    TableTypography().text3 = QStringLiteral("Times New Roman'\"");
    // The single quote has to become &#39; because it would otherwise end the attribute, and the
    // double quote becomes &quot; so that it is no bare quote to be dropped. The check stops at
    // "font-size:" since the size is left over from the last case.
    EXPECT_TRUE(Table().contains(QStringLiteral("STYLE='font-family:Times New Roman&#39;&quot;;font-size:")));
}

// Number and date order disagree on purpose: the record with the lowest number inside the period
// has the latest date. An order by the wrong column, or by the order of adding, gives another
// list.
TEST_F(BinderPageTest, ThePeriodTakesBothEndsWholeInTheKindsOrder)
{
    // Added out of order; the page orders them.
    const int lastDayEvening = Add({2, U("2"), Day(2024, 3, 31, 18, 30), {}});
    // Dated exactly at the period's start, so the lower end must be inclusive. The record of 18:30
    // on 31 March is later than the stored end, which is midnight at the start of that day; it is
    // listed only if the end is taken to the close of its day.
    const int firstDay = Add({5, U("5"), Day(2024, 3, 1), {}});
    Add({1, U("1"), Day(2024, 2, 29, 23, 59), {}});
    // Midnight of 1 April is the first moment past the period. Together with the evening of 31
    // March it fixes the upper end: all of the last day, but nothing of the next.
    Add({9, U("9"), Day(2024, 4, 1, 0, 0), {}});
    // Two records share 15 March and the higher number is added first, so the register's order
    // must settle equal dates by number: 3 before 7.
    const int middleHigh = Add({7, U("7"), Day(2024, 3, 15), {}});
    const int middleLow = Add({3, U("3"), Day(2024, 3, 15), {}});

    doc->documentKind = DocKindRegister;
    // A register goes by date and then number, which gives the numbers 5, 3, 7, 2.
    EXPECT_EQ(RowIds(Table()), (QList<int>{firstDay, middleLow, middleHigh, lastDayEvening}));

    doc->documentKind = DocKindExtract;
    // An extract goes by number alone, whatever the dates: 2, 3, 5, 7.
    EXPECT_EQ(RowIds(Table()), (QList<int>{lastDayEvening, middleLow, firstDay, middleHigh}));
}

TEST_F(BinderPageTest, RowsAlternateTheKindsColours)
{
    // Three rows are the fewest that show the tint coming back after a white row.
    for (int i = 1; i <= 3; ++i)
        Add({i, QString::number(i), Day(2024, 3, i), {}});
    struct Case {
        DocumentKind kind;
        const char* tint;
    };
    for (const Case& c : {Case{DocKindRegister, "aliceblue"}, Case{DocKindExtract, "honeydew"}}) {
        doc->documentKind = c.kind;
        static const QRegularExpression rowColour(QStringLiteral("<TR CLASS=\"bd-([a-z]*)\">"));
        QStringList colours;
        // The iterator keeps its own copy of the text it searches, so it may outlive the temporary
        // returned by Table().
        QRegularExpressionMatchIterator it = rowColour.globalMatch(Table());
        while (it.hasNext())
            colours << it.next().captured(1);
        const QString tint = QString::fromUtf8(c.tint);
        EXPECT_EQ(colours, (QStringList{tint, QStringLiteral("white"), tint})) << c.tint;
    }
}

// The alignment is read from column 0's val3 but is written into the row rules, so it reaches
// every cell without an ALIGN of its own. Values 0 to 3 choose left, center, right and justify; 4
// and 65535, the largest value the field holds, fall back to left.
TEST_F(BinderPageTest, ColumnZerosAlignmentAppliesToEveryRow)
{
    // The rules that are searched for exist only when at least one row is written.
    Add({1, U("1"), Day(2024, 3, 2), {}});
    const std::pair<uint16_t, const char*> cases[] = {
        {0, "left;"}, {1, "center;"}, {2, "right;"}, {3, "justify;"}, {4, "left;"}, {65535, "left;"}};
    for (const auto& [value, alignment] : cases) {
        Column(0).val3 = value;
        const QString rule = QStringLiteral("; text-align:") + QString::fromUtf8(alignment)
                             + QStringLiteral(" vertical-align:top;}");
        // The tinted rule and the white rule are checked separately, since a single row uses only
        // the tinted one and a mistake in the other would not show in the rows.
        EXPECT_TRUE(Table().contains(QStringLiteral("{background-color:aliceblue") + rule)) << value;
        EXPECT_TRUE(Table().contains(QStringLiteral("{background-color:white") + rule)) << value;
    }
}

// The roles of the first cell go by position among the shown columns, not by column number: the
// left border and the Direc handler move to the date when № is hidden.
TEST_F(BinderPageTest, WithColumnZeroHiddenTheDateCellOpensTheText)
{
    const int id = Add({4, U("4"), Day(2024, 3, 9), {U("Акт")}});
    // Flag 0 removes a column from the header and the rows alike.
    Column(0).flag = 0;
    const QString html = Table();
    const QString ids = QString::number(id);
    EXPECT_FALSE(html.contains(U(">№</TH>")));
    EXPECT_TRUE(html.contains(QStringLiteral("\" onClick='window.external.Stolbzy(0)'>") + kFirstTh
                              + U("Дата<br>документа</TH>")));
    // The date cell is the first: it opens the text, has neither ALIGN nor
    // WIDTH, and the next cell opens the card.
    EXPECT_TRUE(html.contains(QStringLiteral("<TR CLASS=\"bd-aliceblue\"><TD onClick='window.external.Direc(") + ids + QStringLiteral(")'")
                              + kFirstTdStyle + QStringLiteral("09.03.2024</TD><TD onClick='window.external.CardKontr(")
                              + ids + QStringLiteral(")'") + kOtherTdStyle + U("Акт</TD>")))
        << html.toStdString();
    // Exactly one Direc per row is what lets RowIds() stand for the list of rows in the other
    // tests.
    EXPECT_EQ(RowIds(html), QList<int>{id});
}

// A number such as "17/11-У" stays on one line in its narrow column: every
// row's number cell, and only it, is in the class whose rule forbids breaks.
TEST_F(BinderPageTest, NumberCellsNeverBreak)
{
    // Both texts have places where a browser may break a line, the slash and the hyphen, and the
    // long f1 beside the first one presses on the narrow column.
    const int first = Add({17, U("17/11-У"), Day(2024, 3, 2), {U("Договор возмездного оказания услуг")}});
    const int second = Add({18, U("18/11-АБВ"), Day(2024, 3, 3), {U("Акт")}});
    const QString html = Table();
    EXPECT_TRUE(html.contains(QStringLiteral("TD.bd-n{white-space:nowrap;}")));
    for (const auto& [id, number] : {std::pair{first, U("17/11-У")}, std::pair{second, U("18/11-АБВ")}})
        EXPECT_TRUE(html.contains(QStringLiteral("window.external.Direc(") + QString::number(id) + QStringLiteral(")'")
                                  + kNumberTdStyle + number + QStringLiteral("</TD>")))
            << number.toStdString();
    EXPECT_EQ(html.count(QStringLiteral("bd-n")), 4); // the two rules and the two number cells
}

// Flag 0 hides a column, 1 gives it a header cell and row cells, 2 gives row cells only. Column 2
// shows f1, so column n shows f(n-1) from there on: columns 4 and 5 are f3 and f4.
TEST_F(BinderPageTest, ColumnFlagsDecideHeaderCellsAndRowCells)
{
    Add({1, U("1"), Day(2024, 3, 2), {U("a"), U("b"), U("c")}});
    Column(4).flag = 2;  // f3: a cell in every row, no header cell
    Column(4).text1 = U("Скрытый заголовок");
    Column(5).flag = 1;  // f4: both
    Column(5).text1 = U("Срок");
    const QString html = Table();
    // The blank after TH keeps THEAD out of the count. The four are №, Дата, Документ and Срок.
    EXPECT_EQ(html.count(QStringLiteral("<TH ")), 4);
    EXPECT_FALSE(html.contains(U("Примечание")));
    EXPECT_FALSE(html.contains(U("Скрытый заголовок")));
    EXPECT_TRUE(html.contains(U(">Срок</TH>")));
    // Six cells against four header cells, because the two columns with flag 2 have no header. The
    // record gives no f4, so its cell holds &nbsp; and does not vanish.
    EXPECT_EQ(Cells(html), (QStringList{U("1"), U("02.03.2024"), U("a"), U("b"), U("c"), U("&nbsp;")}));
}

// The order matters: with the markers applied first, the br they produce would itself be escaped
// and shown as text.
TEST_F(BinderPageTest, CaptionsAreEscapedThenTheirMarkersApply)
{
    Add({1, U("1"), Day(2024, 3, 2), {}});
    // A caption loses its leading blanks but keeps a trailing one, and one with nothing left to
    // show becomes &nbsp;. The second row's marker is {\}, written with a doubled backslash in
    // C++, and breaks the line just as {/} does.
    const std::pair<const char*, const char*> cases[] = {
        {"Дата{/}документа", "Дата<br>документа"},
        {"Дата{\\}документа", "Дата<br>документа"},
        {"{}", "&nbsp;"},
        {"", "&nbsp;"},
        {"   ", "&nbsp;"},
        {"  Сумма ", "Сумма "},
        {"a<b>&c{/}\"d\"", "a&lt;b&gt;&amp;c<br>&quot;d&quot;"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
    };
    for (const auto& [caption, shown] : cases) {
        Column(2).text1 = U(caption);
        // Searching from the cell's opening tag to its closing one makes the caption match as a
        // whole, so an extra blank or leftover marker fails.
        EXPECT_TRUE(Table().contains(kOtherTh + U(shown) + QStringLiteral("</TH>"))) << caption;
    }
}

TEST_F(BinderPageTest, CellValuesAreShownAsPlainText)
{
    struct Case {
        QVariant numberText;
        QVariant date;
        QVariant f1;
        const char* number;
        const char* dateText;
        const char* f1Text;
    };
    // A number text of "0" counts as no number and shows as a blank cell, while "007" keeps its
    // zeros. Number texts are trimmed, a time of day is dropped from the date, and NULL, empty or
    // blank values give &nbsp;. The last row shows the difference from captions: {/} in a record's
    // value is plain text and stays as typed.
    const Case cases[] = {
        {U("0"), Day(2024, 3, 2), U("a"), "&nbsp;", "02.03.2024", "a"},
        {U("   "), Day(2024, 3, 2), U("  Лево"), "&nbsp;", "02.03.2024", "Лево"},
        {U("007"), Day(2024, 3, 2, 13, 45), U(""), "007", "02.03.2024", "&nbsp;"},
        {U(" 12/А "), Day(2024, 3, 2), QVariant(), "12/А", "02.03.2024", "&nbsp;"},
        {QVariant(), Day(2024, 3, 2), U("<script>alert('x')</script>"), "&nbsp;", "02.03.2024",
         "&lt;script&gt;alert('x')&lt;/script&gt;"},
        {U("<b>1</b>"), Day(2024, 3, 2), U("x < 5 & y > 3 {/}"), "&lt;b&gt;1&lt;/b&gt;", "02.03.2024",
         "x &lt; 5 &amp; y &gt; 3 {/}"},
    };
    for (const Case& c : cases) {
        {
            // The inner block closes the writing connection before Table() opens its own.
            CDaoDatabase db;
            ASSERT_TRUE(db.Open(dbPath));
            ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM ") + db.QuotedTable(BinderName())));
            // Written by hand instead of through Add(), whose fields are strings and cannot pass
            // an f1 of NULL.
            ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO ") + db.QuotedTable(BinderName())
                                       + QStringLiteral(" (Number, NumberS, Date, f1) VALUES (1, ?, ?, ?)"),
                                   {c.numberText, c.date, c.f1}));
        }
        const QStringList cells = Cells(Table());
        // An assertion and not an expectation, because at() below must not be called with an index
        // past the end. The fourth cell is f2, which no case sets.
        ASSERT_EQ(cells.size(), 4) << c.number;
        EXPECT_EQ(cells.at(0), U(c.number));
        EXPECT_EQ(cells.at(1), U(c.dateText));
        EXPECT_EQ(cells.at(2), U(c.f1Text));
    }
}

// The cases also fix the order of the checks. An empty title is reported even without a database,
// so the name comes first; a template's kind without a database gives an empty text, so the
// database comes before the kind and the table.
TEST_F(BinderPageTest, TheTextsThatStandInTheTablesPlace)
{
    Add({1, U("1"), Day(2024, 3, 2), {}});
    struct Case {
        const char* what;
        // Receives the test itself, so that a case can change its document.
        std::function<void(BinderPageTest&)> change;
        bool withDb;
        QString result;
    };
    const QString missing = BinderTableMissingText();
    const Case cases[] = {
        {"no database", [](BinderPageTest&) {}, false, QString()},
        {"empty title", [](BinderPageTest& t) { t.doc->SetTitle(QString()); }, true, BinderNameMissingText()},
        {"blank title", [](BinderPageTest& t) { t.doc->SetTitle(QStringLiteral(" \t ")); }, true,
         BinderNameMissingText()},
        {"empty title, no database", [](BinderPageTest& t) { t.doc->SetTitle(QString()); }, false,
         BinderNameMissingText()},
        {"no such table", [](BinderPageTest& t) { t.doc->SetTitle(U("Письма")); }, true, missing},
        {"a template's kind", [](BinderPageTest& t) { t.doc->documentKind = DocKindTemplate; }, true, missing},
        {"a template's kind, no database", [](BinderPageTest& t) { t.doc->documentKind = DocKindTemplate; }, false,
         QString()},
        {"a quote in the name", [](BinderPageTest& t) { t.doc->SetTitle(U("Договоры\" --")); }, true, missing},
        {"a slash in the name", [](BinderPageTest& t) { t.doc->SetTitle(U("../Договоры")); }, true, missing},
    };
    for (const Case& c : cases) {
        // A new document for each case, since the changes to title and kind would otherwise pile
        // up.
        doc = std::make_unique<CTervikDoc>();
        MakeBinderPage(*doc, DocKindRegister);
        c.change(*this);
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(dbPath, false, true));
        EXPECT_EQ(BuildBinderTable(*doc, c.withDb ? &db : nullptr), c.result) << c.what;
    }
    EXPECT_TRUE(messages.Texts().isEmpty());

    // A leading blank of the title is not part of the name.
    doc->SetTitle(QStringLiteral("  ") + BinderName());
    doc->documentKind = DocKindRegister;
    EXPECT_EQ(RowIds(Table()).size(), 1);
}

TEST_F(BinderPageTest, ANameWithASlashIsRefusedEvenWhenSuchATableExists)
{
    // The table is really created and filled, so the missing-table text can only come from the
    // refusal of the name, not from a failed lookup.
    const QString name = U("Архив/2024");
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(dbPath));
        ASSERT_TRUE(db.CreateTable(name, BinderRecordFields())) << db.LastError().toStdString();
    }
    Add({1, U("1"), Day(2024, 3, 2), {}}, name);
    doc->SetTitle(name);
    EXPECT_EQ(Table(), BinderTableMissingText());
}

// A table whose columns are not a binder record's is told apart from a
// missing table; names differing only in case, and columns after the
// record's, still give the table.
TEST_F(BinderPageTest, ATableWithOtherColumnsIsNotCalledMissing)
{
    using Fields = QList<CDaoFieldInfo>;
    struct Case {
        const char* what;
        std::function<void(Fields&)> change; // null: no table at all
        QString result;                      // empty: the table itself
    };
    // Kept apart from the missing-table text because the two tell the user different things: the
    // table is there but cannot be read as a binder.
    const QString columns = BinderTableColumnsText();
    const Case cases[] = {
        {"no table", nullptr, BinderTableMissingText()},
        {"the last free field missing", [](Fields& f) { f.removeLast(); }, columns},
        {"only the first five", [](Fields& f) { f = f.mid(0, 5); }, columns},
        {"the date renamed", [](Fields& f) { f[3].name = QStringLiteral("Datum"); }, columns},
        {"a free field renamed", [](Fields& f) { f[20].name = QStringLiteral("f99"); }, columns},
        {"number and number text swapped", [](Fields& f) { f.swapItemsAt(1, 2); }, columns},
        {"a column put in front", [](Fields& f) {
             // A copy of a valid field, with only the name changed, makes a column the database
             // accepts, so the outcome rests on its position alone.
             CDaoFieldInfo extra = f.at(5);
             extra.name = QStringLiteral("Лишний");
             f.insert(1, extra);
         }, columns},
        {"names in other case", [](Fields& f) {
             for (CDaoFieldInfo& field : f)
                 field.name = field.name.toUpper();
         }, QString()},
        {"a column after the record's", [](Fields& f) {
             CDaoFieldInfo extra = f.at(5);
             extra.name = QStringLiteral("Примечание");
             f.append(extra);
         }, QString()},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new table name per case, "Подшивка 1" and so on, so that no case meets the table of an
        // earlier one.
        const QString name = U("Подшивка ") + QString::number(++n);
        Fields fields = BinderRecordFields();
        if (c.change) {
            c.change(fields);
            CDaoDatabase db;
            ASSERT_TRUE(db.Open(dbPath));
            ASSERT_TRUE(db.CreateTable(name, fields)) << c.what << ": " << db.LastError().toStdString();
        }
        doc->SetTitle(name);
        const QString table = Table();
        // The accepted tables hold no records, so the whole result is the start, the header and
        // the end; comparing both ends is enough to tell it from a message text.
        if (c.result.isEmpty())
            EXPECT_TRUE(table.startsWith(kTableStart) && table.endsWith(QStringLiteral("</TABLE>"))) << c.what;
        else
            EXPECT_EQ(table, c.result) << c.what;
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(dbPath, false, true));
        // The direct check answers false for an absent table too, where the page gives a separate
        // text. So true is expected only when a table was made and the page accepted it.
        EXPECT_EQ(BinderTableColumnsMatch(db, name), c.change && c.result.isEmpty()) << c.what;
    }
    // Were the two texts equal, the cases above could not tell the two causes apart.
    EXPECT_NE(BinderTableColumnsText(), BinderTableMissingText());
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(BinderPageTest, WithoutATableSectionTheUserIsToldAndNothingIsShown)
{
    Add({1, U("1"), Day(2024, 3, 2), {}});
    // Only the section's kind is changed; the section itself stays, so it is the kind that marks
    // the table section.
    TableTypography().kind = 0;
    EXPECT_EQ(Table(), QString());
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Таблица не найдена")});

    messages.Clear();
    doc->body.bodyTree.sections.RemoveAll();
    // No database alone is silent, as the cases of the texts above show. The message here proves
    // that the section is looked for before the database.
    EXPECT_EQ(BuildBinderTable(*doc, nullptr), QString());
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Таблица не найдена")});
}

TEST_F(BinderPageTest, ARecordWithoutADateIsInNoPeriod)
{
    Add({1, U("1"), QVariant(), {}});
    // A record without a date is in no period.
    EXPECT_TRUE(RowIds(Table()).isEmpty());
}

// The closing tag is matched by its beginning and in capitals only: "</DI" is enough, while
// "</div>" and "</Div>" are passed over. Whatever followed is replaced by a whole "</DIV>", so
// "text</DI" becomes "text</DIV>". A text without such a tag comes back unchanged.
TEST(TruncateAfterLastDiv, EndsTheTextAfterItsLastDivBlock)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<DIV>a</DIV></BODY></HTML>", "<DIV>a</DIV>"},
        {"<div>a</div></body></html>", "<div>a</div></body></html>"},
        {"<DIV>a</DIV><P>x</P><DIV>b</DIV>\r\n<P>y</P>", "<DIV>a</DIV><P>x</P><DIV>b</DIV>"},
        {"<DIV>a</DIVX><P>tail", "<DIV>a</DIV>"},
        {"text</DI", "text</DIV>"},
        {"<DIV>a</Div></DIV", "<DIV>a</Div></DIV>"},
        {"<DIV>never closed", "<DIV>never closed"},
        {"", ""},
    };
    for (const auto& [text, result] : cases)
        EXPECT_EQ(TruncateAfterLastDiv(QString::fromUtf8(text)), QString::fromUtf8(result)) << text;
}

} // namespace binder_page_test
