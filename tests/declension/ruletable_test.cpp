// The rule-table frame on small fixture tables: the two notations, precedence,
// conditions, corrections, what a row writes, probes, the trace, and the
// structural checks the table tests rely on.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "declension/declengine.h"
#include "declension/declension.h"
#include "declension/endingbuilders.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletable.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "ruletabletesting.h"

namespace {

// Notation a: ? and [^…] also match before the start of the word.
const RuleRow kDisjointRows[] = {
    {u"-?ак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-[^о]ок", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-оок", {}, RuleUnchanged(2)},
    {u"-[-у]ик", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"-ек", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"-ек", {LengthRange(4, 5), FirstLetter(u"[мн]")}, RULE_BUILD(Decl0_A_U_0_Em_E, 3, 0)},
    {u"-ек", {LengthAtMost(5), FirstLetterNot(u"[мн]")}, RuleUnchanged()},
    {u"-ук", {Contains(u"ба")}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ук", {NotContains(u"ба"), WordIsNot(u"сусук")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"-ук", {WordIs(u"сусук")}, RuleUnchanged(3, 0)},
    {u"-ык", {CaseIs(2)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"-ёк", {LengthNot(5)}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
};
const RuleRow kDisjointFixes[] = {
    // дурак: a correction tried before the table.
    {u"-урак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
};
const RuleTable kDisjoint{"FixtureDisjoint", RuleNotation::Disjoint, kDisjointRows, kDisjointFixes};

const CompiledRuleTable& Disjoint()
{
    static const CompiledRuleTable table(kDisjoint);
    return table;
}

QString DeclineDisjoint(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    return ApplyRuleTable(Disjoint(), word, declCase, pGender, pAnimate, pReserved);
}

// Notation b: the most specific row wins, whatever the order of the rows.
const RuleRow kSpecificRows[] = {
    {u"ак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"рак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
    {u"^драк", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
    {u"рак", {FirstLetter(u"[зкоп]")}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
    {u"[^р]ок", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"[-]ук", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
    {u"..ик", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
};
const RuleRow kSpecificRowsReversed[] = {
    kSpecificRows[6], kSpecificRows[5], kSpecificRows[4], kSpecificRows[3],
    kSpecificRows[2], kSpecificRows[1], kSpecificRows[0],
};
const RuleTable kSpecific{"FixtureSpecific", RuleNotation::MostSpecific, kSpecificRows};
const RuleTable kSpecificReversed{"FixtureSpecific", RuleNotation::MostSpecific, kSpecificRowsReversed};

const CompiledRuleTable& Specific()
{
    static const CompiledRuleTable table(kSpecific);
    return table;
}

QString RowOf(const CompiledRuleTable& table, const QString& word, int declCase = 1)
{
    int scratch = 0;
    RuleCallState state;
    state.pGender = &scratch;
    const CompiledRuleRow* row = table.Match(word, declCase, &state);
    return row ? table.RowText(*row) : QStringLiteral("-");
}

struct RowCase {
    QString word;
    QString row; // as RowText writes it; "-" for none
    int declCase = 1;
};

TEST(RuleTableFrame, DisjointNotationMatchesBeforeTheStartOfTheWord)
{
    const std::vector<RowCase> cases = {
        {"ак", "-?ак"},          // ? at a position before the word
        {"бак", "-?ак"},
        {"ок", "-[^о]ок"},       // [^…] at a position before the word
        {"урок", "-[^о]ок"},
        {"оок", "-оок"},
        {"Оок", "-[^о]ок"},      // a capital equals no letter
        {"zок", "-[^о]ок"},
        {"а-ик", "-[-у]ик"},     // the hyphen in brackets is a character
        {"ауик", "-[-у]ик"},
        {"аzик", "-"},
        {"ик", "-"},
        {"дурак", "fix: -урак"}, // a correction comes first
        {"пирожек", "-ек {length ≥ 6}"},
        {"мешек", "-ек {length 4..5; first letter [мн]}"},
        {"нбек", "-ек {length 4..5; first letter [мн]}"},
        {"бесек", "-ек {length ≤ 5; first letter not [мн]}"},
        {"Мешек", "-ек {length ≤ 5; first letter not [мн]}"},
        {"бабук", "-ук {contains \"ба\"}"},
        {"сусук", "-ук {the word is \"сусук\"}"},
        {"сусукук", "-ук {does not contain \"ба\"; the word is not \"сусук\"}"},
        {"язык", "-", 1},
        {"язык", "-ык {case 2}", 2},
        {"паёк", "-ёк {length not 5}"},
        {"опаёк", "-"},
        {"паек", "-ек {length ≤ 5; first letter not [мн]}"}, // е is not ё
    };
    for (const RowCase& c : cases)
        EXPECT_EQ(RowOf(Disjoint(), c.word, c.declCase), c.row) << c.word.toStdString();
}

TEST(RuleTableFrame, MostSpecificRowWinsWhateverTheOrder)
{
    static const CompiledRuleTable reversed(kSpecificReversed);
    const std::vector<RowCase> cases = {
        {"собак", "ак"},
        {"бак", "-"},            // shorter than four letters: patterns are led by dots
        {"мрак", "рак"},
        {"прак", "рак (first letter [зкоп])"},
        {"драк", "^драк"},       // the whole word
        {"удрак", "рак"},        // a longer word falls back to the wider row
        {"одрак", "рак (first letter [зкоп])"},
        {"порок", "-"},
        {"урок", "-"},           // [^р] needs a letter but excludes р
        {"пуок", "[^р]ок"},
        {"ок", "-"},
        {"Zок", "-"},            // too short: . and [^…] need a letter
        {"аZок", "[^р]ок"},      // a Latin letter is a letter for . and [^…]
        {"ма-ук", "[-]ук"},
        {"маоук", "-"},
        {"тик", "-"},
        {"стик", "..ик"},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(RowOf(Specific(), c.word), c.row) << c.word.toStdString();
        EXPECT_EQ(RowOf(reversed, c.word), c.row) << c.word.toStdString() << " (rows reversed)";
    }
}

TEST(RuleTableFrame, RowWritesAnimacyThenGenderAndOnlyWhatItSays)
{
    struct WriteCase {
        QString word;
        QString form; // genitive
        int gender;
        int animacy;
    };
    const std::vector<WriteCase> cases = {
        {"бабак", "бабака", 1, 0},
        {"урок", "урока", 1, 1},
        {"оок", "оок", 2, 77},            // unchanged, gender only
        {"сусук", "сусук", 3, 0},         // unchanged, both
        {"яблок1", "яблок1", 77, 77},     // no row: nothing
    };
    for (const WriteCase& c : cases) {
        int gender = 77;
        int animate = 77;
        int reserved = 77;
        EXPECT_EQ(DeclineDisjoint(c.word, 2, &gender, &animate, &reserved), c.form) << c.word.toStdString();
        EXPECT_EQ(gender, c.gender) << c.word.toStdString();
        EXPECT_EQ(animate, c.animacy) << c.word.toStdString();
        EXPECT_EQ(reserved, 77);
    }
    // One pointer for both: the gender is written last.
    int both = 77;
    DeclineDisjoint("урок", 1, &both, &both, &g_declScratch);
    EXPECT_EQ(both, 1);
    both = 77;
    DeclineDisjoint("бабак", 1, &both, &both, &g_declScratch);
    EXPECT_EQ(both, 1);
    // Case 0: the builder appends nothing; the same row writes the same values.
    int gender = 77;
    int animate = 77;
    EXPECT_EQ(DeclineDisjoint("урок", 0, &gender, &animate, &g_declScratch), "урок");
    EXPECT_EQ(gender, 1);
    EXPECT_EQ(animate, 1);
}

// A probe: a plural fixture asks the disjoint fixture about its stem.
const RuleProbe kProbeDisjoint{&DeclineDisjoint, "FixtureDisjoint", 1};
const RuleRow kProbeRows[] = {
    {u"-ки", {ProbeAnimacyNotZero(&kProbeDisjoint)}, RULE_BUILD(DeclI_Ov_Am_Ov_Ami_Ah, 4, 1)},
    {u"-ки", {ProbeAnimacyZero(&kProbeDisjoint)}, RULE_BUILD_ANIM_PROBE(DeclQi_Ih_Im_Anim_Imi_Ih, 4, kAnimacyFromProbe)},
};
const RuleTable kProbe{"FixtureProbe", RuleNotation::Disjoint, kProbeRows};

TEST(RuleTableFrame, ProbeAsksAnotherHandlerOnce)
{
    static const CompiledRuleTable table(kProbe);
    int gender = 77;
    int animate = 77;
    // урок -> урок: animate in the fixture, so the first row.
    EXPECT_EQ(ApplyRuleTable(table, "уроки", 2, &gender, &animate, &g_declScratch), "уроков");
    EXPECT_EQ(gender, 4);
    EXPECT_EQ(animate, 1);
    // бабак: inanimate; the probe's gender 1 is overwritten by the row's 4.
    gender = animate = 77;
    EXPECT_EQ(ApplyRuleTable(table, "бабаки", 4, &gender, &animate, &g_declScratch), "бабаьи");
    EXPECT_EQ(gender, 4);
    EXPECT_EQ(animate, 0);

    DeclRuleTrace trace;
    SetDeclRuleTrace(&trace);
    ApplyRuleTable(table, "уроки", 1, &gender, &animate, &g_declScratch);
    SetDeclRuleTrace(nullptr);
    EXPECT_EQ(trace.handler, "FixtureProbe");
    EXPECT_EQ(trace.rule, "-ки {FixtureDisjoint reports animacy not 0}");
    EXPECT_EQ(trace.probe, "FixtureDisjoint -[^о]ок");
}

TEST(RuleTableFrame, TraceNamesTheDecidingRowAndCostsNothingWhenOff)
{
    DeclRuleTrace trace;
    SetDeclRuleTrace(&trace);
    DeclineDisjoint("дурак", 2, &g_declScratch, &g_declScratch, &g_declScratch);
    EXPECT_EQ(trace.handler, "FixtureDisjoint");
    EXPECT_EQ(trace.rule, "fix: -урак");
    EXPECT_EQ(trace.probe, "");
    trace = {};
    DeclineDisjoint("яблок1", 2, &g_declScratch, &g_declScratch, &g_declScratch);
    EXPECT_EQ(trace.handler, "FixtureDisjoint");
    EXPECT_EQ(trace.rule, "");
    SetDeclRuleTrace(nullptr);
    trace = {};
    DeclineDisjoint("дурак", 2, &g_declScratch, &g_declScratch, &g_declScratch);
    EXPECT_EQ(trace.handler, "");
}

TEST(RuleTableFrame, BadRowTextsAreReported)
{
    static const RuleRow rows[] = {
        {u"ак", {}, RuleUnchanged()},        // no leading hyphen in notation a
        {u"-[ак", {}, RuleUnchanged()},      // bracket not closed
        {u"-[]к", {}, RuleUnchanged()},      // empty bracket
        {u"-ак", {FirstLetter(u"")}, RuleUnchanged()},
        {u"-ок", {}, RuleUnchanged()},
    };
    static const RuleTable table{"FixtureBad", RuleNotation::Disjoint, rows};
    const CompiledRuleTable compiled(table);
    EXPECT_EQ(compiled.errors().size(), 4);
    EXPECT_EQ(compiled.rows().size(), 1u);
}

// The structural checks find the faults they are there for.
TEST(RuleTableStructure, FindsOverlapsUnnestedRowsAndShadowedRows)
{
    EXPECT_EQ(OverlappingRuleRows(Disjoint()), QStringList());
    EXPECT_EQ(UnnestedRuleRows(Specific()), QStringList());
    EXPECT_EQ(RuleRowsWithoutWitness(Disjoint()), QStringList());
    EXPECT_EQ(RuleRowsWithoutWitness(Specific()), QStringList());

    static const RuleRow overlapping[] = {
        {u"-[^т]ак", {}, RuleUnchanged()},
        {u"-?рак", {}, RuleUnchanged()},                  // р is not т: overlaps the first
        {u"-тек", {LengthAtLeast(6)}, RuleUnchanged()},
        {u"-тек", {Length(5)}, RuleUnchanged()},          // disjoint by length
        {u"-?ок", {}, RuleUnchanged()},
        {u"-ок", {LengthAtMost(4)}, RuleUnchanged()},     // overlaps -?ок
    };
    static const RuleTable overlapTable{"FixtureOverlap", RuleNotation::Disjoint, overlapping};
    const CompiledRuleTable overlap(overlapTable);
    EXPECT_EQ(OverlappingRuleRows(overlap),
              QStringList({"-?рак | -[^т]ак", "-ок {length ≤ 4} | -?ок"}));

    static const RuleRow crossing[] = {
        {u"[ао]рак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
        {u"[оу]рак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)}, // overlaps on о, neither inside
        {u"[оу]рак", {FirstLetter(u"к")}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
        {u"бак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
        {u"бак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},     // the same row twice: one is never chosen
    };
    static const RuleTable crossingTable{"FixtureCrossing", RuleNotation::MostSpecific, crossing};
    const CompiledRuleTable crossed(crossingTable);
    EXPECT_EQ(UnnestedRuleRows(crossed), QStringList({"[ао]рак | [оу]рак (first letter к)", "[ао]рак | [оу]рак"}));
    EXPECT_EQ(RuleRowsWithoutWitness(crossed), QStringList({"бак"}));

    const std::vector<RuleOutcomeCount> counts = RuleRowCounts(crossed);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].outcome, "Decl0_A_U_0_Om_E; gender 1; animacy 0");
    EXPECT_EQ(counts[0].rows, 2);
    EXPECT_EQ(counts[1].outcome, "Decl0_A_U_A_Om_E; gender 1; animacy 1");
    EXPECT_EQ(counts[1].rows, 3);
}

// Nothing is read outside the word: a word shorter than the positions a handler
// reads matches fewer rows, and comes back unchanged when none is left.
// The matcher looks only at the rows filed under the word's two letters nearest the
// final one. For every long-word table it must choose what trying all its rows in
// order chooses: checked on each row's witness and on the witness with one of those
// two letters changed, which lands it among other rows.
TEST(RuleTableFrame, IndexChoosesWhatAPlainScanChooses)
{
    const CompiledRuleTable* const tables[] = {
        &LongWordBRules(), &LongWordVRules(), &LongWordGRules(), &LongWordDRules(), &LongWordZhRules(),
        &LongWordZRules(), &LongWordIRules(), &LongWordKiRules(), &LongWordKRules(), &LongWordLRules(),
        &LongWordMRules(), &LongWordNRules(), &LongWordJRules(), &LongWordQRules(), &LongWordARules(),
        &LongWordERules(), &LongWordJoRules(), &LongWordYRules(), &LongWordJaRules(), &LongWordORules(),
        &LongWordPRules(), &LongWordRRules(), &LongWordSRules(), &LongWordTRules(), &LongWordFRules(),
        &LongWordHRules(), &LongWordCRules(), &LongWordChRules(), &LongWordShRules(), &LongWordSchRules(),
    };
    const auto plainScan = [](const CompiledRuleTable& table, const QString& word, int declCase) {
        int scratch = 0;
        RuleCallState state;
        state.pGender = &scratch;
        for (const CompiledRuleRow& row : table.rows())
            if (table.RowMatches(row, word, declCase, &state))
                return &row;
        return static_cast<const CompiledRuleRow*>(nullptr);
    };
    for (const CompiledRuleTable* table : tables) {
        SCOPED_TRACE(table->handlerName());
        const int first = table->table().firstPosition;
        for (const CompiledRuleRow& row : table->rows()) {
            const RuleWitness witness = FindRuleWitness(*table, row);
            if (!witness.found)
                continue;
            QStringList words = {witness.word};
            for (const int position : {first, first + 1}) {
                if (position > witness.word.size())
                    continue;
                for (const char16_t letter : {u'а', u'н', u'т', u'-'}) {
                    QString changed = witness.word;
                    changed[changed.size() - position] = QChar(letter);
                    words << changed;
                }
            }
            for (const QString& word : words) {
                int scratch = 0;
                RuleCallState state;
                state.pGender = &scratch;
                EXPECT_EQ(table->Match(word, witness.declCase, &state), plainScan(*table, word, witness.declCase))
                    << word.toStdString();
            }
        }
    }
}

// The order of one group of rows as comparing every pair of rows gives it: a
// depth-first walk from each row as written, the rows strictly inside it first.
std::vector<int> PairwiseOrder(std::vector<const CompiledRuleRow*> group)
{
    std::sort(group.begin(), group.end(),
              [](const CompiledRuleRow* a, const CompiledRuleRow* b) { return a->listIndex < b->listIndex; });
    std::vector<char> visited(group.size(), 0);
    std::vector<int> order;
    const auto visit = [&](auto&& self, size_t i) -> void {
        if (visited[i])
            return;
        visited[i] = 1;
        for (size_t j = 0; j < group.size(); ++j)
            if (j != i && CompiledRuleTable::RowContains(*group[i], *group[j])
                && !CompiledRuleTable::RowContains(*group[j], *group[i]))
                self(self, j);
        order.push_back(group[i]->listIndex);
    };
    for (size_t i = 0; i < group.size(); ++i)
        visit(visit, i);
    return order;
}

// The rows of a table in the order in which they are tried, as indexes as written
// (corrections, then rows); and that order as comparing every pair finds it.
void TriedAndPairwiseOrders(const CompiledRuleTable& table, std::vector<int>* tried, std::vector<int>* pairwise)
{
    std::vector<const CompiledRuleRow*> corrections, rows;
    for (const CompiledRuleRow& row : table.rows()) {
        tried->push_back(row.listIndex);
        (row.correction ? corrections : rows).push_back(&row);
    }
    *pairwise = PairwiseOrder(corrections);
    const std::vector<int> rest = PairwiseOrder(rows);
    pairwise->insert(pairwise->end(), rest.begin(), rest.end());
}

// The rows of each table are ordered with few comparisons (only rows whose nearest
// letters could lie inside a row are compared with it); the order is the one that
// comparing every pair gives, on every table and on a fixture whose wide rows hold
// rows of several letter pairs, written before and after them.
TEST(RuleTableFrame, RowsAreOrderedAsComparingEveryPairOrdersThem)
{
    static const RuleRow kWideRows[] = {
        {u"ак", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
        {u"..к", {}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
        {u"рак", {}, RULE_BUILD(Decl0_A_U_A_Om_E, 1, 1)},
        {u"[ао]к", {}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
        {u"ок", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 2, 0)},
        {u"^драк", {}, RuleUnchanged()},
        {u"[^р]ок", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 3, 0)},
        {u"рак", {FirstLetter(u"[зкоп]")}, RULE_BUILD(Decl0_A_U_A_Em_E, 1, 1)},
        {u"ик", {LengthAtLeast(6)}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
        {u"тик", {Length(7)}, RuleUnchanged()},
    };
    static const RuleTable kWide{"FixtureWide", RuleNotation::MostSpecific, kWideRows};
    static const CompiledRuleTable wide(kWide);
    std::vector<int> tried, pairwise;
    TriedAndPairwiseOrders(wide, &tried, &pairwise);
    // Every row before the rows that contain it; otherwise as written.
    EXPECT_EQ(tried, (std::vector<int>{5, 7, 2, 0, 6, 4, 3, 9, 8, 1}));
    EXPECT_EQ(tried, pairwise);

    const CompiledRuleTable* const tables[] = {
        &LongWordBRules(), &LongWordVRules(), &LongWordGRules(), &LongWordDRules(), &LongWordZhRules(),
        &LongWordZRules(), &LongWordIRules(), &LongWordKiRules(), &LongWordKRules(), &LongWordLRules(),
        &LongWordMRules(), &LongWordNRules(), &LongWordJRules(), &LongWordQRules(), &LongWordARules(),
        &LongWordERules(), &LongWordJoRules(), &LongWordYRules(), &LongWordJaRules(), &LongWordORules(),
        &LongWordPRules(), &LongWordRRules(), &LongWordSRules(), &LongWordTRules(), &LongWordFRules(),
        &LongWordHRules(), &LongWordCRules(), &LongWordChRules(), &LongWordShRules(), &LongWordSchRules(),
    };
    for (const CompiledRuleTable* table : tables) {
        SCOPED_TRACE(table->handlerName());
        std::vector<int> triedRows, pairwiseRows;
        TriedAndPairwiseOrders(*table, &triedRows, &pairwiseRows);
        EXPECT_EQ(triedRows, pairwiseRows);
    }
}

TEST(RuleTableFrame, ShortWordsReadNothingOutsideTheWord)
{
    const DeclWordHandler handlers[] = {DeclineLongWordZh, DeclineLongWordJo, DeclineLongWordP, DeclineLongWordF,
                                        DeclineLongWordH, DeclineLongWordCh, DeclineLongWordSh, DeclineLongWordSch};
    for (const DeclWordHandler handler : handlers) {
        for (const QString& word : {QString(), QStringLiteral("ж"), QStringLiteral("ьё"), QStringLiteral("ах"),
                                    QStringLiteral("уфф"), QStringLiteral("ыш"), QStringLiteral("щ")}) {
            int gender = 77;
            int animate = 77;
            for (int c = 0; c <= 6; ++c)
                EXPECT_EQ(handler(word, c, &gender, &animate, &g_declScratch), word) << word.toStdString();
            EXPECT_EQ(gender, 77) << word.toStdString();
            EXPECT_EQ(animate, 77) << word.toStdString();
        }
    }
}

} // namespace
