#pragma once
// Whether a file can be read.
#include <QString>

// Whether the file exists and can be opened for reading (a folder cannot).
bool IsFileReadable(const QString& path);
