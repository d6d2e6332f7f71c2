#include "library/libraryfile.h"

#include <QFile>
#include <QFileInfo>
#include <new>

#include "model/fileaccess.h"
#include "model/body.h"
#include "platform/archive.h"

const char* const kLibraryErrorMessage = "Error on opening/saving of the library";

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

void LoadLevel(CArchive& ar, std::vector<LibraryFileItem>& level)
{
    CArchive::NestingGuard guard(ar);
    qint32 count = 0;
    ar >> count;
    if (count < 0)
        throw CArchiveException(CArchiveException::generic, QStringLiteral("negative item count %1").arg(count));
    const qint64 left = ar.BytesLeft();
    if (left >= 0 && qint64(count) > left / kLibraryItemMinBytes)
        throw CArchiveException(CArchiveException::generic,
                                QStringLiteral("item count %1 is more than the %2 bytes left can hold").arg(count).arg(left));
    level.reserve(level.size() + size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        LibraryFileItem item;
        qint32 hasChildren = 0;
        ar >> item.id >> item.image;
        item.label = ar.ReadString();
        item.aux = ar.ReadString();
        item.folder = ar.ReadString();
        ar >> hasChildren;
        item.hasChildren = hasChildren != 0;
        if (item.hasChildren)
            LoadLevel(ar, item.children);
        level.push_back(std::move(item));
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
    LoadLevel(ar, read.items);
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

bool ReadLibraryBytes(const QByteArray& bytes, LibraryFile& file, QString* error)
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
            *error = QStringLiteral("out of memory");
    }
    file = LibraryFile();
    return false;
}

bool ReadLibraryFile(const QString& path, LibraryFile& file, QString* error)
{
    file = LibraryFile();
    QFile in(path);
    if (!QFileInfo(path).isFile() || !in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("the file cannot be opened");
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        if (error)
            *error = in.errorString();
        return false;
    }
    return ReadLibraryBytes(bytes, file, error);
}

QByteArray LibraryFileBytes(const LibraryFile& file)
{
    QByteArray bytes;
    CArchive ar(&bytes);
    StoreLibraryFile(ar, file);
    ar.Close();
    return bytes;
}

bool WriteLibraryFile(const QString& path, const LibraryFile& file)
{
    return WriteArchiveWhole(path, [&file](CArchive& ar) { StoreLibraryFile(ar, file); });
}
