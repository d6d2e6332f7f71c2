#include "editor/listmanager.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <memory>

#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "model/sharedfiles.h"
#include "platform/notifier.h"
#include "platform/wholefile.h"
#include "questions/dialogsizes.h"

namespace {

const QLatin1String kExtension(".lst");


// The list name of a file name ending in ".lst" in any letter case; empty for
// any other file.
QString BaseOfListFile(const QString& fileName)
{
    if (fileName.size() <= kExtension.size() || !fileName.endsWith(kExtension, Qt::CaseInsensitive))
        return QString();
    return fileName.left(fileName.size() - kExtension.size());
}

// Whether the path lies directly inside the folder.
bool DirectlyInside(const QString& path, const QString& folder)
{
    return !path.isEmpty() && QFileInfo(path).absolutePath() == QFileInfo(QDir::cleanPath(folder)).absoluteFilePath();
}

// The new list's file; empty when the name has no file directly inside the folder.
QString NewListPath(const QString& name)
{
    const QString path = g_dataFolders.GetFragmentListPath(name);
    return DirectlyInside(path, g_dataFolders.fragmentsFolder) ? path : QString();
}

// A failure's message with the system's reason, when there is one.
QString ListMessageWithReason(const QString& message, const QString& reason)
{
    QString why = reason;
    while (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    return why.isEmpty() ? message : message + QStringLiteral("\nПричина: %1.").arg(why);
}

} // namespace

CListManagerModel::CListManagerModel()
{
    FillLists();
}

void CListManagerModel::FillLists()
{
    m_entries.clear();
    m_chosen.clear();
    m_state = ListState::None;
    m_shell = CShell();
    m_folder = g_dataFolders.fragmentsFolder;
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        return;

    QStringList files;
    const QFileInfoList found = QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& info : found) {
        const QString base = BaseOfListFile(info.fileName());
        // The program's own lists begin with "_": each one is left out.
        if (!base.isEmpty() && !base.startsWith(QLatin1Char('_')))
            files << info.fileName();
    }
    // A file written exactly "*.lst" keeps the plain name when another file
    // differs from it only in the extension's letter case; that one is shown
    // with its extension, so that every shown name opens one file.
    std::stable_sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.endsWith(kExtension) && !b.endsWith(kExtension);
    });
    for (const QString& fileName : files) {
        QString name = BaseOfListFile(fileName);
        if (Find(name))
            name = fileName;
        m_entries.push_back({name, fileName});
    }
}

QStringList CListManagerModel::ListNames() const
{
    QStringList names;
    for (const Entry& entry : m_entries)
        names << entry.name;
    SortForShow(names);
    return names;
}

const CListManagerModel::Entry* CListManagerModel::Find(const QString& name) const
{
    for (const Entry& entry : m_entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

QString CListManagerModel::ListFile(const QString& name) const
{
    const Entry* entry = Find(name);
    return entry ? m_folder + entry->fileName : QString();
}

QString CListManagerModel::ChosenPath() const
{
    return ListFile(m_chosen);
}

bool CListManagerModel::IsListName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

CListManagerModel::NameCheck CListManagerModel::CheckName(const QString& name, bool renamingChosen) const
{
    if (name.isEmpty())
        return NameCheck::Empty;
    if (!IsListName(name) || NewListPath(name).isEmpty())
        return NameCheck::NotFileName;

    // Any file or folder of the same name, with the extension in any case and
    // ignoring the letter case of the name (hidden lists included), holds the
    // name: a list kept on a folder that ignores case would be the same file.
    const Entry* chosen = renamingChosen ? Find(m_chosen) : nullptr;
    const QString target = name + kExtension;
    const QFileInfoList present =
        QDir(g_dataFolders.fragmentsFolder)
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : present) {
        if (chosen && info.fileName() == chosen->fileName)
            continue;
        if (info.fileName().compare(target, Qt::CaseInsensitive) == 0)
            return NameCheck::Taken;
    }
    // A list shown for the rest of this dialog whose file has gone.
    for (const Entry& entry : m_entries)
        if (&entry != chosen && entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return NameCheck::Taken;
    return NameCheck::Accepted;
}

QString CListManagerModel::NameRefusal(NameCheck check)
{
    switch (check) {
    case NameCheck::Accepted:
        break;
    case NameCheck::Empty:
        return QStringLiteral("Введите название списка.");
    case NameCheck::NotFileName:
        return QStringLiteral("Название списка не может содержать символы / и \\, две точки подряд "
                              "и управляющие символы.");
    case NameCheck::Taken:
        return QStringLiteral("Список с таким названием уже существует.");
    }
    return QString();
}

bool CListManagerModel::ChooseList(const QString& name)
{
    m_shell = CShell();
    const Entry* entry = Find(name);
    if (!entry) {
        m_chosen.clear();
        m_state = ListState::None;
        return false;
    }
    m_chosen = name;
    // Read once: the elements come from the very bytes remembered as read.
    switch (m_file.Load(ChosenPath(), m_shell)) {
    case CSharedShellFile::State::Missing: // a list whose file has gone: empty
    case CSharedShellFile::State::Empty:
    case CSharedShellFile::State::Loaded:
        m_state = ListState::Loaded;
        return true;
    case CSharedShellFile::State::Damaged:
        m_state = ListState::Damaged;
        return false;
    case CSharedShellFile::State::Unreadable:
        break;
    }
    m_state = ListState::Unreadable;
    return false;
}

bool CListManagerModel::CreateList(const QString& name)
{
    m_notWritten = false;
    const NameCheck check = CheckName(name);
    if (check != NameCheck::Accepted) {
        ShowMessage(NameRefusal(check));
        return false;
    }
    const QString path = NewListPath(name);
    const SharedFileStep made = CreateSharedFile(path);
    switch (made.status) {
    case SharedFileStep::Status::Done:
        break;
    case SharedFileStep::Status::Taken: // made by another program meanwhile
        ShowMessage(NameRefusal(NameCheck::Taken));
        FillLists();
        return false;
    case SharedFileStep::Status::Busy:
        m_notWritten = true;
        ShowMessage(made.error);
        return false;
    case SharedFileStep::Status::Gone:
    case SharedFileStep::Status::Failed:
    case SharedFileStep::Status::Refused:
        m_notWritten = true;
        ShowMessage(
            ListMessageWithReason(QStringLiteral("Не удалось создать файл \"%1\".").arg(ShownPath(path)), made.error));
        return false;
    }
    // The new file is shared at once: another program may put elements into
    // it before it is read here. Whatever it holds then is the list.
    m_shell = CShell();
    m_chosen.clear();
    m_state = ListState::None;
    const CSharedShellFile::State read = m_file.Load(path, m_shell);
    if (read == CSharedShellFile::State::Empty) {
        const CSharedShellFile::Result result =
            m_file.Update(m_shell, false, [&](CSharedShellFile::Again again, CShell& present, CShell&) {
                if (again == CSharedShellFile::Again::Changed)
                    m_shell = std::move(present); // the other program's elements
                return again == CSharedShellFile::Again::Same ? CSharedShellFile::Step::Write
                                                              : CSharedShellFile::Step::Skip;
            });
        if (result == CSharedShellFile::Result::Failed) { // reported
            m_notWritten = true;
            // The empty file made here goes; a file that holds anything stays.
            RemoveSharedFile(path, true);
            m_shell = CShell();
            if (QFileInfo::exists(path))
                FillLists();
            return false;
        }
    }
    if (!QFileInfo::exists(path)) { // deleted by another program meanwhile
        ReportWriteFailure(path);
        m_shell = CShell();
        return false;
    }
    m_entries.push_back({name, QFileInfo(path).fileName()});
    m_chosen = name;
    switch (read) {
    case CSharedShellFile::State::Damaged:
        m_state = ListState::Damaged;
        return false;
    case CSharedShellFile::State::Unreadable:
        m_state = ListState::Unreadable;
        return false;
    default:
        m_state = ListState::Loaded;
        return true;
    }
}

bool CListManagerModel::RenameList(const QString& newName)
{
    m_notWritten = false;
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& entry) { return entry.name == m_chosen; });
    if (m_chosen.isEmpty() || it == m_entries.end())
        return false;
    if (newName == m_chosen)
        return true;
    const NameCheck check = CheckName(newName, true);
    if (check != NameCheck::Accepted) {
        ShowMessage(NameRefusal(check));
        return false;
    }
    const QString oldPath = m_folder + it->fileName;
    const QString newPath = NewListPath(newName);
    // Under the locks of both names: a program adding to the list either
    // wrote before the rename (its values move with the file) or finds the
    // old name gone and says so; it never makes the old list again.
    const SharedFileStep renamed = RenameSharedFile(oldPath, newPath);
    switch (renamed.status) {
    case SharedFileStep::Status::Done:
        break;
    case SharedFileStep::Status::Taken:
        ShowMessage(NameRefusal(NameCheck::Taken));
        return false;
    case SharedFileStep::Status::Busy:
        m_notWritten = true;
        ShowMessage(renamed.error);
        return false;
    case SharedFileStep::Status::Gone:
    case SharedFileStep::Status::Failed:
    case SharedFileStep::Status::Refused: // another name would not help: the list keeps its name
        m_notWritten = renamed.status == SharedFileStep::Status::Failed;
        ShowMessage(ListMessageWithReason(QStringLiteral("Не удалось переименовать файл \"%1\" в \"%2\".")
                                              .arg(ShownPath(oldPath), ShownPath(newPath)),
                                          renamed.status == SharedFileStep::Status::Gone
                                              ? QStringLiteral("файла нет (он удален или перемещен)")
                                              : renamed.error));
        return false;
    }
    it->name = newName;
    it->fileName = QFileInfo(newPath).fileName();
    m_chosen = newName;
    m_file.Renamed(newPath);
    return true;
}

bool CListManagerModel::MayChangeChosenList(bool removal) const
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& entry) { return entry.name == m_chosen; });
    if (m_chosen.isEmpty() || it == m_entries.end())
        return true;
    const QString path = m_folder + it->fileName;
    const QString refusal = RenameOrRemoveRefusal(path);
    if (refusal.isEmpty())
        return true;
    ShowMessage(ListMessageWithReason(
        (removal ? QStringLiteral("Не удалось удалить файл \"%1\".") : QStringLiteral("Не удалось переименовать файл \"%1\"."))
            .arg(ShownPath(path)),
        refusal));
    return false;
}

bool CListManagerModel::MayWriteChosenList() const
{
    const QString path = ChosenPath();
    const QString refusal = path.isEmpty() ? QString() : WriteRefusal(path);
    if (refusal.isEmpty())
        return true;
    ShowMessage(ListMessageWithReason(QStringLiteral("Не удалось сохранить файл \"%1\".").arg(ShownPath(path)),
                                      refusal));
    return false;
}

bool CListManagerModel::DeleteList()
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& entry) { return entry.name == m_chosen; });
    if (m_chosen.isEmpty() || it == m_entries.end())
        return false;
    const QString path = m_folder + it->fileName;
    // Under the list's lock; a list another program removed already is gone
    // all the same.
    const SharedFileStep removed = RemoveSharedFile(path);
    if (removed.status == SharedFileStep::Status::Busy) {
        ShowMessage(removed.error);
        return false;
    }
    if (!removed.Done() && removed.status != SharedFileStep::Status::Gone) {
        ShowMessage(ListMessageWithReason(QStringLiteral("Не удалось удалить файл \"%1\".").arg(ShownPath(path)),
                                          removed.error));
        return false;
    }
    m_entries.erase(it);
    m_chosen.clear();
    m_state = ListState::None;
    m_shell = CShell();
    return true;
}

QStringList CListManagerModel::Elements() const
{
    QStringList texts;
    for (const auto& section : m_shell.sections)
        texts << section->header.text1;
    return texts;
}

QStringList CListManagerModel::ShownElements() const
{
    QStringList texts = Elements();
    SortForShow(texts);
    return texts;
}

void CListManagerModel::SortForShow(QStringList& texts)
{
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(texts.begin(), texts.end(), [&](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
}

CSharedShellFile::Result CListManagerModel::Apply(const std::function<bool(CShell&)>& change, bool* otherChanges)
{
    if (otherChanges)
        *otherChanges = false;
    m_notWritten = true;
    if (!CanChangeElements() || ChosenPath().isEmpty())
        return CSharedShellFile::Result::Failed;
    const CSharedShellFile::Result result = m_file.Update(m_shell, false, [&](CSharedShellFile::Again again, CShell& present, CShell&) {
        switch (again) {
        case CSharedShellFile::Again::Same:
        case CSharedShellFile::Again::Missing: // nothing to take in (the write reports the missing file)
            break;
        case CSharedShellFile::Again::Refused: // reported; the elements stay as they are
            return CSharedShellFile::Step::Skip;
        case CSharedShellFile::Again::Changed:
            // Another program wrote the list: its present elements are the ones to change.
            m_shell = std::move(present);
            if (otherChanges)
                *otherChanges = true;
            break;
        }
        return change(m_shell) ? CSharedShellFile::Step::Write : CSharedShellFile::Step::Skip;
    });
    m_notWritten = result == CSharedShellFile::Result::Failed;
    return result;
}

bool CListManagerModel::AddElement(const QString& text)
{
    m_notWritten = false;
    if (!CanChangeElements() || !FragmentTextAccepted(text))
        return false;
    bool added = false;
    const auto result = Apply([&](CShell& shell) {
        shell.sections.Add()->header.text1 = text;
        added = true;
        return true;
    });
    if (result == CSharedShellFile::Result::Written)
        return true;
    if (added) // not written (reported): not kept
        m_shell.sections.RemoveAt(m_shell.GetCount() - 1);
    return false;
}

int CListManagerModel::ChangeElement(const QString& oldText, const QString& newText)
{
    m_notWritten = false;
    if (!CanChangeElements() || !FragmentTextAccepted(newText))
        return 0;
    bool otherChanges = false;
    std::vector<CRaz*> changed;
    const auto result = Apply(
        [&](CShell& shell) {
            for (const auto& section : shell.sections) {
                if (section->header.text1 == oldText) {
                    section->header.text1 = newText;
                    changed.push_back(section.get());
                }
            }
            return !changed.empty();
        },
        &otherChanges);
    if (result == CSharedShellFile::Result::Written)
        return int(changed.size());
    if (!changed.empty() || result == CSharedShellFile::Result::Failed) {
        for (CRaz* section : changed) // not written (reported): the elements stay
            section->header.text1 = oldText;
        return 0;
    }
    // The other program changed or deleted the element: the user decides,
    // asked with the file let go.
    if (!otherChanges || oldText == newText
        || ShowMessage(QStringLiteral("Элемент \"%1\" был изменен или удален другой программой. "
                                      "Добавить \"%2\" в список?")
                           .arg(oldText, newText),
                       MsgButtons::YesNo, MsgIcon::Question)
               != MsgReply::Yes)
        return 0;
    return AddElement(newText) ? 1 : 0;
}

bool CListManagerModel::DeleteElement(const QString& text)
{
    m_notWritten = false;
    if (!CanChangeElements())
        return false;
    int at = -1;
    std::unique_ptr<CRaz> removed;
    const auto result = Apply([&](CShell& shell) {
        for (int i = 0; i < shell.GetCount(); ++i) {
            if (shell.GetRaz(i)->header.text1 == text) {
                at = i;
                removed = shell.sections.TakeAt(i);
                return true;
            }
        }
        return false;
    });
    if (result == CSharedShellFile::Result::Written)
        return true;
    if (removed) // not written (reported): kept
        m_shell.sections.InsertAt(at, std::move(removed));
    return false;
}
