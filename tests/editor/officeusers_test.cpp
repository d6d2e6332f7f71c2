// The lists and the clause collection written by two office users of one
// group at umask 022 and 002, on files made by the other user or by the
// installation, with no rights set by hand (common/officewriters.h): nobody
// whom the folder lets replace the file is refused, and values added at once
// by several programs are all there.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "common/officewriters.h"
#include "common/printqstring.h"
#include "common/testenv.h"
#include "editor/clausecollection.h"
#include "editor/listmanager.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "questions/listfile.h"

namespace editor_officeusers_test {

QString U(const char* text) { return QString::fromUtf8(text); }

QStringList ShellTexts(const QString& path)
{
    CShell shell;
    QStringList texts;
    if (shell.SerializeFile(path, 1))
        for (const auto& section : shell.sections)
            texts << section->header.text1;
    return texts;
}

bool MakeShell(const QString& path, const QString& first)
{
    if (!testenv::WriteFileBytes(path, QByteArray()))
        return false;
    CShell shell;
    shell.sections.Add()->header.text1 = first;
    return shell.SerializeFile(path, 0);
}

// The fragments folder is the file's own folder for the lists' writers.
QString UseFolderOf(const QString& path)
{
    const QString folder = path.left(path.lastIndexOf(u'/') + 1);
    g_dataFolders.fragmentsFolder = folder;
    return path.mid(folder.size()).chopped(4); // the list's name, without ".lst"
}

const std::vector<officewriters::OfficeFileKind>& Kinds()
{
    static const std::vector<officewriters::OfficeFileKind> kinds{
        {"a list, through a list field's picker", "Банки.lst",
         [](const QString& path) {
             CValueList list;
             return list.Open(UseFolderOf(path)) == CValueList::State::Created && list.Append(U("первое"));
         },
         [](const QString& path, const QString& value) {
             CValueList list;
             return list.Open(UseFolderOf(path)) == CValueList::State::Loaded && list.Append(value);
         },
         ShellTexts},
        {"a list, through a typed value", "Банки.lst", [](const QString& path) { return MakeShell(path, U("первое")); },
         [](const QString& path, const QString& value) {
             CValueList list;
             return list.Open(UseFolderOf(path)) == CValueList::State::Loaded && list.AddIfNew(value);
         },
         ShellTexts},
        {"a fragment list, through its dialog", "Адреса.lst",
         [](const QString& path) { return MakeShell(path, U("первое")); },
         [](const QString& path, const QString& value) {
             const QString name = UseFolderOf(path); // before the dialog lists the folder
             CListManagerModel dialog;
             return dialog.ChooseList(name) && dialog.AddElement(value);
         },
         ShellTexts},
        {"the clause collection", "clauses.lst", [](const QString& path) { return MakeShell(path, U("Общие")); },
         [](const QString& path, const QString& value) {
             CClauseCollection collection;
             if (collection.Load(path) != CClauseCollection::LoadState::Loaded)
                 return false;
             collection.Rename(*collection.NewClause(ClauseNode::Group(0)), value);
             return collection.Save();
         },
         [](const QString& path) {
             CClauseCollection collection;
             QStringList names;
             if (collection.Load(path) != CClauseCollection::LoadState::Loaded || collection.GroupCount() == 0)
                 return names;
             names << collection.Name(ClauseNode::Group(0));
             for (int c = 0; c < collection.ClauseCount(0); ++c)
                 names << collection.Name(ClauseNode::Clause(0, c));
             return names;
         }},
    };
    return kinds;
}

TERVIK_OFFICE_WRITER_TESTS(Kinds);

} // namespace editor_officeusers_test
