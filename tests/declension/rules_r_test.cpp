// DeclineLongWordR: the table's structure, its three blocks, and its words in every
// case.
#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "ruletabletesting.h"

namespace {

// These tests check the rule table for words in -р from three sides: how many rows give each
// outcome in the whole table, how those counts split over the blocks, and which letters each block
// accepts. Outcomes are compared as text made by DescribeRuleOutcome. The block tests need the
// rows of a block to lie together, in block order. LetterBit gives a letter its place in the
// 64-bit masks that the last test compares with the compiled rows.
std::uint64_t LetterBit(char16_t c)
{
    return std::uint64_t(1) << RuleLetterClass(QChar(c));
}

TEST(LongWordR, TableStructure)
{
    // A sum gives the rows block by block, as in 73 + 32 + 62 = 167; a single number belongs to an
    // outcome found in one block only.
    ExpectRuleTableStructure(LongWordRRules(), {
        {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 73 + 32 + 62},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 71 + 80 + 49},
        {"DeclEr_Ra_Ru_Er_Rom_Re; gender 1; animacy 0", 4},
        {"DeclEr_Ra_Ru_Ra_Rom_Re; gender 1; animacy 1", 1},
        {"unchanged; gender 1; animacy —", 2},
        {"unchanged; gender 1; animacy 0", 1},
        {"DeclOr_Ra_Ru_Or_Rom_Re; gender 1; animacy 0", 2},
        {"DeclOr_Ra_Ru_Ra_Rom_Re; gender 1; animacy 1", 1},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 0", 1},
    });
    EXPECT_EQ(LongWordRRules().table().corrections.size(), 16u);
}

// The rows per outcome of each block, in the order of the table.
TEST(LongWordR, BlockRowCounts)
{
    const CompiledRuleTable& table = LongWordRRules();
    const std::span<const RuleBlock> blocks = table.table().blocks;
    ASSERT_EQ(blocks.size(), 3u);
    const std::vector<std::vector<RuleOutcomeCount>> expected = {
        {
            {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 73},
            {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 71},
            {"DeclEr_Ra_Ru_Er_Rom_Re; gender 1; animacy 0", 4},
            {"DeclEr_Ra_Ru_Ra_Rom_Re; gender 1; animacy 1", 1},
            {"unchanged; gender 1; animacy —", 2},
            {"unchanged; gender 1; animacy 0", 1},
        },
        {
            {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 80},
            {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 32},
            {"DeclOr_Ra_Ru_Or_Rom_Re; gender 1; animacy 0", 2},
            {"DeclOr_Ra_Ru_Ra_Rom_Re; gender 1; animacy 1", 1},
        },
        {
            {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 49},
            {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 62},
            {"Decl0_A_U_A_Om_E; gender 1; animacy 0", 1},
        },
    };
    // Blocks store only their length, so their start is a running sum: 0, then 152, then 267.
    size_t first = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        SCOPED_TRACE(blocks[b].name);
        std::vector<RuleOutcomeCount> counts;
        for (size_t r = first; r < first + size_t(blocks[b].rows); ++r) {
            const QString outcome = DescribeRuleOutcome(table.table().rows[r].outcome);
            // A new outcome is appended when first met, so the order of first appearance is tested
            // along with the counts.
            auto it = std::find_if(counts.begin(), counts.end(),
                                   [&](const RuleOutcomeCount& c) { return c.outcome == outcome; });
            if (it == counts.end())
                counts.push_back({outcome, 1});
            else
                ++it->rows;
        }
        // Must stop the test on a mismatch, since the loop below indexes both lists with the same
        // k.
        ASSERT_EQ(counts.size(), expected[b].size());
        for (size_t k = 0; k < counts.size(); ++k) {
            EXPECT_EQ(counts[k].outcome, expected[b][k].outcome);
            EXPECT_EQ(counts[k].rows, expected[b][k].rows) << counts[k].outcome.toStdString();
        }
        first += size_t(blocks[b].rows);
    }
    // The blocks together must use up every row: 152 + 115 + 112 = 379.
    EXPECT_EQ(first, table.table().rows.size());
}

// Each block holds only its own letters before р, and no word can match rows of two
// blocks, so the most specific row is always chosen within one block.
TEST(LongWordR, BlocksNeverMeet)
{
    const CompiledRuleTable& table = LongWordRRules();
    const std::uint64_t eYo = LetterBit(u'е') | LetterBit(u'ё');
    const std::uint64_t o = LetterBit(u'о');
    // One mask per block, indexed by row.block; the third takes whatever the first two leave, so
    // the sets cannot share a letter.
    const std::uint64_t allowed[3] = {eYo, o, kRuleAnyChar & ~(eYo | o)};
    int rows = 0;
    for (const CompiledRuleRow& row : table.rows()) {
        // A correction belongs to no block, and its -1 must not reach the index into allowed.
        if (row.correction) {
            EXPECT_EQ(row.block, -1);
            continue;
        }
        ++rows;
        ASSERT_GE(row.block, 0);
        ASSERT_LT(row.block, 3);
        // An empty mask would pass the next check, so at least one allowed letter is required too.
        EXPECT_NE(row.masks[2] & allowed[row.block], 0u) << table.RowText(row).toStdString();
        EXPECT_EQ(row.masks[2] & ~allowed[row.block], 0u) << table.RowText(row).toStdString();
    }
    EXPECT_EQ(rows, 152 + 115 + 112);
    // Collecting the texts of overlapping pairs makes a failure name the rows; a.block < b.block
    // takes each pair once.
    QStringList meeting;
    for (const CompiledRuleRow& a : table.rows())
        for (const CompiledRuleRow& b : table.rows())
            if (!a.correction && !b.correction && a.block < b.block && RuleRowsOverlap(table, a, b))
                meeting << table.RowText(a) + QStringLiteral(" | ") + table.RowText(b);
    EXPECT_EQ(meeting, QStringList());
}

} // namespace
