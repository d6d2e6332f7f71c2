// DeclineLongWordY: the table's structure, its two blocks, the probes of the singular
// handlers, the corrections and its words in every case.
#include <gtest/gtest.h>

#include <algorithm>

#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "rulecoverage.h"
#include "ruletabletesting.h"

namespace {

// The rows per outcome of each block, in the order of the table.
const std::vector<std::vector<RuleOutcomeCount>>& BlockCounts()
{
    static const std::vector<std::vector<RuleOutcomeCount>> counts = {
        {
            {"unchanged; gender —; animacy —", 10},
            {"DeclY_Ov_Am_Y_Ami_Ah; gender 4; animacy —", 105},
            {"DeclY_0_Am_Y_Ami_Ah; gender 4; animacy —", 278},
            {"animacy probe, case 0", 154},
            {"DeclY_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1", 54},
            {"DeclY_Ov_Am_Y_Ami_Ah; gender 4; animacy 1", 5},
            {"DeclY_0_Am_0_Ami_Ah; gender 4; animacy 1", 64},
            {"DeclY_0_Am_Y_Ami_Ah; gender 4; animacy 0", 1},
            {"DeclY_Ov_Am_Ov_Ami_Ah; gender 4; animacy —", 1},
            {"instrumental probe", 16},
            {"animacy probe, case 5", 71},
            {"DeclY_0_Am_Y_Ami_Ah; gender 4; animacy 1", 4},
            {"DeclY_0_Am_0_Ami_Ah; gender 4; animacy —", 1},
            {"DeclLy_El_Lam_Ly_Lami_Lah; gender 4; animacy —", 1},
            {"DeclLy_Ol_Lam_Ly_Lami_Lah; gender 4; animacy —", 1},
            {"DeclQmy_Em_Qmam_Qmy_Qmami_Qmah; gender 4; animacy —", 1},
            {"DeclNy_En_Nam_Ny_Nami_Nah; gender 4; animacy —", 1},
            {"DeclY_Ov_Am_Y_Ami_Ah; gender —; animacy —", 1},
        },
        {
            {"DeclY_Ov_Am_Y_Ami_Ah; gender 4; animacy —", 69},
            {"DeclY_0_Am_Y_Ami_Ah; gender 4; animacy —", 157},
            {"DeclY_Ov_Am_Ov_Ami_Ah; gender 4; animacy 1", 31},
            {"DeclY_0_Am_0_Ami_Ah; gender 4; animacy —", 13},
            {"animacy probe, case 0", 220},
            {"unchanged; gender 4; animacy —", 5},
            {"DeclY_0_Am_0_Ami_Ah; gender 4; animacy 1", 32},
            {"DeclY_Ov_Am_Ov_Ami_Ah; gender 4; animacy —", 4},
            {"unchanged; gender —; animacy —", 6},
            {"DeclRy_Er_Ram_Er_Rami_Rah; gender 4; animacy 1", 1},
            {"DeclY_Ov_Am_Y_Ami_Ah; gender —; animacy —", 18},
            {"DeclY_Ov_Am_Ov_Ami_Ah; gender —; animacy 1", 6},
            {"DeclY_0_Am_Y_Ami_Ah; gender —; animacy —", 1},
            {"DeclY_0_Am_Y_Ami_Ah; gender —; animacy 1", 1},
            {"DeclY_0_Am_Y_Ami_Ah + \"аний\" when the result is \"мечт\"; gender 4; animacy —", 1},
            {"DeclY_0_Am_Y_Ami_Ah; gender 4; animacy 1", 1},
            {"-ец probe (two letters cut, blank test)", 7},
            {"DeclY_Ev_Am_Ev_Ami_Ah; gender 4; animacy 1", 2},
            {"DeclY_Ev_Am_Y_Ami_Ah; gender 4; animacy —", 2},
            {"-ец probe (three letters cut, blank test)", 1},
            {"-ец probe (two letters cut, last-three test)", 1},
        },
    };
    return counts;
}

// The whole table: compiles, its rows are disjoint (a position before the start of
// a five-letter word matches ? and [^…]), every row and correction is chosen for
// some word, and the outcome counts are those of the two blocks together.
TEST(LongWordY, TableStructure)
{
    std::vector<RuleOutcomeCount> total;
    for (const auto& block : BlockCounts()) {
        for (const RuleOutcomeCount& c : block) {
            auto it = std::find_if(total.begin(), total.end(),
                                   [&](const RuleOutcomeCount& t) { return t.outcome == c.outcome; });
            if (it == total.end())
                total.push_back(c);
            else
                it->rows += c.rows;
        }
    }
    ExpectRuleTableStructure(LongWordYRules(), total);
    EXPECT_EQ(LongWordYRules().table().rows.size(), 1348u);
}

TEST(LongWordY, BlockRowCounts)
{
    const CompiledRuleTable& table = LongWordYRules();
    const std::span<const RuleBlock> blocks = table.table().blocks;
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].rows, 769);
    EXPECT_EQ(blocks[1].rows, 579);
    ExpectBlockRowCounts(table, BlockCounts());
}

// The first block holds б в д з л м н and every letter without a branch before ы,
// the second п р с т ф ц; each correction reads the letters of one block.
TEST(LongWordY, BlocksSplitByTheLetterBeforeY)
{
    const CompiledRuleTable& table = LongWordYRules();
    std::uint64_t second = 0;
    for (const char16_t c : std::u16string_view(u"прстфц"))
        second |= std::uint64_t(1) << RuleLetterClass(QChar(c));
    const std::uint64_t allowed[2] = {kRuleAnything & ~second, second};
    for (const CompiledRuleRow& row : table.rows()) {
        ASSERT_GE(row.block, 0) << table.RowText(row).toStdString();
        ASSERT_LT(row.block, 2);
        EXPECT_EQ(row.masks[2] & ~allowed[row.block], 0u) << table.RowText(row).toStdString();
    }
}


// A plural whose forms take the endings of the builder on its stem.
WordForms Plural(const QString& word, const QString& stem, const QString& genitive, const QString& accusative,
                 int gender, int animacy)
{
    return {word, {word, genitive, stem + "ам", accusative, stem + "ами", stem + "ах"}, gender, animacy, stem};
}

// The rows of б в д з л м н: the examples and edge cases of the table.
TEST(LongWordY, WordsBeforeYLettersBToN)
{
    ExpectWordForms(DeclineLongWordY, {
        Plural("сербы", "серб", "сербов", "сербов", 4, 1),
        // The probes of the -б handler: лесоруб is animate, микроб not.
        Plural("лесорубы", "лесоруб", "лесорубов", "лесорубов", 4, 1),
        Plural("микробы", "микроб", "микробов", "микробы", 4, kNotWritten),
        // -трабы writes animacy 0; the other inanimate rows leave it alone.
        Plural("штрабы", "штраб", "штраб", "штрабы", 4, 0),
        Plural("столы", "стол", "столов", "столы", 4, kNotWritten),
        // One row, two answers of the -н handler.
        Plural("кабаны", "кабан", "кабанов", "кабанов", 4, 1),
        Plural("туманы", "туман", "туманов", "туманы", 4, kNotWritten),
        // Instrumental probe: покровом is a noun's; ивановым and поповым are
        // surnames, declined as adjectives and as people.
        Plural("покровы", "покров", "покровов", "покровы", 4, kNotWritten),
        {"ивановы", {"ивановы", "ивановых", "ивановым", "ивановых", "ивановыми", "ивановых"}, 4, 1},
        {"поповы", {"поповы", "поповых", "поповым", "поповых", "поповыми", "поповых"}, 4, 1},
        // Animacy probe with case 5 (-ды): the form is not used.
        Plural("шведы", "швед", "шведов", "шведов", 4, 1),
        Plural("звёзды", "звёзд", "звёзд", "звёзды", 4, kNotWritten),
        {"тюрьмы", {"тюрьмы", "тюрем", "тюрьмам", "тюрьмы", "тюрьмами", "тюрьмах"}, 4, kNotWritten, "тюр"},
        {"весны", {"весны", "весен", "веснам", "весны", "веснами", "веснах"}, 4, kNotWritten, "вес"},
        {"мётлы", {"мётлы", "мётел", "мётлам", "мётлы", "мётлами", "мётлах"}, 4, kNotWritten, "мёт"},
        Plural("сливы", "слив", "слив", "сливы", 4, kNotWritten),
        Plural("оливы", "олив", "олив", "оливы", 4, kNotWritten),
        // -пчелы of five letters: bare stem, accusative as the nominative, animacy 1.
        Plural("пчелы", "пчел", "пчел", "пчелы", 4, 1),
        // Length boundaries of -ективы: six letters, seven and more with л т ъ or not.
        Plural("ективы", "ектив", "ектив", "ективы", 4, kNotWritten),
        Plural("объективы", "объектив", "объективов", "объективы", 4, kNotWritten),
        Plural("детективы", "детектив", "детективов", "детективы", 4, kNotWritten),
        Plural("перспективы", "перспектив", "перспектив", "перспективы", 4, kNotWritten),
        // ... and of -граммы: six letters -ов, seven the bare stem, eight and more
        // -ов only after л and и or о.
        Plural("граммы", "грамм", "граммов", "граммы", 4, kNotWritten),
        Plural("аграммы", "аграмм", "аграмм", "аграммы", 4, kNotWritten),
        Plural("килограммы", "килограмм", "килограммов", "килограммы", 4, kNotWritten),
        Plural("миллиграммы", "миллиграмм", "миллиграммов", "миллиграммы", 4, kNotWritten),
        Plural("программы", "программ", "программ", "программы", 4, kNotWritten),
        Plural("телеграммы", "телеграмм", "телеграмм", "телеграммы", 4, kNotWritten),
        // гномы: the -м table's correction makes гном a being.
        Plural("гномы", "гном", "гномов", "гномов", 4, 1),
        // No branch for the letter before ы, or for the letter before that.
        {"гаражы", {}},
        {"бар5ы", {}},
        {"сельвы", {}},
        {"горбачёвы", {}},
    });
}

// The rows of п р с т ф ц.
TEST(LongWordY, WordsBeforeYLettersPToC)
{
    ExpectWordForms(DeclineLongWordY, {
        Plural("кандидаты", "кандидат", "кандидатов", "кандидатов", 4, 1),
        Plural("автоматы", "автомат", "автоматов", "автоматы", 4, kNotWritten),
        // -ец probe: купец gives купцом, немец немцем, жилец (rebuilt from жильцы)
        // жильцом.
        Plural("купцы", "купц", "купцов", "купцов", 4, 1),
        Plural("немцы", "немц", "немцев", "немцев", 4, 1),
        Plural("жильцы", "жильц", "жильцов", "жильцов", 4, 1),
        Plural("образцы", "образц", "образцов", "образцы", 4, kNotWritten),
        Plural("танцы", "танц", "танцев", "танцы", 4, kNotWritten),
        // сапец: no row of the -ц handler, so the form does not end in цом: -ев,
        // inanimate.
        Plural("сапцы", "сапц", "сапцев", "сапцы", 4, kNotWritten),
        Plural("бойцы", "бойц", "бойцов", "бойцов", 4, 1),
        Plural("китайцы", "китайц", "китайцев", "китайцев", 4, 1),
        Plural("абзацы", "абзац", "абзацев", "абзацы", 4, kNotWritten),
        Plural("шприцы", "шприц", "шприцов", "шприцы", 4, kNotWritten),
        Plural("месяцы", "месяц", "месяцев", "месяцы", 4, kNotWritten),
        Plural("принцы", "принц", "принцев", "принцев", 4, 1),
        Plural("удальцы", "удальц", "удальцов", "удальцов", 4, 1),
        Plural("отцы", "отц", "отцов", "отцов", 4, 1),
        Plural("мудрецы", "мудрец", "мудрецов", "мудрецов", 4, 1),
        // Words in -катуры by the first letter; -датуры by the stem кандид.
        Plural("штукатуры", "штукатур", "штукатуров", "штукатуров", 4, 1),
        Plural("адвокатуры", "адвокатур", "адвокатур", "адвокатуры", 4, kNotWritten),
        Plural("процедуры", "процедур", "процедур", "процедуры", 4, kNotWritten),
        // -строфы by the first letter: апострофы -ов.
        Plural("апострофы", "апостроф", "апострофов", "апострофы", 4, kNotWritten),
        Plural("философы", "философ", "философов", "философов", 4, 1),
        // ё of the stem written е by the builder, as it only looks odd.
        {"сёстры", {"сестры", "сестер", "сестрам", "сестер", "сестрами", "сестрах"}, 4, 1, "сест"},
        // -нсы, -псы: no gender written.
        Plural("скунсы", "скунс", "скунсов", "скунсов", kNotWritten, 1),
        Plural("клипсы", "клипс", "клипс", "клипсы", kNotWritten, kNotWritten),
        Plural("шифры", "шифр", "шифров", "шифры", 4, kNotWritten),
        Plural("цифры", "цифр", "цифр", "цифры", 4, kNotWritten),
        // -тропы: five and six letters the bare stem, seven and more -ов and animate.
        Plural("тропы", "троп", "троп", "тропы", 4, kNotWritten),
        Plural("филантропы", "филантроп", "филантропов", "филантропов", 4, 1),
        // -ёты and -ёпы left unchanged still write gender 4.
        {"самолёты", {"самолёты", "самолётов", "самолётам", "самолёты", "самолётами", "самолётах"}, 4,
         kNotWritten, "самолёт"},
        {"пулемёты", {}, 4},
        {"растрёпы", {}, 4},
        Plural("листы", "лист", "листов", "листы", 4, kNotWritten),
        Plural("документы", "документ", "документов", "документы", 4, kNotWritten),
        Plural("клиенты", "клиент", "клиентов", "клиентов", 4, 1),
        Plural("стороны", "сторон", "сторон", "стороны", 4, kNotWritten),
        Plural("суммы", "сумм", "сумм", "суммы", 4, kNotWritten),
        Plural("нормы", "норм", "норм", "нормы", 4, kNotWritten),
        {"ва-цы", {}},
    });
}

// мечты: the genitive мечтаний, every other form as the bare-stem builder makes it.
// The result test appends "аний" whenever the builder gives "мечт", so case 0 (the
// stem alone) comes back as мечтаний too.
TEST(LongWordY, Mechty)
{
    ExpectWordForms(DeclineLongWordY, {
        {"мечты", {"мечты", "мечтаний", "мечтам", "мечты", "мечтами", "мечтах"}, 4, kNotWritten, "мечтаний"},
        // Only the word мечты: the same row gives the bare stem elsewhere.
        Plural("почты", "почт", "почт", "почты", 4, kNotWritten),
        Plural("размечты", "размечт", "размечт", "размечты", 4, kNotWritten),
    });
}

// The corrections of the table, and the plurals of singulars corrected in their
// own tables.
TEST(LongWordY, Corrections)
{
    ExpectWordForms(DeclineLongWordY, {
        // Things, not beings: no animacy written, accusative as the nominative.
        Plural("проблемы", "проблем", "проблем", "проблемы", 4, kNotWritten),
        Plural("эмблемы", "эмблем", "эмблем", "эмблемы", 4, kNotWritten),
        Plural("системы", "систем", "систем", "системы", 4, kNotWritten),
        Plural("подсистемы", "подсистем", "подсистем", "подсистемы", 4, kNotWritten),
        Plural("схемы", "схем", "схем", "схемы", 4, kNotWritten),
        Plural("теоремы", "теорем", "теорем", "теоремы", 4, kNotWritten),
        Plural("поэмы", "поэм", "поэм", "поэмы", 4, kNotWritten),
        Plural("рекламы", "реклам", "реклам", "рекламы", 4, kNotWritten),
        Plural("драмы", "драм", "драм", "драмы", 4, kNotWritten),
        Plural("мелодрамы", "мелодрам", "мелодрам", "мелодрамы", 4, kNotWritten),
        Plural("панорамы", "панорам", "панорам", "панорамы", 4, kNotWritten),
        // The rows these leave keep their beings.
        Plural("далай-ламы", "далай-лам", "далай-лам", "далай-лам", 4, 1),
        Plural("храмы", "храм", "храмов", "храмы", 4, kNotWritten),
        Plural("волны", "волн", "волн", "волны", 4, kNotWritten),
        Plural("гитары", "гитар", "гитар", "гитары", 4, kNotWritten),
        Plural("сигары", "сигар", "сигар", "сигары", 4, kNotWritten),
        Plural("солдаты", "солдат", "солдат", "солдат", 4, 1),
        Plural("трапы", "трап", "трапов", "трапы", 4, kNotWritten),
        Plural("сатрапы", "сатрап", "сатрапов", "сатрапов", 4, 1),
        Plural("кандидатуры", "кандидатур", "кандидатур", "кандидатуры", 4, kNotWritten),
        Plural("катастрофы", "катастроф", "катастроф", "катастрофы", 4, kNotWritten),
        Plural("строфы", "строф", "строф", "строфы", 4, kNotWritten),
        Plural("поэты", "поэт", "поэтов", "поэтов", 4, 1),
        Plural("пилоты", "пилот", "пилотов", "пилотов", 4, 1),
        Plural("налимы", "налим", "налимов", "налимов", 4, 1),
        Plural("экстрасенсы", "экстрасенс", "экстрасенсов", "экстрасенсов", 4, 1),
        Plural("кварцы", "кварц", "кварцев", "кварцы", 4, kNotWritten),
        Plural("мегагерцы", "мегагерц", "мегагерцев", "мегагерцы", 4, kNotWritten),
        Plural("фальцы", "фальц", "фальцев", "фальцы", 4, kNotWritten),
        // Plurals of the other corrected singulars follow their probes.
        Plural("соколы", "сокол", "соколов", "соколов", 4, 1),
        Plural("фазаны", "фазан", "фазанов", "фазанов", 4, 1),
        Plural("почтальоны", "почтальон", "почтальонов", "почтальонов", 4, 1),
        Plural("спонсоры", "спонсор", "спонсоров", "спонсоров", 4, 1),
        Plural("принтеры", "принтер", "принтеров", "принтеры", 4, kNotWritten),
        Plural("гаранты", "гарант", "гарантов", "гарантов", 4, 1),
        Plural("таланты", "талант", "талантов", "таланты", 4, kNotWritten),
        Plural("перископы", "перископ", "перископов", "перископы", 4, kNotWritten),
        Plural("демографы", "демограф", "демографов", "демографов", 4, 1),
        Plural("волхвы", "волхв", "волхвов", "волхвов", 4, 1),
        // Women by the suffix -щица after a consonant; the things in -ица keep their row.
        Plural("продавщицы", "продавщиц", "продавщиц", "продавщиц", 4, 1),
        Plural("пильщицы", "пильщиц", "пильщиц", "пильщиц", 4, 1),
        Plural("рощицы", "рощиц", "рощиц", "рощицы", 4, kNotWritten),
        Plural("вещицы", "вещиц", "вещиц", "вещицы", 4, kNotWritten),
        // Masculine plurals in -акеты and -ареты take -ов; the feminine газеты, ракеты,
        // кареты and сигареты keep their row.
        Plural("пакеты", "пакет", "пакетов", "пакеты", 4, kNotWritten),
        Plural("макеты", "макет", "макетов", "макеты", 4, kNotWritten),
        Plural("жакеты", "жакет", "жакетов", "жакеты", 4, kNotWritten),
        Plural("минареты", "минарет", "минаретов", "минареты", 4, kNotWritten),
        Plural("лазареты", "лазарет", "лазаретов", "лазареты", 4, kNotWritten),
        Plural("газеты", "газет", "газет", "газеты", 4, kNotWritten),
        Plural("ракеты", "ракет", "ракет", "ракеты", 4, kNotWritten),
        Plural("кареты", "карет", "карет", "кареты", 4, kNotWritten),
        Plural("сигареты", "сигарет", "сигарет", "сигареты", 4, kNotWritten),
    });
}

// Accusative «новые проблемы», not «новых проблем»: the plural writes no animacy
// that would make the adjective before it animate.
TEST(LongWordY, APhraseOfThingsStaysInanimate)
{
    EXPECT_EQ(DeclinePhrase("новые проблемы", 0, 0, 4, 0), "новые проблемы");
    EXPECT_EQ(DeclinePhrase("новые проблемы", 0, 0, 2, 0), "новых проблем");
    EXPECT_EQ(DeclinePhrase("природные катастрофы", 0, 0, 4, 0), "природные катастрофы");
}

// A probe calls the singular handler itself, never DeclineWord: чтец, four letters,
// has no row in the -ц table (the four-letter table would call it animate), so
// чтецы is inanimate. The probe's gender 1 is overwritten by the row's 4; a row
// that writes no gender leaves the caller's.
TEST(LongWordY, ProbesAskTheSingularHandlerDirectly)
{
    ExpectWordForms(DeclineLongWordY, {
        Plural("чтецы", "чтец", "чтецов", "чтецы", 4, kNotWritten),
    });
    int gender = 77;
    int animate = 77;
    EXPECT_EQ(DeclineLongWordC("чтец", 0, &gender, &animate, &g_declScratch), "чтец");
    EXPECT_EQ(gender, 77);
    EXPECT_EQ(animate, 77);
}

// `tervik-tool words --rule`: the plural's row, then the probed handler's row.
TEST(LongWordY, TraceShowsThePluralsRowAndTheProbedRow)
{
    struct Case {
        QString word;
        QString rule;
        QString probe;
    };
    const std::vector<Case> cases = {
        {"сербы", "-бы…-ны: -сербы", ""},
        {"лесорубы", "-бы…-ны: -[^т]рубы", "DeclineLongWordB -соруб {length ≥ 5}"},
        {"кабаны", "-бы…-ны: -[^и]б[ау]ны {length ≥ 6}", "DeclineLongWordN -[кч]абан"},
        {"ивановы", "-бы…-ны: -[^бс]новы {length ≥ 6}", "DeclineLongWordV -[^е]нов"},
        {"купцы", "-пы…-цы: -[вджзмпрстш]цы", "DeclineLongWordC у[нп]ец"},
        {"листы", "-пы…-цы: -[^аеор]сты", "DeclineLongWordT fix: ^лист"},
        {"проблемы", "fix: -бы…-ны: -блемы", ""},
        {"мечты", "-пы…-цы: -чты", ""},
        {"гаражы", "-бы…-ны: -[^бвдзлмнпрстфц]ы", ""},
    };
    for (const Case& c : cases) {
        DeclRuleTrace trace;
        int gender = 0;
        int animate = 0;
        int reserved = 0;
        SetDeclRuleTrace(&trace);
        DeclineWord(c.word, 2, &gender, &animate, &reserved);
        SetDeclRuleTrace(nullptr);
        EXPECT_EQ(trace.handler, "DeclineLongWordY") << c.word.toStdString();
        EXPECT_EQ(trace.rule, c.rule) << c.word.toStdString();
        EXPECT_EQ(trace.probe, c.probe) << c.word.toStdString();
    }
}

} // namespace
