#pragma once
// The library file as JSON for the developer's tool:
// {"items": [ITEM…], "selected": N}, ITEM {"id", "image", "label", "aux",
// "folder", "children": [ITEM…]}. "children" is written for an item whose
// has-children value is set (also with no child); reading, a missing key is 0
// or an empty text and a present "children" sets has-children.
#include <QJsonObject>
#include <QString>

#include "library/libraryfile.h"

QJsonObject LibraryToJson(const LibraryFile& file);
// False with the reason in `error` when the JSON is not of that form (a wrong
// type, a number that is no 32-bit integer, children nested deeper than a
// library file may be).
bool LibraryFromJson(const QJsonObject& json, LibraryFile& file, QString* error);
