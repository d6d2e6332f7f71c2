// The page skeleton: head, frame, print form, metrics, body by kind, the print
// variant and the page around an edited text.
#include <QRegularExpression>
#include <limits>

#include "composertest.h"
#include "model/templateroot.h"

using composertest::ComposerTest;
using composertest::FakeView;

namespace {

// Expected texts are compared character by character, so a change of one blank in the composer's
// head must be made here too. The head is left open after the empty title because the style block,
// which differs between the print and the screen form, comes next.
const QString kDocType = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<HTML><HEAD><META http-equiv=Content-Type "
    "content=\"text/html; charset=utf-8\"><TITLE></TITLE>");
// Expected in the screen form, between the end of the head and the BODY tag whose mouse handlers
// call its functions. The text-edit test takes the absence of "<script>" as a sign of the print
// form.
const QString kScript = QStringLiteral(
    "<script> function returnFalse(e){  return false;}function cancelEvent(e){  if(e.preventDefault)e.preventDefault();"
    "  else e.returnValue=false;} function addHandler(e,event,action,param){  if(document.addEventListener)"
    "e.addEventListener(event,action,param);  else if(document.attachEvent)e.attachEvent('on'+event,action);  else "
    "e['on'+event]=action;} function removeHandler(e,event,action,param){  if(document.addEventListener)"
    "e.removeEventListener(event,action,param);  else if(document.attachEvent)e.detachEvent('on'+event,action);  else "
    "e['on'+event]=returnFalse;} addHandler(document,'mousedown',mouseDown,false);addHandler(document,'mouseup',"
    "mouseUp,false); function mouseDown(e){  e=e||event;  cancelEvent(e);  addHandler(document,'selectstart',"
    "returnFalse,false);} function mouseUp(e){  removeHandler(document,'selectstart',returnFalse,false);}</script>");
// The rest of a tag that the tests open with "<DIV ", up to the point where the heading's or
// clause's own text begins.
const QString kPlainStyle = QStringLiteral(
    "style='font-family:Times;cursor:default;margin-top:0.000000mm;text-align:center;'><font style='font-face: Times; "
    "font-size:12.0pt; font-weight:400; font-style:normal; '>");
// Must match the composer's page break exactly: BuildEditPage is expected to split an edited text
// at this string, and ComposePrintHtml(0) to leave it in the page.
const QString kPageBreak = QStringLiteral("<p style='page-break-after:always;height:2px;font-face:2px;'>&#8204;</p>");

// Frame pieces of a 210 × 297 mm sheet with margins 19/19/10/19, older browser.
const QString kFrameTopWhite = QStringLiteral(
    "<table BORDER=0 CELLPADDING=0 CELLSPACING=0><tbody><tr STYLE='height:10.000000mm;'><td WIDTH=40%></td><td "
    "BGCOLOR=white STYLE='text-indent:19.000000mm;border-top:1px solid #646464;border-left:1px solid #646464;'>&#160;</td>"
    "<td BGCOLOR=white STYLE='text-indent:172.000000mm;border-top:1px solid #646464;'>&#160;</td><td BGCOLOR=white "
    "STYLE='text-indent:19.000000mm;border-top:1px solid #646464;border-right:1px solid #646464;'>&#160;</td><td></td>"
    "<td WIDTH=40%></td></tr><tr STYLE='height:268.000000mm;'><td></td><td BGCOLOR=white STYLE='border-left:1px solid "
    "#646464;'>&#160;</td><td BGCOLOR=white STYLE='vertical-align:top;'>");
// Closes the content cell that kFrameTopWhite leaves open, so the page body stands between the
// two. The row heights add up to the sheet: 10 mm above, 268 mm of content and 19 mm here make 297
// mm.
const QString kFrameBottomWhite = QStringLiteral(
    "</td><td BGCOLOR=white STYLE='border-right:1px solid #646464;'>&#160;</td><td></td></tr><tr "
    "STYLE='height:19.000000mm;'><td></td><td BGCOLOR=white STYLE='border-left:1px solid #646464;border-bottom:1px solid "
    "#646464;'>&#160;</td><td BGCOLOR=white STYLE='border-bottom:1px solid #646464;'>&#160;</td><td BGCOLOR=white "
    "STYLE='border-right:1px solid #646464;border-bottom:1px solid #646464;'>&#160;</td><td "
    "STYLE='filter:progid:DXImageTransform.Microsoft.Gradient(startColorStr=#83858B, endColorStr=#ABABAB, "
    "gradientType=1);'></td><td></td></tr><tr STYLE=\"height:2px;\"><td></td><td></td><td></td><td></td><td></td>"
    "<td></td></tr>");

// Gives each of its tests a document that already has a page setup, so that the frame pieces above
// fit. Tests about missing or unusual setups derive from ComposerTest directly and add their own.
class PageTest : public ComposerTest {
protected:
    void SetUp() override
    {
        // An override replaces the base's SetUp in GoogleTest, so the base has to be called by
        // hand, and before the setup is added to what it prepares.
        ComposerTest::SetUp();
        AddPageSetup();
    }
    // A clause section with group "Условия" (no number) and clause "Текст" (style 1).
    void AddSimpleClauses()
    {
        CRaz& section = AddClauseSection();
        CPar& group = AddGroup(section, QStringLiteral("Условия"));
        // With style 1 the page shows the clause as "1.&nbsp;Текст", which the exact comparisons
        // below rely on; the group's heading appears without a number.
        AddClause(group, QStringLiteral("Текст"), 1);
    }
};

// Stands in for the register: it answers with predictable texts and notes what it was asked, so a
// test can tell which record and form a composition requested.
class RecordingRegister : public IRegisterServices {
public:
    QString ArchivedText(CTervikDoc&, int recordId, int printForm) override
    {
        // Record 42 in the screen form is noted as "42/0", in the print form as "42/1".
        requests.append(QString::asprintf("%d/%d", recordId, printForm));
        return QStringLiteral("архив %1").arg(recordId);
    }
    RegisterQuery BuildRegisterQuery(CTervikDoc& doc) override
    {
        // The caption is handed over through the document, not through the result; the extract
        // test then expects it on the page in place of the text of section 1.
        doc.m_extractCaption = QStringLiteral("Выписка за период");
        // One placeholder, one value: the two lists must stay the same length for the query to be
        // bound.
        return {QStringLiteral(" AND Number > ?"), {5}};
    }
    // In the order of the calls, repeated requests included.
    QStringList requests;
};

// Installs register services for the length of a scope and puts the former ones back, since the
// setting is shared by all documents. Declare it after the services object: locals are destroyed
// in reverse order, so the pointer is withdrawn before the object goes.
class RegisterInstalled {
public:
    explicit RegisterInstalled(IRegisterServices* services) : m_previous(CTervikDoc::SetRegisterServices(services)) {}
    ~RegisterInstalled() { CTervikDoc::SetRegisterServices(m_previous); }

private:
    // Not owned, just remembered for the destructor.
    IRegisterServices* m_previous;
};

} // namespace

// Compares the whole print page, so anything extra, such as the script or the sheet frame of the
// screen form, fails it.
TEST_F(PageTest, PrintFormIsOneTableCellInTheFirstClauseFont)
{
    AddSimpleClauses();
    const QString expected =
        kDocType +
        QStringLiteral("<STYLE type=\"text/css\"> TD { vertical-align:top; empty-cells: show;} </STYLE></HEAD>\r\n\r\n"
                       "<BODY><TABLE BORDER=0 CELLPADDING=2 CELLSPACING=0 STYLE='font-family:Times;font-size:12.0pt;"
                       "width:172.000000mm;' CLASS=tervik-pagetable><TBODY><TR><TD style=\"vertical-align:top;\">") +
        // The heading and its first clause are kept on one printed page.
        QStringLiteral("<DIV style='page-break-inside:avoid;'>") +
        QStringLiteral("<DIV ") + kPlainStyle + QStringLiteral("Условия</font></font></DIV>") +
        QStringLiteral("<DIV ") + kPlainStyle + QStringLiteral("1.&nbsp;Текст</font></font></DIV></DIV>") +
        QStringLiteral("</TD></TR></TBODY></TABLE></BODY></HTML>");
    EXPECT_EQ(composer.ComposePageHtml(1), expected);
    EXPECT_TRUE(composer.composition.composeForPrint);
    // The size taken from a clause is kept without its unit, unlike the one taken from a section's
    // font ("10.0pt" in a test below).
    EXPECT_EQ(composer.composition.currentFontSize, QStringLiteral("12.0"));
}

// Checks both ends of the page in full and leaves the middle to the print test. The screen head
// differs from the print head in the grey background, the ARCHIVE remark and plain line feeds in
// place of "\r\n".
TEST_F(PageTest, ScreenFormHasHeadScriptAndSheetFrame)
{
    AddSimpleClauses();
    const QString page = composer.ComposePageHtml(0);
    const QString head = kDocType +
                         QStringLiteral("<STYLE type=\"text/css\"> BODY {background-color: #ABABAB;} TD { "
                                        "vertical-align:top; empty-cells: show;} </STYLE> <!--ARCHIVE=none-->"
                                        "</HEAD>\n\n") +
                         kScript +
                         QStringLiteral("<BODY onmousedown=\"mouseDown(this)\" onmouseup=\"mouseUp(this)\"> ") +
                         kFrameTopWhite;
    // On failure shows 40 characters beyond the expected head, enough to see where the two part.
    EXPECT_TRUE(page.startsWith(head)) << page.left(head.size() + 40).toStdString();
    EXPECT_TRUE(page.endsWith(QStringLiteral("1.&nbsp;Текст</font></font></DIV>") + kFrameBottomWhite +
                              QStringLiteral("</BODY></HTML>")));
    EXPECT_FALSE(composer.composition.composeForPrint);
}

TEST_F(PageTest, FrameGradientsOnlyWithANewerBrowser)
{
    CPageComposer composer = Composer();
    // The frame functions use the sizes that a composition works out (19, 172, 268 mm and so on),
    // so one must run before they are called directly. Its page is not needed.
    composer.ComposePageHtml(0); // the metrics
    EXPECT_EQ(composer.FramePageTop(QString()), kFrameTopWhite);
    EXPECT_EQ(composer.FramePageBottom(QString()), kFrameBottomWhite);

    // A global that the frame functions read when called: the same composer now gives gradients
    // without composing again.
    g_browserIs7OrLater = 1;
    // The argument is the sheet's colour; an empty text, as in the other calls, gives white.
    const QString top = composer.FramePageTop(QStringLiteral("#FAF0E9"));
    EXPECT_TRUE(top.contains(QStringLiteral(
        "<td BGCOLOR=#FAF0E9 STYLE='text-indent:19.000000mm;border-top:1px solid #646464;border-right:1px solid "
        "#646464;'>&#160;</td><td STYLE='text-indent:-3px;border-top:4px solid #ABABAB;filter:progid:DXImageTransform."
        "Microsoft.Gradient(startColorStr=#83858B, endColorStr=#ABABAB, gradientType=1);'>&#160;</td><td WIDTH=40%>")));
    const QString bottom = composer.FramePageBottom(QString());
    EXPECT_TRUE(bottom.startsWith(QStringLiteral(
        "</td><td BGCOLOR=white STYLE='border-right:1px solid #646464;'>&#160;</td><td STYLE='text-indent:-3px;filter:"
        "progid:DXImageTransform.Microsoft.Gradient(startColorStr=#83858B, endColorStr=#ABABAB, gradientType=1);'>"
        "</td></tr>")));
    // The shadow below the sheet runs downwards (gradientType=0) under the three sheet columns;
    // the corner cell turns sideways again (gradientType=1) and starts from a lighter grey.
    EXPECT_TRUE(bottom.endsWith(QStringLiteral(
        "<tr STYLE=\"height:2px;\"><td></td><td STYLE='filter:progid:DXImageTransform.Microsoft.Gradient("
        "startColorStr=#83858B, endColorStr=#ABABAB, gradientType=0);'></td><td STYLE='filter:progid:DXImageTransform."
        "Microsoft.Gradient(startColorStr=#83858B, endColorStr=#ABABAB, gradientType=0);'></td><td STYLE='filter:"
        "progid:DXImageTransform.Microsoft.Gradient(startColorStr=#83858B, endColorStr=#ABABAB, gradientType=0);'>"
        "</td><td STYLE='text-indent:-3px;filter:progid:DXImageTransform.Microsoft.Gradient(startColorStr=#A8AAB2, "
        "endColorStr=#ABABAB, gradientType=1);'></td><td></td></tr>")));

    // Built from the composer's own pieces instead of fixed texts: the end of one sheet, a 12px
    // gap, the start of the next.
    EXPECT_EQ(composer.FramePageSeparator(QString()),
              composer.FramePageBottom(QString()) +
                  QStringLiteral("<table width='100%'><tr style='height:12px;'><td style='font-size:2pt;'>&nbsp;</td>"
                                 "</tr></table>") +
                  composer.FramePageTop(QString()));
}

TEST_F(ComposerTest, MissingPageWidthFillsTheDefaultsIntoTheTemplate)
{
    // A page width of 0 counts as missing, and then the other sizes are replaced as well.
    CRaz& setup = AddPageSetup(0, 0, 0, 0, 0, 0);
    composer.ComposePageHtml(0);
    // The defaults are written into the document's own settings section, not just used for this
    // page. real1 is the page width, val0 its height, val4 the top and val5 the left margin.
    EXPECT_EQ(setup.header.real1, 210);
    EXPECT_EQ(setup.header.val0, 297);
    EXPECT_EQ(setup.header.val5, 19);
    EXPECT_EQ(setup.header.val3, 19);
    EXPECT_EQ(setup.header.val4, 10);
    EXPECT_EQ(setup.header.val2, 19);
    EXPECT_EQ(setup.paragraphs[0].header.val4, 2);
    EXPECT_EQ(setup.paragraphs[1].header.val4, 12);
    // Both paragraphs of the section receive the same default font and size; they differ in val4
    // alone, checked above.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(setup.paragraphs[i].header.text3, QStringLiteral("Arial"));
        EXPECT_EQ(setup.paragraphs[i].header.val0, 8);
    }
    // 210 − 19 − 19 = 172 mm of width; 297 − 10 − 19 = 268 mm of height.
    EXPECT_EQ(composer.composition.m_pageContentWidth, QStringLiteral("172.000000mm"));
    EXPECT_EQ(composer.composition.m_pageContentHeight, QStringLiteral("268.000000mm"));
    EXPECT_EQ(composer.composition.m_pageMarginLeft, QStringLiteral("19.000000mm"));
    EXPECT_EQ(composer.composition.m_pageMarginTop, QStringLiteral("10.000000mm"));
    EXPECT_FLOAT_EQ(composer.composition.m_contentWidthMm, 172.0f);

    // A document without any settings section gets one.
    CTervikDoc empty;
    // Composed in the print form, so the defaults are seen to be filled in there as well as on the
    // screen.
    empty.documentKind = DocKindTemplate;
    empty.ComposePageHtml(1);
    ASSERT_EQ(empty.body.settingsTree.GetCount(), 1);
    EXPECT_EQ(empty.body.settingsTree.sections[0].header.real1, 210);
}

// A page width that is no finite number (a damaged file) is no width: the
// default page is used, never "infmm" or "nanmm".
TEST_F(ComposerTest, APageWidthThatIsNoNumberGivesTheDefaultPage)
{
    // Infinity passes a plain "greater than zero" check, while every ordered comparison with NaN
    // is false, so the three values take different ways through a careless condition.
    for (double width : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
        // A new document for each value, because composing writes the default width into the
        // settings and the next round would no longer start from a bad one.
        CTervikDoc document;
        document.documentKind = DocKindTemplate;
        CRaz& setup = *document.body.settingsTree.sections.Add();
        setup.header.real1 = width;
        // A usable height beside the bad width: the width by itself has to bring in the default
        // content width.
        setup.header.val0 = 200;
        // Entries 0 and 1 are the two paragraphs that the defaults are written to in the test
        // above.
        for (int i = 0; i < 2; ++i)
            setup.paragraphs.Add();
        CPageComposer documentComposer(document);
        const QString page = documentComposer.ComposePageHtml(0);
        EXPECT_EQ(documentComposer.composition.m_pageContentWidth, QStringLiteral("172.000000mm")) << width;
        EXPECT_EQ(setup.header.real1, 210) << width;
        EXPECT_FALSE(page.contains(QStringLiteral("infmm")) || page.contains(QStringLiteral("nanmm"))) << width;
    }
}

TEST_F(ComposerTest, MetricTextsCarrySixDecimals)
{
    // Width, height, then the left, right, top and bottom margins. All differ, so a mixed-up pair
    // shows: 148.5 − 20 − 15 = 113.5 and 210 − 12 − 14 = 184.
    AddPageSetup(148.5, 210, 20, 15, 12, 14);
    composer.ComposePageHtml(0);
    EXPECT_EQ(composer.composition.m_pageContentWidth, QStringLiteral("113.500000mm"));
    EXPECT_EQ(composer.composition.m_pageContentHeight, QStringLiteral("184.000000mm"));
    EXPECT_EQ(composer.composition.m_pageMarginRight, QStringLiteral("15.000000mm"));
    EXPECT_EQ(composer.composition.m_pageMarginBottom, QStringLiteral("14.000000mm"));
}

// With no clause section there is no font to take, and the style starts with the bare semicolon
// that otherwise follows the font. The exact text is expected, semicolon included.
TEST_F(PageTest, PrintTableStyleWithoutAClauseSectionHoldsOnlyTheWidth)
{
    AddTextSection(QStringLiteral("Текст"));
    EXPECT_TRUE(doc.ComposePageHtml(1).contains(
        QStringLiteral("<TABLE BORDER=0 CELLPADDING=2 CELLSPACING=0 STYLE=';width:172.000000mm;' CLASS=tervik-pagetable><TBODY>")));
}

TEST_F(PageTest, PrintTableStyleTakesTheSectionFontWhenThereAreNoGroups)
{
    // A section without groups: its own header is the one place a font name can come from.
    AddClauseSection().header.text3 = QStringLiteral("Verdana");
    EXPECT_TRUE(composer.ComposePageHtml(1).contains(
        QStringLiteral("STYLE='font-family:Verdana;font-size:10.0pt;width:172.000000mm;' CLASS=tervik-pagetable><TBODY>")));
    // Here the unit is part of the kept size, in contrast to "12.0" after a clause's font.
    EXPECT_EQ(composer.composition.currentFontSize, QStringLiteral("10.0pt"));

    // A first group without clauses gives its own font (no clause 0 to read).
    CTervikDoc other;
    // Built by hand because the fixture's helpers work on its own document. Kind 1 makes the
    // section a clause section, and the group's size 9 becomes "9.0pt".
    other.documentKind = DocKindTemplate;
    CRaz& section = *other.body.bodyTree.sections.Add();
    section.header.kind = 1;
    CPar& group = *section.paragraphs.Add();
    group.header.text3 = QStringLiteral("Courier");
    group.header.val0 = 9;
    EXPECT_TRUE(other.ComposePageHtml(1).contains(QStringLiteral("STYLE='font-family:Courier;font-size:9.0pt;")));
}

TEST_F(PageTest, TextEditModeAlwaysComposesThePrintForm)
{
    AddSimpleClauses();
    SetStoredViewMode(doc.body, ViewModeEditText);
    // Asks for the screen form (0) and expects the print form all the same: no script, no sheet
    // frame, but the print table.
    const QString page = doc.ComposePageHtml(0);
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<table BORDER=0 CELLPADDING=0")));
    EXPECT_TRUE(page.contains(QStringLiteral("<TABLE BORDER=0 CELLPADDING=2 CELLSPACING=0 STYLE=")));
    EXPECT_EQ(doc.m_nComposeMode, ViewModeEditText);
}

TEST_F(PageTest, BodyByDocumentKind)
{
    AddTextSection(QStringLiteral("Раздел"));
    struct Case {
        DocumentKind kind;
        bool body;
    };
    // Pairs each document kind with whether the ordinary text section reaches the page. The frame
    // is expected around the page in every case, even when the body is empty.
    const Case cases[] = {
        {DocKindTemplate, true}, {DocKindComposed, false}, // kind 1 goes through sections of kind 3 only
        {DocKindRegister, true}, {DocKindExtract, false},  {DocKindControl, true},
        {DocKindArchivedText, false},
    };
    for (const Case& c : cases) {
        // The same document is used throughout; changing its kind is enough, as each composition
        // chooses the body anew.
        doc.documentKind = c.kind;
        const QString page = doc.ComposePageHtml(0);
        EXPECT_EQ(page.contains(QStringLiteral("Раздел")), c.body) << int(c.kind);
        EXPECT_TRUE(page.contains(kFrameTopWhite)) << int(c.kind);
        EXPECT_TRUE(page.endsWith(kFrameBottomWhite + QStringLiteral("</BODY></HTML>"))) << int(c.kind);
    }
}

TEST_F(PageTest, SwitchedOffTextSectionsAreSkippedInTemplates)
{
    AddTextSection(QStringLiteral("видно"));
    // The second argument 0 switches the section off; the first section, added without it, stays
    // visible.
    AddTextSection(QStringLiteral("скрыто"), 0);
    const QString page = doc.ComposePageHtml(1);
    EXPECT_TRUE(page.contains(QStringLiteral("видно")));
    EXPECT_FALSE(page.contains(QStringLiteral("скрыто")));
}

TEST_F(PageTest, RegisterExtractIsRecognisedByTitle)
{
    RecordingRegister reg;
    RegisterInstalled installed(&reg);
    doc.documentKind = DocKindRegister;
    AddTextSection(QStringLiteral("Заголовок"));
    AddTextSection(QStringLiteral("Период"));

    // The title comes from the file name. After composing it is expected without the extension, in
    // capitals here and in small letters further down.
    doc.SetPathName(QStringLiteral("/data/Выписка из реестра.ADF"), false);
    const QString page = composer.ComposePageHtml(0);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Выписка из реестра"));
    // The title alone turns a register into an extract; the filter of the register services is
    // then kept in the composition for the page's records.
    EXPECT_EQ(composer.composition.m_isRegisterExtract, 1);
    EXPECT_EQ(composer.composition.m_registerFilter.sql, QStringLiteral(" AND Number > ?"));
    EXPECT_EQ(composer.composition.m_registerFilter.values, QVariantList{5});
    // Section 1 shows the caption in place of its text.
    EXPECT_TRUE(page.contains(QStringLiteral("Выписка за период")));
    EXPECT_FALSE(page.contains(QStringLiteral("Период</")));
    // Section 0 keeps its own text, wrapped in a link: the caption replaces the text of section 1
    // and no other.
    EXPECT_TRUE(page.contains(QStringLiteral("<A onClick='window.external.Stand(1)';>Заголовок</A>")));

    // A second section header whose number is 1 keeps its own text.
    doc.body.bodyTree.sections[1].header.number = 1;
    // The replacement depends on the header's number as well as on the position, so setting the
    // number to 1 brings the section's text back.
    EXPECT_TRUE(composer.ComposePageHtml(0).contains(QStringLiteral("Период")));

    // A title other than the extract's must clear the mark left by the composition before, on the
    // same composer.
    doc.SetTitle(QStringLiteral("Реестр.adf"));
    composer.ComposePageHtml(0);
    EXPECT_EQ(composer.composition.m_isRegisterExtract, 0);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Реестр"));
}

TEST_F(PageTest, EveryCompositionStartsClean)
{
    AddSimpleClauses();
    // Leftovers of an earlier run: a calculated variable and a clause counter at 7. Without a
    // reset the variable would still be there and the single clause would count on to 8.
    doc.body.calcVariables.items.Add()->text1 = QStringLiteral("итог");
    composer.composition.m_numLevel1 = 7;
    g_appState.developMode = 1;
    g_appState.highlightText = 1;
    composer.ComposePageHtml(1);
    EXPECT_EQ(doc.body.calcVariables.GetCount(), 0);
    EXPECT_EQ(composer.composition.m_numLevel1, 1); // the one numbered clause
    // Composing copies the application's highlight switch into the document.
    EXPECT_EQ(doc.highlightFields, 1);
    // The same page every time.
    EXPECT_EQ(composer.ComposePageHtml(1), composer.ComposePageHtml(1));
}

TEST_F(PageTest, ArchivedTextIsTheRegisterRecordsText)
{
    RecordingRegister reg;
    RegisterInstalled installed(&reg);
    AddSimpleClauses();
    // A new archived document as File New leaves it for record 42.
    doc.m_nArchivedId = -1;
    // A request waits here until the first composition takes it over: that one fetches record 42,
    // turns the document into an archived one and sets the request back to 0.
    doc.m_nRequestedArchivedId = 42;
    EXPECT_EQ(doc.ComposePageHtml(0), QStringLiteral("архив 42"));
    EXPECT_EQ(doc.documentKind, DocKindArchived);
    EXPECT_EQ(doc.m_nRequestedArchivedId, 0);
    // Composed again (refresh, print): still the same record, in the form asked.
    EXPECT_EQ(doc.ComposePageHtml(1), QStringLiteral("архив 42"));
    // Both compositions asked the register, the second for the same record although the request
    // had been cleared, and each passed on its own form.
    EXPECT_EQ(reg.requests, QStringList({"42/0", "42/1"}));
    // Another document asking for another record meanwhile does not change
    // what this document shows.
    CTervikDoc other;
    // Both documents use the same register services, so the record's number has to be kept in each
    // document.
    other.m_nArchivedId = -1;
    other.m_nRequestedArchivedId = 57;
    EXPECT_EQ(other.ComposePageHtml(0), QStringLiteral("архив 57"));
    EXPECT_EQ(doc.ComposePageHtml(0), QStringLiteral("архив 42"));
}

// Needs no fixture, as StripLinks is static. An opening anchor is dropped up to its ">", and a
// closing one becomes a blank, which keeps neighbouring words apart.
TEST(StripLinks, AnchorsBecomeTheirTexts)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // For "<<A x>A y>текст", dropping "<A x>" leaves "<A y>текст", a new opening that must go too.
    // In "</<A x>A>" the same step leaves "</A>", which then becomes a blank.
    const Case cases[] = {
        {"<A onClick='x'>слово</A>другое", "слово другое"},
        {"без ссылок", "без ссылок"},
        {"<A href=1>a</A>, <A href=2>b</A> и <A href=1>c</A>", "a , b  и c "},
        // An opening without ">" keeps the rest of the text.
        {"до <A onClick='x' после", "до <A onClick='x' после"},
        {"<A x>a</A> и <A y", "a  и <A y"},
        // An opening that forms where a dropped one joined its neighbours.
        {"<<A x>A y>текст", "текст"},
        {"</<A x>A>", " "},
        // Lower-case tags are not anchors of the composer.
        {"<a href=1>a</a>", "<a href=1>a</a>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPageComposer::StripLinks(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST_F(PageTest, PrintVariantUsesPrintColoursAndNoLinks)
{
    CRaz& section = AddClauseSection();
    CPar& group = AddGroup(section, QStringLiteral("<font color=floralwhite>Группа</font>"));
    // Each mark is changed in its own way. With the argument 1, "{/}" and both spellings of the
    // line break become "<p></p>" and "{%}" a break tag with a page-break style; with 0, "{/}"
    // becomes "<br />", the written breaks stay and "{%}" gives kPageBreak. The script is to
    // vanish.
    AddClause(group, QStringLiteral("а{/}б<br>в<BR>г<SCRIPT> window.external.RunMasterOnLoad() </SCRIPT>{%}"));
    AddClause(group, QStringLiteral("<span style='color:#00007D;background:#EEEEEE'>д</span>"));
    SetStoredViewMode(doc.body, ViewModeChangeTemplate);

    const QString withBreaks = doc.ComposePrintHtml(1);
    EXPECT_FALSE(withBreaks.contains(QStringLiteral("<A ")));
    EXPECT_FALSE(withBreaks.contains(QStringLiteral("</A>")));
    EXPECT_FALSE(withBreaks.contains(QStringLiteral("cursor:hand;")));
    EXPECT_FALSE(withBreaks.contains(QStringLiteral("RunMasterOnLoad")));
    EXPECT_TRUE(withBreaks.contains(QStringLiteral("<font color=white>Группа")));
    // The dark blue text turns black and the light grey background white.
    EXPECT_TRUE(withBreaks.contains(QStringLiteral("color:#000000;background:#FFFFFF")));
    EXPECT_TRUE(withBreaks.contains(QStringLiteral("а<p></p>б<p></p>в<p></p>г")));
    EXPECT_TRUE(withBreaks.contains(QStringLiteral("&nbsp;<br style='page-break-before:always;clear:both;'/>")));
    EXPECT_FALSE(withBreaks.contains(kPageBreak));

    const QString noBreaks = doc.ComposePrintHtml(0);
    EXPECT_TRUE(noBreaks.contains(kPageBreak));
    EXPECT_TRUE(noBreaks.contains(QStringLiteral("а<br />б<br>в<BR>г")));
    // Nothing of the page is kept outside the text-edit mode.
    EXPECT_TRUE(doc.body.bodyTree.header.text4.isEmpty());
}

TEST_F(PageTest, PrintVariantInTheTextEditModeKeepsTheEditedText)
{
    AddTextSection(QStringLiteral("<font color=#E8FFFF>журнал</font><br>"));
    SetStoredViewMode(doc.body, ViewModeEditText);

    // A text kept here is returned as it stands, links included: none of the print changes are
    // applied to what the user edited.
    doc.body.bodyTree.header.text4 = QStringLiteral("<P>правлено <A x>вручную</A></P>");
    EXPECT_EQ(doc.ComposePrintHtml(1), QStringLiteral("<P>правлено <A x>вручную</A></P>"));

    // Empty means nothing is kept yet, so the page is composed and stored here. It has to be
    // emptied before each new composition, or the stored page would come back.
    doc.body.bodyTree.header.text4.clear();
    const QString page = doc.ComposePrintHtml(1);
    EXPECT_EQ(doc.body.bodyTree.header.text4, page);
    EXPECT_TRUE(page.contains(QStringLiteral("<font color=#E8FFFF>журнал</font><p></p>")));

    // The journal colours go only in a control journal.
    doc.body.bodyTree.header.text4.clear();
    // The same colour stayed #E8FFFF in a template just above; as a control journal the document
    // gets it as white.
    doc.documentKind = DocKindControl;
    EXPECT_TRUE(doc.ComposePrintHtml(0).contains(QStringLiteral("<font color=#FFFFFF>журнал</font><br>")));
}

TEST_F(PageTest, FinalTextForTheRegister)
{
    AddTextSection(QStringLiteral("текст"));
    EXPECT_EQ(doc.GetFinalHtml(), doc.ComposePrintHtml(0));

    SetStoredViewMode(doc.body, ViewModeEditText);
    // In the text-edit mode the final text is taken from the view, so without one there is nothing
    // to give.
    EXPECT_EQ(doc.GetFinalHtml(), QString());
    FakeView view;
    view.page = QStringLiteral("<P>на экране</P>");
    doc.AttachView(&view);
    EXPECT_EQ(doc.GetFinalHtml(), view.page);
    // The view is a local and is destroyed before the fixture's document, which must not be left
    // pointing at it.
    doc.DetachView(&view);
}

TEST_F(PageTest, WrapTextForEditingSplitsHeadAndBody)
{
    const QString stored = QStringLiteral(
        ".HEADERFOOTERI { pageWidthi:200; pageHeighti:280; marginTopi:11; marginLefti:21; marginBottomi:13; "
        "marginRighti:14; headerComCi:стр.; }\r\n<HTML>\n<BODY><DIV style='width:10mm'>текст</DIV></BODY></HTML>");
    // Starts without a page setup, so the section checked below can come from nothing but the
    // sizes in the stored text's head.
    CTervikDoc fresh;
    fresh.documentKind = DocKindTemplate;
    CPageComposer composer(fresh);
    const QString page = composer.WrapTextForEditing(stored, 1);
    EXPECT_FALSE(fresh.m_strPageHead.contains(QLatin1Char('\n')));
    EXPECT_TRUE(fresh.m_strPageHead.startsWith(QStringLiteral(".HEADERFOOTERI { pageWidthi:200;")));
    ASSERT_GE(fresh.body.settingsTree.GetCount(), 1);
    const CRaz& setup = fresh.body.settingsTree.sections[0];
    // The head's entries land in the settings: pageWidthi in real1, marginLefti in val5, and
    // headerComCi as text of the first paragraph.
    EXPECT_EQ(setup.header.real1, 200);
    EXPECT_EQ(setup.header.val5, 21);
    EXPECT_EQ(setup.paragraphs[0].header.text2, QStringLiteral("стр."));
    // Content width 200 − 35 = 165 mm; widths of the text are switched off.
    EXPECT_EQ(page, kDocType +
                        QStringLiteral("<STYLE type=\"text/css\"> TD { vertical-align:top; empty-cells: show;} </STYLE>"
                                       "</HEAD>\r\n\r\n<BODY><TABLE BORDER=0 CELLPADDING=2 CELLSPACING=0 STYLE="
                                       "';width:165.000000mm;' CLASS=tervik-pagetable><TBODY><TR><TD><DIV style='width-off:10mm'>текст</DIV>"
                                       "</TD></TR></TBODY></TABLE></BODY></HTML>"));

    // "<P>" branch: no width renaming, no cut.
    const QString paragraphs = composer.WrapTextForEditing(QStringLiteral("head\n<P>width:1mm</P></BODY>"), 1);
    // The second call replaces the head kept by the first. In this branch the head keeps its line
    // feed, while the BODY branch above removes it.
    EXPECT_EQ(fresh.m_strPageHead, QStringLiteral("head\n"));
    EXPECT_TRUE(paragraphs.contains(QStringLiteral("<TD><P>width:1mm</P></BODY></TD></TR>")));

    // With neither a BODY nor a "<P>" there is no place to split, and the text comes back without
    // a page around it.
    EXPECT_EQ(composer.WrapTextForEditing(QStringLiteral("просто текст"), 0), QStringLiteral("просто текст"));
}

TEST_F(PageTest, EditPageOnScreenIsATintedSheetWithPageGaps)
{
    CPageComposer composer = Composer();
    // One break between two words should give two sheets: the first closes after "один", the
    // second ends with "два".
    const QString page = composer.BuildEditPage(QStringLiteral("один") + kPageBreak + QStringLiteral("два"), 0);
    // The tinted frame is derived from the white one, so a change of the frame's markup has to be
    // made in one place only.
    QString tintedTop = kFrameTopWhite;
    tintedTop.replace(QStringLiteral("BGCOLOR=white"), QStringLiteral("BGCOLOR=#FAF0E9"));
    QString tintedBottom = kFrameBottomWhite;
    tintedBottom.replace(QStringLiteral("BGCOLOR=white"), QStringLiteral("BGCOLOR=#FAF0E9"));
    const QString body = QStringLiteral("<BODY onmousedown=\"mouseDown(this)\" onmouseup=\"mouseUp(this)\"> ");
    EXPECT_TRUE(page.contains(kScript + body + tintedTop + QStringLiteral("один") + tintedBottom));
    EXPECT_TRUE(page.endsWith(QStringLiteral("два") + tintedBottom + QStringLiteral("</BODY></HTML>")));
    EXPECT_FALSE(page.contains(kPageBreak));
}

// A clause text written for an engine that took lengths without their unit
// keeps its separator line and widths on the page, in both forms; the
// template keeps its text.
TEST_F(PageTest, StoredLengthsWithoutAUnitGetOne)
{
    AddPageSetup();
    CRaz& section = AddClauseSection();
    CPar& group = AddGroup(section, QStringLiteral("Предмет"));
    // Two lengths lack a unit, the border's 1 and the width's 200; the page is expected to show
    // 1px and 200px.
    const QString text = QStringLiteral("<DIV STYLE='border-top:1 solid black;width:200'>Подписи</DIV>");
    AddClause(group, text);
    for (const int printForm : {0, 1}) {
        const QString page = doc.ComposePageHtml(printForm);
        EXPECT_TRUE(page.contains(QStringLiteral("<DIV STYLE='border-top:1px solid black;width:200px'>Подписи</DIV>")))
            << printForm << qPrintable(page);
        // Searches the whole page, not just this clause: "1 solid" matches, while "1px solid" does
        // not, because a letter stands before the blank.
        EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("[0-9] solid")))) << printForm;
    }
    // The units are added to the composed page alone; the clause must still hold the text it was
    // given, after both forms.
    EXPECT_EQ(group.items[0].text2, text);
}
