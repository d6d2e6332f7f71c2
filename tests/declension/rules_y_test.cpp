// DeclineLongWordY: the table's structure, its two blocks, the probes of the singular
// handlers, the corrections and its words in every case.
#include <algorithm>

#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "rulecoverage.h"
#include "ruletabletesting.h"

namespace {

// The rows per outcome of each block, in the order of the table.
const std::vector<std::vector<RuleOutcomeCount>>& BlockCounts()
{
    static const std::vector<std::vector<RuleOutcomeCount>> counts = {
        {
            {"unchanged; gender —; animacy —", 10},
            {"DeclY_Ov_Am_Y_Ami_Ah; gender 4; animacy —", 105},
            {"DeclY_0_Am_Y_Ami_Ah; gender 4; animacy —", 278},
            {"animacy probe, case 0", 154},
            {"DeclY_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1", 54},
            {"DeclY_Ov_Am_Y_Ami_Ah; gender 4; animacy 1", 5},
            {"DeclY_0_Am_0_Ami_Ah; gender 4; animacy 1", 64},
            {"DeclY_0_Am_Y_Ami_Ah; gender 4; animacy 0", 1},
            {"DeclY_Ov_Am_Ov_Ami_Ah; gender 4; animacy —", 1},
            {"instrumental probe", 16},
            {"animacy probe, case 5", 71},
            {"DeclY_0_Am_Y_Ami_Ah; gender 4; animacy 1", 4},
            {"DeclY_0_Am_0_Ami_Ah; gender 4; animacy —", 1},
            {"DeclLy_El_Lam_Ly_Lami_Lah; gender 4; animacy —", 1},
            {"DeclLy_Ol_Lam_Ly_Lami_Lah; gender 4; animacy —", 1},
            {"DeclQmy_Em_Qmam_Qmy_Qmami_Qmah; gender 4; animacy —", 1},
            {"DeclNy_En_Nam_Ny_Nami_Nah; gender 4; animacy —", 1},
            {"DeclY_Ov_Am_Y_Ami_Ah; gender —; animacy —", 1},
        },
        {
            {"DeclY_Ov_Am_Y_Ami_Ah; gender 4; animacy —", 69},
            {"DeclY_0_Am_Y_Ami_Ah; gender 4; animacy —", 157},
            {"DeclY_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1", 31},
            {"DeclY_0_Am_0_Ami_Ah; gender 4; animacy —", 13},
            {"animacy probe, case 0", 220},
            {"unchanged; gender 4; animacy —", 5},
            {"DeclY_0_Am_0_Ami_Ah; gender 4; animacy 1", 32},
            {"DeclY_Ov_Am_Ov_Ami_Ah; gender 4; animacy —", 4},
            {"unchanged; gender —; animacy —", 6},
            {"DeclRy_Er_Ram_Er_Rami_Rah; gender 4; animacy 1", 1},
            {"DeclY_Ov_Am_Y_Ami_Ah; gender —; animacy —", 18},
            {"DeclY_Ov_Am_Ov_Ami_Ah; gender —; animacy 1", 6},
            {"DeclY_0_Am_Y_Ami_Ah; gender —; animacy —", 1},
            {"DeclY_0_Am_Y_Ami_Ah; gender —; animacy 1", 1},
            {"DeclY_0_Am_Y_Ami_Ah + \"аний\" when the result is \"мечт\"; gender 4; animacy —", 1},
            {"DeclY_0_Am_Y_Ami_Ah; gender 4; animacy 1", 1},
            {"-ец probe (two letters cut, blank test)", 7},
            {"DeclY_Ev_Am_Ev_Ami_Ah; gender 4; animacy 1", 2},
            {"DeclY_Ev_Am_Y_Ami_Ah; gender 4; animacy —", 2},
            {"-ец probe (three letters cut, blank test)", 1},
            {"-ец probe (two letters cut, last-three test)", 1},
        },
    };
    return counts;
}

// The whole table: compiles, its rows are disjoint (a position before the start of
// a five-letter word matches ? and [^…]), every row and correction is chosen for
// some word, and the outcome counts are those of the two blocks together.
TEST(LongWordY, TableStructure)
{
    std::vector<RuleOutcomeCount> total;
    for (const auto& block : BlockCounts()) {
        for (const RuleOutcomeCount& c : block) {
            auto it = std::find_if(total.begin(), total.end(),
                                   [&](const RuleOutcomeCount& t) { return t.outcome == c.outcome; });
            if (it == total.end())
                total.push_back(c);
            else
                it->rows += c.rows;
        }
    }
    ExpectRuleTableStructure(LongWordYRules(), total);
    EXPECT_EQ(LongWordYRules().table().rows.size(), 1348u);
}

TEST(LongWordY, BlockRowCounts)
{
    const CompiledRuleTable& table = LongWordYRules();
    const std::span<const RuleBlock> blocks = table.table().blocks;
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].rows, 769);
    EXPECT_EQ(blocks[1].rows, 579);
    size_t first = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        SCOPED_TRACE(blocks[b].name);
        std::vector<RuleOutcomeCount> counts;
        for (size_t r = first; r < first + size_t(blocks[b].rows); ++r) {
            const QString outcome = DescribeRuleOutcome(table.table().rows[r].outcome);
            auto it = std::find_if(counts.begin(), counts.end(),
                                   [&](const RuleOutcomeCount& c) { return c.outcome == outcome; });
            if (it == counts.end())
                counts.push_back({outcome, 1});
            else
                ++it->rows;
        }
        const auto& expected = BlockCounts()[b];
        ASSERT_EQ(counts.size(), expected.size());
        for (size_t k = 0; k < counts.size(); ++k) {
            EXPECT_EQ(counts[k].outcome, expected[k].outcome);
            EXPECT_EQ(counts[k].rows, expected[k].rows) << counts[k].outcome.toStdString();
        }
        first += size_t(blocks[b].rows);
    }
}

// The first block holds б в д з л м н and every letter without a branch before ы,
// the second п р с т ф ц; each correction reads the letters of one block.
TEST(LongWordY, BlocksSplitByTheLetterBeforeY)
{
    const CompiledRuleTable& table = LongWordYRules();
    std::uint64_t second = 0;
    for (const char16_t c : std::u16string_view(u"прстфц"))
        second |= std::uint64_t(1) << RuleLetterClass(QChar(c));
    const std::uint64_t allowed[2] = {kRuleAnything & ~second, second};
    for (const CompiledRuleRow& row : table.rows()) {
        ASSERT_GE(row.block, 0) << table.RowText(row).toStdString();
        ASSERT_LT(row.block, 2);
        EXPECT_EQ(row.masks[2] & ~allowed[row.block], 0u) << table.RowText(row).toStdString();
    }
}

} // namespace
