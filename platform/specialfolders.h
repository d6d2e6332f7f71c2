#pragma once
// The system's special folders as folder texts: "/" separates the parts and every
// folder text ends with "/" (the data folders append file names directly).
#include <QString>

enum class SpecialFolder {
    Documents,    // the user's documents folder; made when it is missing
    Pictures,     // the user's pictures folder
    LocalAppData, // the per-user application data folder (XDG data home)
    Program,      // the installation data folder (see GetSpecialFolder)
    Temp,         // the system's temporary folder
};

// The folder, or an empty text when the system gives none (and, for Documents, when
// the missing folder cannot be made; *error then says why).
//
// Program: the environment variable TERVIK_DATA_DIR when set; else the build tree's
// data folder when the running program lies in the build tree; else
// <prefix>/share/tervik beside the program's bin folder.
QString GetSpecialFolder(SpecialFolder folder, QString* error = nullptr);

// A folder text as stored files hold it ("C:\Данные\Шаблоны") made usable here:
// every "\" becomes "/" and a final "/" is added. An empty text stays empty.
QString FolderText(const QString& folder);
