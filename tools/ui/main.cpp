// tervik-tool-ui: the commands of tervik-tool that run the programs' own parts
// (the print maker on the page engine, program B's speller).
// tervik-tool hands them over with the whole command line, so that tervik-tool
// itself loads none of those libraries; they answer as tervik-tool's own do.
#include "platform/appcontext.h"
#include "register/registerservices.h"
#include "tools/toolcommand.h"

int main(int argc, char** argv)
{
    // The same context as tervik-tool's: program A's, unless a command
    // chooses the other program.
    AppContext().Start(ProgramId::A);
    InstallRegisterFieldServices();
    return RunToolCommand(argc, argv);
}
