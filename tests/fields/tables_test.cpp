// Tables in fields: the markup of table, row, cell and table-end fields, and
// sequences of them that must give the intended element tree.
#include "fieldtest.h"

namespace {

using fieldtest::FieldsTest;

// The element tree of an HTML text as "TABLE(TR(TD(FONT(FONT(B)))))": tag names
// in capitals, text left out, "/>" tags as leaves. An end tag that does not
// close the innermost open element, or an element left open, makes the result
// "unbalanced: …".
QString ElementTree(const QString& html)
{
    struct Node {
        QString name;
        QString children;
    };
    // The bottom entry is a nameless root that gathers the top-level elements, so open.back() is
    // valid before the first tag and a size of 1 means that nothing is open.
    std::vector<Node> open{{QString(), QString()}};
    qsizetype i = 0;
    while ((i = html.indexOf(QLatin1Char('<'), i)) >= 0) {
        const qsizetype close = html.indexOf(QLatin1Char('>'), i);
        if (close < 0)
            return QStringLiteral("unbalanced: no > after ") + html.mid(i);
        QString tag = html.mid(i + 1, close - i - 1);
        i = close + 1;
        const bool end = tag.startsWith(QLatin1Char('/'));
        const bool leaf = tag.endsWith(QLatin1Char('/'));
        if (end)
            tag.remove(0, 1);
        // The name ends at the first blank; removing the slash covers a leaf written without one,
        // as br/. Capitals let start and end tags match whatever their letter case.
        const QString name = tag.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('/')).toUpper();
        if (leaf) {
            open.back().children += name;
        } else if (!end) {
            open.push_back({name, QString()});
        } else {
            // The size is tested first, so the root is never popped and the message can say
            // "nothing". Only the innermost element may be closed; the stack is not searched
            // further down.
            if (open.size() < 2 || open.back().name != name)
                return QStringLiteral("unbalanced: </") + name + QStringLiteral("> closes ") +
                       (open.size() < 2 ? QStringLiteral("nothing") : open.back().name);
            // Copied before pop_back destroys the entry; its text then goes to the parent, now on
            // top. For an a holding b and a br leaf, A collects B, then BBR, and the root gets
            // A(BBR).
            const Node done = open.back();
            open.pop_back();
            open.back().children += done.name + (done.children.isEmpty() ? QString() : "(" + done.children + ")");
        }
    }
    if (open.size() != 1)
        return QStringLiteral("unbalanced: ") + open.back().name + QStringLiteral(" left open");
    return open.front().children;
}

class TablesTest : public FieldsTest {
protected:
    void SetUp() override
    {
        // One default entry is the state outside any table: a table end writes nothing, and a
        // first row or cell has nothing to close.
        composition.openTables.assign(1, CFieldTableState());
        composition.currentFontFace = QStringLiteral("Arial");
        composition.currentFontSize = QStringLiteral("12.0");
        composition.currentFontWeight = QStringLiteral("400");
        composition.currentFontStyle = QStringLiteral("normal");
    }
    void TearDown() override { composition.openTables.assign(1, CFieldTableState()); }
};

// Checks the helper itself, since the sequence tests depend on its verdict: wrong nesting, an
// element left open and an end tag with nothing open must each be reported.
TEST_F(TablesTest, TheTreeHelperSeesFaults)
{
    EXPECT_EQ(ElementTree(QStringLiteral("<a><b>x</b><br /></a>t")), QStringLiteral("A(BBR)"));
    EXPECT_TRUE(ElementTree(QStringLiteral("<a><b></a></b>")).startsWith(QStringLiteral("unbalanced")));
    EXPECT_TRUE(ElementTree(QStringLiteral("<a>")).startsWith(QStringLiteral("unbalanced")));
    EXPECT_TRUE(ElementTree(QStringLiteral("</a>")).startsWith(QStringLiteral("unbalanced")));
}

TEST_F(TablesTest, SequencesGiveTheIntendedTree)
{
    const QString cell = QStringLiteral("TD(FONT(FONT))");
    const QString boldCell = QStringLiteral("TD(FONT(FONT(B)))");
    const QString boldItalicCell = QStringLiteral("TD(FONT(FONT(B(I))))");
    struct Case {
        QString text;
        QString tree;
    };
    // No text closes a row or a cell itself; the next row, cell or table end must do it. In the
    // nested case the inner end closes only the inner table, so the ЯЧЕЙКА after it closes the
    // outer bold cell and joins the outer row.
    const std::vector<Case> cases = {
        {"{ТАБЛИЦА:}{СТРОКА:}{ЯЧЕЙКА:}a{ЯЧЕЙКА:}b{СТРОКА:}{ЯЧЕЙКА:}c{КОНЕЦТАБЛИЦЫ}",
         "TABLE(TR(" + cell + cell + ")TR(" + cell + "))"},
        {"{ТАБЛИЦА:}{СТРОКА:}{ЖИР ЯЧЕЙКА:}a{ЖИР КУРСИВ ЯЧЕЙКА:}b{СТРОКА:}{ЯЧЕЙКА:}c{:ТАБЛИЦА}",
         "TABLE(TR(" + boldCell + boldItalicCell + ")TR(" + cell + "))"},
        // The table end closes the last cell's bold and font elements.
        {"{TABLE:}{ROW:}{BOLD CELL:}x{ENDOFTABLE}", "TABLE(TR(" + boldCell + "))"},
        {"{ТАБЛИЦА:}{КОНЕЦТАБЛИЦЫ}", "TABLE"},
        {"{ТАБЛИЦА:}{СТРОКА:}{КОНЕЦТАБЛИЦЫ}", "TABLE(TR)"},
        // A row after a row with no cell between them.
        {"{ТАБЛИЦА:}{СТРОКА:}{СТРОКА:}{ЯЧЕЙКА:}{КОНЕЦТАБЛИЦЫ}", "TABLE(TRTR(" + cell + "))"},
        // A table in a cell of another table.
        {"{ТАБЛИЦА:}{СТРОКА:}{ЖИР ЯЧЕЙКА:}{ТАБЛИЦА:}{СТРОКА:}{ЯЧЕЙКА:}in{КОНЕЦТАБЛИЦЫ}{ЯЧЕЙКА:}out{КОНЕЦТАБЛИЦЫ}",
         "TABLE(TR(TD(FONT(FONT(B(TABLE(TR(" + cell + "))))))" + cell + "))"},
        // A table end without a table writes nothing.
        {"a{КОНЕЦТАБЛИЦЫ}b", ""},
    };
    for (const Case& c : cases) {
        // Open tables last from one Expand to the next, so a case that left one open would
        // otherwise spoil the tree of the case after it.
        composition.openTables.assign(1, CFieldTableState());
        EXPECT_EQ(ElementTree(Expand(c.text)), c.tree) << c.text.toStdString();
    }

    // A document whose font is bold and italic: every cell is.
    composition.currentFontWeight = QStringLiteral("700");
    composition.currentFontStyle = QStringLiteral("italic");
    EXPECT_EQ(ElementTree(Expand(QStringLiteral("{ТАБЛИЦА:}{СТРОКА:}{ЯЧЕЙКА:}{ЯЧЕЙКА:}{КОНЕЦТАБЛИЦЫ}"))),
              "TABLE(TR(" + boldItalicCell + boldItalicCell + "))");
}

// None of the three pieces is balanced alone. They are linked by composition.openTables, which
// must not be reset between the calls.
TEST_F(TablesTest, ATableMayRunOverSeveralTexts)
{
    // Clause by clause, each expanded on its own.
    QString html = Expand(QStringLiteral("{ТАБЛИЦА:}{СТРОКА:}{ЯЧЕЙКА:}1"));
    html += Expand(QStringLiteral("{СТРОКА:}{ЯЧЕЙКА:}2"));
    html += Expand(QStringLiteral("{КОНЕЦТАБЛИЦЫ}"));
    EXPECT_EQ(ElementTree(html), QStringLiteral("TABLE(TR(TD(FONT(FONT)))TR(TD(FONT(FONT))))"));
}

TEST_F(TablesTest, TableMarkup)
{
    struct Case {
        QString field;
        QString html;
    };
    // The values after the colon are the width and the cell padding, 100% and 4 when left out; the
    // third value in "500, 2, 9" does not show in the tag. A colour name comes out in capitals.
    const std::vector<Case> cases = {
        {"ТАБЛИЦА:", "<TABLE WIDTH='100%' CELLSPACING=0 CELLPADDING='4' STYLE='font-family:Arial;'>"},
        {"ТАБЛИЦА: 80%", "<TABLE WIDTH='80%' CELLSPACING=0 CELLPADDING='4' STYLE='font-family:Arial;'>"},
        {"ТАБЛИЦА: ,6", "<TABLE WIDTH='100%' CELLSPACING=0 CELLPADDING='6' STYLE='font-family:Arial;'>"},
        {"TABLE: 500, 2, 9", "<TABLE WIDTH='500' CELLSPACING=0 CELLPADDING='2' STYLE='font-family:Arial;'>"},
        {"ФИКСИРОВАННАЯ #EEEEEE ТАБЛИЦА: 100%, 2",
         "<TABLE WIDTH='100%' CELLSPACING=0 CELLPADDING='2' BGCOLOR='#EEEEEE' "
         "STYLE='font-family:Arial;table-layout:fixed;'>"},
        {"FIXED yellow TABLE:", "<TABLE WIDTH='100%' CELLSPACING=0 CELLPADDING='4' BGCOLOR='YELLOW' "
                                "STYLE='font-family:Arial;table-layout:fixed;'>"},
        // Values that are no colour, width or spacing are left out.
        {"#GGGGGG ТАБЛИЦА: 100%'>, 4'", "<TABLE WIDTH='100%' CELLSPACING=0 CELLPADDING='4' STYLE='font-family:Arial;'>"},
        {"RED'ONMOUSEOVER=X ТАБЛИЦА:", "<TABLE WIDTH='100%' CELLSPACING=0 CELLPADDING='4' STYLE='font-family:Arial;'>"},
    };
    for (const Case& c : cases) {
        const CMyCommand command = Command(c.field);
        ASSERT_EQ(command.kind, kCmdTableStart) << c.field.toStdString();
        CParser parser(&doc, &composition);
        EXPECT_EQ(parser.EvaluateCommand(command), c.html) << c.field.toStdString();
        // A table start leaves its table open, so the state is put back before the next case.
        composition.openTables.assign(1, CFieldTableState());
    }

    composition.currentLineHeight = QStringLiteral("0.196850");
    // The quotes, the semicolon and the colon are dropped while the x stays, giving Times New
    // Romanx, so this name neither ends the STYLE attribute nor adds a declaration.
    composition.currentFontFace = QStringLiteral("Times New Roman';x:'");
    CParser parser(&doc, &composition);
    EXPECT_EQ(parser.EvaluateCommand(Command(QStringLiteral("ТАБЛИЦА:"))),
              QStringLiteral("<TABLE WIDTH='100%' CELLSPACING=0 CELLPADDING='4' "
                             "STYLE='line-height:0.196850in;font-family:Times New Romanx;'>"));
}

TEST_F(TablesTest, RowMarkup)
{
    // The four rows share one state without a reset: the first has no row before it and writes
    // only its own tag, the later ones close their predecessor.
    CParser parser(&doc, &composition);
    EXPECT_EQ(parser.EvaluateCommand(Command(QStringLiteral("СТРОКА:"))), QStringLiteral("<TR>"));
    EXPECT_EQ(parser.EvaluateCommand(Command(QStringLiteral("СТРОКА: 30"))),
              QStringLiteral("</TR><TR STYLE='height:30px;'>"));
    EXPECT_EQ(parser.EvaluateCommand(Command(QStringLiteral("ROW: 12.5"))),
              QStringLiteral("</TR><TR STYLE='height:12.5px;'>"));
    // "30'" is no number, so the height is left out whole, not cut to 30, and the row is still
    // written.
    EXPECT_EQ(parser.EvaluateCommand(Command(QStringLiteral("ROW: 30'"))), QStringLiteral("</TR><TR>"));
}

TEST_F(TablesTest, CellMarkup)
{
    struct Case {
        QString field;
        QString html;
    };
    // The size stands both in the TD style and in the inner font. Where a cell has no span, two
    // blanks remain between TD and STYLE, and the comparison is exact.
    const QString fonts = QStringLiteral("<font face='Arial'><font style='font-size:%1;'>");
    // The first four values are the top, left, bottom and right borders in pixels, 0 writing none;
    // the fifth is the width. A positive sixth value is the column span, a negative one the row
    // span with the columns in the seventh: "-2,3" gives ROWSPAN 2 and COLSPAN 3. Size words add
    // up from 12: XX-SMALL takes off 3, LARGE with ШРИФТ+2 adds 1 and 2.
    const std::vector<Case> cases = {
        {"ЖИР ЦЕНТР ЯЧЕЙКА: 1,0,1,0,30%",
         "<TD  STYLE='width:30%;border-top:1px solid black;border-bottom:1px solid black;font-size:12.0pt;"
         "font-weight:700;font-style:normal;text-align:center;'>" + fonts.arg("12.0pt") + "<b>"},
        {"ЯЧЕЙКА: 0,0,0,0", "<TD  STYLE='font-size:12.0pt;font-weight:400;font-style:normal;'>" + fonts.arg("12.0pt")},
        {"ЯЧЕЙКА: 1,2,3,4",
         "<TD  STYLE='border-top:1px solid black;border-left:2px solid black;border-bottom:3px solid black;"
         "border-right:4px solid black;font-size:12.0pt;font-weight:400;font-style:normal;'>" + fonts.arg("12.0pt")},
        {"ЯЧЕЙКА: 0,0,0,0,50%,2",
         "<TD COLSPAN='2' STYLE='width:50%;font-size:12.0pt;font-weight:400;font-style:normal;'>" + fonts.arg("12.0pt")},
        {"ЯЧЕЙКА: 0,0,0,0,,-2,3",
         "<TD ROWSPAN='2' COLSPAN='3' STYLE='font-size:12.0pt;font-weight:400;font-style:normal;'>" +
             fonts.arg("12.0pt")},
        {"#FFFF00 КУРСИВ ПРАВ НИЗ ЯЧЕЙКА:",
         "<TD  STYLE='background-color: #FFFF00;font-size:12.0pt;font-weight:400;font-style:italic;"
         "text-align:right;vertical-align:bottom;'>" + fonts.arg("12.0pt") + "<i>"},
        {"ШИРИН ВЕРХ ЯЧЕЙКА:", "<TD  STYLE='font-size:12.0pt;font-weight:400;font-style:normal;"
                               "text-align:justify;vertical-align:top;'>" + fonts.arg("12.0pt")},
        {"XX-SMALL ЯЧЕЙКА:", "<TD  STYLE='font-size:9.0pt;font-weight:400;font-style:normal;'>" + fonts.arg("9.0pt")},
        {"LARGE ШРИФТ+2 ЯЧЕЙКА:", "<TD  STYLE='font-size:15.0pt;font-weight:400;font-style:normal;'>" + fonts.arg("15.0pt")},
        // Values that could end the attribute or the declaration are left out.
        {"#FF'ЯЧЕЙКА: 1';x,0,0,0,30%';x:'", "<TD  STYLE='font-size:12.0pt;font-weight:400;font-style:normal;'>" +
                                                fonts.arg("12.0pt")},
        {"ЯЧЕЙКА: 0,0,0,0,,2'x", "<TD  STYLE='font-size:12.0pt;font-weight:400;font-style:normal;'>" + fonts.arg("12.0pt")},
    };
    for (const Case& c : cases) {
        // Without this the previous case's cell would still be open, and its end tags would come
        // before the expected text.
        composition.openTables.assign(1, CFieldTableState());
        const CMyCommand command = Command(c.field);
        ASSERT_EQ(command.kind, kCmdCell) << c.field.toStdString();
        CParser parser(&doc, &composition);
        EXPECT_EQ(parser.EvaluateCommand(command), c.html) << c.field.toStdString();
    }
}

TEST_F(TablesTest, FontSizesStayInASaneRange)
{
    struct Case {
        QString documentSize;
        QString field;
        QString size;
    };
    // The steps are added to the document size and the sum is held between 1 and 144: 2 - 3 - 5 =
    // -6 becomes 1.0. A size that cannot be read counts as 12, so "абв" with ШРИФТ-1 gives 11.0.
    const std::vector<Case> cases = {
        {"2", "XX-SMALL ШРИФТ-5 ЯЧЕЙКА:", "1.0pt"},
        {"200.0pt", "XX-LARGE ЯЧЕЙКА:", "144.0pt"},
        {"", "ЯЧЕЙКА:", "12.0pt"},     // no size known: the default
        {"абв", "ШРИФТ-1 ЯЧЕЙКА:", "11.0pt"},
        {"10", "X-SMALL ЯЧЕЙКА:", "8.0pt"},   // X-SMALL alone counts -2
    };
    for (const Case& c : cases) {
        composition.openTables.assign(1, CFieldTableState());
        composition.currentFontSize = c.documentSize;
        CParser parser(&doc, &composition);
        const QString html = parser.EvaluateCommand(Command(c.field));
        EXPECT_TRUE(html.contains(QStringLiteral("font-size:") + c.size + QLatin1Char(';')))
            << c.field.toStdString() << " at " << c.documentSize.toStdString() << ": " << html.toStdString();
    }
}

TEST_F(TablesTest, ACellOutsideATableStillWritesItsCell)
{
    CParser parser(&doc, &composition);
    EXPECT_TRUE(parser.EvaluateCommand(Command(QStringLiteral("ЯЧЕЙКА:"))).startsWith(QStringLiteral("<TD ")));
    // The first cell is remembered although no table or row was begun, so this one first closes
    // its two fonts and its TD.
    const QString second = parser.EvaluateCommand(Command(QStringLiteral("ЯЧЕЙКА:")));
    EXPECT_TRUE(second.startsWith(QStringLiteral("</font></font></TD><TD "))) << second.toStdString();
}

} // namespace
