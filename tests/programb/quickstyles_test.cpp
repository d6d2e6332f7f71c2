// The quick styles' rules: which pick applies which style to which document,
// what "Изменить стиль" opens, and the shipped "stylesgallery.dat".
#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "model/styletablefile.h"
#include "platform/archive.h"
#include "programb/quickstyles.h"
#include "programb/ribbontables.h"
#include "document/appstate.h"
#include "tervik_buildpaths.h"

namespace {

using progb::CQuickStyles;

// Records what the quick styles ask of the main window.
class QuickStylesHostRecorder : public progb::IQuickStyleHost {
public:
    // The starting values describe a main window in which a pick is applied and an edit confirmed.
    // Each test changes only the answers it is about.
    bool fileExists = true;
    int kind = 3;     // a template
    int viewMode = 0; // -1: no active view
    // Style numbers count from 0, so 16 allows 0 to 15.
    int styleCount = 16;
    // What EditStyle answers; false plays a cancelled dialog, after which no style may be applied.
    bool confirmEdit = true;

    // Holds the numbers in call order, so a test can check both which style was applied and how
    // many times.
    std::vector<int> applied;
    std::vector<int> edited;
    int refreshed = 0;
    int fontDialogs = 0;

    bool StylesFileExists() const override { return fileExists; }
    int ActiveDocumentKind() const override { return kind; }
    int ActiveViewMode() const override { return viewMode; }
    int StyleCount() const override { return styleCount; }
    void ApplyStyle(int number) override { applied.push_back(number); }
    void MarkChangedAndRefresh() override { ++refreshed; }
    bool EditStyle(int number) override
    {
        // Recorded before the answer is given, so a cancelled edit still counts as one that was
        // opened.
        edited.push_back(number);
        return confirmEdit;
    }
    void RunFontDialog() override { ++fontDialogs; }
};

TEST(QuickStyles, APickAppliesTheStyleOfItsNumber)
{
    struct Case {
        const char* name;
        bool fileExists;
        int kind, viewMode, styleCount, picked;
        // The pick is remembered once the styles file exists, even if the document then refuses
        // it. The current style moves only when a style is really applied. With a list of 4 and a
        // pick of 9, the selected style becomes 9 while the current one stays 0.
        int selectedAfter;       // m_nSelectedStyle
        int appliedStyle;        // -1 none
        int currentAfter;        // m_nCurrentStyle
        int refreshed;
    };
    // The rows follow the conditions a pick has to meet. Without the file nothing happens at all.
    // With it the pick is kept, then the document kind and the list length decide whether it is
    // applied, and the view decides whether the page is refreshed. A pick of -1 leaves the
    // remembered number, here the initial 0, and applies that.
    const Case cases[] = {
        {"a template takes style 5", true, 3, 0, 16, 5, 5, 5, 5, 1},
        {"a binder page too", true, 2, 1, 16, 15, 15, 15, 15, 1},
        {"without the file nothing, not even the pick", false, 3, 0, 16, 5, 0, -1, 0, 0},
        {"an archived text takes none; the pick is kept", true, 0, 2, 16, 7, 7, -1, 0, 0},
        {"no document: the pick is kept", true, -1, -1, 16, 9, 9, -1, 0, 0},
        {"a number beyond a short list applies nothing", true, 3, 0, 4, 9, 9, -1, 0, 0},
        {"the last style of a short list applies", true, 3, 0, 4, 3, 3, 3, 3, 1},
        {"an empty list applies nothing", true, 3, 0, 0, 0, 0, -1, 0, 0},
        {"no active view: applied, no page rebuilt", true, 3, -1, 16, 2, 2, 2, 2, 0},
        {"no item selected: the last pick applies", true, 3, 0, 16, -1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuickStylesHostRecorder host;
        host.fileExists = c.fileExists;
        host.kind = c.kind;
        host.viewMode = c.viewMode;
        host.styleCount = c.styleCount;
        // A new object for each row, so both style numbers start at 0 again and no pick carries
        // over.
        CQuickStyles styles(host);
        styles.OnApplyQuickStyle(c.picked);
        EXPECT_EQ(styles.m_nSelectedStyle, c.selectedAfter);
        EXPECT_EQ(styles.m_nCurrentStyle, c.currentAfter);
        // -1 in the row means that no call is expected, so the list must be empty; it is not a
        // style number to compare with.
        if (c.appliedStyle < 0)
            EXPECT_TRUE(host.applied.empty());
        else
            EXPECT_EQ(host.applied, std::vector<int>{c.appliedStyle});
        EXPECT_EQ(host.refreshed, c.refreshed);
    }
}

TEST(QuickStyles, APickWithoutDocumentIsEditedFromStyleZeroLater)
{
    // The pick is remembered, but "Изменить стиль" edits the style applied
    // last, which is still 0.
    QuickStylesHostRecorder host;
    host.kind = -1;
    CQuickStyles styles(host);
    styles.OnApplyQuickStyle(6);
    // Only the host's answers change. The same styles object goes on holding 6 as the pick and 0
    // as the current style.
    host.kind = 3;
    host.viewMode = 0;
    styles.OnChangeStyle();
    EXPECT_EQ(host.edited, std::vector<int>{0});
    EXPECT_EQ(host.applied, std::vector<int>{0}); // confirmed: style 0, edited, applied
    // The single refresh belongs to the confirmed edit, since the pick made without a document
    // refreshed nothing.
    EXPECT_EQ(host.refreshed, 1);
}

TEST(QuickStyles, ChangeStyleByKindAndMode)
{
    using progb::ChangeStyleAction;
    // Kind 0 is the one where the mode decides: the font dialog opens while its text is edited,
    // and nothing happens in the other two modes. The rows for kinds 1 to 4 edit a style, and
    // those for 5 and 9 do nothing.
    struct Case {
        int kind, viewMode;
        ChangeStyleAction action;
    };
    const Case cases[] = {
        {0, ViewModeEditText, ChangeStyleAction::FontDialog}, {0, ViewModeCompose, ChangeStyleAction::Nothing},
        {0, ViewModeChangeTemplate, ChangeStyleAction::Nothing}, {1, ViewModeCompose, ChangeStyleAction::EditStyle},
        {2, ViewModeEditText, ChangeStyleAction::EditStyle},    {3, ViewModeChangeTemplate, ChangeStyleAction::EditStyle},
        {4, ViewModeCompose, ChangeStyleAction::EditStyle},     {5, ViewModeCompose, ChangeStyleAction::Nothing},
        {9, ViewModeEditText, ChangeStyleAction::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progb::ChangeStyleActionFor(c.kind, c.viewMode), c.action) << c.kind << "/" << c.viewMode;
}

TEST(QuickStyles, ChangeStyleRunsWhatItsActionSays)
{
    struct Case {
        const char* name;
        bool fileExists;
        // A view mode of -1 stops this command altogether, while a pick made without a view is
        // still applied and only the refresh is left out.
        int kind, viewMode;
        bool confirm;
        // Expected numbers of host calls. A cancelled edit gives 1, 0, 0, 0: the dialog was
        // opened, but nothing was applied or refreshed.
        int edits, applies, refreshes, fontDialogs;
    };
    const Case cases[] = {
        {"a template, confirmed", true, 3, ViewModeCompose, true, 1, 1, 1, 0},
        {"a template, cancelled: nothing changes", true, 3, ViewModeCompose, false, 1, 0, 0, 0},
        {"an archived text being edited: the font dialog", true, 0, ViewModeEditText, true, 0, 0, 0, 1},
        {"an archived text shown composed: nothing", true, 0, ViewModeCompose, true, 0, 0, 0, 0},
        {"kind 5: nothing", true, 5, ViewModeCompose, true, 0, 0, 0, 0},
        {"without the file: nothing", false, 3, ViewModeCompose, true, 0, 0, 0, 0},
        {"without a view: nothing", true, 3, -1, true, 0, 0, 0, 0},
        {"without a document: nothing", true, -1, ViewModeCompose, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuickStylesHostRecorder host;
        host.fileExists = c.fileExists;
        host.kind = c.kind;
        host.viewMode = c.viewMode;
        host.confirmEdit = c.confirm;
        // No pick is made before the command, so the style to edit is the initial 0, which is
        // within the host's 16.
        CQuickStyles styles(host);
        styles.OnChangeStyle();
        EXPECT_EQ(int(host.edited.size()), c.edits);
        EXPECT_EQ(int(host.applied.size()), c.applies);
        EXPECT_EQ(host.refreshed, c.refreshes);
        EXPECT_EQ(host.fontDialogs, c.fontDialogs);
    }
}

TEST(QuickStyles, ChangeStyleEditsTheStyleAppliedLast)
{
    QuickStylesHostRecorder host;
    CQuickStyles styles(host);
    styles.OnApplyQuickStyle(11);
    styles.OnChangeStyle();
    EXPECT_EQ(host.edited, std::vector<int>{11});
    // A later document with a shorter list: the style is not in it, nothing opens.
    host.styleCount = 8;
    styles.OnChangeStyle();
    // Still one entry, left by the first call: with 8 styles the numbers end at 7, so 11 is
    // refused.
    EXPECT_EQ(host.edited, std::vector<int>{11});
}

TEST(QuickStyles, UpdateChecksThePickOnlyWithTheFile)
{
    QuickStylesHostRecorder host;
    CQuickStyles styles(host);
    styles.OnApplyQuickStyle(4);
    progb::QuickStylesUpdate update = styles.OnUpdateQuickStyles();
    EXPECT_TRUE(update.touch);
    EXPECT_TRUE(update.enabled);
    EXPECT_EQ(update.checkedItem, 4);
    // The host is asked about the file at each update, so the answer changes on the same object
    // without another pick.
    host.fileExists = false;
    update = styles.OnUpdateQuickStyles();
    EXPECT_FALSE(update.touch);
    EXPECT_FALSE(update.enabled);
}

TEST(QuickStyles, GuardsAsPureFunctions)
{
    // A number is appliable from 0 up to one below the count: 15 of 16 passes and 16 does not.
    // With an empty list even 0 fails.
    EXPECT_TRUE(progb::IsAppliableStyle(0, 16));
    EXPECT_TRUE(progb::IsAppliableStyle(15, 16));
    EXPECT_FALSE(progb::IsAppliableStyle(16, 16));
    EXPECT_FALSE(progb::IsAppliableStyle(-1, 16));
    EXPECT_FALSE(progb::IsAppliableStyle(0, 0));
    EXPECT_FALSE(progb::TakesQuickStyle(0));
    EXPECT_FALSE(progb::TakesQuickStyle(-1));
    // Kind 5 takes a quick style although changing a style does nothing for it, so the two rules
    // must not be merged into one.
    for (int kind = 1; kind <= 5; ++kind)
        EXPECT_TRUE(progb::TakesQuickStyle(kind)) << kind;
}

TEST(QuickStyles, TheShippedFileHoldsSixteenStylesPerTable)
{
    // The folder macro has to be a string literal, because it is joined to the rest of the path at
    // compile time.
    QFile file(QStringLiteral(TERVIK_DATA_DIR "/data/stylesgallery.dat"));
    // Stops the test here, as an archive over an unopened file would have nothing to read.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the build ships data/stylesgallery.dat";
    CArchive ar(&file, CArchive::load);
    StyleTable tables[2];
    // The tables lie one after the other in the archive, and each read goes on where the last one
    // ended, so neither call can be left out.
    ReadStyleTable(ar, tables[0]);
    ReadStyleTable(ar, tables[1]);
    for (const StyleTable& table : tables) {
        ASSERT_EQ(table.GetSize(), progb::kQuickStyleCount);
        for (int i = 0; i < table.GetSize(); ++i) {
            const StyleRecord& style = table[i];
            SCOPED_TRACE(testing::Message() << "style " << i);
            EXPECT_FALSE(style.header.text1.isEmpty());
            // An assertion that stops the test, because the next line dereferences entry 1 and
            // needs it to exist.
            ASSERT_EQ(style.GetCount(), 7);
            const CPun& format = *style.GetPun(1);
            EXPECT_FALSE(format.text3.isEmpty());
            // Both ends are allowed, so 6 and 32 themselves pass.
            EXPECT_GE(format.val0, 6);
            EXPECT_LE(format.val0, 32);
            EXPECT_LE(format.val3, 3);
        }
    }
}

} // namespace
