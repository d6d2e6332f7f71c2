// The program tables.
#include "composertest.h"
#include "shell/composer/globals.h"

TEST(ProgramTables, RomanNumeralsAndCommandMaps)
{
    const char* const numerals[] = {"I",   "II",   "III",   "IV",   "V",    "VI",   "VII",  "VIII", "IX",  "X",
                                    "XI",  "XII",  "XIII",  "XIV",  "XV",   "XVI",  "XVII", "XVIII", "XIX", "XX",
                                    "XXI", "XXII", "XXIII", "XXIV", "XXV",  "XXVI", "XXVII", "XXVIII", "XXIX", "XXX"};
    EXPECT_TRUE(g_romanNumerals[0].isEmpty());
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(g_romanNumerals[i], QString::fromLatin1(numerals[i - 1])) << i;

    SetCurrentProgram(ProgramId::A);
    EXPECT_EQ(ExternalMethodNames().size(), 16);
    EXPECT_EQ(ExternalMethodNames().indexOf(QStringLiteral("Stand")), 4);
    EXPECT_EQ(ExternalMethodNames().last(), QStringLiteral("GetPageParam"));
    int rows = 0;
    for (const HtmlEditCommand* row = HtmlEditCommands(); row->editCommand != 0; ++row)
        ++rows;
    EXPECT_EQ(rows, 7);

    SetCurrentProgram(ProgramId::B);
    EXPECT_EQ(ExternalMethodNames().size(), 18);
    EXPECT_EQ(ExternalMethodNames().indexOf(QStringLiteral("DirRekv")), 4);
    EXPECT_EQ(HtmlEditCommands()[1].menuCommand, 57643);
    SetCurrentProgram(ProgramId::A);
}
