// Opening and storing documents, File New's start document, the view mode at
// loading, the registration data, the template database and the empty register.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "model/datafolders.h"
#include "model/templateroot.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "document/tervikdoc.h"

namespace {

// Every file and folder below `folder`, hidden ones too, relative to it.
QStringList ListTree(const QString& folder)
{
    QStringList names;
    // Without QDir::Hidden and QDir::System a dot file, or on Unix a dangling link, would be
    // missing from the list, and a comparison of two listings would not notice it.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    // The directory iterator promises no order, so the names are sorted to let two listings be
    // compared with ==.
    names.sort();
    return names;
}

// Gives a test its own data folders and settings folder, and puts the globals back when it ends.
// The folders are saved and restored as a whole, while the application state, the settings folder
// and the current program are reset to fixed values, so a test may change any of these without
// undoing it.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        // Saved before any field is overwritten, so that TearDown restores what was there before
        // the test.
        saved = g_dataFolders;
        g_dataFolders.program = ProgramId::A;
        g_appState = CAppState();
        // The "normterm" and "LoadLastDocument" values and the recent list that tests write go to
        // this folder, away from the settings in normal use.
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("settings")));
        root = testenv::MakeTempFolder(QStringLiteral("data"));
        g_dataFolders.workspaceFolder = root + QStringLiteral("Work/");
        g_dataFolders.registerFolder = root + QStringLiteral("Register/");
        g_dataFolders.dbFolder = root + QStringLiteral("Db/");
        g_dataFolders.libraryName = QStringLiteral("Договоры");
        // libraryName is a key of libraryMap, so the two must agree. StartDocumentOfFileNew
        // depends on it: the bare name "Последний.adf" has to lead to the file in this Library
        // folder.
        g_dataFolders.libraryMap.insert(QStringLiteral("Договоры"), root + QStringLiteral("Library/"));
        // The paths set above are plain strings until the folders exist. No database is put into
        // Db or Register here, so a document starts without a template database or a register
        // unless the test makes one.
        for (const char* sub : {"Work", "Register", "Db", "Library"})
            QDir(root).mkdir(QString::fromLatin1(sub));
    }
    void TearDown() override
    {
        g_dataFolders = saved;
        CSettingsStore::SetSettingsFolder(QString());
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
    }

    // A template file of the kind whose first section header carries a marker.
    QString MakeFile(const QString& file, int kind = DocKindTemplate, const QString& marker = QString())
    {
        CTervikDoc maker;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
        // compile in a function that returns a QString.
        EXPECT_TRUE(maker.CreateTemplateFile(kind, file));
        if (!marker.isEmpty()) {
            // Reading the file back gives the maker the file's kind. Saving writes the document's
            // kind into the root header, so without this load a register page could be saved as
            // some other kind.
            EXPECT_TRUE(maker.LoadFile(file));
            // The marker goes into a new section at the end, which is where Marker() looks. A new
            // template of kind DocKindTemplate has three body sections, so there it sits in the
            // fourth, at index 3.
            maker.body.bodyTree.sections.Add()->header.text1 = marker;
            EXPECT_TRUE(maker.SaveFile(file));
        }
        return file;
    }
    static QString Marker(const CTervikDoc& doc)
    {
        // Reads the last body section, the one MakeFile appends. A document without sections gives
        // an empty string, so a comparison with an expected marker fails and no index runs out of
        // range.
        const CShell& tree = doc.body.bodyTree;
        return tree.GetCount() > 0 ? tree.sections[tree.GetCount() - 1].header.text1 : QString();
    }

    CDataFolders saved;
    QString root;
};

// A view with unsaved edits from the start and one fixed paragraph as its page. When that
// paragraph turns up in the document's tree, the document has fetched the page from the view.
class View : public IDocumentView {
public:
    bool IsPageDirty() const override { return dirty; }
    QString GetPageHtml() const override { return QStringLiteral("<P>правка</P>"); }
    bool dirty = true;
};

} // namespace

TEST_F(DocumentTest, OpeningSetsPathTitleAndRecentList)
{
    const QString templ = MakeFile(root + QStringLiteral("Library/Аренда.adf"));
    const QString page = MakeFile(root + QStringLiteral("Register/Реестр.adf"), DocKindRegister);
    CTervikDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(templ));
    EXPECT_EQ(doc.GetPathName(), templ);
    EXPECT_EQ(doc.filePath, templ);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Аренда.adf"));
    EXPECT_EQ(doc.documentKind, DocKindTemplate);
    EXPECT_EQ(doc.m_bReadOnly, 0);
    EXPECT_EQ(GetRecentFile(0), templ);

    // Only templates enter the recent-file list.
    CTervikDoc registerPage;
    ASSERT_TRUE(registerPage.OnOpenDocument(page));
    EXPECT_EQ(registerPage.documentKind, DocKindRegister);
    // The register page was opened after the template, so had it entered the list it would now
    // stand at index 0 and the template at index 1.
    EXPECT_EQ(GetRecentFile(0), templ);
}

TEST_F(DocumentTest, MissingFileIsReportedByEachProgram)
{
    const QString missing = root + QStringLiteral("нет.adf");
    MessageRecorder messages;
    CTervikDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(missing));
    // The same document tries the same path again, so the program is the one thing that changed.
    // The recorder keeps both texts in order: index 0 is program A's, index 1 program B's, which
    // goes on after the path and is therefore matched by its beginning.
    SetCurrentProgram(ProgramId::B);
    EXPECT_FALSE(doc.OnOpenDocument(missing));
    ASSERT_EQ(messages.Texts().size(), 2);
    EXPECT_EQ(messages.Texts().at(0), QStringLiteral("Ссылка на несуществующий файл:\n\n") + missing);
    EXPECT_TRUE(messages.Texts().at(1).startsWith(QStringLiteral("Недействительная ссылка на файл: \n\n") + missing +
                                                  QStringLiteral("\n\nПроверьте наличие файла")));
}

TEST_F(DocumentTest, UnreadableTemplateNeverOpensAndIsNeverWrittenOver)
{
    const QString good =
        MakeFile(root + QStringLiteral("Library/Годный.adf"), DocKindTemplate, QStringLiteral("годный"));
    QByteArray damaged = testenv::ReadFileBytes(good);
    // Seven bytes are taken off the end. The tag at the start stays intact, so the reading gets
    // past it and fails later, in the stored trees.
    damaged.chop(7);
    QByteArray refused = testenv::ReadFileBytes(good);
    // Six UTF-16 characters of two bytes each make 12 bytes, put over the old tag from offset 4,
    // so the file keeps its length. In "\0005" the octal escape takes three digits at most: it is
    // a zero byte followed by the character 5. The explicit 12 is needed because QByteArray would
    // otherwise stop at the first zero byte.
    refused.replace(4, 12, QByteArray("A\0D\0F\0005\0.\0000\0", 12)); // the tag "ADF5.0"
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {{"truncated", damaged}, {"newer version", refused}, {"not a template", "<html></html>"}};
    for (const Case& c : cases) {
        const QString file = root + QStringLiteral("Library/Плохой.adf");
        ASSERT_TRUE(testenv::WriteFileBytes(file, c.bytes));
        MessageRecorder messages;
        CTervikDoc doc;
        // A good file is read first, so that a failed read has something to spoil: the marker and
        // both paths are compared with this state below.
        ASSERT_TRUE(doc.SerializeFile(good, 1, false));
        EXPECT_FALSE(doc.SerializeFile(file, 1, true)) << c.name;
        EXPECT_EQ(messages.Texts().size(), 1) << c.name;
        // The document is still the one read before; nothing points at the bad file.
        EXPECT_EQ(Marker(doc), QStringLiteral("годный")) << c.name;
        EXPECT_EQ(doc.filePath, good) << c.name;
        EXPECT_EQ(doc.GetPathName(), good) << c.name;

        CTervikDoc fresh;
        EXPECT_FALSE(fresh.OnOpenDocument(file)) << c.name;
        // Marks the document as changed, so that closing it has a reason to store. The bad file
        // must still keep its bytes, and no autosave path may exist, since the document never got
        // a file of its own.
        fresh.m_bEditBufferChanged = 1;
        EXPECT_TRUE(fresh.OnCloseDocument());
        EXPECT_EQ(testenv::ReadFileBytes(file), c.bytes) << c.name;
        EXPECT_TRUE(fresh.AutoSaveCopyPath().isEmpty());
    }
}

TEST_F(DocumentTest, StoringModes)
{
    MessageRecorder messages;
    const QString file = MakeFile(root + QStringLiteral("Work/Шаблон.adf"), DocKindTemplate, QStringLiteral("старый"));
    CTervikDoc doc;
    ASSERT_TRUE(doc.SerializeFile(file, 1, false));
    // Changes the marker in memory alone; the file holds "старый" until the mode 0 store further
    // down succeeds.
    doc.body.bodyTree.sections[doc.body.bodyTree.GetCount() - 1].header.text1 = QStringLiteral("новый");

    // Mode 0 stores into the existing file only.
    const QString absent = root + QStringLiteral("Work/Нет.adf");
    // The refusal has to leave no trace but one message: the file must not come into being, not
    // even empty.
    EXPECT_FALSE(doc.SerializeFile(absent, 0, false));
    EXPECT_FALSE(QFileInfo::exists(absent));
    EXPECT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(doc.SerializeFile(file, 0, false));
    // Any other mode creates the file (the library's paste).
    const QString pasted = root + QStringLiteral("Work/Копия.adf");
    EXPECT_TRUE(doc.SerializeFile(pasted, -100, false));
    // Storing under a new name also moves the document there, so its path is now the copy's.
    EXPECT_EQ(doc.GetPathName(), pasted);
    // Both files are read by separate documents, which shows that the new marker reached the disk
    // in mode 0 and in mode -100 alike.
    for (const QString& f : {file, pasted}) {
        CTervikDoc check;
        ASSERT_TRUE(check.LoadFile(f));
        EXPECT_EQ(Marker(check), QStringLiteral("новый"));
    }

    // A write-protected file opens read-only and is never stored into.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    // Taken after the successful store above, so these bytes already carry "новый"; the refused
    // store must leave them as they are.
    const QByteArray before = testenv::ReadFileBytes(file);
    CTervikDoc readOnly;
    ASSERT_TRUE(readOnly.SerializeFile(file, 1, false));
    EXPECT_EQ(readOnly.m_bReadOnly, 1);
    EXPECT_FALSE(readOnly.SerializeFile(file, 0, false));
    EXPECT_EQ(testenv::ReadFileBytes(file), before);
    // Gives the write permission back, since on some platforms a write-protected file cannot be
    // deleted or replaced.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The installation's own data (the samples every user's folders are set up
// from) is never written: program A opens such a template read-only and keeps
// no autosave copy beside it, program B refuses it as it refuses any
// write-protected file; a link into it leads to the same; a copy in the
// user's folders is the user's.
TEST_F(DocumentTest, TheInstallationsDataIsNeverWritten)
{
    const QString install = root + QStringLiteral("Install/");
    QDir(root).mkpath(QStringLiteral("Install/templates/Примеры"));
    // Made while programFolder does not yet point here. Once it does, the folder counts as the
    // installation's and a store into it is refused, so the sample, the link and the copy all have
    // to come first.
    const QString shipped = MakeFile(install + QStringLiteral("templates/Примеры/Образец.adf"), DocKindTemplate,
                                     QStringLiteral("образец"));
    const QString linked = root + QStringLiteral("Work/Ссылка.adf");
    // The link's own path lies in the user's Work folder and just its target is in the
    // installation, so a check of the path as given would miss it.
    ASSERT_TRUE(QFile::link(shipped, linked));
    const QString copy = root + QStringLiteral("Work/Образец.adf");
    ASSERT_TRUE(QFile::copy(shipped, copy));
    g_dataFolders.programFolder = install;
    const QByteArray before = testenv::ReadFileBytes(shipped);
    // The bytes show that the sample itself was not changed, the listing that nothing was added
    // beside it, such as an autosave copy.
    const QStringList installedBefore = ListTree(install);

    for (const QString& path : {shipped, linked}) {
        MessageRecorder messages;
        // The program is kept in two places, the current program and g_dataFolders.program. Both
        // are switched together here and below; otherwise the document could act partly as A and
        // partly as B.
        SetCurrentProgram(ProgramId::A);
        g_dataFolders.program = ProgramId::A;
        CTervikDoc doc;
        ASSERT_TRUE(doc.SerializeFile(path, 1, false)) << qPrintable(path);
        EXPECT_EQ(doc.m_bReadOnly, 1) << qPrintable(path);
        doc.body.bodyTree.sections[doc.body.bodyTree.GetCount() - 1].header.text1 = QStringLiteral("правка");
        // With the changed flag set, AutoSave has something to save, so its false comes from the
        // file being read-only and not from there being no edits.
        doc.m_bEditBufferChanged = 1;
        EXPECT_FALSE(doc.AutoSave()) << qPrintable(path);
        EXPECT_FALSE(doc.SerializeFile(path, 0, false)) << qPrintable(path);
        // Read-only applies to the file, not to the content: the edited document can still be
        // stored elsewhere. The second round of the loop stores over the file left by the first.
        EXPECT_TRUE(doc.SerializeFile(root + QStringLiteral("Work/Сохранено.adf"), -100, false)) << qPrintable(path);

        SetCurrentProgram(ProgramId::B);
        g_dataFolders.program = ProgramId::B;
        CTervikDoc inB;
        // Drops what program A's part reported, such as the refused store, so that the single
        // message counted below is program B's.
        messages.Clear();
        EXPECT_FALSE(inB.SerializeFile(path, 1, false)) << qPrintable(path);
        // The file, why (the installation's, whatever its rights) and how
        // to work on it: a copy.
        ASSERT_EQ(messages.Texts().size(), 1) << qPrintable(path);
        const QString said = messages.Texts()[0];
        // Matched up to the owner's name, which depends on the machine and the account running the
        // test.
        EXPECT_TRUE(said.startsWith(QStringLiteral("Не удалось открыть файл \"%1\".\nПричина: файл защищен от "
                                                   "записи: это файл из папки установки программы (владелец ")
                                        .arg(path)))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("Скопируйте файл"))) << said.toStdString();
        // Asking the owner for rights is no way out for an installed file, so that advice must not
        // appear beside the advice to copy it.
        EXPECT_FALSE(said.contains(QStringLiteral("попросите владельца"))) << said.toStdString();
    }
    EXPECT_EQ(testenv::ReadFileBytes(shipped), before);
    EXPECT_EQ(ListTree(install), installedBefore);

    SetCurrentProgram(ProgramId::A);
    g_dataFolders.program = ProgramId::A;
    CTervikDoc own;
    ASSERT_TRUE(own.SerializeFile(copy, 1, false));
    // The copy has the sample's content but lies outside programFolder, so it opens for writing
    // and a mode 0 store into it succeeds.
    EXPECT_EQ(own.m_bReadOnly, 0);
    own.body.bodyTree.sections[own.body.bodyTree.GetCount() - 1].header.text1 = QStringLiteral("своё");
    EXPECT_TRUE(own.SerializeFile(copy, 0, false));
    CTervikDoc check;
    ASSERT_TRUE(check.LoadFile(copy));
    EXPECT_EQ(Marker(check), QStringLiteral("своё"));
}

TEST_F(DocumentTest, OpenModeDecidesTheViewModeAtLoading)
{
    struct Case {
        int openMode;
        int stored;
        int viewMode; // root header val5 afterwards
        int composeMode;
        int highlight;
    };
    // Open mode 0 keeps the stored view mode, 1 forces 0, and 2 and 3 force 1. The compose mode
    // follows the resulting view mode, and the fields are highlighted for view mode 1 alone. So
    // {0, 2} stays at 2 without highlighting, while {2, 0} becomes 1 with it.
    const Case cases[] = {
        {0, 0, 0, 0, 0}, {0, 1, 1, 1, 1}, {0, 2, 2, 2, 0}, {1, 1, 0, 0, 0},
        {1, 2, 0, 0, 0}, {2, 0, 1, 1, 1}, {2, 2, 1, 1, 1}, {3, 1, 1, 1, 1},
    };
    const QString file = root + QStringLiteral("Work/Режим.adf");
    for (const Case& c : cases) {
        CTervikDoc maker;
        maker.body.InitNewTemplate(DocKindTemplate);
        // Saving writes the document's kind into the root header, so it is set to match the kind
        // the body was made with.
        maker.documentKind = DocKindTemplate;
        SetStoredViewMode(maker.body, c.stored);
        ASSERT_TRUE(maker.SaveFile(file));

        // Set before LoadFile, because the open mode is applied while loading; a document loaded
        // earlier would not show it.
        g_appState.openMode = c.openMode;
        CTervikDoc doc;
        ASSERT_TRUE(doc.LoadFile(file));
        EXPECT_EQ(StoredViewMode(doc.body), c.viewMode) << c.openMode << "/" << c.stored;
        EXPECT_EQ(doc.m_nComposeMode, c.composeMode) << c.openMode << "/" << c.stored;
        EXPECT_EQ(doc.highlightFields, c.highlight) << c.openMode << "/" << c.stored;
    }
}

TEST_F(DocumentTest, StartDocumentOfFileNew)
{
    // The markers differ from file to file, so the text found in the opened document tells which
    // of the four was chosen, even where two have the same kind.
    const QString last =
        MakeFile(root + QStringLiteral("Library/Последний.adf"), DocKindTemplate, QStringLiteral("last"));
    MakeFile(root + QStringLiteral("Register/Реестр.adf"), DocKindRegister, QStringLiteral("register"));
    MakeFile(root + QStringLiteral("Register/Выписка из реестра.adf"), DocKindExtract, QStringLiteral("extract"));
    MakeFile(root + QStringLiteral("Register/Контроль.adf"), DocKindTemplate, QStringLiteral("control"));
    struct Case {
        const char* name;
        int load;          // "LoadLastDocument"
        const char* file1; // the recent list's first entry
        int normterm;      // how the last run ended
        bool opens;
        const char* marker;
        int kind;
    };
    // The "@" is replaced by the full path of the last template, which is known only at run time.
    // An empty marker and kind 0 are fillers for the rows where nothing opens, and are not
    // compared there.
    const Case cases[] = {
        {"none", 0, "", 1, false, "", 0},
        {"last template", 1, "@", 1, true, "last", DocKindTemplate},
        {"last template by library-relative path", 1, "Последний.adf", 1, true, "last", DocKindTemplate},
        {"last template gone", 1, "/nowhere/Пропал.adf", 1, false, "", 0},
        {"register", 2, "", 1, true, "register", DocKindRegister},
        {"register extract", 3, "", 1, true, "extract", DocKindExtract},
        // The journal's own kind: no control-date update, no forced kind 5.
        {"control journal", 4, "", 1, true, "control", DocKindTemplate},
        {"unknown value", 5, "", 1, false, "", 0},
        {"after an abnormal end", 1, "@", 3, false, "", 0},
    };
    CSettingsStore store;
    for (const Case& c : cases) {
        store.SetNumber(QStringLiteral("LoadLastDocument"), uint32_t(c.load));
        // Set anew in each round, because OnNewDocument leaves 3 behind. Without this every row
        // after the first would run as if after an abnormal end and open nothing.
        store.SetNumber(QStringLiteral("normterm"), uint32_t(c.normterm));
        const QString file1 = QString::fromUtf8(c.file1) == QLatin1String("@") ? last : QString::fromUtf8(c.file1);
        // The recent list lies beside the settings section, so its key is made by putting "Recent
        // File List\File1" in place of "Settings" in the section's path.
        store.SetString(CSettingsStore::SettingsKeyPath().replace(QStringLiteral("Settings"),
                                                                  QStringLiteral("Recent File List\\File1")),
                        file1);
        MessageRecorder messages;
        CTervikDoc doc;
        EXPECT_EQ(doc.OnNewDocument(), c.opens) << c.name;
        // Holds whether or not a document opened. The value stays 3 while the program runs, so a
        // run that breaks off is recognised at the next start.
        EXPECT_EQ(store.GetNumber(QStringLiteral("normterm")), 3u) << c.name;
        if (c.opens) {
            EXPECT_EQ(Marker(doc), QString::fromUtf8(c.marker)) << c.name;
            EXPECT_EQ(int(doc.documentKind), c.kind) << c.name;
        }
    }

    // Only the first File New of a run reopens a document.
    store.SetNumber(QStringLiteral("normterm"), 1);
    store.SetNumber(QStringLiteral("LoadLastDocument"), 2);
    // The first call finds 1, opens the register page and leaves 3; the second finds that 3 and
    // opens nothing, as in the row for an abnormal end.
    CTervikDoc first, second;
    EXPECT_TRUE(first.OnNewDocument());
    EXPECT_FALSE(second.OnNewDocument());

    // Without a workspace folder no document opens.
    store.SetNumber(QStringLiteral("normterm"), 1);
    // The register page is still there and "LoadLastDocument" is still 2, so the missing workspace
    // folder is the one thing that can keep the document from opening.
    QDir(g_dataFolders.workspaceFolder).removeRecursively();
    CTervikDoc noWorkspace;
    EXPECT_FALSE(noWorkspace.OnNewDocument());
}

TEST_F(DocumentTest, RegisterControlAndArchivedPages)
{
    // Stored as an ordinary template on purpose: if opening forced the register kind, the kind
    // check below would show it.
    MakeFile(root + QStringLiteral("Register/Реестр.adf"), DocKindTemplate, QStringLiteral("register"));
    CSettingsStore store;
    store.SetNumber(QStringLiteral("normterm"), 3); // taken before the once-per-run test

    NewDocumentRequest registerRequest;
    registerRequest.page = NewDocumentRequest::Page::Register;
    NewDocumentRequest controlRequest;
    controlRequest.page = NewDocumentRequest::Page::Control;
    CTervikDoc registerPage;
    ASSERT_TRUE(registerPage.OnNewDocument(registerRequest));
    EXPECT_EQ(Marker(registerPage), QStringLiteral("register"));
    EXPECT_EQ(registerPage.documentKind, DocKindTemplate); // the file's own kind

    // Takes the place of the register and just notes the days it is asked to refresh, so the calls
    // can be counted and their dates checked.
    class Control : public IRegisterServices {
    public:
        void RefreshControlDates(CTervikDoc&, const QDateTime& day) override { days.append(day); }
        QList<QDateTime> days;
    } reg;
    // The setter returns the services used before. They are put back before the test ends, because
    // reg is a local object and the document class would be left with a pointer to it.
    IRegisterServices* previous = CTervikDoc::SetRegisterServices(&reg);
    CTervikDoc control;
    EXPECT_FALSE(control.OnNewDocument(controlRequest)); // no "Контроль.adf"
    MakeFile(root + QStringLiteral("Register/Контроль.adf"), DocKindTemplate, QStringLiteral("control"));
    CTervikDoc control2;
    ASSERT_TRUE(control2.OnNewDocument(controlRequest));
    // Unlike the register page, the control page does not keep the file's kind. The file was
    // stored as DocKindTemplate, and both the document and its root header now say DocKindControl.
    EXPECT_EQ(control2.documentKind, DocKindControl);
    EXPECT_EQ(StoredKind(control2.body), DocKindControl);
    // Two calls for two requests, though the first opened nothing: the dates are refreshed even
    // when the page's file is missing.
    ASSERT_EQ(reg.days.size(), 2);
    // The day passed on is the document's creation date at midnight, without the time of day.
    EXPECT_EQ(reg.days.at(1), QDateTime(control2.creationTime.date(), QTime(0, 0)));
    CTervikDoc::SetRegisterServices(previous);

    // An unreadable register or control page is reported and does not open,
    // like any file that cannot be read.
    for (const char* file : {"Реестр.adf", "Контроль.adf"}) {
        SCOPED_TRACE(file);
        const bool registerFile = QString::fromUtf8(file) == QStringLiteral("Реестр.adf");
        testenv::WriteFileBytes(root + QStringLiteral("Register/") + QString::fromUtf8(file), "испорчен");
        // The control request calls the services even when its page is broken, so the recording
        // object is put in again for this round.
        IRegisterServices* before = CTervikDoc::SetRegisterServices(&reg);
        MessageRecorder messages;
        CTervikDoc broken;
        EXPECT_FALSE(broken.OnNewDocument(registerFile ? registerRequest : controlRequest));
        EXPECT_EQ(messages.Texts().size(), 1);
        EXPECT_TRUE(broken.filePath.isEmpty());
        CTervikDoc::SetRegisterServices(before);
    }

    NewDocumentRequest archivedRequest;
    archivedRequest.archivedRecordId = 17;
    CTervikDoc archived;
    EXPECT_TRUE(archived.OnNewDocument(archivedRequest));
    EXPECT_EQ(archived.documentKind, DocKindArchived);
    // The page is open but its text is not loaded yet: the record number waits in
    // m_nRequestedArchivedId. LoadArchivedText turns it into the current id, as
    // EmptyRegisterAnswers shows for record 9.
    EXPECT_EQ(archived.m_nArchivedId, -1);
    EXPECT_EQ(archived.m_nRequestedArchivedId, 17);

    // A request is its own call's: the next File New without one builds the
    // ordinary new document, whatever the request before it asked for, also
    // when that document never opened (no "LoadLastDocument": no window).
    const DocumentKind fresh = CTervikDoc().documentKind;
    for (const NewDocumentRequest& asked : {registerRequest, controlRequest, archivedRequest}) {
        MessageRecorder messages; // the broken pages above are reported
        CTervikDoc before;
        // The result is ignored on purpose: the register and control pages fail here and the
        // archived one opens, and the next document must come out the same after either.
        before.OnNewDocument(asked);
        CTervikDoc next;
        EXPECT_FALSE(next.OnNewDocument());
        EXPECT_EQ(next.documentKind, fresh);
        EXPECT_EQ(next.m_nArchivedId, 0);
        EXPECT_EQ(next.m_nRequestedArchivedId, 0);
        EXPECT_TRUE(next.filePath.isEmpty());
    }
}

TEST_F(DocumentTest, UnavailableRegisterRefusesItsPages)
{
    // The register is probed only when the template database exists.
    ASSERT_TRUE(CDaoDatabase::CreateNew(root + QStringLiteral("Db/tables.mdb")));
    // The file exists but holds plain text, so the register fails when it is opened as a database
    // and not because it is absent.
    ASSERT_TRUE(testenv::WriteFileBytes(root + QStringLiteral("Register/registry.mdb"), "не база данных"));
    struct Case {
        NewDocumentRequest::Page page;
        const char* message;
    };
    const Case cases[] = {
        {NewDocumentRequest::Page::Register, "Реестр недоступен."},
        {NewDocumentRequest::Page::Control, "Контроль недоступен. Проверьте доступность файла реестра."},
    };
    for (const Case& c : cases) {
        // The recorder is there before the document, so the single message counted below also
        // shows that probing the register in the constructor says nothing by itself.
        MessageRecorder messages;
        CTervikDoc doc;
        EXPECT_EQ(doc.m_bRegisterDbMissing, 1);
        NewDocumentRequest request;
        request.page = c.page;
        EXPECT_FALSE(doc.OnNewDocument(request));
        // The text, then the file and the engine's reason.
        ASSERT_EQ(messages.Texts().size(), 1);
        const QString said = messages.Texts()[0];
        EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.message) + QStringLiteral("\nФайл: \"%1\"\nПричина: ")
                                                                     .arg(root + QStringLiteral("Register/registry.mdb"))))
            << said.toStdString();
        // The engine's reason comes after the fixed beginning, so it is looked for anywhere in the
        // text.
        EXPECT_TRUE(said.contains(QStringLiteral("не является базой данных"))) << said.toStdString();
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].icon, MsgIcon::Information);
    }
}

TEST_F(DocumentTest, TemplateDatabaseConnection)
{
    const QString tables = root + QStringLiteral("Db/tables.mdb");
    {
        CTervikDoc none;
        EXPECT_EQ(none.m_pTemplateDb, nullptr);
        // A constructor that finds no file leaves the pointer null and the flag at 0; the flag is
        // set by the explicit attempt to open.
        EXPECT_EQ(none.m_bTemplateDbMissing, 0);
        none.OpenTemplateDatabase();
        EXPECT_EQ(none.m_bTemplateDbMissing, 1);
    }
    ASSERT_TRUE(CDaoDatabase::CreateNew(tables));
    {
        // Lives in its own block, so that this document is gone before the file's permissions and
        // content are changed.
        CTervikDoc doc;
        ASSERT_NE(doc.m_pTemplateDb, nullptr);
        EXPECT_TRUE(doc.m_pTemplateDb->IsOpen());
        EXPECT_EQ(doc.m_bTemplateDbReadOnly, 0);
    }
    ASSERT_TRUE(QFile::setPermissions(tables, QFileDevice::ReadOwner));
    {
        CTervikDoc doc;
        ASSERT_NE(doc.m_pTemplateDb, nullptr);
        EXPECT_EQ(doc.m_bTemplateDbReadOnly, 1);
    }
    QFile::setPermissions(tables, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    testenv::WriteFileBytes(tables, "мусор");
    MessageRecorder messages;
    CTervikDoc doc;
    // A damaged file differs from an absent one: the constructor alone sets the flag here. The
    // explicit call then tries again, and the two attempts together must give exactly one message.
    EXPECT_EQ(doc.m_bTemplateDbMissing, 1);
    doc.OpenTemplateDatabase();
    EXPECT_EQ(messages.Texts(), QStringList({QStringLiteral("Не удалось открыть базу данных.\nФайл: \"%1\"\nПричина: файл базы данных поврежден или не является базой данных (file is not a database).\n"
                                                            "Документ открыт без нее: значения из ее таблиц в него не "
                                                            "подставляются.")
                                                 .arg(tables)}));
}

TEST_F(DocumentTest, TextEditModeKeepsTheChangedPage)
{
    // Declared before the document, so it is destroyed after it and the attached pointer stays
    // valid throughout.
    View view;
    CTervikDoc doc;
    EXPECT_FALSE(doc.IsModified());
    doc.AttachView(&view);
    // The document itself has not been changed; its modified state comes from the attached view,
    // which reports a dirty page.
    EXPECT_TRUE(doc.IsModified());
    doc.documentKind = DocKindTemplate;

    // True means that the caller may go on, not that something was kept: the page text in the root
    // header is still empty.
    EXPECT_TRUE(doc.SaveModified()); // not in the text-edit mode
    EXPECT_TRUE(doc.body.bodyTree.header.text4.isEmpty());

    SetStoredViewMode(doc.body, ViewModeEditText);
    // For these two kinds the page is not taken over even in the text-edit mode, and the call
    // still succeeds.
    for (DocumentKind kind : {DocKindRegister, DocKindExtract}) {
        doc.documentKind = kind;
        EXPECT_TRUE(doc.SaveModified());
        EXPECT_TRUE(doc.body.bodyTree.header.text4.isEmpty()) << int(kind);
    }
    doc.documentKind = DocKindTemplate;
    EXPECT_TRUE(doc.SaveModified());
    // Now both conditions hold, the mode and the kind, so the view's HTML lands in text4 of the
    // root header and the document is marked as changed.
    EXPECT_EQ(doc.body.bodyTree.header.text4, QStringLiteral("<P>правка</P>"));
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    doc.DetachView(&view);
    EXPECT_EQ(doc.GetFirstView(), nullptr);
}

TEST_F(DocumentTest, RegistrationDataInTheFourthSection)
{
    CTervikDoc doc;
    doc.body.InitNewTemplate(DocKindTemplate);
    // A new template has four settings sections. Removing index 3 takes away the one that holds
    // the registration.
    doc.body.settingsTree.sections.RemoveAt(3);
    ASSERT_EQ(doc.body.settingsTree.GetCount(), 3);
    // Values that no default would give, so it shows that GetRegistration leaves its output
    // arguments alone when there is no registration.
    int id = -5;
    QDateTime date(QDate(2001, 2, 3), QTime(4, 5));
    EXPECT_TRUE(doc.GetRegistration(id, date).isEmpty());
    EXPECT_EQ(id, -5);
    EXPECT_EQ(date, QDateTime(QDate(2001, 2, 3), QTime(4, 5)));

    const QDateTime when(QDate(2024, 3, 15), QTime(0, 0));
    doc.SetRegistration(12, QStringLiteral("12/А"), when);
    ASSERT_EQ(doc.body.settingsTree.GetCount(), 4);
    EXPECT_EQ(doc.GetRegistration(id, date), QStringLiteral("12/А"));
    EXPECT_EQ(id, 12);
    EXPECT_EQ(date, when);

    CTervikDoc bare; // gaps are filled with empty sections
    bare.SetRegistration(1, QStringLiteral("1"), when);
    // The tree starts empty. Registration belongs at index 3, so sections 0 to 2 are added as well
    // and the count becomes 4.
    EXPECT_EQ(bare.body.settingsTree.GetCount(), 4);
}

TEST_F(DocumentTest, DialogsCopiedFromTheWizard)
{
    CTervikDoc doc;
    // A page from before the copying. The count of 2 below shows that it was replaced; had the new
    // pages been appended, there would be 3.
    doc.body.dialogTree.sections.Add()->header.text1 = QStringLiteral("старая");
    CShell wizard;
    for (const char* name : {"Стороны", "Предмет"}) {
        CRaz& page = *wizard.sections.Add();
        page.header.text1 = QString::fromUtf8(name);
        page.paragraphs.Add()->header.text2 = QStringLiteral("ответ");
    }
    doc.CopyDialogsFrom(wizard);
    ASSERT_EQ(doc.body.dialogTree.GetCount(), 2);
    EXPECT_EQ(doc.body.dialogTree.sections[1].header.text1, QStringLiteral("Предмет"));
    // Changed after the copying: the document must keep the old answer, which proves that
    // paragraphs were copied as well and are not shared with the wizard.
    wizard.sections[0].paragraphs[0].header.text2 = QStringLiteral("изменён");
    EXPECT_EQ(doc.body.dialogTree.sections[0].paragraphs[0].header.text2, QStringLiteral("ответ"));
}

TEST_F(DocumentTest, EmptyRegisterAnswers)
{
    CTervikDoc doc;
    // A leftover caption, to show that building the query clears it even when there is no register
    // to query.
    doc.m_extractCaption = QStringLiteral("старое");
    EXPECT_TRUE(doc.BuildRegisterQuery().sql.isEmpty());
    EXPECT_TRUE(doc.m_extractCaption.isEmpty());
    doc.SetNextRegisterNumber();
    // Without a register program A starts numbering at 1, while program B, further down, leaves
    // the number at 0 and the text empty.
    EXPECT_EQ(doc.m_nRegNumber, 1);
    EXPECT_EQ(doc.registrationNumber, QStringLiteral("1"));
    EXPECT_FALSE(doc.StoreArchivedText(5, QStringLiteral("текст")));
    // Nothing was modified, so there is nothing to store and the call succeeds, although storing
    // directly has just failed.
    EXPECT_TRUE(doc.SaveArchivedTextIfModified());

    doc.m_nRequestedArchivedId = 9;
    EXPECT_TRUE(doc.LoadArchivedText(9, 0).isEmpty());
    EXPECT_EQ(doc.documentKind, DocKindArchived);
    EXPECT_EQ(doc.m_nArchivedId, 9);
    // Loading moves the number from the request to the current id and clears the request, even
    // though the text comes back empty.
    EXPECT_EQ(doc.m_nRequestedArchivedId, 0);

    SetCurrentProgram(ProgramId::B);
    // Created after the switch to program B, where the same loading gives the document the kind
    // DocKindArchivedText instead of DocKindArchived.
    CTervikDoc b;
    b.SetNextRegisterNumber();
    EXPECT_EQ(b.m_nRegNumber, 0);
    EXPECT_TRUE(b.registrationNumber.isEmpty());
    EXPECT_TRUE(b.LoadArchivedText(3, 0).isEmpty());
    EXPECT_EQ(b.documentKind, DocKindArchivedText);
}
