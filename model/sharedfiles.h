#pragma once
// Every kind of file the programs write, and the one function that writes it.
//
// A file is written whole: a new version replaces the old one only when every
// byte of it is on disk and it can carry the file's owner, group, mode and ACL
// (otherwise the file is written in place under its lock after a whole copy
// of it is kept beside it, so that it keeps all of them and its hard links;
// `WriteFileWhole`, platform/wholefile.h, or
// `WriteArchiveWhole`, model/fileaccess.h, on top of it), and a failed write
// is reported, never shown as success. A file that two programs or users may
// write at once is "shared": its writer holds the lock of the file written
// (a byte of its folder's ".tervik.lock", a link followed;
// platform/sharedfilelock.h) from
// its last read of the file to the replace, takes in what the other side
// wrote, and never asks or shows the user anything while it holds the lock
// (the locked part returns what happened; the user is told after). A writer
// not named here is a fault: add it here, with the way it writes, or route it
// through the function named. The test "writers.table"
// (scripts/check_writers.py) finds every function, in sources and headers,
// that changes a file's bytes, name or existence itself (writes, renames,
// removes, copies, links, cuts) and fails when this table (or the
// checker's own table of the ways of writing and their helpers) does not
// name that function in that file.
//
// `writer` is "file: function" of the one function through which every write
// of that kind goes.
#include <QString>

struct WrittenFileKind {
    const char* kind;   // what the file is
    const char* files;  // its names
    bool shared;        // written by several programs or users at once
    const char* writer; // the one function that writes it
};

inline constexpr WrittenFileKind kWrittenFiles[] = {
    // Shared files: lock, read again, merge, write whole, let go.
    {"list of values (a list field's picker, a typed value)", "<fragments>/<list>.lst", true,
     "questions/listfile.cpp: CValueList::Change (through CSharedShellFile::Update)"},
    {"fragment list («Списки фрагментов»)", "<fragments>/<list>.lst", true,
     "editor/listmanager.cpp: CListManagerModel::Apply, CListManagerModel::CreateList "
     "(through CSharedShellFile::Update)"},
    {"new list file, empty (made once, never over a file)", "<fragments>/<list>.lst", true,
     "questions/listfile.cpp: CValueList::Open, CValueList::FillCreated; editor/listmanager.cpp: "
     "CListManagerModel::CreateList (CreateSharedFile under the list's lock, then CSharedShellFile::Update)"},
    {"list renamed or removed (the fragment lists' dialog)", "<fragments>/<list>.lst", true,
     "editor/listmanager.cpp: CListManagerModel::RenameList, CListManagerModel::DeleteList "
     "(RenameSharedFile, RemoveSharedFile)"},
    {"shared file made, renamed or removed (under the lock of every name it touches; never a file this user may "
     "not write: FileChangeRefusal, model/fileaccess.h)", "the shared files above", true,
     "model/sharedfiles.cpp: CreateSharedFile, RenameSharedFile, MoveSharedFileOver, RemoveSharedFile"},
    {"clause collection («Пункты»)", "<database folder>/clauses.lst", true,
     "editor/clausecollection.cpp: CClauseCollection::Save (through CSharedShellFile::Update)"},
    {"template library (both programs' library windows; the tool's build)", "*.ltr", true,
     "library/sharedlibrary.cpp: WriteSharedLibrary, ReplaceSharedLibrary (lock, read again, MergeLibraryItems)"},
    {"binders' library", "archives.ltr", true,
     "library/sharedlibrary.cpp: WriteSharedLibrary (lock, read again, MergeLibraryItems)"},
    {"record card layout", "<record>.dsc beside its database", true,
     "questions/recordeditor.cpp: DynamicDlgFields2::StoreLayout (lock, read again, this card's widths put in)"},
    {"binder's field list (the first question page of the binder's template)", "<binder>.adf", true,
     "programb/binderfields.cpp: CBinderFieldsModel::Store, through CTervikDoc::SaveFile "
     "(the document's copy check; not yet under the lock)"},

    {"whole copy of a file written in place, made void once its write ended or was put back (removed, or "
     "emptied where this user may not remove it); the file opened for writing to hold its lock while it is "
     "written in place", ".<name>.<hex>.tervik-copy (an earlier version's .<name>.tervik-copy, and on a file system that "
     "keeps no record on the file that form with the bytes its write writes beside it as "
     "..<name>.tervik-copy.tervik-copy) beside any file written in place", true,
     "platform/wholefile.cpp: DropCopy (called by WriteKeepingTheFile, PutBackKeptCopy), RefillVoidCopy "
     "(called by WriteKeepingTheFile); "
     "platform/sharedfilelock.cpp: CSharedFileLock::TakeFileLock (writes nothing)"},

    // Documents and templates: the copy check of CTervikDoc::SaveFile.
    {"template or document", "*.adf", false, "document/tervikdoc.cpp: CTervikDoc::SaveFile"},
    {"new template", "*.adf", false, "document/tervikdoc.cpp: CTervikDoc::CreateTemplateFile"},
    {"autosave copy (both programs, every path that autosaves; each program with the file open its own)",
     "~@<name>.adf, ~@<name>.adf~2, … (program A), ~$<name>.adf, … (program B)", true,
     "document/tervikdoc.cpp: CTervikDoc::AutoSave, CTervikDoc::WriteAutoSaveCopy, CTervikDoc::RenameAutoSaveCopy, "
     "CTervikDoc::DeleteAutoSaveCopy (under the copy's lock, held by its document until it closes)"},
    {"autosave copy taken back into its document", "*.adf", false,
     "model/datafolders.cpp: CDataFolders::RestoreFromBackup"},
    {"crash copies renamed or removed with their template (the library's rename and removal)",
     "~@<name>.adf, ~$<name>.adf, … and their records", true,
     "document/tervikdoc.cpp: MoveAutoSaveCopiesWith, RemoveAutoSaveCopiesOf (under the lock of every copy's name), "
     "called by library/libraryoperations.cpp: OpsCopiesFollowTemplate"},
    {"template converted from Word", "*.adf", false, "converter/docxtemplate.cpp: WriteDocxTemplate"},
    {"register's own template (page parameters)", "register template .adf", false,
     "register/pageparameters.cpp: CRegisterPageParameters::Store"},
    {"template, library or binder copied or restored in the organiser", "*.adf, *.ltr", false,
     "library/libraryoperations.cpp: OpsCopyFileKeepingTarget, LibraryOperations::InsertNewItem, "
     "LibraryOperations::RenameBinder, LibraryOperations::OnPaste"},
    {"template or binder moved or removed in the organiser (never a file this user may not write: "
     "FileChangeRefusal, model/fileaccess.h)", "*.adf", false,
     "library/libraryoperations.cpp: OpsMoveReplacing, LibraryOperations::RemoveItemFiles "
     "(MoveSharedFileOver, RemoveSharedFile: under the file's lock)"},
    {"library renamed or removed in the list of libraries", "*.ltr", true,
     "library/librarylist.cpp: RenameLibrary, DeleteLibrary (RenameSharedFile, RemoveSharedFile)"},
    {"new library (never over one made meanwhile)", "*.ltr", true,
     "library/sharedlibrary.cpp: CreateSharedLibrary, called by library/librarylist.cpp: CreateLibrary"},

    // The programs' own files.
    {"paragraph style table", "stl.dat (program A), stylesgallery.dat (program B)", false, "editor/styletable.cpp: StyleTableSet::Store"},
    {"print template's page (the developer tool's print)", "*.html", false,
     "editor/printtemplate.cpp: CPrintTemplate::WriteTo"},
    {"printed pages (PDF; a printer, the print dialog's or one named on the command line, may be a file as well)",
     "*.pdf", false,
     "editor/ui/printing.cpp: PrintPdfPagesToFile, ApplicationPrinter; programa/ui/tervikapp.cpp: "
     "CTervikApp::ProcessShellCommand; programb/ui/ddeserver.cpp: PrintForShell"},
    {"Word export", "*.doc", false, "htmlview/export.cpp: WriteWholeFile, SaveDocumentAs, "
     "CExportFiles::DeleteAll (the export's own files removed)"},
    {"program B's command socket (a local socket file in the user's own socket folder; one that nobody listens "
     "on any more, left by a program that ended, removed first)",
     "<runtime or own temporary folder>/tervikdoc-dde-<uid>-<session>", false,
     "programb/ui/ddeserver.cpp: CDdeServer::Listen (QLocalServer::listen, QLocalServer::removeServer)"},
    {"user's spelling dictionary (lock, read again, words joined, written in the form found; a file it cannot read "
     "never written)", "<database folder>/custom.dic", true, "programb/userdictionary.cpp: CUserDictionary::Save"},
    {"stamp of the dictionary of word forms checked whole", "<user's cache>/tervik/word-forms-checked", false,
     "declension/wordforms.cpp: WriteStamp"},
    {"desktop entry and file type of \".adf\"", "*.desktop, the shared-mime-info package", false,
     "model/association.cpp: WriteIfChanged, WriteAdfAssociation (the desktop's own tools update its databases)"},
    {"settings (the registry)", "Halvorn/<program>.conf", false,
     "platform/settingsstore.cpp: CSettingsStore, Open, Write; model/datafolders.cpp: DeleteValue "
     "(QSettings, which writes whole under its own lock)"},
    {"databases", "serv.mdb, tables.mdb, registry.mdb, archives.mdb (SQLite) or the PostgreSQL server", false,
     "platform/database.cpp: CDaoDatabase, RollBackHotJournal; platform/recordset.cpp: CDaoRecordset "
     "(every statement runs through the engine, which writes the file in its own transactions and locks)"},
    {"folders the programs make (the data folders, their private and special folders, a new library's folder "
     "with its parent's group and rights, the export's folder, program B's socket folder)", "folders", false,
     "model/datafolders.cpp: MakeFolder, CDataFolders::PrepareFolder; platform/specialfolders.cpp: "
     "GetSpecialFolder; library/librarylist.cpp: MakeFolderLikeParent; htmlview/ui/viewcommands.cpp: "
     "CTervikView::ExportDocument; programb/ddecommand.cpp: DdeSocketFolder"},
    {"programs run for the user, which write what the user makes them write (the desktop's regional settings, "
     "its opener and the query for it, the print command, a program started from the library window, the "
     "developer tool's windowed part)",
     "anything", false,
     "appshell/ui/startup.cpp: OpenRegionalSettings; model/ui/desktopopener.cpp: OpenWithDesktop, "
     "DesktopNamesAProgramFor; editor/printjob.cpp: RunPrintCommand; library/ui/treescenaries.cpp: "
     "CLibraryWindowPrompts::StartDetached; tools/toolcommand.cpp: RunInUiTool (the tool's windowed commands)"},
    {"files installed into the data folders on the first run", "the installation tree's files", false,
     "model/datafolders.cpp: CDataFolders::CopyInstallFile (QFile::copy, never over a file)"},
    {"developer tool's output", "anything named on its command line", false,
     "tools/cmd_dump.cpp, tools/cmd_builddb.cpp, tools/ui/cmd_print.cpp (through WriteFileWhole); "
     "tools/cmd_db.cpp: Copy (a database it made and could not fill is removed)"},
};

// A shared file made, renamed or removed: each under the lock of every name
// it touches, as its writers write it, so that a writer holding the lock of
// the file never sees it change name or go between its last read and its
// write, and a writer that takes the lock afterwards finds the file gone
// (and does not make it again). These functions ask and show nothing: the
// caller tells the user what happened, once the locks are let go.
struct SharedFileStep {
    enum class Status {
        Done,
        Gone,   // the file (the old name) is not there any more
        Taken,  // something stands at the new name already: left alone
        Busy,   // another program held a lock after the wait
        Failed, // the system refused
        Refused, // this user may not write the file (FileChangeRefusal,
                 // model/fileaccess.h): it stays as it is
    };
    Status status = Status::Failed;
    // Busy: the lock's message, ready for the user; Failed: the system's
    // reason; Refused: the file's rights and owner and whom to ask.
    QString error;
    bool Done() const { return status == Status::Done; }
};

// Makes an empty file (zero bytes, an empty list or collection) at the path
// under its lock unless anything stands there (Taken); the new file gets
// its folder's group and rights (ShareLikeFolder, platform/wholefile.h), so
// that every user whom the folder lets write may write it, at any mask.
SharedFileStep CreateSharedFile(const QString& path);
// Gives the file `from` the name `to`, holding the locks of both names
// (taken in the order of their lock file and byte, and a lock that both
// names share once, so that two renames never wait on each other or on
// themselves). A file at `to` is never replaced (Taken). A file this user
// may not write keeps its name (Refused). A write in place of the file that
// did not end (through this name or another name of the file) is put back
// from its copy first (TakeBackKeptCopy), so that the file renamed is whole.
SharedFileStep RenameSharedFile(const QString& from, const QString& to);
// Gives the file `from` the name `to`, replacing a file that stands there,
// under the locks of both names (as RenameSharedFile takes them). Neither
// a file this user may not write nor one it would replace changes
// (Refused). The whole copies left beside either by a write in place that
// did not end are put back into them first (TakeBackKeptCopy).
SharedFileStep MoveSharedFileOver(const QString& from, const QString& to);
// Removes the file under its lock. With `onlyWhenEmpty` a file that holds
// anything by then (another program wrote into it) stays: Taken. A file this
// user may not write stays (Refused). A whole copy left beside the file by a
// write in place that did not end is put back first (an empty file it
// fills is then Taken) and goes with the file.
SharedFileStep RemoveSharedFile(const QString& path, bool onlyWhenEmpty = false);
