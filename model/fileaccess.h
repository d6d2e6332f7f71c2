#pragma once
// Whether a file can be read, and the messages about files that cannot be used.
#include <QString>

// Whether the file exists and can be opened for reading (a folder cannot).
bool IsFileReadable(const QString& path);

// A path as the user's messages show it.
QString ShownPath(const QString& path);

// The messages about a file that could not be used (OK button, no icon).
void ReportOpenFailure(const QString& path);  // "Не удалось открыть файл …"
void ReportDamagedFile(const QString& path);  // "Файл … повреждён и не может быть открыт."
void ReportWriteFailure(const QString& path); // "Не удалось сохранить файл …"
