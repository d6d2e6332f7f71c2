// The print's page set-up: what it completes in a template and the paper it
// reads, and that a template without a set-up prints on the page the composer
// lays out.
#include <gtest/gtest.h>

#include "htmlview/printlayout.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/program.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

class PrintLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
        for (CTervikDoc* doc : {&printed, &composed}) {
            doc->documentKind = DocKindTemplate;
            SetStoredKind(doc->body, DocKindTemplate);
        }
    }
    void TearDown() override { g_appState = CAppState(); }

    CTervikDoc printed;
    CTervikDoc composed;
};

TEST_F(PrintLayoutTest, MissingSetUpIsTheComposersPage)
{
    CRaz& setup = EnsurePageSetup(printed);
    EXPECT_EQ(setup.header.text1, QStringLiteral("PageSetup"));
    EXPECT_EQ(setup.paragraphs.GetSize(), 6);
    const PrintPaper paper = PaperOf(printed);
    EXPECT_EQ(paper.width, 210);
    EXPECT_EQ(paper.height, 297);
    EXPECT_EQ(paper.left, 19);
    EXPECT_EQ(paper.right, 19);
    EXPECT_EQ(paper.top, 10);
    EXPECT_EQ(paper.bottom, 19);

    // The composer fills the same page and the same header and footer lines
    // into a template that has none.
    CPageComposer composer(composed);
    composer.ComposePageHtml(0);
    const CRaz* laidOut = composed.body.settingsTree.GetRaz(0);
    ASSERT_NE(laidOut, nullptr);
    const CPun& a = setup.header;
    const CPun& b = laidOut->header;
    EXPECT_EQ(a.real1, b.real1);
    EXPECT_EQ(a.val0, b.val0);
    EXPECT_EQ(a.val2, b.val2);
    EXPECT_EQ(a.val3, b.val3);
    EXPECT_EQ(a.val4, b.val4);
    EXPECT_EQ(a.val5, b.val5);
    ASSERT_GE(laidOut->paragraphs.GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        const CPun& line = setup.paragraphs[i].header;
        const CPun& composedLine = laidOut->paragraphs[i].header;
        EXPECT_EQ(line.text3, composedLine.text3) << i;
        EXPECT_EQ(line.val0, composedLine.val0) << i;
        EXPECT_EQ(line.val4, composedLine.val4) << i;
    }
    EXPECT_EQ(setup.paragraphs[0].header.val4, 2);
    EXPECT_EQ(setup.paragraphs[1].header.val4, 12);
}

// A set-up that is there keeps its page and its header and footer lines; only
// the missing lines are added.
TEST_F(PrintLayoutTest, PresentSetUpIsOnlyCompleted)
{
    CRaz& stored = *printed.body.settingsTree.sections.Add();
    stored.header.text1 = QStringLiteral("PageSetup");
    stored.header.real1 = 148;
    stored.header.val0 = 210;
    stored.header.val4 = 7;
    stored.header.val5 = 11;
    stored.header.val2 = 8;
    stored.header.val3 = 12;
    CPun& header = stored.paragraphs.Add()->header;
    header.text3 = QStringLiteral("Times New Roman");
    header.val0 = 11;
    header.val4 = 4;

    CRaz& setup = EnsurePageSetup(printed);
    EXPECT_EQ(&setup, &stored);
    EXPECT_EQ(setup.paragraphs.GetSize(), 6);
    EXPECT_EQ(setup.paragraphs[0].header.text3, QStringLiteral("Times New Roman"));
    EXPECT_EQ(setup.paragraphs[0].header.val0, 11);
    EXPECT_EQ(setup.paragraphs[0].header.val4, 4);
    EXPECT_EQ(setup.paragraphs[1].header.text3, QStringLiteral("Arial")); // the added footer line
    EXPECT_EQ(setup.paragraphs[1].header.val4, 12);

    const PrintPaper paper = PaperOf(printed);
    EXPECT_EQ(paper.width, 148);
    EXPECT_EQ(paper.height, 210);
    EXPECT_EQ(paper.top, 7);
    EXPECT_EQ(paper.left, 11);
    EXPECT_EQ(paper.bottom, 8);
    EXPECT_EQ(paper.right, 12);
}

} // namespace
