#include "library/libraryfile.h"

#include <new>

#include "model/fileaccess.h"
#include "model/body.h"
#include "platform/archive.h"
#include "platform/wholefile.h"

const char* const kLibraryErrorMessage = "Ошибка при открытии или сохранении библиотеки";

int32_t NormalizedLibraryImage(int32_t storedImage)
{
    switch (storedImage) {
    case LibraryImageOpenFolder:
    case LibraryImageTemplate:
    case LibraryImageBinder:
        return storedImage;
    case kLibraryImageOldBinder:
        return LibraryImageBinder;
    default:
        return LibraryImageFolder;
    }
}

namespace {

// Every item goes into its level as soon as its own data is read, before its
// child level: when the data ends or breaks further on, `level` holds what
// was read up to there. `checkCount` refuses a count that the bytes left
// cannot hold before anything is read (a whole read); without it the items
// are read one by one until the data ends (what a damaged file still holds).
void LoadLevel(CArchive& ar, std::vector<LibraryFileItem>& level, bool checkCount)
{
    CArchive::NestingGuard guard(ar);
    qint32 count = 0;
    ar >> count;
    if (count < 0)
        throw CArchiveException(CArchiveException::generic, QStringLiteral("отрицательное число элементов: %1").arg(count));
    const qint64 left = ar.BytesLeft();
    const bool fits = left < 0 || qint64(count) <= left / kLibraryItemMinBytes;
    if (!fits && checkCount)
        throw CArchiveException(CArchiveException::generic,
                                QStringLiteral("число элементов %1 больше, чем вмещают оставшиеся %2 байт").arg(count).arg(left));
    level.reserve(level.size() + size_t(fits ? count : left / kLibraryItemMinBytes));
    for (qint32 i = 0; i < count; ++i) {
        LibraryFileItem item;
        qint32 hasChildren = 0;
        ar >> item.id >> item.image;
        item.label = ar.ReadString();
        item.aux = ar.ReadString();
        item.folder = ar.ReadString();
        ar >> hasChildren;
        item.hasChildren = hasChildren != 0;
        level.push_back(std::move(item));
        if (level.back().hasChildren)
            LoadLevel(ar, level.back().children, checkCount);
    }
}

void StoreLevel(CArchive& ar, const std::vector<LibraryFileItem>& level)
{
    CArchive::NestingGuard guard(ar);
    ar << qint32(level.size());
    for (const LibraryFileItem& item : level) {
        ar << qint32(item.id) << qint32(item.image);
        ar << item.label << item.aux << item.folder;
        const bool hasChildren = item.hasChildren || !item.children.empty();
        ar << qint32(hasChildren ? 1 : 0);
        if (hasChildren)
            StoreLevel(ar, item.children);
    }
}

} // namespace

void LoadLibraryFile(CArchive& ar, LibraryFile& file)
{
    LibraryFile read;
    LoadLevel(ar, read.items, true);
    ar >> read.selected;
    file = std::move(read);
}

void StoreLibraryFile(CArchive& ar, const LibraryFile& file)
{
    StoreLevel(ar, file.items);
    ar << qint32(file.selected);
}

QString LibraryKindProblem(const QByteArray& bytes)
{
    // A template begins with its version tag, an archive string ("ADF4.0").
    try {
        CArchive ar(bytes);
        QString tag;
        ar >> tag;
        if (CBody::IsVersionTag(tag))
            return QStringLiteral("it is no library: it is a template (.adf)");
    } catch (const CArchiveException&) {
    } catch (const std::bad_alloc&) {
    }
    // A ShellFile (".lst", ".dsc") begins with its root's three 16-bit values
    // and a marked string. At that place a library holds the upper half of an
    // identifier (a tree handle) and the first byte of an image or of the
    // old bytes after an empty tree: never FF FE FF. Bytes after a library's
    // end are no sign of another kind: a library written over a longer one
    // keeps the old bytes behind it.
    static const QByteArray kShellFileText("\xFF\xFE\xFF", 3);
    if (bytes.size() >= 9 && bytes.mid(6, 3) == kShellFileText)
        return QStringLiteral("it is no library: it begins as a ShellFile (.lst, .dsc) does");
    return QString();
}

bool ReadLibraryBytes(const QByteArray& bytes, LibraryFile& file, QString* error, LibraryFile* readSoFar)
{
    file = LibraryFile();
    // The kind of the file, by its first bytes, before it is read as a tree.
    if (const QString why = LibraryKindProblem(bytes); !why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    try {
        CArchive ar(bytes);
        LoadLibraryFile(ar, file);
        return true;
    } catch (const CArchiveException& e) {
        if (error)
            *error = e.m_cause == CArchiveException::endOfFile ? QStringLiteral("the file ends early")
                                                               : QString::fromUtf8(e.what());
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("не хватает памяти");
    }
    file = LibraryFile();
    if (readSoFar) {
        *readSoFar = LibraryFile();
        try {
            CArchive ar(bytes);
            LoadLevel(ar, readSoFar->items, false);
        } catch (const CArchiveException&) {
        } catch (const std::bad_alloc&) {
        }
        readSoFar->selected = 0;
    }
    return false;
}

bool ReadLibraryFile(const QString& path, LibraryFile& file, QString* error, LibraryFile* readSoFar)
{
    file = LibraryFile();
    if (readSoFar)
        *readSoFar = LibraryFile();
    const FileRead read = ReadFileWhole(path);
    if (!read.IsRead()) {
        if (error)
            *error = QStringLiteral("файл не открывается");
        return false;
    }
    return ReadLibraryBytes(read.bytes, file, error, readSoFar);
}

QString LibraryReadReasonText(const QString& error)
{
    // The reasons the reads above give (an archive's own text holds them).
    static const struct {
        const char* detail; // what the read says
        const char* russian;
    } kReasons[] = {
        {"файл не открывается", "файл не удалось открыть для чтения"},
        {"it is no library: it is a template", "это шаблон (.adf), а не библиотека"},
        {"it is no library: it begins as a ShellFile", "это файл списка (.lst, .dsc), а не библиотека"},
        {"the file ends early", "файл обрывается, не дойдя до конца своих данных"},
        {"отрицательное число элементов", "число элементов в файле не может быть верным"},
        {"число элементов", "число элементов в файле больше, чем в нем данных"},
        {"записи вложены слишком глубоко", "папки вложены друг в друга глубже, чем программа читает"},
        {"не хватает памяти", "не хватило памяти"},
    };
    if (error.isEmpty())
        return QString();
    for (const auto& reason : kReasons) {
        if (error.contains(QString::fromUtf8(reason.detail)))
            return QString::fromUtf8(reason.russian);
    }
    return QStringLiteral("данные файла повреждены (%1)").arg(error);
}

QByteArray LibraryFileBytes(const LibraryFile& file)
{
    QByteArray bytes;
    CArchive ar(&bytes);
    StoreLibraryFile(ar, file);
    ar.Close();
    return bytes;
}

