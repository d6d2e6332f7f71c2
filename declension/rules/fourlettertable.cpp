// The look-up shared by the four-letter key tables.
#include "declension/rules/fourlettertable.h"

#include <algorithm>

#include "declension/ruletrace.h"

namespace {

constexpr char16_t kAnyLetter = u'?';

// Four UTF-16 units in one integer, first letter highest.
quint64 Code(char16_t first, char16_t second, char16_t third, char16_t final)
{
    return (quint64(first) << 48) | (quint64(second) << 32) | (quint64(third) << 16) | quint64(final);
}

// Bit i set: the key has "?" at position i (0 first letter, 1 second, 2 third).
unsigned WildcardMask(const char16_t* key)
{
    unsigned mask = 0;
    for (int i = 0; i < 3; ++i) {
        if (key[i] == kAnyLetter)
            mask |= 1u << i;
    }
    return mask;
}

} // namespace

FourLetterIndex::FourLetterIndex(const FourLetterTable& table) : m_table(table)
{
    m_entries.reserve(table.fixes.size() + table.keys.size());
    for (const FourLetterRow& row : table.fixes)
        m_entries.push_back({Code(row.key[0], row.key[1], row.key[2], row.key[3]), &row, true});
    for (const FourLetterRow& row : table.keys)
        m_entries.push_back({Code(row.key[0], row.key[1], row.key[2], row.key[3]), &row, false});
    for (const Entry& entry : m_entries)
        m_wildcardMasks |= 1u << WildcardMask(entry.row->key);
    // A correction stands before the row of the same key, and only the first is kept.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry& a, const Entry& b) { return a.code < b.code; });
    m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                                [](const Entry& a, const Entry& b) { return a.code == b.code; }),
                    m_entries.end());
}

const FourLetterIndex::Entry* FourLetterIndex::Lookup(quint64 code) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), code,
                                     [](const Entry& entry, quint64 value) { return entry.code < value; });
    return it != m_entries.end() && it->code == code ? &*it : nullptr;
}

const FourLetterRow* FourLetterIndex::Find(const QString& word, bool* isFix) const
{
    if (word.size() != 4)
        return nullptr;
    const char16_t letters[4] = {word.at(0).unicode(), word.at(1).unicode(), word.at(2).unicode(),
                                 word.at(3).unicode()};
    // Masks in the order of precedence: a letter at the third position before "?"
    // there, then the same for the second and the first.
    for (unsigned mask = 0; mask < 8; ++mask) {
        if (!(m_wildcardMasks & (1u << mask)))
            continue;
        char16_t probe[3];
        bool possible = true;
        for (int i = 0; i < 3; ++i) {
            const bool any = mask & (1u << i);
            // A "?" in the word where this mask wants a letter can only be a key's
            // wildcard, which belongs to another mask.
            possible = possible && (any || letters[i] != kAnyLetter);
            probe[i] = any ? kAnyLetter : letters[i];
        }
        if (!possible)
            continue;
        if (const Entry* entry = Lookup(Code(probe[0], probe[1], probe[2], letters[3]))) {
            if (isFix)
                *isFix = entry->fix;
            return entry->row;
        }
    }
    return nullptr;
}

QString FourLetterIndex::Decline(const QString& word, int declCase, int* pGender, int* pAnimate) const
{
    DeclRuleScope scope(m_table.handler);
    bool fix = false;
    const FourLetterRow* row = Find(word, &fix);
    if (!row)
        return word;
    if (scope.tracing()) {
        const QString key = QString::fromUtf16(row->key);
        scope.Decided(fix ? QStringLiteral("fix: ") + key : key);
    }
    return ApplyFourLetterRow(*row, word, declCase, pGender, pAnimate);
}

QString ApplyFourLetterRow(const FourLetterRow& row, const QString& word, int declCase, int* pGender,
                           int* pAnimate)
{
    QString result = word;
    if (!row.builder.unchanged()) {
        if (row.yoToYe)
            result.replace(QChar(u'ё'), QChar(u'е'));
        if (row.builder.anim)
            result = row.builder.anim(result, declCase, row.argument == FourLetterArgument::CallerAnimacy ? *pAnimate : 0);
        else
            result = row.builder.plain(result, declCase);
    }
    if (row.animacy != FourLetterRow::kNotWritten)
        *pAnimate = row.animacy;
    if (row.gender != FourLetterRow::kNotWritten)
        *pGender = row.gender;
    return result;
}

std::span<const FourLetterHandlerTable> FourLetterTables()
{
    static const FourLetterHandlerTable tables[] = {
        {DeclineFourLetterWordA, &kFourLetterTableA},
        {DeclineFourLetterWordB, &kFourLetterTableB},
        {DeclineFourLetterWordV, &kFourLetterTableV},
        {DeclineFourLetterWordG, &kFourLetterTableG},
        {DeclineFourLetterWordD, &kFourLetterTableD},
        {DeclineFourLetterWordE, &kFourLetterTableE},
        {DeclineFourLetterWordZ, &kFourLetterTableZ},
        {DeclineFourLetterWordI, &kFourLetterTableI},
        {DeclineFourLetterWordJ, &kFourLetterTableJ},
        {DeclineFourLetterWordK, &kFourLetterTableK},
        {DeclineFourLetterWord, &kFourLetterTable},
        {DeclineFourLetterWordL, &kFourLetterTableL},
        {DeclineFourLetterWordM, &kFourLetterTableM},
        {DeclineFourLetterWordN, &kFourLetterTableN},
        {DeclineFourLetterWordO, &kFourLetterTableO},
        {DeclineFourLetterWordP, &kFourLetterTableP},
        {DeclineFourLetterWordR, &kFourLetterTableR},
        {DeclineFourLetterWordS, &kFourLetterTableS},
        {DeclineFourLetterWordT, &kFourLetterTableT},
        {DeclineFourLetterWordY, &kFourLetterTableY},
        {DeclineFourLetterWordQ, &kFourLetterTableQ},
        {DeclineFourLetterWordJa, &kFourLetterTableJa},
    };
    return tables;
}
