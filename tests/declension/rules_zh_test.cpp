// DeclineLongWordZh: the table's structure and its words in every case.
#include <QString>
#include <gtest/gtest.h>
#include <vector>

#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "ruletabletesting.h"

namespace {

// Tests the declension of words ending in ж, where a table of disjoint rows is overlaid by
// corrections that are tried first. The structure test counts the two groups apart, and the
// exhaustive test leaves corrections out to show that the rows alone neither overlap nor leave
// gaps on its words. The remaining tests take the full path, corrections included: forms from the
// handler, then input with capitals and spaces, then the name of the deciding row.
TEST(LongWordZh, TableStructure)
{
    ExpectRuleTableStructure(LongWordZhRules(), {
        {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 9},
        {"unchanged; gender —; animacy —", 8},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 2},
    });
    // Corrections are not part of the counts above: none of those three outcomes gives the -ем
    // that words such as страж take.
    EXPECT_EQ(LongWordZhRules().table().corrections.size(), 12u);
}

// Every word of five lower-case letters ending ж, on а to я and ё at positions
// 2 to 5, matches exactly one row of the table itself.
TEST(LongWordZh, EveryWordMatchesOneRow)
{
    const CompiledRuleTable& table = LongWordZhRules();
    // Only word[1] to word[3] vary below; word[0] and word[4] stay ж, so each word has length 5
    // and the final letter this table serves.
    QString word(5, QChar(u'ж'));
    int words = 0;
    for (int a = 0; a < 33; ++a)
        for (int b = 0; b < 33; ++b)
            for (int c = 0; c < 33; ++c) {
                // Indexes 0 to 31 run from а to я, which are contiguous in Unicode; ё lies outside
                // that range, so index 32 is mapped to it separately.
                word[1] = a == 32 ? QChar(u'ё') : QChar(char16_t(u'а' + a));
                word[2] = b == 32 ? QChar(u'ё') : QChar(char16_t(u'а' + b));
                word[3] = c == 32 ? QChar(u'ё') : QChar(char16_t(u'а' + c));
                int matching = 0;
                // Each row is tried by itself, because a lookup that stops at the first match
                // would hide an overlap. Corrections are skipped since they overlap rows on
                // purpose: страж fits both the correction -страж and the row -стр[аи]ж.
                for (const CompiledRuleRow& row : table.rows())
                    if (!row.correction && table.RowMatches(row, word, 1, nullptr))
                        ++matching;
                // Zero means a gap and two or more an overlap. ASSERT ends the test at the first
                // bad word instead of reporting up to 35937 of them.
                ASSERT_EQ(matching, 1) << word.toStdString();
                ++words;
            }
    EXPECT_EQ(words, 33 * 33 * 33);
}

TEST(LongWordZh, Words)
{
    // The fifth form tells table rows from -ем corrections: гаражом comes from a row, пейзажем
    // from a correction. In чертёж the ё survives only in the first and fourth forms, which have
    // no ending.
    ExpectWordForms(DeclineLongWordZh, {
        {"гараж", {"гараж", "гаража", "гаражу", "гараж", "гаражом", "гараже"}, 1, 0},
        {"тираж", {"тираж", "тиража", "тиражу", "тираж", "тиражом", "тираже"}, 1, 0},
        {"монтаж", {"монтаж", "монтажа", "монтажу", "монтаж", "монтажом", "монтаже"}, 1, 0},
        {"стриж", {"стриж", "стрижа", "стрижу", "стрижа", "стрижом", "стриже"}, 1, 1},
        // Corrections: -ем after an unstressed stem.
        {"страж", {"страж", "стража", "стражу", "стража", "стражем", "страже"}, 1, 1},
        {"сторож", {"сторож", "сторожа", "сторожу", "сторожа", "сторожем", "стороже"}, 1, 1},
        {"коттедж", {"коттедж", "коттеджа", "коттеджу", "коттедж", "коттеджем", "коттедже"}, 1, 0},
        {"пейзаж", {"пейзаж", "пейзажа", "пейзажу", "пейзаж", "пейзажем", "пейзаже"}, 1, 0},
        {"массаж", {"массаж", "массажа", "массажу", "массаж", "массажем", "массаже"}, 1, 0},
        {"экипаж", {"экипаж", "экипажа", "экипажу", "экипаж", "экипажем", "экипаже"}, 1, 0},
        {"персонаж", {"персонаж", "персонажа", "персонажу", "персонаж", "персонажем", "персонаже"}, 1, 0},
        {"репортаж", {"репортаж", "репортажа", "репортажу", "репортаж", "репортажем", "репортаже"}, 1, 0},
        {"трикотаж", {"трикотаж", "трикотажа", "трикотажу", "трикотаж", "трикотажем", "трикотаже"}, 1, 0},
        {"вояж", {"вояж", "вояжа", "вояжу", "вояж", "вояжем", "вояже"}, 1, 0},
        {"фюзеляж", {"фюзеляж", "фюзеляжа", "фюзеляжу", "фюзеляж", "фюзеляжем", "фюзеляже"}, 1, 0},
        // Correction: ё goes with the stress; е and ё spellings agree.
        {"чертёж", {"чертёж", "чертежа", "чертежу", "чертёж", "чертежом", "чертеже"}, 1, 0},
        {"платёж", {"платёж", "платежа", "платежу", "платёж", "платежом", "платеже"}, 1, 0},
        {"чертеж", {"чертеж", "чертежа", "чертежу", "чертеж", "чертежом", "чертеже"}, 1, 0},
        {"рубеж", {"рубеж", "рубежа", "рубежу", "рубеж", "рубежом", "рубеже"}, 1, 0},
        // Unchanged, nothing written: no row declines them.
        {"калуж", {}},
        {"макияж", {}},
        {"падёж1", {}},
        {"гаpаж", {}},  // Latin р
        {"крюж", {}},   // four letters
        {"морж", {}},
        // Four letters: position 5 holds no letter.
        {"пляж", {"пляж", "пляжа", "пляжу", "пляж", "пляжем", "пляже"}, 1, 0},
    });
}

TEST(LongWordZh, ThroughDeclineWord)
{
    // A leading capital is kept in every form and surrounding spaces are dropped, but a word all
    // in capitals comes back unchanged with nothing written.
    ExpectWordForms(DeclineWordInDeclCase, {
        {"Гараж", {"Гараж", "Гаража", "Гаражу", "Гараж", "Гаражом", "Гараже"}, 1, 0},
        {"  гараж ", {"гараж", "гаража", "гаражу", "гараж", "гаражом", "гараже"}, 1, 0, "гараж"},
        {"ГАРАЖ", {}},
    });
}

TEST(LongWordZh, TraceNamesTheRow)
{
    struct TraceCase {
        QString word;
        QString rule;
    };
    // The first rows split on the letters before -раж and -риж: no т (гараж), т without с
    // (витраж), ст (стриж). арбитраж and страж would fit the second and third of these, but their
    // corrections come first, marked "fix: ".
    const std::vector<TraceCase> cases = {
        {"гараж", "-[^т]р[аи]ж"},
        {"витраж", "-[^с]тр[аи]ж"},
        {"арбитраж", "fix: -битраж"},
        {"стриж", "-стр[аи]ж"},
        {"страж", "fix: -страж"},
        {"чертёж", "fix: -[бдлнпрт]ёж"},
        {"калуж", "-[^адеёиноя]ж"},
        {"гаpаж", "-[^гдзлнпрст]аж"},
    };
    for (const TraceCase& c : cases) {
        // A fresh trace for each word keeps the previous word's rule from passing as this one's.
        DeclRuleTrace trace;
        SetDeclRuleTrace(&trace);
        DeclineWord(c.word, 1, nullptr, nullptr, nullptr);
        // Cleared inside the loop because the trace it points to is destroyed at the end of each
        // pass.
        SetDeclRuleTrace(nullptr);
        EXPECT_EQ(trace.handler, "DeclineLongWordZh");
        EXPECT_EQ(trace.rule, c.rule) << c.word.toStdString();
    }
}

} // namespace
