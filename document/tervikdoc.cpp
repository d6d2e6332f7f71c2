#include "document/tervikdoc.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <new>
#include <optional>
#include <tuple>
#include <vector>

#include "model/datafolders.h"
#include "model/fileaccess.h"
#include "model/numbertext.h"
#include "model/templateroot.h"
#include "platform/appcontext.h"
#include "platform/archive.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "platform/sharedfilelock.h"
#include "platform/wholefile.h"

namespace {

// A file that its owner may not write is never written, not even by a user
// whom the system would let write it; nor is a file of the installation's
// own data, whoever may write there.
bool IsWriteProtected(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    return !(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable()
           || g_dataFolders.IsInstalledDataPath(path);
}

// A program that opens only files it may write (program B) refuses a
// write-protected one: the file, why it is write-protected (its owner and
// rights, or the installation's own folder) and how to work on it.
void ReportWriteProtectedOpen(const QString& path)
{
    // A file of the installation is one whatever its rights: it is copied,
    // never written.
    const bool byRights = !g_dataFolders.IsInstalledDataPath(path);
    const QString reason = byRights ? QStringLiteral("файл защищен от записи (%1)").arg(OwnerAndRights(path))
                                    : QStringLiteral("файл защищен от записи: это файл из папки установки программы "
                                                     "(%1)")
                                          .arg(OwnerAndRights(path));
    ReportOpenFailure(path, reason,
                      QStringLiteral("Программа открывает только файлы, которые может сохранить. Скопируйте файл "
                                     "в папку, где у вас есть право записи, и откройте копию%1.")
                          .arg(byRights ? QStringLiteral(", или попросите владельца файла дать право на запись")
                                        : QString()));
}

// Writes the whole file (WriteArchiveWhole) unless it is write-protected or not
// a file. Reports nothing.
template <typename StoreFn> bool WriteWhole(const QString& path, StoreFn store, QByteArray* written = nullptr)
{
    if (path.isEmpty() || IsWriteProtected(path))
        return false;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return false;
    return WriteArchiveWhole(path, store, written);
}

// The tests' stand-in for another program that saves a file just after
// LoadFile has read it.
std::function<void(const QString&)>& FileReadHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

// The folder part of a path (with its "/") and the file name; false without a folder.
bool SplitPath(const QString& path, QString& folder, QString& name)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    folder = path.left(slash + 1);
    name = path.mid(slash + 1);
    return true;
}

// A file in the register folder: the folder up to its last "/" and the name.
QString RegisterFolderFile(const QString& name)
{
    const QString folder = g_dataFolders.registerFolder;
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    if (folder.isEmpty() || slash < 0)
        return QString();
    return folder.left(slash) + QLatin1Char('/') + name;
}

// The kind of a document that shows an archived text: a binder record's text
// where the program files in binders, else a register record's.
DocumentKind ArchivedTextKind()
{
    return CurrentProfile().filesInBinders ? DocKindArchivedText : DocKindArchived;
}

QString RecentFileListKey()
{
    if (!CurrentProfile().recentFileListKey.isEmpty())
        return CurrentProfile().recentFileListKey;
    QString key = CSettingsStore::SettingsKeyPath();
    const QString settings = QStringLiteral("Settings");
    if (key.endsWith(settings))
        key.chop(settings.size());
    return key + QStringLiteral("Recent File List");
}

constexpr int kRecentFileCount = 15;

// Opens a database read-write, else read-only; null when neither works.
std::unique_ptr<CDaoDatabase> OpenDatabase(const QString& path, int& readOnly, int& missing,
                                           QString* error = nullptr)
{
    auto db = std::make_unique<CDaoDatabase>();
    if (db->Open(path, false, false)) {
        readOnly = db->CanUpdate() ? 0 : 1;
        return db;
    }
    if (db->Open(path, true, true)) {
        readOnly = 1;
        return db;
    }
    if (error)
        *error = db->LastError();
    missing = 1;
    return nullptr;
}

IRegisterServices& EmptyRegister()
{
    static IRegisterServices empty;
    return empty;
}

// The installed register and page composer, a part of the application context.
struct DocumentServices {
    IRegisterServices* registerServices = nullptr;
    IPageComposer* pageComposer = nullptr;
};
DocumentServices& ServicesPart() { return AppContext().Part<DocumentServices>(); }

IRegisterServices*& g_registerServices = ServicesPart().registerServices;
IPageComposer*& g_pageComposer = ServicesPart().pageComposer;

} // namespace

// ---- the empty register -------------------------------------------------------------

QString IRegisterServices::ArchivedText(CTervikDoc&, int, int) { return QString(); }
bool IRegisterServices::StoreArchivedText(CTervikDoc&, int, const QString&, const QString&) { return false; }
bool IRegisterServices::SaveArchivedTextIfModified(CTervikDoc&) { return true; }
int IRegisterServices::NextRegisterNumber(CTervikDoc&) { return 0; }
RegisterQuery IRegisterServices::BuildRegisterQuery(CTervikDoc& doc)
{
    doc.m_extractCaption.clear();
    return {};
}
void IRegisterServices::RefreshControlDates(CTervikDoc&, const QDateTime&) {}

IRegisterServices* CTervikDoc::SetRegisterServices(IRegisterServices* services)
{
    IRegisterServices* previous = g_registerServices;
    g_registerServices = services;
    return previous;
}

IRegisterServices& CTervikDoc::RegisterServices()
{
    return g_registerServices != nullptr ? *g_registerServices : EmptyRegister();
}

IPageComposer* CTervikDoc::SetPageComposer(IPageComposer* composer)
{
    IPageComposer* previous = g_pageComposer;
    g_pageComposer = composer;
    return previous;
}

// ---- construction -----------------------------------------------------------------

CTervikDoc::CTervikDoc() : creationTime(QDateTime::currentDateTime())
{
    documentKind = DocumentKind(StoredKind(body));
    const QString tables = g_dataFolders.GetTablesDbPath();
    if (tables.isEmpty() || !CDataFolders::FileExists(tables))
        return;
    m_pTemplateDb = OpenDatabase(tables, m_bTemplateDbReadOnly, m_bTemplateDbMissing);

    if (!CurrentProfile().keepsRegister)
        return;
    // Register probe: only its flags stay.
    const QString registry = g_dataFolders.GetRegisterDbPath();
    if (!registry.isEmpty() && CDataFolders::FileExists(registry))
        OpenDatabase(registry, m_bRegisterDbReadOnly, m_bRegisterDbMissing, &m_registerDbError);
}

CTervikDoc::~CTervikDoc() { CloseTemplateDatabase(); }

void CTervikDoc::OpenTemplateDatabase()
{
    CloseTemplateDatabase();
    m_bTemplateDbMissing = 0;
    m_bTemplateDbReadOnly = 0;
    const QString tables = g_dataFolders.GetTablesDbPath();
    if (tables.isEmpty() || !CDataFolders::FileExists(tables)) {
        m_bTemplateDbMissing = 1;
        return;
    }
    QString error;
    m_pTemplateDb = OpenDatabase(tables, m_bTemplateDbReadOnly, m_bTemplateDbMissing, &error);
    if (!m_pTemplateDb)
        ShowMessage(CDaoDatabase::OpenFailureText(tables, error,
                                                  QStringLiteral("Документ открыт без нее: значения из ее таблиц в "
                                                                 "него не подставляются.")),
                    MsgButtons::Ok);
}

void CTervikDoc::CloseTemplateDatabase()
{
    if (m_pTemplateDb)
        m_pTemplateDb->Close();
    m_pTemplateDb.reset();
}

// ---- file input and output ----------------------------------------------------------

void CTervikDoc::Serialize(CArchive& ar)
{
    SetStoredKind(body, documentKind);
    body.Serialize(ar);
    if (CurrentProfile().keepsStoredViewMode) {
        documentKind = DocumentKind(StoredKind(body));
        return;
    }
    if (documentKind != DocKindArchived)
        documentKind = DocumentKind(StoredKind(body));
    if (!ar.IsLoading())
        return;
    switch (g_appState.openMode) {
    case 1:
        SetStoredViewMode(body, ViewModeCompose);
        m_nComposeMode = ViewModeCompose;
        break;
    case 2:
        SetStoredViewMode(body, ViewModeChangeTemplate);
        m_nComposeMode = ViewModeChangeTemplate;
        break;
    default:
        m_nComposeMode = StoredViewMode(body);
        break;
    }
    highlightFields = m_nComposeMode == ViewModeChangeTemplate ? 1 : 0;
}

bool CTervikDoc::LoadFile(const QString& path)
{
    // Read whole, as every reader of a shared file reads it: a template that
    // another user's program writes in place is read once that write ends,
    // and one whose write in place a crash cut off is read as its kept copy
    // holds it (the copy put back first where this user may write the file).
    const FileRead read = ReadFileWhole(path);
    if (!read.IsRead()) {
        QFile file(path);
        const QString systemReason = file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
        ReportOpenFailure(path, OpenFailureReason(path, systemReason));
        return false;
    }
    if (FileReadHook())
        FileReadHook()(path);
    QBuffer file;
    file.setData(read.bytes);
    file.open(QIODevice::ReadOnly);
    // A file that does not begin with a template's version tag is no
    // template of any version: it is told as damaged, with its path, never
    // as a bare "Unknown format".
    {
        QBuffer head;
        head.setData(read.bytes);
        QString tag;
        bool tagged = false;
        if (head.open(QIODevice::ReadOnly)) {
            try {
                CArchive ar(&head, CArchive::load);
                ar >> tag;
                tagged = CBody::IsVersionTag(tag);
            } catch (const CArchiveException&) {
            } catch (const std::bad_alloc&) {
            }
        }
        if (!tagged) {
            ReportDamagedFile(path);
            return false;
        }
        // A template of a version this program does not read is told with
        // its path.
        if (!CBody::ReadsVersionTag(tag)) {
            ShowMessage(CBody::VersionRefusalText(tag, path), MsgButtons::Ok);
            return false;
        }
    }

    CBody previousBody = std::move(body);
    const DocumentKind previousKind = documentKind;
    const int previousComposeMode = m_nComposeMode;
    const int previousHighlight = highlightFields;
    body = CBody();
    auto restore = [&] {
        body = std::move(previousBody);
        documentKind = previousKind;
        m_nComposeMode = previousComposeMode;
        highlightFields = previousHighlight;
    };
    try {
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
    } catch (const CTemplateVersionException&) {
        restore(); // the body has shown its message
        return false;
    } catch (const CArchiveException&) {
        restore();
        ReportDamagedFile(path);
        return false;
    } catch (const std::bad_alloc&) {
        restore();
        ReportDamagedFile(path);
        return false;
    }
    filePath = path;
    // What was read is what the work is made on: these bytes, never the
    // file read again (another program may have saved it meanwhile).
    m_loadedDigest = QCryptographicHash::hash(read.bytes, QCryptographicHash::Sha256);
    return true;
}

void CTervikDoc::SetFileReadHook(std::function<void(const QString&)> hook) { FileReadHook() = std::move(hook); }

bool CTervikDoc::WriteTo(const QString& path, QByteArray* written)
{
    // The text-edit page of a template as composed (never changed by hand,
    // or changed and undone) is no hand edit: the file keeps none, and the
    // page is composed again from the answers.
    if (documentKind == DocKindTemplate && m_pView != nullptr && !m_pView->HoldsHandEdit())
        body.bodyTree.header.text4.clear();
    return WriteWhole(path, [this](CArchive& ar) { Serialize(ar); }, written);
}

bool CTervikDoc::SaveFile(const QString& path)
{
    if (m_bNeverWriteBack && (path == filePath || path == m_strPathName)) {
        ShowMessage(QStringLiteral("Шаблон пошагового руководства открыт только для чтения и не сохраняется. ")
                        + CurrentProfile().guideKeepChangesHint,
                    MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    // Every save (a key, the ribbon, closing, filing, «Сохранить как») checks
    // the autosave copy beside the file first: a newer copy that cannot be
    // read is set aside and told of, never written over or deleted after.
    CheckCopiesBeforeSave(path);
    QByteArray written;
    if (!WriteTo(path, &written)) {
        ReportWriteFailure(path);
        return false;
    }
    // What was written, never the file read again: another program's save
    // just after this one is not taken for this document's.
    m_writtenDigest = QCryptographicHash::hash(written, QCryptographicHash::Sha256);
    // A copy written elsewhere («Сохранить как») leaves the document on its
    // own file, which stays as it was read.
    if (path == filePath || path == m_strPathName) {
        RememberBytesAsRead(path, m_writtenDigest);
        m_copyWorkTaken = false;
    }
    filePath = path;
    return true;
}

bool CTervikDoc::CreateTemplateFile(int kind, const QString& path)
{
    const bool written = WriteWhole(path, [this, kind](CArchive& ar) {
        body.InitNewTemplate(kind);
        body.versionTag = QStringLiteral("ADF4.0");
        body.Serialize(ar);
    });
    if (!written)
        ReportWriteFailure(path);
    return written;
}

bool TemplateFileLoads(const QString& path)
{
    const FileRead read = ReadFileWhole(path);
    if (!read.IsRead())
        return false;
    QBuffer file;
    file.setData(read.bytes);
    file.open(QIODevice::ReadOnly);
    try {
        // The tag is read here, so that a tag this program refuses shows no
        // message (CBody::Serialize would show one).
        CArchive ar(&file, CArchive::load);
        QString tag;
        ar >> tag;
        if (!CBody::ReadsVersionTag(tag))
            return false;
        CBody scratch;
        scratch.SerializeTrees(ar);
    } catch (const CArchiveException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

QString AutoSaveCopyPathOf(const QString& filePath, int slot)
{
    QString folder, name;
    if (!SplitPath(filePath, folder, name) || name.isEmpty())
        return QString();
    // The installation's own data is never written, by a copy neither: a
    // template opened from there is kept only by «Сохранить как».
    if (g_dataFolders.IsInstalledDataPath(filePath))
        return QString();
    const QString first = folder + CurrentProfile().autosavePrefix + name;
    return slot <= 1 ? first : first + QStringLiteral("~%1").arg(slot);
}

QStringList AutoSaveCopiesOf(const QString& filePath)
{
    const QString first = AutoSaveCopyPathOf(filePath, 1);
    if (first.isEmpty())
        return {};
    const QFileInfo firstInfo(first);
    const QString stem = firstInfo.fileName() + QLatin1Char('~');
    std::vector<std::pair<int, QString>> further;
    const QStringList names = QDir(firstInfo.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : names) {
        if (!entry.startsWith(stem))
            continue;
        bool number = false;
        const QString digits = entry.mid(stem.size());
        const int slot = digits.toInt(&number);
        if (number && slot >= 2 && digits == QString::number(slot))
            further.emplace_back(slot, AutoSaveCopyPathOf(filePath, slot));
    }
    std::sort(further.begin(), further.end());
    QStringList copies{first};
    for (const auto& [slot, copy] : further)
        copies << copy;
    return copies;
}

namespace {

// No program keeps more copies of one file than this.
constexpr int kAutoSaveCopies = 64;

QByteArray DigestOf(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

// The record beside an autosave copy: which file its work was made on. It
// holds the digest of the copy it belongs to and the digest of the file as
// the copy's document read or last wrote it, so that an opening decides by
// what the files hold whether another program saved the file since.
const QByteArray kCopyRecordTag = QByteArrayLiteral("tervik autosave base 1");

QString CopyRecordPath(const QString& copy) { return copy + QStringLiteral(".base"); }

QByteArray CopyRecordBytes(const QByteArray& copyDigest, const QByteArray& baseDigest)
{
    return kCopyRecordTag + '\n' + copyDigest.toHex() + '\n' + baseDigest.toHex() + '\n';
}

// The digest of the file the copy's work was made on, from the record beside
// the copy; empty when there is no record, it cannot be read, or it belongs
// to other bytes of the copy (a copy made by an earlier build, or a write cut
// off between the copy and its record): the copy's time decides then.
QByteArray RecordedBaseOf(const QString& copy, const QByteArray& copyBytes)
{
    const FileRead record = ReadFileWhole(CopyRecordPath(copy));
    if (!record.IsRead())
        return QByteArray();
    const QList<QByteArray> lines = record.bytes.split('\n');
    if (lines.size() < 3 || lines[0] != kCopyRecordTag || QByteArray::fromHex(lines[1]) != DigestOf(copyBytes))
        return QByteArray();
    const QByteArray base = QByteArray::fromHex(lines[2]);
    return base.size() == DigestOf(QByteArray()).size() ? base : QByteArray();
}

// What the copy's record says of its work against the file as it stands:
// true when the copy holds work the file lacks (its bytes differ from the
// file's, or no file stands there), false when the file holds the copy's
// bytes; nothing when the copy has no record of its bytes (its time decides
// then) or either file cannot be read now.
std::optional<bool> RecordSaysCopyHoldsWork(const QString& copy, const QString& file)
{
    const FileRead copyRead = ReadFileWhole(copy);
    if (!copyRead.IsRead() || RecordedBaseOf(copy, copyRead.bytes).isEmpty())
        return std::nullopt;
    const FileRead fileRead = ReadFileWhole(file);
    if (fileRead.status == FileRead::Status::Missing)
        return true;
    if (!fileRead.IsRead())
        return std::nullopt;
    return copyRead.bytes != fileRead.bytes;
}

// True when what stands at the record's place may be written over: nothing,
// or a record (never a file of another kind that happens to have its name).
bool CopyRecordPlaceIsFree(const QString& record)
{
    const QFileInfo info(record);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (!info.isFile() || info.isSymLink())
        return false;
    const FileRead read = ReadFileWhole(record);
    return read.IsRead() && read.bytes.startsWith(kCopyRecordTag + '\n');
}

// Collects what is shown while a copy's lock is held, to be shown after it is
// let go (nothing is asked while a lock is held); a question is kept apart
// and answered No meanwhile.
class DeferredMessages {
public:
    DeferredMessages()
        : m_previous(SetThreadMessageHandler([this](const MessageRequest& request) {
              if (request.buttons == MsgButtons::YesNo && !m_question) {
                  m_question = request;
                  return MsgReply::No;
              }
              m_notices.push_back(request);
              return DefaultReply(request.buttons);
          }))
    {
    }
    ~DeferredMessages() { Stop(); }
    void Stop()
    {
        if (m_stopped)
            return;
        m_stopped = true;
        SetThreadMessageHandler(m_previous);
    }
    // Shows the notices; gives the reply to the question kept (No without one).
    MsgReply Show()
    {
        Stop();
        for (const MessageRequest& notice : m_notices)
            ShowMessage(notice);
        m_notices.clear();
        if (!m_question)
            return MsgReply::No;
        const MessageRequest question = *m_question;
        m_question.reset();
        return ShowMessage(question);
    }
    bool Asked() const { return m_question.has_value(); }

private:
    MessageHandler m_previous;
    std::vector<MessageRequest> m_notices;
    std::optional<MessageRequest> m_question;
    bool m_stopped = false;
};

} // namespace

CTervikDoc::OpenedCopy CTervikDoc::OpenAutoSaveCopies(const QString& path)
{
    ReleaseAutoSaveCopy();
    const QStringList copies = AutoSaveCopiesOf(path);
    if (copies.isEmpty())
        return {path, false};
    // The file's lock is held from the judgement of the copies to the put-back
    // (taken before the copies' locks, which are never waited for): another
    // program opening the file at once judges its copies against the file as
    // this one leaves it, never against a file it then writes over. A file
    // another program keeps locked leaves its copies as they are, for the
    // next opening, and the user is told. (A lock this user may not take,
    // by the folder's or the lock file's rights, refuses the copies' locks
    // as well: no copy is touched then, and the write that cannot be made
    // says why.)
    auto fileLock = std::make_unique<CSharedFileLock>(path);
    if (fileLock->IsHeldElsewhere()) {
        const QString why = fileLock->Error();
        fileLock.reset();
        ShowMessage(why + QStringLiteral("\n\nКопии автосохранения файла \"%1\" не проверены и остаются на месте: "
                                         "изменения из них будут внесены при следующем открытии.")
                              .arg(ShownPath(path)),
                    MsgButtons::Ok, MsgIcon::Warning);
        return {path, false};
    }
    // The copies that no running program holds, with their locks: each is
    // judged, put back, set aside or left under its lock, so that a copy is
    // taken back by one program only.
    struct Held {
        QString copy;
        std::unique_ptr<CSharedFileLock> lock;
    };
    std::vector<Held> held;
    for (const QString& copy : copies) {
        auto lock = std::make_unique<CSharedFileLock>(copy, 0);
        if (!lock->IsBusy())
            held.push_back({copy, std::move(lock)});
    }
    // Those that hold work the file lacks, the newest first (something that
    // is no file in the first copy's place is told of as well).
    // A copy older than the file that differs from it holds the work of a
    // program that ended abnormally after another program wrote the file
    // (its save, or its own copy put back): that work is in no file, so it is
    // set aside and told of, never put back over the other program's file.
    // An older copy the same as the file holds nothing.
    // A copy with its record is judged by what the files hold: the file
    // still holds what the copy's work was made on (the copy is put back
    // when it differs), or another program saved it since (the copy is set
    // aside when it differs), whatever the times say: a save may leave the
    // file's time and size as they were, a coarse clock may give the copy
    // the file's time, and only a file's owner may set its time. A copy
    // without one (an earlier build's) is judged by its time.
    const QFileInfo file(path);
    struct Newer {
        QFileInfo info;
        bool recorded = false; // its record decided
    };
    std::vector<Newer> newer;
    QStringList older;
    std::optional<FileRead> fileBytes;
    for (const Held& h : held) {
        const QFileInfo info(h.copy);
        if (!info.exists())
            continue;
        if (!info.isFile() || !file.exists()) {
            newer.push_back({info});
            continue;
        }
        const FileRead copyBytes = ReadFileWhole(h.copy);
        if (!fileBytes)
            fileBytes = ReadFileWhole(path);
        const QByteArray base = copyBytes.IsRead() ? RecordedBaseOf(h.copy, copyBytes.bytes) : QByteArray();
        if (!base.isEmpty() && fileBytes->IsRead()) {
            if (copyBytes.bytes == fileBytes->bytes)
                continue; // holds nothing the file lacks
            if (base != DigestOf(fileBytes->bytes)) {
                older.append(h.copy);
                continue;
            }
            // Its work is on the file as it is: put back even when a coarse
            // clock gave it the file's time, or the file was touched since.
            newer.push_back({info, true});
            continue;
        }
        if (info.lastModified() > file.lastModified()) {
            newer.push_back({info});
            continue;
        }
        if (copyBytes.IsRead() && fileBytes->IsRead() && copyBytes.bytes != fileBytes->bytes)
            older.append(h.copy);
    }
    std::stable_sort(newer.begin(), newer.end(), [](const Newer& a, const Newer& b) {
        return a.info.lastModified() > b.info.lastModified();
    });
    DeferredMessages messages;
    for (const QString& copy : older)
        g_dataFolders.RestoreFromBackup(path, TemplateFileLoads, CDataFolders::BackupCheck::OpeningOlder, {}, copy);
    QString taken;       // the copy put back over the file, or offered for a write-protected one
    bool readTaken = false; // the document reads it: its work was taken in
    bool putBack = false;   // its bytes were written into the file
    for (const Newer& n : newer) {
        const QString copy = n.info.filePath();
        const std::optional<bool> holdsWork = n.recorded ? std::optional<bool>(true) : std::nullopt;
        if (!n.info.isFile()) {
            g_dataFolders.RestoreFromBackup(path, TemplateFileLoads, CDataFolders::BackupCheck::Opening, {}, copy);
        } else if (taken.isEmpty()) {
            readTaken = g_dataFolders.RestoreFromBackup(path, TemplateFileLoads, CDataFolders::BackupCheck::Opening,
                                                        {}, copy, holdsWork, &putBack)
                        == copy;
            if (QFileInfo(copy).isFile())
                taken = copy; // put back (or offered), not set aside
        } else {
            g_dataFolders.RestoreFromBackup(path, TemplateFileLoads, CDataFolders::BackupCheck::OpeningAnother, {},
                                            copy, holdsWork);
        }
    }
    // The document keeps the copy it took in, else the first no running
    // program holds.
    auto claim = [&](const QString& copy, std::unique_ptr<CSharedFileLock> lock) {
        m_autoSaveCopy = copy;
        m_autoSaveFor = path;
        if (lock && lock->IsHeld())
            m_autoSaveLock = std::move(lock);
    };
    for (int slot = 1; slot <= kAutoSaveCopies && m_autoSaveCopy.isEmpty(); ++slot) {
        const QString copy = AutoSaveCopyPathOf(path, slot);
        if (!taken.isEmpty() && copy != taken)
            continue;
        const auto it = std::find_if(held.begin(), held.end(), [&](const Held& h) { return h.copy == copy; });
        if (it != held.end()) {
            claim(copy, std::move(it->lock));
        } else if (taken.isEmpty()) {
            auto lock = std::make_unique<CSharedFileLock>(copy, 0);
            if (!lock->IsBusy())
                claim(copy, std::move(lock));
        }
    }
    held.clear(); // the other copies' locks are let go; the one taken stays held
    fileLock.reset();
    const MsgReply reply = messages.Show();
    if (!taken.isEmpty() && (readTaken || reply == MsgReply::Yes))
        return {taken, putBack};
    return {path, false};
}

void CTervikDoc::CheckCopiesBeforeSave(const QString& path)
{
    // A guide's template is never written back, by its copy neither.
    if (g_dataFolders.IsGuideTemplatePath(path))
        return;
    const bool ownFile = !m_autoSaveCopy.isEmpty() && m_autoSaveFor == path;
    DeferredMessages messages;
    for (const QString& copy : AutoSaveCopiesOf(path)) {
        std::unique_ptr<CSharedFileLock> lock;
        if (!(ownFile && copy == m_autoSaveCopy)) {
            lock = std::make_unique<CSharedFileLock>(copy, 0);
            if (lock->IsBusy())
                continue; // a running program's own copy: its work, not this document's to set aside
        }
        g_dataFolders.RestoreFromBackup(path, TemplateFileLoads, CDataFolders::BackupCheck::Saving,
                                        [this](const QString& copyPath) { return OwnsAutoSaveCopy(copyPath); },
                                        copy, RecordSaysCopyHoldsWork(copy, path));
    }
    messages.Show();
}

bool CTervikDoc::ClaimAutoSaveCopy()
{
    const QString path = GetPathName();
    if (!m_autoSaveCopy.isEmpty() && m_autoSaveFor == path)
        return true;
    ReleaseAutoSaveCopy();
    for (int slot = 1; slot <= kAutoSaveCopies; ++slot) {
        const QString copy = AutoSaveCopyPathOf(path, slot);
        if (copy.isEmpty())
            return false;
        auto lock = std::make_unique<CSharedFileLock>(copy, 0);
        if (lock->IsBusy())
            continue; // a running program's copy
        m_autoSaveCopy = copy;
        m_autoSaveFor = path;
        // A folder that lets no lock be made lets no copy be written either;
        // the write reports it.
        if (lock->IsHeld())
            m_autoSaveLock = std::move(lock);
        return true;
    }
    return false;
}

void CTervikDoc::ReleaseAutoSaveCopy()
{
    m_autoSaveLock.reset();
    m_autoSaveCopy.clear();
    m_autoSaveFor.clear();
    m_autoSaveDigest.clear();
}

bool CTervikDoc::SerializeFile(const QString& path, int mode, bool addToRecent)
{
    const ProgramProfile& profile = CurrentProfile();
    const bool guide = g_dataFolders.IsGuideTemplatePath(path);
    if (mode == 1) {
        // The file to read: the template, or its newer autosave copy when the
        // template is write-protected and the user chose the copy.
        const OpenedCopy opened = guide ? OpenedCopy{path, false} : OpenAutoSaveCopies(path);
        const QString source = opened.source;
        if (profile.writableFilesOnly && IsWriteProtected(path) && !guide) {
            ReleaseAutoSaveCopy();
            ReportWriteProtectedOpen(path);
            return false;
        }
        if (!LoadFile(source)) {
            ReleaseAutoSaveCopy();
            return false;
        }
        filePath = path;
        // What the work is made on: the bytes just read from the file; with
        // a copy put back, the copy's bytes this document read, which went
        // into the file (another program may have written the file since:
        // that is then another program's save). A copy read in place of a
        // write-protected file leaves the file as it is now.
        if (source == path || opened.putBack)
            RememberBytesAsRead(path, m_loadedDigest);
        else
            RememberFileAsRead(path);
        m_copyWorkTaken = opened.putBack;
        // The copy this document took is its own when its work was taken in
        // (opened from it, or it was put back over the file); any other is
        // checked before the first autosave writes there.
        m_autoSaveDigest.clear();
        if (!m_autoSaveCopy.isEmpty()) {
            const FileRead copyRead = ReadFileWhole(m_autoSaveCopy);
            if (copyRead.IsRead() && (source == m_autoSaveCopy || copyRead.bytes == ReadFileWhole(path).bytes))
                m_autoSaveDigest = QCryptographicHash::hash(copyRead.bytes, QCryptographicHash::Sha256);
        }
        m_bNeverWriteBack = guide;
        m_bReadOnly = guide ? 1 : (profile.writableFilesOnly ? 0 : (IsWriteProtected(path) ? 1 : 0));
    } else {
        if (mode == 0 && !QFileInfo(path).isFile()) {
            // Stores into an existing file only.
            ReportWriteFailure(path);
            return false;
        }
        if (!SaveFile(path))
            return false;
        RememberBytesAsRead(path, m_writtenDigest);
        m_bReadOnly = 0;
    }
    SetPathName(path, addToRecent && (profile.recentListTakesEveryFile || documentKind == DocKindTemplate));
    return true;
}

void CTervikDoc::SetPathName(const QString& path, bool addToRecent)
{
    m_strPathName = path;
    SetTitle(QFileInfo(path).fileName());
    if (addToRecent)
        AddToRecentFileList(path);
}

void CTervikDoc::SetTitle(const QString& title)
{
    if (title == m_strTitle)
        return;
    m_strTitle = title;
    if (m_titleListener)
        m_titleListener(m_strTitle);
}

QString GetRecentFile(int index)
{
    if (index < 0 || index >= kRecentFileCount)
        return QString();
    CSettingsStore store;
    return store.GetString(RecentFileListKey() + QStringLiteral("\\File%1").arg(index + 1));
}

void AddToRecentFileList(const QString& path)
{
    if (path.isEmpty())
        return;
    QStringList files{path};
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString file = GetRecentFile(i);
        if (!file.isEmpty() && file != path && files.size() < kRecentFileCount)
            files.append(file);
    }
    CSettingsStore store;
    for (int i = 0; i < kRecentFileCount; ++i)
        store.SetString(RecentFileListKey() + QStringLiteral("\\File%1").arg(i + 1),
                        i < files.size() ? files.at(i) : QString());
}

void RemoveFromRecentFileList(const QString& path)
{
    if (path.isEmpty())
        return;
    QStringList files;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString file = GetRecentFile(i);
        if (!file.isEmpty() && file != path)
            files.append(file);
    }
    CSettingsStore store;
    for (int i = 0; i < kRecentFileCount; ++i)
        store.SetString(RecentFileListKey() + QStringLiteral("\\File%1").arg(i + 1),
                        i < files.size() ? files.at(i) : QString());
}

bool CTervikDoc::OnNewDocument(const NewDocumentRequest& request)
{
    CSettingsStore store;
    if (CurrentProfile().newOpensLastDocumentAtOnce) {
        if (request.archivedRecordId != 0) {
            documentKind = ArchivedTextKind();
            m_nArchivedId = -1;
            m_nRequestedArchivedId = request.archivedRecordId;
            return true;
        }
        if (store.GetNumber(QStringLiteral("LoadLastDocument")) == 0)
            return true;
        const QString path = GetRecentFile(0);
        if (path.contains(QStringLiteral("Temporary Internet")))
            return false;
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return true;
        return SerializeFile(path, 1, !path.contains(QStringLiteral("/Archives/")));
    }

    if (!CDataFolders::FileExists(g_dataFolders.workspaceFolder))
        return false;

    // The abnormal-end guard: the main window writes 1 when it ends in order.
    const uint32_t previous = store.GetNumber(QStringLiteral("normterm"));
    store.SetNumber(QStringLiteral("normterm"), 3);

    if (request.page == NewDocumentRequest::Page::Register) {
        if (m_bRegisterDbMissing != 0) {
            ShowMessage(CDaoDatabase::OpenFailureText(g_dataFolders.GetRegisterDbPath(), m_registerDbError, QString(),
                                                      QStringLiteral("Реестр недоступен.")),
                        MsgButtons::Ok, MsgIcon::Information);
            return false;
        }
        documentKind = DocKindRegister;
        SetStoredKind(body, DocKindRegister);
        const QString path = RegisterFolderFile(QStringLiteral("Реестр.adf"));
        if (!CDataFolders::FileExists(path))
            return false;
        // A page that cannot be read has been reported and does not open.
        return SerializeFile(path, 1, true);
    }
    if (request.page == NewDocumentRequest::Page::Control) {
        if (m_bRegisterDbMissing != 0) {
            ShowMessage(CDaoDatabase::OpenFailureText(g_dataFolders.GetRegisterDbPath(), m_registerDbError, QString(),
                                                      QStringLiteral("Контроль недоступен. Проверьте доступность "
                                                                     "файла реестра.")),
                        MsgButtons::Ok, MsgIcon::Information);
            return false;
        }
        documentKind = DocKindControl;
        SetStoredKind(body, DocKindControl);
        RegisterServices().RefreshControlDates(*this, QDateTime(creationTime.date(), QTime(0, 0)));
        const QString path = RegisterFolderFile(QStringLiteral("Контроль.adf"));
        if (!CDataFolders::FileExists(path))
            return false;
        if (!SerializeFile(path, 1, true))
            return false; // reported; the page does not open
        documentKind = DocKindControl;
        SetStoredKind(body, DocKindControl);
        return true;
    }
    if (request.archivedRecordId != 0) {
        documentKind = ArchivedTextKind();
        m_nArchivedId = -1;
        m_nRequestedArchivedId = request.archivedRecordId;
        return true;
    }

    const uint32_t load = store.GetNumber(QStringLiteral("LoadLastDocument"));
    if (load < 1 || previous == 3)
        return false;
    if (!CDataFolders::FileExists(g_dataFolders.workspaceFolder))
        return false;
    QString path;
    switch (load) {
    case 1:
        path = GetRecentFile(0);
        if (!path.isEmpty() && QDir::isRelativePath(path)) {
            const QString library = g_dataFolders.GetLibraryFolder(QString());
            path = library.isEmpty() ? QString() : library + path;
        }
        if (path.isEmpty() || !CDataFolders::FileExists(path))
            return false;
        break;
    case 2:
        path = RegisterFolderFile(QStringLiteral("Реестр.adf"));
        break;
    case 3:
        path = RegisterFolderFile(QStringLiteral("Выписка из реестра.adf"));
        break;
    case 4:
        path = RegisterFolderFile(QStringLiteral("Контроль.adf"));
        break;
    default:
        break;
    }
    if (path.isEmpty())
        return false;
    return SerializeFile(path, 1, true);
}

bool CTervikDoc::OnOpenDocument(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        if (CurrentProfile().missingFileIsLibraryLink)
            ShowMessage(QStringLiteral("Недействительная ссылка на файл: \n\n") + ShownPath(path) +
                            QStringLiteral("\n\nПроверьте наличие файла или удалите ссылку и затем восстановите "
                                           "ее с помощью команды \"Добавить\" в окне библиотеки."),
                        MsgButtons::Ok);
        else
            ShowMessage(QStringLiteral("Ссылка на несуществующий файл:\n\n") + ShownPath(path), MsgButtons::Ok);
        return false;
    }
    return SerializeFile(path, 1, true);
}

bool CTervikDoc::IsModified() const { return m_pView != nullptr && m_pView->IsPageDirty(); }

bool CTervikDoc::SaveModified()
{
    // A hand edit with no record behind it, kept when «Правка» was left and
    // not filed, exists nowhere else: it is offered for filing again.
    // (A page changed since is offered below, once.)
    if (CurrentProfile().filesInBinders && documentKind == DocKindArchivedText && m_nArchivedId <= 0 &&
        m_pView != nullptr && m_pView->HoldsUnfiledText() && !IsModified()) {
        if (!m_pView->OfferUnfiledText())
            return false;
        // The document's text has had its question: the close asks no more,
        // also when the page changed while the question stood.
        SetStoredViewMode(body, ViewModeCompose);
        return true;
    }
    if (StoredViewMode(body) != ViewModeEditText || !IsModified())
        return true;
    if (CurrentProfile().filesInBinders) {
        if (m_nArchivedId > 0) {
            const bool result = SaveArchivedTextIfModified();
            SetStoredViewMode(body, ViewModeCompose);
            return result;
        }
        if (documentKind == DocKindArchivedText) {
            // No record to take the hand edit: the view offers it for filing
            // once; Cancel keeps the document open with its text.
            if (!m_pView->OfferUnfiledText())
                return false;
            SetStoredViewMode(body, ViewModeCompose);
            return true;
        }
    } else if (m_nArchivedId >= 1 || documentKind == DocKindRegister || documentKind == DocKindExtract) {
        return true;
    }
    body.bodyTree.header.text4 = m_pView->GetPageHtml();
    m_bEditBufferChanged = 1;
    return true;
}

int CTervikDoc::FindFirstGroupSection() const
{
    const CShell& tree = body.bodyTree;
    for (int i = 0; i < tree.sections.GetSize(); ++i) {
        if (tree.sections[i].header.kind == 1)
            return i;
    }
    return -1;
}

void CTervikDoc::CopyDialogsFrom(const CShell& source)
{
    body.dialogTree.sections.RemoveAll();
    for (const auto& section : source.sections) {
        CRaz* copy = body.dialogTree.sections.Add();
        try {
            CopyRaz(*copy, *section);
        } catch (const std::exception&) {
            *copy = CRaz();
        }
    }
}

void CTervikDoc::SetRegistration(int id, const QString& number, const QDateTime& date)
{
    CShell& page = body.settingsTree;
    while (page.GetCount() < 3)
        page.sections.Add();
    if (page.GetCount() < 4)
        page.sections.InsertAt(3);
    CPun& header = page.sections[3].header;
    header.real1 = id;
    header.text1 = number;
    header.real2 = OleDateFromDateTime(date).value_or(0.0);
}

QString CTervikDoc::GetRegistration(int& id, QDateTime& date) const
{
    const CRaz* section = body.settingsTree.GetRaz(3);
    if (section == nullptr)
        return QString();
    const CPun& header = section->header;
    const double value = header.real1;
    id = CutToInt(value, 0);
    date = DateTimeFromOleDate(header.real2).value_or(QDateTime());
    return header.text1;
}

// ---- autosave copies and closing ------------------------------------------------------

QString CTervikDoc::AutoSaveCopyPath() const
{
    if (!m_autoSaveCopy.isEmpty() && m_autoSaveFor == GetPathName())
        return m_autoSaveCopy;
    return AutoSaveCopyPathOf(GetPathName(), 1);
}

bool CTervikDoc::OwnsAutoSaveCopy(const QString& copyPath) const
{
    if (m_autoSaveDigest.isEmpty())
        return false;
    const FileRead read = ReadFileWhole(copyPath);
    return read.IsRead() && QCryptographicHash::hash(read.bytes, QCryptographicHash::Sha256) == m_autoSaveDigest;
}

void CTervikDoc::TakeAutoSaveCopyAsOwn(const QString& copyPath)
{
    const FileRead read = ReadFileWhole(copyPath);
    m_autoSaveDigest =
        read.IsRead() ? QCryptographicHash::hash(read.bytes, QCryptographicHash::Sha256) : QByteArray();
}

void CTervikDoc::RememberFileAsRead(const QString& path)
{
    m_readFor.clear();
    m_readDigest.clear();
    const QFileInfo info(path);
    const FileRead read = ReadFileWhole(path);
    if (!info.isFile() || !read.IsRead())
        return;
    m_readFor = path;
    m_readTime = info.lastModified();
    m_readDigest = QCryptographicHash::hash(read.bytes, QCryptographicHash::Sha256);
}

void CTervikDoc::RememberBytesAsRead(const QString& path, const QByteArray& digest)
{
    m_readFor.clear();
    m_readDigest.clear();
    const QFileInfo info(path);
    if (!info.isFile() || digest.isEmpty())
        return;
    m_readFor = path;
    m_readTime = info.lastModified();
    m_readDigest = digest;
}

bool CTervikDoc::FileChangedSinceRead(const QString& path)
{
    if (m_readFor.isEmpty() || m_readFor != path)
        return false;
    const QFileInfo info(path);
    if (!info.isFile())
        return false; // gone: the copy is the only place of the work
    // Decided by the bytes alone: another program's save may leave the time
    // and the size as they were (a file system with coarse times, two saves
    // in one tick, a time set back).
    const FileRead read = ReadFileWhole(path);
    if (read.IsRead() && QCryptographicHash::hash(read.bytes, QCryptographicHash::Sha256) == m_readDigest) {
        m_readTime = info.lastModified(); // written again with the same bytes
        return false;
    }
    return true;
}

void CTervikDoc::DateCopyAtItsFile(const QString& copy, const QString& path)
{
    // The copy's time is the file's as this document read it, and never
    // later than the file's now: the copy does not stand newer than the
    // other program's save, whichever clock wrote what.
    const QDateTime now = QFileInfo(path).lastModified();
    QDateTime time = m_readTime.isValid() && m_readTime < now ? m_readTime : now;
    time = time.addMSecs(-1);
    QFile file(copy);
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(time, QFileDevice::FileModificationTime))
        ShowMessage(QStringLiteral("Файл \"%1\" изменен другой программой после того, как он был открыт здесь; "
                                   "копию автосохранения \"%2\" не удалось пометить как более старую (%3). "
                                   "Если программа завершится аварийно, при следующем открытии эта копия может "
                                   "заменить файл, сохраненный другой программой.")
                        .arg(ShownPath(path), ShownPath(copy), file.errorString()),
                    MsgButtons::Ok, MsgIcon::Warning);
}

bool CTervikDoc::AutoSaveCopyIsReplaceable(const QString& copyPath, const QString& filePathOfCopy) const
{
    const QFileInfo copy(copyPath);
    if (!copy.exists())
        return true;
    if (!copy.isFile())
        return false;
    if (OwnsAutoSaveCopy(copyPath))
        return true;
    // Its record decides where it has one.
    if (const std::optional<bool> holdsWork = RecordSaysCopyHoldsWork(copyPath, filePathOfCopy))
        return !*holdsWork;
    // An older copy than the file was left behind while the file was saved
    // since: the file holds more than it. One that cannot be read stays.
    const QFileInfo file(filePathOfCopy);
    return IsFileReadable(copyPath) && file.exists() && copy.lastModified() <= file.lastModified();
}

bool CTervikDoc::WriteAutoSaveCopy(const QString& copy, bool* recorded)
{
    if (recorded)
        *recorded = false;
    // Written as every file is (WriteFileWhole): a new copy gets its folder's
    // rights, so every program of the office may write it after this one; a
    // copy this user may not write is refused, never replaced through its
    // folder.
    const bool written = WriteTo(copy);
    // Beside it, what its work is made on: the file as this document read
    // or last wrote it. Without a record (it could not be written) the next
    // opening judges the copy by its time, as a copy of an earlier build.
    const QString record = CopyRecordPath(copy);
    if (written && !m_readDigest.isEmpty() && m_readFor == m_autoSaveFor && CopyRecordPlaceIsFree(record)) {
        const FileRead copyRead = ReadFileWhole(copy);
        if (copyRead.IsRead() && WriteFileWhole(record, CopyRecordBytes(DigestOf(copyRead.bytes), m_readDigest))
            && recorded)
            *recorded = true;
    }
    return written;
}

bool CTervikDoc::AutoSave()
{
    QString failure;
    bool told = false;
    if (WriteWorkIntoCopy(&failure, &told))
        return true;
    if (!failure.isEmpty() && !told)
        ShowMessage(failure
                        + QStringLiteral("\nИзменения остаются в открытом документе: сохраните его, чтобы они не "
                                         "пропали."),
                    MsgButtons::Ok);
    return false;
}

bool CTervikDoc::WriteWorkIntoCopy(QString* failure, bool* told)
{
    if (failure)
        failure->clear();
    if (told)
        *told = false;
    if (AutoSaveCopyPath().isEmpty() || m_bNeverWriteBack)
        return false;
    // The document writes its own copy, whose lock it holds (another program
    // with the same file open writes another copy). What stands in the copy's
    // place is checked as before a save: a newer copy this document did not
    // write is set aside and told of (after the write). One that could not be
    // set aside is not written over (the message said where it stays).
    const QString path = GetPathName();
    enum class Outcome { Written, Kept, Failed, Busy } outcome = Outcome::Failed;
    QString copy;
    {
        DeferredMessages messages;
        if (!ClaimAutoSaveCopy()) {
            outcome = Outcome::Busy;
        } else {
            copy = m_autoSaveCopy;
            g_dataFolders.RestoreFromBackup(path, TemplateFileLoads, CDataFolders::BackupCheck::AutoSaving,
                                            [this](const QString& copyPath) { return OwnsAutoSaveCopy(copyPath); },
                                            copy, RecordSaysCopyHoldsWork(copy, path));
            bool recorded = false;
            if (QFileInfo(copy).isFile() && !AutoSaveCopyIsReplaceable(copy, path))
                outcome = Outcome::Kept;
            else if (WriteAutoSaveCopy(copy, &recorded))
                outcome = Outcome::Written;
            if (outcome == Outcome::Written) {
                // Looked at after the write, so that a save that came
                // before it, or during it, is seen. A copy whose record
                // stands is judged by it; one without speaks by its time.
                if (FileChangedSinceRead(path) && !recorded)
                    DateCopyAtItsFile(copy, path);
                TakeAutoSaveCopyAsOwn(copy);
                m_copyWorkTaken = false;
            }
        }
        messages.Show();
    }
    QString why;
    if (outcome == Outcome::Busy) {
        copy = AutoSaveCopyPathOf(path, 1);
        // Held by another program, or refused (the lock file's or the
        // folder's rights, a disk mounted read-only): the lock says which.
        const CSharedFileLock lock(copy, 0);
        why = QStringLiteral("Не удалось выполнить операцию автосохранения в файле ") + ShownPath(copy)
              + QStringLiteral("\n\n")
              + (lock.IsBusy() ? lock.Error()
                               : QStringLiteral("Файл \"%1\" занят другой программой. Попробуйте сохранить "
                                                "еще раз.")
                                     .arg(QDir::toNativeSeparators(copy)));
    } else if (outcome == Outcome::Failed) {
        why = TextWithReason(QStringLiteral("Не удалось выполнить операцию автосохранения в файле ") + ShownPath(copy),
                             WriteFailureReason(copy));
    } else if (outcome == Outcome::Kept) {
        // The copy there was told of as it was checked.
        if (told)
            *told = true;
        why = QStringLiteral("Копия автосохранения \"%1\" не записана: на ее месте осталась копия с чужими "
                             "изменениями.")
                  .arg(ShownPath(copy));
    }
    if (failure)
        *failure = why;
    return outcome == Outcome::Written;
}

bool CTervikDoc::RenameAutoSaveCopy(const QString& newName)
{
    QString folder, name;
    if (!SplitPath(GetPathName(), folder, name) || name.isEmpty())
        return false;
    AutoSave();
    // The new name is a file name: it never leads out of the folder.
    const bool nameIsSafe = !newName.isEmpty() && !newName.contains(QLatin1Char('/')) &&
                            !newName.contains(QLatin1Char('\\')) && newName != QLatin1String("..") &&
                            newName != QLatin1String(".");
    if (!ClaimAutoSaveCopy())
        return false;
    const QString oldCopy = m_autoSaveCopy;
    if (!IsFileReadable(oldCopy))
        return false;
    // The copy moves to the first copy of the new name that no running
    // program holds and no other copy takes; the document keeps its lock.
    const QString newFile = folder + newName + QStringLiteral(".adf");
    QString newCopy;
    std::unique_ptr<CSharedFileLock> newLock;
    for (int slot = 1; nameIsSafe && slot <= kAutoSaveCopies && newCopy.isEmpty(); ++slot) {
        const QString candidate = AutoSaveCopyPathOf(newFile, slot);
        auto lock = std::make_unique<CSharedFileLock>(candidate, 0);
        if (lock->IsBusy() || QFileInfo::exists(candidate))
            continue;
        newCopy = candidate;
        newLock = std::move(lock);
    }
    if (newCopy.isEmpty() || !QFile::rename(oldCopy, newCopy)) {
        ShowMessage(QStringLiteral("Не удалось переименовать копию автосохранения \"%1\".").arg(ShownPath(oldCopy)),
                    MsgButtons::Ok);
        return false;
    }
    // Its record goes with it (one left behind belongs to no copy's bytes).
    if (CopyRecordPlaceIsFree(CopyRecordPath(oldCopy)) && CopyRecordPlaceIsFree(CopyRecordPath(newCopy)))
        QFile::rename(CopyRecordPath(oldCopy), CopyRecordPath(newCopy));
    m_autoSaveLock = newLock && newLock->IsHeld() ? std::move(newLock) : nullptr;
    m_autoSaveCopy = newCopy;
    // The file goes to the new name with its bytes: what the work is made
    // on stays what was read, and the copy's records go on saying so.
    if (m_readFor == m_autoSaveFor)
        m_readFor = newFile;
    m_autoSaveFor = newFile;
    return true;
}

void CTervikDoc::DeleteAutoSaveCopy()
{
    // Only this document's own copy, under its lock: a running program's copy
    // is never taken.
    if (!ClaimAutoSaveCopy())
        return;
    const QString copy = m_autoSaveCopy;
    // The copy is the only place of the work when the file cannot take it
    // (write-protected); a copy that cannot be read, or a newer one this
    // document did not write, holds someone else's work: all stay.
    if (IsWriteProtected(GetPathName()) || !AutoSaveCopyIsReplaceable(copy, GetPathName()))
        return;
    // Nor does a copy whose work another program's write of the file since
    // has not taken (a copy put back at opening, then written over): it
    // stays for the next opening, which sets it aside and says where.
    if (m_copyWorkTaken && QFileInfo(copy).isFile() && FileChangedSinceRead(GetPathName())) {
        const FileRead copyRead = ReadFileWhole(copy);
        const FileRead fileRead = ReadFileWhole(GetPathName());
        if (!copyRead.IsRead() || !fileRead.IsRead() || copyRead.bytes != fileRead.bytes)
            return;
    }
    QFile::remove(copy);
    if (CopyRecordPlaceIsFree(CopyRecordPath(copy)))
        QFile::remove(CopyRecordPath(copy));
    m_autoSaveDigest.clear();
}

bool CTervikDoc::OnCloseDocument()
{
    // A closed document lets go of its autosave copy's lock: a copy left
    // behind is then the next opening's to take in.
    if (!CloseDocumentKeepingCopy())
        return false;
    ReleaseAutoSaveCopy();
    return true;
}

bool CTervikDoc::CloseDocumentKeepingCopy()
{
    // A guide's template closes without saving, as its text promises; its
    // changes were never written anywhere but into a copy made by «Сохранить как».
    if (m_bNeverWriteBack) {
        m_bEditBufferChanged = 0;
        return true;
    }
    // Writes the changed document into its file; false when it was not written.
    auto writeFile = [this](bool addToRecent) {
        if (filePath.contains(QStringLiteral("Temporary Internet")) || !IsFileReadable(filePath))
            return false;
        if (!SaveFile(filePath))
            return false;
        if (addToRecent)
            SetPathName(filePath, true);
        return true;
    };
    // A document of a file (not a page without one) whose file could not be
    // written (or is gone) stays open, and the user is told how to keep its
    // work; it closes only when the user says so (its autosave copy, when
    // there is one, stays). False: it stays open.
    const bool hasFile = !filePath.isEmpty() && !filePath.contains(QStringLiteral("Temporary Internet"));
    // What the question says is kept is kept before it is asked: the
    // document's work is written into its autosave copy first (an autosave
    // runs only after some commands: a hand edit typed since is in no copy
    // yet), and the question says the copy holds it only when it was
    // written; else it says why it was not, and that the changes are lost.
    auto closeUnwritten = [this] {
        QString failure;
        const bool copyHoldsWork =
            WriteWorkIntoCopy(&failure) && m_autoSaveFor == GetPathName() && OwnsAutoSaveCopy(m_autoSaveCopy);
        const QString copy = m_autoSaveCopy;
        QString kept;
        if (copyHoldsWork)
            kept = QStringLiteral("Изменения останутся только в копии автосохранения \"%1\".").arg(ShownPath(copy));
        else if (!failure.isEmpty())
            kept = QStringLiteral("Изменения будут потеряны: записать их в копию автосохранения тоже не удалось.\n\n")
                   + failure;
        else
            kept = QStringLiteral("Изменения будут потеряны.");
        // The cause as it stands: the file's own rights or ACL (and whom to
        // ask), else its folder's; none named when neither refuses (a full
        // disk: the message of the save said why).
        QString cause = WriteProtectionReason(filePath);
        if (cause.isEmpty())
            cause = FolderChangeRefusal(QFileInfo(WrittenPathOf(filePath)).absolutePath());
        if (!cause.isEmpty()) {
            while (cause.endsWith(QLatin1Char('.')))
                cause.chop(1);
            cause = QStringLiteral(" Причина: ") + cause + QLatin1Char('.');
        }
        const MsgReply reply = ShowMessage(
            QStringLiteral("Документ \"%1\" не сохранен: не удалось записать файл \"%2\".%3 Документ остается "
                           "открытым. %4\n\nЗакрыть документ без сохранения? %5")
                .arg(QFileInfo(filePath).fileName(), ShownPath(filePath), cause, CurrentProfile().unsavedCloseHint,
                     kept),
            MsgButtons::YesNo, MsgIcon::Warning, MsgReply::No); // Enter keeps the document open
        return reply == MsgReply::Yes;
    };

    if (CurrentProfile().asksToSaveChangedTemplate) {
        if (IsModified() && !SaveModified())
            return false;
        if (documentKind != DocKindArchivedText) {
            bool keepCopy = false;
            if (m_bEditBufferChanged != 0) {
                const int storedMode = StoredViewMode(body);
                SetStoredViewMode(body, ViewModeChangeTemplate);
                bool write = g_appState.autosaveTemplate != 0;
                if (!write) {
                    QString name = QFileInfo(filePath).fileName();
                    if (name.endsWith(QStringLiteral(".adf"), Qt::CaseInsensitive))
                        name.chop(4);
                    const MsgReply reply = ShowMessage(QStringLiteral("Сохранить \"") + name + QStringLiteral("\" ?"),
                                                       MsgButtons::YesNoCancel, MsgIcon::Question);
                    if (reply == MsgReply::Cancel) {
                        g_appState.closeCancelled = 1;
                        return false;
                    }
                    write = reply == MsgReply::Yes;
                }
                if (write && !writeFile(false)) {
                    if (hasFile && !closeUnwritten()) {
                        SetStoredViewMode(body, storedMode);
                        g_appState.closeCancelled = 1;
                        return false;
                    }
                    keepCopy = true;
                }
            }
            m_bEditBufferChanged = 0;
            if (!keepCopy)
                DeleteAutoSaveCopy();
        }
        if (StoredViewMode(body) == ViewModeEditText)
            SetStoredViewMode(body, ViewModeChangeTemplate);
        return true;
    }

    if (documentKind == DocKindArchived) {
        if (StoredViewMode(body) == ViewModeEditText && !SaveArchivedTextIfModified())
            return false;
        return true;
    }
    // The copy goes only when the file holds the work: nothing had changed, or
    // the file was written.
    bool keepCopy = false;
    if (m_bEditBufferChanged != 0 && !writeFile(documentKind == DocKindTemplate)) {
        if (hasFile && !closeUnwritten())
            return false;
        keepCopy = true;
    }
    m_bEditBufferChanged = 0;
    if (!keepCopy)
        DeleteAutoSaveCopy();
    return true;
}

// ---- the composed page ------------------------------------------------------------------

QString CTervikDoc::ComposePageHtml(int printForm)
{
    return g_pageComposer != nullptr ? g_pageComposer->ComposePageHtml(*this, printForm) : QString();
}

QString CTervikDoc::ComposePrintHtml(int pageBreaks)
{
    return g_pageComposer != nullptr ? g_pageComposer->ComposePrintHtml(*this, pageBreaks) : QString();
}

QString CTervikDoc::GetFinalHtml()
{
    return g_pageComposer != nullptr ? g_pageComposer->GetFinalHtml(*this) : QString();
}

QString CTervikDoc::WrapTextForEditing(const QString& text, int printForm)
{
    return g_pageComposer != nullptr ? g_pageComposer->WrapTextForEditing(*this, text, printForm) : QString();
}

// ---- register operations ----------------------------------------------------------------

QString CTervikDoc::LoadArchivedText(int recordId, int printForm)
{
    documentKind = ArchivedTextKind();
    // A new archived text takes the binder table asked for with its record;
    // composed again later it keeps its own, whatever was asked for since.
    if (m_nArchivedId == -1 || m_strArchivedTable.isEmpty())
        m_strArchivedTable = g_pendingArchiveTable;
    m_nArchivedId = recordId;
    m_nRequestedArchivedId = 0;
    return RegisterServices().ArchivedText(*this, recordId, printForm);
}

bool CTervikDoc::StoreArchivedText(int recordId, const QString& text, const QString& tableName)
{
    return RegisterServices().StoreArchivedText(*this, recordId, text, tableName);
}

bool CTervikDoc::SaveArchivedTextIfModified() { return RegisterServices().SaveArchivedTextIfModified(*this); }

void CTervikDoc::SetNextRegisterNumber()
{
    const int next = RegisterServices().NextRegisterNumber(*this);
    if (next == kRegisterNumbersUsedUp) {
        // No number is offered: the card asks for a free one.
        m_nRegNumber = 0;
        registrationNumber.clear();
    } else if (next > 0) {
        m_nRegNumber = next;
        registrationNumber = QString::number(next);
    } else if (CurrentProfile().keepsRegister) {
        m_nRegNumber = 1;
        registrationNumber = QStringLiteral("1");
    }
}

RegisterQuery CTervikDoc::BuildRegisterQuery() { return RegisterServices().BuildRegisterQuery(*this); }

// ---- copying between documents ------------------------------------------------------------

bool CopyDocumentContent(CTervikDoc& target, const CTervikDoc& source)
{
    if (&target == &source)
        return true;
    try {
        const CShell* from[3] = {&source.body.settingsTree, &source.body.bodyTree, &source.body.dialogTree};
        CShell* to[3] = {&target.body.settingsTree, &target.body.bodyTree, &target.body.dialogTree};
        for (int t = 0; t < 3; ++t) {
            to[t]->sections.RemoveAll();
            CopyPunFields(to[t]->header, from[t]->header);
            for (const auto& section : from[t]->sections) {
                auto copy = std::make_unique<CRaz>();
                CopyRaz(*copy, *section);
                to[t]->sections.Add(std::move(copy));
            }
        }
    } catch (const std::exception&) {
        ShowMessage(QStringLiteral("Ошибка при копировании"), MsgButtons::Ok);
        return false;
    }
    target.documentKind = DocumentKind(StoredKind(target.body));
    return true;
}

// ---- crash copies that go with their files ----------------------------------------------

namespace {

// The copy of the file for the prefix and slot ("~@" + name, then "~2", …).
QString CopyNameFor(const QString& filePath, const QString& prefix, int slot)
{
    QString folder, name;
    if (!SplitPath(filePath, folder, name) || name.isEmpty() || prefix.isEmpty())
        return QString();
    const QString first = folder + prefix + name;
    return slot <= 1 ? first : first + QStringLiteral("~%1").arg(slot);
}

// Each program's copies of the file that lie beside it, with their slots.
std::vector<std::tuple<QString, QString, int>> CopiesBeside(const QString& filePath)
{
    std::vector<std::tuple<QString, QString, int>> found; // prefix, copy, slot
    QString folder, name;
    if (!SplitPath(filePath, folder, name) || name.isEmpty())
        return found;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const ProgramId program : {ProgramId::A, ProgramId::B}) {
        const QString prefix = CDataFolders::AutosavePrefix(program);
        const QString first = prefix + name;
        for (const QString& entry : entries) {
            int slot = 0;
            if (entry == first) {
                slot = 1;
            } else if (entry.startsWith(first + QLatin1Char('~'))) {
                bool number = false;
                const QString digits = entry.mid(first.size() + 1);
                slot = digits.toInt(&number);
                if (!number || slot < 2 || digits != QString::number(slot))
                    slot = 0;
            }
            if (slot > 0)
                found.emplace_back(prefix, folder + entry, slot);
        }
    }
    return found;
}

} // namespace

bool MoveAutoSaveCopiesWith(const QString& oldPath, const QString& newPath, QString* failure)
{
    bool allMoved = true;
    for (const auto& [prefix, copy, slot] : CopiesBeside(oldPath)) {
        CSharedFileLock lock(copy, 0);
        if (lock.IsBusy())
            continue; // a running program's: it goes on writing it under its own name
        QString target;
        std::unique_ptr<CSharedFileLock> targetLock;
        // The same slot where it is free, else the first free one.
        std::vector<int> slots{slot};
        for (int n = 1; n <= kAutoSaveCopies; ++n)
            if (n != slot)
                slots.push_back(n);
        for (const int n : slots) {
            const QString candidate = CopyNameFor(newPath, prefix, n);
            if (candidate.isEmpty())
                break;
            auto candidateLock = std::make_unique<CSharedFileLock>(candidate, 0);
            const QFileInfo there(candidate);
            if (candidateLock->IsBusy() || there.exists() || there.isSymLink()
                || QFileInfo::exists(CopyRecordPath(candidate)))
                continue;
            target = candidate;
            targetLock = std::move(candidateLock);
            break;
        }
        if (target.isEmpty() || !QFile::rename(copy, target)) {
            allMoved = false;
            if (failure && failure->isEmpty())
                *failure = QStringLiteral("Копию автосохранения \"%1\" не удалось переименовать вместе с "
                                          "шаблоном; она осталась под прежним именем.")
                               .arg(ShownPath(copy));
            continue;
        }
        // Its record goes with it (one left behind belongs to no copy's bytes).
        const QString record = CopyRecordPath(copy);
        if (QFileInfo::exists(record) && CopyRecordPlaceIsFree(record) && !QFile::rename(record, CopyRecordPath(target)))
            QFile::remove(record);
    }
    return allMoved;
}

bool RemoveAutoSaveCopiesOf(const QString& filePath, QString* failure)
{
    bool allRemoved = true;
    for (const auto& [prefix, copy, slot] : CopiesBeside(filePath)) {
        CSharedFileLock lock(copy, 0);
        if (lock.IsBusy())
            continue; // a running program's own
        if (!QFile::remove(copy)) {
            allRemoved = false;
            if (failure && failure->isEmpty())
                *failure = QStringLiteral("Копию автосохранения \"%1\" не удалось удалить вместе с шаблоном.")
                               .arg(ShownPath(copy));
            continue;
        }
        const QString record = CopyRecordPath(copy);
        if (QFileInfo::exists(record) && CopyRecordPlaceIsFree(record))
            QFile::remove(record);
    }
    return allRemoved;
}

std::vector<CrashCopy> FindCrashCopies(const QStringList& trees, const QStringList& folders)
{
    std::vector<CrashCopy> found;
    QSet<QString> seenFolders;
    const QString prefix = CurrentProfile().autosavePrefix;
    if (prefix.isEmpty())
        return found;
    QSet<QString> seenCopies;
    std::function<void(const QString&, int, bool)> scan = [&](const QString& folder, int depth, bool below) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (depth > 16 || canonical.isEmpty() || seenFolders.contains(canonical))
            return;
        seenFolders.insert(canonical);
        const QDir dir(folder);
        for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            if (!entry.startsWith(prefix) || entry.endsWith(QStringLiteral(".base")))
                continue;
            QString name = entry.mid(prefix.size());
            // A further slot's copy: "~@T.adf~2".
            const qsizetype tilde = name.lastIndexOf(QLatin1Char('~'));
            if (tilde > 0) {
                bool number = false;
                const int slot = name.mid(tilde + 1).toInt(&number);
                if (number && slot >= 2)
                    name.truncate(tilde);
            }
            if (!name.endsWith(QStringLiteral(".adf"), Qt::CaseInsensitive))
                continue;
            const QString copy = dir.filePath(entry);
            const QString file = dir.filePath(name);
            const CSharedFileLock lock(copy, 0);
            if (lock.IsBusy())
                continue; // a running program's
            bool holdsWork = true;
            const QFileInfo fileInfo(file);
            if (fileInfo.isFile()) {
                if (const std::optional<bool> recorded = RecordSaysCopyHoldsWork(copy, file)) {
                    holdsWork = *recorded;
                } else {
                    const FileRead copyRead = ReadFileWhole(copy);
                    const FileRead fileRead = ReadFileWhole(file);
                    holdsWork = !copyRead.IsRead() || !fileRead.IsRead() || copyRead.bytes != fileRead.bytes;
                }
            }
            if (holdsWork && !seenCopies.contains(QFileInfo(copy).canonicalFilePath())) {
                seenCopies.insert(QFileInfo(copy).canonicalFilePath());
                found.push_back({copy, file});
            }
        }
        if (!below)
            return;
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            scan(dir.filePath(sub), depth + 1, true);
    };
    for (const QString& folder : trees)
        if (!folder.isEmpty())
            scan(folder, 0, true);
    // A folder met on its own is looked into without what lies below it,
    // unless a tree took it in.
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!seenFolders.contains(canonical))
            scan(folder, 0, false);
    }
    std::sort(found.begin(), found.end(), [](const CrashCopy& a, const CrashCopy& b) { return a.copy < b.copy; });
    return found;
}

QString CrashCopiesNotice(const std::vector<CrashCopy>& copies)
{
    if (copies.empty())
        return QString();
    constexpr size_t kNamed = 20;
    QStringList lines;
    for (size_t i = 0; i < copies.size() && i < kNamed; ++i) {
        const CrashCopy& c = copies[i];
        QString name = QFileInfo(c.filePath).fileName();
        if (name.endsWith(QStringLiteral(".adf"), Qt::CaseInsensitive))
            name.chop(4);
        lines << (QFileInfo(c.filePath).isFile()
                      ? QStringLiteral("«%1»: копия \"%2\"").arg(name, ShownPath(c.copy))
                      : QStringLiteral("«%1» (шаблона больше нет, откройте саму копию): копия \"%2\"")
                            .arg(name, ShownPath(c.copy)));
    }
    if (copies.size() > kNamed)
        lines << QStringLiteral("и еще %1").arg(copies.size() - kNamed);
    return QStringLiteral("В копиях автосохранения остались изменения, которых нет в шаблонах (программа была "
                          "завершена аварийно или документ закрыт без сохранения):\n\n")
           + lines.join(QStringLiteral("\n\n"))
           + QStringLiteral("\n\nОткройте шаблон, чтобы вернуть изменения: при открытии они вносятся в него.");
}

void CrashCopyFolders(QStringList& trees, QStringList& folders)
{
    for (const QString& folder : g_dataFolders.libraryMap)
        trees << folder;
    trees << g_dataFolders.templatesFolder << g_dataFolders.registerFolder << g_dataFolders.privateDataFolder;
    trees.removeAll(QString());
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString file = GetRecentFile(i);
        if (!file.isEmpty() && !QDir::isRelativePath(file))
            folders << QFileInfo(file).absolutePath();
    }
    // The installation's own data holds no copies (none is written there).
    for (QStringList* list : {&trees, &folders})
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [](const QString& f) {
                                       return g_dataFolders.IsInstalledDataPath(QDir(f).filePath(QStringLiteral("x")));
                                   }),
                    list->end());
}
