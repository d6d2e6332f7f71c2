// DeclineWord: case folding, trimming, the inputs let through, and the choice of
// handler by length and final letter.
#include <QString>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "declension/declengine.h"
#include "declension/declension.h"
#include <QStringList>
#include "printqstring.h"

namespace {

// A word and the address of the handler that must be chosen for it. Only addresses are compared
// and no handler runs, so these rows fix the choice, not the forms a handler produces.
struct DispatchCase {
    QString word;
    DeclWordHandler handler; // nullptr: no handler, the word comes back unchanged
};

// The length picks the family and the last letter picks the handler within it. Every two-letter
// row goes to one handler, even "Я1" and "ab". Three-letter words have their own handlers for а, и
// and ы. Four-letter words have more, and the rest fall to the general DeclineFourLetterWord:
// "морж" lands there, while the longer "гараж" gets DeclineLongWordZh. From five characters up
// there is no general handler, so an unmatched ending such as the у of "кенгуру" gives nullptr.
TEST(DeclineWordDispatch, ByLengthAndFinalLetter)
{
    // Letters are matched as written, without folding case or look-alikes. "ДОМА" misses the
    // handler for а and takes the general four-letter one, while "ДОМИК" and "домиk", being
    // longer, get none. The escaped rows end in U+0450, which is neither е nor ё and behaves like
    // any unmatched letter: general handler at four characters, nullptr at five. A hyphen counts
    // as a character, so "кто-то" is a six-character word ending in о.
    const std::vector<DispatchCase> cases = {
        {"ад", DeclineTwoLetterWord},
        {"Я1", DeclineTwoLetterWord},
        {"ab", DeclineTwoLetterWord},
        {"уха", DeclineThreeLetterWordA},
        {"три", DeclineThreeLetterWordI},
        {"псы", DeclineThreeLetterWordY},
        {"дом", DeclineThreeLetterWord},
        {"ДОМ", DeclineThreeLetterWord},
        {"всё", DeclineThreeLetterWord},
        {"абв", DeclineThreeLetterWord},
        {"ааа", DeclineThreeLetterWordA},
        {"рука", DeclineFourLetterWordA},
        {"чуб1", DeclineFourLetterWord},
        {"краб", DeclineFourLetterWordB},
        {"клев", DeclineFourLetterWordV},
        {"круг", DeclineFourLetterWordG},
        {"труд", DeclineFourLetterWordD},
        {"поле", DeclineFourLetterWordE},
        {"морж", DeclineFourLetterWord},
        {"приз", DeclineFourLetterWordZ},
        {"руки", DeclineFourLetterWordI},
        {"герй", DeclineFourLetterWordJ},
        {"волк", DeclineFourLetterWordK},
        {"стол", DeclineFourLetterWordL},
        {"хлам", DeclineFourLetterWordM},
        {"слон", DeclineFourLetterWordN},
        {"окно", DeclineFourLetterWordO},
        {"укроп", DeclineLongWordP},
        {"тулуп", DeclineLongWordP},
        {"клоп", DeclineFourLetterWordP},
        {"двор", DeclineFourLetterWordR},
        {"овес", DeclineFourLetterWordS},
        {"кнут", DeclineFourLetterWordT},
        {"кенгуру", nullptr},
        {"кому", DeclineFourLetterWord},
        {"граф", DeclineFourLetterWord},
        {"пух", DeclineThreeLetterWord},
        {"пастух", DeclineLongWordH},
        {"отец", DeclineFourLetterWord},
        {"ключ", DeclineFourLetterWord},
        {"карандаш", DeclineLongWordSh},
        {"плащ", DeclineFourLetterWord},
        {"объект", DeclineLongWordT},
        {"подъезд", DeclineLongWordD},
        {"съезъ", nullptr},
        {"сыры", DeclineFourLetterWordY},
        {"конь", DeclineFourLetterWordQ},
        {"лось", DeclineFourLetterWordQ},
        {"каноэ", nullptr},
        {"мэрэ", DeclineFourLetterWord},
        {"меню", DeclineFourLetterWord},
        {"интервью", nullptr},
        {"заря", DeclineFourLetterWordJa},
        {"житьё", DeclineLongWordJo},
        {"бельё", DeclineLongWordJo},
        {"моё1", DeclineFourLetterWord},
        {"ружё", DeclineFourLetterWord},
        {QString::fromUtf16(u"руж\u0450"), DeclineFourLetterWord},
        {QString::fromUtf16(u"жит\u0445\u0450"), nullptr},
        {"ДОМА", DeclineFourLetterWord},
        {"ДОМИК", nullptr},
        {"домиk", nullptr},
        {"лампa", nullptr}, // Latin "a"
        {"дом12", nullptr},
        {"директор,", nullptr},
        {"кто-то", DeclineLongWordO},
        {"мама", DeclineFourLetterWordA},
        {"машина", DeclineLongWordA},
        {"клуб", DeclineFourLetterWordB},
        {"остров", DeclineLongWordV},
        {"педагог", DeclineLongWordG},
        {"гараж", DeclineLongWordZh},
        {"арбуз", DeclineLongWordZ},
        {"лошади", DeclineLongWordI},
        {"музей", DeclineLongWordJ},
        {"потолок", DeclineLongWordK},
        {"пенал", DeclineLongWordL},
        {"приём", DeclineLongWordM},
        {"вагон", DeclineLongWordN},
        {"дерево", DeclineLongWordO},
        {"директор", DeclineLongWordR},
        {"автобус", DeclineLongWordS},
        {"телеграф", DeclineLongWordF},
        {"кузнец", DeclineLongWordC},
        {"кирпич", DeclineLongWordCh},
        {"товарищ", DeclineLongWordSch},
        {"столы", DeclineLongWordY},
        {"тетрадь", DeclineLongWordQ},
        {"неделя", DeclineLongWordJa},
        {"здание", DeclineLongWordE},
        {"весёлых", DeclineLongWordH},
    };
    for (const DispatchCase& dc : cases)
        EXPECT_EQ(SelectWordHandler(dc.word), dc.handler) << dc.word.toStdString();
}

// All three pointers are null here, so the test also requires that a caller may ask for the form
// alone. An animate noun has the same accusative and genitive, which is why codes 2, 4 and 5 share
// "кота". Code 8 moves down to 7, past the sixth case, and gives the nominative just as 100 does.
TEST(DeclineWord, FoldsTheFieldCaseCode)
{
    // 5 is a second code for the accusative; 6 and 7 move down by one; 0 and below
    // ask for the nominative.
    const std::vector<std::pair<int, QString>> cases = {
        {-5, "кот"}, {0, "кот"}, {1, "кот"}, {2, "кота"}, {3, "коту"}, {4, "кота"},
        {5, "кота"}, {6, "котом"}, {7, "коте"}, {8, "кот"}, {100, "кот"},
    };
    for (const auto& [code, form] : cases)
        EXPECT_EQ(DeclineWord("кот", code, nullptr, nullptr, nullptr), form) << code;
}

// Trimming comes first, and what is left decides the rest: an empty text, a single letter or a
// text starting with "[" comes back trimmed but not declined. The opening bracket is enough, as "
// [ад" shows. "ДОМ" is different: a handler is selected for it, yet the word still comes back as
// it was.
TEST(DeclineWord, TrimsAndLetsShortAndBracketedTextsThrough)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"", ""},
        {"   ", ""},
        {"\t кот \n", "кота"},
        {"я", "я"},
        {" и ", "и"},
        {"[кот]", "[кот]"},
        {" [ад", "[ад"},
        {"ДОМ", "ДОМ"},
        {"кот\u00a0", "кота"},
        // White space beyond Latin-1 at either end: the next line, the Ogham space,
        // the em space and the ideographic space.
        {"\u0085кот", "кота"},
        {"\u1680кот\u2003", "кота"},
        {"кот\u3000", "кота"},
        {"\u00a0\u00a0", ""},
    };
    for (const auto& [word, genitive] : cases) {
        // The presets 9 and 8 are values no row in these tests expects as a result, so a write to
        // either variable shows up.
        int gender = 9;
        int animate = 8;
        EXPECT_EQ(DeclineWord(word, 2, &gender, &animate, &g_declScratch), genitive) << word.toStdString();
        // The form "кота" doubles as the mark of a row that was declined; all other rows must
        // leave both presets alone. A new row with another declinable noun needs this condition
        // widened, or its reported gender will fail the check.
        if (genitive != "кота") {
            EXPECT_EQ(gender, 9) << word.toStdString();
            EXPECT_EQ(animate, 8) << word.toStdString();
        }
    }
}

TEST(DeclineWord, WordWithoutHandlerLeavesPresetValues)
{
    // Each of these words has a nullptr row in the dispatch table above, for a different reason:
    // an unmatched ending, capitals, a Latin final letter and a trailing comma. The caller's
    // gender and animacy must survive, so a caller can preset defaults before the call.
    for (const QString& word : {QStringLiteral("кенгуру"), QStringLiteral("ДОМИК"), QStringLiteral("лампa"),
                                QStringLiteral("директор,")}) {
        int gender = 1;
        int animate = 1;
        EXPECT_EQ(DeclineWord(word, 3, &gender, &animate, &g_declScratch), word) << word.toStdString();
        EXPECT_EQ(gender, 1);
        EXPECT_EQ(animate, 1);
    }
}

TEST(DeclineWord, ReservedPointerIsNeverTouched)
{
    // The two words end differently and so go through different three-letter handlers, "кот"
    // through the general one and "эти" through the one for и; neither may write here.
    int reserved = 42;
    int gender = 0;
    int animate = 0;
    DeclineWord("кот", 2, &gender, &animate, &reserved);
    DeclineWord("эти", 4, &gender, &animate, &reserved);
    EXPECT_EQ(reserved, 42);
}

TEST(LetterFromEnd, IsBoundsChecked)
{
    // Positions count from 1 at the last letter. Anything outside 1 to the length gives a null
    // QChar, so a check on a letter before the start of a short word simply fails to match.
    EXPECT_EQ(LetterFromEnd("кот", 1), QChar(u'т'));
    EXPECT_EQ(LetterFromEnd("кот", 3), QChar(u'к'));
    EXPECT_TRUE(LetterFromEnd("кот", 4).isNull());
    EXPECT_TRUE(LetterFromEnd("кот", 0).isNull());
    EXPECT_TRUE(LetterFromEnd("", 1).isNull());
}

} // namespace

namespace {

// The six forms (field cases 1, 2, 3, 4, 6, 7) DeclineWord gives a word.
QStringList SixForms(const QString& word, int* gender = nullptr, int* animate = nullptr)
{
    QStringList forms;
    // Code 5 is left out because it repeats the accusative. The same pointers go into all six
    // calls, so afterwards they hold the last value written, or the caller's preset if nothing
    // was.
    for (int fieldCase : {1, 2, 3, 4, 6, 7})
        forms << DeclineWord(word, fieldCase, gender, animate, nullptr);
    return forms;
}

// Indeclinable nouns of foreign origin stay as written in every case, whatever their
// ending tells; the Russian neuters in -ье and -ло beside them decline.
TEST(DeclineWordClasses, IndeclinableNounsStayAsWritten)
{
    // Here gender 1 goes with masculine nouns and 3 with neuter ones. An expected -1 equals the
    // preset below, meaning that no other value was reported: "пальто" reports a gender but no
    // animacy, "метро" neither.
    struct Case {
        QString word;
        int gender;
        int animate;
    };
    const std::vector<Case> indeclinable = {
        {"ателье", 3, 0}, {"досье", 3, 0}, {"табло", 3, 0}, {"колье", 3, 0}, {"портье", 1, 1},
        {"рантье", 1, 1}, {"фотоателье", 3, 0}, {"бунгало", 3, 0}, {"кафе", 3, -1}, {"пальто", 3, -1},
        {"метро", -1, -1}, {"жюри", -1, -1}, {"такси", -1, -1}, {"кашне", 3, -1}, {"рагу", -1, -1},
    };
    for (const Case& c : indeclinable) {
        // Reset for each word, so that a value reported for one cannot pass for the result of the
        // next.
        int gender = -1;
        int animate = -1;
        EXPECT_EQ(SixForms(c.word, &gender, &animate), QStringList(6, c.word)) << c.word.toStdString();
        EXPECT_EQ(gender, c.gender) << c.word.toStdString();
        EXPECT_EQ(animate, c.animate) << c.word.toStdString();
    }
    // For the -ье words only the genitive, dative and instrumental differ from the written form,
    // so those three columns tell "платье" from "ателье".
    const std::vector<std::pair<QString, QStringList>> declined = {
        {"платье", {"платье", "платья", "платью", "платье", "платьем", "платье"}},
        {"сырье", {"сырье", "сырья", "сырью", "сырье", "сырьем", "сырье"}},
        {"ущелье", {"ущелье", "ущелья", "ущелью", "ущелье", "ущельем", "ущелье"}},
        {"кресло", {"кресло", "кресла", "креслу", "кресло", "креслом", "кресле"}},
        {"сверло", {"сверло", "сверла", "сверлу", "сверло", "сверлом", "сверле"}},
        {"число", {"число", "числа", "числу", "число", "числом", "числе"}},
    };
    for (const auto& [word, forms] : declined)
        EXPECT_EQ(SixForms(word), forms) << word.toStdString();
}

// Nouns without a singular take the genitive the dictionary gives them; the ones
// the endings already declined keep their forms.
TEST(DeclineWordClasses, PluralOnlyNouns)
{
    // The ending alone cannot give the genitive: "тиски", "брюки" and "сутки" all end in -ки but
    // make "тисков", "брюк" and "суток", the last with a fleeting vowel. All the nouns are
    // inanimate, so the accusative repeats the nominative.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"каникулы", {"каникулы", "каникул", "каникулам", "каникулы", "каникулами", "каникулах"}},
        {"тиски", {"тиски", "тисков", "тискам", "тиски", "тисками", "тисках"}},
        {"хлопоты", {"хлопоты", "хлопот", "хлопотам", "хлопоты", "хлопотами", "хлопотах"}},
        {"сани", {"сани", "саней", "саням", "сани", "санями", "санях"}},
        {"ножницы", {"ножницы", "ножниц", "ножницам", "ножницы", "ножницами", "ножницах"}},
        {"сутки", {"сутки", "суток", "суткам", "сутки", "сутками", "сутках"}},
        {"брюки", {"брюки", "брюк", "брюкам", "брюки", "брюками", "брюках"}},
        {"сливки", {"сливки", "сливок", "сливкам", "сливки", "сливками", "сливках"}},
        {"переговоры", {"переговоры", "переговоров", "переговорам", "переговоры", "переговорами", "переговорах"}},
        // Plurals of nouns that have a singular keep the endings' forms.
        {"книги", {"книги", "книг", "книгам", "книги", "книгами", "книгах"}},
        {"столы", {"столы", "столов", "столам", "столы", "столами", "столах"}},
    };
    for (const auto& [word, forms] : cases)
        EXPECT_EQ(SixForms(word), forms) << word.toStdString();
}

// The phrase agrees with the listed noun: the adjective declines, the noun stays.
TEST(DeclineWordClasses, PhrasesAroundListedNouns)
{
    struct Case {
        QString text;
        int fieldCase;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"новое ателье", 2, "нового ателье"},
        {"новое досье", 6, "новым досье"},
        {"электронное табло", 7, "электронном табло"},
        {"старое платье", 2, "старого платья"},
        {"летние каникулы", 2, "летних каникул"},
        {"слесарные тиски", 2, "слесарных тисков"},
        {"слесарные тиски", 4, "слесарные тиски"},
    };
    // Every row passes the neuter, even the plural phrases, and "летние каникулы" must still give
    // the plural "летних каникул". The case codes are those of DeclineWord: 6 is the instrumental
    // and 7 the prepositional.
    for (const Case& c : cases)
        EXPECT_EQ(DeclinePhrase(c.text, kPhraseGeneral, kPhraseNeuter, c.fieldCase, 0), c.expected)
            << c.text.toStdString() << ", case " << c.fieldCase;
}

} // namespace
