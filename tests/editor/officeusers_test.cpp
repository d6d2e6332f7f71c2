// The lists and the clause collection written by two office users of one
// group at umask 022 and 002, on files made by the other user or by the
// installation, with no rights set by hand (common/officewriters.h): nobody
// whom the folder lets replace the file is refused, and values added at once
// by several programs are all there.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "common/officerenames.h"
#include "common/officewriters.h"
#include "common/printqstring.h"
#include "common/testenv.h"
#include "document/tervikdoc.h"
#include "editor/clausecollection.h"
#include "editor/listmanager.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "questions/listfile.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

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

// Nobody renames or removes a list he may not write (common/officerenames.h):
// «Изменить» and «Удалить» of the fragment lists' dialog, as the dialog runs
// them (the list's file asked first, then the new name or whether to
// delete: the refusal comes before the question), and the model's steps
// by themselves.
TEST(OfficeRenames, AListIsRenamedOrRemovedOnlyByWhoMayWriteIt)
{
    const auto makeList = [](const QString& folder) {
        EXPECT_TRUE(MakeShell(folder + U("Банки.lst"), U("первое")));
        return QStringList();
    };
    const officerenames::FileStep steps[] = {
        {"«Изменить» in the fragment lists' dialog", "Банки.lst", "Банки и счета.lst",
         [](const QString& folder, QStringList& told) {
             g_dataFolders.fragmentsFolder = folder;
             CListManagerModel dialog;
             dialog.ChooseList(U("Банки"));
             if (!dialog.MayChangeChosenList(false))
                 return false;
             told << QStringLiteral("? Название списка");
             return dialog.RenameList(U("Банки и счета")) && dialog.ChosenList() == U("Банки и счета");
         },
         makeList, true},
        {"«Удалить» in the fragment lists' dialog", "Банки.lst", nullptr,
         [](const QString& folder, QStringList& told) {
             g_dataFolders.fragmentsFolder = folder;
             CListManagerModel dialog;
             dialog.ChooseList(U("Банки"));
             if (!dialog.MayChangeChosenList(true))
                 return false;
             told << QStringLiteral("? Удалить список?");
             return dialog.DeleteList() && !dialog.ListNames().contains(U("Банки"));
         },
         makeList, true},
        {"a list renamed by the model alone", "Банки.lst", "Банки и счета.lst",
         [](const QString& folder, QStringList&) {
             g_dataFolders.fragmentsFolder = folder;
             CListManagerModel dialog;
             dialog.ChooseList(U("Банки"));
             return dialog.RenameList(U("Банки и счета")) && dialog.ChosenList() == U("Банки и счета");
         },
         makeList},
        {"a list removed by the model alone", "Банки.lst", nullptr,
         [](const QString& folder, QStringList&) {
             g_dataFolders.fragmentsFolder = folder;
             CListManagerModel dialog;
             dialog.ChooseList(U("Банки"));
             return dialog.DeleteList() && !dialog.ListNames().contains(U("Банки"));
         },
         makeList},
    };
    for (const officerenames::FileStep& step : steps)
        officerenames::ExpectOnlyAWriterRenamesOrRemoves(step);
}

// The elements of a list this user may not write are not asked for: the
// dialog's «Добавить», «Изменить» and «Удалить» of an element ask the list's
// file first, and its refusal (the file, its rights and owner, whom to ask)
// comes before the fragment dialog or the question. Who may write it is
// asked nothing here.
TEST(OfficeRenames, AListsElementsAreNotAskedForWhenItMayNotBeWritten)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    for (const bool mayWrite : {false, true}) {
        SCOPED_TRACE(mayWrite ? "the group's list" : "user 0's 0444 list");
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("office-elements"));
        const QString path = folder + U("Банки.lst");
        ASSERT_EQ(testenv::RunAsOfficeUser(0, 022, [&] {
                      return QByteArray(MakeShell(path, U("первое")) ? "made" : "not made");
                  }).out,
                  QByteArray("made"));
        if (!mayWrite) {
            ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
        }
        const testenv::ChildRun run = testenv::RunAsOfficeUser(1, 022, [&] {
            MessageRecorder messages;
            g_dataFolders.fragmentsFolder = folder;
            CListManagerModel dialog;
            dialog.ChooseList(U("Банки"));
            const bool may = dialog.MayWriteChosenList();
            return (QStringList{may ? QStringLiteral("may") : QStringLiteral("refused")} + messages.Texts())
                .join(u'\n')
                .toUtf8();
        });
        const QString out = QString::fromUtf8(run.out);
        if (mayWrite) {
            EXPECT_EQ(out, QStringLiteral("may"));
            continue;
        }
        EXPECT_TRUE(out.startsWith(QStringLiteral("refused\n"))) << out.toStdString();
        EXPECT_TRUE(out.contains(QDir::toNativeSeparators(path))) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("-r--r--r-- "))) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("Попросите"))) << out.toStdString();
    }
}

// A template in a folder that another user may not write, where its owner's
// program has made the lock file (the folder not the group's: 0644 at the
// mask 022): the other user's autosave is refused for the folder's rights,
// said with the folder, its rights and what to ask for, never as a file
// another program keeps; the changes stay in the open document, as said.
TEST(OfficeAutosave, ARefusalByTheFoldersRightsIsSaidAsOne)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    SetCurrentProgram(ProgramId::A);
    g_dataFolders.program = ProgramId::A;
    const QString settings = testenv::MakeSharedFolder(U("office-autosave-settings"));
    const QString folder = testenv::MakeOfficeFolder(U("office-autosave"));
    const QByteArray folderName = QFile::encodeName(folder);
    ASSERT_EQ(chown(folderName.constData(), uid_t(testenv::kOfficeUsers[0]), gid_t(-1)), 0);
    ASSERT_EQ(chmod(folderName.constData(), 02755), 0);
    const QString path = folder + U("Договор.adf");
    const auto autosave = [&](int which, bool make) {
        return testenv::RunAsOfficeUser(which, 022, [&] {
            CSettingsStore::SetSettingsFolder(settings + QString::number(which));
            MessageRecorder messages;
            CTervikDoc doc;
            if (make && !CTervikDoc().CreateTemplateFile(DocKindTemplate, path))
                return QByteArray("not made");
            if (!doc.SerializeFile(path, 1, true))
                return QByteArray("not opened");
            doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = U("ответ");
            doc.m_bEditBufferChanged = 1;
            const bool saved = doc.AutoSave();
            return (saved ? QByteArray("saved ") : QByteArray("not saved "))
                   + QByteArray::number(doc.m_bEditBufferChanged) + ' ' + messages.Texts().join(u'|').toUtf8();
        });
    };
    ASSERT_EQ(autosave(0, true).out, QByteArray("saved 1 "));
    ASSERT_TRUE(QFileInfo::exists(CSharedFileLock::LockPathOf(path)));
    const testenv::ChildRun run = autosave(1, false);
    ASSERT_EQ(run.code, 0);
    const QString said = QString::fromUtf8(run.out);
    EXPECT_TRUE(said.startsWith(U("not saved 1 Не удалось выполнить операцию автосохранения"))) << said.toStdString();
    for (const QString& part : {U("нет права записи в папку"), QDir::toNativeSeparators(QDir::cleanPath(folder)),
                                U("drwxr-sr-x"), U("Попросите владельца папки"),
                                U("Изменения остаются в открытом документе")})
        EXPECT_TRUE(said.contains(part)) << part.toStdString() << " in " << said.toStdString();
    EXPECT_FALSE(said.contains(U("занят"))) << said.toStdString();
}

} // namespace editor_officeusers_test
