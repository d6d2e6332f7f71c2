// The map from menu commands to page editing commands follows the program.
#include <gtest/gtest.h>

#include "htmlview/editcommands.h"
#include "platform/program.h"

namespace {

// The editing command that the current program's map gives a menu command, or -1.
int Mapped(int menuCommand)
{
    for (const HtmlEditCommand* row = HtmlEditCommands(); row->editCommand != 0; ++row)
        if (row->menuCommand == menuCommand)
            return row->editCommand;
    return -1;
}

} // namespace

TEST(EditCommandMap, FollowsTheProgram)
{
    struct Case {
        ProgramId program;
        int menuCommand;
        int editCommand;
    } const cases[] = {
        {ProgramId::A, 32834, IdmPaste},  {ProgramId::A, 32849, IdmUndo}, {ProgramId::A, 32844, IdmBold},
        {ProgramId::A, 32845, IdmFont},   {ProgramId::A, 57643, -1},      {ProgramId::A, 32912, -1},
        {ProgramId::B, 32912, IdmFont},   {ProgramId::B, 57643, IdmUndo}, {ProgramId::B, 32913, IdmUndo},
        {ProgramId::B, 32844, -1},        {ProgramId::B, 32834, -1},
    };
    for (const Case& c : cases) {
        SetCurrentProgram(c.program);
        EXPECT_EQ(Mapped(c.menuCommand), c.editCommand)
            << "program " << (c.program == ProgramId::B ? "B" : "A") << ", command " << c.menuCommand;
    }
    SetCurrentProgram(ProgramId::A);
}
