#include "library/librarylist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QMap>
#include <QStringList>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

#include "library/libraryfile.h"
#include "library/librarytree.h"
#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "model/sharedfiles.h"
#include "library/sharedlibrary.h"
#include "platform/notifier.h"
#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"
#include "platform/programprofile.h"

namespace liblist {

const char* const kExistsMessage = "Библиотека с таким названием уже существует";
const char* const kCreateFailedMessage = "Не удалось создать новую библиотеку";
const char* const kDeleteFailedMessage = "Не удалось удалить библиотеку";
const char* const kRenameFailedMessage = "Не удалось переименовать библиотеку";

void Tell(const char* text) { ShowMessage(QString::fromUtf8(text), MsgButtons::Ok); }

// A name with nothing but blanks names nothing.
bool IsBlankName(const QString& name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

// Makes a library's folder with its parent's group and rights (in a
// templates folder that the office's group may write, the group's), whatever
// the user's mask: another user then can write the library file in it (a new
// version of a file is made beside it) and add templates there.
void MakeFolderLikeParent(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0777) != 0)
        return; // there already (left as it is), or refused: the write says why
    ShareLikeFolder(folder, SharedMade::Folder);
}

// A failed step on a library's file: the message, the file and the reason.
void TellStep(const char* text, const QString& path, const SharedFileStep& step)
{
    if (step.status == SharedFileStep::Status::Busy) {
        ShowMessage(step.error, MsgButtons::Ok);
        return;
    }
    QString why = step.status == SharedFileStep::Status::Gone
                      ? QStringLiteral("файла нет (он удален или перемещен)")
                      : step.error;
    while (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    QString message = QString::fromUtf8(text) + QStringLiteral("\nФайл: \"%1\".").arg(ShownPath(path));
    if (!why.isEmpty())
        message += QStringLiteral("\nПричина: %1.").arg(why);
    ShowMessage(message, MsgButtons::Ok);
}

// Whether a library other than `except` is named `name`, letter case aside:
// one of the list as it was read, or one another program has made since.
bool LibraryNameTaken(const QString& name, const QString& except)
{
    QStringList names = g_dataFolders.libraryMap.keys();
    const QMap<QString, QString> shown = g_dataFolders.libraryMap;
    g_dataFolders.ScanLibraries(QString());
    names += g_dataFolders.libraryMap.keys();
    g_dataFolders.libraryMap = shown;
    return std::any_of(names.begin(), names.end(), [&](const QString& other) {
        return other != except && other.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QString WithoutBlanksUpper(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            result += c.toUpper();
    return result;
}

} // namespace liblist

DialogLook LibraryListLook(ProgramId program)
{
    // By the profile's resource set.
    static const DialogLook looks[2] = {{QStringLiteral("id223"), QStringLiteral("Список библиотек")},
                                        {QStringLiteral("id158"), QStringLiteral(" Библиотеки")}};
    return looks[ProfileOf(program).resourceSet];
}

void SortLibraryNames(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
}

QStringList ScanLibraryNames()
{
    g_dataFolders.ScanLibraries(QString());
    QStringList names = g_dataFolders.libraryMap.keys();
    SortLibraryNames(names);
    return names;
}

int FindLibraryRow(const QStringList& names, const QString& name)
{
    for (int row = 0; row < names.size(); ++row)
        if (names.at(row).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

bool CheckLibraryName(const QString& name)
{
    if (liblist::IsBlankName(name))
        return false;
    if (!IsLibraryLabelAllowed(name)) {
        ShowMessage(LibraryLabelRefusal(), MsgButtons::Ok);
        return false;
    }
    return true;
}

QString NewLibraryFilePath(const QString& name)
{
    const QString templates = g_dataFolders.templatesFolder;
    if (templates.isEmpty() || !QDir::isAbsolutePath(templates) || !templates.endsWith(QLatin1Char('/')))
        return QString();
    return templates + name + QLatin1Char('/') + name + QStringLiteral(".ltr");
}

LibraryListOutcome CreateLibrary(const QString& name)
{
    if (!CheckLibraryName(name))
        return liblist::IsBlankName(name) ? LibraryListOutcome::Nothing : LibraryListOutcome::Refused;
    const QString path = NewLibraryFilePath(name);
    if (path.isEmpty()) {
        liblist::Tell(liblist::kCreateFailedMessage);
        return LibraryListOutcome::Failed;
    }
    // Nor a library of that name anywhere in the list, letter case aside.
    if (CDataFolders::FileExists(path) || liblist::LibraryNameTaken(name, QString())) {
        liblist::Tell(liblist::kExistsMessage);
        return LibraryListOutcome::Refused;
    }
    // The folder may exist already (its templates stay); only the file is new.
    liblist::MakeFolderLikeParent(g_dataFolders.templatesFolder + name);
    LibraryTreeModel emptyTree;
    // Under the library's lock: a library of that name that another program
    // made meanwhile is not emptied.
    const LibraryWriteResult made = CreateSharedLibrary(path, emptyTree.Store());
    switch (made.status) {
    case LibraryWriteResult::Status::Written:
        // Made with its folder's rights (WriteFileWhole): every user whom the
        // folder lets write may write it.
        return LibraryListOutcome::Done;
    case LibraryWriteResult::Status::Exists:
        liblist::Tell(liblist::kExistsMessage);
        return LibraryListOutcome::Refused;
    case LibraryWriteResult::Status::Busy:
        ShowMessage(made.error, MsgButtons::Ok);
        return LibraryListOutcome::Failed;
    default:
        // A refusal (the lock file's or the folder's rights) is said with its reason.
        if (!made.error.isEmpty())
            ShowMessage(TextWithReason(QString::fromUtf8(liblist::kCreateFailedMessage) + QLatin1Char('.'),
                                       made.error),
                        MsgButtons::Ok);
        else
            liblist::Tell(liblist::kCreateFailedMessage);
        return LibraryListOutcome::Failed;
    }
}

LibraryListOutcome DeleteLibrary(const QString& name)
{
    const QString path = name.isEmpty() ? QString() : g_dataFolders.GetLibraryFilePath(name);
    if (path.isEmpty()) {
        liblist::Tell(liblist::kDeleteFailedMessage);
        return LibraryListOutcome::Failed;
    }
    // Under the library's lock: a window writing the library either wrote
    // before (and the file goes) or finds it gone and says so.
    const SharedFileStep removed = RemoveSharedFile(path);
    if (removed.Done())
        return LibraryListOutcome::Done;
    liblist::TellStep(liblist::kDeleteFailedMessage, path, removed);
    return LibraryListOutcome::Failed;
}

bool MayChangeLibraryFile(const QString& name, bool removal)
{
    const QString path = name.isEmpty() ? QString() : g_dataFolders.GetLibraryFilePath(name);
    const QString refusal = RenameOrRemoveRefusal(path);
    if (refusal.isEmpty())
        return true;
    SharedFileStep refused;
    refused.status = SharedFileStep::Status::Refused;
    refused.error = refusal;
    liblist::TellStep(removal ? liblist::kDeleteFailedMessage : liblist::kRenameFailedMessage, path, refused);
    return false;
}

bool SameLibraryNameLoosely(const QString& oldName, const QString& newName)
{
    return liblist::WithoutBlanksUpper(oldName) == liblist::WithoutBlanksUpper(newName);
}

LibraryListOutcome RenameLibrary(const QString& oldName, const QString& newName)
{
    if (SameLibraryNameLoosely(oldName, newName))
        return LibraryListOutcome::Nothing;
    if (!CheckLibraryName(newName))
        return liblist::IsBlankName(newName) ? LibraryListOutcome::Nothing : LibraryListOutcome::Refused;
    const QString folder = oldName.isEmpty() ? QString() : g_dataFolders.GetLibraryFolder(oldName);
    if (folder.isEmpty()) {
        liblist::Tell(liblist::kRenameFailedMessage);
        return LibraryListOutcome::Failed;
    }
    // The list shows one entry per name, letter case aside: a second library
    // of the new name, wherever its file lies, would hide one of the two.
    if (liblist::LibraryNameTaken(newName, oldName)) {
        liblist::Tell(liblist::kExistsMessage);
        return LibraryListOutcome::Refused;
    }
    const QString source = folder + oldName + QStringLiteral(".ltr");
    const QString target = folder + newName + QStringLiteral(".ltr");
    // Under the locks of both names: a window writing the library either
    // wrote before (its change moves with the file) or finds the old name
    // gone and says so; it never makes the old library again.
    const SharedFileStep renamed = RenameSharedFile(source, target);
    switch (renamed.status) {
    case SharedFileStep::Status::Done:
        return LibraryListOutcome::Done;
    case SharedFileStep::Status::Taken:
        liblist::Tell(liblist::kExistsMessage);
        return LibraryListOutcome::Refused;
    default:
        liblist::TellStep(liblist::kRenameFailedMessage, source, renamed);
        return LibraryListOutcome::Failed;
    }
}

QString ChooseLibrary(const QString& name)
{
    g_dataFolders.libraryName = name;
    // The name of the current source follows, so that a later switch of the
    // source finds the name the settings hold.
    if (g_dataFolders.sourceType == 2) {
        g_dataFolders.networkLibraryName = name;
        g_dataFolders.SaveValue(QStringLiteral("name_network_library"), name);
    } else {
        g_dataFolders.localLibraryName = name;
        g_dataFolders.SaveValue(QStringLiteral("name_local_library"), name);
    }
    return g_dataFolders.GetLibraryFilePath(QString());
}

QString GoneLibraryMessage(const QString& name)
{
    const QString path = g_dataFolders.GetLibraryFilePath(name);
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return QString();
    return QStringLiteral("Библиотека «%1» не найдена: файла %2 больше нет.\n\nВыберите другую библиотеку.")
        .arg(name, path.isEmpty() ? QStringLiteral("библиотеки") : QStringLiteral("«%1»").arg(path));
}

bool LibraryChangeButtonsEnabled(const QString& selectedText, const QString& currentLibrary)
{
    return selectedText != currentLibrary;
}

int LibraryRowAfterDelete(int oldRow, int count)
{
    if (count <= 0)
        return -1;
    if (oldRow >= count)
        return count - 1;
    return qMax(oldRow, 0);
}

QSize LibraryListOpeningSize(uint32_t storedWidth, uint32_t storedHeight, bool smallFonts)
{
    // A damaged value must not make a window larger than any screen.
    int width = int(qMin<uint32_t>(storedWidth, 20000));
    int height = int(qMin<uint32_t>(storedHeight, 20000));
    if (width < 355)
        width = width == 1 ? 440 : 355;
    const int least = smallFonts ? 228 : 251;
    if (height < least)
        height = height == 1 ? (smallFonts ? 380 : 440) : least;
    return QSize(width, height);
}

QSize LibraryListMinimumSize(bool smallFonts) { return QSize(355, smallFonts ? 228 : 251); }

LibraryListLayout LibraryListLayoutFor(QSize client, bool smallFonts)
{
    static const int smallTops[5] = {9, 41, 87, 119, 151};
    static const int normalTops[5] = {9, 45, 98, 134, 170};
    const int w = client.width();
    const int h = client.height();
    LibraryListLayout layout;
    for (int i = 0; i < 5; ++i) {
        layout.buttons[i] = smallFonts ? QRect(w - 106, smallTops[i], 87, 30) : QRect(w - 106, normalTops[i], 90, 34);
    }
    if (smallFonts) {
        layout.group = QRect(9, 3, w - 130, h - 15);
        layout.list = QRect(10, 10, w - 132, h - 23);
    } else {
        layout.group = QRect(9, 4, w - 130, h - 16);
        layout.list = QRect(11, 14, w - 134, h - 28);
    }
    return layout;
}
