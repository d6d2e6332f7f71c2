// DeclineLongWordKi: the table's structure, its coverage, its words in every case,
// the probe of DeclineLongWordK, the stems and first letters, the corrections.
#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "rulecoverage.h"
#include "ruletabletesting.h"
#include "rules_i_ki_testing.h"

namespace {

// Checks the plural declension of words of five or more letters in -ки, both as a rule table and
// as the handler built on it. The structure and coverage tests read the compiled table; the word
// tests call DeclineLongWordKi and compare forms, gender, animacy and the case 0 string. The trace
// test joins the two by naming the row or correction behind a form. For the -аки and -ики defaults
// the answer also hangs on DeclineLongWordK, so a change to the singular -к rules can break tests
// here. An expected kNotWritten means that the handler must leave that output alone.
constexpr int kNwKi = kNotWritten;

// Real words for the probe rows: one whose singular DeclineLongWordK reports animate
// and one it does not, for each probed pattern.
const QStringList kKiProbeWitnesses = {
    "знаки", "рыбаки", "казаки", "маньяки", "бураки", "табаки", "кабаки", "чудаки", "дураки", "ученики",
    "работники", "котики", "кролики", "медики", "химики", "техники", "ящики", "образчики", "лётчики",
};

// An outcome's name lists its endings in case order. In DeclKi_Ok_Kam_Ki_Kami_Kah the fourth, Ki,
// is the accusative and repeats the nominative; DeclKi_Ok_Kam_Ok_Kami_Kah repeats the genitive
// instead, as animate nouns do. A dash after animacy stands for a row that writes none.
TEST(LongWordKi, TableStructure)
{
    // The counts add up to 512, the row total checked below, so a row that moves from one outcome
    // to another changes two counts and leaves the total as it was. Witness words are needed
    // because a probe row's answer is not fixed in the table: знаки and рыбаки both end in -аки,
    // yet one gives animacy 0 and the other 1.
    ExpectProbedTableStructure(LongWordKiRules(), {
        {"DeclI_0_Am_0_Ami_Ah; gender 4; animacy 1", 11},
        {"DeclI_0_Am_0_Ami_Ah; gender 4; animacy —", 2},
        {"DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1", 41},
        {"DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy 0", 17},
        {"DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy —", 93},
        {"DeclKi_Ok_Kam_Ki_Kami_Kah; gender 4; animacy —", 132},
        {"DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy 1", 68},
        {"DeclI_0_Am_I_Ami_Ah; gender 4; animacy —", 26},
        {"DeclKi_Ek_Kam_Ki_Kami_Kah; gender 4; animacy —", 51},
        {"DeclKi_Ek_Kam_Ek_Kami_Kah; gender 4; animacy 1", 33},
        {"DeclI_Ov_Am_Ov_Ami_Ah; gender 4; animacy —", 2},
        {"DeclJki_Ek_Jkam_Jki_Jkami_Jkah; gender 4; animacy 0", 5},
        {"DeclJki_Ek_Jkam_Ek_Jkami_Jkah; gender 4; animacy 1", 5},
        {"DeclKi_Ok_Kam_Ok_Kami_Kah; gender 4; animacy —", 4},
        {"DeclKi_Ok_Kam_Ki_Kami_Kah; gender 4; animacy 0", 10},
        {"DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy 1", 1},
        {"DeclQki_Ek_Qkam_Qki_Qkami_Qkah; gender 4; animacy —", 4},
        {"DeclQki_Ek_Qkam_Ek_Qkami_Qkah; gender 4; animacy 1", 2},
        {"DeclI_0_Am_I_Ami_Ah; gender 4; animacy 0", 4},
        {"unchanged; gender —; animacy —", 1},
    }, kKiProbeWitnesses);
    // 509 rows of the -ки rules (a probe pattern is two rows) with -ранки in three
    // rows (its length and first letter), and the unchanged row.
    EXPECT_EQ(LongWordKiRules().table().rows.size(), 512u);
    // Corrections are held apart from the rows: the counts above reach 512 without these four.
    EXPECT_EQ(LongWordKiRules().table().corrections.size(), 4u);
}

// Every word of five or more letters ending -ки matches a row: every character at
// positions 3 and 4, the letters the rows tell apart at 5 and 6, and the lengths and
// first letters the conditions name.
TEST(LongWordKi, EveryWordMatchesARow)
{
    // The table is matched directly because an unchanged word is also the proper outcome of one
    // row, so the handler's result would not show a gap.
    const CompiledRuleTable& table = LongWordKiRules();
    QString all;
    for (char16_t c = u'а'; c <= u'я'; ++c)
        all += QChar(c);
    // ё lies outside the а to я range (U+0451, after я at U+044F) and has to be added by hand. The
    // z stands for any character that is no Russian letter, which must land in a row too. That
    // makes 34 characters.
    all += QStringLiteral("ёz");
    // A front sets the length, the first letter and the 6th letter from the end: the empty one
    // gives words of five letters, оооо gives nine. A new condition on another length or letter
    // needs its own front here, or the words it concerns go untested.
    const QStringList fronts = {"", "д", "е", "и", "б", "п", "г", "л", "з", "ч", "т", "р", "с", "н", "оо", "ооо",
                                "оооо", "ко"};
    int words = 0;
    QStringList unmatched;
    for (const QChar p5 : all)
        for (const QChar p4 : all)
            for (const QChar p3 : all)
                for (const QString& front : fronts) {
                    // Positions count from the end, with и as 1 and к as 2, so p3 stands right
                    // before -ки. Front ко with л, и, н builds колинки, seven letters long.
                    const QString word = front + p5 + p4 + p3 + QStringLiteral("ки");
                    ++words;
                    int scratch = 0;
                    // A fresh state for each word keeps one match from affecting the next, and
                    // anything written through pGender stays in a local.
                    RuleCallState state;
                    state.pGender = &scratch;
                    // Match comes first in the condition, so every word is still tried after ten
                    // failures; the size check only keeps the message short.
                    if (!table.Match(word, 1, &state, false) && unmatched.size() < 10)
                        unmatched << word;
                }
    EXPECT_EQ(unmatched, QStringList());
    // 18 fronts times 34 cubed is 707,472 words. The floor is there because an empty list of
    // unmatched words would also come from loops that try too few.
    EXPECT_GT(words, 500000);
}

// A row gives the word, its nominative, genitive, dative, accusative, instrumental and
// prepositional, then gender, animacy and the case 0 string. The accusative is the telling form:
// it repeats the genitive in дочки (animacy 1) and the nominative in гайки (animacy 0). It can
// follow the genitive with no animacy written, as in обработки.
TEST(LongWordKi, Words)
{
    // The case 0 string is the part that the endings are added to, so it tells the families apart:
    // сум + ок, but язык + ов. In чайки it stops before the й, giving ча + ек and ча + йкам.
    // копейки and европейки share -пейки and are parted by their first letter.
    ExpectWordForms(DeclineLongWordKi, {
        {"сумки", {"сумки", "сумок", "сумкам", "сумки", "сумками", "сумках"}, 4, kNwKi, "сум"},
        {"дочки", {"дочки", "дочек", "дочкам", "дочек", "дочками", "дочках"}, 4, 1, "доч"},
        {"точки", {"точки", "точек", "точкам", "точки", "точками", "точках"}, 4, kNwKi, "точ"},
        {"чайки", {"чайки", "чаек", "чайкам", "чаек", "чайками", "чайках"}, 4, 1, "ча"},
        {"гайки", {"гайки", "гаек", "гайкам", "гайки", "гайками", "гайках"}, 4, 0, "га"},
        {"копейки", {"копейки", "копеек", "копейкам", "копейки", "копейками", "копейках"}, 4, 0, "копе"},
        {"европейки", {"европейки", "европеек", "европейкам", "европеек", "европейками", "европейках"}, 4, 1,
         "европе"},
        {"коньки", {"коньки", "коньков", "конькам", "коньки", "коньками", "коньках"}, 4, kNwKi, "коньк"},
        {"польки", {"польки", "полек", "полькам", "польки", "польками", "польках"}, 4, kNwKi, "пол"},
        {"няньки", {"няньки", "нянек", "нянькам", "нянек", "няньками", "няньках"}, 4, 1, "нян"},
        {"собаки", {"собаки", "собак", "собакам", "собак", "собаками", "собаках"}, 4, 1, "собак"},
        {"марки", {"марки", "марок", "маркам", "марки", "марками", "марках"}, 4, 0, "мар"},
        {"сделки", {"сделки", "сделок", "сделкам", "сделки", "сделками", "сделках"}, 4, kNwKi, "сдел"},
        {"науки", {"науки", "наук", "наукам", "науки", "науками", "науках"}, 4, kNwKi, "наук"},
        {"языки", {"языки", "языков", "языкам", "языки", "языками", "языках"}, 4, kNwKi, "язык"},
        {"внуки", {"внуки", "внуков", "внукам", "внуков", "внуками", "внуках"}, 4, 1, "внук"},
        {"ящики", {"ящики", "ящиков", "ящикам", "ящики", "ящиками", "ящиках"}, 4, 0, "ящик"},
        // The stems: колики as a whole word, "характер" and "заработ" anywhere.
        {"колики", {"колики", "колик", "коликам", "колики", "коликами", "коликах"}, 4, kNwKi, "колик"},
        {"кролики", {"кролики", "кроликов", "кроликам", "кролики", "кроликами", "кроликах"}, 4, kNwKi, "кролик"},
        {"характеристики",
         {"характеристики", "характеристик", "характеристикам", "характеристики", "характеристиками",
          "характеристиках"}, 4, kNwKi, "характеристик"},
        {"статистики", {"статистики", "статистиков", "статистикам", "статистиков", "статистиками", "статистиках"},
         4, kNwKi, "статистик"},
        {"гимнастики", {"гимнастики", "гимнастик", "гимнастикам", "гимнастики", "гимнастиками", "гимнастиках"},
         4, kNwKi, "гимнастик"},
        {"заработки", {"заработки", "заработков", "заработкам", "заработки", "заработками", "заработках"}, 4, kNwKi,
         "заработк"},
        {"подзаработки",
         {"подзаработки", "подзаработков", "подзаработкам", "подзаработки", "подзаработками", "подзаработках"}, 4,
         kNwKi, "подзаработк"},
        {"обработки", {"обработки", "обработок", "обработкам", "обработок", "обработками", "обработках"}, 4, kNwKi,
         "обработ"},
        // Five letters: no 6th letter.
        {"улики", {"улики", "улик", "уликам", "улики", "уликами", "уликах"}, 4, kNwKi, "улик"},
        {"жулики", {"жулики", "жуликов", "жуликам", "жуликов", "жуликами", "жуликах"}, 4, 1, "жулик"},
        {"мерки", {"мерки", "мерок", "меркам", "мерки", "мерками", "мерках"}, 4, kNwKi, "мер"},
        // Lengths.
        {"воровки", {"воровки", "воровок", "воровкам", "воровок", "воровками", "воровках"}, 4, 1, "воров"},
        {"дрессировки",
         {"дрессировки", "дрессировок", "дрессировкам", "дрессировки", "дрессировками", "дрессировках"}, 4, kNwKi,
         "дрессиров"},
        // First letters.
        {"пчелки", {"пчелки", "пчелок", "пчелкам", "пчелок", "пчелками", "пчелках"}, 4, kNwKi, "пчел"},
        {"потомки", {"потомки", "потомков", "потомкам", "потомков", "потомками", "потомках"}, 4, 1, "потомк"},
        {"гражданки", {"гражданки", "гражданок", "гражданкам", "гражданок", "гражданками", "гражданках"}, 4, 1,
         "граждан"},
        // Unchanged, nothing written: ц, ё or a non-letter before -ки.
        {"немецки", {}},
        {"трёхки", {}},
        {"сумZки", {}},
    });
}

// The probe: DeclineLongWordK on the word less -и decides the -аки and -ики defaults,
// whose answer is written (1 or 0); gender 4 replaces what it wrote.
TEST(LongWordKi, ProbeDecidesTheAnimacy)
{
    // The probe sees the singular: ученики is cut to ученик, which is animate, so the accusative
    // is учеников and 1 is written. учебники is cut to учебник, and the accusative stays учебники
    // with 0.
    ExpectWordForms(DeclineLongWordKi, {
        {"ученики", {"ученики", "учеников", "ученикам", "учеников", "учениками", "учениках"}, 4, 1, "ученик"},
        {"знаки", {"знаки", "знаков", "знакам", "знаки", "знаками", "знаках"}, 4, 0, "знак"},
        {"рыбаки", {"рыбаки", "рыбаков", "рыбакам", "рыбаков", "рыбаками", "рыбаках"}, 4, 1, "рыбак"},
        {"работники", {"работники", "работников", "работникам", "работников", "работниками", "работниках"}, 4, 1,
         "работник"},
        {"учебники", {"учебники", "учебников", "учебникам", "учебники", "учебниками", "учебниках"}, 4, 0,
         "учебник"},
        // DeclineLongWordK has no row for the stem (made up): not animate, 0 written.
        {"бдыники", {"бдыники", "бдыников", "бдыникам", "бдыники", "бдыниками", "бдыниках"}, 4, 0, "бдыник"},
    });
    int gender = 0;
    int animate = 0;
    DeclineLongWordK("ученик", 0, &gender, &animate, &g_declScratch);
    EXPECT_EQ(gender, 1);
    // Reset so that the 4 expected below has to come from the second call. If the probe's own
    // gender, 1, were left standing, the check would fail.
    gender = 0;
    DeclineLongWordKi("ученики", 3, &gender, &animate, &g_declScratch);
    EXPECT_EQ(gender, 4);
}

TEST(LongWordKi, Corrections)
{
    // Some of these words are neighbours that a correction must not reach. списки ends in -писки
    // but has six letters, one short of that correction's limit, and keeps списков; заголовки has
    // the а that -[^ао]головки shuts out.
    ExpectWordForms(DeclineLongWordKi, {
        {"головки", {"головки", "головок", "головкам", "головки", "головками", "головках"}, 4, kNwKi, "голов"},
        {"боеголовки", {"боеголовки", "боеголовок", "боеголовкам", "боеголовки", "боеголовками", "боеголовках"},
         4, kNwKi, "боеголов"},
        {"заголовки", {"заголовки", "заголовков", "заголовкам", "заголовки", "заголовками", "заголовках"}, 4, kNwKi,
         "заголовк"},
        {"выписки", {"выписки", "выписок", "выпискам", "выписки", "выписками", "выписках"}, 4, kNwKi, "выпис"},
        {"записки", {"записки", "записок", "запискам", "записки", "записками", "записках"}, 4, kNwKi, "запис"},
        {"расписки", {"расписки", "расписок", "распискам", "расписки", "расписками", "расписках"}, 4, kNwKi,
         "распис"},
        {"списки", {"списки", "списков", "спискам", "списки", "списками", "списках"}, 4, kNwKi, "списк"},
        {"диски", {"диски", "дисков", "дискам", "диски", "дисками", "дисках"}, 4, kNwKi, "диск"},
        // -ранки: the longer words and иранки are persons; баранки are not.
        {"баранки", {"баранки", "баранок", "баранкам", "баранки", "баранками", "баранках"}, 4, kNwKi, "баран"},
        {"иностранки", {"иностранки", "иностранок", "иностранкам", "иностранок", "иностранками", "иностранках"},
         4, 1, "иностран"},
        {"иранки", {"иранки", "иранок", "иранкам", "иранок", "иранками", "иранках"}, 4, 1, "иран"},
        // -ростки: ростков, подростки animate.
        {"ростки", {"ростки", "ростков", "росткам", "ростки", "ростками", "ростках"}, 4, kNwKi, "ростк"},
        {"подростки", {"подростки", "подростков", "подросткам", "подростков", "подростками", "подростках"}, 4, 1,
         "подростк"},
    });
}

// Two rows can give the same forms, so a word could change rows without any word list noticing.
// Naming the row catches that.
TEST(LongWordKi, TraceNamesTheRow)
{
    const CompiledRuleTable& table = LongWordKiRules();
    EXPECT_EQ(DecidingRuleRow(table, "колики"), "-олики {the word is \"колики\"}");
    EXPECT_EQ(DecidingRuleRow(table, "европейки"), "-пейки {first letter е}");
    EXPECT_EQ(DecidingRuleRow(table, "выписки"), "fix: -писки {length ≥ 7}");
    // This is the answer without the correction: DeclI_Ov_Am_I_Ami_Ah would make выписков where
    // выписок is wanted.
    EXPECT_EQ(TableOutcome(table, "выписки"), "DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy —");
    // Nothing stands before головки, so the class [^ао] has to accept a missing letter as well as
    // another one.
    EXPECT_EQ(DecidingRuleRow(table, "головки"), "fix: -[^ао]головки");
    EXPECT_EQ(TableOutcome(table, "головки"), "DeclI_Ov_Am_I_Ami_Ah; gender 4; animacy —");
    // The length matters because баранки, with seven letters, also ends in -ранки but keeps its
    // nominative as the accusative.
    EXPECT_EQ(DecidingRuleRow(table, "иностранки"), "-ранки {length ≥ 8}");
}

} // namespace
