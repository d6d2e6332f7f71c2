#include "library/libraryoperations.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "library/bindertables.h"
#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "model/sharedfiles.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/programprofile.h"
#include "platform/settingsstore.h"
#include "document/tervikdoc.h"
#include "document/treeclipboard.h"
#include "platform/wholefile.h"

namespace {

const QString kCopySuffix = QStringLiteral(" (копия)");
constexpr int kPasteNameMaxLength = 256;
constexpr int kBinderNameMaxLength = 64;

// Kind codes of the operations: the document kinds of templates and binders.
constexpr int kOpsTemplate = 3;
constexpr int kOpsBinder = 2;
constexpr int kOpsFolder = -1;

int OpsKindOf(const LibraryTreeItem* item)
{
    switch (LibraryItemKindOf(item->image)) {
    case LibraryItemKind::Template:
        return kOpsTemplate;
    case LibraryItemKind::Binder:
        return kOpsBinder;
    case LibraryItemKind::Folder:
        break;
    }
    return kOpsFolder;
}

bool OpsLabelFound(const LibraryTreeItem* parent, const QString& label)
{
    for (const auto& child : parent->children)
        if (child->label == label || OpsLabelFound(child.get(), label))
            return true;
    return false;
}

// Two paths that name one file (a case-only difference is another file here).
bool OpsSameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (!first.exists() || !second.exists())
        return false;
    return first.canonicalFilePath() == second.canonicalFilePath();
}

// Copies a whole file to a path where none is; an existing target stays as it
// is and counts as done. False when the copy could not be made.
bool OpsCopyFileKeepingTarget(const QString& source, const QString& target)
{
    if (target.isEmpty())
        return false;
    if (QFileInfo::exists(target))
        return true;
    const FileRead in = ReadFileWhole(source);
    return in.IsRead() && WriteFileWhole(target, in.bytes);
}

// Moves a file onto a path, replacing a file that is there, under the locks
// of both names (MoveSharedFileOver): a writer of either file writes before
// the move or after it, never into its middle. Never a file that this user
// may not write, neither the one moved nor the one replaced
// (FileChangeRefusal): nothing changes then. The kept copy of a write in
// place that did not end goes into its file first. False, with the reason
// in *why (the file's rights and owner, the lock's message, the system's
// reason), when the file did not move.
bool OpsMoveReplacing(const QString& from, const QString& to, QString* why = nullptr)
{
    if (from.isEmpty() || to.isEmpty())
        return false;
    const SharedFileStep moved = MoveSharedFileOver(from, to);
    if (why != nullptr)
        *why = moved.status == SharedFileStep::Status::Gone ? QStringLiteral("файла нет (он удален или перемещен)")
                                                             : moved.error;
    return moved.Done();
}

// Why the file `from` may not be renamed, or the file `to` replaced by it
// (FileChangeRefusal); empty when both may (an empty path: no such file).
QString OpsRenameRefusal(const QString& from, const QString& to)
{
    const QString refusal = FileChangeRefusal(from);
    return refusal.isEmpty() ? FileChangeRefusal(to) : refusal;
}

QString OpsQuoted(const QString& path) { return QLatin1Char('"') + ShownPath(path) + QLatin1Char('"'); }

QString OpsCreateFailure(const QString& path)
{
    return QStringLiteral("Не удалось создать файл %1.").arg(OpsQuoted(path));
}

QString OpsCopyFailure(const QString& from, const QString& to)
{
    return QStringLiteral("Не удалось скопировать файл %1 в %2.").arg(OpsQuoted(from), OpsQuoted(to));
}

QString OpsRenameFailure(const QString& from, const QString& to)
{
    return QStringLiteral("Не удалось переименовать файл %1 в %2.").arg(OpsQuoted(from), OpsQuoted(to));
}

QString OpsRenameRefused(const QString& path)
{
    return QStringLiteral("Не удалось переименовать файл %1.").arg(OpsQuoted(path));
}

QString OpsDeleteFailure(const QString& path)
{
    return QStringLiteral("Не удалось удалить файл %1.").arg(OpsQuoted(path));
}

// The start buttons of "Новый шаблон документа" (control ids) and the layout
// name of each.
enum NewTemplateButton : int {
    kEmptyLayoutButton = 1034,
    kAgreementLayoutButton = 1036,
    kAppendixLayoutButton = 1037,
};

QString OpsLayoutName(int button)
{
    switch (button) {
    case kEmptyLayoutButton:
        return QStringLiteral("Пустой шаблон");
    case kAgreementLayoutButton:
        return QStringLiteral("Макет допсоглашения");
    case kAppendixLayoutButton:
        return QStringLiteral("Макет приложения");
    default:
        return QStringLiteral("Макет договора");
    }
}


// The crash copies of a template go and come with it: renamed with it (a
// template it replaced takes its own along), removed with it. What could
// not follow is given, to be said.
QString OpsCopiesFollowTemplate(const QString& oldPath, const QString& newPath, bool replaced)
{
    QString failure;
    if (replaced)
        RemoveAutoSaveCopiesOf(newPath, &failure);
    if (newPath.isEmpty())
        RemoveAutoSaveCopiesOf(oldPath, &failure);
    else
        MoveAutoSaveCopiesWith(oldPath, newPath, &failure);
    return failure;
}

} // namespace

// ---------------------------------------------------------------------------
// Names and folders

QString LibraryRenameRefusal(int kind, const QString& name)
{
    if (kind != kOpsTemplate && kind != kOpsBinder)
        return QString();
    if (!IsLibraryLabelAllowed(name))
        return LibraryLabelRefusal();
    if (kind == kOpsBinder && name.size() > kBinderNameMaxLength)
        return QStringLiteral("Название учетного документа не должно содержать более 64-х символов");
    return QString();
}

QString LibraryNewItemRefusal(bool binder, const QString& name)
{
    if (!IsLibraryLabelAllowed(name))
        return LibraryLabelRefusal();
    if (binder && name.size() > kBinderNameMaxLength)
        return QStringLiteral("Название учетного документа (подшивки) не должно содержать более 64-х символов");
    return QString();
}

QString LibraryPasteName(const QString& label, const std::function<bool(const QString& name)>& taken)
{
    QString name = label + kCopySuffix;
    while (taken(name)) {
        name += kCopySuffix;
        if (name.size() > kPasteNameMaxLength)
            return QString();
    }
    return name;
}

QString LibraryAddedCopyPath(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > slash && path.mid(dot).compare(QLatin1String(".adf"), Qt::CaseInsensitive) == 0)
        return path.left(dot) + kCopySuffix + QStringLiteral(".adf");
    return path + kCopySuffix;
}

QString LibraryAddedLabel(const QString& path)
{
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString LibraryAddedFolderString(const QString& path, const QString& libraryFolder)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : path.left(slash);
    const QString withSlash = folder + QLatin1Char('/');
    if (!libraryFolder.isEmpty() && withSlash.startsWith(libraryFolder))
        return withSlash.mid(libraryFolder.size());
    // A file directly in the root folder keeps its "/", which an empty folder
    // string (the library's own folder) would lose.
    return folder.isEmpty() ? QStringLiteral("/") : folder;
}

bool IsLibraryWordFile(const QString& path) { return path.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive); }

QString LibraryConverterLibraryFallback(ProgramId program)
{
    const QString appData = GetLocalAppDataFolder();
    if (appData.isEmpty())
        return QString();
    return appData + QStringLiteral("/Halvorn/") + ProfileOf(program).privateFolderName
         + QStringLiteral("private/mervan16.dll");
}

// ---------------------------------------------------------------------------
// The operations

LibraryOperations::LibraryOperations(LibraryTreeModel& tree, ILibraryPrompts& prompts, LibraryWindowMode mode,
                                     bool pickForCopy, ProgramId program)
    : m_tree(tree), m_prompts(prompts), m_mode(mode), m_pickForCopy(pickForCopy), m_program(program)
{
}

bool LibraryOperations::ContainsLabel(const LibraryTreeModel& tree, const QString& label)
{
    return OpsLabelFound(tree.Root(), label);
}

bool LibraryOperations::CanPaste() { return g_treeClipboard.GetTemplate() != nullptr; }

LibraryTreeItem* LibraryOperations::InsertPlaced(Placement placement, bool openParent, const QString& label,
                                                 int32_t image, const QString& folder, const QString& auxText)
{
    LibraryTreeItem* selected = m_tree.selected;
    LibraryTreeItem* item = nullptr;
    LibraryTreeItem* receiver = nullptr;
    if (!selected) {
        item = m_tree.AddItem(nullptr, label, LibraryTreeModel::Position::Last, nullptr, image, auxText, folder);
    } else if (selected->IsFolder() && placement == Placement::Into) {
        receiver = selected;
        item = m_tree.AddItem(selected, label, LibraryTreeModel::Position::First, nullptr, image, auxText, folder);
    } else {
        if (selected->IsFolder())
            receiver = selected->parent;
        item = m_tree.AddItem(selected->parent, label, LibraryTreeModel::Position::After, selected, image, auxText,
                              folder);
    }
    if (openParent && receiver && receiver != m_tree.Root()) {
        receiver->image = LibraryImageOpenFolder;
        receiver->expanded = true;
    }
    m_tree.selected = item;
    return item;
}

void LibraryOperations::OnNewTemplate()
{
    // Without layout templates a new template (or binder) is only named.
    if (!ProfileOf(m_program).layoutTemplates) {
        const bool binder = m_mode == LibraryModeBinders;
        const QString caption = binder ? QStringLiteral(" Новая подшивка") : QStringLiteral(" Новый шаблон");
        const QString label = binder ? QStringLiteral(" Название новой подшивки")
                                     : QStringLiteral(" Название нового шаблона");
        QString name;
        if (!m_prompts.PromptText(caption, label, QString(), &name) || name.isEmpty())
            return;
        const QString refusal = LibraryNewItemRefusal(binder, name);
        if (!refusal.isEmpty()) {
            m_prompts.Message(refusal);
            return;
        }
        InsertNewItem(binder ? kOpsBinder : kOpsTemplate, QString(), name, QString());
        return;
    }

    // Why a choice cannot be made, empty when it can: asked on the dialog's
    // OK (the dialog then stays open with the typed name) and again after it.
    const auto refusalOf = [](const QString& name, int layoutButton, const QString& copyFrom) -> QString {
        if (!IsLibraryLabelAllowed(name))
            return LibraryLabelRefusal();
        // The new file lies where its item points: the library's own folder.
        const QString path = g_dataFolders.GetTemplatePath(name, QString(), kOpsTemplate);
        if (path.isEmpty())
            return OpsCreateFailure(name + QStringLiteral(".adf"));
        // The source: a template picked in the library, else the chosen layout.
        const QString layout =
            copyFrom.isEmpty() ? g_dataFolders.GetLayoutTemplatePath(OpsLayoutName(layoutButton)) : copyFrom;
        if (!CDataFolders::FileExists(layout))
            return QStringLiteral("Не удалось открыть файл %1.").arg(OpsQuoted(layout));
        // Any file of that name refuses the name, whether an item bears it or
        // not (a file left behind by «Исключить» is not the new template).
        if (CDataFolders::FileExists(path))
            return QStringLiteral("Шаблон уже существует.\n\nВыберите другое название для нового шаблона.");
        return QString();
    };
    QString name;
    int layoutButton = 1035;
    QString copyFrom;
    if (!m_prompts.NewTemplateDialog(&name, &layoutButton, &copyFrom, refusalOf) || name.isEmpty())
        return;
    if (const QString refusal = refusalOf(name, layoutButton, copyFrom); !refusal.isEmpty()) {
        m_prompts.Message(refusal);
        return;
    }
    const QString path = g_dataFolders.GetTemplatePath(name, QString(), kOpsTemplate);
    const QString layout =
        copyFrom.isEmpty() ? g_dataFolders.GetLayoutTemplatePath(OpsLayoutName(layoutButton)) : copyFrom;
    if (!OpsCopyFileKeepingTarget(layout, path)) {
        m_prompts.Message(OpsCopyFailure(layout, path));
        return;
    }
    InsertPlaced(Placement::Into, false, name, LibraryImageTemplate, QString(), QString());
}

namespace {

// Whether the binder has a table (records) in the binder database.
bool OpsBinderHasTable(const QString& name)
{
    const QString dbPath = g_dataFolders.GetRegisterDbPath();
    CDaoDatabase db;
    return CDataFolders::FileExists(dbPath) && db.Open(dbPath, false, true) && db.HasTable(name);
}

// The question before a binder is replaced: a replaced binder's records go
// with it, and the question says so when it has a table.
QString OpsReplaceBinderQuestion(const QString& name)
{
    QString question = QStringLiteral("Подшивка с таким названием уже существует. Заменить ее?");
    if (OpsBinderHasTable(name))
        question += QStringLiteral("\nВсе записи этой подшивки будут удалены.");
    return question;
}

// The item of that kind and label whose file lies in the folder, other than `except`.
LibraryTreeItem* OpsFindItem(LibraryTreeModel& tree, LibraryTreeItem* parent, int kind, const QString& label,
                             const QString& folder, const LibraryTreeItem* except)
{
    for (const auto& child : parent->children) {
        LibraryTreeItem* item = child.get();
        if (item != except && !item->IsFolder() && OpsKindOf(item) == kind && item->label == label
            && tree.FolderOf(item) == folder)
            return item;
        if (LibraryTreeItem* found = OpsFindItem(tree, item, kind, label, folder, except))
            return found;
    }
    return nullptr;
}

// Closes the open documents of the file at `path` (a binder's page, a
// template) before the file is replaced or deleted: nothing they hold is
// written over the new file later. A document of the same name from another
// folder stays open. False when one stayed open (its close was cancelled).
bool OpsCloseReplacedDocument(const QString& path) { return LibraryOpenDocuments().CloseDocumentsOf(path); }

} // namespace

bool LibraryOperations::InsertNewItem(int kind, const QString& folder, const QString& name, const QString& auxText)
{
    LibraryTreeItem* replacedItem = nullptr;
    if (kind == kOpsTemplate || kind == kOpsBinder) {
        const QString path = g_dataFolders.GetTemplatePath(name, folder, kind);
        if (path.isEmpty()) {
            m_prompts.Message(OpsCreateFailure(name + QStringLiteral(".adf")));
            return false;
        }
        const bool replacing = CDataFolders::FileExists(path);
        // A file this user may not write is never replaced by a new one:
        // said with its rights and owner before anything is asked.
        if (const QString refusal = replacing ? FileChangeRefusal(path) : QString(); !refusal.isEmpty()) {
            m_prompts.Message(TextWithReason(OpsCreateFailure(path), refusal));
            return false;
        }
        if (replacing) {
            const QString question = kind == kOpsBinder
                ? OpsReplaceBinderQuestion(name)
                : QStringLiteral("Шаблон с таким названием уже существует. Заменить его?");
            if (!m_prompts.AskYesNo(question))
                return false;
            if (!OpsCloseReplacedDocument(path))
                return false;
            // The new file first: a write that fails leaves the old binder
            // with its records. Then the replaced binder's records go (the new
            // binder's default fields never name them); a table that stays
            // (reported) gets its binder's old file back.
            // The old bytes, to put back when a replacement fails half-way.
            const FileRead oldFile = ReadFileWhole(path);
            CTervikDoc document;
            if (!document.CreateTemplateFile(kind, path))
                return false; // reported by the document
            if (kind == kOpsBinder && !DeleteBinderTable(name)) {
                if (oldFile.IsRead())
                    WriteFileWhole(path, oldFile.bytes);
                return false;
            }
            // A table that cannot be made now is reported; the binder stays
            // new and without records.
            if (kind == kOpsBinder)
                CreateBinderTable(name);
            replacedItem = OpsFindItem(m_tree, m_tree.Root(), kind, name, folder, nullptr);
        } else {
            // The table first: a binder whose table cannot be made is not made
            // at all (an existing table is kept with its records).
            if (kind == kOpsBinder && !CreateBinderTable(name))
                return false;
            CTervikDoc document;
            if (!document.CreateTemplateFile(kind, path))
                return false; // reported by the document
        }
    }
    // A replaced file keeps its one item in the library.
    if (replacedItem) {
        m_tree.selected = replacedItem;
        return true;
    }
    const bool folderKind = kind != kOpsTemplate && kind != kOpsBinder;
    const int32_t image = folderKind ? LibraryImageFolder
                                     : (kind == kOpsBinder ? LibraryImageBinder : LibraryImageTemplate);
    InsertPlaced(folderKind ? Placement::Beside : Placement::Into, true, name, image, folder, auxText);
    return true;
}

void LibraryOperations::OnNewFolder()
{
    QString text;
    if (!m_prompts.PromptText(QStringLiteral(" Новая папка"), QStringLiteral(" Название новой папки "), QString(),
                              &text)
        || text.isEmpty())
        return;
    InsertNewItem(kOpsFolder, QString(), text, QString());
}

void LibraryOperations::OnRename()
{
    LibraryTreeItem* item = m_tree.selected;
    if (!item)
        return;
    const QString oldName = item->label;
    const QString folder = m_tree.FolderOf(item);
    const int kind = OpsKindOf(item);
    // A file this user may not rename is refused before its new name is asked.
    if (!MayChangeItemFile(item, false))
        return;
    const QString label = kind == kOpsTemplate ? QStringLiteral(" Название шаблона")
                        : kind == kOpsBinder   ? QStringLiteral(" Название подшивки")
                                               : QStringLiteral(" Название напки");
    QString newName;
    if (!m_prompts.PromptText(QStringLiteral(" Изменение названия"), label, oldName, &newName))
        return;
    // An empty name would leave a file called ".adf" behind a nameless item.
    if (newName.isEmpty())
        return;
    const QString refusal = LibraryRenameRefusal(kind, newName);
    if (!refusal.isEmpty()) {
        m_prompts.Message(refusal);
        return;
    }
    bool renamed = true;
    if (kind == kOpsTemplate)
        renamed = RenameTemplateFile(newName, folder, oldName);
    else if (kind == kOpsBinder)
        renamed = RenameBinder(newName, folder, oldName);
    if (renamed)
        TakeRenamedLabel(item, newName);
}

bool LibraryOperations::MayChangeItemFile(const LibraryTreeItem* item, bool removal)
{
    if (item == nullptr)
        return false;
    const int kind = OpsKindOf(item);
    if (kind != kOpsTemplate && kind != kOpsBinder)
        return true;
    const QString path = g_dataFolders.GetTemplatePath(item->label, m_tree.FolderOf(item), kind);
    if (!CDataFolders::FileExists(path))
        return true;
    const QString refusal = RenameOrRemoveRefusal(path);
    if (refusal.isEmpty())
        return true;
    m_prompts.Message(TextWithReason(removal ? OpsDeleteFailure(path) : OpsRenameRefused(path), refusal));
    return false;
}

void LibraryOperations::TakeRenamedLabel(LibraryTreeItem* item, const QString& newName)
{
    const int kind = OpsKindOf(item);
    // The item of a file the rename replaced goes: one item per file.
    if (kind == kOpsTemplate || kind == kOpsBinder) {
        const QString folder = m_tree.FolderOf(item);
        while (LibraryTreeItem* replaced = OpsFindItem(m_tree, m_tree.Root(), kind, newName, folder, item))
            m_tree.DeleteItem(replaced);
    }
    item->label = newName;
}

bool LibraryOperations::RenameTemplateFile(const QString& newName, const QString& folder, const QString& oldName)
{
    if (newName == oldName)
        return true;
    const QString oldPath = g_dataFolders.GetTemplatePath(oldName, folder, kOpsTemplate);
    const QString newPath = g_dataFolders.GetTemplatePath(newName, folder, kOpsTemplate);
    const bool oldExists = CDataFolders::FileExists(oldPath);
    const bool replacing = oldExists && CDataFolders::FileExists(newPath) && !OpsSameFile(oldPath, newPath);
    // A file this user may not write keeps its name, and none is replaced
    // by his: said with its rights and owner before anything is asked.
    if (const QString refusal = OpsRenameRefusal(oldExists ? oldPath : QString(), replacing ? newPath : QString());
        !refusal.isEmpty()) {
        m_prompts.Message(TextWithReason(OpsRenameFailure(oldPath, newPath), refusal));
        return false;
    }
    if (replacing && !m_prompts.AskYesNo(QStringLiteral("Шаблон с таким названием уже существует.\nЗаменить его?")))
        return false;
    // The replaced template's open document closes first: nothing it holds
    // is written over the renamed template later.
    if (replacing && !OpsCloseReplacedDocument(newPath))
        return false;
    if (QString why; oldExists && !OpsMoveReplacing(oldPath, newPath, &why)) {
        m_prompts.Message(TextWithReason(
            OpsRenameFailure(oldPath, newPath.isEmpty() ? newName + QStringLiteral(".adf") : newPath), why));
        return false;
    }
    if (const QString failure = oldExists ? OpsCopiesFollowTemplate(oldPath, newPath, replacing) : QString();
        !failure.isEmpty())
        m_prompts.Message(failure);
    ILibraryOpenDocuments& documents = LibraryOpenDocuments();
    if (documents.ActivateOpenDocument(oldName))
        documents.RenameActiveDocument(newPath, newName, true);
    return true;
}

bool LibraryOperations::RenameBinder(const QString& newName, const QString& folder, const QString& oldName)
{
    if (newName == oldName)
        return true;
    const QString oldPath = g_dataFolders.GetTemplatePath(oldName, folder, kOpsBinder);
    const QString newPath = g_dataFolders.GetTemplatePath(newName, folder, kOpsBinder);
    const bool oldExists = CDataFolders::FileExists(oldPath);
    const bool replacing = oldExists && CDataFolders::FileExists(newPath) && !OpsSameFile(oldPath, newPath);
    // A file this user may not write keeps its name, and none is replaced
    // by his: said with its rights and owner before anything is asked.
    if (const QString refusal = OpsRenameRefusal(oldExists ? oldPath : QString(), replacing ? newPath : QString());
        !refusal.isEmpty()) {
        m_prompts.Message(TextWithReason(OpsRenameFailure(oldPath, newPath), refusal));
        return false;
    }
    if (replacing && !m_prompts.AskYesNo(OpsReplaceBinderQuestion(newName)))
        return false;
    // The replaced binder's open page closes first: nothing it holds is
    // written over the renamed binder's file.
    if (replacing && !OpsCloseReplacedDocument(newPath))
        return false;
    // The file first: a move that fails leaves both binders with their
    // records. Each later step that fails puts the files back.
    const FileRead replaced = replacing ? ReadFileWhole(newPath) : FileRead();
    if (QString why; oldExists && !OpsMoveReplacing(oldPath, newPath, &why)) {
        m_prompts.Message(TextWithReason(
            OpsRenameFailure(oldPath, newPath.isEmpty() ? newName + QStringLiteral(".adf") : newPath), why));
        return false;
    }
    auto putFilesBack = [&] {
        if (oldExists && OpsMoveReplacing(newPath, oldPath) && replaced.IsRead())
            WriteFileWhole(newPath, replaced.bytes);
    };
    // The replaced binder's records go with it, so that the renamed binder's
    // table can take its name.
    if (replacing && !DeleteBinderTable(newName)) {
        putFilesBack();
        return false;
    }
    // The binder follows its table: a table that keeps its name (reported)
    // keeps the binder's name too.
    if (!RenameBinderTable(oldName, newName)) {
        putFilesBack();
        return false;
    }
    if (const QString failure = oldExists ? OpsCopiesFollowTemplate(oldPath, newPath, replacing) : QString();
        !failure.isEmpty())
        m_prompts.Message(failure);
    ILibraryOpenDocuments& documents = LibraryOpenDocuments();
    if (documents.ActivateOpenDocument(oldName))
        documents.RenameActiveDocument(newPath, newName, false);
    return true;
}

void LibraryOperations::ApplyLabelEdit(LibraryTreeItem* item, const QString& newName, const QString& oldName)
{
    if (!item || newName.isEmpty())
        return;
    const QString folder = m_tree.FolderOf(item);
    bool renamed = true;
    switch (OpsKindOf(item)) {
    case kOpsBinder:
        renamed = RenameBinder(newName, folder, oldName);
        break;
    case kOpsTemplate:
        renamed = RenameTemplateFile(newName, folder, oldName);
        break;
    default:
        break;
    }
    // A file that kept its name keeps the item's label with it.
    if (renamed)
        TakeRenamedLabel(item, newName);
}

void LibraryOperations::RemoveTreeItem(LibraryTreeItem* item) { m_tree.DeleteItem(item); }

void LibraryOperations::DeleteItemFiles(const QString& name, const QString& folder, int kind)
{
    RemoveItemFiles(name, folder, kind);
}

bool LibraryOperations::RemoveItemFiles(const QString& name, const QString& folder, int kind)
{
    const QString path = g_dataFolders.GetTemplatePath(name, folder, kind);
    if (!CDataFolders::FileExists(path)) {
        // The file is gone already: its table goes with the item.
        if (kind == kOpsBinder)
            DeleteBinderTable(name);
        return true;
    }
    // A file this user may not write stays, and so do its records.
    if (RefusedRemoval(path))
        return false;
    // Under the file's lock (RemoveSharedFile): a writer of it writes before
    // or finds it gone. A write in place that did not end is put back first,
    // so that its kept copy goes with the file and is never put back over
    // another file made under its name.
    const SharedFileStep removed = RemoveSharedFile(path);
    if (!removed.Done() && removed.status != SharedFileStep::Status::Gone) {
        m_prompts.Message(TextWithReason(OpsDeleteFailure(path), removed.error));
        return false;
    }
    if (const QString failure = OpsCopiesFollowTemplate(path, QString(), false); !failure.isEmpty())
        m_prompts.Message(failure);
    // The file is gone: a table that stays is reported, the item goes all the same.
    if (kind == kOpsBinder)
        DeleteBinderTable(name);
    return true;
}

bool LibraryOperations::RefusedRemoval(const QString& path)
{
    const QString refusal = FileChangeRefusal(path);
    if (refusal.isEmpty())
        return false;
    m_prompts.Message(TextWithReason(OpsDeleteFailure(path), refusal));
    return true;
}

void LibraryOperations::OnDelete()
{
    LibraryTreeItem* item = m_tree.selected;
    if (!item)
        return;
    const QString label = item->label;
    const QString folder = m_tree.FolderOf(item);
    const int kind = OpsKindOf(item);
    if (kind == kOpsFolder) {
        if (m_prompts.AskYesNo(QStringLiteral("Исключить папку из библиотеки?")))
            RemoveTreeItem(item);
        return;
    }
    // A file this user may not remove is refused before anything is asked;
    // it stays, and only its item may still leave the library (the file
    // kept, as «Исключить» keeps it).
    if (!MayChangeItemFile(item, true)) {
        if (m_prompts.AskYesNo(QStringLiteral("Исключить")
                               + (kind == kOpsBinder ? QStringLiteral(" подшивку") : QStringLiteral(" шаблон"))
                               + QStringLiteral(" из библиотеки?")))
            RemoveTreeItem(item);
        return;
    }
    const QString question = QStringLiteral("Удалить")
                           + (kind == kOpsBinder ? QStringLiteral(" подшивку ") : QStringLiteral(" шаблон "))
                           + QStringLiteral("или исключить ее\n из библиотеки?");
    const int choice = m_prompts.AskExcludeOrDelete(question);
    if (choice == 1) {
        RemoveTreeItem(item);
        return;
    }
    if (choice != 2)
        return;
    const QString path = g_dataFolders.GetTemplatePath(label, folder, kind);
    // A file this user may not write stays, and so does its open document.
    if (CDataFolders::FileExists(path) && RefusedRemoval(path))
        return;
    // A document that stays open (its close was cancelled) keeps its file.
    if (!OpsCloseReplacedDocument(path))
        return;
    if (!RemoveItemFiles(label, folder, kind))
        return;
    RemoveTreeItem(item);
}

void LibraryOperations::OnCopy()
{
    const LibraryTreeItem* item = m_tree.selected;
    if (!item || item->IsFolder())
        return;
    const QString path = g_dataFolders.GetTemplatePath(item->label, m_tree.FolderOf(item), kOpsTemplate);
    if (!CDataFolders::FileExists(path))
        return;
    CTervikDoc document;
    if (!document.SerializeFile(path, 1, true))
        return; // reported by the document
    g_treeClipboard.SetTemplate(document, item->label);
}

void LibraryOperations::OnPaste()
{
    const CTervikDoc* held = g_treeClipboard.GetTemplate();
    if (!held)
        return;
    const QString name = LibraryPasteName(g_treeClipboard.templateName, [](const QString& candidate) {
        return CDataFolders::FileExists(g_dataFolders.GetTemplatePath(candidate, QString(), kOpsTemplate));
    });
    if (name.isEmpty())
        return;
    const QString path = g_dataFolders.GetTemplatePath(name, QString(), kOpsTemplate);
    if (path.isEmpty()) {
        m_prompts.Message(OpsCreateFailure(name + QStringLiteral(".adf")));
        return;
    }
    CTervikDoc document;
    if (!CopyDocumentContent(document, *held))
        return; // reported by the copy
    if (!document.SerializeFile(path, 2, false))
        return; // reported by the document
    InsertPlaced(Placement::Beside, true, name, LibraryImageTemplate, QString(), QString());
}

void LibraryOperations::ReportMissingConverter()
{
    const QString installPath = CSettingsStore().GetString(QStringLiteral("LocalPathTemplates"));
    m_prompts.Message(installPath.isEmpty()
                          ? QStringLiteral("Некорректная установка программы.")
                          : QStringLiteral("Не установлен модуль quorvex.exe. Переустановите программу."));
}

bool LibraryOperations::StartConverter(const QString& wordPath)
{
    const QString converter = g_dataFolders.GetConverterPath();
    if (!CDataFolders::FileExists(converter)) {
        ReportMissingConverter();
        return false;
    }
    if (!IsFileReadable(g_dataFolders.GetDialogLibraryPath())
        && !IsFileReadable(LibraryConverterLibraryFallback(m_program))) {
        m_prompts.Message(QStringLiteral("Не установлена библиотека mervan16.dll. Переустановите программу."));
        return false;
    }
    // A converter that does not start writes nothing, so no item is added for it.
    if (!m_prompts.StartDetached(converter, {wordPath})) {
        ReportMissingConverter();
        return false;
    }
    LibraryOpenDocuments().ActivateMainWindow();
    return true;
}

void LibraryOperations::OnAddTemplates()
{
    const QString libraryFolder = g_dataFolders.GetLibraryFolder(QString());
    const bool wordImport = ProfileOf(m_program).importsWordFiles;
    const QString title = wordImport ? QStringLiteral("Добавление существующих шаблонов / Импорт текста DOCX файлов")
                                   : QStringLiteral("Добавление файлов автоматизированных шаблонов");
    const QString filter = wordImport
        ? QStringLiteral("Шаблоны документов (*.adf);;Импорт файла MSWord (*.docx)")
        : QStringLiteral("Шаблоны документов (*.adf)");
    // The dialog opens in the library's own folder (the templates folder
    // when the library has none), not in the process's working folder.
    const QString startFolder = libraryFolder.isEmpty() ? g_dataFolders.templatesFolder : libraryFolder;
    QString path;
    if (!m_prompts.ChooseFileToAdd(title, filter, startFolder, &path) || path.isEmpty())
        return;
    if (IsLibraryWordFile(path) && !StartConverter(path))
        return;
    AddExistingItem(kOpsTemplate, LibraryAddedFolderString(path, libraryFolder), LibraryAddedLabel(path));
}

bool LibraryOperations::AddExistingItem(int kind, const QString& folder, const QString& name)
{
    const QString path = g_dataFolders.GetTemplatePath(name, folder, kind);
    QString label = name;
    if (CDataFolders::FileExists(path) && ContainsLabel(m_tree, name)) {
        if (!m_prompts.AskYesNo(QStringLiteral("Шаблон ")
                                + QStringLiteral("с таким названием уже существует. Сделать его копию?")))
            return false;
        const QString copyPath = LibraryAddedCopyPath(path);
        if (!OpsCopyFileKeepingTarget(path, copyPath)) {
            m_prompts.Message(OpsCopyFailure(path, copyPath));
            return false;
        }
        label += kCopySuffix;
    }
    InsertPlaced(Placement::Into, false, label, LibraryImageTemplate, folder, QString());
    return true;
}
