// DeclineWord: case folding, trimming, the inputs let through, and the choice of
// handler by length and final letter.
#include <QString>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "declension/declengine.h"
#include "printqstring.h"

namespace {

struct DispatchCase {
    QString word;
    DeclWordHandler handler; // nullptr: no handler, the word comes back unchanged
};

TEST(DeclineWordDispatch, ByLengthAndFinalLetter)
{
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
        int gender = 9;
        int animate = 8;
        EXPECT_EQ(DeclineWord(word, 2, &gender, &animate, &g_declScratch), genitive) << word.toStdString();
        if (genitive != "кота") {
            EXPECT_EQ(gender, 9) << word.toStdString();
            EXPECT_EQ(animate, 8) << word.toStdString();
        }
    }
}

TEST(DeclineWord, WordWithoutHandlerLeavesPresetValues)
{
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
    int reserved = 42;
    int gender = 0;
    int animate = 0;
    DeclineWord("кот", 2, &gender, &animate, &reserved);
    DeclineWord("эти", 4, &gender, &animate, &reserved);
    EXPECT_EQ(reserved, 42);
}

TEST(LetterFromEnd, IsBoundsChecked)
{
    EXPECT_EQ(LetterFromEnd("кот", 1), QChar(u'т'));
    EXPECT_EQ(LetterFromEnd("кот", 3), QChar(u'к'));
    EXPECT_TRUE(LetterFromEnd("кот", 4).isNull());
    EXPECT_TRUE(LetterFromEnd("кот", 0).isNull());
    EXPECT_TRUE(LetterFromEnd("", 1).isNull());
}

} // namespace
