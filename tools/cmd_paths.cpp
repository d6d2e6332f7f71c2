// tervik-tool paths: runs the data-folder initialisation for the current user (a
// first run included) and prints every folder and data path, one "name<TAB>path"
// per line.
#include <utility>
#include <vector>

#include "model/datafolders.h"
#include "platform/program.h"
#include "tools/toolcommand.h"

namespace {

// Lets "--program" take any text as its value, even one such as "-h", which Paths then refuses as
// neither a nor b. The same option list is passed to ReadToolArgs below, so a new option with a
// text value belongs in both.
const ToolTextOptions kPathsTextOptions("paths", {{"--program", ToolValue::Text}});

// Checks every argument before it touches the data folders, so a refused call returns 2 without
// setting anything up.
int Paths(const QStringList& args)
{
    ProgramId program = ProgramId::A;
    ToolArgs read;
    // Returns the exit status as well as printing, so that each refusal can end with "return
    // usage()".
    const auto usage = []() {
        ToolErr(QStringLiteral("usage: tervik-tool paths [--program a|b]\n"));
        return 2;
    };
    if (!ReadToolArgs(args, {{"--program", ToolValue::Text}}, &read))
        return usage();
    if (!read.files.isEmpty()) {
        ToolErr(QStringLiteral("tervik-tool paths: unexpected argument \"%1\"\n").arg(read.files.first()));
        return usage();
    }
    // The comparison ignores case: "--program B" becomes "b" and selects ProgramId::B. The value
    // "a" passes both tests and keeps the default set above. The refusal quotes the value as it
    // was typed.
    if (read.Has("--program")) {
        const QString which = read.Value("--program").toLower();
        if (which == QLatin1String("b")) {
            program = ProgramId::B;
        } else if (which != QLatin1String("a")) {
            ToolErr(QStringLiteral("tervik-tool paths: --program \"%1\" is refused: --program takes a or b\n")
                        .arg(read.Value("--program")));
            return usage();
        }
    }

    // The program is chosen before Initialize runs, so that anything the initialisation asks about
    // the current program gets this choice.
    SetCurrentProgram(program);
    // A reference, not a copy: Initialize fills the shared g_dataFolders, and the list below reads
    // that same object.
    CDataFolders& f = g_dataFolders;
    f.Initialize();

    // Must be built after Initialize, because the strings are copied here. The order of entries is
    // the order of the output, and the names are the first column that a reader of the output
    // matches on.
    const std::vector<std::pair<const char*, QString>> lines = {
        {"programFolder", f.programFolder},
        {"appDataFolder", f.appDataFolder},
        {"privateFolder", f.privateFolder},
        {"privateDataFolder", f.privateDataFolder},
        {"tempFolder", f.tempFolder},
        {"dictFolder", f.dictFolder},
        {"myPicturesFolder", f.myPicturesFolder},
        {"workspaceFolder", f.workspaceFolder},
        {"localWorkspaceFolder", f.localWorkspaceFolder},
        {"networkWorkspaceFolder", f.networkWorkspaceFolder},
        {"defaultWorkspaceFolder", f.defaultWorkspaceFolder},
        {"templatesFolder", f.templatesFolder},
        {"localTemplatesFolder", f.localTemplatesFolder},
        {"networkTemplatesFolder", f.networkTemplatesFolder},
        {"defaultTemplatesFolder", f.defaultTemplatesFolder},
        {"dbFolder", f.dbFolder},
        {"localDbFolder", f.localDbFolder},
        {"networkDbFolder", f.networkDbFolder},
        {"defaultDbFolder", f.defaultDbFolder},
        {"registerFolder", f.registerFolder},
        {"localRegisterFolder", f.localRegisterFolder},
        {"networkRegisterFolder", f.networkRegisterFolder},
        {"defaultRegisterFolder", f.defaultRegisterFolder},
        {"fragmentsFolder", f.fragmentsFolder},
        {"localFragmentsFolder", f.localFragmentsFolder},
        {"networkFragmentsFolder", f.networkFragmentsFolder},
        {"defaultFragmentsFolder", f.defaultFragmentsFolder},
        {"picturesFolder", f.picturesFolder},
        {"localPicturesFolder", f.localPicturesFolder},
        {"networkPicturesFolder", f.networkPicturesFolder},
        {"defaultPicturesFolder", f.defaultPicturesFolder},
        {"GetTablesDbPath", f.GetTablesDbPath()},
        {"GetServDbPath", f.GetServDbPath()},
        {"GetRegisterDbPath", f.GetRegisterDbPath()},
        {"GetClausesListPath", f.GetClausesListPath()},
        {"GetStylesFilePath", f.GetStylesFilePath()},
        {"GetConverterPath", f.GetConverterPath()},
        {"GetDialogLibraryPath", f.GetDialogLibraryPath()},
        {"GetLibraryFolder", f.GetLibraryFolder(QString())},
        {"GetLibraryFilePath", f.GetLibraryFilePath(QString())},
        {"FindRegisterLibraryFile", f.FindRegisterLibraryFile()},
    };
    QString out;
    // An empty path still gets its line, with nothing after the tab.
    for (const auto& [name, path] : lines)
        out += QString::fromLatin1(name) + QLatin1Char('\t') + path + QLatin1Char('\n');
    // The prefix keeps a library's name apart from the fixed names above: a key "Main" with the
    // folder "/data/" prints as "library:Main", a tab and "/data/".
    for (auto it = f.libraryMap.constBegin(); it != f.libraryMap.constEnd(); ++it)
        out += QStringLiteral("library:") + it.key() + QLatin1Char('\t') + it.value() + QLatin1Char('\n');
    ToolOut(out);
    return 0;
}

ToolCommand kPathsCommand("paths", "paths [--program a|b]   set up the data folders (first run included) and print every folder and data path",
                &Paths);

} // namespace
