// DeclineLongWordL: the table's structure, its coverage of words of four or more
// letters, its words in every case (the fleeting е and о, the first letter of
// -нерал), the probe stems and the corrections.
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

// Checks how words in -л of four or more letters decline, from the rule table up to DeclineWord.
// The structure and coverage tests look at the compiled table, the word tests compare what
// DeclineLongWordL returns and writes, and the trace test names the row or correction that
// decided. A wrong form can thus be followed from a word list back to its row. The trace test
// works through a shared trace pointer, which has to be set before the call and cleared after it.
TEST(LongWordL, TableStructure)
{
    // In DeclEl_La_Lu_El_Lom_Le the vowel stays in the nominative and accusative and drops
    // elsewhere: котел, котла. Two outcomes leave the word unchanged, but one of them still writes
    // gender 1; that is what parts осёл from орёл in the probe stems. The counts add up to the 97
    // rows below, with the corrections left out.
    ExpectRuleTableStructure(LongWordLRules(), {
        {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 25},
        {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 40},
        {"unchanged; gender —; animacy —", 11},
        {"DeclEl_La_Lu_La_Lom_Le; gender 1; animacy 1", 4},
        {"DeclEl_La_Lu_El_Lom_Le; gender 1; animacy 0", 7},
        {"unchanged; gender 1; animacy —", 4},
        {"DeclOl_La_Lu_Ol_Lom_Le; gender 1; animacy 0", 4},
        {"DeclOl_La_Lu_Ol_Lom_Le; gender 1; animacy 1", 1},
        {"DeclOl_La_Lu_La_Lom_Le; gender 1; animacy 1", 1},
    });
    EXPECT_EQ(LongWordLRules().table().rows.size(), 97u);
    EXPECT_EQ(LongWordLRules().table().corrections.size(), 6u);
}

TEST(LongWordL, EveryWordOfFourOrMoreLettersMatchesARow)
{
    int words = 0;
    // The м matters because the two -нерал rows are told apart by that first letter.
    EXPECT_EQ(UncoveredRuleWords(LongWordLRules(), u'л', {"о", "м", "ма"}, &words), QStringList());
    EXPECT_GT(words, 1000);
}

// Animacy shows in the accusative: генерал gives генерала, while минерал stays as it is. Both end
// in -нерал, so the first letter alone parts them, and a capital one counts as a different letter.
TEST(LongWordL, Words)
{
    // A last string is given where the vowel drops: посол has пос, to which ла, лу and лом are
    // added. Where the vowel stays, as in новосёл, there is none. An empty list of forms with
    // gender 1, as for узёл, means that the word comes back unchanged in each case but its gender
    // is still written.
    ExpectWordForms(DeclineLongWordL, {
        // First letters: -нерал.
        {"генерал", {"генерал", "генерала", "генералу", "генерала", "генералом", "генерале"}, 1, 1},
        {"минерал", {"минерал", "минерала", "минералу", "минерал", "минералом", "минерале"}, 1, 0},
        {"Минерал", {"Минерал", "Минерала", "Минералу", "Минерала", "Минералом", "Минерале"}, 1, 1}, // М is not м
        {"кардинал", {"кардинал", "кардинала", "кардиналу", "кардинала", "кардиналом", "кардинале"}, 1, 1},
        {"журнал", {"журнал", "журнала", "журналу", "журнал", "журналом", "журнале"}, 1, 0},
        {"скандал", {"скандал", "скандала", "скандалу", "скандал", "скандалом", "скандале"}, 1, 0},
        {"кирилл", {"кирилл", "кирилла", "кириллу", "кирилла", "кириллом", "кирилле"}, 1, 1},
        {"консул", {"консул", "консула", "консулу", "консула", "консулом", "консуле"}, 1, 1},
        {"есаул", {"есаул", "есаула", "есаулу", "есаула", "есаулом", "есауле"}, 1, 1},
        {"крокодил", {"крокодил", "крокодила", "крокодилу", "крокодила", "крокодилом", "крокодиле"}, 1, 1},
        {"апостол", {"апостол", "апостола", "апостолу", "апостола", "апостолом", "апостоле"}, 1, 1},
        {"буйвол", {"буйвол", "буйвола", "буйволу", "буйвола", "буйволом", "буйволе"}, 1, 1},
        {"глагол", {"глагол", "глагола", "глаголу", "глагол", "глаголом", "глаголе"}, 1, 0},
        {"ангел", {"ангел", "ангела", "ангелу", "ангела", "ангелом", "ангеле"}, 1, 1},
        // Fleeting е and о: case 0 returns the word less its last two letters.
        {"посол", {"посол", "посла", "послу", "посла", "послом", "после"}, 1, 1, "пос"},
        {"чехол", {"чехол", "чехла", "чехлу", "чехол", "чехлом", "чехле"}, 1, 0, "чех"},
        {"дятел", {"дятел", "дятла", "дятлу", "дятла", "дятлом", "дятле"}, 1, 1, "дят"},
        {"павел", {"павел", "павла", "павлу", "павла", "павлом", "павле"}, 1, 1, "пав"},
        {"котел", {"котел", "котла", "котлу", "котел", "котлом", "котле"}, 1, 0, "кот"},
        // ё before л becomes е, the nominative included.
        {"котёл", {"котел", "котла", "котлу", "котел", "котлом", "котле"}, 1, 0, "кот"},
        {"козёл", {"козел", "козла", "козлу", "козла", "козлом", "козле"}, 1, 1, "коз"},
        {"новосёл", {"новосёл", "новосёла", "новосёлу", "новосёла", "новосёлом", "новосёле"}, 1, 1},
        // -зёл, -сёл other than -козёл, -восёл: gender 1, the animacy left alone.
        {"посёл", {}, 1, kNotWritten},
        {"узёл", {}, 1, kNotWritten},
        // Corrections.
        {"символ", {"символ", "символа", "символу", "символ", "символом", "символе"}, 1, 0},
        {"произвол", {"произвол", "произвола", "произволу", "произвол", "произволом", "произволе"}, 1, 0},
        {"ствол", {"ствол", "ствола", "стволу", "ствол", "стволом", "стволе"}, 1, 0},
        {"сокол", {"сокол", "сокола", "соколу", "сокола", "соколом", "соколе"}, 1, 1},
        {"раскол", {"раскол", "раскола", "расколу", "раскол", "расколом", "расколе"}, 1, 0},
        {"пепел", {"пепел", "пепла", "пеплу", "пепел", "пеплом", "пепле"}, 1, 0, "пеп"},
        {"щегол", {"щегол", "щегла", "щеглу", "щегла", "щеглом", "щегле"}, 1, 1, "щег"},
        {"профессионал", {"профессионал", "профессионала", "профессионалу", "профессионала", "профессионалом", "профессионале"}, 1, 1},
        {"вандал", {"вандал", "вандала", "вандалу", "вандала", "вандалом", "вандале"}, 1, 1},
        // Unchanged, nothing written.
        {"генеРал", {}}, // a capital 3rd letter
        {"генеpал", {}}, // a Latin р
        {"шпудл", {}},   // -[^аеёиклосуы]л
    });
}

// The -ы handler's probe stems (four letters), case 0: the 5th letter is missing.
TEST(LongWordL, FourLetterProbeStems)
{
    // A class that shuts out a letter must also accept a missing one, or стол would not fit
    // -[^о]стол. The о is shut out because of words such as апостол, which is animate.
    ExpectWordForms(DeclineLongWordL, {
        {"стол", {"стол", "стола", "столу", "стол", "столом", "столе"}, 1, 0},
        {"осёл", {}, 1, kNotWritten}, // -[^в]осёл: gender only
        {"орёл", {}},                 // -[^зст]ёл: nothing written
    });
}

TEST(LongWordL, TraceNamesTheRow)
{
    const CompiledRuleTable& table = LongWordLRules();
    EXPECT_EQ(DecidingRuleRow(table, "генерал"), "-нерал {first letter not м}");
    EXPECT_EQ(DecidingRuleRow(table, "минерал"), "-нерал {first letter м}");
    EXPECT_EQ(DecidingRuleRow(table, "стол"), "-[^о]стол");
    // The capital Р is not among the small letters listed in the class, so the word falls to the
    // row that takes what is left and stays unchanged.
    EXPECT_EQ(DecidingRuleRow(table, "генеРал"), "-[^бвгдежзикмнпрстуфхчш]ал");
    struct Fix {
        QString word;
        QString fix;
        // What the table gives when the correction is left out. For символ that is the
        // vowel-dropping outcome, which would make симвла in the genitive; for щегол only the
        // accusative differs, щегол against щегла.
        QString tableOutcome;
    };
    // These seven words reach all six corrections, as символ and ствол share one. Its class [^йя]
    // keeps буйвол, an animal, out of it.
    const std::vector<Fix> fixes = {
        {"символ", "fix: -[^йя]вол", "DeclOl_La_Lu_Ol_Lom_Le; gender 1; animacy 0"},
        {"ствол", "fix: -[^йя]вол", "DeclOl_La_Lu_Ol_Lom_Le; gender 1; animacy 0"},
        {"сокол", "fix: -сокол", "Decl0_A_U_0_Om_E; gender 1; animacy 0"},
        {"пепел", "fix: -пепел", "Decl0_A_U_0_Om_E; gender 1; animacy 0"},
        {"щегол", "fix: -щегол", "DeclOl_La_Lu_Ol_Lom_Le; gender 1; animacy 1"},
        {"профессионал", "fix: -сионал", "Decl0_A_U_0_Om_E; gender 1; animacy 0"},
        {"вандал", "fix: -вандал", "Decl0_A_U_0_Om_E; gender 1; animacy 0"},
    };
    for (const Fix& f : fixes) {
        EXPECT_EQ(DecidingRuleRow(table, f.word), f.fix);
        EXPECT_EQ(TableOutcome(table, f.word), f.tableOutcome) << f.word.toStdString();
    }

    DeclRuleTrace trace;
    // The trace is a local reached through a pointer that outlives this test, so it must be unset
    // before the test ends; a later call would otherwise write to a dead object.
    SetDeclRuleTrace(&trace);
    // This goes through DeclineWord, not the handler, so that the check on trace.handler also
    // covers the choice of handler by the word's ending.
    DeclineWord("посол", 2, nullptr, nullptr, nullptr);
    SetDeclRuleTrace(nullptr);
    EXPECT_EQ(trace.handler, "DeclineLongWordL");
    EXPECT_EQ(trace.rule, "-посол");
}

} // namespace
