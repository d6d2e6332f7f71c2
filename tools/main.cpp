// tervik-tool: the developers' command line over the engine (templates as JSON,
// field expansion, declension, composition, data paths). Not part of either program.
// The commands that need the programs' own parts run in tervik-tool-ui (tools/ui/).
#include "platform/appcontext.h"
#include "register/registerservices.h"
#include "tools/toolcommand.h"

int main(int argc, char** argv)
{
    // The tool's context, built here once for every command: program A's,
    // unless a command (paths --program) chooses the other program.
    AppContext().Start(ProgramId::A);
    // The register answers the period and count fields of composed documents.
    InstallRegisterFieldServices();
    return RunToolCommand(argc, argv);
}
