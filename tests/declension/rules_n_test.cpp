// DeclineLongWordN: the table's structure, its coverage of words of four or more
// letters, its words in every case (the -ин kinds, the length of -антон), the
// probe stems and the corrections.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "rulecoverage.h"
#include "ruletabletesting.h"

namespace {

// Checks the declension of words in -н of four or more letters, where alike endings serve people,
// things and possessive forms. The structure and coverage tests read the rule table, and the word
// tests compare the forms, gender and animacy that DeclineLongWordN gives. The trace test then
// names the deciding row and shows what the table would say without its corrections. Its last part
// runs DeclineWord with a trace set, to check that a word in -н reaches this handler.
TEST(LongWordN, TableStructure)
{
    // Decl0_Ogo_Omu_Ogo_Ym_Om gives adjective endings, as in пушкин, пушкиного. The single
    // Decl0_A_U_0_Ym_E row differs from the common inanimate noun pattern in the instrumental
    // alone: калининым, where a noun has хинином. The counts add up to the 277 rows below.
    ExpectRuleTableStructure(LongWordNRules(), {
        {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 102},
        {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 154},
        {"unchanged; gender —; animacy —", 16},
        {"Decl0_Ogo_Omu_Ogo_Ym_Om; gender 1; animacy 1", 4},
        {"Decl0_A_U_0_Ym_E; gender 1; animacy 0", 1},
    });
    EXPECT_EQ(LongWordNRules().table().rows.size(), 277u);
    EXPECT_EQ(LongWordNRules().table().corrections.size(), 5u);
}

TEST(LongWordN, EveryWordOfFourOrMoreLettersMatchesARow)
{
    int words = 0;
    EXPECT_EQ(UncoveredRuleWords(LongWordNRules(), u'н', {"о", "ма"}, &words), QStringList());
    // An empty list of gaps proves little if few words were tried, hence the floor on their
    // number.
    EXPECT_GT(words, 1000);
}

// The fourth form follows the animacy: капитан has капитана with 1, диван keeps диван with 0. No
// row gives a shorter case 0 string, because the endings are added to the whole word.
TEST(LongWordN, Words)
{
    // The ending -ом changes its case between the two patterns: капитаном is instrumental, but
    // пушкином is prepositional, with пушкиным as its instrumental. казан stands next to фазан and
    // сазан because the correction for those two must not reach it; its к is outside the class
    // [фс].
    ExpectWordForms(DeclineLongWordN, {
        {"капитан", {"капитан", "капитана", "капитану", "капитана", "капитаном", "капитане"}, 1, 1},
        {"диван", {"диван", "дивана", "дивану", "диван", "диваном", "диване"}, 1, 0},
        {"богдан", {"богдан", "богдана", "богдану", "богдана", "богданом", "богдане"}, 1, 1},
        {"степан", {"степан", "степана", "степану", "степана", "степаном", "степане"}, 1, 1},
        {"великан", {"великан", "великана", "великану", "великана", "великаном", "великане"}, 1, 1},
        {"барабан", {"барабан", "барабана", "барабану", "барабан", "барабаном", "барабане"}, 1, 0},
        {"манекен", {"манекен", "манекена", "манекену", "манекен", "манекеном", "манекене"}, 1, 0},
        {"семён", {"семён", "семёна", "семёну", "семёна", "семёном", "семёне"}, 1, 1},
        {"семен", {"семен", "семена", "семену", "семена", "семеном", "семене"}, 1, 1},
        {"мирон", {"мирон", "мирона", "мирону", "мирона", "мироном", "мироне"}, 1, 1},
        {"валентин", {"валентин", "валентина", "валентину", "валентина", "валентином", "валентине"}, 1, 1},
        {"константин", {"константин", "константина", "константину", "константина", "константином", "константине"}, 1, 1},
        {"гражданин", {"гражданин", "гражданина", "гражданину", "гражданина", "гражданином", "гражданине"}, 1, 1},
        {"хинин", {"хинин", "хинина", "хинину", "хинин", "хинином", "хинине"}, 1, 0},
        {"фомин", {"фомин", "фомина", "фомину", "фомин", "фомином", "фомине"}, 1, 0},
        {"бульон", {"бульон", "бульона", "бульону", "бульон", "бульоном", "бульоне"}, 1, 0},
        {"батальон", {"батальон", "батальона", "батальону", "батальон", "батальоном", "батальоне"}, 1, 0},
        {"каньон", {"каньон", "каньона", "каньону", "каньон", "каньоном", "каньоне"}, 1, 0},
        // Lengths: антон of five letters only.
        {"антон", {"антон", "антона", "антону", "антона", "антоном", "антоне"}, 1, 1},
        {"кантон", {"кантон", "кантона", "кантону", "кантон", "кантоном", "кантоне"}, 1, 0},
        // Possessive forms: adjective endings; -линин: instrumental -ым.
        {"пушкин", {"пушкин", "пушкиного", "пушкиному", "пушкиного", "пушкиным", "пушкином"}, 1, 1},
        {"мамин", {"мамин", "маминого", "маминому", "маминого", "маминым", "мамином"}, 1, 1},
        {"бабушкин", {"бабушкин", "бабушкиного", "бабушкиному", "бабушкиного", "бабушкиным", "бабушкином"}, 1, 1},
        {"калинин", {"калинин", "калинина", "калинину", "калинин", "калининым", "калинине"}, 1, 0},
        // Corrections: компаньон and почтальон are people.
        {"компаньон", {"компаньон", "компаньона", "компаньону", "компаньона", "компаньоном", "компаньоне"}, 1, 1},
        {"почтальон", {"почтальон", "почтальона", "почтальону", "почтальона", "почтальоном", "почтальоне"}, 1, 1},
        {"фазан", {"фазан", "фазана", "фазану", "фазана", "фазаном", "фазане"}, 1, 1},
        {"сазан", {"сазан", "сазана", "сазану", "сазана", "сазаном", "сазане"}, 1, 1},
        {"казан", {"казан", "казана", "казану", "казан", "казаном", "казане"}, 1, 0},
        {"орангутан", {"орангутан", "орангутана", "орангутану", "орангутана", "орангутаном", "орангутане"}, 1, 1},
        // Unchanged, nothing written.
        {"времён", {}},  // -[^с]емён
        {"капиТан", {}}, // a capital 3rd letter
        {"капитaн", {}}, // a Latin а
        {"гимн", {}},    // -[^аеёзийноруыья]н
    });
}

// The -ы handler's probe stems (four letters), case 0.
TEST(LongWordN, FourLetterProbeStems)
{
    // Four letters just fill a pattern such as -[^аио]рон: the к of крон meets the class, while
    // the и of мирон does not, and that word is animate. салон ends in -алон, so the correction
    // for слон leaves it with animacy 0.
    ExpectWordForms(DeclineLongWordN, {
        {"крон", {"крон", "крона", "крону", "крон", "кроном", "кроне"}, 1, 0},
        {"клон", {"клон", "клона", "клону", "клон", "клоном", "клоне"}, 1, 0},
        {"план", {"план", "плана", "плану", "план", "планом", "плане"}, 1, 0},
        {"пион", {"пион", "пиона", "пиону", "пион", "пионом", "пионе"}, 1, 0},
        {"клён", {}},
        // Correction: слон (of слоны) is an animal; the table's -[вгдйлнпхшь]он gives 0.
        {"слон", {"слон", "слона", "слону", "слона", "слоном", "слоне"}, 1, 1},
        {"салон", {"салон", "салона", "салону", "салон", "салоном", "салоне"}, 1, 0},
    });
}

TEST(LongWordN, TraceNamesTheRow)
{
    const CompiledRuleTable& table = LongWordNRules();
    // The length is that of the whole word. Without it кантон, which also ends in -антон, would be
    // declined as the animate антон and get the accusative кантона.
    EXPECT_EQ(DecidingRuleRow(table, "антон"), "-антон {length 5}");
    EXPECT_EQ(DecidingRuleRow(table, "кантон"), "-антон {length ≥ 6}");
    EXPECT_EQ(DecidingRuleRow(table, "крон"), "-[^аио]рон");
    EXPECT_EQ(DecidingRuleRow(table, "калинин"), "-линин");
    // The class lists small letters only, so a capital Т counts as an unlisted character and the
    // word stays unchanged.
    EXPECT_EQ(DecidingRuleRow(table, "капиТан"), "-[^бвгдежзиклмпрстфхцч]ан");
    EXPECT_EQ(DecidingRuleRow(table, "великан"), "-[лрт]икан");
    // There is no field for the table's own outcome because it is the same for each word here and
    // is checked as one string in the loop.
    struct Fix {
        QString word;
        QString fix;
    };
    // These six words reach all five corrections, since фазан and сазан share one.
    for (const Fix& f : std::vector<Fix>{{"компаньон", "fix: -паньон"}, {"почтальон", "fix: -чтальон"},
                                         {"слон", "fix: -слон {length 4}"}, {"фазан", "fix: -[фс]азан"},
                                         {"сазан", "fix: -[фс]азан"}, {"орангутан", "fix: -гутан"}}) {
        EXPECT_EQ(DecidingRuleRow(table, f.word), f.fix);
        // Without its correction each of these words would keep the nominative as its accusative,
        // слон in place of слона. A failure here means that the table row has changed, and the
        // correction may then no longer be needed.
        EXPECT_EQ(TableOutcome(table, f.word), "Decl0_A_U_0_Om_E; gender 1; animacy 0") << f.word.toStdString();
    }

    DeclRuleTrace trace;
    SetDeclRuleTrace(&trace);
    DeclineWord("капитан", 4, nullptr, nullptr, nullptr);
    // Unset the pointer while the trace still exists, so that no later call writes through it.
    SetDeclRuleTrace(nullptr);
    EXPECT_EQ(trace.handler, "DeclineLongWordN");
    EXPECT_EQ(trace.rule, "-питан");
}

} // namespace
