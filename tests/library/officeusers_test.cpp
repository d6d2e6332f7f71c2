// A library written through its window by two office users of one group at
// umask 022 and 002, on files made by the other user or by the installation,
// with no rights set by hand (common/officewriters.h): nobody whom the folder
// lets replace the file is refused, and items added at once by several
// programs are all there.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "common/officerenames.h"
#include "common/officewriters.h"
#include "common/printqstring.h"
#include "common/testenv.h"
#include "library/bindertables.h"
#include "library/libraryfile.h"
#include "library/librarylist.h"
#include "library/libraryoperations.h"
#include "library/librarytree.h"
#include "library/librarywindow.h"
#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/program.h"

namespace library_officeusers_test {

QString U(const char* text) { return QString::fromUtf8(text); }

const std::vector<officewriters::OfficeFileKind>& Kinds()
{
    static const std::vector<officewriters::OfficeFileKind> kinds{
        {"a library, through its window", "Общая.ltr",
         [](const QString& path) {
             LibraryFile file;
             LibraryFileItem item;
             item.image = LibraryImageTemplate;
             item.label = U("первое");
             file.items.push_back(item);
             return WriteLibraryFile(path, file);
         },
         [](const QString& path, const QString& value) {
             LibraryTreeModel tree;
             const LibraryWindowFile window = LoadLibraryForWindow(tree, path);
             // The window refuses a change of a library it cannot write back
             // at once, saying why (as its first change does).
             const QString refusal = LibraryWindowEditRefusal(window);
             if (!refusal.isEmpty()) {
                 ShowMessage(refusal);
                 return false;
             }
             tree.AddItem(nullptr, value, LibraryTreeModel::Position::Last, nullptr, LibraryImageTemplate, {}, {});
             return StoreLibraryForWindow(tree, window);
         },
         [](const QString& path) {
             LibraryFile file;
             QStringList labels;
             if (ReadLibraryFile(path, file))
                 for (const LibraryFileItem& item : file.items)
                     labels << item.label;
             return labels;
         }},
    };
    return kinds;
}

TERVIK_OFFICE_WRITER_TESTS(Kinds);

// The library window's dialogs: every answer is yes, the name typed is
// `typed`, «Удалить» deletes the file; what is said and asked is kept, in
// its order (a question as "? " and its text).
class AnsweringPrompts : public ILibraryPrompts {
public:
    void Message(const QString& text) override { messages << text; }
    bool AskYesNo(const QString& text) override
    {
        messages << QStringLiteral("? ") + text;
        // After a refused «Удалить», whether to take the item out of the
        // library all the same: as `exclude` says.
        return !text.startsWith(QStringLiteral("Исключить")) || exclude;
    }
    bool PromptText(const QString& caption, const QString&, const QString&, QString* text) override
    {
        messages << QStringLiteral("? ") + caption;
        *text = typed;
        return true;
    }
    bool NewTemplateDialog(QString*, int*, QString*, const NewTemplateRefusal&) override { return false; }
    int AskExcludeOrDelete(const QString& question) override
    {
        messages << QStringLiteral("? ") + question;
        return 2;
    }
    bool ChooseFileToAdd(const QString&, const QString&, const QString&, QString*) override { return false; }
    bool StartDetached(const QString&, const QStringList&) override { return false; }

    QStringList messages;
    QString typed;
    bool exclude = false;
};

const QString kLibrary = QStringLiteral("Моя библиотека");

// The folder holds the current library (and, for program B, the binders
// and their database).
QString UseLibraryIn(const QString& folder, ProgramId program = ProgramId::A)
{
    SetCurrentProgram(program);
    g_dataFolders.program = program;
    g_dataFolders.libraryMap.clear();
    g_dataFolders.libraryMap.insert(kLibrary, folder);
    g_dataFolders.libraryName = kLibrary;
    g_dataFolders.templatesFolder = folder;
    g_dataFolders.registerFolder = folder;
    return folder + kLibrary + U(".ltr");
}

// The library listing one item (a template, or a binder with its table):
// the files a refused step leaves byte for byte.
QStringList MakeLibraryOf(const QString& folder, const char* label, bool binder)
{
    const QString path = UseLibraryIn(folder, binder ? ProgramId::B : ProgramId::A);
    LibraryFile file;
    LibraryFileItem item;
    item.image = binder ? LibraryImageBinder : LibraryImageTemplate;
    item.label = U(label);
    file.items.push_back(item);
    EXPECT_TRUE(WriteLibraryFile(path, file));
    if (!binder)
        return {path};
    EXPECT_TRUE(CDaoDatabase::CreateNew(g_dataFolders.GetRegisterDbPath()));
    EXPECT_TRUE(CreateBinderTable(U(label)));
    return {path, g_dataFolders.GetRegisterDbPath()};
}

// The library window's step on its one item, as its window runs it: the
// library loaded, the item selected, the library stored when the window
// closes; true when the item has the label `expected` then (nullptr: is
// gone).
bool InLibraryWindow(const QString& folder, bool binder, const char* expected,
                     const std::function<void(LibraryOperations&, LibraryTreeModel&, AnsweringPrompts&)>& act,
                     QStringList& told)
{
    const QString path = UseLibraryIn(folder, binder ? ProgramId::B : ProgramId::A);
    LibraryTreeModel tree;
    const LibraryWindowFile window = LoadLibraryForWindow(tree, path);
    if (tree.Root()->children.size() != 1)
        return false;
    tree.selected = tree.Root()->children.front().get();
    AnsweringPrompts prompts;
    LibraryOperations ops(tree, prompts, binder ? LibraryModeBinders : LibraryModeTemplates, false,
                          binder ? ProgramId::B : ProgramId::A);
    act(ops, tree, prompts);
    StoreLibraryForWindow(tree, window);
    told << prompts.messages;
    if (expected == nullptr)
        return tree.Root()->children.empty();
    return tree.Root()->children.size() == 1 && tree.Root()->children.front()->label == U(expected);
}

// F2 on the library window's item, as the window's tree runs it: the item's
// file is asked first (CTreeScenaries' label edit check), then the name
// editor opens and the new name is taken.
void RenameByF2(LibraryOperations& ops, LibraryTreeModel& tree, AnsweringPrompts& prompts, const QString& now)
{
    LibraryTreeItem* item = tree.selected;
    if (!ops.MayChangeItemFile(item, false))
        return;
    prompts.messages << QStringLiteral("? the name editor");
    if (LibraryItemKindOf(item->image) == LibraryItemKind::Binder ? ops.RenameBinder(now, tree.FolderOf(item), item->label)
                                                                  : ops.RenameTemplateFile(now, tree.FolderOf(item),
                                                                                           item->label))
        ops.ApplyLabelEdit(item, now, item->label);
}

// Nobody renames, moves or removes a template, binder or library he may not
// write (common/officerenames.h): F2 and «Изменить» in the library window
// (a rename moves the file onto its new name), «Удалить», and the list of
// libraries' rename and delete, in both programs' library windows. A
// refused step leaves the library file as it was, and a binder its records;
// its refusal comes before anything is asked (the name editor, the new
// name, whether to delete).
TEST(OfficeRenames, OnlyAUserWhoMayWriteAFileRenamesOrRemovesIt)
{
    const officerenames::FileStep steps[] = {
        {"F2 on a template in the library window", "Доверенность.adf", "Доверенность на получение.adf",
         [](const QString& folder, QStringList& told) {
             return InLibraryWindow(
                 folder, false, "Доверенность на получение",
                 [](LibraryOperations& ops, LibraryTreeModel& tree, AnsweringPrompts& prompts) {
                     RenameByF2(ops, tree, prompts, U("Доверенность на получение"));
                 },
                 told);
         },
         [](const QString& folder) { return MakeLibraryOf(folder, "Доверенность", false); }, true},
        {"F2 on a binder in program B's library window", "Входящие.adf", "Исходящие.adf",
         [](const QString& folder, QStringList& told) {
             return InLibraryWindow(
                 folder, true, "Исходящие",
                 [](LibraryOperations& ops, LibraryTreeModel& tree, AnsweringPrompts& prompts) {
                     RenameByF2(ops, tree, prompts, U("Исходящие"));
                 },
                 told);
         },
         [](const QString& folder) { return MakeLibraryOf(folder, "Входящие", true); }, true},
        {"«Изменить» on a template", "Доверенность.adf", "Доверенность на получение.adf",
         [](const QString& folder, QStringList& told) {
             return InLibraryWindow(
                 folder, false, "Доверенность на получение",
                 [](LibraryOperations& ops, LibraryTreeModel&, AnsweringPrompts& prompts) {
                     prompts.typed = U("Доверенность на получение");
                     ops.OnRename();
                 },
                 told);
         },
         [](const QString& folder) { return MakeLibraryOf(folder, "Доверенность", false); }, true},
        {"«Изменить» on a binder", "Входящие.adf", "Исходящие.adf",
         [](const QString& folder, QStringList& told) {
             return InLibraryWindow(
                 folder, true, "Исходящие",
                 [](LibraryOperations& ops, LibraryTreeModel&, AnsweringPrompts& prompts) {
                     prompts.typed = U("Исходящие");
                     ops.OnRename();
                 },
                 told);
         },
         [](const QString& folder) { return MakeLibraryOf(folder, "Входящие", true); }, true},
        {"«Удалить» on a template", "Доверенность.adf", nullptr,
         [](const QString& folder, QStringList& told) {
             return InLibraryWindow(
                 folder, false, nullptr,
                 [](LibraryOperations& ops, LibraryTreeModel&, AnsweringPrompts&) { ops.OnDelete(); }, told);
         },
         [](const QString& folder) { return MakeLibraryOf(folder, "Доверенность", false); }, true},
        {"«Удалить» on a binder", "Входящие.adf", nullptr,
         [](const QString& folder, QStringList& told) {
             return InLibraryWindow(
                 folder, true, nullptr,
                 [](LibraryOperations& ops, LibraryTreeModel&, AnsweringPrompts&) { ops.OnDelete(); }, told);
         },
         [](const QString& folder) { return MakeLibraryOf(folder, "Входящие", true); }, true},
        // The list of libraries, as its «Изменить» and «Удалить» run: the
        // file asked first, then the new name or whether to delete.
        {"a library renamed in the list of libraries", "Моя библиотека.ltr", "Общая.ltr",
         [](const QString& folder, QStringList& told) {
             UseLibraryIn(folder);
             if (!MayChangeLibraryFile(kLibrary, false))
                 return false;
             told << QStringLiteral("? Название");
             return RenameLibrary(kLibrary, U("Общая")) == LibraryListOutcome::Done;
         },
         {}, true},
        {"a library deleted in the list of libraries", "Моя библиотека.ltr", nullptr,
         [](const QString& folder, QStringList& told) {
             UseLibraryIn(folder);
             if (!MayChangeLibraryFile(kLibrary, true))
                 return false;
             told << QStringLiteral("? Удалить библиотеку?");
             return DeleteLibrary(kLibrary) == LibraryListOutcome::Done;
         },
         {}, true},
        // Without asking first, the step itself refuses all the same.
        {"a library renamed without the list's question", "Моя библиотека.ltr", "Общая.ltr",
         [](const QString& folder, QStringList&) {
             UseLibraryIn(folder);
             return RenameLibrary(kLibrary, U("Общая")) == LibraryListOutcome::Done;
         }},
        {"a library deleted without the list's question", "Моя библиотека.ltr", nullptr,
         [](const QString& folder, QStringList&) {
             UseLibraryIn(folder);
             return DeleteLibrary(kLibrary) == LibraryListOutcome::Done;
         }},
    };
    for (const officerenames::FileStep& step : steps)
        officerenames::ExpectOnlyAWriterRenamesOrRemoves(step);
}

// «Удалить» on a template or binder this user may not remove: the refusal
// first, then whether to take the item out of the library; «Да» takes it
// out and keeps the file, its bytes and its owner (as «Исключить» does).
TEST(OfficeRenames, ARefusedDeletionMayStillExcludeTheItem)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing to office users needs root";
    for (const bool binder : {false, true}) {
        SCOPED_TRACE(binder ? "a binder" : "a template");
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("office-exclude"));
        const char* label = binder ? "Входящие" : "Доверенность";
        const QString path = folder + U(label) + U(".adf");
        ASSERT_EQ(testenv::RunAsOfficeUser(0, 022, [&] {
                      const bool made = WriteFileWhole(path, QByteArray("user 0's file\n"));
                      MakeLibraryOf(folder, label, binder);
                      return QByteArray(made ? "made" : "not made");
                  }).out,
                  QByteArray("made"));
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
        const officewriters::FileState before = officewriters::StateOf(path);
        const testenv::ChildRun run = testenv::RunAsOfficeUser(1, 022, [&] {
            QStringList told;
            const bool gone = InLibraryWindow(
                folder, binder, nullptr,
                [](LibraryOperations& ops, LibraryTreeModel&, AnsweringPrompts& prompts) {
                    prompts.exclude = true;
                    ops.OnDelete();
                },
                told);
            return (QStringList{gone ? QStringLiteral("excluded") : QStringLiteral("kept")} + told)
                .join(u'\n')
                .toUtf8();
        });
        const QStringList out = QString::fromUtf8(run.out).split(u'\n');
        ASSERT_GE(out.size(), 3) << run.out.toStdString();
        EXPECT_EQ(out[0], QStringLiteral("excluded")) << run.out.toStdString();
        EXPECT_TRUE(out[1].startsWith(QStringLiteral("Не удалось удалить файл"))) << run.out.toStdString();
        EXPECT_TRUE(out.join(u'\n').contains(QStringLiteral("Попросите"))) << run.out.toStdString();
        EXPECT_EQ(out.last(), QStringLiteral("? Исключить") + (binder ? U(" подшивку") : U(" шаблон"))
                                  + QStringLiteral(" из библиотеки?"));
        EXPECT_TRUE(officewriters::StateOf(path) == before) << "the file changed";
    }
}

} // namespace library_officeusers_test
