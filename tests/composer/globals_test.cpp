// The tables of the view that differ between the programs.
#include "composertest.h"
#include "shell/composer/globals.h"

// SetCurrentProgram changes state shared by the whole process, so program A is selected again at
// the end; otherwise tests that run later would read B's tables.
TEST(ProgramTables, CommandMapsAndExternalNamesFollowTheProgram)
{
    SetCurrentProgram(ProgramId::A);
    EXPECT_EQ(ExternalMethodNames().size(), 16);
    EXPECT_EQ(ExternalMethodNames().indexOf(QStringLiteral("Stand")), 4);
    EXPECT_EQ(ExternalMethodNames().last(), QStringLiteral("GetPageParam"));
    int rows = 0;
    // The row whose editCommand is 0 ends the table and is not counted.
    for (const HtmlEditCommand* row = HtmlEditCommands(); row->editCommand != 0; ++row)
        ++rows;
    EXPECT_EQ(rows, 7);

    SetCurrentProgram(ProgramId::B);
    EXPECT_EQ(ExternalMethodNames().size(), 18);
    EXPECT_EQ(ExternalMethodNames().indexOf(QStringLiteral("DirRekv")), 4);
    EXPECT_EQ(HtmlEditCommands()[1].menuCommand, 57643);
    SetCurrentProgram(ProgramId::A);
}
