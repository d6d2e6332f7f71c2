// DeclineLongWordO: the table's structure, its neuter nouns, numerals and pronouns
// in every case, the words that stay unchanged, and the corrections.
#include <QString>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "ruletabletesting.h"

namespace {

// Checks the declension of words in -о: neuter nouns, numerals, pronouns and words that keep one
// form. The tests move outward, from the rule table through DeclineLongWordO and the word
// functions to whole phrases. No row of this table writes an animacy, so the word lists expect
// kNotWritten in that place. Several rows match a whole word and not just an ending, and separate
// tests check that longer words do not slip into them.
TEST(LongWordO, TableStructure)
{
    // Unchanged comes in two kinds. Six rows keep the word but write gender 3, as for казино; four
    // write nothing at all, as for радио. The returned form is the same in both, so the gender is
    // the only sign that the word was taken as a noun.
    ExpectRuleTableStructure(LongWordORules(), {
{"DeclO_A_U_O_Om_E; gender 3; animacy —", 64},
        {"DeclO_A_U_O_Ym_E; gender 3; animacy —", 2},
        {"DeclO_Yh_Ym_Yh_Ymi_Yh; gender 3; animacy —", 3},
        {"DeclO_A_A_O_A_A; gender 4; animacy —", 1},
        {"DeclNumeralThreeHundred; gender 4; animacy —", 1},
        {"DeclNumeralFourHundred; gender 4; animacy —", 1},
        {"DeclPronounNobody; gender 3; animacy —", 1},
        {"DeclPronounNothing; gender 3; animacy —", 1},
        {"unchanged; gender 3; animacy —", 6},
        {"unchanged; gender —; animacy —", 4},
    });
    EXPECT_EQ(LongWordORules().table().corrections.size(), 2u);
}

// казино is listed six times over with gender 3, while an empty list stands for a word that comes
// back as it was with nothing written. The two must not be swapped, even though the forms they
// expect are equal.
TEST(LongWordO, Words)
{
    // Most forms are the case 0 string plus an ending: обществ + а, четвер + ых. The numerals
    // тристо and четыресто and the pronouns никто and ничто have no such string, as their outcomes
    // spell out whole words; for тристо even the nominative differs from the input, триста.
    // иваново parts from слово in the instrumental alone, ивановым against словом. Общество with a
    // capital still declines because its row reads the ending -ство.
    ExpectWordForms(DeclineLongWordO, {
        {"общество", {"общество", "общества", "обществу", "общество", "обществом", "обществе"}, 3, kNotWritten, "обществ"},
        {"место", {"место", "места", "месту", "место", "местом", "месте"}, 3, kNotWritten, "мест"},
        {"иваново", {"иваново", "иванова", "иванову", "иваново", "ивановым", "иванове"}, 3, kNotWritten, "иванов"},
        {"бутово", {}},
        {"четверо", {"четверо", "четверых", "четверым", "четверых", "четверыми", "четверых"}, 3, kNotWritten, "четвер"},
        {"пятеро", {"пятеро", "пятерых", "пятерым", "пятерых", "пятерыми", "пятерых"}, 3, kNotWritten, "пятер"},
        {"семеро", {"семеро", "семерых", "семерым", "семерых", "семерыми", "семерых"}, 3, kNotWritten, "семер"},
        {"восьмеро", {"восьмеро", "восьмерых", "восьмерым", "восьмерых", "восьмерыми", "восьмерых"}, 3, kNotWritten, "восьмер"},
        {"шестеро", {"шестеро", "шестерых", "шестерым", "шестерых", "шестерыми", "шестерых"}, 3, kNotWritten, "шестер"},
        {"девяносто", {"девяносто", "девяноста", "девяноста", "девяносто", "девяноста", "девяноста"}, 4, kNotWritten, "девяност"},
        {"тристо", {"триста", "трехсот", "тремстам", "триста", "тремястами", "трехстах"}, 4, kNotWritten},
        {"четыресто", {"четыреста", "четырехсот", "четыремстам", "четыреста", "четырьмястами", "четырехстах"}, 4, kNotWritten},
        {"никто", {"никто", "никого", "никому", "никого", "никем", "ни&nbsp;о&nbsp;ком"}, 3, kNotWritten},
        {"ничто", {"ничто", "ничего", "ничему", "ничего", "ничем", "ни&nbsp;о&nbsp;чем"}, 3, kNotWritten},
        {"письмо", {"письмо", "письма", "письму", "письмо", "письмом", "письме"}, 3, kNotWritten, "письм"},
        {"клеймо", {"клеймо", "клейма", "клейму", "клеймо", "клеймом", "клейме"}, 3, kNotWritten, "клейм"},
        {"слово", {"слово", "слова", "слову", "слово", "словом", "слове"}, 3, kNotWritten, "слов"},
        {"дерево", {"дерево", "дерева", "дереву", "дерево", "деревом", "дереве"}, 3, kNotWritten, "дерев"},
        {"правило", {"правило", "правила", "правилу", "правило", "правилом", "правиле"}, 3, kNotWritten, "правил"},
        {"число", {"число", "числа", "числу", "число", "числом", "числе"}, 3, kNotWritten, "числ"},
        {"кольцо", {"кольцо", "кольца", "кольцу", "кольцо", "кольцом", "кольце"}, 3, kNotWritten, "кольц"},
        {"плечо", {"плечо", "плеча", "плечу", "плечо", "плечом", "плече"}, 3, kNotWritten, "плеч"},
        {"решето", {"решето", "решета", "решету", "решето", "решетом", "решете"}, 3, kNotWritten, "решет"},
        {"золото", {"золото", "золота", "золоту", "золото", "золотом", "золоте"}, 3, kNotWritten, "золот"},
        {"озеро", {"озеро", "озера", "озеру", "озеро", "озером", "озере"}, 3, kNotWritten, "озер"},
        {"колесо", {"колесо", "колеса", "колесу", "колесо", "колесом", "колесе"}, 3, kNotWritten, "колес"},
        {"пятно", {"пятно", "пятна", "пятну", "пятно", "пятном", "пятне"}, 3, kNotWritten, "пятн"},
        {"зерно", {"зерно", "зерна", "зерну", "зерно", "зерном", "зерне"}, 3, kNotWritten, "зерн"},
        {"казино", {"казино", "казино", "казино", "казино", "казино", "казино"}, 3, kNotWritten},
        {"пианино", {"пианино", "пианино", "пианино", "пианино", "пианино", "пианино"}, 3, kNotWritten},
        {"кимоно", {"кимоно", "кимоно", "кимоно", "кимоно", "кимоно", "кимоно"}, 3, kNotWritten},
        {"динамо", {"динамо", "динамо", "динамо", "динамо", "динамо", "динамо"}, 3, kNotWritten},
        {"нетто", {"нетто", "нетто", "нетто", "нетто", "нетто", "нетто"}, 3, kNotWritten},
        {"брутто", {"брутто", "брутто", "брутто", "брутто", "брутто", "брутто"}, 3, kNotWritten},
        {"пальто", {"пальто", "пальто", "пальто", "пальто", "пальто", "пальто"}, 3, kNotWritten},
        {"эсперанто", {"эсперанто", "эсперанто", "эсперанто", "эсперанто", "эсперанто", "эсперанто"}, 3, kNotWritten},
        {"чисто", {}},
        {"стаккато", {}},
        {"радио", {}},
        {"какао", {}},
        {"открыто", {}},
        {"сомбреро", {}},
        {"лазурико", {"лазурико", "лазурико", "лазурико", "лазурико", "лазурико", "лазурико"}, 3, kNotWritten},
        {"Общество", {"Общество", "Общества", "Обществу", "Общество", "Обществом", "Обществе"}, 3, kNotWritten, "Обществ"},
        {"общеcтво", {}},  // Latin c at position 4
        {"некто", {}},
        {"ненникто", {}},
    });
}

TEST(LongWordO, ThroughDeclineWord)
{
    // Spaces around the word are dropped before it is declined, and the forms come back without
    // them. A word in capitals stays unchanged with nothing written, since the rules are matched
    // against small letters.
    ExpectWordForms(DeclineWordInDeclCase, {
        {" общество  ", {"общество", "общества", "обществу", "общество", "обществом", "обществе"}, 3, kNotWritten, "обществ"},
        {"обществO", {}},  // a Latin O at the end reaches no handler
        {"ОБЩЕСТВО", {}},
    });
}

// ^ rows match only the whole word: a longer word falls to the next wider row.
TEST(LongWordO, WholeWordRows)
{
    // The anchor matters most where the outcome spells out whole words: without it атристо would
    // come back as триста and lose its first letter. ничтоо tests the other end, where a letter
    // follows the pattern.
    ExpectWordForms(DeclineLongWordO, {
        {"адевяносто", {}},
        {"атристо", {}},
        {"ничтоо", {}},
        {"аничто", {}},
    });
}

// корыто needs its correction to stay narrow: открыто in the list above also ends in -рыто and has
// to remain unchanged.
TEST(LongWordO, Corrections)
{
    // The correction for право is anchored to the whole word. Were it a plain ending, направо
    // would get a genitive направа. Both adverbs expect kNotWritten twice, so a gender written by
    // mistake fails the test even when the form is right.
    ExpectWordForms(DeclineLongWordO, {
        {"право", {"право", "права", "праву", "право", "правом", "праве"}, 3, kNotWritten, "прав"},
        {"корыто", {"корыто", "корыта", "корыту", "корыто", "корытом", "корыте"}, 3, kNotWritten, "корыт"},
        // Adverbs that end like право stay as they are.
        {"направо", {}, kNotWritten, kNotWritten},
        {"вправо", {}, kNotWritten, kNotWritten},
    });
}

TEST(LongWordO, TraceNamesTheRow)
{
    // A leading ^ marks a row for the whole word; the other names are endings. казино is decided
    // by the short ending но, which leaves words unchanged, so пятно and зерно can decline only if
    // narrower rows are taken before it.
    const std::vector<std::pair<QString, QString>> cases = {
        {"общество", "ство"},
        {"никто", "^никто"},
        {"казино", "но"},
        {"чисто", "[аеоькчнсы]то"},
        {"право", "fix: ^право"},
    };
    for (const auto& [word, rule] : cases) {
        // A new trace for each word, so that a rule name left from the word before cannot pass the
        // check.
        DeclRuleTrace trace;
        SetDeclRuleTrace(&trace);
        DeclineWord(word, 1, nullptr, nullptr, nullptr);
        // Cleared inside the loop because each trace dies at the end of its pass.
        SetDeclRuleTrace(nullptr);
        EXPECT_EQ(trace.handler, "DeclineLongWordO");
        EXPECT_EQ(trace.rule, rule) << word.toStdString();
    }
}

// The output is HTML: the non-breaking spaces of ни&nbsp;о&nbsp;ком pass as they are.
TEST(LongWordO, Phrases)
{
    struct PhraseCase {
        QString text;
        int gender;
        // Phrases number the cases differently from the order of the word lists: here 6 asks for
        // the instrumental and 7 for the prepositional, which stand fifth and sixth there.
        int fieldCase;
        QString expected;
    };
    // Ничто shows that a capital first letter is carried over to the result, Ни, although the word
    // list has the form in small letters. In Акционерное общество the adjective and the noun both
    // change. тристо in case 1 gives триста, so the nominative cannot be skipped as if it were
    // always the input.
    const std::vector<PhraseCase> cases = {
        {"никто", kPhraseMasculine, 7, "ни&nbsp;о&nbsp;ком"},
        {"Ничто", kPhraseNeuter, 7, "Ни&nbsp;о&nbsp;чем"},
        {"Акционерное общество", kPhraseNeuter, 6, "Акционерным обществом"},
        {"тристо", kPhrasePlural, 1, "триста"},
        {"тристо", kPhrasePlural, 2, "трехсот"},
    };
    // The case number goes into the message because тристо is tried twice and the text alone would
    // not tell which try failed.
    for (const PhraseCase& c : cases)
        EXPECT_EQ(DeclinePhrase(c.text, kPhraseGeneral, c.gender, c.fieldCase, 0), c.expected)
            << c.text.toStdString() << ", case " << c.fieldCase;
}

} // namespace
