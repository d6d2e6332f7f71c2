// DeclineLongWordK: the table's structure, its words in every case, the four-letter
// singulars of the -ки plurals, the corrections and the rule trace.
#include <QString>
#include <QStringList>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "declension/declension.h"
#include "declension/ruletrace.h"
#include "declension/rules/ruletables.h"
#include "printqstring.h"
#include "ruletabletesting.h"

namespace {

constexpr int kNwK = kNotWritten;

TEST(LongWordK, TableStructure)
{
    // The outcomes in the order in which the table first uses them.
    ExpectRuleTableStructure(LongWordKRules(), {
        {"Decl0_A_U_0_Om_E; gender 1; animacy —", 30},
        {"Decl0_A_U_A_Om_E; gender 1; animacy 1", 187},
        {"Decl0_A_U_0_Om_E; gender 1; animacy 0", 195},
        {"unchanged; gender —; animacy —", 19},
        {"DeclEk_Qka_Qku_Ek_Qkom_Qke; gender 1; animacy 0", 21},
        {"DeclEk_Qka_Qku_Qka_Qkom_Qke; gender 1; animacy 1", 18},
        {"DeclEk_Ka_Ku_Ek_Kom_Ke; gender 1; animacy 0", 7},
        {"DeclEk_Ka_Ku_Ka_Kom_Ke; gender 1; animacy 1", 4},
        {"DeclEk_Jka_Jku_Ek_Jkom_Jke; gender 1; animacy 0", 2},
        {"Decl0_A_U_0_Om_E; gender 1; animacy 1", 13},
        {"DeclOk_Ka_Ku_Ok_Kom_Ke; gender 1; animacy 0", 41},
        {"DeclOk_Ka_Ku_Ka_Kom_Ke; gender 1; animacy 1", 12},
        {"Decl0_A_A_0_A_A; gender 4; animacy 0", 1},
    });
    EXPECT_EQ(LongWordKRules().table().rows.size(), 550u);
    EXPECT_EQ(LongWordKRules().table().corrections.size(), 35u);
}

// The letters the rows of a table name at one position ([абв] and [^абв] both name
// а, б, в), one letter none of them names, and a non-letter.
QString LettersNamedAt(const CompiledRuleTable& table, int position)
{
    std::uint64_t named = 0;
    for (const CompiledRuleRow& row : table.rows()) {
        const std::uint64_t mask = row.masks[position] & kRuleAnyChar;
        if (mask != kRuleAnyChar)
            named |= std::popcount(mask) <= 17 ? mask : (kRuleAnyChar & ~mask);
    }
    QString letters;
    bool unnamedAdded = false;
    for (int cls = 0; cls <= kRuleClassYo; ++cls) {
        const QChar c = cls == kRuleClassYo ? QChar(u'ё') : QChar(char16_t(u'а' + cls));
        if (named & (std::uint64_t(1) << cls))
            letters += c;
        else if (!unnamedAdded)
            letters += c, unnamedAdded = true;
    }
    return letters + QLatin1Char('z');
}

// Every word of four and more letters ending к matches a row of the table itself:
// every character (the 33 letters and a non-letter) at positions 2 to 4 and the
// letters the table names at position 5, in words of four and five letters; then
// the five-letter words whose row reads further (position 6, the length, the first
// letter) with every letter named at position 6 and one more letter before them.
TEST(LongWordK, EveryWordMatchesARow)
{
    const CompiledRuleTable& table = LongWordKRules();
    QString all;
    for (char16_t c = u'а'; c <= u'я'; ++c)
        all += QChar(c);
    all += QStringLiteral("ёz");
    int words = 0;
    QStringList unmatched;
    QStringList readFurther;
    const auto check = [&](const QString& word) {
        ++words;
        const CompiledRuleRow* row = table.Match(word, 1, nullptr, false);
        if (!row && unmatched.size() < 10)
            unmatched << word;
        return row;
    };
    for (const QChar d : all)
        for (const QChar c : all)
            for (const QChar b : all) {
                const QString word = QString(d) + c + b + QChar(u'к');
                check(word);
                for (const QChar e : LettersNamedAt(table, 5)) {
                    const CompiledRuleRow* row = check(e + word);
                    if (row && (row->depth >= 6 || row->condCount > 0))
                        readFurther << e + word;
                }
            }
    EXPECT_GT(readFurther.size(), 50);
    for (const QString& word : readFurther)
        for (const QChar f : LettersNamedAt(table, 6)) {
            check(f + word);
            check(QStringLiteral("з") + f + word);
            check(QStringLiteral("на") + f + word);
        }
    EXPECT_EQ(unmatched, QStringList());
    EXPECT_GT(words, 1000000);
}

// The examples and edge cases of the table in six cases: gender and animacy as
// written (kNwK: not written), and the form for case 0.
TEST(LongWordK, Words)
{
    ExpectWordForms(DeclineLongWordK, {
        // A fleeting о and е.
        {"звонок", {"звонок", "звонка", "звонку", "звонок", "звонком", "звонке"}, 1, 0, "звон"},
        {"щенок", {"щенок", "щенка", "щенку", "щенка", "щенком", "щенке"}, 1, 1, "щен"},
        {"казачок", {"казачок", "казачка", "казачку", "казачка", "казачком", "казачке"}, 1, 1, "казач"},
        {"кусочек", {"кусочек", "кусочка", "кусочку", "кусочек", "кусочком", "кусочке"}, 1, 0, "кусоч"},
        {"мотылек", {"мотылек", "мотылька", "мотыльку", "мотылька", "мотыльком", "мотыльке"}, 1, 1, "мотыл"},
        {"ручеек", {"ручеек", "ручейка", "ручейку", "ручеек", "ручейком", "ручейке"}, 1, 0, "руче"},
        // ё: the builders that cut two letters write е, the nominative included.
        {"огонёк", {"огонек", "огонька", "огоньку", "огонек", "огоньком", "огоньке"}, 1, 0, "огон"},
        {"огонек", {"огонек", "огонька", "огоньку", "огонек", "огоньком", "огоньке"}, 1, 0, "огон"},
        {"намёк", {"намёк", "намёка", "намёку", "намёк", "намёком", "намёке"}, 1, 0},
        {"поток", {"поток", "потока", "потоку", "поток", "потоком", "потоке"}, 1, 0},
        {"человек", {"человек", "человека", "человеку", "человека", "человеком", "человеке"}, 1, 1},
        // The о stays in these persons.
        {"ездок", {"ездок", "ездока", "ездоку", "ездока", "ездоком", "ездоке"}, 1, 1},
        {"игрок", {"игрок", "игрока", "игроку", "игрока", "игроком", "игроке"}, 1, 1},
        {"пророк", {"пророк", "пророка", "пророку", "пророка", "пророком", "пророке"}, 1, 1},
        {"знаток", {"знаток", "знатока", "знатоку", "знатока", "знатоком", "знатоке"}, 1, 1},
        // -ак: the inanimate rows write the gender alone.
        {"кулак", {"кулак", "кулака", "кулаку", "кулак", "кулаком", "кулаке"}, 1, kNwK},
        {"рыбак", {"рыбак", "рыбака", "рыбаку", "рыбака", "рыбаком", "рыбаке"}, 1, 1},
        {"пиджак", {"пиджак", "пиджака", "пиджаку", "пиджак", "пиджаком", "пиджаке"}, 1, kNwK},
        // The first letter: -дачник.
        {"задачник", {"задачник", "задачника", "задачнику", "задачник", "задачником", "задачнике"}, 1, 0},
        {"неудачник", {"неудачник", "неудачника", "неудачнику", "неудачника", "неудачником", "неудачнике"}, 1, 1},
        {"дачник", {"дачник", "дачника", "дачнику", "дачника", "дачником", "дачнике"}, 1, 1},
        // The length: -парник, -ночник, -ктрик, -циник, -умник, -сорок.
        {"парник", {"парник", "парника", "парнику", "парник", "парником", "парнике"}, 1, 0},
        {"напарник", {"напарник", "напарника", "напарнику", "напарника", "напарником", "напарнике"}, 1, 1},
        {"ночник", {"ночник", "ночника", "ночнику", "ночник", "ночником", "ночнике"}, 1, 0},
        {"полуночник",
         {"полуночник", "полуночника", "полуночнику", "полуночника", "полуночником", "полуночнике"}, 1, 1},
        {"электрик", {"электрик", "электрика", "электрику", "электрика", "электриком", "электрике"}, 1, 1},
        {"диэлектрик",
         {"диэлектрик", "диэлектрика", "диэлектрику", "диэлектрик", "диэлектриком", "диэлектрике"}, 1, 0},
        {"циник", {"циник", "циника", "цинику", "циника", "циником", "цинике"}, 1, 1},
        {"умник", {"умник", "умника", "умнику", "умника", "умником", "умнике"}, 1, 1},
        // Longer words with these endings (made up) are inanimate.
        {"тациник", {"тациник", "тациника", "тацинику", "тациник", "тациником", "тацинике"}, 1, 0},
        {"тоумник", {"тоумник", "тоумника", "тоумнику", "тоумник", "тоумником", "тоумнике"}, 1, 0},
        // сорок, the numeral: gender 4; a longer -сорок drops its о.
        {"сорок", {"сорок", "сорока", "сорока", "сорок", "сорока", "сорока"}, 4, 0},
        {"мусорок", {"мусорок", "мусорка", "мусорку", "мусорок", "мусорком", "мусорке"}, 1, 0, "мусор"},
        // Other blocks.
        {"техник", {"техник", "техника", "технику", "техника", "техником", "технике"}, 1, 1},
        {"барсук", {"барсук", "барсука", "барсуку", "барсука", "барсуком", "барсуке"}, 1, 1},
        {"клерк", {"клерк", "клерка", "клерку", "клерка", "клерком", "клерке"}, 1, 1},
        {"моллюск", {"моллюск", "моллюска", "моллюску", "моллюск", "моллюском", "моллюске"}, 1, 1},
        {"сибиряк", {"сибиряк", "сибиряка", "сибиряку", "сибиряка", "сибиряком", "сибиряке"}, 1, 1},
        {"заказчик", {"заказчик", "заказчика", "заказчику", "заказчика", "заказчиком", "заказчике"}, 1, 1},
        {"учебник", {"учебник", "учебника", "учебнику", "учебник", "учебником", "учебнике"}, 1, 0},
        // Unchanged, nothing written.
        {"игогок", {}},    // г before -ок: no family
        {"адъюнк", {}},    // -нк after ю
        {"зонтк", {}},     // т before -к: no block
        {"звонoк", {}},    // Latin о before -к
    });
}

// The corrections of the table: the word, the forms and the values the table gave
// wrongly (see the corrections in the handler's file).
TEST(LongWordK, Corrections)
{
    ExpectWordForms(DeclineLongWordK, {
        // A fleeting о the table kept.
        {"новичок", {"новичок", "новичка", "новичку", "новичка", "новичком", "новичке"}, 1, 1, "нович"},
        {"мужичок", {"мужичок", "мужичка", "мужичку", "мужичка", "мужичком", "мужичке"}, 1, 1, "мужич"},
        {"старичок", {"старичок", "старичка", "старичку", "старичка", "старичком", "старичке"}, 1, 1, "старич"},
        {"дурачок", {"дурачок", "дурачка", "дурачку", "дурачка", "дурачком", "дурачке"}, 1, 1, "дурач"},
        {"петушок", {"петушок", "петушка", "петушку", "петушка", "петушком", "петушке"}, 1, 1, "петуш"},
        {"бычок", {"бычок", "бычка", "бычку", "бычка", "бычком", "бычке"}, 1, 1, "быч"},
        {"внучок", {"внучок", "внучка", "внучку", "внучка", "внучком", "внучке"}, 1, 1, "внуч"},
        {"дьячок", {"дьячок", "дьячка", "дьячку", "дьячка", "дьячком", "дьячке"}, 1, 1, "дьяч"},
        {"подросток", {"подросток", "подростка", "подростку", "подростка", "подростком", "подростке"}, 1, 1, "подрост"},
        {"мосток", {"мосток", "мостка", "мостку", "мосток", "мостком", "мостке"}, 1, 0, "мост"},
        // Persons: accusative like the genitive.
        {"сотрудник", {"сотрудник", "сотрудника", "сотруднику", "сотрудника", "сотрудником", "сотруднике"}, 1, 1},
        {"наследник", {"наследник", "наследника", "наследнику", "наследника", "наследником", "наследнике"}, 1, 1},
        {"всадник", {"всадник", "всадника", "всаднику", "всадника", "всадником", "всаднике"}, 1, 1},
        {"проповедник",
         {"проповедник", "проповедника", "проповеднику", "проповедника", "проповедником", "проповеднике"}, 1, 1},
        {"должник", {"должник", "должника", "должнику", "должника", "должником", "должнике"}, 1, 1},
        {"дворник", {"дворник", "дворника", "дворнику", "дворника", "дворником", "дворнике"}, 1, 1},
        {"заложник", {"заложник", "заложника", "заложнику", "заложника", "заложником", "заложнике"}, 1, 1},
        {"критик", {"критик", "критика", "критику", "критика", "критиком", "критике"}, 1, 1},
        // Things: inanimate.
        {"праздник", {"праздник", "праздника", "празднику", "праздник", "праздником", "празднике"}, 1, 0},
        {"ледник", {"ледник", "ледника", "леднику", "ледник", "ледником", "леднике"}, 1, 0},
        {"рудник", {"рудник", "рудника", "руднику", "рудник", "рудником", "руднике"}, 1, 0},
        {"заповедник",
         {"заповедник", "заповедника", "заповеднику", "заповедник", "заповедником", "заповеднике"}, 1, 0},
        {"палисадник",
         {"палисадник", "палисадника", "палисаднику", "палисадник", "палисадником", "палисаднике"}, 1, 0},
        {"понедельник",
         {"понедельник", "понедельника", "понедельнику", "понедельник", "понедельником", "понедельнике"}, 1, 0},
        {"источник", {"источник", "источника", "источнику", "источник", "источником", "источнике"}, 1, 0},
        {"умывальник",
         {"умывальник", "умывальника", "умывальнику", "умывальник", "умывальником", "умывальнике"}, 1, 0},
        {"венок", {"венок", "венка", "венку", "венок", "венком", "венке"}, 1, 0, "вен"},
        {"счетчик", {"счетчик", "счетчика", "счетчику", "счетчик", "счетчиком", "счетчике"}, 1, 0},
        {"счётчик", {"счётчик", "счётчика", "счётчику", "счётчик", "счётчиком", "счётчике"}, 1, 0},
        {"датчик", {"датчик", "датчика", "датчику", "датчик", "датчиком", "датчике"}, 1, 0},
        {"полдник", {"полдник", "полдника", "полднику", "полдник", "полдником", "полднике"}, 1, 0},
        // The о or ё stays.
        {"исток", {"исток", "истока", "истоку", "исток", "истоком", "истоке"}, 1, 0},
        {"приток", {"приток", "притока", "притоку", "приток", "притоком", "притоке"}, 1, 0},
        {"проток", {"проток", "протока", "протоку", "проток", "протоком", "протоке"}, 1, 0},
        {"брелок", {"брелок", "брелока", "брелоку", "брелок", "брелоком", "брелоке"}, 1, 0},
        {"упрёк", {"упрёк", "упрёка", "упрёку", "упрёк", "упрёком", "упрёке"}, 1, 0},
        {"упрек", {"упрек", "упрека", "упреку", "упрек", "упреком", "упреке"}, 1, 0},
        {"паренёк", {"паренек", "паренька", "пареньку", "паренька", "пареньком", "пареньке"}, 1, 1, "парен"},
        {"листок", {"листок", "листка", "листку", "листок", "листком", "листке"}, 1, 0, "лист"},
        {"свиток", {"свиток", "свитка", "свитку", "свиток", "свитком", "свитке"}, 1, 0, "свит"},
        // Neighbours the corrections leave on their rows.
        {"ответчик", {"ответчик", "ответчика", "ответчику", "ответчика", "ответчиком", "ответчике"}, 1, 1},
        {"львенок", {"львенок", "львенка", "львенку", "львенка", "львенком", "львенке"}, 1, 1, "львен"},
        {"начальник", {"начальник", "начальника", "начальнику", "начальника", "начальником", "начальнике"}, 1, 1},
        {"посредник", {"посредник", "посредника", "посреднику", "посредника", "посредником", "посреднике"}, 1, 1},
        {"вторник", {"вторник", "вторника", "вторнику", "вторник", "вторником", "вторнике"}, 1, 0},
    });
}

// The -ки plurals call the handler with their singular, four letters and more, and
// case 0; the result is the word less what the builder cuts.
TEST(LongWordK, FourLetterWordsWithCaseZero)
{
    ExpectWordForms(DeclineLongWordK, {
        {"внук", {"внук", "внука", "внуку", "внука", "внуком", "внуке"}, 1, 1},
        {"правнук", {"правнук", "правнука", "правнуку", "правнука", "правнуком", "правнуке"}, 1, 1},
        {"ящик", {"ящик", "ящика", "ящику", "ящик", "ящиком", "ящике"}, 1, 0},
        {"рыбак", {"рыбак", "рыбака", "рыбаку", "рыбака", "рыбаком", "рыбаке"}, 1, 1, "рыбак"},
        {"знак", {"знак", "знака", "знаку", "знак", "знаком", "знаке"}, 1, kNwK},
    });
}

// Capitals and Latin letters equal no letter of the table: fewer rows match.
TEST(LongWordK, CapitalsAndLatinLetters)
{
    ExpectWordForms(DeclineLongWordK, {
        // The first letter of -дачник counts as a letter only in lower case.
        {"Задачник", {"Задачник", "Задачника", "Задачнику", "Задачника", "Задачником", "Задачнике"}, 1, 1},
        // Upper-case letters before -к: the catch-all row of the position.
        {"ЗВОНОК", {}},
        {"звонОк", {}},
    });
    ExpectWordForms(DeclineWordInDeclCase, {
        {"Звонок", {"Звонок", "Звонка", "Звонку", "Звонок", "Звонком", "Звонке"}, 1, 0, "Звон"},
        {"  щенок ", {"щенок", "щенка", "щенку", "щенка", "щенком", "щенке"}, 1, 1, "щен"},
    });
}

// кулак writes no animacy: the caller's value stays, 0 or 1.
TEST(LongWordK, RowsWithoutAnimacyKeepTheCallersValue)
{
    for (int before : {0, 1}) {
        int gender = 0;
        int animate = before;
        EXPECT_EQ(DeclineLongWordK("кулак", 4, &gender, &animate, &g_declScratch), "кулак");
        EXPECT_EQ(animate, before);
        EXPECT_EQ(gender, 1);
    }
}

TEST(LongWordK, TraceNamesTheRow)
{
    struct TraceCase {
        QString word;
        QString rule;
    };
    const std::vector<TraceCase> cases = {
        {"звонок", "-[^жчш]онок"},
        {"кулак", "-[^ар]лак"},
        {"огонёк", "-[^аи]нёк"},
        {"задачник", "-дачник {first letter з}"},
        {"неудачник", "-дачник {first letter not з}"},
        {"электрик", "-ктрик {length ≤ 8}"},
        {"диэлектрик", "-ктрик {length ≥ 9}"},
        {"сорок", "-сорок {length 5}"},
        {"парник", "-парник {length 6}"},
        {"новичок", "fix: -[вжр]ичок"},
        {"понедельник", "fix: -недельник"},
        {"игогок", "-[^бвджзклмнпрстфчш]ок"},
    };
    for (const TraceCase& c : cases) {
        DeclRuleTrace trace;
        SetDeclRuleTrace(&trace);
        DeclineWord(c.word, 2, nullptr, nullptr, nullptr);
        SetDeclRuleTrace(nullptr);
        EXPECT_EQ(trace.handler, "DeclineLongWordK") << c.word.toStdString();
        EXPECT_EQ(trace.rule, c.rule) << c.word.toStdString();
    }
}

} // namespace
