// The rule-table frame: tables written in blocks, and rows whose pattern implies a
// length condition of a wider row.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "declension/declengine.h"
#include "declension/endingbuilders.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletable.h"
#include "printqstring.h"
#include "ruletabletesting.h"

namespace {

// Two blocks by the letter before the final к; a correction reads а, the letter of
// the first block.
const RuleRow kBlockRows[] = {
    {u"[ао]к", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"рак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"ик", {}, RuleUnchanged(1)},
};
const RuleRow kBlockFixes[] = {
    {u"дурак", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
};
const RuleBlock kBlocks[] = {{"-ак -ок", 2}, {"-ик", 1}};
const RuleTable kBlockTable{"FixtureBlocks", RuleNotation::MostSpecific, kBlockRows, kBlockFixes, 2, kBlocks};

TEST(RuleTableBlocks, TheTraceNamesTheBlock)
{
    const CompiledRuleTable table(kBlockTable);
    EXPECT_EQ(table.errors(), QStringList());
    struct Case {
        QString word;
        QString rule;
    };
    const std::vector<Case> cases = {
        {"сурок", "-ак -ок: [ао]к"},
        {"пирек", ""},
        {"кабак", "-ак -ок: [ао]к"},
        {"барак", "-ак -ок: рак"},
        {"тупик", "-ик: ик"},
        {"дурак", "fix: -ак -ок: дурак"},
    };
    for (const Case& c : cases) {
        DeclRuleTrace trace;
        SetDeclRuleTrace(&trace);
        ApplyRuleTable(table, c.word, 1, nullptr, nullptr, nullptr);
        SetDeclRuleTrace(nullptr);
        EXPECT_EQ(trace.rule, c.rule) << c.word.toStdString();
    }
    int blocks[3] = {};
    for (const CompiledRuleRow& row : table.rows())
        if (!row.correction)
            ++blocks[row.block + 1];
    EXPECT_EQ(blocks[0], 0); // every row of the table has a block
    EXPECT_EQ(blocks[1], 2);
    EXPECT_EQ(blocks[2], 1);
}

TEST(RuleTableBlocks, BlocksThatDoNotCoverTheRowsAreReported)
{
    const RuleBlock shortBlocks[] = {{"-ак -ок", 2}};
    const CompiledRuleTable table(
        RuleTable{"FixtureShortBlocks", RuleNotation::MostSpecific, kBlockRows, {}, 2, shortBlocks});
    EXPECT_EQ(table.errors(), QStringList{"the blocks hold 2 rows, the table 3"});
}

// A table kept without pointers (RULE_PACKED_ROWS) compiles to the rows as
// written: the same patterns, conditions (texts and probes) and outcomes, each
// distinct outcome and probe kept once.
QString FixtureProbeHandler(const QString& word, int, int*, int*, int*) { return word; }
const RuleProbe kFixtureProbe{&FixtureProbeHandler, "FixtureProbeHandler"};
constexpr RuleRow kPackRows[] = {
    {u"-[^т]р[аи]ж", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-идыш", {FirstLetter(u"в"), LengthAtLeast(5)}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"-[^с]тр[аи]ж", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-уж", {ProbeAnimacyZero(&kFixtureProbe), WordIsNot(u"муж")}, RuleUnchanged(1)},
    {u"-ёж", {ProbeAnimacyNotZero(&kFixtureProbe)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
};
RULE_PACKED_ROWS(kPackedFixture, kPackRows);

TEST(RuleTablePacking, APackedTableIsTheTableAsWritten)
{
    EXPECT_EQ(kPackedFixtureFull.outcomeCount, 3u);
    EXPECT_EQ(kPackedFixtureFull.probeCount, 1u);
    const CompiledRuleTable written(RuleTable{"FixturePack", RuleNotation::Disjoint, kPackRows});
    const CompiledRuleTable packed(PackedRuleTable{"FixturePack", RuleNotation::Disjoint, &kPackedFixture});
    EXPECT_EQ(packed.errors(), QStringList());
    const std::span<const RuleRow> rows = packed.table().rows;
    ASSERT_EQ(rows.size(), std::size(kPackRows));
    EXPECT_TRUE(packed.table().corrections.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        const RuleRow& a = kPackRows[i];
        const RuleRow& b = rows[i];
        EXPECT_EQ(QString::fromUtf16(b.pattern), QString::fromUtf16(a.pattern)) << i;
        EXPECT_TRUE(SameRuleOutcome(b.outcome, a.outcome)) << i;
        EXPECT_EQ(QString::fromLatin1(b.outcome.builderName), QString::fromLatin1(a.outcome.builderName)) << i;
        for (int c = 0; c < kRuleMaxConds; ++c) {
            EXPECT_EQ(b.conds[c].kind, a.conds[c].kind) << i << " " << c;
            EXPECT_EQ(b.conds[c].a, a.conds[c].a) << i << " " << c;
            EXPECT_EQ(b.conds[c].b, a.conds[c].b) << i << " " << c;
            EXPECT_EQ(b.conds[c].probe, a.conds[c].probe) << i << " " << c;
            EXPECT_EQ(b.conds[c].text ? QString::fromUtf16(b.conds[c].text) : QString(),
                      a.conds[c].text ? QString::fromUtf16(a.conds[c].text) : QString())
                << i << " " << c;
        }
    }
    ASSERT_EQ(packed.rows().size(), written.rows().size());
    for (size_t i = 0; i < packed.rows().size(); ++i)
        EXPECT_EQ(packed.RowText(packed.rows()[i]), written.RowText(written.rows()[i])) << i;
}

// A pattern that needs nine letters lies inside a row for words "not of 6 letters":
// the longer row is tried first, whatever the order of the rows.
TEST(RuleTableFrame, APatternsLengthMeetsTheLengthConditionOfAWiderRow)
{
    const RuleRow rows[] = {
        {u"[^аг]стер", {LengthNot(6)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
        {u"....йстер", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
        {u"^.йстер", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    };
    const CompiledRuleTable table(RuleTable{"FixtureLengths", RuleNotation::MostSpecific, rows});
    EXPECT_EQ(table.errors(), QStringList());
    const CompiledRuleRow* wide = nullptr;
    const CompiledRuleRow* long9 = nullptr;
    const CompiledRuleRow* six = nullptr;
    for (const CompiledRuleRow& row : table.rows()) {
        if (row.listIndex == 0)
            wide = &row;
        else if (row.listIndex == 1)
            long9 = &row;
        else
            six = &row;
    }
    ASSERT_TRUE(wide && long9 && six);
    EXPECT_TRUE(CompiledRuleTable::RowContains(*wide, *long9));
    EXPECT_FALSE(CompiledRuleTable::RowContains(*long9, *wide));
    // Six letters are what the wider row leaves out: ^.йстер is not inside it.
    EXPECT_FALSE(CompiledRuleTable::RowContains(*wide, *six));
    EXPECT_EQ(UnnestedRuleRows(table), QStringList());
    EXPECT_EQ(table.Match("гроссмейстер", 1, nullptr), long9);
    EXPECT_EQ(table.Match("мейстер", 1, nullptr), wide);
    EXPECT_EQ(table.Match("мейстр", 1, nullptr), nullptr);
    EXPECT_EQ(table.Match("нйстер", 1, nullptr), six);
}

} // namespace
