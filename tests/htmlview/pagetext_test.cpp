/*
 * Checks the texts the view makes from a document: page measures in inches, header and footer
 * DIVs, the standalone page, the edit page and status texts. The fixture builds a page set-up
 * record with six header and footer definitions, and its tests change those records before they
 * ask for the HTML. The standalone tests work on HTML strings, and one sends its result on through
 * the edit page to see that no text is lost. Current program, look and highlighting are
 * process-wide state, so the tests that change them matter to those that run later.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "composer/composer.h"
#include "htmlview/pagetext.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

// A document whose page set-up is 210 × 297 mm with margins left 20, right
// 20, top 10, bottom 19, and six header/footer definitions.
class PageText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first section of the settings tree holds the page set-up in its header record, and
        // its paragraphs are the header and footer definitions.
        CRaz* setup = doc.body.settingsTree.sections.Add();
        CPun& page = setup->header;
        // Measures are in millimetres: real1 is the page width, val0 its height, val4 the top
        // margin, val2 the bottom one, and val3 and val5 the two side margins.
        page.real1 = 210;
        page.val0 = 297;
        page.val2 = 19;
        page.val3 = 20;
        page.val4 = 10;
        page.val5 = 20;
        for (int i = 0; i < 6; ++i)
            setup->paragraphs.Add();
        // In a definition text3 is the font face, val0 the size in points and val4 the distance
        // from the page edge in millimetres. Definitions 0 and 1 get different values so that a
        // test can see which of them shaped a DIV.
        Definition(0).text3 = QStringLiteral("Arial");
        Definition(0).val0 = 8;
        Definition(0).val4 = 5;
        Definition(1).text3 = QStringLiteral("Times New Roman");
        Definition(1).val0 = 10;
        Definition(1).val4 = 12;
    }
    // Gives the record itself, so a test writes straight into the document. The index must be 0 to
    // 5 and SetUp must have run, since neither the section nor the paragraph is checked.
    CPun& Definition(int i) { return doc.body.settingsTree.GetRaz(0)->GetPar(i)->header; }

    CTervikDoc doc;
};

} // namespace

TEST_F(PageText, PageParametersInInches)
{
    const CPun& setup = PageSetupRecord(doc);
    // The expected texts rest on 0.03937 inches per millimetre: 210 × 0.03937 = 8.2677, written
    // with six decimals. Dividing by 25.4 instead would give 8.267717 and fail. Numbers outside 1
    // to 6 give an empty text.
    const struct {
        int n;
        const char* text;
    } cases[] = {
        {1, "8.267700in"},  {2, "11.692890in"}, {3, "0.393700in"}, {4, "0.787400in"},
        // One millimetre wider than the page less its side margins: 171 mm.
        {5, "6.732270in"},
        // No such addition for the height: 297 - 19 - 10 = 268 mm.
        {6, "10.551160in"},
        {7, ""}, {0, ""}, {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPageParam(setup, c.n), QString::fromLatin1(c.text)) << c.n;
}

TEST_F(PageText, MissingPageSetupReadsAsZeros)
{
    // This document has no settings section, so the set-up record must come out as zeros without a
    // section to read from.
    CTervikDoc empty;
    EXPECT_EQ(FormatPageParam(PageSetupRecord(empty), 1), QStringLiteral("0.000000in"));
    // A template without header/footer definitions still gets its DIV.
    EXPECT_TRUE(BuildHeaderFooterDiv(empty, 1, false).startsWith(QStringLiteral("<DIV ID='myheaderi1'")));
}

TEST_F(PageText, HeaderWithoutTextsIsTheLeftOnlyTableWithoutALine)
{
    Definition(0).number = 1; // a line is asked for, but there is no text
    const QString div = BuildHeaderFooterDiv(doc, 1, false);
    // The 8 points appear as 8.0pt, and the 5 millimetres of definition 0 as 0.196850 inches from
    // the top.
    EXPECT_TRUE(div.startsWith(QStringLiteral("<DIV ID='myheaderi1' STYLE='position:absolute;font-family:Arial;"
                                              "font-size:8.0pt;color:gray;\ntop:0.196850in; width:")))
        << qPrintable(div);
    // The first expectation stops at "width:" and this one starts after the number, so the width
    // itself is not compared. The left value is the 20 mm side margin.
    EXPECT_TRUE(div.contains(QStringLiteral("in; left:0.787400in;'> <TABLE STYLE='font-size:8.0pt;' WIDTH=100%>"
                                            "<TR><TD STYLE='width:98%;text-align:left;'></TD><TD STYLE='width:1%;'>"
                                            "</TD><TD STYLE='width:1%;'></TD</TR></TABLE></DIV>")))
        << qPrintable(div);
    EXPECT_FALSE(div.contains(QStringLiteral("border")));
}

TEST_F(PageText, DefinitionChosenByPage)
{
    // Each definition is given its own number as text, so the text found in the DIV names the
    // definition that was chosen.
    for (int i = 0; i < 6; ++i)
        Definition(i).text1 = QStringLiteral("T%1").arg(i);
    Definition(2).flag = 1; // even pages have their own header
    Definition(5).flag = 1; // and footer
    // Definitions 0 to 2 serve headers and 3 to 5 footers, in the order ordinary, first page, even
    // pages. Page 4 as a footer is even, which gives T5. Page 1 gives T1 as a header when the
    // first-page flag is on and T0 when it is off, and page 5 as a footer stays at T3 even with
    // the flag on.
    const struct {
        int page;
        bool footer;
        bool firstOn;
        const char* text;
    } cases[] = {
        {1, false, false, "T0"}, {2, false, false, "T2"}, {3, false, false, "T0"},
        {1, false, true, "T1"},  {1, true, false, "T3"},  {4, true, false, "T5"},
        {1, true, true, "T4"},   {5, true, true, "T3"},
    };
    for (const auto& c : cases) {
        // The document is kept from case to case, so both first-page flags are written each time,
        // to 0 as well as to 1.
        Definition(1).flag = c.firstOn ? 1 : 0;
        Definition(4).flag = c.firstOn ? 1 : 0;
        const QString div = BuildHeaderFooterDiv(doc, c.page, c.footer);
        EXPECT_TRUE(div.contains(QStringLiteral("text-align:left;'>") + QString::fromLatin1(c.text) +
                                 QStringLiteral("</TD>")))
            << "page " << c.page << (c.footer ? " footer" : " header") << (c.firstOn ? " first on" : "") << ": "
            << qPrintable(div);
    }
}

TEST_F(PageText, TableLayoutsByTexts)
{
    // The widths depend on which texts are present. A text alone takes 98% and leaves 1% to each
    // empty cell, left and right without a centre share 50, 1 and 49%, and a centre text with any
    // side text gives 33, 34 and 33%, even where one side stays empty.
    const struct {
        const char* left;
        const char* centre;
        const char* right;
        const char* table;
    } cases[] = {
        {"L", "", "", "<TD STYLE='width:98%;text-align:left;'>L</TD><TD STYLE='width:1%;'></TD><TD STYLE='width:1%;'></TD</TR>"},
        {"", "", "R", "<TD STYLE='width:1%;'></TD><TD STYLE='width:1%;'></TD><TD STYLE='width:98%;text-align:right;'>R</TD</TR>"},
        {"L", "", "R", "<TD STYLE='width:50%;text-align:left;'>L</TD><TD STYLE='width:1%;'></TD><TD STYLE='width:49%;text-align:right;'>R</TD</TR>"},
        {"", "C", "", "<TD STYLE='width:1%;'></TD><TD STYLE='width:98%;text-align:center;'>C</TD><TD STYLE='width:1%;'></TD</TR>"},
        {"L", "C", "", "<TD STYLE='width:33%;text-align:left;'>L</TD><TD STYLE='width:34%;text-align:center;'>C</TD><TD STYLE='width:33%;text-align:right;'></TD</TR>"},
        {"", "C", "R", "<TD STYLE='width:33%;text-align:left;'></TD><TD STYLE='width:34%;text-align:center;'>C</TD><TD STYLE='width:33%;text-align:right;'>R</TD</TR>"},
    };
    for (const auto& c : cases) {
        // Left, centre and right are text1, text2 and text5. Page 3 is odd and no flag is set, so
        // definition 0 supplies the header.
        Definition(0).text1 = QString::fromLatin1(c.left);
        Definition(0).text2 = QString::fromLatin1(c.centre);
        Definition(0).text5 = QString::fromLatin1(c.right);
        const QString div = BuildHeaderFooterDiv(doc, 3, false);
        EXPECT_TRUE(div.endsWith(QString::fromLatin1(c.table) + QStringLiteral("</TABLE></DIV>")))
            << c.left << "|" << c.centre << "|" << c.right << ": " << qPrintable(div);
    }
}

TEST_F(PageText, SeparatorLinesAndFooterPosition)
{
    Definition(0).number = 1;
    Definition(0).text2 = QStringLiteral("Договор");
    // The footer draws on two definitions: page 3 takes its text from definition 3, but the face,
    // the size, the distance and the line come from definition 1.
    Definition(1).number = 1;
    Definition(3).text5 = QStringLiteral("стр.");
    const QString header = BuildHeaderFooterDiv(doc, 3, false);
    // The header has its line below and the footer above, so in both the line lies on the side of
    // the page text.
    EXPECT_TRUE(header.contains(QStringLiteral("color:gray;\nborder-bottom:1px solid gray;\ntop:0.196850in; ")));
    const QString footer = BuildHeaderFooterDiv(doc, 3, true);
    // A footer is placed from the bottom edge, with top set to null. The 12 mm of definition 1
    // become 0.472440 inches.
    EXPECT_TRUE(footer.startsWith(QStringLiteral("<DIV ID='myfooteri3' STYLE='position:absolute;font-family:Times "
                                                 "New Roman;font-size:10.0pt;color:gray;\nborder-top:1px solid gray;\n"
                                                 "top:null;bottom:0.472440in; width:")))
        << qPrintable(footer);
}

TEST_F(PageText, AFaceCannotEndTheStyleAttribute)
{
    // The STYLE attribute is written in single quotes, so the apostrophe would end it and the rest
    // would be read as markup. Quotes and angle brackets are dropped while the letters stay, which
    // leaves Arialscript.
    Definition(0).text3 = QStringLiteral("Ari'al\"><script>");
    const QString header = BuildHeaderFooterDiv(doc, 1, false);
    EXPECT_TRUE(header.contains(QStringLiteral("font-family:Arialscript;font-size:"))) << qPrintable(header);
}

TEST_F(PageText, HeaderExpansionTurnsHighlightOffAndBack)
{
    Definition(0).text1 = QStringLiteral("Страница");
    // Both switches start at 1, so finding 1 after the call shows that they were put back and not
    // just left off.
    g_appState.highlightText = 1;
    doc.highlightFields = 1;
    const QString text = GetMyHeaderFooter(doc, 2, 7, false);
    EXPECT_EQ(text, BuildHeaderFooterDiv(doc, 2, false));
    EXPECT_EQ(g_appState.highlightText, 1);
    EXPECT_EQ(doc.highlightFields, 1);
    // This switch outlives the test, unlike the document, which goes with the fixture.
    g_appState.highlightText = 0;
}

// The edit mode's sheet lies on the desk of the compose mode: in each program
// and each of program B's looks the two desks have the same colour.
TEST_F(PageText, EditModeDeskHasTheComposeModesColour)
{
    // The composer has to be installed before the document is asked for its composed page below.
    InstallComposer();
    // The compose page sets its desk colour on BODY and the edit page on HTML. Each pattern
    // captures just the colour, so differences in the rules around it do not count.
    const QRegularExpression composeDesk(QStringLiteral("BODY \\{ ?background-color: ?([^;]+);"));
    const QRegularExpression editDesk(QStringLiteral("HTML \\{background-color: ([^;]+);"));
    const QString editPage = QStringLiteral("<HTML><HEAD><TITLE></TITLE></HEAD><BODY><P>Текст</P></BODY></HTML>");
    const struct {
        ProgramId program;
        int look;
    } cases[] = {
        {ProgramId::A, LookBlue},   {ProgramId::B, LookBlue},   {ProgramId::B, LookBlack},
        {ProgramId::B, LookSilver}, {ProgramId::B, LookAqua},
    };
    // Equal colours in each pair would also result if the look were ignored. Collecting the
    // colours and expecting five different ones rules that out.
    QSet<QString> desks;
    for (const auto& c : cases) {
        SetCurrentProgram(c.program);
        g_appState.applicationLook = c.look;
        const QRegularExpressionMatch composed = composeDesk.match(doc.ComposePageHtml(0));
        const QRegularExpressionMatch edited = editDesk.match(FramedEditPage(editPage, PageSetupRecord(doc)));
        // A missing match ends the test here, because an empty capture on both sides would compare
        // as equal.
        ASSERT_TRUE(composed.hasMatch()) << c.look;
        ASSERT_TRUE(edited.hasMatch()) << c.look;
        EXPECT_EQ(edited.captured(1), composed.captured(1)) << int(c.program) << " " << c.look;
        desks.insert(edited.captured(1));
    }
    // Program A's grey and the four looks' colours.
    EXPECT_EQ(desks.size(), 5);
    // The program choice is process-wide, so it is set back to A for the tests that follow.
    SetCurrentProgram(ProgramId::A);
}

TEST(PageTextStandalone, BodyFromTheFirstDivWithoutTheTableTail)
{
    // The sheet width is the page width less the side margins: 210 - 19 - 21 = 170 mm.
    CPun setup;
    setup.real1 = 210;
    setup.val3 = 19;
    setup.val5 = 21;
    // The style and the unmarked table that open the body are left behind, since the text is taken
    // from the first DIV on. The closing tags after the last DIV are cut too, because the new
    // sheet brings its own.
    const QString head = QStringLiteral("<STYLE></STYLE><table><tbody><tr><td>");
    // The engine gives lower-case tags.
    const QString page =
        BuildStandalonePage(head + QStringLiteral("<div>Текст</div></td></tr></tbody></table>"), setup);
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n")));
    // The sheet is marked as the program's.
    EXPECT_TRUE(page.endsWith(QStringLiteral("STYLE='width:170.000000mm;' CLASS=tervik-pagetable><TBODY><TR><TD><div>Текст</div>"
                                             "</TD></TR></TBODY></TABLE></BODY></HTML>")))
        << qPrintable(page);

    // The lines of a blank document stand in the sheet the program wrote:
    // the new page's sheet holds them, not that sheet (a table of the text
    // stays).
    const QString lines = QStringLiteral("Акт приёма-передачи<br>г. Казань");
    EXPECT_TRUE(BuildStandalonePage(QStringLiteral("<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\" "
                                                   "style=\"width:170mm;\" class=\"tervik-pagetable\"><tbody><tr>"
                                                   "<td style=\"vertical-align:top;\">") +
                                        lines + QStringLiteral("</td></tr></tbody></table>"),
                                    setup)
                    .endsWith(QStringLiteral(" CLASS=tervik-pagetable><TBODY><TR><TD>") + lines +
                              QStringLiteral("</TD></TR></TBODY></TABLE></BODY></HTML>")));
    // A table of the text in the sheet stays, in the new sheet (the sheet's
    // end is the tag that closes it, never a table's of the text).
    const QString ownTable = QStringLiteral("<table><tbody><tr><td>Х</td></tr></tbody></table>");
    // Two tables close here. Taking the first closing tag as the end of the sheet would cut the
    // text after the inner table, so nesting has to be followed.
    const QString own = QStringLiteral("<table class=\"tervik-pagetable\"><tbody><tr><td>") + ownTable +
                        QStringLiteral("</td></tr></tbody></table>");
    EXPECT_TRUE(BuildStandalonePage(own, setup).endsWith(QStringLiteral("<TD>") + ownTable +
                                                         QStringLiteral("</TD></TR></TBODY></TABLE></BODY></HTML>")));

    // Without a DIV the body stays whole and its tail is not trimmed.
    const QString whole = QStringLiteral("<p>один</p></td></tr></tbody></table>");
    EXPECT_TRUE(BuildStandalonePage(whole, setup).contains(QStringLiteral("<TD>") + whole + QStringLiteral("</TD>")));
}

// What stands in the sheet before its first paragraph (a user's own table or
// a line typed at the top, kept as a hand edit) is text of the page: the
// standalone page keeps it, and the edit page made from that page again shows
// it, not only the paragraphs.
TEST(PageTextStandalone, TextBeforeTheFirstParagraphIsKept)
{
    CPun setup;
    setup.real1 = 210;
    setup.val3 = 19;
    setup.val5 = 21;
    const QString paragraphs = QStringLiteral("<div class=\"p\">Пункт 1.</div><div>Пункт 2.</div>");
    const QString userTable =
        QStringLiteral("<table border=\"1\"><tbody><tr><td>Продавец</td><td>Покупатель</td></tr></tbody></table>");
    // A body is put together from sheetOpen, before, the paragraphs and the closing tags. The page
    // must keep before and drop sheetOpen. The third case has a sheet without the class, which
    // must still be recognised although a table of the user follows directly.
    const struct Case {
        const char* what;
        QString sheetOpen;
        QString before;
    } cases[] = {
        {"table first", QStringLiteral("<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\" style=\"width:170mm;\" "
                                       "class=\"tervik-pagetable\"><tbody><tr><td style=\"vertical-align:top;\">"),
         userTable},
        {"text first", QStringLiteral("<table class=\"tervik-pagetable\"><tbody><tr><td>"),
         QStringLiteral("Текст над договором<br>")},
        {"table first, a sheet stored before the mark",
         QStringLiteral("<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\" style=\"width:170mm;\"><tbody><tr><td>"),
         userTable},
        {"style before the sheet, table first",
         QStringLiteral("<style>td {vertical-align:top}</style>\n<table class=\"tervik-pagetable\"><tbody><tr><td>"),
         userTable + QStringLiteral("Строка")},
        {"nothing before", QStringLiteral("<table class=\"tervik-pagetable\"><tbody><tr><td>"), QString()},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to any failure below, as the body of the loop has many checks.
        SCOPED_TRACE(c.what);
        const QString body = c.sheetOpen + c.before + paragraphs + QStringLiteral("</td></tr></tbody></table>");
        const QString page = BuildStandalonePage(body, setup);
        EXPECT_TRUE(page.endsWith(QStringLiteral(" CLASS=tervik-pagetable><TBODY><TR><TD>") + c.before + paragraphs +
                                  QStringLiteral("</TD></TR></TBODY></TABLE></BODY></HTML>")))
            << qPrintable(page);
        // One sheet, not a sheet inside the sheet.
        EXPECT_EQ(page.count(QStringLiteral("tervik-pagetable"), Qt::CaseInsensitive), 1);

        // With nothing before the paragraphs there is no text that the way back could lose.
        if (c.before.isEmpty())
            continue;
        // The page as kept, made an edit page again: the text is all there.
        CTervikDoc doc;
        // The document is made a template in the text editing view before the page is wrapped, so
        // that it goes through the edit page path with a composer in place.
        doc.body.InitNewTemplate(DocKindTemplate);
        doc.documentKind = DocKindTemplate;
        SetStoredViewMode(doc.body, ViewModeEditText);
        InstallComposer();
        const QString edit = doc.WrapTextForEditing(page, 1);
        const QString editBody = ExtractBodyHtml(edit);
        // start and end bound the content of the sheet without its own tags, with end being the
        // position just after the last character, so the length is their difference.
        qsizetype start = 0, end = 0;
        ASSERT_TRUE(FindPageSheet(editBody, &start, &end)) << qPrintable(edit);
        QString expected = c.before + paragraphs;
        // The edit page may carry "width:" as "width-off:". The comparison takes either form, so
        // it judges the text and not this change of a style name.
        expected.replace(QStringLiteral("width:"), QStringLiteral("width-off:"), Qt::CaseInsensitive);
        const QString shown = editBody.mid(start, end - start);
        EXPECT_TRUE(shown == expected || shown == c.before + paragraphs) << qPrintable(shown);
        // What precedes the sheet can be set aside in m_strPageHead. The user's text belongs to
        // the sheet, so finding it there would mean that it had been split off from the text being
        // edited.
        EXPECT_FALSE(doc.m_strPageHead.contains(QStringLiteral("Продавец")) ||
                     doc.m_strPageHead.contains(QStringLiteral("Текст над")));
    }
}

TEST(PageTextStandalone, BodyOfAPage)
{
    // The body starts after the end of the whole BODY tag, attributes included, and the blank that
    // follows is kept.
    EXPECT_EQ(ExtractBodyHtml(QStringLiteral("<HTML><HEAD></HEAD><BODY onmousedown=\"x(this)\"> a<b>c</b></BODY></HTML>")),
              QStringLiteral(" a<b>c</b>"));
    EXPECT_EQ(ExtractBodyHtml(QStringLiteral("<html><body><p>x</p></body></html>")), QStringLiteral("<p>x</p>"));
    // Without a BODY tag the text comes back whole, and with an opening tag alone, as in the next
    // check, everything after it is taken.
    EXPECT_EQ(ExtractBodyHtml(QStringLiteral("<P>без тела")), QStringLiteral("<P>без тела"));
    EXPECT_EQ(ExtractBodyHtml(QStringLiteral("<BODY>открыто")), QStringLiteral("открыто"));
}

TEST(PageTextStatus, DocumentKindTexts)
{
    CTervikDoc doc;
    // Mode 2 decides by itself: a template in that mode is named ordinary text. In modes 0 and 1
    // the kind of the document gives the text, and an extract gives a single blank, not an empty
    // text.
    const struct {
        int mode;
        DocumentKind kind;
        const char* text;
    } cases[] = {
        {0, DocKindTemplate, "Шаблон"},
        {1, DocKindRegister, "Подшивка"},
        {0, DocKindArchivedText, "Архивный текстовый документ"},
        {0, DocKindExtract, " "},
        {2, DocKindTemplate, "Обычный (нешаблонный) текст"},
    };
    for (const auto& c : cases) {
        doc.documentKind = c.kind;
        // The expected texts are Cyrillic in a char array, so they are read as UTF-8; Latin-1
        // would garble them.
        EXPECT_EQ(DocumentKindStatusText(c.mode, &doc), QString::fromUtf8(c.text)) << c.mode << " " << c.kind;
    }
    // Without a document there is no kind to name, so mode 0 gives an empty text, while mode 2
    // still has its own.
    EXPECT_EQ(DocumentKindStatusText(0, nullptr), QString());
    EXPECT_EQ(DocumentKindStatusText(2, nullptr), QStringLiteral("Обычный (нешаблонный) текст"));
}

TEST(PageTextBing, StructureItemCodes)
{
    // A code packs two 16-bit numbers, and 777 fills a half that names nothing: 0x03090309 is 777
    // in both. With y at 2002 the high half is x less the program's offset, so in B 2115 - 2113 =
    // 2 gives part 2. Otherwise x is the group in the low half, and y the clause in the high half
    // when z is not zero.
    const struct {
        ProgramId program;
        int x, y, z;
        int code;
    } cases[] = {
        {ProgramId::B, 2113, 2002, 0, 0x03090309},           // the offset itself: no part
        {ProgramId::B, 2115, 2002, 0, (2 << 16) | 777},      // part 2
        {ProgramId::B, 100, 2002, 0, 0x03090309},            // below the offset: no part
        {ProgramId::A, 2003, 2002, 0, (3 << 16) | 777},      // program A's offset is 2000
        {ProgramId::B, 5, 0, 0, (777 << 16) | 5},            // group 5
        {ProgramId::B, 5, 3, 1, (3 << 16) | 5},              // clause 3 of group 5
        {ProgramId::A, 5, 3, -7, (3 << 16) | 5},             // z only as zero or not
        {ProgramId::B, 0x10005, 0x20003, 1, (3 << 16) | 5},  // low 16 bits only
    };
    // The cases switch between the programs, so the one that was current is remembered and
    // restored after the loop.
    const ProgramId saved = CurrentProgram();
    for (const auto& c : cases) {
        SetCurrentProgram(c.program);
        EXPECT_EQ(BingItemCode(c.x, c.y, c.z), c.code) << c.x << "," << c.y << "," << c.z;
    }
    SetCurrentProgram(saved);
}

TEST(PageTextExternal, TextRefreshCountsAndZoomIsStored)
{
    // The counter goes on for as long as the process runs, and other tests may have moved it. The
    // test therefore reads the number after the seven characters of "Test - " and expects the next
    // one, not a fixed value.
    const QString first = NextTextRefresh();
    ASSERT_TRUE(first.startsWith(QStringLiteral("Test - ")));
    const int n = first.mid(7).toInt();
    EXPECT_EQ(NextTextRefresh(), QStringLiteral("Test - %1").arg(n + 1));

    StorePrintZoom(75);
    // The zoom is read back through a store object made after the write, by the name under which
    // it is kept.
    CSettingsStore store;
    EXPECT_EQ(store.GetNumber(QStringLiteral("ZoomNumber")), 75u);
}

TEST(PageTextTruncate, LastDivInAnyCase)
{
    // The last closing tag is found in lower case but written back as </DIV>, and what follows it
    // is cut. The earlier DIV keeps its spelling, and a text without a DIV is returned unchanged.
    EXPECT_EQ(TruncateAfterLastDivAnyCase(QStringLiteral("<div>a</div><div>b</div></td></tr>")),
              QStringLiteral("<div>a</div><div>b</DIV>"));
    EXPECT_EQ(TruncateAfterLastDivAnyCase(QStringLiteral("<P>a</P>")), QStringLiteral("<P>a</P>"));
}
