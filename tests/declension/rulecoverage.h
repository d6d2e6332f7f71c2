#pragma once
// Coverage of a rule table: every word of four or more characters ending in the
// handler's letter matches a row of the table as written (corrections left out).
//
// Rather than every letter at every position, the words are built from one
// representative of each group of characters that no row (and no first-letter
// condition) tells apart at that position; that covers the same rows as the full
// alphabet. Words longer than the positions the rows read are the read positions
// behind each of `prefixes` (for rows that test the first letter or a literal
// the word contains).
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "declension/rules/ruletable.h"

inline QChar RuleCoverageClassChar(int cls)
{
    if (cls < 32)
        return QChar(char16_t(u'а' + cls));
    if (cls == kRuleClassYo)
        return QChar(u'ё');
    if (cls == kRuleClassHyphen)
        return QChar(u'-');
    return QChar(u'Z');
}

// The words (at most `limit` of them) that no row of the table matches; `count`
// receives the number of words tried.
inline QStringList UncoveredRuleWords(const CompiledRuleTable& table, QChar finalLetter,
                                      const QStringList& prefixes, int* count = nullptr, int limit = 20)
{
    std::vector<const CompiledRuleRow*> rows;
    int depth = 1;
    for (const CompiledRuleRow& row : table.rows())
        if (!row.correction) {
            rows.push_back(&row);
            depth = qMax(depth, row.depth);
        }
    depth = qMax(depth, 4);
    // Representatives per position: classes with the same membership in every row's
    // set at that position and in every first-letter set.
    std::vector<QString> atoms(size_t(depth) + 1);
    for (int p = 2; p <= depth; ++p) {
        std::vector<std::vector<bool>> signatures;
        for (int cls = 0; cls < kRuleClassNone; ++cls) {
            std::vector<bool> sig;
            const std::uint64_t bit = std::uint64_t(1) << cls;
            for (const CompiledRuleRow* row : rows) {
                sig.push_back((row->masks[p] & bit) != 0);
                for (int k = 0; k < row->condCount; ++k) {
                    const RuleCondKind kind = row->row->conds[k].kind;
                    if (kind == RuleCondKind::FirstLetter || kind == RuleCondKind::FirstLetterNot)
                        sig.push_back((row->condMasks[k] & bit) != 0);
                }
            }
            bool seen = false;
            for (const auto& s : signatures)
                seen = seen || s == sig;
            if (!seen) {
                signatures.push_back(sig);
                atoms[size_t(p)] += RuleCoverageClassChar(cls);
            }
        }
    }
    QStringList missing;
    int tried = 0;
    const auto check = [&](const QString& word) {
        ++tried;
        // A state lets rows with a probe make it: one of each pattern's two rows matches.
        int scratch = 0;
        RuleCallState state;
        state.pGender = &scratch;
        if (!table.Match(word, 1, &state, false) && missing.size() < limit)
            missing << word;
    };
    // Positions 2..last filled from the end; `tail` holds positions 1..p-1.
    const std::function<void(int, int, const QString&)> fill = [&](int p, int last, const QString& tail) {
        if (p > last) {
            if (last < depth) {
                check(tail);
            } else {
                check(tail);
                for (const QString& prefix : prefixes)
                    check(prefix + tail);
            }
            return;
        }
        for (const QChar c : atoms[size_t(p)])
            fill(p + 1, last, QString(c) + tail);
    };
    for (int length = 4; length <= depth; ++length)
        fill(2, length, QString(finalLetter));
    if (count)
        *count = tried;
    return missing;
}

// The row (as the table writes it) that decides the word; empty when none.
// Without corrections: the row the table as written chooses.
inline QString DecidingRuleRow(const CompiledRuleTable& table, const QString& word, bool withCorrections = true)
{
    const CompiledRuleRow* row = table.Match(word, 1, nullptr, withCorrections);
    return row ? table.RowText(*row) : QString();
}

// The outcome (as DescribeRuleOutcome writes it) the table as written gives the word.
inline QString TableOutcome(const CompiledRuleTable& table, const QString& word)
{
    const CompiledRuleRow* row = table.Match(word, 1, nullptr, false);
    return row ? DescribeRuleOutcome(row->row->outcome) : QString();
}
