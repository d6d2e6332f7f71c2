#pragma once
// The ".adf" file association, written at every start so that the desktop opens
// template files with the running program.
//
// Per user, under the XDG data folder: a shared-mime-info type for "*.adf"
// ("mime/packages/tervik-adf.xml") and a desktop entry of the program
// ("applications/tervik.desktop", program B "applications/tervikdoc.desktop") whose
// open command passes the clicked file as one argument; and the program's entry as
// the default application of that one type in the user's "mimeapps.list". No other
// type's default is touched. Failed writes are ignored: nothing is reported.
#include <QString>

class QObject;
class QProcess;

#include "platform/program.h"

// The MIME type of template files.
inline constexpr const char* kAdfMimeType = "application/x-tervik-adf";

// Writes the association and starts the rebuild of the desktop's MIME
// database, which runs on while the program goes on. The running rebuild is
// a child of `refreshOwner` (it deletes itself once finished): a caller that
// needs the rebuilt database waits for it; nullptr when none was started.
QProcess* RegisterAdfFileType(QObject* refreshOwner);

// The parts, for the start-up code and tests.
// The program file that opens templates: the running program's folder + "tervik"
// (program B "tervikdoc").
QString AdfProgramPath(ProgramId program);
// The desktop entry's file name ("tervik.desktop").
QString AdfDesktopFileName(ProgramId program);
// The "Exec" value of the desktop entry: the program path in double quotes and the
// file argument, escaped as desktop entries require.
QString AdfDesktopExec(const QString& programPath);
// Writes the three files for `program` with `programPath` as the program file.
// With a `refreshOwner`, also starts the rebuild of the desktop's MIME database
// as RegisterAdfFileType does and returns it.
QProcess* WriteAdfAssociation(ProgramId program, const QString& programPath, QObject* refreshOwner = nullptr);
