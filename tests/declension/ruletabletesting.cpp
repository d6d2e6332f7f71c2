/*
 * Checks compiled rule tables by reasoning on their rows and by running words through them. Two
 * rows overlap when their conditions do not clash and their letter sets share a class at each
 * position for some length; the nesting and disjointness checks build on that test. A search
 * assembles words from a row's letter sets, last letter first, until the table picks that very
 * row. The expectation functions turn these results into GoogleTest failures, and the last ones
 * compare handler output, including what is written through the pointers, with listed forms.
 */
#include "ruletabletesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "declension/declension.h"
#include "printqstring.h"

namespace {

// The cast comes before the shift because classes 0 to 31 are already taken by а to я, so the
// classes after them would not fit a 32-bit value.
constexpr std::uint64_t Bit(int cls)
{
    return std::uint64_t(1) << cls;
}

// Gives one character to stand for a class when building words: class 10 gives к. A class that is
// neither а to я, ё nor the hyphen is represented by the Latin z.
QChar ClassChar(int cls)
{
    if (cls < 32)
        return QChar(char16_t(u'а' + cls));
    if (cls == kRuleClassYo)
        return QChar(u'ё');
    if (cls == kRuleClassHyphen)
        return QChar(u'-');
    return QChar(u'z');
}

// Whether a word of length `length` (kRuleMaxPositions + 1: longer than every
// position) can meet the row's letter sets and its length conditions.
bool FitsLength(const CompiledRuleRow& row, int length)
{
    // Positions count from the end of the word, 1 being the last letter. For length 2, positions 1
    // and 2 must accept some character and each later position must accept kRuleNoChar, the mark
    // for "before the word begins".
    for (int p = 1; p <= kRuleMaxPositions; ++p) {
        const std::uint64_t need = p <= length ? kRuleAnyChar : kRuleNoChar;
        if (!(row.masks[p] & need))
            return false;
    }
    for (int k = 0; k < row.condCount; ++k) {
        const RuleCond& c = row.row->conds[k];
        const bool longer = length > kRuleMaxPositions;
        switch (c.kind) {
        // The value kRuleMaxPositions + 1 stands for all greater lengths at once, so an exact
        // length is refused there only if it lies within the positions. The lower bounds and
        // LengthNot cannot rule out such a word, hence the !longer guards.
        case RuleCondKind::Length: if (!longer ? length != c.a : c.a <= kRuleMaxPositions) return false; break;
        case RuleCondKind::LengthAtLeast: if (!longer && length < c.a) return false; break;
        case RuleCondKind::LengthAtMost: if (length > c.a) return false; break;
        case RuleCondKind::LengthRange:
            if (length > c.b || (!longer && length < c.a)) return false;
            break;
        case RuleCondKind::LengthNot: if (!longer && length == c.a) return false; break;
        case RuleCondKind::WordIs: if (!longer && QStringView(c.text).size() != length) return false; break;
        default: break;
        }
    }
    return true;
}

// True only for pairs of conditions that can be seen to exclude each other; false means no clash
// was recognised, not that a common word exists. First-letter and length conditions are left to
// the set and length checks in RuleRowsOverlap.
bool Contradict(const RuleCond& a, const RuleCond& b)
{
    const auto sameText = [&] { return a.text && b.text && QStringView(a.text) == QStringView(b.text); };
    const auto pair = [&](RuleCondKind x, RuleCondKind y) {
        return (a.kind == x && b.kind == y) || (a.kind == y && b.kind == x);
    };
    if (pair(RuleCondKind::Contains, RuleCondKind::NotContains) && sameText())
        return true;
    if (pair(RuleCondKind::WordIs, RuleCondKind::WordIsNot) && sameText())
        return true;
    if (a.kind == RuleCondKind::WordIs && b.kind == RuleCondKind::WordIs && !sameText())
        return true;
    if (a.kind == RuleCondKind::CaseIs && b.kind == RuleCondKind::CaseIs && a.a != b.a)
        return true;
    if (a.kind == RuleCondKind::ProbeAnimacy && b.kind == RuleCondKind::ProbeAnimacy && a.probe == b.probe
        && a.a != b.a)
        return true;
    if (pair(RuleCondKind::ProbeFormEndsWith, RuleCondKind::ProbeFormNotEndsWith) && a.probe == b.probe
        && sameText())
        return true;
    return false;
}

// Whether every word the row's letters match ends in `ending`.
bool PatternForcesEnding(const CompiledRuleRow& row, QStringView ending)
{
    const qsizetype n = ending.size();
    // A longer ending reaches past the letter sets, so nothing can be proved about it.
    if (n > kRuleMaxPositions)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const int cls = RuleLetterClass(ending.at(n - 1 - i));
        // Each position must allow exactly the ending's letter. For the ending ак, the pattern
        // [ао]к fails at position 2, since its set also holds о. kRuleClassOther is refused
        // because one class covers many characters there.
        if (cls == kRuleClassOther || row.masks[i + 1] != Bit(cls))
            return false;
    }
    return true;
}

// A row "except -X" and a row whose letters spell -X take no common word.
bool ExceptedEnding(const CompiledRuleRow& a, const CompiledRuleRow& b)
{
    for (int k = 0; k < a.condCount; ++k)
        if (a.row->conds[k].kind == RuleCondKind::ExceptEnding && PatternForcesEnding(b, a.condTexts[k]))
            return true;
    return false;
}

// Intersects the first-letter conditions of a row. Without any, the result is kRuleAnyChar;
// conditions that exclude each other leave 0, which RuleRowsOverlap takes as "no word".
std::uint64_t FirstLetterSet(const CompiledRuleRow& row)
{
    std::uint64_t set = kRuleAnyChar;
    for (int k = 0; k < row.condCount; ++k) {
        const RuleCondKind kind = row.row->conds[k].kind;
        if (kind == RuleCondKind::FirstLetter || kind == RuleCondKind::FirstLetterNot)
            set &= row.condMasks[k];
    }
    return set;
}

QString PairText(const CompiledRuleTable& table, const CompiledRuleRow& a, const CompiledRuleRow& b)
{
    return table.RowText(a) + QStringLiteral(" | ") + table.RowText(b);
}

} // namespace

std::vector<RuleOutcomeCount> RuleRowCounts(const CompiledRuleTable& table, bool corrections)
{
    std::vector<RuleOutcomeCount> counts;
    // Runs parallel to counts: seen[k] is the outcome counted in counts[k]. The pointers refer to
    // the table's own rows, so both vectors must grow together.
    std::vector<const RuleOutcome*> seen;
    const std::span<const RuleRow> rows = corrections ? table.table().corrections : table.table().rows;
    for (const RuleRow& row : rows) {
        size_t k = 0;
        while (k < seen.size() && !SameRuleOutcome(*seen[k], row.outcome))
            ++k;
        if (k == seen.size()) {
            seen.push_back(&row.outcome);
            counts.push_back({DescribeRuleOutcome(row.outcome), 0});
        }
        ++counts[k].rows;
    }
    return counts;
}

bool RuleRowsOverlap(const CompiledRuleTable& table, const CompiledRuleRow& a, const CompiledRuleRow& b)
{
    // A row for one whole word overlaps another row exactly when both take that word.
    for (const CompiledRuleRow* row : {&a, &b}) {
        for (int k = 0; k < row->condCount; ++k) {
            if (row->row->conds[k].kind != RuleCondKind::WordIs)
                continue;
            const QString word = QString::fromUtf16(row->row->conds[k].text);
            int scratch = 0;
            // Some conditions depend on the case, so the word is tried in each. Both rows must
            // accept it in the same case, and the state is made anew for each one.
            for (int declCase = 0; declCase <= 6; ++declCase) {
                RuleCallState state;
                state.pGender = &scratch;
                if (table.RowMatches(a, word, declCase, &state) && table.RowMatches(b, word, declCase, &state))
                    return true;
            }
            // No other word can match a row with WordIs, so failing on this word settles the
            // answer.
            return false;
        }
    }
    // One clashing pair is enough, because a row needs all its conditions to hold.
    for (int k = 0; k < a.condCount; ++k)
        for (int m = 0; m < b.condCount; ++m)
            if (Contradict(a.row->conds[k], b.row->conds[m]))
                return false;
    if (ExceptedEnding(a, b) || ExceptedEnding(b, a))
        return false;
    const std::uint64_t first = FirstLetterSet(a) & FirstLetterSet(b);
    if (!first)
        return false;
    // Looks for one length at which both rows have a common class everywhere. The rows -[^т]р[аи]ж
    // and -[^с]тр[аи]ж share none at position 4, where one forbids т and the other demands it.
    // Conditions such as Contains are not weighed against the letter sets, so the test leans
    // towards reporting an overlap.
    for (int length = 1; length <= kRuleMaxPositions + 1; ++length) {
        if (!FitsLength(a, length) || !FitsLength(b, length))
            continue;
        bool ok = true;
        for (int p = 1; p <= kRuleMaxPositions && ok; ++p) {
            std::uint64_t common = a.masks[p] & b.masks[p] & (p <= length ? kRuleAnyChar : kRuleNoChar);
            // The first letter stands at the position equal to the length. For the length beyond
            // the last position it has no letter set, and the earlier check that the first-letter
            // sets meet has to do.
            if (p == length)
                common &= first;
            ok = common != 0;
        }
        if (ok)
            return true;
    }
    return false;
}

QStringList OverlappingRuleRows(const CompiledRuleTable& table)
{
    QStringList pairs;
    const auto& rows = table.rows();
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].correction == rows[j].correction && !rows[i].correction && RuleRowsOverlap(table, rows[i], rows[j]))
                pairs << PairText(table, rows[i], rows[j]);
    return pairs;
}

QStringList UnnestedRuleRows(const CompiledRuleTable& table)
{
    QStringList pairs;
    const auto& rows = table.rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const CompiledRuleRow& a = rows[i];
            const CompiledRuleRow& b = rows[j];
            // With equal outcomes it does not matter which row wins, and a correction is never
            // compared with a row of the table itself.
            if (a.correction != b.correction || SameRuleOutcome(a.row->outcome, b.row->outcome))
                continue;
            if (!RuleRowsOverlap(table, a, b))
                continue;
            if (!CompiledRuleTable::RowContains(a, b) && !CompiledRuleTable::RowContains(b, a))
                pairs << PairText(table, a, b);
        }
    }
    return pairs;
}

RuleWitness FindRuleWitness(const CompiledRuleTable& table, const CompiledRuleRow& row, const QStringList& extra)
{
    RuleWitness witness;
    int declCase = 1;
    int minLength = 0;
    // Starts tried before the letters built from the pattern. The empty one comes first, so the
    // shortest word gets its chance; the others supply letters that the pattern leaves open.
    QStringList prefixes{QString(), QStringLiteral("о"), QStringLiteral("ко"), QStringLiteral("па")};
    QString wholeWord;
    for (int k = 0; k < row.condCount; ++k) {
        const RuleCond& c = row.row->conds[k];
        switch (c.kind) {
        case RuleCondKind::CaseIs: declCase = c.a; break;
        case RuleCondKind::Length:
        case RuleCondKind::LengthAtLeast:
        case RuleCondKind::LengthRange: minLength = qMax(minLength, c.a); break;
        // Putting the required text in front satisfies Contains without disturbing the ending.
        case RuleCondKind::Contains: prefixes << QString::fromUtf16(c.text); break;
        case RuleCondKind::WordIs: wholeWord = QString::fromUtf16(c.text); break;
        default: break;
        }
    }
    const std::uint64_t first = FirstLetterSet(row);
    QString firstLetters;
    for (int cls = 0; cls < kRuleClassNone && firstLetters.size() < 4; ++cls)
        if (first & Bit(cls))
            firstLetters += ClassChar(cls);
    if (first != kRuleAnyChar) {
        // A copy, because prefixes grows inside the loop. FirstLetter(в) adds в, во, вко and впа
        // to the four starts, so the core идыш can become видыш.
        const QStringList base = prefixes;
        for (const QChar c : firstLetters)
            for (const QString& p : base)
                prefixes << QString(c) + p;
    }

    int attempts = 0;
    int scratch = 0;
    const auto tryWord = [&](const QString& word) {
        ++attempts;
        RuleCallState state;
        state.pGender = &scratch;
        // Compares addresses, so `row` must be an element of table.rows(), not a copy. Corrections
        // take part only when the row sought is itself a correction.
        if (table.Match(word, declCase, &state, row.correction) == &row) {
            witness = {true, word, declCase};
            return true;
        }
        return false;
    };
    const auto tryCore = [&](const QString& core) {
        for (const QString& prefix : prefixes) {
            QString word = prefix + core;
            if (word.size() < minLength) {
                const QString pad(minLength - word.size(), QChar(u'о'));
                // Pads with о up to the minimum length. Under a first-letter condition the padding
                // goes after the first letter, so вуж at length 5 becomes вооуж; otherwise it goes
                // in front, and уж becomes оооуж.
                word = first != kRuleAnyChar && !word.isEmpty() ? word.left(1) + pad + word.mid(1) : pad + word;
            }
            if (tryWord(word))
                return true;
        }
        return false;
    };
    for (const QString& word : extra)
        if (tryWord(word))
            return witness;
    if (!wholeWord.isEmpty() && tryWord(wholeWord))
        return witness;

    // Letters tried at a position: the common ones first, then the rest of its set.
    static const QString preferred = QStringLiteral("оаеиукнлтрс");
    // A set that admits all eleven preferred letters yields just those; the second loop only fills
    // up shorter lists to eight.
    const auto candidates = [&](std::uint64_t mask) {
        QString out;
        for (const QChar c : preferred)
            if (mask & Bit(RuleLetterClass(c)))
                out += c;
        for (int cls = 0; cls < kRuleClassNone && out.size() < 8; ++cls)
            if ((mask & Bit(cls)) && !out.contains(ClassChar(cls)))
                out += ClassChar(cls);
        return out;
    };
    // Fills position p in front of `suffix`, which already holds the p - 1 letters after it, and
    // backtracks when no choice leads to a match.
    const std::function<bool(int, const QString&)> search = [&](int p, const QString& suffix) -> bool {
        // Bounds the search: eleven letters at five open positions alone make 161051 cores. Once
        // the limit is passed the row counts as having no witness, and an extra word can then
        // supply one.
        if (attempts > 40000)
            return false;
        // The word may begin right after this suffix only if each remaining position accepts
        // kRuleNoChar.
        bool canEnd = p > 1;
        for (int q = p; q <= kRuleMaxPositions && canEnd; ++q)
            canEnd = (row.masks[q] & kRuleNoChar) != 0;
        if (canEnd && p > row.depth)
            return tryCore(suffix);
        // The shorter word is tried before more letters are added.
        if (canEnd && tryCore(suffix))
            return true;
        if (p > row.depth)
            return tryCore(suffix);
        for (const QChar c : candidates(row.masks[p]))
            if (search(p + 1, QString(c) + suffix))
                return true;
        return false;
    };
    // The return value is not needed, since tryWord has already stored any word found in
    // `witness`.
    search(1, QString());
    return witness;
}

QStringList RuleRowsWithoutWitness(const CompiledRuleTable& table, const QStringList& extra)
{
    QStringList missing;
    for (const CompiledRuleRow& row : table.rows())
        if (!FindRuleWitness(table, row, extra).found)
            missing << table.RowText(row);
    return missing;
}

void ExpectRuleOutcomeCounts(const CompiledRuleTable& table, const std::vector<RuleOutcomeCount>& counts)
{
    EXPECT_EQ(table.errors(), QStringList());
    const std::vector<RuleOutcomeCount> actual = RuleRowCounts(table);
    // Guards the indexing below. A failed ASSERT leaves only this function, so a caller goes on
    // with its other checks.
    ASSERT_EQ(actual.size(), counts.size()) << "number of outcomes";
    for (size_t k = 0; k < counts.size(); ++k) {
        EXPECT_EQ(actual[k].outcome, counts[k].outcome) << "outcome " << k + 1;
        EXPECT_EQ(actual[k].rows, counts[k].rows) << counts[k].outcome.toStdString();
    }
}

void ExpectBlockRowCounts(const CompiledRuleTable& table, const std::vector<std::vector<RuleOutcomeCount>>& expected)
{
    const std::span<const RuleBlock> blocks = table.table().blocks;
    ASSERT_EQ(blocks.size(), expected.size()) << "number of blocks";
    size_t first = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        SCOPED_TRACE(blocks[b].name);
        std::vector<RuleOutcomeCount> counts;
        // Blocks take consecutive rows: sizes 2 and 1 cover rows 0 to 1 and row 2. The sizes must
        // not add up to more than the table holds, as the rows are indexed by them.
        for (size_t r = first; r < first + size_t(blocks[b].rows); ++r) {
            const QString outcome = DescribeRuleOutcome(table.table().rows[r].outcome);
            auto it = std::find_if(counts.begin(), counts.end(),
                                   [&](const RuleOutcomeCount& c) { return c.outcome == outcome; });
            if (it == counts.end())
                counts.push_back({outcome, 1});
            else
                ++it->rows;
        }
        ASSERT_EQ(counts.size(), expected[b].size());
        for (size_t k = 0; k < counts.size(); ++k) {
            EXPECT_EQ(counts[k].outcome, expected[b][k].outcome);
            EXPECT_EQ(counts[k].rows, expected[b][k].rows) << counts[k].outcome.toStdString();
        }
        first += size_t(blocks[b].rows);
    }
}

void ExpectRuleTableStructure(const CompiledRuleTable& table, const std::vector<RuleOutcomeCount>& counts,
                              const QStringList& extraWitnesses)
{
    SCOPED_TRACE(table.handlerName());
    ExpectRuleOutcomeCounts(table, counts);
    if (table.notation() == RuleNotation::Disjoint) {
        EXPECT_EQ(OverlappingRuleRows(table), QStringList()) << "rows that one word matches";
    }
    // In both notations (and among the corrections) overlapping rows with
    // different outcomes must be nested.
    EXPECT_EQ(UnnestedRuleRows(table), QStringList()) << "overlapping rows, not nested";
    EXPECT_EQ(RuleRowsWithoutWitness(table, extraWitnesses), QStringList()) << "rows never chosen";
    // Every correction changes what the table as written gives its witness.
    for (const CompiledRuleRow& row : table.rows()) {
        if (!row.correction)
            continue;
        const RuleWitness witness = FindRuleWitness(table, row, extraWitnesses);
        // Already reported by the witness check above.
        if (!witness.found)
            continue;
        int scratch = 0;
        RuleCallState state;
        state.pGender = &scratch;
        // Matches the same word and case with the corrections left out. For дурак in the block
        // fixture the row рак would apply, and its builder differs from the correction's, so the
        // correction has an effect. A word that no row takes also passes.
        const CompiledRuleRow* written = table.Match(witness.word, witness.declCase, &state, false);
        EXPECT_TRUE(!written || !SameRuleOutcome(written->row->outcome, row.row->outcome))
            << table.RowText(row).toStdString() << " changes nothing for " << witness.word.toStdString();
    }
}

QString DeclineWordInDeclCase(const QString& word, int declCase, int* pGender, int* pAnimate, int* pReserved)
{
    if (declCase == 0) {
        const QString trimmed = word.trimmed();
        // Words under two letters get no handler and come back trimmed, as do words for which none
        // is selected; the three integers then stay as they were.
        const DeclWordHandler handler = trimmed.size() >= 2 ? SelectWordHandler(trimmed) : nullptr;
        return handler ? handler(trimmed, 0, pGender, pAnimate, pReserved) : trimmed;
    }
    // DeclineWord's numbering skips 5: cases 1 to 4 pass unchanged, while 5 and 6 become 6 and 7.
    return DeclineWord(word, declCase >= 5 ? declCase + 1 : declCase, pGender, pAnimate, pReserved);
}

void ExpectWordForms(DeclWordHandler handler, const std::vector<WordForms>& words)
{
    // Marks an integer the handler did not touch; expected genders and animacies must differ from
    // it, or a missing write would go unnoticed.
    constexpr int kBefore = 77;
    for (const WordForms& w : words) {
        SCOPED_TRACE(w.word.toStdString());
        const bool unchanged = w.forms.isEmpty();
        // The forms are indexed by case - 1 below, so a list that is neither empty nor six long
        // stops the whole run here.
        ASSERT_TRUE(unchanged || w.forms.size() == 6);
        for (int c = 0; c <= 6; ++c) {
            int gender = kBefore;
            int animate = kBefore;
            int reserved = kBefore;
            const QString got = handler(w.word, c, &gender, &animate, &reserved);
            QString expected;
            if (c == 0)
                expected = w.form0.isNull() ? w.word : w.form0;
            else
                expected = unchanged ? w.word : w.forms[c - 1];
            EXPECT_EQ(got, expected) << "case " << c;
            EXPECT_EQ(gender, w.gender == kNotWritten ? kBefore : w.gender) << "gender, case " << c;
            EXPECT_EQ(animate, w.animacy == kNotWritten ? kBefore : w.animacy) << "animacy, case " << c;
            EXPECT_EQ(reserved, kBefore) << "reserved, case " << c;
        }
    }
}
