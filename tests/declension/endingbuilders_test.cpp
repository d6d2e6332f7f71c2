// Ending builders: every row of the table against the endings its name spells,
// the cut and the special parts, and the whole-word builders' stored forms.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "declension/endingbuilders.h"
#include "printqstring.h"

namespace {

// Reads one part of a builder name back into Cyrillic ("Qjami" -> "ьями").
QString DecodePart(const QString& part)
{
    // "0" spells an empty ending. It is tested before the letter loop because the digit has no
    // entry in the table and would come back as "?0".
    if (part == QLatin1String("0"))
        return QString();
    // Two-letter keys have to be tried before single ones: j alone is й, so "ja" read letter by
    // letter would give йа instead of я.
    static const QHash<QString, QString> letters = {
        {"ja", "я"}, {"ju", "ю"}, {"zh", "ж"}, {"a", "а"}, {"b", "б"}, {"v", "в"}, {"g", "г"},
        {"d", "д"}, {"e", "е"}, {"i", "и"}, {"j", "й"}, {"k", "к"}, {"l", "л"}, {"m", "м"},
        {"n", "н"}, {"o", "о"}, {"r", "р"}, {"s", "с"}, {"t", "т"}, {"u", "у"}, {"h", "х"},
        {"c", "ц"}, {"y", "ы"}, {"q", "ь"}};
    const QString lower = part.toLower();
    QString out;
    for (qsizetype i = 0; i < lower.size();) {
        const QString two = lower.mid(i, 2);
        // At the last letter mid(i, 2) returns one character, and the size test sends it to the
        // single-letter branch. "Qjami" goes q, ja, m, i, which gives ьями.
        if (letters.contains(two) && two.size() == 2) {
            out += letters.value(two);
            i += 2;
        } else {
            const QString one = lower.mid(i, 1);
            // An unknown letter ends the decoding with "?" and that letter, so the comparison with
            // the stored ending fails and the message shows what could not be read.
            if (!letters.contains(one))
                return QStringLiteral("?") + one;
            out += letters.value(one);
            i += 1;
        }
    }
    return out;
}

TEST(EndingBuilderTable, EveryRowSpellsItsName)
{
    int count = 0;
    const EndingBuilderRow* rows = EndingBuilderRows(&count);
    ASSERT_GT(count, 0);
    QSet<QString> names;
    int anim = 0;
    for (int r = 0; r < count; ++r) {
        const EndingBuilderRow& row = rows[r];
        const QString name = QString::fromLatin1(row.name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(names.contains(name)) << "name twice";
        names.insert(name);
        ASSERT_TRUE(name.startsWith(QLatin1String("Decl")));
        // After "Decl" the name holds one ending per case: DeclA_Y_E_U_Oj_E splits into а, ы, е,
        // у, ой, е.
        const QStringList parts = name.mid(4).split(QLatin1Char('_'));
        // Fatal, because the loop below uses indexes 0 to 5 on the parts.
        ASSERT_EQ(parts.size(), 6);
        for (int c = 0; c < 6; ++c) {
            const QString part = parts[c];
            const QString stored = QString::fromUtf16(row.endings[c]);
            // Anim stands where the accusative depends on animacy, so it may appear only at index
            // 3, and the row has to be of the matching kind.
            if (part == QLatin1String("Anim")) {
                EXPECT_EQ(c, 3);
                EXPECT_EQ(row.kind, EndingKind::AnimAccusative);
                ++anim;
            } else if (part == QLatin1String("X")) {
                // X stands for a nominative returned as given: DeclX_Ja_Ju_Ja_Em_E leaves герой
                // whole in case 1 and cuts one letter in case 2, героя.
                EXPECT_EQ(c, 0);
                EXPECT_EQ(row.kind, EndingKind::KeepNominative);
            } else if (c == 0 && part.startsWith(QLatin1String("Yo"))) {
                // Yo asks for the stem's ё to become е before an ending that is not empty. The
                // mark is taken off before decoding, so Yo0 is an empty nominative ending: чертёж,
                // but чертежа.
                EXPECT_EQ(row.kind, EndingKind::YoBeforeEnding);
                EXPECT_EQ(stored, DecodePart(part.mid(2)));
            } else if (part == QLatin1String("WordLet")) {
                EXPECT_EQ(c, 1);
                EXPECT_EQ(row.kind, EndingKind::WordLetGenitive);
                EXPECT_EQ(stored, QStringLiteral("лет"));
            } else {
                EXPECT_EQ(stored, DecodePart(part)) << "case " << c + 1;
            }
        }
        const QString nominative = parts[0].startsWith(QLatin1String("Yo")) ? parts[0].mid(2) : parts[0];
        // The cut is the length of the nominative ending: Ijsja decodes to ийся, so four letters
        // go. X spells no ending, and its cut is fixed at 1.
        const int expectedCut = nominative == QLatin1String("X") ? 1 : int(DecodePart(nominative).size());
        EXPECT_EQ(row.cut, expectedCut);
    }
    // The builders of the table, the four added for animate accusatives, the one
    // for один before an animate noun, the one for мох (мха) and the two added for
    // the corrections of the long-word rule tables (чертёж: чертежа; осётр: осетра).
    EXPECT_EQ(count, 187 + 4 + 1 + 1 + 2);
    EXPECT_EQ(anim, 11 + 3 + 1);
    EXPECT_EQ(rows[0].kind, EndingKind::Plain);
}

// The builder is a std::function so that lambdas which fix the animacy argument can stand in the
// same list as the two-argument builders.
struct BuilderCase {
    const char* what;
    std::function<QString(const QString&, int)> builder;
    QString word;
    QStringList forms; // cases 1 to 6
};

TEST(EndingBuilders, FormsForEveryCase)
{
    // A builder cuts the nominative ending by length and adds the ending of the case: вода loses
    // one letter, and case 5 gives вод + ой. It does not look at what it cuts, so окно takes the
    // same endings. The ё of сёстры turns into е even in the nominative, while чертёж keeps its ё
    // wherever the ending is empty.
    const std::vector<BuilderCase> cases = {
        {"вода", DeclA_Y_E_U_Oj_E, "вода", {"вода", "воды", "воде", "воду", "водой", "воде"}},
        {"blind cut", DeclA_Y_E_U_Oj_E, "окно", {"окна", "окны", "окне", "окну", "окной", "окне"}},
        {"empty genitive", DeclA_0_Am_A_Ami_Ah, "дела", {"дела", "дел", "делам", "дела", "делами", "делах"}},
        {"X keeps the nominative", DeclX_Ja_Ju_Ja_Em_E, "герой", {"герой", "героя", "герою", "героя", "героем", "герое"}},
        {"WordLet", DeclY_WordLet_Am_Y_Ami_Ah, "годы", {"годы", "лет", "годам", "годы", "годами", "годах"}},
        {"ё in the stem", DeclRy_Er_Ram_Er_Rami_Rah, "сёстры", {"сестры", "сестер", "сестрам", "сестер", "сестрами", "сестрах"}},
        {"four letters cut", DeclIjsja_Egosja_Emusja_Ijsja_Imsja_Emsja, "являющийся",
         {"являющийся", "являющегося", "являющемуся", "являющийся", "являющимся", "являющемся"}},
        {"three letters cut", DeclJki_Ek_Jkam_Ek_Jkami_Jkah, "гайки", {"гайки", "гаек", "гайкам", "гаек", "гайками", "гайках"}},
        {"Anim inanimate", [](const QString& w, int c) { return Decl0_H_M_Anim_Mi_H(w, c, 0); }, "все",
         {"все", "всех", "всем", "все", "всеми", "всех"}},
        {"Anim animate", [](const QString& w, int c) { return Decl0_H_M_Anim_Mi_H(w, c, 1); }, "все",
         {"все", "всех", "всем", "всех", "всеми", "всех"}},
        {"ё before an ending", DeclYo0_A_U_0_Om_E, "чертёж",
         {"чертёж", "чертежа", "чертежу", "чертёж", "чертежом", "чертеже"}},
        {"пёс", DeclEs_Sa_Su_Sa_Som_Se, "пес", {"пес", "пса", "псу", "пса", "псом", "псе"}},
        {"тот animate", [](const QString& w, int c) { return DeclOt_Ogo_Omu_Anim_Em_Om(w, c, 1); }, "тот",
         {"тот", "того", "тому", "того", "тем", "том"}},
    };
    for (const BuilderCase& bc : cases)
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(bc.builder(bc.word, c), bc.forms[c - 1]) << bc.what << ", case " << c;
}

// The cut is made even when no ending follows. The X builder, which leaves герой whole in case 1,
// gives геро in case 0, and сёстры becomes сест, with its ё already changed.
TEST(EndingBuilders, CaseOutsideOneToSixGivesTheStem)
{
    EXPECT_EQ(DeclA_Y_E_U_Oj_E("вода", 0), "вод");
    EXPECT_EQ(DeclA_Y_E_U_Oj_E("вода", 7), "вод");
    EXPECT_EQ(DeclA_Y_E_U_Oj_E("вода", -3), "вод");
    EXPECT_EQ(DeclX_Ja_Ju_Ja_Em_E("герой", 0), "геро");
    EXPECT_EQ(DeclRy_Er_Ram_Er_Rami_Rah("сёстры", 0), "сест");
    EXPECT_EQ(DeclY_WordLet_Am_Y_Ami_Ah("годы", 9), "год");
}

// A cut longer than the word uses up the whole word instead of failing: "я" has one letter against
// a cut of two, so case 3 gives кам alone.
TEST(EndingBuilders, WordShorterThanTheCutGivesTheEndingAlone)
{
    EXPECT_EQ(DeclKi_Ek_Kam_Ki_Kami_Kah("я", 3), "кам");
    EXPECT_EQ(DeclKi_Ek_Kam_Ki_Kami_Kah("", 1), "ки");
    EXPECT_EQ(DeclIjsja_Egosja_Emusja_Ijsja_Imsja_Emsja("ий", 2), "егося");
    EXPECT_EQ(DeclA_Y_E_U_Oj_E("", 0), "");
}

TEST(EndingBuilders, AnimTreatsEveryNonZeroValueAsAnimate)
{
    EXPECT_EQ(DeclYj_Ogo_Omu_Anim_Ym_Om("новый", 4, 0), "новый");
    for (int animate : {1, 2, -1})
        EXPECT_EQ(DeclYj_Ogo_Omu_Anim_Ym_Om("новый", 4, animate), "нового") << animate;
    // Cases other than the accusative do not read it.
    EXPECT_EQ(DeclYj_Ogo_Omu_Anim_Ym_Om("новый", 2, 0), "нового");
}

TEST(EndingBuilders, ArgumentIsNotChanged)
{
    const QString word = QStringLiteral("сёстры");
    // The result is dropped on purpose: this builder changes ё to е, and that change must not
    // reach the caller's string.
    DeclRy_Er_Ram_Er_Rami_Rah(word, 2);
    EXPECT_EQ(word, "сёстры");
}

struct WholeWordCase {
    const char* name;
    QString (*builder)(const QString&, int);
    // Where this is "х", the six forms have to come from the builder itself. Where it is a real
    // word, the expected nominative equals it, except for тристо, which must become триста.
    QString given;
    QStringList forms; // cases 1 to 6
};

TEST(WholeWordBuilders, StoredForms)
{
    // The prepositional of Nobody and Nothing is a phrase with the preposition already inside, and
    // its gaps are the literal text &nbsp;, not space characters.
    const std::vector<WholeWordCase> cases = {
        {"Fifty", DeclNumeralFifty, "х", {"пятьдесят", "пятидесяти", "пятидесяти", "пятьдесят", "пятьюдесятью", "пятидесяти"}},
        {"Sixty", DeclNumeralSixty, "х", {"шестьдесят", "шестидесяти", "шестидесяти", "шестьдесят", "шестьюдесятью", "шестидесяти"}},
        {"Seventy", DeclNumeralSeventy, "х", {"семьдесят", "семидесяти", "семидесяти", "семьдесят", "семьюдесятью", "семидесяти"}},
        {"Eighty", DeclNumeralEighty, "х", {"восемьдесят", "восьмидесяти", "восьмидесяти", "восемьдесят", "восемьюдесятью", "восьмидесяти"}},
        {"TwoHundred", DeclNumeralTwoHundred, "х", {"двести", "двухсот", "двумстам", "двести", "двумястами", "двухстах"}},
        {"ThreeHundred", DeclNumeralThreeHundred, "тристо", {"триста", "трехсот", "тремстам", "триста", "тремястами", "трехстах"}},
        {"FourHundred", DeclNumeralFourHundred, "х", {"четыреста", "четырехсот", "четыремстам", "четыреста", "четырьмястами", "четырехстах"}},
        {"FiveHundred", DeclNumeralFiveHundred, "пятьсот", {"пятьсот", "пятисот", "пятистам", "пятьсот", "пятьюстами", "пятистах"}},
        {"SixHundred", DeclNumeralSixHundred, "шестьсот", {"шестьсот", "шестисот", "шестистам", "шестьсот", "шестьюстами", "шестистах"}},
        {"SevenHundred", DeclNumeralSevenHundred, "семьсот", {"семьсот", "семисот", "семистам", "семьсот", "семьюстами", "семистах"}},
        {"EightHundred", DeclNumeralEightHundred, "восемьсот", {"восемьсот", "восьмисот", "восьмистам", "восемьсот", "восемьюстами", "восьмистах"}},
        {"NineHundred", DeclNumeralNineHundred, "девятьсот", {"девятьсот", "девятисот", "девятистам", "девятьсот", "девятьюстами", "девятистах"}},
        {"Two", DeclNumeralTwo, "две", {"две", "двух", "двум", "две", "двумя", "двух"}},
        {"Three", DeclNumeralThree, "х", {"три", "трех", "трем", "три", "тремя", "трех"}},
        {"He", DeclPronounHe, "оно", {"оно", "его", "ему", "его", "им", "нем"}},
        {"She", DeclPronounShe, "х", {"она", "ее", "ей", "ее", "ею", "ней"}},
        {"They", DeclPronounThey, "х", {"они", "их", "им", "их", "ими", "них"}},
        {"We", DeclPronounWe, "мы", {"мы", "нас", "нам", "нас", "нами", "нас"}},
        {"YouPlural", DeclPronounYouPlural, "вы", {"вы", "вас", "вам", "вас", "вами", "вас"}},
        {"You", DeclPronounYou, "ты", {"ты", "тебя", "тебе", "тебя", "тобой", "тебе"}},
        {"Who", DeclPronounWho, "х", {"кто", "кого", "кому", "кого", "кем", "ком"}},
        {"What", DeclPronounWhat, "х", {"что", "чего", "чему", "что", "чем", "чем"}},
        {"Nobody", DeclPronounNobody, "х", {"никто", "никого", "никому", "никого", "никем", "ни&nbsp;о&nbsp;ком"}},
        {"Nothing", DeclPronounNothing, "х", {"ничто", "ничего", "ничему", "ничего", "ничем", "ни&nbsp;о&nbsp;чем"}},
        {"All", DeclPronounAll, "х", {"весь", "всего", "всему", "весь", "всем", "всем"}},
        {"Christ", DeclNounChrist, "х", {"христос", "христа", "христу", "христа", "христом", "христе"}},
    };
    for (const WholeWordCase& wc : cases) {
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(wc.builder(wc.given, c), wc.forms[c - 1]) << wc.name << ", case " << c;
        // Outside cases 1 to 6 these builders return the argument untouched, whereas the table
        // builders above return the cut stem.
        for (int c : {0, 7, -1})
            EXPECT_EQ(wc.builder(wc.given, c), wc.given) << wc.name << ", case " << c;
    }
}

} // namespace
