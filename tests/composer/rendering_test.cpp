// Section and clause rendering: what is shown, anchors, page breaks, layout.
#include <QRegularExpression>
#include <QStringList>

#include "composertest.h"
#include "model/templateroot.h"

using composertest::ComposerTest;

namespace {

// The break as the print form writes it; on screen the same break is the gap made by
// FramePageSeparator. &#8204; is a zero-width character: the paragraph has content but shows
// nothing.
const QString kRenderedPageBreak = QStringLiteral("<p style='page-break-after:always;height:2px;font-face:2px;'>&#8204;</p>");

class RenderTest : public ComposerTest {
protected:
    void SetUp() override
    {
        ComposerTest::SetUp();
        AddPageSetup();
    }
};

} // namespace

TEST(HasVisibleContent, WhatShowsOnThePage)
{
    struct Case {
        const char* fragment;
        bool visible;
    };
    // Tags, blanks and &nbsp; in either letter case do not count; other entities and text do. An
    // image counts by its file extension, so .PnG and .jpg show and .svg does not. In a>b the text
    // remains, while an opening bracket that is never closed is taken as a tag up to the end.
    const Case cases[] = {
        {"", false},
        {"  \r\n ", false},
        {"<b> &nbsp; </b>", false},
        {"<B>&NBSP;&nbsp;</B><br>", false},
        {"<b>x</b>", true},
        {"&amp;", true},
        {"<img src='печать.PnG'>", true},
        {"<img src=a.jpg>", true},
        {"<img src=a.svg>", false},
        {"<br><BR>", false},
        {"текст без тегов", true},
        {"a>b", true},
        {"<a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPageComposer::HasVisibleContent(QString::fromUtf8(c.fragment)), c.visible) << c.fragment;
}

TEST_F(RenderTest, SwitchedOffGroupsAndInvisibleClausesTakeNoNumber)
{
    CRaz& section = AddClauseSection();
    CPar& hidden = AddGroup(section, QStringLiteral("скрытая группа"), 1);
    AddClause(hidden, QStringLiteral("пункт скрытой группы"), 1);
    // Switching off the group hides its clause too, although the clause itself stays on. Both have
    // style 1, so had they been counted, the next group would get 3. instead of 1.
    hidden.header.flag = 0;
    CPar& group = AddGroup(section, QStringLiteral("Группа"), 1);
    // This clause has no visible content and the next one is switched off. Both carry style 2, so
    // counting them would make the last clause 1.3. instead of 1.1.
    AddClause(group, QStringLiteral("<b> &nbsp;</b>"), 2);
    AddClause(group, QStringLiteral("выключен"), 2).flag = 0;
    AddClause(group, QStringLiteral("второй"), 2);

    const QString html = Composer().RenderClauseSection(0);
    EXPECT_FALSE(html.contains(QStringLiteral("скрыт")));
    EXPECT_FALSE(html.contains(QStringLiteral("выключен")));
    EXPECT_FALSE(html.contains(QStringLiteral("&nbsp;</b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("1.&nbsp;Группа")));
    EXPECT_TRUE(html.contains(QStringLiteral("1.1.&nbsp;второй")));
    EXPECT_EQ(html.count(QStringLiteral("<DIV ")), 2);
}

// The block field takes its cursor from the mode the page is composed in (the
// stored view mode), whatever mode the document was composed in before.
TEST_F(RenderTest, BlockFieldsShowTheHandOnlyInTheChangeTemplateMode)
{
    AddTextSection(QStringLiteral("{БЛОК: 30}левая"));
    const QString hand = QStringLiteral("<SPAN STYLE='cursor:hand;vertical-align:top;width:30%;'>");
    const QString plain = QStringLiteral("<SPAN STYLE='cursor:default;vertical-align:top;width:30%;'>");
    const struct {
        int mode;
        // A reference, so that the address compared below tells which of the two strings the case
        // expects.
        const QString& cell;
    } cases[] = {{ViewModeChangeTemplate, hand}, {ViewModeCompose, plain}, {ViewModeChangeTemplate, hand}};
    // The modes alternate, so a cursor left over from the composition before shows as a failure.
    for (const auto& c : cases) {
        doc.body.settingsTree.header.val5 = c.mode;
        const QString page = doc.ComposePageHtml(0);
        EXPECT_TRUE(page.contains(c.cell)) << c.mode << ": " << page.toStdString();
        EXPECT_FALSE(page.contains(&c.cell == &hand ? plain : hand)) << c.mode;
    }
}

// Numbered block cells reach the page with their numbers, counted through
// the page's sections and from 1 again at every composition; no numbering
// field's text reaches the page.
TEST_F(RenderTest, NumberedBlockCellsShowTheirNumbersOnThePage)
{
    // The word for numbering may follow БЛОК or come before it. The cell without it, between the
    // two numbered ones, must not take a number, so the second section gets 2.
    AddTextSection(QStringLiteral("{БЛОК: 40 WITHNUMBEROFCLAUSE}первая{БЛОК: 60}без номера"));
    AddTextSection(QStringLiteral("{WITHNUMBEROFCLAUSE БЛОК: 40}вторая"));
    const QString numberCell = QStringLiteral("text-align:right;'>%1.&nbsp;&nbsp;</SPAN>");
    // Three compositions in a row: a count that was not started again would show 3. in the second
    // one.
    for (const int mode : {ViewModeCompose, ViewModeChangeTemplate, ViewModeCompose}) {
        doc.body.settingsTree.header.val5 = mode;
        const QString page = doc.ComposePageHtml(0);
        SCOPED_TRACE(page.toStdString());
        EXPECT_EQ(page.count(numberCell.arg(1)), 1);
        EXPECT_EQ(page.count(numberCell.arg(2)), 1);
        EXPECT_FALSE(page.contains(numberCell.arg(3)));
        EXPECT_FALSE(page.contains(QStringLiteral("NUMBEROFCLAUSE")));
        EXPECT_FALSE(page.contains(QStringLiteral("{<<")));
    }
}

TEST_F(RenderTest, AnchorsOnlyInTheChangeTemplateMode)
{
    AddTextSection(QStringLiteral("Шапка"));
    CRaz& clauses = AddClauseSection();
    for (int i = 0; i < 4; ++i)
        AddGroup(clauses, QStringLiteral("группа %1").arg(i));
    AddClause(clauses.paragraphs[3], QStringLiteral("пункт"));
    AddTextSection(QStringLiteral("Подпись"));

    const QString compose = doc.ComposePageHtml(0);
    EXPECT_FALSE(compose.contains(QStringLiteral("<A ")));
    EXPECT_FALSE(compose.contains(QStringLiteral("cursor:hand")));

    SetStoredViewMode(doc.body, ViewModeChangeTemplate);
    const QString change = doc.ComposePageHtml(0);
    // The first argument is the index of the group; the last is 0 for a heading and 1 for this
    // clause. Headings are written with blanks after the commas, clauses without, and the
    // comparison is literal.
    EXPECT_TRUE(change.contains(QStringLiteral("<A onClick='window.external.Bing(3, 0, 0)';>группа 3</A>")));
    EXPECT_TRUE(change.contains(QStringLiteral("<A onClick='window.external.Bing(3,0,1)';>пункт</A>")));
    // A text section gives 2000 plus its index: Шапка is section 0 and Подпись section 2, behind
    // the clause section, hence 2002. The 2002 in second place is the same for both.
    EXPECT_TRUE(change.contains(QStringLiteral("<A onClick='window.external.Bing(2000,2002,0)';>Шапка</A>")));
    EXPECT_TRUE(change.contains(QStringLiteral("<A onClick='window.external.Bing(2002,2002,0)';>Подпись</A>")));
    // Four headings, one clause and two text sections make 7.
    EXPECT_EQ(change.count(QStringLiteral("<A onClick=")), 7);
    EXPECT_EQ(change.count(QStringLiteral("</A>")), 7);
}

TEST_F(RenderTest, ExactItemMarkup)
{
    CRaz& section = AddClauseSection();
    CPar& group = AddGroup(section, QStringLiteral("  Группа"));
    CPun& clause = AddClause(group, QStringLiteral("Текст"), 1);
    clause.val2 = 1;
    SetStoredViewMode(doc.body, ViewModeChangeTemplate);
    // No page is composed here, so the mode is set in the document directly as well as in the
    // stored view mode.
    doc.m_nComposeMode = ViewModeChangeTemplate;
    // The leading blanks of the heading are gone. The clause is centred, so its number stands in
    // the text, inside the anchor, and not in a table cell.
    EXPECT_EQ(Composer().RenderClauseSection(0),
              QStringLiteral("<DIV style='font-family:Times;cursor:hand;margin-top:0.000000mm;text-align:center;'>"
                             "<font style='font-face: Times; font-size:12.0pt; font-weight:400; font-style:normal; '>"
                             "<A onClick='window.external.Bing(0, 0, 0)';>Группа</A></font></font></DIV>"
                             "<DIV style='font-family:Times;cursor:hand;margin-top:0.000000mm;text-align:center;'>"
                             "<font style='font-face: Times; font-size:12.0pt; font-weight:700; font-style:normal; '>"
                             "<A onClick='window.external.Bing(0,0,1)';>1.&nbsp;Текст</A></b></font></font></DIV>"));
}

// The field {%} asks for a break but does not place it: the sheet ends once the clause's block has
// been closed, not where the field stands in the text, so no DIV is cut in two.
TEST_F(RenderTest, PageBreakFieldEndsTheSheetAfterItsClause)
{
    CRaz& section = AddClauseSection();
    CPar& group = AddGroup(section, QStringLiteral("Группа"));
    AddClause(group, QStringLiteral("первый{%}"));
    AddClause(group, QStringLiteral("второй"));

    CPageComposer composer = Composer();
    const QString screen = composer.ComposePageHtml(0);
    const QString separator = composer.FramePageSeparator(QString());
    EXPECT_TRUE(screen.contains(QStringLiteral("первый</font></font></DIV>") + separator + QStringLiteral("<DIV ")));
    EXPECT_EQ(screen.count(separator), 1);

    const QString print = composer.ComposePageHtml(1);
    // The break follows the heading and the clause kept together.
    EXPECT_TRUE(print.contains(QStringLiteral("первый</font></font></DIV></DIV>") + kRenderedPageBreak + QStringLiteral("<DIV ")));
    EXPECT_EQ(print.count(kRenderedPageBreak), 1);
    EXPECT_EQ(composer.composition.pageBreakRequested, 0);
}

TEST_F(RenderTest, PrintedHeadingsStayWithTheirBlockAndShortTablesStayWhole)
{
    // The text of every block the print form keeps on one page, without tags.
    const auto keptBlocks = [](const QString& page) {
        const QString keep = QStringLiteral("<DIV style='page-break-inside:avoid;'>");
        QStringList blocks;
        // The search goes on one character behind the start of a block and not behind its end, so
        // a kept block inside another one is listed too.
        for (qsizetype at = page.indexOf(keep); at >= 0; at = page.indexOf(keep, at + 1)) {
            int depth = 0;
            qsizetype i = at;
            // A kept block can hold further DIVs, so its first closing tag need not be its end.
            // The loop takes whichever tag comes next and counts: for one DIV inside another,
            // depth goes 1, 2, 1, 0, and i then stands behind the outer closing tag. The test
            // comes last because depth is still 0 before the first tag is read.
            do {
                const qsizetype open = page.indexOf(QStringLiteral("<DIV"), i, Qt::CaseInsensitive);
                const qsizetype close = page.indexOf(QStringLiteral("</DIV>"), i, Qt::CaseInsensitive);
                // Without a closing tag depth would not come back to 0; the extra entry makes the
                // comparison fail visibly.
                if (close < 0)
                    return blocks << QStringLiteral("unclosed");
                if (open >= 0 && open < close) {
                    ++depth;
                    i = open + 4;
                } else {
                    --depth;
                    i = close + 6;
                }
            } while (depth > 0);
            static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
            // Tags become blanks rather than nothing, so the texts of neighbouring cells stay two
            // words: Продавец Покупатель.
            blocks << page.mid(at, i - at).replace(tag, QStringLiteral(" ")).replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).simplified();
        }
        return blocks;
    };
    const QString table = QStringLiteral("{ТАБЛИЦА: 100%, 0}{СТРОКА:}{ЯЧЕЙКА: 0,0,0,0,50%}Продавец"
                                         "{ЯЧЕЙКА: 0,0,0,0,50%}Покупатель{КОНЕЦТАБЛИЦЫ}");
    CRaz& section = AddClauseSection();
    CPar& first = AddGroup(section, QStringLiteral("ПРЕДМЕТ"));
    AddClause(first, QStringLiteral("Продавец передает"));
    // The heading is kept with its first clause alone, so this text is missing from the blocks
    // expected below.
    AddClause(first, QStringLiteral("Покупатель принимает"));
    // A heading before a clause longer than half a page is not kept with it:
    // the whole block would leave the page before it empty.
    CPar& second = AddGroup(section, QStringLiteral("ЦЕНА"));
    AddClause(second, QString(2000, QLatin1Char('x')));
    // The last heading of the clauses waits for the section after it.
    AddGroup(section, QStringLiteral("ПОДПИСИ"));
    AddTextSection(table);

    EXPECT_EQ(keptBlocks(Composer().ComposePageHtml(1)),
              (QStringList{QStringLiteral("ПРЕДМЕТ Продавец передает"), QStringLiteral("ПОДПИСИ Продавец Покупатель")}));
    // A short table in a clause of its own stays whole; the screen page has no such blocks.
    AddClause(first, table);
    EXPECT_EQ(keptBlocks(Composer().ComposePageHtml(1)),
              (QStringList{QStringLiteral("ПРЕДМЕТ Продавец передает"), QStringLiteral("Продавец Покупатель"),
                           QStringLiteral("ПОДПИСИ Продавец Покупатель")}));
    EXPECT_TRUE(keptBlocks(Composer().ComposePageHtml(0)).isEmpty());
}

TEST_F(RenderTest, OpenSpanIsClosedAfterTheItem)
{
    CRaz& section = AddClauseSection();
    AddGroup(section, QStringLiteral("Группа"));
    // Stands for a block field whose SPAN is still open when the item's text ends. It has to be
    // closed inside the anchor and font tags around it, and the flag cleared, or a later item
    // would close it again.
    composer.composition.openBlock = 1;
    SetStoredViewMode(doc.body, ViewModeChangeTemplate);
    EXPECT_TRUE(Composer().RenderClauseSection(0).contains(QStringLiteral("Группа</SPAN> </A></font></font></DIV>")));
    EXPECT_EQ(composer.composition.openBlock, 0);

    AddTextSection(QStringLiteral("Раздел"));
    composer.composition.openBlock = 1;
    doc.m_nComposeMode = ViewModeChangeTemplate;
    EXPECT_TRUE(Composer().RenderSection(1).contains(QStringLiteral("Раздел</SPAN></A></font></font></DIV>")));
    EXPECT_EQ(composer.composition.openBlock, 0);
}

TEST_F(RenderTest, SectionTextBlocks)
{
    // The blanks and the empty SPAN ahead of the text are dropped, so Текст follows directly
    // behind the font tag.
    CRaz& section = AddTextSection(QStringLiteral("\n <SPAN STYLE=color:#0000BD></SPAN>Текст"));
    CPageComposer composer = Composer();
    EXPECT_EQ(composer.RenderSection(0),
              QStringLiteral("<DIV style='font-family:Arial;;cursor:default;margin-top:0.000000mm;text-align:left;'>"
                             "<font style='font-face: Arial; font-size:10.0pt; font-weight:400; font-style:normal; '>"
                             "Текст</font></font></DIV>"));

    // An indent column makes the block a layout table.
    section.header.val5 = 10;
    section.header.val3 = 3;
    // The 10 becomes 10.010000mm, multiplied by 1.001 as for clauses. Unlike ClauseNumberHtml,
    // RenderSection returns the table closed, with the text in it.
    EXPECT_EQ(composer.RenderSection(0),
              QStringLiteral("<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=100% style='font-family:Arial;"
                             "margin-top:0.000000mm;'><TR><TD STYLE='width:10.010000mm;'>&nbsp;</TD><TD "
                             "STYLE='vertical-align:top; cursor:default; text-align:justify;'><font style='font-face: "
                             "Arial; font-size:10.0pt; font-weight:400; font-style:normal; '>Текст</font></font>"
                             "</TD></TR></TABLE>"));

    // Nothing at all for an empty text, not even an anchor.
    section.header.text2 = QStringLiteral("<SPAN STYLE=color:#00007D></SPAN>  ");
    doc.documentKind = DocKindRegister;
    EXPECT_EQ(composer.RenderSection(0), QString());

    // Documents of kind 1 and 4 render no text sections.
    section.header.text2 = QStringLiteral("Текст");
    for (DocumentKind kind : {DocKindComposed, DocKindExtract, DocKindArchived}) {
        doc.documentKind = kind;
        EXPECT_EQ(Composer().RenderSection(0), QString()) << int(kind);
    }
}

TEST_F(RenderTest, TablesOfAFragmentAreRepairedBeforeTheyArePlaced)
{
    CRaz& section = AddClauseSection();
    CPar& group = AddGroup(section, QStringLiteral("Группа"));
    // The table begins in this clause and ends in the next. Each clause is placed in a DIV of its
    // own, so each must be balanced by itself: the first gets the missing closing tags, the second
    // loses those that close nothing. Otherwise the open table would take in the blocks behind it.
    AddClause(group, QStringLiteral("<TABLE BORDER=1><TR><TD>ячейка"));
    AddClause(group, QStringLiteral("</TD></TR></TABLE>после"));
    const QString html = Composer().RenderClauseSection(0);
    EXPECT_TRUE(html.contains(QStringLiteral("<TABLE BORDER=1><TR><TD>ячейка</TD></TR></TABLE></font></font></DIV>")));
    EXPECT_TRUE(html.contains(QStringLiteral("'>после</font></font></DIV>")));
}
