#pragma once
#include <QByteArray>
#include <QString>

namespace testenv {

// Points HOME and the XDG folders at a fresh temporary folder, so that no test
// reads or writes the real user's settings or documents. Call before any Qt object.
void IsolateUserFolders();

// The temporary home made by IsolateUserFolders (ends with "/").
QString HomeFolder();

// A new empty folder below the temporary home (ends with "/").
QString MakeTempFolder(const QString& hint = QStringLiteral("t"));

// Reads a whole file; an empty array when it cannot be read.
QByteArray ReadFileBytes(const QString& path);
bool WriteFileBytes(const QString& path, const QByteArray& data);

// Bytes from a hex text ("FF FE FF 00"); blanks are ignored.
QByteArray Hex(const char* text);

} // namespace testenv
