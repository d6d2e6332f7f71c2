// The rule-table frame: compiling a table's rows into letter sets, matching a word
// against them, and applying the outcome of the row that decides.
#include "declension/rules/ruletable.h"

#include <string_view>
#include <algorithm>
#include <bit>
#include <utility>

#include "declension/declension.h" // g_declScratch
#include "declension/ruletrace.h"

namespace {

// A letter set is a 64-bit number with one bit for each letter class, so set tests are single AND
// operations. Class 2, the letter в, gives the value 4. The class has to lie between 0 and 63,
// since a wider shift is undefined.
constexpr std::uint64_t Bit(int cls)
{
    // The letters а to я alone take classes 0 to 31, so the one must be widened before the shift;
    // a 32-bit int has no room for the classes after them.
    return std::uint64_t(1) << cls;
}

// One pattern element or first-letter text: a letter, or a bracket.
// Returns the characters consumed, 0 on a syntax fault.
qsizetype ParseElement(QStringView s, qsizetype i, RuleNotation notation, std::uint64_t* set)
{
    const QChar c = s.at(i);
    if (c == u'[') {
        const qsizetype close = s.indexOf(u']', i + 1);
        if (close < 0)
            return 0;
        qsizetype j = i + 1;
        // The ^ negates only as the first character inside the bracket. Further on it is listed
        // like a letter and falls into the class for other characters.
        const bool negated = j < close && s.at(j) == u'^';
        if (negated)
            ++j;
        // Refuses [] and [^]. The first would be a set that no letter meets, the second a hidden
        // wildcard.
        if (j >= close)
            return 0;
        std::uint64_t listed = 0;
        for (; j < close; ++j)
            listed |= Bit(RuleLetterClass(s.at(j)));
        // The two notations differ in what a negated bracket is taken from. kRuleAnyChar demands
        // that a letter stands at the position, while kRuleAnything also lets the word be over by
        // then. This is why rows of the Disjoint notation often add a length condition.
        if (negated)
            *set = (notation == RuleNotation::Disjoint ? kRuleAnything : kRuleAnyChar) & ~listed;
        else
            *set = listed;
        // Counts both brackets. In -л[аи]з the bracket opens at index 2 and closes at index 5, so
        // 4 characters are used and parsing goes on at index 6 with з.
        return close + 1 - i;
    }
    if (c == u']' || c == u'^')
        return 0;
    // Each notation has its own wildcard, with the same difference as between their negated
    // brackets. The wildcard of the other notation is not special here and ends up as a plain
    // character below.
    if (notation == RuleNotation::Disjoint && c == u'?') {
        *set = kRuleAnything;
        return 1;
    }
    if (notation == RuleNotation::MostSpecific && c == u'.') {
        *set = kRuleAnyChar;
        return 1;
    }
    *set = Bit(RuleLetterClass(c));
    return 1;
}

// Fills the letter sets, depth and anchoring of one row. On failure it sets the error text and may
// leave the row half filled, so Build drops such a row. For -л[аи]з, masks[1] is з, masks[2] is а
// or и, masks[3] is л, the later positions take anything, and the depth is 3.
bool ParsePattern(const char16_t* text, RuleNotation notation, CompiledRuleRow* row, QString* error)
{
    if (!text) {
        *error = QStringLiteral("no pattern");
        return false;
    }
    const QStringView s(text);
    qsizetype i = 0;
    if (notation == RuleNotation::Disjoint) {
        if (!s.startsWith(u'-')) {
            *error = QStringLiteral("the pattern does not start with \"-\"");
            return false;
        }
        i = 1;
    } else if (s.startsWith(u'^')) {
        // An anchored pattern describes the whole word, not just its ending.
        row->anchored = true;
        i = 1;
    }
    std::uint64_t elements[kRuleMaxPositions];
    int count = 0;
    while (i < s.size()) {
        // One position is kept free because an anchored row also reads the position before its
        // first letter. With the full number of elements its depth would be kRuleMaxPositions + 1,
        // past the end of masks.
        if (count >= kRuleMaxPositions - 1) {
            *error = QStringLiteral("the pattern is too long");
            return false;
        }
        const qsizetype used = ParseElement(s, i, notation, &elements[count]);
        // Zero has to end the parse, as the index would otherwise not move and the loop would not
        // finish. The position in the message counts from 0 and includes the leading mark.
        if (used == 0) {
            *error = QStringLiteral("bad pattern text at %1").arg(i);
            return false;
        }
        ++count;
        i += used;
    }
    if (count == 0) {
        *error = QStringLiteral("empty pattern");
        return false;
    }
    row->patternLength = count;
    for (int p = 1; p <= kRuleMaxPositions; ++p) {
        // Elements are parsed from left to right, but positions count from the end of the word, so
        // element count - p belongs to position p. Beyond the pattern, an anchored row demands
        // that there is no letter.
        if (p <= count)
            row->masks[p] = elements[count - p];
        else
            row->masks[p] = row->anchored ? kRuleNoChar : kRuleAnything;
    }
    // The extra position of an anchored row is where the matcher sees that the word has ended.
    // Without it the row would match longer words with the same ending.
    int depth = row->anchored ? count + 1 : count;
    // A pattern of the second notation shorter than four letters stands for the same
    // pattern led by dots up to four letters.
    if (notation == RuleNotation::MostSpecific && !row->anchored) {
        for (int p = count + 1; p <= 4; ++p)
            row->masks[p] = kRuleAnyChar;
        // The depth has to grow with the added sets, because LettersMatch stops at the depth. A
        // pattern of two letters thus reads four positions, and a word of three letters fails at
        // the fourth.
        depth = qMax(depth, 4);
    }
    row->depth = depth;
    return true;
}

// Prepares the conditions so that matching need not parse text. Conditions fill the array from the
// front, and the first empty one ends them. The stored views point at the source literals, which
// have to outlive the compiled row.
bool CompileConds(const RuleRow& source, RuleNotation notation, CompiledRuleRow* row, QString* error)
{
    row->condCount = 0;
    for (int k = 0; k < kRuleMaxConds; ++k) {
        const RuleCond& cond = source.conds[k];
        if (cond.kind == RuleCondKind::None)
            break;
        row->condCount = k + 1;
        switch (cond.kind) {
        case RuleCondKind::FirstLetter:
        case RuleCondKind::FirstLetterNot: {
            const QStringView text = cond.text ? QStringView(cond.text) : QStringView();
            std::uint64_t set = 0;
            // The text must be exactly one letter or one bracket. Two bare letters fail, since one
            // character is consumed out of two; a choice of letters has to be written in brackets.
            if (text.isEmpty() || ParseElement(text, 0, RuleNotation::MostSpecific, &set) != text.size()) {
                *error = QStringLiteral("bad first-letter condition");
                return false;
            }
            // The negation is settled here, so CondsMatch tests both kinds in the same way.
            row->condMasks[k] = cond.kind == RuleCondKind::FirstLetter ? set : (kRuleAnyChar & ~set);
            break;
        }
        case RuleCondKind::Contains:
        case RuleCondKind::NotContains:
        case RuleCondKind::WordIs:
        case RuleCondKind::WordIsNot:
        case RuleCondKind::ExceptEnding:
        case RuleCondKind::NotWordInCase:
            if (!cond.text) {
                *error = QStringLiteral("a condition without its literal");
                return false;
            }
            row->condTexts[k] = QStringView(cond.text);
            break;
        case RuleCondKind::ProbeAnimacy:
        case RuleCondKind::ProbeFormEndsWith:
        case RuleCondKind::ProbeFormNotEndsWith:
            // Only the handler is required at this point, as an animacy probe has no letters to
            // compare.
            if (!cond.probe || !cond.probe->handler) {
                *error = QStringLiteral("a probe condition without its probe");
                return false;
            }
            if (cond.text)
                row->condTexts[k] = QStringView(cond.text);
            break;
        default:
            break;
        }
    }
    // Matching stops at condCount, so a condition behind a gap would be ignored and the row would
    // take more words than written. Such a row is refused instead.
    for (int k = row->condCount; k < kRuleMaxConds; ++k) {
        if (source.conds[k].kind != RuleCondKind::None) {
            *error = QStringLiteral("a condition after an empty one");
            return false;
        }
    }
    Q_UNUSED(notation);
    return true;
}

// A probe outcome needs its probe; an outcome it chooses may be a probe outcome of
// the same probe (no second probe), one level deep.
bool CheckOutcome(const RuleOutcome& o, const RuleProbe* outerProbe, int depth, QString* error)
{
    if (o.kind != RuleOutcomeKind::Probe)
        return true;
    const RuleProbeOutcome* p = o.probeOutcome;
    if (!p || !p->probe || !p->probe->handler || !p->name) {
        *error = QStringLiteral("a probe outcome without its probe");
        return false;
    }
    // RuleProbeTest::None compares nothing, so it alone may come without a text.
    if (p->test != RuleProbeTest::None && !p->text) {
        *error = QStringLiteral("a probe test without its letters");
        return false;
    }
    // RuleCallState has room for the result of one probe. A different probe further in would
    // overwrite the animacy and the form that the outer choice was made on.
    if (outerProbe && outerProbe != p->probe) {
        *error = QStringLiteral("a probe outcome that would make a second probe");
        return false;
    }
    // The row's own outcome has depth 0 and one it chooses has depth 1, so a probe outcome at
    // depth 2 is refused. The limit also ends the recursion if probe outcomes refer to each other
    // in a circle.
    if (depth > 1) {
        *error = QStringLiteral("probe outcomes nested too deep");
        return false;
    }
    for (const RuleOutcome* next : {&p->animate, &p->inanimate, &p->otherAnimate, &p->otherInanimate})
        if (!CheckOutcome(*next, p->probe, depth + 1, error))
            return false;
    return true;
}

bool SameCond(const RuleCond& a, const RuleCond& b)
{
    if (a.kind != b.kind || a.a != b.a || a.b != b.b || a.probe != b.probe)
        return false;
    // Texts are compared by their letters, since equal literals may lie at different addresses. A
    // missing text equals only another missing text.
    if (!a.text || !b.text)
        return a.text == b.text;
    return QStringView(a.text) == QStringView(b.text);
}

// Whether a word of `length` characters meets a length condition; kRuleMaxPositions
// + 1 stands for every longer word. Other conditions: true.
bool LengthMeets(const RuleCond& cond, int length)
{
    // One value stands for all lengths above kRuleMaxPositions, so upper limits and exact lengths
    // answer false for it and lower limits answer true. These answers hold while the bounds used
    // in rows do not exceed kRuleMaxPositions.
    const bool longer = length > kRuleMaxPositions;
    switch (cond.kind) {
    case RuleCondKind::Length: return !longer && length == cond.a;
    case RuleCondKind::LengthAtLeast: return longer || length >= cond.a;
    case RuleCondKind::LengthAtMost: return !longer && length <= cond.a;
    case RuleCondKind::LengthRange: return !longer && length >= cond.a && length <= cond.b;
    case RuleCondKind::LengthNot: return longer || length != cond.a;
    default: return true;
    }
}

// Whether every length that a row's letters and its own length conditions allow
// meets the length condition `cond`: the row ....йстер (nine letters or more) lies
// inside a row for words "not of 6 letters".
bool LengthsImply(const CompiledRuleRow& row, const RuleCond& cond)
{
    if (cond.kind != RuleCondKind::Length && cond.kind != RuleCondKind::LengthAtLeast
        && cond.kind != RuleCondKind::LengthAtMost && cond.kind != RuleCondKind::LengthRange
        && cond.kind != RuleCondKind::LengthNot)
        return false;
    // Tries each length in turn instead of reasoning about ranges. The row -битраж has no length
    // condition, but its sixth position needs a letter, so lengths 1 to 5 do not fit and every
    // length that does is at least 5. LengthAtLeast(5) is therefore implied.
    for (int length = 1; length <= kRuleMaxPositions + 1; ++length) {
        bool fits = true;
        // Up to the length, a position's set must accept some letter; beyond it, the set must
        // accept the absence of one.
        for (int p = 1; p <= kRuleMaxPositions && fits; ++p)
            fits = (row.masks[p] & (p <= length ? kRuleAnyChar : kRuleNoChar)) != 0;
        for (int k = 0; k < row.condCount && fits; ++k)
            fits = LengthMeets(row.row->conds[k], length);
        if (fits && !LengthMeets(cond, length))
            return false;
    }
    // A row that fits no length at all also ends here, so it counts as implying the condition.
    return true;
}

// The rows of one group in the order in which they are tried: every row before the
// rows that contain it, otherwise as written. A depth-first walk from each row as
// written puts first the rows it contains, in their written order, each after the
// rows it contains in turn.
//
// A row contains another only if its letter sets hold the other's at every position,
// so the walk looks for the rows inside a row only among the rows whose sets at the
// two nearest positions read (`first`, `second`) lie inside its own: the rows are
// grouped by those two sets once, and each group knows the groups inside it. Most
// rows name one letter at each of the two positions, so a row is compared with a
// handful of rows instead of all of them; the order is the same as comparing every
// pair, since a row outside those groups is never contained.
void SortBySpecificity(std::vector<CompiledRuleRow>& group, int first, int second)
{
    const size_t n = group.size();
    // The distinct pairs of letter sets, each with its rows in written order.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> keys;
    std::vector<std::vector<size_t>> members;
    {
        std::vector<size_t> byKey(n);
        for (size_t i = 0; i < n; ++i)
            byKey[i] = i;
        const auto keyOf = [&](size_t i) { return std::make_pair(group[i].masks[first], group[i].masks[second]); };
        // The sort must be stable: rows with equal keys then keep their written order, and each
        // list in members comes out in rising order.
        std::stable_sort(byKey.begin(), byKey.end(), [&](size_t a, size_t b) { return keyOf(a) < keyOf(b); });
        for (size_t i : byKey) {
            if (keys.empty() || keys.back() != keyOf(i)) {
                keys.push_back(keyOf(i));
                members.emplace_back();
            }
            members.back().push_back(i);
        }
    }
    std::vector<size_t> keyIndex(n);
    for (size_t k = 0; k < keys.size(); ++k)
        for (size_t i : members[k])
            keyIndex[i] = k;
    // The groups whose two sets lie inside each group's (itself included).
    std::vector<std::vector<size_t>> inside(keys.size());
    // One set lies inside another when nothing is left after removing the other's bits. Each group
    // passes this test against itself, so its list in inside is not empty and front() in the walk
    // has something to return.
    for (size_t k = 0; k < keys.size(); ++k)
        for (size_t m = 0; m < keys.size(); ++m)
            if (!(keys[m].first & ~keys[k].first) && !(keys[m].second & ~keys[k].second))
                inside[k].push_back(m);

    std::vector<char> visited(n, 0);
    std::vector<CompiledRuleRow> ordered;
    ordered.reserve(n);
    auto visit = [&](auto&& self, size_t i) -> void {
        if (visited[i])
            return;
        // Marked before going deeper, so that each row is put out once, even when several rows
        // contain it.
        visited[i] = 1;
        // The rows that may lie inside row i, in written order.
        const std::vector<size_t>& groups = inside[keyIndex[i]];
        const std::vector<size_t>* inner = &members[groups.front()];
        std::vector<size_t> merged;
        if (groups.size() > 1) {
            for (size_t m : groups)
                merged.insert(merged.end(), members[m].begin(), members[m].end());
            // Joining several groups mixes up the written order, which decides between rows where
            // neither contains the other. Sorting the indexes restores it.
            std::sort(merged.begin(), merged.end());
            inner = &merged;
        }
        // Only strict containment moves a row forward. Two rows that contain each other are equals
        // and stay as written.
        for (size_t j : *inner) {
            if (j != i && !visited[j] && CompiledRuleTable::RowContains(group[i], group[j])
                && !CompiledRuleTable::RowContains(group[j], group[i]))
                self(self, j);
        }
        // A row is added after the rows inside it. If row 0 contains row 2 and row 2 contains row
        // 5, the walk from row 0 gives 5, 2, 0, and row 1 follows when the outer loop reaches it.
        ordered.push_back(group[i]);
    };
    for (size_t i = 0; i < n; ++i)
        visit(visit, i);
    group.swap(ordered);
}

QString LettersWord(int n)
{
    static const char* const words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven",
                                        "eight", "nine", "ten", "eleven", "twelve"};
    // The list holds the words for 0 to 12; other numbers are written in digits.
    if (n >= 0 && n <= 12)
        return QString::fromLatin1(words[n]) + QStringLiteral(" letters");
    return QString::number(n) + QStringLiteral(" letters");
}

// Wording for the trace only, with no effect on matching. The branches for probe conditions use
// cond.probe without a test, which relies on CompileConds having refused rows that lack it.
QString CondText(const RuleCond& cond, RuleNotation notation)
{
    const QString text = cond.text ? QString::fromUtf16(cond.text) : QString();
    const bool b = notation == RuleNotation::MostSpecific;
    switch (cond.kind) {
    case RuleCondKind::Length:
        return b ? LettersWord(cond.a) : QStringLiteral("length %1").arg(cond.a);
    case RuleCondKind::LengthAtLeast:
        return QStringLiteral("length ≥ %1").arg(cond.a);
    case RuleCondKind::LengthAtMost:
        return QStringLiteral("length ≤ %1").arg(cond.a);
    case RuleCondKind::LengthRange:
        return QStringLiteral("length %1..%2").arg(cond.a).arg(cond.b);
    case RuleCondKind::LengthNot:
        return b ? QStringLiteral("not of %1 letters").arg(cond.a) : QStringLiteral("length not %1").arg(cond.a);
    case RuleCondKind::FirstLetter:
        return QStringLiteral("first letter ") + text;
    case RuleCondKind::FirstLetterNot:
        return QStringLiteral("first letter not ") + text;
    case RuleCondKind::Contains:
        return QStringLiteral("contains \"%1\"").arg(text);
    case RuleCondKind::NotContains:
        return QStringLiteral("does not contain \"%1\"").arg(text);
    case RuleCondKind::WordIs:
        return QStringLiteral("the word is \"%1\"").arg(text);
    case RuleCondKind::WordIsNot:
        return QStringLiteral("the word is not \"%1\"").arg(text);
    case RuleCondKind::CaseIs:
        return QStringLiteral("case %1").arg(cond.a);
    case RuleCondKind::ProbeAnimacy:
        return QStringLiteral("%1 reports animacy %2")
            .arg(QString::fromLatin1(cond.probe->handlerName), cond.a ? QStringLiteral("not 0") : QStringLiteral("0"));
    case RuleCondKind::ProbeFormEndsWith:
        return QStringLiteral("%1 gives a form ending \"%2\"").arg(QString::fromLatin1(cond.probe->handlerName), text);
    case RuleCondKind::ProbeFormNotEndsWith:
        return QStringLiteral("%1 gives a form not ending \"%2\"")
            .arg(QString::fromLatin1(cond.probe->handlerName), text);
    case RuleCondKind::ExceptEnding:
        return QStringLiteral("except -") + text;
    case RuleCondKind::NotWordInCase:
        return QStringLiteral("not the word \"%1\" in case %2").arg(text).arg(cond.a);
    case RuleCondKind::None:
        break;
    }
    return QString();
}

// RuleLetterClass, inlined into the matcher.
inline int LetterClass(QChar c)
{
    // The small letters а to я follow each other in Unicode, so the distance from а is the class:
    // з gives 7. ё stands outside that run and needs its own test. Capitals belong to the class
    // for other characters, so words have to arrive in lower case to match letter patterns.
    const char16_t u = c.unicode();
    if (u >= u'а' && u <= u'я')
        return int(u - u'а');
    if (u == u'ё')
        return kRuleClassYo;
    if (u == u'-')
        return kRuleClassHyphen;
    return kRuleClassOther;
}

// Asks another handler about a stem made from the word and keeps its answer in the state. It fails
// only when there is no state, and conditions that depend on a probe then do not hold.
bool MakeProbe(const RuleProbe* probe, const QString& word, RuleCallState* state)
{
    if (!state)
        return false;
    // The state belongs to one word, so the same probe gives the same answer. Several rows and the
    // chosen outcome can share a single handler call this way.
    if (state->probeMade == probe)
        return true;
    // A negative count would make left() return the whole word, so a cut longer than the word is
    // held at 0 and leaves an empty stem.
    QString stem = word.left(qMax<qsizetype>(0, word.size() - probe->cut));
    if (probe->append)
        stem += QString::fromUtf16(probe->append);
    // Cleared first, so a handler that writes no animacy counts as reporting 0. The gender goes
    // straight to the caller's variable, so it can change even if the row that asked for the probe
    // does not match in the end.
    state->probeAnimacy = 0;
    state->probeForm = probe->handler(stem, probe->probeCase, state->pGender ? state->pGender : &g_declScratch,
                                      &state->probeAnimacy, &g_declScratch);
    state->probeMade = probe;
    return true;
}

} // namespace

// Patterns are compiled through this function and words are classified with LetterClass, so both
// must keep giving the same class for a character.
int RuleLetterClass(QChar c)
{
    return LetterClass(c);
}

CompiledRuleTable::CompiledRuleTable(const RuleTable& table) : m_table(table)
{
    Build();
}

// The table is assembled from the two unpacked lists, so those members have to be initialised
// before m_table. The order of declaration in the class decides this, not the order written here.
CompiledRuleTable::CompiledRuleTable(const PackedRuleTable& table)
    : m_unpackedRows(Unpack(table.rows)),
      m_unpackedCorrections(Unpack(table.corrections)),
      m_table{table.handler, table.notation, m_unpackedRows, m_unpackedCorrections, table.firstPosition,
              table.blocks}
{
    Build();
}

std::vector<RuleRow> CompiledRuleTable::Unpack(const PackedRuleView* packed)
{
    std::vector<RuleRow> rows;
    if (!packed)
        return rows;
    // Offsets are stored one higher than the place in the pool, which leaves 0 free to mean that
    // there is no text. Offset 1 is the first character of the pool. Each text there has to end
    // with a zero character, as later code finds its length that way.
    const auto text = [packed](std::uint32_t offset) -> const char16_t* {
        return offset ? packed->pool + (offset - 1) : nullptr;
    };
    rows.reserve(packed->count);
    for (std::size_t i = 0; i < packed->count; ++i) {
        const PackedRuleRow& from = packed->rows[i];
        RuleRow row{text(from.pattern), {}, packed->outcomes[from.outcome]};
        for (int c = 0; c < kRuleMaxConds; ++c) {
            // Probe numbers are also stored one higher, with 0 for none, whereas the outcome
            // number above is used directly.
            const PackedRuleCond& cond = from.conds[c];
            row.conds[c] = {cond.kind, cond.a, cond.b, text(cond.text),
                            cond.probe ? packed->probes[cond.probe - 1] : nullptr};
        }
        rows.push_back(row);
    }
    return rows;
}

void CompiledRuleTable::Build()
{
    const RuleTable& table = m_table;
    // Corrections and table rows are compiled and sorted as separate groups. Sorting them together
    // could put a narrow table row before a broader correction, which is meant to win.
    const auto compileGroup = [&](std::span<const RuleRow> source, bool correction) {
        std::vector<CompiledRuleRow> group;
        group.reserve(source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            CompiledRuleRow row;
            row.row = &source[i];
            row.correction = correction;
            // Sorting changes the place of a row, so its index in the written list is kept; the
            // blocks are counted in that order.
            row.listIndex = int(i);
            QString error;
            // The checks stop at the first failure, so one message is recorded per bad row. The
            // row is left out and the rest of the table still works.
            if (!ParsePattern(source[i].pattern, table.notation, &row, &error)
                || !CompileConds(source[i], table.notation, &row, &error)
                || !CheckOutcome(source[i].outcome, nullptr, 0, &error)) {
                m_errors << QStringLiteral("%1%2: %3")
                                .arg(correction ? QStringLiteral("fix: ") : QString(),
                                     source[i].pattern ? QString::fromUtf16(source[i].pattern) : QStringLiteral("?"),
                                     error);
                continue;
            }
            group.push_back(row);
        }
        const int first = qBound(1, table.firstPosition, kRuleMaxPositions);
        SortBySpecificity(group, first, qMin(first + 1, kRuleMaxPositions));
        m_rows.insert(m_rows.end(), group.begin(), group.end());
    };
    // Match takes the first row that fits, so this order is what lets corrections override the
    // table.
    compileGroup(table.corrections, true);
    compileGroup(table.rows, false);
    if (!table.blocks.empty()) {
        // Blocks are consecutive runs of the written rows: blocks of 3 and 2 rows give 0, 0, 0, 1,
        // 1. A row not covered by any block keeps -1 and is described without a block name.
        std::vector<int> blockOf(table.rows.size(), -1);
        size_t next = 0;
        for (size_t b = 0; b < table.blocks.size(); ++b)
            for (int k = 0; k < table.blocks[b].rows && next < blockOf.size(); ++k)
                blockOf[next++] = int(b);
        int declared = 0;
        for (const RuleBlock& block : table.blocks)
            declared += block.rows;
        if (declared != int(table.rows.size()))
            m_errors << QStringLiteral("the blocks hold %1 rows, the table %2").arg(declared).arg(table.rows.size());
        const int first = qBound(1, table.firstPosition, kRuleMaxPositions);
        std::vector<std::uint64_t> letters(table.blocks.size(), 0); // the letters each block reads first
        for (CompiledRuleRow& row : m_rows) {
            if (row.correction)
                continue;
            row.block = blockOf[size_t(row.listIndex)];
            if (row.block >= 0)
                letters[size_t(row.block)] |= row.masks[first];
        }
        // A correction belongs to the block whose letters it reads.
        for (CompiledRuleRow& row : m_rows) {
            if (!row.correction)
                continue;
            // Takes the first block that covers all the letters the correction accepts at the
            // first position. If none does, the correction stays without a block.
            for (size_t b = 0; b < letters.size() && row.block < 0; ++b)
                if (!(row.masks[first] & ~letters[b]))
                    row.block = int(b);
        }
    }

    const int first = qBound(1, table.firstPosition, kRuleMaxPositions);
    // The bounded value is written back because Match and RowMatches use it as an index without
    // checking. Matching does not test positions nearer the end of the word than this one, so a
    // table that starts further in relies on its callers to pass words with the right last
    // letters.
    m_table.firstPosition = first;
    // Match reads the classes up to the deepest row, and always the two positions
    // that pick the bucket.
    m_maxDepth = qMin(first + 1, kRuleMaxPositions);
    for (const CompiledRuleRow& row : m_rows)
        m_maxDepth = qMax(m_maxDepth, row.depth);
    // Two passes over the rows, counting then filling, so that each bucket keeps the
    // rows in the order in which they are tried.
    const int second = qMin(first + 1, kRuleMaxPositions);
    // The buckets of a row: every pair of classes its two sets hold, in class order
    // (only the classes a set holds are visited).
    const auto forEachBucket = [&](const CompiledRuleRow& row, auto&& visit) {
        // Each step removes the lowest set bit, and countr_zero names its class: the bits 1010
        // visit classes 1 and 3. A row with wide sets is entered in many buckets.
        for (std::uint64_t firsts = row.masks[first]; firsts; firsts &= firsts - 1) {
            const int cls = std::countr_zero(firsts);
            for (std::uint64_t nexts = row.masks[second]; nexts; nexts &= nexts - 1)
                visit(cls * kRuleClassCount + std::countr_zero(nexts));
        }
    };
    // Counts are kept one place higher, so that the running sum turns them into start positions.
    // Counts of 2, 0 and 3 become 0, 2, 2, 5.
    std::vector<int> fill(kBucketCount + 1, 0);
    for (const CompiledRuleRow& row : m_rows)
        forEachBucket(row, [&](int bucket) { ++fill[size_t(bucket) + 1]; });
    for (int b = 0; b < kBucketCount; ++b)
        fill[size_t(b) + 1] += fill[size_t(b)];
    // Copied before the second pass, which uses the same numbers as moving write positions and
    // changes them. The extra last entry gives the final bucket its end.
    for (int b = 0; b <= kBucketCount; ++b)
        m_bucketStart[b] = fill[size_t(b)];
    m_bucketRows.resize(size_t(fill[kBucketCount]));
    // Rows are added in the order of m_rows, so each bucket keeps corrections first and narrower
    // rows before broader ones. Row numbers are stored in 16 bits, which limits a table to 65536
    // rows.
    for (size_t r = 0; r < m_rows.size(); ++r)
        forEachBucket(m_rows[r], [&](int bucket) { m_bucketRows[size_t(fill[size_t(bucket)]++)] = std::uint16_t(r); });
}

// True means that each word taken by inner is proved to be taken by outer as well. False only
// means that this was not proved: a WordIs condition, for instance, is not examined to see whether
// it implies a Contains condition.
bool CompiledRuleTable::RowContains(const CompiledRuleRow& outer, const CompiledRuleRow& inner)
{
    for (int p = 1; p <= kRuleMaxPositions; ++p) {
        if (inner.masks[p] & ~outer.masks[p])
            return false;
    }
    // Each condition of outer must appear in inner too or follow from the lengths inner allows.
    // Extra conditions of inner only make it narrower and do not matter.
    for (int k = 0; k < outer.condCount; ++k) {
        bool found = false;
        for (int m = 0; m < inner.condCount && !found; ++m)
            found = SameCond(outer.row->conds[k], inner.row->conds[m]);
        if (!found)
            found = LengthsImply(inner, outer.row->conds[k]);
        if (!found)
            return false;
    }
    return true;
}

namespace {

// Whether the letters at the positions from `fromPosition` to the row's depth are in
// its sets. Inlined into the matcher: most rows of a bucket fail here.
inline bool LettersMatch(const CompiledRuleRow& row, const int* classes, int fromPosition)
{
    // The classes have to be filled in up to the row's depth. A start beyond the depth means there
    // is nothing left to test, and the row passes.
    for (int p = fromPosition; p <= row.depth; ++p) {
        if (!(row.masks[p] & Bit(classes[p])))
            return false;
    }
    return true;
}

// QStringView::contains for a word of a few letters, without the library's search.
bool HoldsText(QStringView word, QStringView part)
{
    const std::u16string_view w(word.utf16(), std::size_t(word.size()));
    return w.find(std::u16string_view(part.utf16(), std::size_t(part.size()))) != std::u16string_view::npos;
}

// Whether the word meets the row's conditions (lengths, first letter, literals, case,
// probes).
bool CondsMatch(const CompiledRuleRow& row, const QString& word, int declCase, RuleCallState* state)
{
    const qsizetype length = word.size();
    // Conditions are tested as written and the first that fails ends the search. A probe condition
    // placed after cheap ones is thus asked only when those hold, which saves a call to another
    // handler.
    for (int k = 0; k < row.condCount; ++k) {
        const RuleCond& cond = row.row->conds[k];
        bool ok = true;
        switch (cond.kind) {
        case RuleCondKind::Length: ok = length == cond.a; break;
        case RuleCondKind::LengthAtLeast: ok = length >= cond.a; break;
        case RuleCondKind::LengthAtMost: ok = length <= cond.a; break;
        case RuleCondKind::LengthRange: ok = length >= cond.a && length <= cond.b; break;
        case RuleCondKind::LengthNot: ok = length != cond.a; break;
        case RuleCondKind::FirstLetter:
        case RuleCondKind::FirstLetterNot:
            // An empty word has no first letter and fails both kinds, the negated one included.
            ok = length > 0 && (row.condMasks[k] & Bit(RuleLetterClass(word.at(0))));
            break;
        case RuleCondKind::Contains: ok = HoldsText(word, row.condTexts[k]); break;
        case RuleCondKind::NotContains: ok = !HoldsText(word, row.condTexts[k]); break;
        case RuleCondKind::WordIs: ok = QStringView(word) == row.condTexts[k]; break;
        case RuleCondKind::WordIsNot: ok = QStringView(word) != row.condTexts[k]; break;
        case RuleCondKind::CaseIs: ok = declCase == cond.a; break;
        case RuleCondKind::ProbeAnimacy:
            // The reported animacy is reduced to zero or not zero, so the handler's exact value
            // does not matter.
            ok = MakeProbe(cond.probe, word, state) && ((state->probeAnimacy != 0) == (cond.a != 0));
            break;
        case RuleCondKind::ProbeFormEndsWith:
            ok = MakeProbe(cond.probe, word, state) && state->probeForm.endsWith(row.condTexts[k]);
            break;
        case RuleCondKind::ProbeFormNotEndsWith:
            ok = MakeProbe(cond.probe, word, state) && !state->probeForm.endsWith(row.condTexts[k]);
            break;
        case RuleCondKind::ExceptEnding: ok = !QStringView(word).endsWith(row.condTexts[k]); break;
        case RuleCondKind::NotWordInCase: ok = declCase != cond.a || QStringView(word) != row.condTexts[k]; break;
        case RuleCondKind::None: break;
        }
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool CompiledRuleTable::MatchRow(const CompiledRuleRow& row, const QString& word, const int* classes,
                                 int fromPosition, int declCase, RuleCallState* state) const
{
    return LettersMatch(row, classes, fromPosition) && (row.condCount == 0 || CondsMatch(row, word, declCase, state));
}

const CompiledRuleRow* CompiledRuleTable::Match(const QString& word, int declCase, RuleCallState* state,
                                                bool withCorrections) const
{
    int classes[kRuleMaxPositions + 1];
    const qsizetype length = word.size();
    // Reading stops at the start of the word; the positions beyond it get kRuleClassNone below,
    // which lets anchored rows recognise where the word begins.
    const int read = int(qMin<qsizetype>(m_maxDepth, length));
    const QChar* const end = word.constData() + length;
    for (int p = 1; p <= read; ++p)
        classes[p] = LetterClass(end[-p]);
    for (int p = read + 1; p <= m_maxDepth; ++p)
        classes[p] = kRuleClassNone;
    const int first = m_table.firstPosition;
    const int second = qMin(first + 1, kRuleMaxPositions);
    // The two classes select one short list of candidate rows. With firstPosition 1, водолаз has з
    // as class 7 and а as class 0, so the bucket is 7 * kRuleClassCount + 0.
    const int bucket = classes[first] * kRuleClassCount + classes[second];
    // The bucket vouches for the two positions that chose it.
    for (int k = m_bucketStart[bucket]; k < m_bucketStart[bucket + 1]; ++k) {
        const CompiledRuleRow& row = m_rows[m_bucketRows[size_t(k)]];
        if (row.correction && !withCorrections)
            continue;
        if (LettersMatch(row, classes, second + 1)
            && (row.condCount == 0 || CondsMatch(row, word, declCase, state)))
            return &row;
    }
    // Null tells the caller that no row decides. A row that was found is owned by the table and
    // stays valid as long as the table does.
    return nullptr;
}

// Tests one given row without the buckets, so it also answers for a row that Match would pass over
// because an earlier one wins. It needs the classes at all positions, since it does not use
// m_maxDepth.
bool CompiledRuleTable::RowMatches(const CompiledRuleRow& row, const QString& word, int declCase,
                                   RuleCallState* state) const
{
    int classes[kRuleMaxPositions + 1];
    const qsizetype length = word.size();
    for (int p = 1; p <= kRuleMaxPositions; ++p)
        classes[p] = p > length ? kRuleClassNone : RuleLetterClass(LetterFromEnd(word, p));
    // MatchRow starts one position later, so this one has to be tested here.
    if (!(row.masks[m_table.firstPosition] & Bit(classes[m_table.firstPosition])))
        return false;
    return MatchRow(row, word, classes, m_table.firstPosition + 1, declCase, state);
}

// For дикообраз in the -з table this gives -образ {length ≥ 5; contains "дикоо"}. Corrections are
// led by the word fix, and rows in a block by the block's name.
QString CompiledRuleTable::RowText(const CompiledRuleRow& row) const
{
    QString text = row.correction ? QStringLiteral("fix: ") : QString();
    if (row.block >= 0 && size_t(row.block) < m_table.blocks.size())
        text += QString::fromUtf8(m_table.blocks[size_t(row.block)].name) + QStringLiteral(": ");
    text += QString::fromUtf16(row.row->pattern);
    if (row.condCount > 0) {
        const bool b = m_table.notation == RuleNotation::MostSpecific;
        QStringList conds;
        for (int k = 0; k < row.condCount; ++k)
            conds << CondText(row.row->conds[k], m_table.notation);
        text += b ? QStringLiteral(" (") + conds.join(QStringLiteral(", ")) + QLatin1Char(')')
                  : QStringLiteral(" {") + conds.join(QStringLiteral("; ")) + QLatin1Char('}');
    }
    return text;
}

QString DescribeRuleOutcome(const RuleOutcome& o)
{
    QString text;
    switch (o.kind) {
    case RuleOutcomeKind::Unchanged: text = QStringLiteral("unchanged"); break;
    case RuleOutcomeKind::Builder:
    case RuleOutcomeKind::WholeWord: text = QString::fromLatin1(o.builderName ? o.builderName : "?"); break;
    case RuleOutcomeKind::AnimBuilder:
        text = QString::fromLatin1(o.builderName ? o.builderName : "?");
        if (o.animArg == RuleAnimArg::Entry)
            text += QStringLiteral(" (caller's animacy)");
        else if (o.animArg == RuleAnimArg::Constant)
            text += QStringLiteral(" (animacy %1)").arg(o.animConstant);
        else if (o.animArg == RuleAnimArg::Probe)
            text += QStringLiteral(" (probe's animacy)");
        break;
    case RuleOutcomeKind::HandOver:
        text = QStringLiteral("hand over to ") + QString::fromLatin1(o.handOverName ? o.handOverName : "?");
        break;
    case RuleOutcomeKind::Probe:
        // The probe outcome writes what the outcome it chooses writes.
        return QString::fromUtf8(o.probeOutcome && o.probeOutcome->name ? o.probeOutcome->name : "probe");
    }
    // The parts are named in the order in which ApplyOutcome carries them out: the builder, the
    // second step, then the added ending.
    if (o.then)
        text += QStringLiteral(" then ") + QString::fromLatin1(o.thenName ? o.thenName : "?");
    if (o.append)
        text += QStringLiteral(" + \"%1\"").arg(QString::fromUtf16(o.append));
    if (o.append && o.appendWhen)
        text += QStringLiteral(" when the result is \"%1\"").arg(QString::fromUtf16(o.appendWhen));
    const auto value = [](int v) {
        if (v == kNotWritten)
            return QStringLiteral("—");
        if (v == kAnimacyFromProbe)
            return QStringLiteral("probe");
        return QString::number(v);
    };
    return text + QStringLiteral("; gender ") + value(o.gender) + QStringLiteral("; animacy ") + value(o.animacy);
}

bool SameRuleOutcome(const RuleOutcome& a, const RuleOutcome& b)
{
    const auto sameText = [](const char16_t* x, const char16_t* y) {
        return (!x && !y) || (x && y && QStringView(x) == QStringView(y));
    };
    // Probe outcomes are the same kind of outcome when they have the same name, whichever
    // singular handler they ask ("animacy probe, case 0" of the -б and the -н rows).
    if (a.kind == RuleOutcomeKind::Probe || b.kind == RuleOutcomeKind::Probe)
        return a.kind == b.kind && a.probeOutcome && b.probeOutcome && a.probeOutcome->name && b.probeOutcome->name
            && qstrcmp(a.probeOutcome->name, b.probeOutcome->name) == 0;
    if (!sameText(a.appendWhen, b.appendWhen))
        return false;
    // Functions are compared by address and added texts by their letters. The names kept for
    // display are left out, so they cannot make equal outcomes differ.
    return a.kind == b.kind && a.builder == b.builder && a.animBuilder == b.animBuilder && a.animArg == b.animArg
        && a.animConstant == b.animConstant && a.gender == b.gender && a.animacy == b.animacy && a.then == b.then
        && a.handOver == b.handOver && a.genderFirst == b.genderFirst
        && ((!a.append && !b.append) || (a.append && b.append && QStringView(a.append) == QStringView(b.append)));
}

namespace {

// Turns an outcome into the finished form and writes gender and animacy. A probe outcome writes
// nothing itself: it picks one of four others and calls this function again for it.
QString ApplyOutcome(const RuleOutcome& o, const QString& word, int declCase, RuleCallState& state, int* gender,
                     int* animate, int depth)
{
    if (o.kind == RuleOutcomeKind::Probe) {
        const RuleProbeOutcome* p = o.probeOutcome;
        if (!p || !p->probe || depth > 2)
            return word;
        // If a condition of the row already asked this probe, the stored answer is used again.
        MakeProbe(p->probe, word, &state);
        // With no test the first pair of outcomes applies. The blank test adds a space to the
        // form, so a text that ends in a blank can also match at the form's end.
        bool holds = true;
        if (p->test == RuleProbeTest::FormEndsWith)
            holds = state.probeForm.endsWith(QStringView(p->text));
        else if (p->test == RuleProbeTest::FormBlank)
            holds = (state.probeForm + QLatin1Char(' ')).contains(QStringView(p->text));
        const bool animateStem = state.probeAnimacy != 0;
        const RuleOutcome& chosen = holds ? (animateStem ? p->animate : p->inanimate)
                                          : (animateStem ? p->otherAnimate : p->otherInanimate);
        return ApplyOutcome(chosen, word, declCase, state, gender, animate, depth + 1);
    }
    QString result;
    switch (o.kind) {
    case RuleOutcomeKind::Unchanged: result = word; break;
    case RuleOutcomeKind::Builder:
    case RuleOutcomeKind::WholeWord: result = o.builder(word, declCase); break;
    case RuleOutcomeKind::AnimBuilder: {
        int arg = 0;
        if (o.animArg == RuleAnimArg::Entry)
            arg = state.entryAnimacy;
        else if (o.animArg == RuleAnimArg::Constant)
            arg = o.animConstant;
        else if (o.animArg == RuleAnimArg::Probe)
            arg = state.probeAnimacy;
        result = o.animBuilder(word, declCase, arg);
        break;
    }
    case RuleOutcomeKind::HandOver:
        // The other handler writes gender and animacy itself. Values set in this outcome are
        // written afterwards and replace its own; kNotWritten leaves them alone.
        result = o.handOver(word, declCase, gender, animate, &g_declScratch);
        break;
    case RuleOutcomeKind::Probe: break;
    }
    if (o.then)
        result = o.then(result, declCase);
    // The comparison sees the result after the second step, not the builder's first answer.
    // Without appendWhen the ending is added to every result.
    if (o.append && (!o.appendWhen || result == QStringView(o.appendWhen)))
        result += QString::fromUtf16(o.append);
    const int animacy = o.animacy == kAnimacyFromProbe ? state.probeAnimacy : o.animacy;
    // The order shows only when both pointers lead to the same variable, as when both were passed
    // as null and share g_declScratch. With gender 1 and animacy 0, writing the gender first
    // leaves 0 there, and writing it last leaves 1.
    if (o.genderFirst && o.gender != kNotWritten)
        *gender = o.gender;
    if (animacy != kNotWritten)
        *animate = animacy;
    if (!o.genderFirst && o.gender != kNotWritten)
        *gender = o.gender;
    return result;
}

} // namespace

// The common body of the table-driven handlers: it finds the deciding row and applies its outcome.
// The state lives for this one call, so probe answers do not carry over to the next word.
QString ApplyRuleTable(const CompiledRuleTable& table, const QString& word, int declCase, int* pGender,
                       int* pAnimate, int* /*pReserved*/)
{
    DeclRuleScope scope(table.handlerName());
    // Null pointers are replaced by a shared scratch variable, so the code below can write without
    // testing each time. Values written there are not meant to be read as results.
    int* const gender = pGender ? pGender : &g_declScratch;
    int* const animate = pAnimate ? pAnimate : &g_declScratch;
    RuleCallState state;
    state.pGender = gender;
    // Animacy is input as well as output. The incoming value is kept before anything is written,
    // for builders that take the caller's animacy.
    state.entryAnimacy = *animate;
    const CompiledRuleRow* row = table.Match(word, declCase, &state);
    if (!row)
        return word;
    // Describing a row builds several strings, so it is done only while tracing is on.
    if (scope.tracing())
        scope.Decided(table.RowText(*row));
    return ApplyOutcome(row->row->outcome, word, declCase, state, gender, animate, 0);
}
