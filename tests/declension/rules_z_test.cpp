// DeclineLongWordZ: the table's structure, its coverage of words of four or more
// letters, its words in every case (the stem "дикоо") and the probe stems.
#include <QStringList>
#include <gtest/gtest.h>

#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "rulecoverage.h"
#include "ruletabletesting.h"

namespace {

// Pins down how words ending in з are declined, both through the table as data and through the
// handler that applies it. The structure and coverage tests read the table directly, so a lost row
// or a gap shows up without declining a word. The word tests run the handler and compare forms,
// gender and animacy. The trace test compares the text of the deciding row, which catches a right
// form reached through the wrong row.
TEST(LongWordZ, TableStructure)
{
    // Rows are grouped by outcome: the ending builder with the gender and animacy written. A dash
    // stands for a value the row leaves untouched.
    ExpectRuleTableStructure(LongWordZRules(), {
        {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 38},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 16},
        {"unchanged; gender —; animacy —", 13},
    });
    // The three counts above add up to this total, 38 + 16 + 13 = 67, so adding or removing a row
    // means changing both.
    EXPECT_EQ(LongWordZRules().table().rows.size(), 67u);
    EXPECT_TRUE(LongWordZRules().table().corrections.empty());
}

TEST(LongWordZ, EveryWordOfFourOrMoreLettersMatchesARow)
{
    int words = 0;
    EXPECT_EQ(UncoveredRuleWords(LongWordZRules(), u'з', {"о", "ма", "дикоо"}, &words), QStringList());
    // An empty list would also come back if no word had been tried; the count rules that out.
    EXPECT_GT(words, 1000);
}

TEST(LongWordZ, Words)
{
    // Animacy shows in the fourth form: 1 repeats the second form (дикообраза), 0 repeats the
    // first (прообраз).
    ExpectWordForms(DeclineLongWordZ, {
        // The stem "дикоо", looked for only in words ending -образ.
        {"дикообраз", {"дикообраз", "дикообраза", "дикообразу", "дикообраза", "дикообразом", "дикообразе"}, 1, 1},
        {"прообраз", {"прообраз", "прообраза", "прообразу", "прообраз", "прообразом", "прообразе"}, 1, 0},
        {"образ", {"образ", "образа", "образу", "образ", "образом", "образе"}, 1, 0},
        {"водолаз", {"водолаз", "водолаза", "водолазу", "водолаза", "водолазом", "водолазе"}, 1, 1},
        {"блюдолиз", {"блюдолиз", "блюдолиза", "блюдолизу", "блюдолиза", "блюдолизом", "блюдолизе"}, 1, 1},
        {"головорез", {"головорез", "головореза", "головорезу", "головореза", "головорезом", "головорезе"}, 1, 1},
        {"анализ", {"анализ", "анализа", "анализу", "анализ", "анализом", "анализе"}, 1, 0},
        {"паровоз", {"паровоз", "паровоза", "паровозу", "паровоз", "паровозом", "паровозе"}, 1, 0},
        {"союз", {"союз", "союза", "союзу", "союз", "союзом", "союзе"}, 1, 0},
        {"ирокез", {"ирокез", "ирокеза", "ирокезу", "ирокеза", "ирокезом", "ирокезе"}, 1, 1},
        {"маркиз", {"маркиз", "маркиза", "маркизу", "маркиза", "маркизом", "маркизе"}, 1, 1},
        {"виртуоз", {"виртуоз", "виртуоза", "виртуозу", "виртуоза", "виртуозом", "виртуозе"}, 1, 1},
        {"француз", {"француз", "француза", "французу", "француза", "французом", "французе"}, 1, 1},
        {"карапуз", {"карапуз", "карапуза", "карапузу", "карапуза", "карапузом", "карапузе"}, 1, 1},
        {"завхоз", {"завхоз", "завхоза", "завхозу", "завхоза", "завхозом", "завхозе"}, 1, 1},
        {"колхоз", {"колхоз", "колхоза", "колхозу", "колхоз", "колхозом", "колхозе"}, 1, 0},
        {"ксёндз", {"ксёндз", "ксёндза", "ксёндзу", "ксёндза", "ксёндзом", "ксёндзе"}, 1, 1},
        {"указ", {"указ", "указа", "указу", "указ", "указом", "указе"}, 1, 0},
        // Unchanged, nothing written.
        {"морз", {}},    // -[^е]рз
        {"диваз", {}},   // -[вдезйносуф]аз
        {"гааз", {}},    // -[^бвгдежзийклмнопрстуфх][ао]з
        {"обраЗз", {}},  // a capital 2nd letter: -[^адеёиоруыюя]з
        {"дикоoбраз", {"дикоoбраз", "дикоoбраза", "дикоoбразу", "дикоoбраз", "дикоoбразом", "дикоoбразе"}, 1, 0}, // a Latin о before браз: -[^о]браз
    });
}

// The -ы handler's probe stems (four letters), case 0: no 5th letter, so the rows
// that single out an animate word do not apply.
TEST(LongWordZ, FourLetterProbeStems)
{
    // Length alone can change the outcome: глаз keeps its first form in the fourth place, while
    // водолаз, also ending -лаз, takes -а there.
    ExpectWordForms(DeclineLongWordZ, {
        {"глаз", {"глаз", "глаза", "глазу", "глаз", "глазом", "глазе"}, 1, 0},
        {"срез", {"срез", "среза", "срезу", "срез", "срезом", "срезе"}, 1, 0},
        {"обоз", {"обоз", "обоза", "обозу", "обоз", "обозом", "обозе"}, 1, 0},
        {"эхоз", {"эхоз", "эхоза", "эхозу", "эхоз", "эхозом", "эхозе"}, 1, 0}, // -[ух]оз {length 4}
        {"груз", {"груз", "груза", "грузу", "груз", "грузом", "грузе"}, 1, 0},
    });
}

TEST(LongWordZ, TraceNamesTheRow)
{
    const CompiledRuleTable& table = LongWordZRules();
    EXPECT_EQ(DecidingRuleRow(table, "дикообраз"), "-образ {length ≥ 5; contains \"дикоо\"}");
    EXPECT_EQ(DecidingRuleRow(table, "прообраз"), "-образ {length ≥ 5; does not contain \"дикоо\"}");
    EXPECT_EQ(DecidingRuleRow(table, "глаз"), "-л[аи]з {length 4}");
    // A word left unchanged still has a deciding row, so its row text is not empty.
    EXPECT_EQ(DecidingRuleRow(table, "морз"), "-[^е]рз");

    DeclRuleTrace trace;
    SetDeclRuleTrace(&trace);
    // The returned form is ignored. Going through DeclineWord shows that a word ending in з
    // reaches this handler.
    DeclineWord("водолаз", 4, nullptr, nullptr, nullptr);
    // The registered pointer refers to a local, so it is cleared before the trace goes out of
    // scope; later calls then record nothing.
    SetDeclRuleTrace(nullptr);
    EXPECT_EQ(trace.handler, "DeclineLongWordZ");
    EXPECT_EQ(trace.rule, "-дол[аи]з {length ≥ 5}");
}

} // namespace
