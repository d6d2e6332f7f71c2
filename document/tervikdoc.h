#pragma once
// The document of both programs: one template body for its whole life, the kind
// of document it is, its connection to the template database "tables.mdb", the
// ".adf" file it was read from, its autosave copy, and the running state that
// the page composer sets and the field language reads.
//
// Reading and writing the ".adf" file:
// - LoadFile reads a whole file into a new body and takes it only when the file
//   was read completely. A file that cannot be opened, is truncated or damaged,
//   or carries a refused version tag makes it return false with the document
//   left as it was; every failure is reported to the user once (a refused tag
//   by the body's own message).
// - SaveFile writes the document whole and atomically (the old file stays
//   untouched when anything fails); a failure is reported and gives false. A
//   file without write permission for its owner is never written.
// - filePath changes only when a load or save succeeded, so that nothing is
//   ever saved over a file that could not be read.
// - SerializeFile is the document's opening and storing on top of these: the
//   autosave copy is put back first, a write-protected file opens read-only, the
//   path name and the recent-file list follow a successful load.
//
// Autosave: every change rewrites the copy "~@" + file name beside the file
// (program B "~$"). Each program that has the file open keeps its own copy:
// the first the name above, a further one the name + "~2", "~3", … (never the
// name of another file's copy). A document holds its copy's lock from the
// opening (or its first step on a copy) until it closes, so a copy whose lock
// can be taken belongs to no running program (one that ended abnormally) and
// one whose lock is held is a running program's, which no other program
// reads, sets aside, writes over or deletes. Every step on a copy (the check
// at opening, the check before a write, the write, the rename, the removal)
// holds the copy's lock. At opening the newest copy that no running program
// holds is put back over the file; a further one is set aside and the user is
// told where it lies. The document remembers the copy it wrote last (or took
// in when it was opened); before every write of its copy or of the file a
// newer copy it did not write and no running program holds is set aside under
// a name that says what it is, and the user is told (after the locks are let
// go), never written over, read into the file or deleted. Closing writes the
// file itself when the document is marked changed and deletes the copy only
// when the file was written (or nothing had changed). A failed write leaves
// the document open and says how to keep the work (the program profile's
// unsavedCloseHint: program B «Сохранить как...»); only
// when the user chooses to close without saving does it close, and the copy
// keeps the work, which the next opening puts back over the file. A copy written after another program saved the file over what this
// document read is dated at the file as read, older than that save: after a
// crash it is set aside as an unsaved copy and the user is told, the other
// program's save opens as it is.
// Beside each copy a record ("<copy>.base", written with the copy under its
// lock, renamed and removed with it) holds the digest of the copy and of the
// file as the document read or last wrote it. The opening decides by it:
// the copy goes back over the file only while the file holds those bytes,
// and is set aside as an unsaved copy once it holds others, whatever the
// times (a save that kept the file's time and size, a coarse clock, a
// touched file); the checks before a write and the close decide by it too.
// No time is set to make a copy put back: only a file's owner may set it. A
// copy without a record of its bytes (an earlier build's, a write cut off
// between the copy and its record) is judged by its time.
// A copy put back is taken in from its own bytes, read under its lock, not
// from the file again (another program opening the file at once may write
// it the moment after); while the document holds that work unwritten, its
// close keeps the copy when the file no longer holds it.
// A close whose save fails writes the work into the copy before it asks,
// and says the copy holds it only when it was written.
// The copies go and come with their file (MoveAutoSaveCopiesWith,
// RemoveAutoSaveCopiesOf), and a program's start-up names the templates
// whose crash copies hold work (FindCrashCopies, CrashCopiesNotice).
//
// Layering: the document sits below the field language and the page composer.
// It holds its data, files and settings only; the running state of a
// composition (counters, margins, current item and style, open tables) lives
// in the composition that the page composer owns (fields/composition.h). What
// the document needs of the composer is reached through IPageComposer, what it
// needs of the register and program B's binders through IRegisterServices;
// both are installed by the higher layers, and an operation without its
// provider answers with an empty text (the register: as an empty register).
// The view is reached through IDocumentView, which the view attaches to its
// document.
//
// Member names: the state that the field language reads keeps the names that
// the field language uses:
//   documentKind (the document kind, m_nKind), body (m_body: settings tree =
//   page tree, body tree, dialog tree), filePath (m_strFilePath),
//   registrationNumber (m_strRegNumber), creationTime/documentDate
//   (m_documentDate), highlightFields.
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/body.h"
#include "model/datafolders.h"
#include "document/appstate.h"
#include "document/daty.h"
#include "document/newdocumentrequest.h"
#include "document/documentview.h"

class CArchive;
class CDaoDatabase;
class CSharedFileLock;
class CTervikDoc;

// The filter of the register extract: further conditions of the register
// page's query, each beginning with " AND", with "?" in place of every value,
// then an ORDER BY clause; values holds what the "?" stand for, in order.
// number, when not empty, is the register number the extract is narrowed
// to: a record shows only where its number reads as this one
// (RegisterQueryShowsNumber), which no SQL comparison of the texts states
// («12–5» is the stored «12-5»).
struct RegisterQuery {
    QString sql;
    QVariantList values;
    QString number;
    bool operator==(const RegisterQuery& other) const
    {
        return sql == other.sql && values == other.values && number == other.number;
    }
};

// The kind of a document, kept in the settings tree's root header `kind`.
enum DocumentKind : uint16_t {
    DocKindArchivedText = 0, // program B: archived text document
    DocKindComposed = 1,     // a composed document, like a template (only read from files)
    DocKindRegister = 2,     // program A: the register page; program B: a binder page
    DocKindTemplate = 3,     // a template
    DocKindExtract = 4,      // program A: register extract
    DocKindControl = 5,      // program A: control journal
    DocKindArchived = 6,     // program A: archived register document (no file of its own)
};

// The page composer (installed by the shell library, composer/composer.h).
class IPageComposer {
public:
    virtual ~IPageComposer() = default;
    virtual QString ComposePageHtml(CTervikDoc& doc, int printForm) = 0;
    virtual QString ComposePrintHtml(CTervikDoc& doc, int pageBreaks) = 0;
    virtual QString GetFinalHtml(CTervikDoc& doc) = 0;
    virtual QString WrapTextForEditing(CTervikDoc& doc, const QString& text, int printForm) = 0;
};

// The register's operations on documents (program B: its binders). Until the
// register installs its own, every document sees an empty register: no
// archived texts, the number 1 for the next registration (program A), an empty
// extract query, no control dates.
// The answer of IRegisterServices::NextRegisterNumber when the register's
// numbers are used up: the greatest number that fits is taken.
constexpr int kRegisterNumbersUsedUp = -1;

class IRegisterServices {
public:
    virtual ~IRegisterServices() = default;
    // The stored HTML text of a register record prepared for display, or the
    // message text that tells why it cannot be shown.
    virtual QString ArchivedText(CTervikDoc& doc, int recordId, int printForm);
    // Writes the text into the record's Body; false when nothing was written.
    virtual bool StoreArchivedText(CTervikDoc& doc, int recordId, const QString& text, const QString& tableName);
    // Asks whether a changed archived text is written back and does it; false
    // only when the user cancels.
    virtual bool SaveArchivedTextIfModified(CTervikDoc& doc);
    // The number after the last registered one, or 0 when it cannot be known
    // (program A then offers 1; program B keeps what the document holds), or
    // kRegisterNumbersUsedUp when no number after the last one fits (no
    // number is offered then).
    virtual int NextRegisterNumber(CTervikDoc& doc);
    // The filter of the register extract; also fills the document's extract caption.
    virtual RegisterQuery BuildRegisterQuery(CTervikDoc& doc);
    // Brings the control dates of the register up to date for the day.
    virtual void RefreshControlDates(CTervikDoc& doc, const QDateTime& day);

    // What the field language shows of the register (program A) and the
    // binder table (program B); the empty register gives empty texts.
    // The HTML table of the register records of the register owner; for the
    // register extract extractFilter holds its filter (null: the register page).
    virtual QString BuildRegisterTable(const CTervikDoc& doc, const RegisterQuery* extractFilter);
    // The HTML list of the documents on deadline control.
    virtual QString BuildControlList(const CTervikDoc& doc);
    // The number of register records in the document period, as decimal text;
    // empty when the register file is missing.
    virtual QString CountRecordsInPeriod(const CTervikDoc& doc);
    // The document period in Russian and in English words.
    virtual QString FormatPeriodRussian(const CTervikDoc& doc);
    virtual QString FormatPeriodEnglish(const CTervikDoc& doc);
    // Program B: the HTML table of the document's binder for the document period.
    virtual QString BuildBinderTable(const CTervikDoc& doc);
};

class CTervikDoc {
public:
    // Opens "tables.mdb" of the current data folders when it exists (read-write,
    // else read-only, else marked missing) and, in program A, probes
    // "registry.mdb" the same way (the probe keeps no connection).
    CTervikDoc();
    ~CTervikDoc();
    CTervikDoc(const CTervikDoc&) = delete;
    CTervikDoc& operator=(const CTervikDoc&) = delete;

    // ---- file input and output -------------------------------------------------

    // Writes the document kind into the settings root header's kind, stores or
    // loads the body, and then (unless the document is an archived register
    // document) takes the kind back from that header. On loading, program A's
    // open mode (g_appState.openMode) then decides the view mode: 1 compose, 2
    // change the template, otherwise the stored one; highlightFields follows
    // it. Archive exceptions, CTemplateVersionException included, pass through.
    void Serialize(CArchive& ar);

    // Reads the ".adf" file at the path (see above). True when it was read.
    bool LoadFile(const QString& path);
    // For the tests: called with the path each time LoadFile has read a
    // file's bytes, before anything is done with them (another program that
    // saves the file at that moment). Empty: nothing is called.
    static void SetFileReadHook(std::function<void(const QString&)> hook);
    // Writes the document to the path (see above). True when it was written.
    bool SaveFile(const QString& path);

    // Creates (or empties) the file at the path with a new template of the kind:
    // the body gets the defaults of a new template and is stored under the tag
    // "ADF4.0" (the document's own kind does not reach the file). A file that
    // cannot be created or written is reported and gives false; an existing file
    // then keeps its content.
    bool CreateTemplateFile(int kind, const QString& path);

    // Mode 1 loads: the autosave copy is first put back over the file (program
    // B: before every mode), a file without write permission opens read-only
    // (m_bReadOnly; program A), then LoadFile; a template of the step-by-step
    // guide opens read-only and is never written back (m_bNeverWriteBack, no
    // autosave copy put back over it); on success the path name is set
    // (templates, and in program B every kind, enter the recent-file list when
    // addToRecent is set). Mode 0 stores into the existing file (a missing one
    // is not created); any other mode creates the file. A file that cannot be
    // read or written gives false and leaves the document's path as it was.
    bool SerializeFile(const QString& path, int mode, bool addToRecent);

    // File New: the page or the archived text the request asks for, else the
    // start document that the "LoadLastDocument" setting names (once per run;
    // not after a run that did not end normally). False: no document window.
    bool OnNewDocument(const NewDocumentRequest& request = {});
    // Open: a missing file is reported ("Ссылка на несуществующий файл:…").
    bool OnOpenDocument(const QString& path);

    // The class library's document path and title (the file name with its
    // extension; the composer drops ".adf"). SetPathName with addToRecent puts
    // the path at the top of the recent-file list. A title that changes (by
    // SetTitle or SetPathName) is told at once to the title listener, so that
    // every place that shows it (window caption, tab, window list, main
    // title) follows.
    QString GetPathName() const { return m_strPathName; }
    void SetPathName(const QString& path, bool addToRecent);
    QString GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title);
    // The one listener of title changes (the document window); an empty
    // function removes it.
    void SetTitleListener(std::function<void(const QString& title)> listener) { m_titleListener = std::move(listener); }

    // The view that shows the document (not owned; null when none).
    void AttachView(IDocumentView* view) { m_pView = view; }
    void DetachView(IDocumentView* view)
    {
        if (m_pView == view)
            m_pView = nullptr;
    }
    IDocumentView* GetFirstView() const { return m_pView; }

    // The page shown was changed (false without a view).
    bool IsModified() const;
    // Keeps the page of the text-edit mode as the edited text when it was
    // changed; program A always answers true (closing never asks here).
    bool SaveModified();

    // The index of the first section of the body tree whose header kind is 1
    // (a clause-group section: the register and control pages take their
    // table's font from it); -1 when there is none.
    int FindFirstGroupSection() const;

    // Replaces the dialog tree by deep copies of the source's sections.
    void CopyDialogsFrom(const CShell& source);

    // The template database (re)opened on the current "tables.mdb".
    void OpenTemplateDatabase();
    void CloseTemplateDatabase();

    // The registration data in the fourth section of the settings tree.
    void SetRegistration(int id, const QString& number, const QDateTime& date);
    // The number text; id and date only when the fourth section exists.
    QString GetRegistration(int& id, QDateTime& date) const;

    // ---- autosave copies and closing --------------------------------------------

    // The path of this document's autosave copy of its file (the first
    // copy's name until the document has taken one); empty without a path.
    QString AutoSaveCopyPath() const;
    // Writes the document into its autosave copy after the check of the copy
    // that stands there; failures are reported and change nothing else. False
    // when nothing was written.
    bool AutoSave();
    // Writes the copy and renames it for the new file name (without folder and
    // extension). A name that would leave the folder is refused.
    bool RenameAutoSaveCopy(const QString& newName);
    // Deletes the copy unless it holds work the file may lack and the document
    // did not write it (a newer copy of someone else's stays).
    void DeleteAutoSaveCopy();
    // The copy at the path is the one this document wrote last, or took in when
    // it was opened (its bytes are the same).
    bool OwnsAutoSaveCopy(const QString& copyPath) const;
    // Writes a changed document into its file and removes the copy. False when
    // the document stays open (program A: an archived text whose question was
    // cancelled; program B: Cancel at the save question; both: the file could
    // not be written and the user did not choose to close without saving,
    // after being told how to keep the work).
    bool OnCloseDocument();

    // ---- header and footer settings as a CSS class ------------------------------

    // The ".HEADERFOOTERI { … }" line of the page set-up, ending with CR LF.
    // Texts are escaped so that nothing in them can cut the line or be taken for
    // a key: "%", ";", ":", "<", ">", CR and LF are written as "%25", "%3B",
    // "%3A", "%3C", "%3E", "%0D", "%0A" (GetHeaderFooterValue reads them back).
    QString FormatHeaderFooterStyle() const;
    // The value of a key in m_strPageHead's rule; empty when missing.
    QString GetHeaderFooterValue(const QString& key) const;
    int GetHeaderFooterNumber(const QString& key) const;
    // Rebuilds a missing page set-up from m_strPageHead.
    void ReadHeaderFooterStyle();

    // ---- the composed page (through the installed IPageComposer) ----------------

    QString ComposePageHtml(int printForm);
    QString ComposePrintHtml(int pageBreaks);
    QString GetFinalHtml();
    QString WrapTextForEditing(const QString& text, int printForm);

    // Installs the composer (not owned); returns the previous one.
    static IPageComposer* SetPageComposer(IPageComposer* composer);

    // ---- register operations (through the installed IRegisterServices) ----------

    // The archived text of a register record: the document becomes an archived
    // text (program A kind 6, program B kind 0) of that record.
    QString LoadArchivedText(int recordId, int printForm);
    bool StoreArchivedText(int recordId, const QString& text, const QString& tableName = QString());
    bool SaveArchivedTextIfModified();
    // m_nRegNumber and registrationNumber: the next registration number.
    void SetNextRegisterNumber();
    RegisterQuery BuildRegisterQuery();

    // Installs the register's services (not owned; null restores the empty
    // register); returns the previous ones.
    static IRegisterServices* SetRegisterServices(IRegisterServices* services);
    static IRegisterServices& RegisterServices();

    // ---- data -------------------------------------------------------------------

    CBody body;
    DocumentKind documentKind = DocKindArchivedText;

    int m_nComposeMode = 0;          // the view mode the composer renders for
    int m_bReadOnly = 0;             // the file was opened read-only
    // A template of the step-by-step guide: its file is never written back,
    // neither by closing, nor by «Сохранить», nor through an autosave copy
    // (none is written); «Сохранить как» writes a copy elsewhere.
    bool m_bNeverWriteBack = false;
    std::unique_ptr<CDaoDatabase> m_pTemplateDb; // the open "tables.mdb" (null: none)
    int m_bTemplateDbReadOnly = 0;
    int m_bTemplateDbMissing = 0;
    // How the register file was last opened for a register or control page (1:
    // read-only); written while a page is composed, which reads the document
    // as const.
    mutable int m_bRegisterDbReadOnly = 0;
    int m_bRegisterDbMissing = 0;
    // Why the register file did not open (m_bRegisterDbMissing), for the user.
    QString m_registerDbError;
    QString m_strPageHead;           // the head part (style block) of a kept HTML text
    int m_bFirstActivation = 1;      // the questions have not yet run automatically
    int m_nRegNumber = 0;            // the registration number offered (registrationNumber as text)
    int m_nArchivedId = 0;           // BookID of an archived register text; -1 while none is loaded
    int m_nRequestedArchivedId = 0;  // the record a new archived document loads first (File New's request)
    QString m_strArchivedTable;      // program B: the binder table of that record
    int m_bEditBufferChanged = 0;    // changed since opened or last written
    int m_nComposedLook = 0;         // program B: the look the page was last composed under

    // Read by the field language.
    int highlightFields = 0;         // 1 while field values are shown highlighted
    QDateTime creationTime;          // local date and time of construction
    QString registrationNumber;      // number offered for the document; empty until computed
    QString filePath;                // full path of the document's ".adf" file
    QString m_extractCaption;        // the caption of the register extract (set with its query)
    qsizetype m_lastPageLength = 0;  // length of the last page composed, to size the next

    // The date of the document as a date object, the same moment as
    // creationTime; the date system variables read its parts.
    CDaty documentDate{creationTime};

    // What the field language asks of the register and the binders, answered
    // by the installed IRegisterServices.
    // The HTML table of the register records of the register owner; for the
    // register extract extractFilter holds its filter (null: the register page).
    QString BuildRegisterTable(const RegisterQuery* extractFilter = nullptr) const;
    // The HTML list of the documents on deadline control.
    QString BuildControlList() const;
    // The number of register records in the document period, as decimal text;
    // empty when the register file is missing.
    QString CountRecordsInPeriod() const;
    // The document period in Russian and in English words.
    QString FormatPeriodRussian() const;
    QString FormatPeriodEnglish() const;
    // Program B: the HTML table of the document's binder for the document period.
    QString BuildBinderTable() const;

private:
    // *written, when given, gets the bytes written (once they are).
    bool WriteTo(const QString& path, QByteArray* written = nullptr);
    // AutoSave without its message: false when nothing was written, with
    // *failure saying why (empty where no copy is kept: no path, a guide);
    // *told when the user was told already (a copy with others' work stays
    // in the copy's place and could not be set aside).
    bool WriteWorkIntoCopy(QString* failure, bool* told = nullptr);
    // Writes the autosave copy (WriteTo), also over one another user made,
    // and its record beside it; *recorded says whether the record holds
    // this copy's bytes (without it the copy's time speaks for it).
    bool WriteAutoSaveCopy(const QString& copy, bool* recorded = nullptr);
    // The copy beside the path may be written over or deleted: there is none,
    // it is this document's, or it holds nothing the file lacks (by its
    // record; without one, it is not newer than the file).
    bool AutoSaveCopyIsReplaceable(const QString& copyPath, const QString& filePathOfCopy) const;
    // Remembers the bytes of the copy at the path as this document's (none
    // when it cannot be read).
    void TakeAutoSaveCopyAsOwn(const QString& copyPath);
    // Takes the first copy of the document's file that no running program
    // holds, and its lock, unless the document holds its copy already. False
    // without a path, or when every copy is held.
    bool ClaimAutoSaveCopy();
    void ReleaseAutoSaveCopy();
    // OnCloseDocument up to letting go of the copy's lock.
    bool CloseDocumentKeepingCopy();
    // At opening: the copies that no running program holds are checked (the
    // newest put back, further ones set aside), the document takes its copy;
    // gives the file to read: the copy whose work was taken in (read from the
    // copy, held under its lock, never from the file again, which another
    // program may have written since), else the file; putBack says whether
    // the copy's bytes were written into the file.
    struct OpenedCopy {
        QString source;
        bool putBack = false;
    };
    OpenedCopy OpenAutoSaveCopies(const QString& path);
    // Before the file at the path is written: every copy beside it that no
    // running program holds, and this document's own, is checked under its
    // lock; what is told waits until the locks are let go.
    void CheckCopiesBeforeSave(const QString& path);

    // The file as this document last read or wrote it, which its copy's work
    // is made on. After each write of the copy the file is looked at again:
    // when another program wrote it since, the copy takes the time the file
    // had when it was read, so that it stands older than the other program's
    // save. An opening after a crash then sets it aside as an unsaved copy
    // and says so, instead of putting it back over that save.
    void RememberFileAsRead(const QString& path);
    // The same with the digest of the bytes this document read or wrote
    // itself: never the file read again, which another program may have
    // saved since.
    void RememberBytesAsRead(const QString& path, const QByteArray& digest);
    // The file at the path is no longer what this document read or wrote
    // (its contents, not only its time); false when nothing is remembered.
    bool FileChangedSinceRead(const QString& path);
    void DateCopyAtItsFile(const QString& copy, const QString& path);

    QString m_readFor;           // the file remembered as read; empty: none
    QDateTime m_readTime;        // its modification time then
    QByteArray m_readDigest;     // the digest of its bytes then
    QByteArray m_loadedDigest;   // the digest of the bytes LoadFile last read
    QByteArray m_writtenDigest;  // the digest of the bytes SaveFile last wrote
    QByteArray m_autoSaveDigest; // the digest of this document's copy; empty: none
    // The document holds the work of a crash copy it put back at opening,
    // not yet written again by it (into the file or its copy).
    bool m_copyWorkTaken = false;
    QString m_autoSaveCopy;      // this document's copy; empty: none taken yet
    QString m_autoSaveFor;       // the file it is the copy of
    std::unique_ptr<CSharedFileLock> m_autoSaveLock; // its lock, held until the close

    QString m_strPathName;
    QString m_strTitle;
    std::function<void(const QString&)> m_titleListener;
    IDocumentView* m_pView = nullptr;
};

// Replaces the sections of the target's settings, body and dialog trees by deep
// copies of the source's, copying each tree's header, and then sets the target's
// document kind from the copied settings root header. The version tag and the
// calculated variables are not copied. Any failure shows "Error on copying",
// ends the copy at once (the kind not being set) and gives false. Copying a
// document onto itself changes nothing.
bool CopyDocumentContent(CTervikDoc& target, const CTervikDoc& source);

// The program's recent-file list (15 entries, "File1" first), kept in the
// settings under "Recent File List".
QString GetRecentFile(int index);
void AddToRecentFileList(const QString& path);
// Takes the path out of the list; the entries after it move up.
void RemoveFromRecentFileList(const QString& path);

// The autosave copy of the file kept by the n-th program that has it open
// (from 1): "~@" + file name for the first (program B "~$"), the same + "~" +
// n for a further one; empty when the path names no file in a folder.
QString AutoSaveCopyPathOf(const QString& filePath, int slot = 1);
// The autosave copies of the file: the first's name (whether it exists or
// not), then every further one that lies beside the file, in order.
QStringList AutoSaveCopiesOf(const QString& filePath);

// The crash copies of the file that no running program holds (each
// program's, every slot), with their records: they go and come with their
// file. MoveAutoSaveCopiesWith gives each the name of the file's new path
// (the same slot where it is free, else the next free one), under the locks
// of both names; RemoveAutoSaveCopiesOf removes them with a removed file.
// False when one could not be moved or removed; `failure` then names it (it
// stays where it was).
bool MoveAutoSaveCopiesWith(const QString& oldPath, const QString& newPath, QString* failure = nullptr);
bool RemoveAutoSaveCopiesOf(const QString& filePath, QString* failure = nullptr);

// This program's crash copies in the folders of `trees` and below them, and
// in the `folders` themselves (a copy that no running program holds and
// that holds work its file lacks, or whose file is gone), in order of their
// paths, each once.
struct CrashCopy {
    QString copy;     // the copy
    QString filePath; // the file it is a copy of
};
std::vector<CrashCopy> FindCrashCopies(const QStringList& trees, const QStringList& folders = {});
// The one message at start-up that names the templates with work to take
// back and where it lies; empty without copies.
QString CrashCopiesNotice(const std::vector<CrashCopy>& copies);
// The folders a program's start-up looks in for its crash copies: the
// libraries, the templates, the register (binder) and private data folders
// with what lies below them, and the folders of the recent files.
void CrashCopyFolders(QStringList& trees, QStringList& folders);

// True when the ".adf" file at the path reads as a template (a tag this
// program reads and whole trees), checked without showing anything.
bool TemplateFileLoads(const QString& path);
