// DeclineLongWordA: the table's structure, its words in every case, the genitive of
// семена, the corrections and the rule trace.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "ruletabletesting.h"

namespace {

// Checks DeclineLongWordA and its rule table from two sides. Some tests read the compiled table
// itself, through Match, RowMatches and the row texts, and settle how many rows there are, which
// word meets which row and which rows overlap. The others decline sample words and compare the
// forms, gender and animacy, or the name of the row that decided. Match with false as its last
// argument leaves the corrections out, so the coverage test judges the table as written, while the
// word and trace tests get the corrected result. kNW marks a gender or animacy that the handler
// leaves untouched.
constexpr int kNW = kNotWritten;

// Each line pairs an outcome with the number of rows that lead to it. Gender and animacy belong to
// the outcome, so the same endings appear again when either differs: DeclA_I_E_U_Oj_E has 27 rows
// with gender 2 and no animacy, but 3 with gender 2 and animacy 1.
TEST(LongWordA, TableStructure)
{
    // The outcomes in the order in which the table first uses them.
    ExpectRuleTableStructure(LongWordARules(), {
        {"DeclA_Y_E_U_Oj_E; gender 2; animacy —", 149},
        {"DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy —", 35},
        {"unchanged; gender —; animacy —", 21},
        {"DeclA_0_Am_A_Ami_Ah; gender 4; animacy —", 41},
        {"DeclA_0_Am_0_Ami_Ah; gender 4; animacy 1", 5},
        {"DeclA_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1", 4},
        {"DeclA_I_E_U_Oj_E; gender 2; animacy —", 27},
        {"DeclA_I_E_U_Oj_E; gender 1; animacy 1", 4},
        {"DeclA_Ej_Am_Ej_Ami_Ah; gender 4; animacy 1", 1},
        {"DeclA_I_E_U_Ej_E; gender 2; animacy —", 9},
        {"DeclA_I_E_U_Oj_E; gender 2; animacy 1", 3},
        {"DeclLa_El_Lam_La_Lami_Lah; gender 4; animacy —", 6},
        {"DeclA_Y_E_U_Oj_E; gender 1; animacy 1", 1},
        {"DeclLa_Ol_Lam_La_Lami_Lah; gender 4; animacy —", 1},
        {"DeclQma_Em_Qmam_Qma_Qmami_Qmah; gender 4; animacy —", 1},
        {"FirstLetterThenEmjan; gender 4; animacy —", 1}, // семена in the genitive: семян
        {"DeclNa_En_Nam_Na_Nami_Nah; gender 4; animacy —", 4},
        {"DeclNa_On_Nam_Na_Nami_Nah; gender 4; animacy —", 1},
        {"DeclRa_Er_Ram_Ra_Rami_Rah; gender 4; animacy —", 2},
        {"DeclA_Ov_Am_A_Ami_Ah; gender 4; animacy 0", 2},
        {"DeclY_Ov_Am_Y_Ami_Ah; gender 4; animacy —", 1},
        {"DeclNumeralFourHundred; gender 4; animacy —", 1},
        {"DeclNumeralThreeHundred; gender 4; animacy —", 1},
        {"DeclA_Y_E_U_Ej_E; gender 2; animacy 1", 1},
        {"DeclA_Ev_Am_A_Ami_Ah; gender 4; animacy —", 1},
        {"DeclCa_Ec_Cam_Ca_Cami_Cah; gender 4; animacy —", 1},
        {"DeclQca_Ec_Qcam_Qca_Qcami_Qcah; gender 4; animacy —", 1},
        {"DeclA_I_E_U_Ej_E; gender 1; animacy 1", 2},
        {"DeclA_I_E_U_Oj_E; gender 1; animacy —", 1},
    }, {"редактора", "инспектора", "конструктора", "корректора"});
    // The counts above add up to this 328, so adding or removing a row means changing both its
    // outcome's count and this total. The corrections are not part of the sum.
    EXPECT_EQ(LongWordARules().table().rows.size(), 328u);
    // table() keeps the corrections in a list of their own; table.rows(), which a later test
    // walks, yields them among the compiled rows with the correction flag set.
    EXPECT_EQ(LongWordARules().table().corrections.size(), 13u);
}

// Every word of five letters ending а, with every character (the 33 letters and a
// non-letter) at positions 2 to 5, matches a row of the table itself, and so do
// those words with a sixth letter before them where the row reads further.
TEST(LongWordA, EveryWordMatchesARow)
{
    const CompiledRuleTable& table = LongWordARules();
    QString all;
    for (char16_t c = u'а'; c <= u'я'; ++c)
        all += QChar(c);
    // ё lies outside the contiguous run а to я, so the loop above misses it. The Latin z stands
    // for all characters that are no letter of the table, which makes 34 characters in all.
    all += QStringLiteral("ёz");
    int words = 0;
    int further = 0;
    QStringList unmatched;
    // Counts the word and hands back the matching row, or null, so that the caller can see how far
    // that row reads. Only the first ten unmatched words are kept; otherwise one missing row could
    // fill the failure message with thousands of words.
    const auto check = [&](const QString& word, int declCase) {
        ++words;
        const CompiledRuleRow* row = table.Match(word, declCase, nullptr, false);
        if (!row && unmatched.size() < 10)
            unmatched << word;
        return row;
    };
    // Positions count from the end of the word: index 4 is position 1 and stays а, while the loops
    // fill index 0 (position 5) to index 3 (position 2).
    QString word(5, QChar(u'а'));
    for (const QChar e : all)
        for (const QChar d : all)
            for (const QChar c : all)
                for (const QChar b : all) {
                    word[0] = e;
                    word[1] = d;
                    word[2] = c;
                    word[3] = b;
                    const CompiledRuleRow* row = check(word, 1);
                    // A row that reads five positions at most and has no condition matches just as
                    // well with a letter put in front, so longer words are tried only where the
                    // sixth letter or a condition could change the answer. For example, илища fits
                    // -ища {except -жилища}, whose condition fails once ж comes before it, and
                    // жилища then needs a row of its own.
                    if (row && (row->depth >= 6 || row->condCount > 0)) {
                        ++further;
                        for (const QChar f : all) {
                            check(f + word, 1);
                            // Case 2 is tried besides case 1 because conditions can depend on the
                            // case: the two -емена rows share out семена between case 2 and the
                            // other cases.
                            check(f + word, 2);
                        }
                    }
                }
    EXPECT_EQ(unmatched, QStringList());
    // Guards the inner loop: were depth or condCount no longer filled in, no six-letter word would
    // be tried and the test would still pass.
    EXPECT_GT(further, 100);
    // The five-letter words alone make 34 to the fourth power, 1336336, so this bound fails if a
    // loop or the alphabet shrinks.
    EXPECT_GT(words, 1300000);
    // семена in every case.
    for (int declCase = 0; declCase <= 6; ++declCase)
        EXPECT_TRUE(table.Match(QStringLiteral("семена"), declCase, nullptr, false)) << declCase;
}

// The examples and edge cases of the table in six cases: gender and animacy as
// written (kNW: not written), and the form for case 0.
TEST(LongWordA, Words)
{
    // Each entry lists cases 1 to 6, then gender, animacy and the case 0 form. The fourth form
    // shows the effect of animacy in the plural: острова keeps острова, while хозяева takes the
    // genitive хозяев. The case 0 form shows how much the outcome cuts off: хлеба loses only а,
    // but числа loses ла and leaves чис, to which case 2 adds ел for чисел. Pairs such as права
    // and оправа, or верста and перста, share an ending and differ only by length or first letter,
    // so keep both halves when changing their rows.
    ExpectWordForms(DeclineLongWordA, {
        // Feminine nouns: копейка and гривна, patronymics.
        {"копейка", {"копейка", "копейки", "копейке", "копейку", "копейкой", "копейке"}, 2, kNW, "копейк"},
        {"гривна", {"гривна", "гривны", "гривне", "гривну", "гривной", "гривне"}, 2, kNW, "гривн"},
        {"ивановна", {"ивановна", "ивановны", "ивановне", "ивановну", "ивановной", "ивановне"}, 2, kNW, "ивановн"},
        {"сергеевна",
         {"сергеевна", "сергеевны", "сергеевне", "сергеевну", "сергеевной", "сергеевне"}, 2, kNW, "сергеевн"},
        {"корова", {"корова", "коровы", "корове", "корову", "коровой", "корове"}, 2, kNW, "коров"},
        {"продажа", {"продажа", "продажи", "продаже", "продажу", "продажей", "продаже"}, 2, kNW, "продаж"},
        {"гостиница", {"гостиница", "гостиницы", "гостинице", "гостиницу", "гостиницей", "гостинице"}, 2, 1,
         "гостиниц"},
        // Plurals in -а.
        {"острова", {"острова", "островов", "островам", "острова", "островами", "островах"}, 4, kNW, "остров"},
        {"хлеба", {"хлеба", "хлебов", "хлебам", "хлеба", "хлебами", "хлебах"}, 4, kNW, "хлеб"},
        {"числа", {"числа", "чисел", "числам", "числа", "числами", "числах"}, 4, kNW, "чис"},
        {"кольца", {"кольца", "колец", "кольцам", "кольца", "кольцами", "кольцах"}, 4, kNW, "кол"},
        {"сердца", {"сердца", "сердец", "сердцам", "сердца", "сердцами", "сердцах"}, 4, kNW, "серд"},
        {"письма", {"письма", "писем", "письмам", "письма", "письмами", "письмах"}, 4, kNW, "пис"},
        {"стекла", {"стекла", "стекол", "стеклам", "стекла", "стеклами", "стеклах"}, 4, kNW, "стек"},
        {"волокна", {"волокна", "волокон", "волокнам", "волокна", "волокнами", "волокнах"}, 4, kNW, "волок"},
        {"пятна", {"пятна", "пятен", "пятнам", "пятна", "пятнами", "пятнах"}, 4, kNW, "пят"},
        {"ребра", {"ребра", "ребер", "ребрам", "ребра", "ребрами", "ребрах"}, 4, kNW, "реб"},
        // договора comes back as договоры in the nominative and the accusative.
        {"договора", {"договоры", "договоров", "договорам", "договоры", "договорами", "договорах"}, 4, kNW,
         "договор"},
        // Animate plurals and masculine nouns.
        {"хозяева", {"хозяева", "хозяев", "хозяевам", "хозяев", "хозяевами", "хозяевах"}, 4, 1, "хозяев"},
        {"сторожа", {"сторожа", "сторожей", "сторожам", "сторожей", "сторожами", "сторожах"}, 4, 1, "сторож"},
        {"ребята", {"ребята", "ребят", "ребятам", "ребят", "ребятами", "ребятах"}, 4, 1, "ребят"},
        {"профессора",
         {"профессора", "профессоров", "профессорам", "профессоров", "профессорами", "профессорах"}, 4, 1,
         "профессор"},
        {"коллега", {"коллега", "коллеги", "коллеге", "коллегу", "коллегой", "коллеге"}, 1, 1, "коллег"},
        {"юноша", {"юноша", "юноши", "юноше", "юношу", "юношей", "юноше"}, 1, 1, "юнош"},
        {"левша", {"левша", "левши", "левше", "левшу", "левшой", "левше"}, 1, 1, "левш"},
        {"дядька", {"дядька", "дядьки", "дядьке", "дядьку", "дядькой", "дядьке"}, 1, 1, "дядьк"},
        // The first letter: -орода, -душка, -опила, -ктора, -овеса, -ерста.
        {"города", {"города", "городов", "городам", "города", "городами", "городах"}, 4, kNW, "город"},
        {"борода", {"борода", "бороды", "бороде", "бороду", "бородой", "бороде"}, 2, kNW, "бород"},
        {"дедушка", {"дедушка", "дедушки", "дедушке", "дедушку", "дедушкой", "дедушке"}, 1, 1, "дедушк"},
        {"душка", {"душка", "душки", "душке", "душку", "душкой", "душке"}, 1, 1, "душк"},
        {"подушка", {"подушка", "подушки", "подушке", "подушку", "подушкой", "подушке"}, 2, 1, "подушк"},
        {"стропила", {"стропила", "стропил", "стропилам", "стропила", "стропилами", "стропилах"}, 4, kNW,
         "стропил"},
        {"топила", {"топила", "топилы", "топиле", "топилу", "топилой", "топиле"}, 2, kNW, "топил"}, // made up
        {"доктора", {"доктора", "докторов", "докторам", "докторов", "докторами", "докторах"}, 4, 1, "доктор"},
        {"директора", {"директора", "директоров", "директорам", "директоров", "директорами", "директорах"}, 4, 1,
         "директор"},
        {"сектора", {"сектора", "секторов", "секторам", "сектора", "секторами", "секторах"}, 4, kNW, "сектор"},
        {"трактора", {"трактора", "тракторов", "тракторам", "трактора", "тракторами", "тракторах"}, 4, kNW,
         "трактор"},
        {"словеса", {"словеса", "словес", "словесам", "словеса", "словесами", "словесах"}, 4, kNW, "словес"},
        {"толовеса", {"толовеса", "толовесы", "толовесе", "толовесу", "толовесой", "толовесе"}, 2, kNW,
         "толовес"}, // made up
        {"перста", {"перста", "перстов", "перстам", "перста", "перстами", "перстах"}, 4, 0, "перст"},
        {"верста", {"верста", "версты", "версте", "версту", "верстой", "версте"}, 2, kNW, "верст"},
        // The length: -права.
        {"права", {"права", "прав", "правам", "права", "правами", "правах"}, 4, kNW, "прав"},
        {"оправа", {"оправа", "оправы", "оправе", "оправу", "оправой", "оправе"}, 2, kNW, "оправ"},
        {"переправа", {"переправа", "переправы", "переправе", "переправу", "переправой", "переправе"}, 2, kNW,
         "переправ"},
        // Position 6: -жилища against the other -ища.
        {"жилища", {"жилища", "жилищ", "жилищам", "жилища", "жилищами", "жилищах"}, 4, kNW, "жилищ"},
        {"силища", {"силища", "силищи", "силище", "силищу", "силищей", "силище"}, 2, kNW, "силищ"},
        // семена: семян in the genitive alone; темена is no exception.
        {"семена", {"семена", "семян", "семенам", "семена", "семенами", "семенах"}, 4, kNW, "семен"},
        {"темена", {"темена", "темен", "теменам", "темена", "теменами", "теменах"}, 4, kNW, "темен"},
        {"времена", {"времена", "времен", "временам", "времена", "временами", "временах"}, 4, kNW, "времен"},
        // The numerals: the whole word is replaced; case 0 returns it unchanged.
        {"триста", {"триста", "трехсот", "тремстам", "триста", "тремястами", "трехстах"}, 4, kNW},
        {"четыреста",
         {"четыреста", "четырехсот", "четыремстам", "четыреста", "четырьмястами", "четырехстах"}, 4, kNW},
        // Surnames in -ова take the noun rows.
        {"иванова", {"иванова", "ивановы", "иванове", "иванову", "ивановой", "иванове"}, 2, kNW, "иванов"},
        {"петрова", {"петрова", "петровов", "петровам", "петрова", "петровами", "петровах"}, 4, kNW, "петров"},
        // Unchanged, nothing written.
        {"медиа", {}},   // a vowel before -а
        {"пицца", {}},   // -цца
        {"корoва", {}},  // a Latin о
        {"короВа", {}},  // an upper-case В before -а is no letter
    });
}

// The corrections of the table: the word, the forms and the values the table gave
// wrongly (see the corrections in the handler's file).
TEST(LongWordA, Corrections)
{
    // These words go through the handler with the corrections in force. The last group checks that
    // no correction reaches too far: женщина ends in -щина like мужчина, ракита in -кита like
    // никита and тесьма in -ьма like кузьма, yet all three must stay feminine with no animacy
    // written. четыреста plays the same part for береста among the words above.
    ExpectWordForms(DeclineLongWordA, {
        // Not the forms of четыреста or триста.
        {"береста", {"береста", "бересты", "бересте", "бересту", "берестой", "бересте"}, 2, kNW, "берест"},
        // Plurals like жилища.
        {"училища", {"училища", "училищ", "училищам", "училища", "училищами", "училищах"}, 4, kNW, "училищ"},
        {"хранилища", {"хранилища", "хранилищ", "хранилищам", "хранилища", "хранилищами", "хранилищах"}, 4, kNW,
         "хранилищ"},
        {"кладбища", {"кладбища", "кладбищ", "кладбищам", "кладбища", "кладбищами", "кладбищах"}, 4, kNW,
         "кладбищ"},
        {"сокровища", {"сокровища", "сокровищ", "сокровищам", "сокровища", "сокровищами", "сокровищах"}, 4, kNW,
         "сокровищ"},
        // Plurals of persons: accusative like the genitive.
        {"инспектора",
         {"инспектора", "инспекторов", "инспекторам", "инспекторов", "инспекторами", "инспекторах"}, 4, 1,
         "инспектор"},
        {"редактора", {"редактора", "редакторов", "редакторам", "редакторов", "редакторами", "редакторах"}, 4, 1,
         "редактор"},
        {"конструктора",
         {"конструктора", "конструкторов", "конструкторам", "конструкторов", "конструкторами", "конструкторах"},
         4, 1, "конструктор"},
        {"корректора",
         {"корректора", "корректоров", "корректорам", "корректоров", "корректорами", "корректорах"}, 4, 1,
         "корректор"},
        // Masculine and animate.
        {"мужчина", {"мужчина", "мужчины", "мужчине", "мужчину", "мужчиной", "мужчине"}, 1, 1, "мужчин"},
        {"никита", {"никита", "никиты", "никите", "никиту", "никитой", "никите"}, 1, 1, "никит"},
        {"кузьма", {"кузьма", "кузьмы", "кузьме", "кузьму", "кузьмой", "кузьме"}, 1, 1, "кузьм"},
        // Neighbours on their own rows.
        {"женщина", {"женщина", "женщины", "женщине", "женщину", "женщиной", "женщине"}, 2, kNW, "женщин"},
        {"ракита", {"ракита", "ракиты", "раките", "ракиту", "ракитой", "раките"}, 2, kNW, "ракит"},
        {"тесьма", {"тесьма", "тесьмы", "тесьме", "тесьму", "тесьмой", "тесьме"}, 2, kNW, "тесьм"},
    });
}

// The condition "except -X" and "not the word X in case N": what they match and
// how the structural checks read them.
TEST(LongWordA, ExceptEndingAndNotWordInCase)
{
    const CompiledRuleTable& table = LongWordARules();
    const CompiledRuleRow* ischa = nullptr;
    const CompiledRuleRow* zhilischa = nullptr;
    const CompiledRuleRow* semena = nullptr;
    const CompiledRuleRow* emena = nullptr;
    for (const CompiledRuleRow& row : table.rows()) {
        // A correction can have an ending much like a table row's; only rows of the table as
        // written are wanted here.
        if (row.correction)
            continue;
        // Rows are found by their text, so rewording a condition or its description leaves the
        // pointer null.
        const QString text = table.RowText(row);
        if (text == QStringLiteral("-ища {except -жилища}"))
            ischa = &row;
        else if (text == QStringLiteral("-жилища"))
            zhilischa = &row;
        else if (text == QStringLiteral("-емена {the word is \"семена\"; case 2}"))
            semena = &row;
        else if (text == QStringLiteral("-емена {not the word \"семена\" in case 2}"))
            emena = &row;
    }
    // Must be an ASSERT: the checks below dereference all four pointers.
    ASSERT_TRUE(ischa && zhilischa && semena && emena);
    // RowMatches asks one row alone, so the answer does not depend on which other rows the table
    // has or on their order.
    EXPECT_TRUE(table.RowMatches(*ischa, QStringLiteral("силища"), 1, nullptr));
    EXPECT_FALSE(table.RowMatches(*ischa, QStringLiteral("жилища"), 1, nullptr));
    EXPECT_FALSE(table.RowMatches(*ischa, QStringLiteral("общежилища"), 1, nullptr));
    EXPECT_TRUE(table.RowMatches(*ischa, QStringLiteral("жилищища"), 1, nullptr)); // only the end counts
    // Both rows end in -ища, so the overlap check has to take the exception into account to tell
    // them apart.
    EXPECT_FALSE(RuleRowsOverlap(table, *ischa, *zhilischa));
    for (int declCase = 0; declCase <= 6; ++declCase) {
        // The two rows must complement each other for семена: if both matched in some case the
        // table would be ambiguous, and if neither did the word would have no row. темена has to
        // stay with the second row even in case 2.
        EXPECT_EQ(table.RowMatches(*semena, QStringLiteral("семена"), declCase, nullptr), declCase == 2);
        EXPECT_EQ(table.RowMatches(*emena, QStringLiteral("семена"), declCase, nullptr), declCase != 2);
        EXPECT_TRUE(table.RowMatches(*emena, QStringLiteral("темена"), declCase, nullptr));
    }
    // The endings are identical here; only the word and the case keep the rows apart.
    EXPECT_FALSE(RuleRowsOverlap(table, *semena, *emena));

    // A row without the exception would overlap -жилища.
    const RuleRow rows[] = {
        {u"-ища", {}, RuleUnchanged()},
        {u"-жилища", {}, RuleUnchanged(4)},
        {u"-л?ща", {ExceptEnding(u"жилища")}, RuleUnchanged(2)},
    };
    const CompiledRuleTable plain(RuleTable{"Test", RuleNotation::Disjoint, rows});
    // силища meets both -ища and -л?ща, hence the second pair. The pair of -жилища and -л?ща is
    // absent because the exception removes the only ending they could share. The texts are
    // compared exactly, including which row of a pair is named first.
    EXPECT_EQ(OverlappingRuleRows(plain), QStringList({
        "-жилища | -ища",
        "-ища | -л?ща {except -жилища}",
    }));
}

// Capitals and Latin letters equal no letter: the first letter of -душка counts
// only in lower case (the callers pass lower-case words).
TEST(LongWordA, CapitalsAndLatinLetters)
{
    // Goes in through DeclineWordInDeclCase rather than the handler. Копейка still declines
    // because its row looks at the ending alone, but Дедушка gets gender 2 instead of the 1 of
    // дедушка, since Д does not count as д. The blanks around семена are gone from the forms, and
    // the genitive семян shows that the whole-word condition is still met.
    ExpectWordForms(DeclineWordInDeclCase, {
        {"Копейка", {"Копейка", "Копейки", "Копейке", "Копейку", "Копейкой", "Копейке"}, 2, kNW, "Копейк"},
        {"Дедушка", {"Дедушка", "Дедушки", "Дедушке", "Дедушку", "Дедушкой", "Дедушке"}, 2, 1, "Дедушк"},
        {" семена ", {"семена", "семян", "семенам", "семена", "семенами", "семенах"}, 4, kNW, "семен"},
        {"КОРОВА", {}},
    });
}

TEST(LongWordA, TraceNamesTheRow)
{
    struct TraceCase {
        QString word;
        int fieldCase;
        // The row's text as RowText gives it, with "fix: " in front when a correction decided.
        QString rule;
    };
    // Neighbouring words are chosen to land on different rows: семена changes row with the case,
    // силища and жилища part at the exception, and береста takes the correction while четыреста
    // stays on the table's own row. медиа shows that a word left unchanged is decided by a row as
    // well.
    const std::vector<TraceCase> cases = {
        {"корова", 2, "-[^дт]рова"},
        {"семена", 2, "-емена {the word is \"семена\"; case 2}"},
        {"семена", 3, "-емена {not the word \"семена\" in case 2}"},
        {"дедушка", 2, "-душка {first letter д}"},
        {"подушка", 2, "-душка {first letter not д}"},
        {"права", 2, "-права {length 5}"},
        {"силища", 2, "-ища {except -жилища}"},
        {"жилища", 2, "-жилища"},
        {"училища", 2, "fix: -[нч]илища"},
        {"береста", 2, "fix: -реста {the word is not \"четыреста\"}"},
        {"четыреста", 2, "-реста"},
        {"медиа", 2, "-[^бвгджзклмнпрстфхцчшщ]а"},
    };
    for (const TraceCase& c : cases) {
        // A fresh trace for each word, so a rule left from the previous word cannot pass for this
        // one's.
        DeclRuleTrace trace;
        SetDeclRuleTrace(&trace);
        DeclineWord(c.word, c.fieldCase, nullptr, nullptr, nullptr);
        // The trace is a local object, so the pointer has to be cleared before the loop body ends,
        // or later declensions would write to a destroyed object. The checks come after this for
        // the same reason.
        SetDeclRuleTrace(nullptr);
        EXPECT_EQ(trace.handler, "DeclineLongWordA") << c.word.toStdString();
        EXPECT_EQ(trace.rule, c.rule) << c.word.toStdString();
    }
}

} // namespace
