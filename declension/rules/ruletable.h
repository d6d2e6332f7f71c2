#pragma once
// Rule tables of the long-word handlers: rows held as data, one matcher for both
// notations, compiled once per table.
//
// How to add a table (one file per handler under declension/rules/, see rules_zh.cpp):
//  1. Write the rows in the order of the handler's rule table, one row per pattern,
//     the pattern exactly as the table writes it:
//         const RuleRow kRows[] = {
//             {u"-[^т]р[аи]ж", {}, RULE_BUILD(Decl0_A_U_0_Om_E, 1, 0)},
//             {u"-[^адеёиноя]ж", {}, RuleUnchanged()},
//             {u"идыш", {FirstLetter(u"в")}, RULE_BUILD(Decl0_A_U_0_Em_E, 1, 0)},
//         };
//     RULE_BUILD(builder, gender, animacy); kNotWritten stands for a dash.
//  2. Corrections, if any, in a second array with the same row type; each row has a
//     comment giving the correct form. They are consulted before the table.
//  3. Describe and compile the table once, and define the handler:
//         const RuleTable kTable{"DeclineLongWordZh", RuleNotation::Disjoint, kRows, kFixes};
//         const CompiledRuleTable& LongWordZhRules() { static const CompiledRuleTable t(kTable); return t; }
//         QString DeclineLongWordZh(const QString& word, int declCase, int* pGender, int* pAnimate,
//                                   int* pReserved)
//         { return ApplyRuleTable(LongWordZhRules(), word, declCase, pGender, pAnimate, pReserved); }
//     (declension/rules/ruletables.h declares the accessor of every long-word
//     handler), and delete the handler's pass-through body from
//     declension/longwords_*.cpp.
//  4. Test it with the helpers of tests/declension/ruletabletesting.h: the row counts
//     per outcome, disjointness (notation a) or nesting (notation b), a witness word
//     per row, and one table of cases.
//
// Notations:
//  - RuleNotation::Disjoint: the pattern starts with "-"; "?" is any character or
//    none (a position before the start of the word); [абв] one of the letters;
//    [^абв] any character but those, none included. At most one row matches.
//  - RuleNotation::MostSpecific: no leading "-"; "." is any character (there must
//    be one); [^абв] any character but those (there must be one); a leading "^"
//    means the whole word. Rows are sorted once so that a row comes before every
//    row that contains it; the first matching row wins.
//  In both, a hyphen inside brackets is a character of its own, and positions a
//  pattern does not show are not tested.
//
// Letters are read only through LetterFromEnd, once per call; matching uses no
// regular expression and allocates nothing.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "declension/declengine.h"

enum class RuleNotation : std::uint8_t {
    Disjoint,     // "-[^т]р[аи]ж": ? and [^…] also match no letter; rows are disjoint
    MostSpecific, // "^географ", "ос[ио]ф": . and [^…] need a letter; the most specific row wins
};

// "Not written": the gender or animacy of a row that writes nothing there.
inline constexpr int kNotWritten = -1;
// The animacy a probe reported (RuleOutcome::animacy, RuleAnimArg::Probe).
inline constexpr int kAnimacyFromProbe = -2;

// --- Probes (a plural handler asks a singular handler about a stem) ---------------

struct RuleProbe {
    DeclWordHandler handler;          // the singular handler asked
    const char* handlerName;          // its name, for the trace
    int cut = 1;                      // letters cut from the end of the word
    const char16_t* append = nullptr; // letters appended after the cut
    int probeCase = 0;                // 0, or 5 where the row tests the instrumental form
};

// --- Conditions ------------------------------------------------------------------

enum class RuleCondKind : std::uint8_t {
    None,
    Length,         // a: the word has exactly a characters
    LengthAtLeast,  // a
    LengthAtMost,   // a
    LengthRange,    // a..b
    LengthNot,      // not a
    FirstLetter,    // text: a letter or a bracket ("в", "[зкоп]")
    FirstLetterNot, // text
    Contains,       // text anywhere in the word
    NotContains,    // text
    WordIs,         // the whole word is text
    WordIsNot,      // text
    CaseIs,         // the case the handler received is a
    ProbeAnimacy,   // probe: the animacy it reports is 0 (a = 0) or not 0 (a = 1)
    ProbeFormEndsWith,    // probe: the form it returns ends with text
    ProbeFormNotEndsWith, // probe: ... does not end with text
    ExceptEnding,   // text: the word does not end in text ("except -жилища")
    NotWordInCase,  // text, a: not (the whole word is text and the case is a)
};

struct RuleCond {
    RuleCondKind kind = RuleCondKind::None;
    int a = 0;
    int b = 0;
    const char16_t* text = nullptr;
    const RuleProbe* probe = nullptr;
};

inline constexpr RuleCond Length(int n) { return {RuleCondKind::Length, n}; }
inline constexpr RuleCond LengthAtLeast(int n) { return {RuleCondKind::LengthAtLeast, n}; }
inline constexpr RuleCond LengthAtMost(int n) { return {RuleCondKind::LengthAtMost, n}; }
inline constexpr RuleCond LengthRange(int n, int m) { return {RuleCondKind::LengthRange, n, m}; }
inline constexpr RuleCond LengthNot(int n) { return {RuleCondKind::LengthNot, n}; }
inline constexpr RuleCond FirstLetter(const char16_t* x) { return {RuleCondKind::FirstLetter, 0, 0, x}; }
inline constexpr RuleCond FirstLetterNot(const char16_t* x) { return {RuleCondKind::FirstLetterNot, 0, 0, x}; }
inline constexpr RuleCond Contains(const char16_t* x) { return {RuleCondKind::Contains, 0, 0, x}; }
inline constexpr RuleCond NotContains(const char16_t* x) { return {RuleCondKind::NotContains, 0, 0, x}; }
inline constexpr RuleCond WordIs(const char16_t* x) { return {RuleCondKind::WordIs, 0, 0, x}; }
inline constexpr RuleCond WordIsNot(const char16_t* x) { return {RuleCondKind::WordIsNot, 0, 0, x}; }
inline constexpr RuleCond CaseIs(int n) { return {RuleCondKind::CaseIs, n}; }
inline constexpr RuleCond ProbeAnimacyZero(const RuleProbe* p) { return {RuleCondKind::ProbeAnimacy, 0, 0, nullptr, p}; }
inline constexpr RuleCond ProbeAnimacyNotZero(const RuleProbe* p) { return {RuleCondKind::ProbeAnimacy, 1, 0, nullptr, p}; }
inline constexpr RuleCond ProbeFormEndsWith(const RuleProbe* p, const char16_t* x)
{
    return {RuleCondKind::ProbeFormEndsWith, 0, 0, x, p};
}
inline constexpr RuleCond ProbeFormNotEndsWith(const RuleProbe* p, const char16_t* x)
{
    return {RuleCondKind::ProbeFormNotEndsWith, 0, 0, x, p};
}
inline constexpr RuleCond ExceptEnding(const char16_t* x) { return {RuleCondKind::ExceptEnding, 0, 0, x}; }
inline constexpr RuleCond NotWordInCase(const char16_t* x, int n) { return {RuleCondKind::NotWordInCase, n, 0, x}; }

inline constexpr int kRuleMaxConds = 4;

// --- Outcomes --------------------------------------------------------------------

struct RuleProbeOutcome;

using RuleBuilderFn = QString (*)(const QString& word, int declCase);
using RuleAnimBuilderFn = QString (*)(const QString& word, int declCase, int animate);

enum class RuleOutcomeKind : std::uint8_t {
    Unchanged,   // the word as received; gender and animacy as the row says
    Builder,     // builder(word, case)
    AnimBuilder, // animBuilder(word, case, animacy argument)
    HandOver,    // handOver(word, case, pGender, pAnimate, &g_declScratch) (the -ки hand-over)
    WholeWord,   // builder(word, case) where the builder replaces the whole word
    Probe,       // probeOutcome: a probe, then one of its outcomes by the answer
};

enum class RuleAnimArg : std::uint8_t {
    None,
    Entry,    // the value pAnimate points to on entry
    Constant, // animConstant
    Probe,    // the animacy the row's probe reported
};

struct RuleOutcome {
    RuleOutcomeKind kind = RuleOutcomeKind::Unchanged;
    RuleBuilderFn builder = nullptr;
    RuleAnimBuilderFn animBuilder = nullptr;
    const char* builderName = nullptr;
    RuleAnimArg animArg = RuleAnimArg::None;
    int animConstant = 0;
    int gender = kNotWritten;  // DeclGender, or kNotWritten
    int animacy = kNotWritten; // 0, 1, kNotWritten or kAnimacyFromProbe
    // Room to grow:
    RuleBuilderFn then = nullptr;     // a second builder, same case, on the first one's result (with thenName)
    const char* thenName = nullptr;
    const char16_t* append = nullptr; // a literal appended after the builders
    const char16_t* appendWhen = nullptr; // append only when the result is this text
    const RuleProbeOutcome* probeOutcome = nullptr;
    DeclWordHandler handOver = nullptr;
    const char* handOverName = nullptr;
    bool genderFirst = false;         // write the gender before the animacy
};

inline constexpr RuleOutcome RuleUnchanged(int gender = kNotWritten, int animacy = kNotWritten)
{
    RuleOutcome o;
    o.gender = gender;
    o.animacy = animacy;
    return o;
}
inline constexpr RuleOutcome RuleBuild(RuleBuilderFn fn, const char* name, int gender, int animacy)
{
    RuleOutcome o;
    o.kind = RuleOutcomeKind::Builder;
    o.builder = fn;
    o.builderName = name;
    o.gender = gender;
    o.animacy = animacy;
    return o;
}
inline constexpr RuleOutcome RuleBuildAnim(RuleAnimBuilderFn fn, const char* name, RuleAnimArg arg, int constant,
                                           int gender, int animacy)
{
    RuleOutcome o;
    o.kind = RuleOutcomeKind::AnimBuilder;
    o.animBuilder = fn;
    o.builderName = name;
    o.animArg = arg;
    o.animConstant = constant;
    o.gender = gender;
    o.animacy = animacy;
    return o;
}
// The outcome "builder; gender g; animacy a" of a table row.
#define RULE_BUILD(fn, gender, animacy) RuleBuild(&fn, #fn, gender, animacy)
// An Anim builder fed the animacy the caller passed in.
#define RULE_BUILD_ANIM_ENTRY(fn, gender, animacy) \
    RuleBuildAnim(&fn, #fn, RuleAnimArg::Entry, 0, gender, animacy)
// An Anim builder fed a constant animacy.
#define RULE_BUILD_ANIM_CONST(fn, value, gender, animacy) \
    RuleBuildAnim(&fn, #fn, RuleAnimArg::Constant, value, gender, animacy)
// An Anim builder fed the animacy the row's probe reported.
#define RULE_BUILD_ANIM_PROBE(fn, gender, animacy) \
    RuleBuildAnim(&fn, #fn, RuleAnimArg::Probe, 0, gender, animacy)

// The outcome "builder; gender g; animacy a", then `append` when the result is
// `when` ("мечт" + "аний").
inline constexpr RuleOutcome RuleAppendWhen(RuleOutcome o, const char16_t* append, const char16_t* when)
{
    o.append = append;
    o.appendWhen = when;
    return o;
}

// --- Probe outcomes --------------------------------------------------------------
// A named outcome of a plural table: it makes the row's probe (the local animacy
// starts at 0; the singular handler is called directly with the caller's gender
// pointer and &g_declScratch), then carries out one of four outcomes by the answer:
// whether the form the probe returned passes the test, and whether the probe
// reported an animate stem. An outcome may itself be a probe outcome of the same
// probe, which asks nothing again (a call makes at most one probe).

enum class RuleProbeTest : std::uint8_t {
    None,         // the animacy alone decides; the "test holds" outcomes apply
    FormEndsWith, // the returned form ends with `text`
    FormBlank,    // the returned form followed by one blank contains `text`
};

struct RuleProbeOutcome {
    const char* name; // "animacy probe, case 0": the outcome as the tables name it
    const RuleProbe* probe;
    RuleProbeTest test = RuleProbeTest::None;
    const char16_t* text = nullptr;
    RuleOutcome animate;        // the test holds, the probe reports animate (not 0)
    RuleOutcome inanimate;      // the test holds, the probe reports 0 or nothing
    RuleOutcome otherAnimate;   // the test fails, animate
    RuleOutcome otherInanimate; // the test fails, inanimate
};

inline constexpr RuleOutcome RuleProbed(const RuleProbeOutcome* probeOutcome)
{
    RuleOutcome o;
    o.kind = RuleOutcomeKind::Probe;
    o.probeOutcome = probeOutcome;
    return o;
}

// "Decl0_A_U_0_Om_E; gender 1; animacy 0", "unchanged; gender —; animacy —": the
// outcome as the tables group rows by it.
QString DescribeRuleOutcome(const RuleOutcome& outcome);
bool SameRuleOutcome(const RuleOutcome& a, const RuleOutcome& b);

// --- Rows and tables ---------------------------------------------------------------

struct RuleRow {
    const char16_t* pattern;
    RuleCond conds[kRuleMaxConds];
    RuleOutcome outcome;
};

// A table written in blocks (one handler whose rows fall into families that never
// meet, such as the -ер, -ор and other -р rows of DeclineLongWordR): consecutive
// runs of rows, each named. The trace writes the block before the row.
struct RuleBlock {
    const char* name; // "-ор"
    int rows;         // the rows of the block, following those of the block before
};

struct RuleTable {
    const char* handler; // "DeclineLongWordZh": the trace's handler column
    RuleNotation notation;
    std::span<const RuleRow> rows;
    std::span<const RuleRow> corrections = {};
    int firstPosition = 2; // the nearest position read (the final letter is the handler's)
    std::span<const RuleBlock> blocks = {}; // none: the rows are one list; else they cover every row
};

// --- Rows stored without pointers -------------------------------------------------
// A table's rows as the program keeps them (RULE_PACKED_ROWS): the patterns and the
// conditions' texts in one pool of characters, the outcomes and the probes as
// indexes into the table's short lists of distinct ones. Rows written with pointers
// would have the loader write every page of them at every start of every process
// (over a megabyte for all the tables); these pages are read only when a table is
// first used, and CompiledRuleTable makes the RuleRows of them then. The tables are
// still written as RuleRow arrays (constexpr): the packing happens at compile time.

struct PackedRuleCond {
    RuleCondKind kind = RuleCondKind::None;
    std::uint8_t probe = 0; // 1 + index into the probes; 0: none
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::uint32_t text = 0; // 1 + offset into the pool; 0: none
};

struct PackedRuleRow {
    std::uint32_t pattern = 0; // 1 + offset into the pool; 0: none
    std::uint16_t outcome = 0; // index into the outcomes
    PackedRuleCond conds[kRuleMaxConds];
};

// What CompiledRuleTable reads of a packed list of rows.
struct PackedRuleView {
    const PackedRuleRow* rows = nullptr;
    std::size_t count = 0;
    const char16_t* pool = nullptr;
    const RuleOutcome* outcomes = nullptr;
    const RuleProbe* const* probes = nullptr;
};

namespace rule_packing {

constexpr std::size_t Length(const char16_t* text)
{
    std::size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

template <typename Char>
constexpr bool SameText(const Char* a, const Char* b)
{
    if (!a || !b)
        return !a && !b;
    for (std::size_t i = 0;; ++i) {
        if (a[i] != b[i])
            return false;
        if (!a[i])
            return true;
    }
}

// Whether two outcomes are one and the same: a row is packed with an index into
// the distinct ones. (SameRuleOutcome is looser: it groups rows as the tables are
// written, probe outcomes by their names.) Builders and hand-overs are told apart
// by their names, which every outcome that has one carries (RULE_BUILD and the
// like write the function's name): the sanitizers' null checks make a comparison
// of function addresses no constant expression.
constexpr bool SameOutcome(const RuleOutcome& a, const RuleOutcome& b)
{
    return a.kind == b.kind && a.animArg == b.animArg && a.animConstant == b.animConstant &&
           a.gender == b.gender && a.animacy == b.animacy && a.probeOutcome == b.probeOutcome &&
           a.genderFirst == b.genderFirst && SameText(a.builderName, b.builderName) &&
           SameText(a.thenName, b.thenName) && SameText(a.append, b.append) &&
           SameText(a.appendWhen, b.appendWhen) && SameText(a.handOverName, b.handOverName);
}

// Whether the outcome names the functions it calls, by which SameOutcome tells
// them apart.
constexpr bool NamesItsFunctions(const RuleOutcome& o)
{
    switch (o.kind) {
    case RuleOutcomeKind::Builder:
    case RuleOutcomeKind::AnimBuilder:
    case RuleOutcomeKind::WholeWord:
        return o.builderName != nullptr;
    case RuleOutcomeKind::HandOver:
        return o.handOverName != nullptr;
    default:
        return true;
    }
}

// The packing of N rows, with lists as long as they may be; Exact copies the
// used part into lists of the counted lengths.
template <std::size_t N>
struct Full {
    PackedRuleRow rows[N] = {};
    std::size_t chars = 0;
    std::size_t outcomeCount = 0;
    std::size_t probeCount = 0;
    const RuleOutcome* outcomes[N] = {};
    const RuleProbe* probes[N * kRuleMaxConds] = {};
};

template <std::size_t N, std::size_t Chars>
struct Plain {
    PackedRuleRow rows[N] = {};
    char16_t pool[Chars] = {};
};

template <std::size_t Outcomes, std::size_t Probes>
struct Refs {
    RuleOutcome outcomes[Outcomes] = {};
    const RuleProbe* probes[Probes] = {};
};

template <std::size_t N>
constexpr Full<N> Pack(const RuleRow (&rows)[N])
{
    Full<N> full;
    const auto text = [&full](const char16_t* t) -> std::uint32_t {
        if (!t)
            return 0;
        const std::uint32_t offset = std::uint32_t(full.chars);
        full.chars += Length(t) + 1;
        return offset + 1;
    };
    for (std::size_t i = 0; i < N; ++i) {
        const RuleRow& row = rows[i];
        PackedRuleRow& packed = full.rows[i];
        packed.pattern = text(row.pattern);
        if (!NamesItsFunctions(row.outcome))
            throw "an outcome's builder or hand-over has no name (RULE_BUILD and the like write it)";
        std::size_t outcome = 0;
        while (outcome < full.outcomeCount && !SameOutcome(*full.outcomes[outcome], row.outcome))
            ++outcome;
        if (outcome == full.outcomeCount)
            full.outcomes[full.outcomeCount++] = &row.outcome;
        if (outcome > 0xFFFF)
            throw "a table holds more distinct outcomes than a packed row can name";
        packed.outcome = std::uint16_t(outcome);
        for (int c = 0; c < kRuleMaxConds; ++c) {
            const RuleCond& cond = row.conds[c];
            PackedRuleCond& out = packed.conds[c];
            out.kind = cond.kind;
            out.a = cond.a;
            out.b = cond.b;
            out.text = text(cond.text);
            if (cond.probe) {
                std::size_t probe = 0;
                while (probe < full.probeCount && full.probes[probe] != cond.probe)
                    ++probe;
                if (probe == full.probeCount)
                    full.probes[full.probeCount++] = cond.probe;
                if (probe >= 0xFF)
                    throw "a table holds more distinct probes than a packed row can name";
                out.probe = std::uint8_t(probe + 1);
            }
        }
    }
    return full;
}

template <std::size_t N, std::size_t Chars>
constexpr Plain<N, Chars> PlainPart(const Full<N>& full, const RuleRow (&rows)[N])
{
    Plain<N, Chars> plain;
    for (std::size_t i = 0; i < N; ++i)
        plain.rows[i] = full.rows[i];
    std::size_t at = 0;
    const auto copy = [&plain, &at](const char16_t* t) {
        if (!t)
            return;
        for (std::size_t k = 0; t[k]; ++k)
            plain.pool[at++] = t[k];
        plain.pool[at++] = 0;
    };
    // In the order in which Pack gave the offsets.
    for (std::size_t i = 0; i < N; ++i) {
        copy(rows[i].pattern);
        for (int c = 0; c < kRuleMaxConds; ++c)
            copy(rows[i].conds[c].text);
    }
    return plain;
}

template <std::size_t Outcomes, std::size_t Probes, std::size_t N>
constexpr Refs<Outcomes, Probes> RefsPart(const Full<N>& full)
{
    Refs<Outcomes, Probes> refs;
    for (std::size_t i = 0; i < full.outcomeCount; ++i)
        refs.outcomes[i] = *full.outcomes[i];
    for (std::size_t i = 0; i < full.probeCount; ++i)
        refs.probes[i] = full.probes[i];
    return refs;
}

constexpr std::size_t AtLeastOne(std::size_t n) { return n ? n : 1; }

} // namespace rule_packing

// Declares `name`, a PackedRuleView of the constexpr RuleRow array `source`.
#define RULE_PACKED_ROWS(name, source)                                                                         \
    constexpr auto name##Full = rule_packing::Pack(source);                                                   \
    constexpr auto name##Plain = rule_packing::PlainPart<std::size(source), name##Full.chars>(name##Full, source); \
    constexpr auto name##Refs = rule_packing::RefsPart<rule_packing::AtLeastOne(name##Full.outcomeCount),  \
                                                       rule_packing::AtLeastOne(name##Full.probeCount)>(name##Full); \
    constexpr PackedRuleView name                                                                            \
    {                                                                                                        \
        name##Plain.rows, std::size(source), name##Plain.pool, name##Refs.outcomes, name##Refs.probes          \
    }

// A table of packed rows (RuleTable's fields otherwise).
struct PackedRuleTable {
    const char* handler;
    RuleNotation notation;
    const PackedRuleView* rows;
    const PackedRuleView* corrections = nullptr;
    int firstPosition = 2;
    std::span<const RuleBlock> blocks = {};
};

// Letter classes of one position: а..я (0..31), ё, the hyphen, any other character,
// and no character (a position before the start of the word).
inline constexpr int kRuleClassYo = 32;
inline constexpr int kRuleClassHyphen = 33;
inline constexpr int kRuleClassOther = 34;
inline constexpr int kRuleClassNone = 35;
inline constexpr int kRuleClassCount = 36;
inline constexpr std::uint64_t kRuleAnyChar = (std::uint64_t(1) << kRuleClassNone) - 1;
inline constexpr std::uint64_t kRuleNoChar = std::uint64_t(1) << kRuleClassNone;
inline constexpr std::uint64_t kRuleAnything = kRuleAnyChar | kRuleNoChar;
inline constexpr int kRuleMaxPositions = 16;

int RuleLetterClass(QChar c);

// One row after compiling: a letter set per position counted from the end. What the
// matcher reads for every row it tries (depth, conditions, correction, the nearest
// letter sets) comes first, in the row's first cache line.
struct CompiledRuleRow {
    int depth = 0;         // the positions 1..depth are tested
    int condCount = 0;
    bool correction = false;
    bool anchored = false; // "^": the whole word
    std::uint64_t masks[kRuleMaxPositions + 1] = {}; // [p] for position p; [0] unused
    const RuleRow* row = nullptr;
    int listIndex = 0;     // its index in the rows (or the corrections) as written
    int block = -1;        // its block in RuleTable::blocks (a correction: the block whose letters it reads); -1: none
    int patternLength = 0; // characters the pattern shows
    std::uint64_t condMasks[kRuleMaxConds] = {};      // first-letter sets
    QStringView condTexts[kRuleMaxConds];
};

// The state of one call: the caller's gender pointer, the entry animacy, and the
// probe made (at most one a call).
struct RuleCallState {
    int* pGender = nullptr;
    int entryAnimacy = 0;
    const RuleProbe* probeMade = nullptr;
    int probeAnimacy = 0;
    QString probeForm;
};

class CompiledRuleTable {
public:
    explicit CompiledRuleTable(const RuleTable& table);
    // table(): its rows as RuleRows, made once here.
    explicit CompiledRuleTable(const PackedRuleTable& table);
    CompiledRuleTable(const CompiledRuleTable&) = delete;
    CompiledRuleTable& operator=(const CompiledRuleTable&) = delete;

    const RuleTable& table() const { return m_table; }
    const char* handlerName() const { return m_table.handler; }
    RuleNotation notation() const { return m_table.notation; }
    // Corrections first, then the rows, each in the order in which they are tried.
    const std::vector<CompiledRuleRow>& rows() const { return m_rows; }
    // Rows whose text did not parse (empty when the table is sound).
    const QStringList& errors() const { return m_errors; }

    // The row that decides the word, or nullptr. A probe condition makes its probe
    // through `state` (nullptr: rows with probes do not match). Without corrections:
    // the row the table as written chooses.
    const CompiledRuleRow* Match(const QString& word, int declCase, RuleCallState* state,
                                 bool withCorrections = true) const;
    // Whether one row matches the word (its letters and its conditions).
    bool RowMatches(const CompiledRuleRow& row, const QString& word, int declCase, RuleCallState* state) const;
    // The row as its table writes it: "-[^т]р[аи]ж", "идыш (first letter в)",
    // "-соруб {length ≥ 5}"; "fix: " before a correction; "-ор: атор" and
    // "fix: -ор: мотор" in a table of blocks.
    QString RowText(const CompiledRuleRow& row) const;

    // True when every word `inner` matches is also matched by `outer`.
    static bool RowContains(const CompiledRuleRow& outer, const CompiledRuleRow& inner);

private:
    // Tests the positions from `fromPosition` to the row's depth, then its conditions.
    bool MatchRow(const CompiledRuleRow& row, const QString& word, const int* classes, int fromPosition,
                  int declCase, RuleCallState* state) const;

    void Build();
    static std::vector<RuleRow> Unpack(const PackedRuleView* packed);

    std::vector<RuleRow> m_unpackedRows;        // of a packed table
    std::vector<RuleRow> m_unpackedCorrections; // of a packed table
    RuleTable m_table;
    std::vector<CompiledRuleRow> m_rows;
    QStringList m_errors;
    int m_maxDepth = 0;
    // The rows that can match a word, by the classes of its letters at firstPosition
    // and the position after it, each list in the order in which rows are tried: the
    // large plural tables hold hundreds of rows under one letter before the ending,
    // and the second letter leaves a few of them to test.
    static constexpr int kBucketCount = kRuleClassCount * kRuleClassCount;
    int m_bucketStart[kBucketCount + 1] = {};
    std::vector<std::uint16_t> m_bucketRows;
};

// One handler call: finds the row, applies its outcome, writes animacy then gender
// as the row says, and reports the row to the rule trace. No row: the word comes
// back as received and nothing is written.
QString ApplyRuleTable(const CompiledRuleTable& table, const QString& word, int declCase, int* pGender,
                       int* pAnimate, int* pReserved);
