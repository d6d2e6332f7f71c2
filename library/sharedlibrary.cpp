#include "library/sharedlibrary.h"

#include <QHash>
#include <algorithm>
#include <cstddef>
#include <exception>
#include <new>

#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"

namespace {

int32_t KindOf(int32_t image)
{
    const int32_t shown = NormalizedLibraryImage(image);
    return shown == LibraryImageOpenFolder ? int32_t(LibraryImageFolder) : shown;
}

QString KeyOf(const LibraryFileItem& item)
{
    return QString::number(KindOf(item.image)) + QLatin1Char('\n') + item.label + QLatin1Char('\n') + item.folder;
}

// The key of each item of a level with its occurrence among equal ones.
std::vector<QString> KeysOf(const std::vector<LibraryFileItem>& level)
{
    std::vector<QString> keys;
    keys.reserve(level.size());
    QHash<QString, int> seen;
    for (const LibraryFileItem& item : level) {
        const QString key = KeyOf(item);
        keys.push_back(key + QLatin1Char('\n') + QString::number(seen[key]++));
    }
    return keys;
}

QHash<QString, size_t> IndexOf(const std::vector<QString>& keys)
{
    QHash<QString, size_t> index;
    for (size_t i = 0; i < keys.size(); ++i)
        index.insert(keys[i], i);
    return index;
}

bool SameItem(const LibraryFileItem& a, const LibraryFileItem& b)
{
    return a.label == b.label && a.aux == b.aux && a.folder == b.folder && KindOf(a.image) == KindOf(b.image)
        && SameLibraryContent(a.children, b.children);
}

int32_t MaxId(const std::vector<LibraryFileItem>& level)
{
    int32_t most = 0;
    for (const LibraryFileItem& item : level)
        most = std::max({most, item.id, MaxId(item.children)});
    return most;
}

void Renumber(LibraryFileItem& item, int32_t& nextId)
{
    item.id = nextId++;
    for (LibraryFileItem& child : item.children)
        Renumber(child, nextId);
}

std::vector<LibraryFileItem> MergeLevel(const std::vector<LibraryFileItem>& base,
                                        const std::vector<LibraryFileItem>& mine,
                                        const std::vector<LibraryFileItem>& theirs, int32_t& nextId)
{
    static const std::vector<LibraryFileItem> kNone;
    const std::vector<QString> baseKeys = KeysOf(base);
    const std::vector<QString> mineKeys = KeysOf(mine);
    const std::vector<QString> theirKeys = KeysOf(theirs);
    const QHash<QString, size_t> inBase = IndexOf(baseKeys);
    const QHash<QString, size_t> inTheirs = IndexOf(theirKeys);
    const QHash<QString, size_t> inMine = IndexOf(mineKeys);

    std::vector<LibraryFileItem> result;
    std::vector<QString> resultKeys;
    for (size_t i = 0; i < mine.size(); ++i) {
        const LibraryFileItem& item = mine[i];
        const auto b = inBase.constFind(mineKeys[i]);
        const auto t = inTheirs.constFind(mineKeys[i]);
        const bool known = b != inBase.constEnd();
        const bool there = t != inTheirs.constEnd();
        if (known && !there && SameItem(item, base[*b]))
            continue; // removed by the other side, unchanged here
        LibraryFileItem merged = item;
        if (there) {
            const LibraryFileItem& present = theirs[*t];
            if (known && item.aux == base[*b].aux)
                merged.aux = present.aux;
            merged.children = MergeLevel(known ? base[*b].children : kNone, item.children, present.children, nextId);
            merged.hasChildren = !merged.children.empty() || (item.hasChildren && item.children.empty());
        }
        result.push_back(std::move(merged));
        resultKeys.push_back(mineKeys[i]);
    }

    // The other side's additions, each after the item it follows there.
    size_t insertAt = 0;
    for (size_t i = 0; i < theirs.size(); ++i) {
        const QString& key = theirKeys[i];
        const auto placed = std::find(resultKeys.begin(), resultKeys.end(), key);
        if (placed != resultKeys.end()) {
            insertAt = size_t(placed - resultKeys.begin()) + 1;
            continue;
        }
        if (inBase.contains(key) || inMine.contains(key))
            continue; // removed by this side (or by both)
        LibraryFileItem added = theirs[i];
        Renumber(added, nextId);
        result.insert(result.begin() + std::ptrdiff_t(insertAt), std::move(added));
        resultKeys.insert(resultKeys.begin() + std::ptrdiff_t(insertAt), key);
        ++insertAt;
    }
    return result;
}

LibraryWriteResult WriteBytes(const QString& path, LibraryFile content, bool merged)
{
    LibraryWriteResult result;
    QByteArray bytes;
    try {
        bytes = LibraryFileBytes(content);
    } catch (const std::exception& e) {
        result.status = LibraryWriteResult::Status::Failed;
        result.error = QString::fromUtf8(e.what());
        return result;
    }
    QString why;
    if (!WriteFileWhole(path, bytes, &why)) {
        result.status = LibraryWriteResult::Status::Failed;
        result.error = why;
        return result;
    }
    result.status = LibraryWriteResult::Status::Written;
    result.written = std::move(content);
    result.merged = merged;
    return result;
}

LibraryWriteResult Refused(LibraryWriteResult::Status status, const QString& error = QString())
{
    LibraryWriteResult result;
    result.status = status;
    result.error = error;
    return result;
}

} // namespace

bool SameLibraryContent(const std::vector<LibraryFileItem>& a, const std::vector<LibraryFileItem>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!SameItem(a[i], b[i]))
            return false;
    }
    return true;
}

std::vector<LibraryFileItem> MergeLibraryItems(const std::vector<LibraryFileItem>& base,
                                               const std::vector<LibraryFileItem>& mine,
                                               const std::vector<LibraryFileItem>& theirs)
{
    int32_t nextId = MaxId(mine) + 1;
    return MergeLevel(base, mine, theirs, nextId);
}

LibraryWriteResult WriteSharedLibrary(const QString& path, const std::vector<LibraryFileItem>& base,
                                      const LibraryFile& mine)
{
    using Status = LibraryWriteResult::Status;
    const CSharedFileLock lock(path);
    if (lock.IsBusy())
        return Refused(Status::Busy, lock.Error());
    const FileRead read = ReadFileWhole(path);
    if (read.status == FileRead::Status::Missing)
        return Refused(Status::Missing);
    if (!read.IsRead())
        return Refused(Status::Unreadable);
    LibraryFile present;
    if (!ReadLibraryBytes(read.bytes, present))
        return Refused(Status::Damaged);
    if (SameLibraryContent(present.items, base))
        return WriteBytes(path, mine, false);
    LibraryFile merged;
    merged.items = MergeLibraryItems(base, mine.items, present.items);
    merged.selected = mine.selected;
    return WriteBytes(path, std::move(merged), true);
}

LibraryWriteResult CreateSharedLibrary(const QString& path, const LibraryFile& content)
{
    using Status = LibraryWriteResult::Status;
    const CSharedFileLock lock(path);
    if (lock.IsBusy())
        return Refused(Status::Busy, lock.Error());
    if (ReadFileWhole(path).status != FileRead::Status::Missing)
        return Refused(Status::Exists);
    return WriteBytes(path, content, false);
}

LibraryWriteResult ReplaceSharedLibrary(const QString& path, const LibraryFile& content)
{
    const CSharedFileLock lock(path);
    if (lock.IsBusy())
        return Refused(LibraryWriteResult::Status::Busy, lock.Error());
    return WriteBytes(path, content, false);
}

bool WriteLibraryFile(const QString& path, const LibraryFile& file)
{
    return ReplaceSharedLibrary(path, file).status == LibraryWriteResult::Status::Written;
}
