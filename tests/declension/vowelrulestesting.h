#pragma once
// Checks shared by the tests of the -й, -ь, -е, -я and -о tables: adjectives with
// the caller's animacy, and a sweep over five-letter words.
//
// Adjective rows take the animacy the caller passes in and write none: a check of
// one such word in every case, with the caller's animacy 0 and 1.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "declension/declengine.h"
#include "declension/rules/ruletable.h"
#include "printqstring.h"

struct AdjectiveForms {
    QString word;
    QStringList forms;        // the six cases, the accusative as before an inanimate noun
    QString animateAccusative; // the accusative before an animate noun
    int gender;                // the gender written (every adjective row writes one)
    QString form0;             // case 0: the word less the letters its builder cuts
};

// Runs `handler` on each word in cases 0 to 6 with the caller's animacy 0 and then 1:
// only the accusative follows it, the gender is written, and the animacy and the
// reserved integer are left as they were.
inline void ExpectAdjectiveForms(DeclWordHandler handler, const std::vector<AdjectiveForms>& words)
{
    constexpr int kBefore = 77;
    for (const AdjectiveForms& w : words) {
        SCOPED_TRACE(w.word.toStdString());
        ASSERT_EQ(w.forms.size(), 6);
        for (int entry : {0, 1}) {
            for (int c = 0; c <= 6; ++c) {
                int gender = kBefore;
                int animate = entry;
                int reserved = kBefore;
                const QString got = handler(w.word, c, &gender, &animate, &reserved);
                QString expected = c == 0 ? w.form0 : w.forms[c - 1];
                if (c == 4 && entry == 1)
                    expected = w.animateAccusative;
                EXPECT_EQ(got, expected) << "case " << c << ", caller's animacy " << entry;
                EXPECT_EQ(gender, w.gender) << "gender, case " << c;
                EXPECT_EQ(animate, entry) << "animacy, case " << c;
                EXPECT_EQ(reserved, kBefore) << "reserved, case " << c;
            }
        }
    }
}

// Every word of five characters ending `final`, with а to я and ё at positions 2 to
// 4 and one of `fifth` at position 5 (the first letter), matches exactly one row of
// the table itself (its corrections left out).
inline void ExpectEveryWordMatchesOneRow(const CompiledRuleTable& table, QChar final, const QString& fifth)
{
    const auto letter = [](int i) { return i == 32 ? QChar(u'ё') : QChar(char16_t(u'а' + i)); };
    QString word(5, final);
    int words = 0;
    for (QChar first : fifth)
        for (int a = 0; a < 33; ++a)
            for (int b = 0; b < 33; ++b)
                for (int c = 0; c < 33; ++c) {
                    word[0] = first;
                    word[1] = letter(a);
                    word[2] = letter(b);
                    word[3] = letter(c);
                    int matching = 0;
                    for (const CompiledRuleRow& row : table.rows())
                        if (!row.correction && table.RowMatches(row, word, 1, nullptr))
                            ++matching;
                    ASSERT_EQ(matching, 1) << word.toStdString();
                    ++words;
                }
    EXPECT_EQ(words, fifth.size() * 33 * 33 * 33);
}
