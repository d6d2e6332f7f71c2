// Where program B's composer differs from program A's.
#include "composertest.h"
#include "model/templateroot.h"
#include "platform/programprofile.h"

using composertest::ComposerTest;

namespace {

class ProgramBTest : public ComposerTest {
protected:
    void SetUp() override
    {
        ComposerTest::SetUp();
        SetCurrentProgram(ProgramId::B);
        AddPageSetup();
    }
};

} // namespace

// The look is read at each composition: one document is recoloured from case to case, and
// m_nComposedLook keeps the look that was used.
TEST_F(ProgramBTest, PageColoursFollowTheLook)
{
    struct Case {
        int look;
        const char* background;
        const char* start;
        const char* lastStart;
    };
    // The background colours the body and ends both gradients, so the shadows fade into the page.
    // With LookBlack all three colours are equal and the shadow is one flat colour. The bare look
    // 1 gets the colours of LookBlue.
    const Case cases[] = {
        {LookBlue, "#A4C3EB", "#83858B", "#A8AAB2"},
        {LookBlack, "#464646", "#464646", "#464646"},
        {LookSilver, "#AAAEB5", "#83858B", "#A8AAB2"},
        {LookAqua, "#B0B7C9", "#83858B", "#A8AAB2"},
        {1, "#A4C3EB", "#83858B", "#A8AAB2"},
    };
    g_browserIs7OrLater = 1;
    SetLinkedBinder(doc.body, QStringLiteral("Договоры"));
    for (const Case& c : cases) {
        g_appState.applicationLook = c.look;
        const QString page = doc.ComposePageHtml(0);
        const QString bg = QString::fromUtf8(c.background);
        const QString start = QString::fromUtf8(c.start);
        EXPECT_EQ(doc.m_nComposedLook, c.look);
        EXPECT_TRUE(page.contains(QStringLiteral("<STYLE type=\"text/css\"> BODY { background-color: ") + bg +
                                  QStringLiteral(";} TD { vertical-align:top; empty-cells: show;} </STYLE> "
                                                 "<!--ARCHIVE=Договоры--> </HEAD>\n\n")))
            << c.look;
        EXPECT_TRUE(page.contains(QStringLiteral("<td style='text-indent:-3px;border-top:4px solid ") + bg +
                                  QStringLiteral(";filter:progid:DXImageTransform.Microsoft.Gradient(startColorStr=") +
                                  start + QStringLiteral(", endColorStr=") + bg +
                                  QStringLiteral(", gradientType=1);'>&#160;</td>")))
            << c.look;
        EXPECT_TRUE(page.contains(QStringLiteral("<tr STYLE='height:2px;'><td></td><td STYLE='filter:progid:")))
            << c.look;
        EXPECT_TRUE(page.contains(QStringLiteral("<td STYLE='text-indent:-2px;filter:progid:DXImageTransform."
                                                 "Microsoft.Gradient(startColorStr=") +
                                  QString::fromUtf8(c.lastStart) + QStringLiteral(", endColorStr=") + bg +
                                  QStringLiteral(", gradientType=1);'></td><td></td></tr></tbody></table>")))
            << c.look;
        EXPECT_TRUE(page.contains(QStringLiteral(";'><td WIDTH='40%'></td><td BGCOLOR=white")));
        EXPECT_FALSE(page.contains(QStringLiteral("#ABABAB")));
    }
}

// The name goes into an HTML comment in the head. Left as it is, its closing sequence would end
// the comment and the rest of the name would become markup. The hyphens stay; the bracket written
// as &gt; keeps the comment open.
TEST_F(ProgramBTest, BinderNameCannotEndTheMarkerComment)
{
    SetLinkedBinder(doc.body, QStringLiteral("a--><script>x</script>"));
    const QString page = doc.ComposePageHtml(0);
    EXPECT_TRUE(page.contains(QStringLiteral("<!--ARCHIVE=a--&gt;&lt;script&gt;x&lt;/script&gt;--> </HEAD>")));
}

TEST_F(ProgramBTest, FontTagsNumberCellsAndAnchors)
{
    CRaz& section = AddTextSection(QStringLiteral("Раздел"));
    CPageComposer composer = Composer();
    section.header.val1 = 1;
    section.header.val2 = 1;
    // With -1 for group and clause the font is that of the section header, where val1 and val2 ask
    // for bold and italic. B writes them as tags inside two nested font tags, so the closing
    // string has to undo four tags in reverse order.
    EXPECT_EQ(composer.FontOpenTag(0, -1, -1),
              QStringLiteral("<font face='Arial'><font style='font-size: 10.0pt;'><b><i>"));
    EXPECT_EQ(composer.FontCloseTags(0, -1, -1), QStringLiteral("</i></b></font></font>"));

    // Set directly, since RenderSection is called here without composing a page.
    doc.m_nComposeMode = ViewModeChangeTemplate;
    EXPECT_TRUE(composer.RenderSection(0).contains(
        QStringLiteral("<A onClick='window.external.Bing(2113,2002,0)';>Раздел</A>")));
    // Binder pages: no anchor; control journals are not rendered.
    doc.documentKind = DocKindRegister;
    EXPECT_FALSE(composer.RenderSection(0).contains(QStringLiteral("<A ")));
    EXPECT_TRUE(composer.RenderSection(0).contains(QStringLiteral("Раздел")));
    doc.documentKind = DocKindControl;
    EXPECT_EQ(composer.RenderSection(0), QString());

    CRaz& clauses = AddClauseSection();
    CPun& clause = AddClause(AddGroup(clauses, QString()), QStringLiteral("пункт"));
    // 0 is left-aligned; a centred or right-aligned clause would get no layout table and so no
    // number cell.
    clause.val3 = 0;
    // The cell has no text-align here, while the number cell in the numbering tests starts with
    // text-align:right.
    EXPECT_TRUE(composer.ClauseNumberHtml(1001, 0, 0, 1).contains(
        QStringLiteral("<TD STYLE='vertical-align:top;width:3mm;'><font face='Times'>")));
}

// The second argument leaves out the table around the sheet. Both ends are checked, because the
// closing tags must go together with the opening ones.
TEST_F(ProgramBTest, PrintFormStyleSheetAndTheTableSwitch)
{
    AddTextSection(QStringLiteral("Раздел"));
    CPageComposer composer = Composer();
    const QString withTable = composer.ComposePageHtml(1);
    EXPECT_TRUE(withTable.contains(QStringLiteral(
        "<STYLE type=\"text/css\">  TD { vertical-align:top; empty-cells:show;} </STYLE></HEAD>\r\n\r\n<BODY><TABLE")));
    EXPECT_TRUE(withTable.endsWith(QStringLiteral("</TD></TR></TBODY></TABLE></BODY></HTML>")));

    const QString noTable = composer.ComposePageHtml(1, 1);
    EXPECT_TRUE(noTable.contains(QStringLiteral("</STYLE></HEAD>\r\n\r\n<BODY><DIV ")));
    EXPECT_TRUE(noTable.endsWith(QStringLiteral("</DIV></BODY></HTML>")));
}

// One text carries three colour names, so a replacement too many shows as well as one too few.
// lightsteelblue turns white in both modes; honeydew does so outside the edit mode and aliceblue
// inside it.
TEST_F(ProgramBTest, PrintVariantReplacements)
{
    AddTextSection(QStringLiteral("<font color=lightsteelblue style='color:honeydew;color:aliceblue'>x</font>"));
    const QString page = doc.ComposePrintHtml(0);
    EXPECT_TRUE(page.contains(QStringLiteral("<font color=white style='color:white;color:aliceblue'>x</font>")));

    SetStoredViewMode(doc.body, ViewModeEditText);
    const QString edit = doc.ComposePrintHtml(0);
    EXPECT_TRUE(edit.contains(QStringLiteral("<font color=white style='color:honeydew;color:white'>x</font>")));
    EXPECT_EQ(doc.body.bodyTree.header.text4, edit);
    // An archived text document composes again rather than reusing its text.
    doc.documentKind = DocKindArchivedText;
    // A composition of this document does not give this word, so getting it back would mean that
    // the stored text was reused.
    doc.body.bodyTree.header.text4 = QStringLiteral("старое");
    EXPECT_NE(doc.ComposePrintHtml(0), QStringLiteral("старое"));
}

// Everything up to and including the last closing DIV is kept; a text without one comes back whole
// instead of empty.
TEST_F(ProgramBTest, EditedTextsAreCutAtTheirLastDiv)
{
    EXPECT_EQ(TruncateAfterLastDiv(QStringLiteral("<DIV>a</DIV><DIV>b</DIV></BODY>")),
              QStringLiteral("<DIV>a</DIV><DIV>b</DIV>"));
    EXPECT_EQ(TruncateAfterLastDiv(QStringLiteral("без")), QStringLiteral("без"));

    CPageComposer composer = Composer();
    const QString page = composer.WrapTextForEditing(
        QStringLiteral("head<DIV STYLE='WIDTH:1in; WIDTH:2mm'>a</DIV>хвост</BODY></HTML>"), 0);
    // The width in millimetres is renamed to a property that the page engine does not know and
    // therefore ignores; the width in inches beside it stays.
    EXPECT_TRUE(page.contains(QStringLiteral("<DIV STYLE='WIDTH:1in; WIDTH-OFF:2mm'>a</DIV>")));
    EXPECT_FALSE(page.contains(QStringLiteral("хвост")));
    // The sheet stays white.
    EXPECT_FALSE(page.contains(QStringLiteral("#FAF0E9")));
}

// A record filed from the edit mode holds the text as the page engine gives it
// back (tags in lower case, attributes in double quotes). Opened again, it is
// split at its first DIV like a composed record: the page set-up line is taken
// out of the text and read back (the record prints on its own paper), and the
// page-break paragraph becomes the gap between sheets.
TEST_F(ProgramBTest, FiledTextIsSplitInAnyLetterCase)
{
    // The set-up line is made in a document of its own. The opened document is not given these
    // values, so finding them there shows that they were read from the text.
    CTervikDoc source;
    CRaz& setup = *source.body.settingsTree.sections.Add();
    setup.header.real1 = 148;
    setup.header.val0 = 210;
    setup.header.val2 = 11;
    setup.header.val3 = 12;
    setup.header.val4 = 13;
    setup.header.val5 = 14;
    for (int i = 0; i < 6; ++i)
        setup.paragraphs.Add();
    const QString head = source.FormatHeaderFooterStyle();
    // The checks below expect this line to be gone from the page, which would prove nothing if it
    // had not been in the text.
    ASSERT_TRUE(head.startsWith(QStringLiteral(".HEADERFOOTERI")));

    // The same two sheets as composed and as edited. The entity &#8204; and the character U+200C
    // are the same thing (8204 = 0x200C), and the edited text closes one DIV more than it opens.
    const struct {
        const char* name;
        const char* body;
    } cases[] = {
        {"composed", "<DIV STYLE='margin-top:2mm;'>Первый лист</DIV><p style='page-break-after:always;height:2px;"
                     "font-face:2px;'>&#8204;</p><DIV>Второй лист</DIV>"},
        {"edited", "<div style=\"margin-top:2mm;\">Первый лист</div><p style=\"page-break-after:always;height:2px;"
                   "font-face:2px;\">\u200C</p><div>Второй лист</div></DIV>"},
    };
    for (const auto& c : cases) {
        const QString stored = head + QStringLiteral("\r\n") + QString::fromUtf8(c.body);
        CTervikDoc opened;
        opened.documentKind = DocKindArchivedText;
        CPageComposer composer(opened);
        // Both forms run on one document, so the second pass must also work when the first has
        // already read the set-up in.
        for (const int printForm : {0, 1}) {
            const QString page = composer.WrapTextForEditing(stored, printForm);
            EXPECT_FALSE(page.contains(QStringLiteral("HEADERFOOTERI"))) << c.name << printForm;
            EXPECT_TRUE(page.startsWith(kDocType)) << c.name << printForm;
            EXPECT_TRUE(page.contains(QStringLiteral("Первый лист"))) << c.name << printForm;
            EXPECT_TRUE(opened.m_strPageHead.startsWith(QStringLiteral(".HEADERFOOTERI"))) << c.name;
            // ASSERT rather than EXPECT, because the next line reads element 0, which an empty
            // tree does not have.
            ASSERT_GE(opened.body.settingsTree.GetCount(), 1) << c.name;
            const CPun& read = opened.body.settingsTree.sections[0].header;
            EXPECT_EQ(read.real1, 148) << c.name;
            EXPECT_EQ(read.val0, 210) << c.name;
            EXPECT_EQ(read.val5, 14) << c.name;
            // On screen the page break is the gap between two sheets.
            if (printForm == 0) {
                EXPECT_FALSE(page.contains(QStringLiteral("page-break-after"), Qt::CaseInsensitive)) << c.name;
                EXPECT_TRUE(page.contains(composer.FramePageSeparator(CurrentProfile().editPageColour))) << c.name;
            }
        }
    }
}
