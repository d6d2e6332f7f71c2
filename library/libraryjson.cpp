/*
 * Converts a library's item tree to JSON and back, one recursive function for each direction.
 * Writing descends through the children and cannot fail. Reading checks every value it takes and
 * stops at the first bad one, passing a reason that names its place in the JSON up to the caller.
 * Keys it does not know are ignored.
 */
#include "library/libraryjson.h"

#include <QJsonArray>
#include <cmath>
#include <limits>

#include "platform/archive.h"

namespace {

QJsonArray LevelToJson(const std::vector<LibraryFileItem>& level)
{
    QJsonArray items;
    for (const LibraryFileItem& item : level) {
        QJsonObject json{{QStringLiteral("id"), item.id},
                         {QStringLiteral("image"), item.image},
                         {QStringLiteral("label"), item.label},
                         {QStringLiteral("aux"), item.aux},
                         {QStringLiteral("folder"), item.folder}};
        // Either condition is enough: the flag alone writes an empty array, so that reading it
        // back sets the flag again.
        if (item.hasChildren || !item.children.empty())
            json.insert(QStringLiteral("children"), LevelToJson(item.children));
        items.append(json);
    }
    return items;
}

bool ReadInt(const QJsonObject& json, const QString& key, int32_t& value, const QString& where, QString* error)
{
    // A missing key gives Undefined and reads as 0, but an explicit null is a different value and
    // is refused below.
    const QJsonValue v = json.value(key);
    if (v.isUndefined()) {
        value = 0;
        return true;
    }
    const double d = v.toDouble(std::nan(""));
    // The range is tested before the cast, since converting an out-of-range double to int32_t is
    // undefined. 3.0 passes, 1.5 fails against its floor of 1, and 2147483648 is one past the
    // maximum.
    if (!v.isDouble() || d != std::floor(d) || d < std::numeric_limits<int32_t>::min()
        || d > std::numeric_limits<int32_t>::max()) {
        *error = QStringLiteral("%1\"%2\" must be a 32-bit integer").arg(where, key);
        return false;
    }
    value = int32_t(d);
    return true;
}

bool ReadText(const QJsonObject& json, const QString& key, QString& value, const QString& where, QString* error)
{
    const QJsonValue v = json.value(key);
    if (v.isUndefined()) {
        value.clear();
        return true;
    }
    if (!v.isString()) {
        *error = QStringLiteral("%1\"%2\" must be a string").arg(where, key);
        return false;
    }
    value = v.toString();
    return true;
}

// Appends to `level` as it goes, so a failure leaves the earlier items in it; `error` must not be
// null.
bool LevelFromJson(const QJsonValue& value, std::vector<LibraryFileItem>& level, const QString& where, int depth,
                   QString* error)
{
    // The top array has depth 0, so a "children" key at depth kMaxNesting is refused even when its
    // array is empty. This also bounds the recursion.
    if (depth >= CArchive::kMaxNesting) {
        *error = QStringLiteral("%1: элементы вложены глубже %2 уровней").arg(where).arg(CArchive::kMaxNesting);
        return false;
    }
    if (!value.isArray()) {
        *error = QStringLiteral("%1 должно быть массивом элементов").arg(where);
        return false;
    }
    const QJsonArray items = value.toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString at = QStringLiteral("%1[%2]").arg(where).arg(i);
        if (!items.at(i).isObject()) {
            *error = at + QStringLiteral(" должно быть объектом");
            return false;
        }
        const QJsonObject json = items.at(i).toObject();
        LibraryFileItem item;
        // Errors read like items[0].children[2]."image" must be a 32-bit integer.
        const QString prefix = at + QLatin1Char('.');
        if (!ReadInt(json, QStringLiteral("id"), item.id, prefix, error)
            || !ReadInt(json, QStringLiteral("image"), item.image, prefix, error)
            || !ReadText(json, QStringLiteral("label"), item.label, prefix, error)
            || !ReadText(json, QStringLiteral("aux"), item.aux, prefix, error)
            || !ReadText(json, QStringLiteral("folder"), item.folder, prefix, error))
            return false;
        if (json.contains(QStringLiteral("children"))) {
            item.hasChildren = true;
            if (!LevelFromJson(json.value(QStringLiteral("children")), item.children, at + QStringLiteral(".children"),
                               depth + 1, error))
                return false;
        }
        level.push_back(std::move(item));
    }
    return true;
}

} // namespace

QJsonObject LibraryToJson(const LibraryFile& file)
{
    return QJsonObject{{QStringLiteral("items"), LevelToJson(file.items)}, {QStringLiteral("selected"), file.selected}};
}

bool LibraryFromJson(const QJsonObject& json, LibraryFile& file, QString* error)
{
    // Filled apart from `file`, which stays unchanged when anything fails.
    LibraryFile built;
    // The helpers write their reason unconditionally; this local lets the caller pass a null
    // `error`.
    QString why;
    const QJsonValue items = json.value(QStringLiteral("items"));
    const bool ok = (items.isUndefined() || LevelFromJson(items, built.items, QStringLiteral("items"), 0, &why))
        && ReadInt(json, QStringLiteral("selected"), built.selected, QString(), &why);
    if (!ok) {
        if (error)
            *error = why;
        return false;
    }
    file = std::move(built);
    return true;
}
