// The library operations on real files in temporary library folders: where new
// items go, new templates, folders and binders, rename, delete, copy and paste,
// adding existing files and the start of the Word converter, with the user's
// answers and the open documents scripted.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <set>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "librarytestutil.h"
#include "library/bindertables.h"
#include "library/libraryoperations.h"
#include "library/librarytree.h"
#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/recordset.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "platform/sharedfilelock.h"
#include "document/tervikdoc.h"
#include "document/treeclipboard.h"

namespace library_ops_test {

QString U(const char* text) { return QString::fromUtf8(text); }

// The window's dialogs, answered from a script and recorded.
class FakePrompts : public ILibraryPrompts {
public:
    void Message(const QString& text) override { messages << text; }
    // The same answer goes to every question until the test changes it; the recorded text shows
    // which question was asked, and an empty list that none was.
    bool AskYesNo(const QString& text) override
    {
        questions << text;
        return answerYes;
    }
    // Hands over the typed text even when the dialog is cancelled. An operation that used the text
    // without looking at the result would be caught by the cancelled cases.
    bool PromptText(const QString& caption, const QString& label, const QString& initial, QString* text) override
    {
        prompts << caption + QLatin1Char('|') + label + QLatin1Char('|') + initial;
        *text = typed;
        return promptOk;
    }
    // The refusal check handed to the dialog is ignored here, so a forbidden name gets past the
    // dialog. That lets the tests reach the check the operation makes by itself.
    bool NewTemplateDialog(QString* name, int* layoutButton, QString* copyFrom, const NewTemplateRefusal&) override
    {
        // Counted rather than recorded as text; program B's tests use it to show that this dialog
        // stays closed and the plain name prompt is used.
        ++newDialogs;
        *name = typed;
        *layoutButton = layout;
        *copyFrom = copySource;
        return promptOk;
    }
    // The answer is 0 for cancel, 1 for taking the item out of the library and 2 for deleting its
    // file too.
    int AskExcludeOrDelete(const QString& question) override
    {
        questions << question;
        return excludeChoice;
    }
    bool ChooseFileToAdd(const QString& title, const QString& filter, const QString& startFolder,
                         QString* path) override
    {
        // The start folder is recorded apart from title and filter, because it is a temporary path
        // that differs in each run while the other two can be compared as fixed text.
        fileDialog = title + QLatin1Char('|') + filter;
        fileDialogFolder = startFolder;
        *path = chosenFile;
        return promptOk;
    }
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        // The call is recorded before the answer is given, so a start that fails is recorded as
        // well. Joining with a bar keeps arguments apart that contain blanks.
        started << program + QLatin1Char('|') + arguments.join(QLatin1Char('|'));
        return startOk;
    }

    QStringList messages, questions, prompts, started;
    QString typed, chosenFile, fileDialog, fileDialogFolder;
    // promptOk answers three dialogs alike: the text prompt, the new template dialog and the file
    // dialog.
    bool promptOk = true, answerYes = true, startOk = true;
    // 1035 picks the contract layout that LayoutPath names; the test that sets 1036 gets the
    // supplementary agreement's layout instead.
    int layout = 1035, excludeChoice = 0, newDialogs = 0;
    QString copySource; // a template picked to copy; empty: the layout
};

// Program A's open documents: a set of names, the active one and what was done to it.
class FakeDocuments : public ILibraryOpenDocuments {
public:
    bool HasOpenDocuments() override { return !open.empty(); }
    // Finds the document whatever its letter case and makes it the active one. Closing and
    // renaming work on the active document, so a successful call of this has to come before them.
    bool ActivateOpenDocument(const QString& name) override
    {
        for (const QString& doc : open)
            if (doc.compare(name, Qt::CaseInsensitive) == 0) {
                // Keeps the spelling found in the set and not the one asked for; the close erases
                // by exact text and would miss the entry otherwise.
                active = doc;
                return true;
            }
        return false;
    }
    // A close that is not allowed leaves the document open and returns false, as when a user
    // cancels it. The operation must then leave file and item alone.
    bool CloseActiveDocument() override
    {
        if (!closeAllowed)
            return false;
        open.erase(active);
        return true;
    }
    // Writes one line per rename: the active name, the new path and the title, with "|copy" at the
    // end only when the autosave copy is to move too.
    void RenameActiveDocument(const QString& newPath, const QString& title, bool moveAutosaveCopy) override
    {
        renamed << active + QLatin1Char('>') + newPath + QLatin1Char('|') + title
                       + (moveAutosaveCopy ? QStringLiteral("|copy") : QString());
    }
    void ActivateMainWindow() override { ++mainActivations; }

    std::set<QString> open;
    QString active;
    bool closeAllowed = true;
    QStringList renamed;
    int mainActivations = 0;
};

using libtest::Outline;

using libtest::Find;

// The content is plain text and no real template. That is enough where an operation moves or
// copies bytes; tests whose operation loads the document use MakeTemplate.
bool WriteText(const QString& path, const char* text) { return testenv::WriteFileBytes(path, QByteArray(text)); }

class LibraryOpsTest : public ::testing::Test {
public:
    // Puts the library into the map by hand instead of scanning for it, so the operations find its
    // folder by the current library name. Each folder is a temporary one of its own, which shows
    // where a file has really gone.
    void SetUp() override
    {
        library = testenv::MakeTempFolder(QStringLiteral("lib"));
        g_dataFolders.libraryMap.insert(U("Моя библиотека"), library);
        g_dataFolders.libraryName = U("Моя библиотека");
        // Deliberately not the library's parent: new templates go where their items point.
        g_dataFolders.templatesFolder = testenv::MakeTempFolder(QStringLiteral("templates"));
        g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("register"));
        g_dataFolders.privateDataFolder = testenv::MakeTempFolder(QStringLiteral("private"));
        g_dataFolders.programFolder = testenv::MakeTempFolder(QStringLiteral("program"));
        // The former documents object is kept and put back in TearDown. The global would otherwise
        // point at a member of a fixture that no longer exists.
        previousDocuments = SetLibraryOpenDocuments(&documents);
    }
    void TearDown() override { SetLibraryOpenDocuments(previousDocuments); }

    // The program is held in three places: the current program, the folder settings and the
    // fixture's own value, which Ops passes on. They have to change together, or paths and
    // behaviour would belong to different programs.
    void UseProgramB()
    {
        SetCurrentProgram(ProgramId::B);
        g_dataFolders.program = ProgramId::B;
        program = ProgramId::B;
    }

    // Makes a new object for each call, so nothing can carry over inside it. What lasts between
    // two operations is the tree, the prompts, the files and the clipboard.
    LibraryOperations Ops(LibraryWindowMode mode = LibraryModeTemplates)
    {
        return LibraryOperations(tree, prompts, mode, false, program);
    }

    // П (folder) with the template а and the folder В; the template т on top.
    void LoadSmallTree()
    {
        // In outlines this tree reads "П:0[а:6 В:0] т:6": label, colon, picture number, and the
        // children in brackets. 0 is a closed folder, 3 an open one, 6 a template and 9 a binder.
        LibraryTreeItem* folder = tree.AddItem(nullptr, U("П"), LibraryTreeModel::Position::Last, nullptr,
                                               LibraryImageFolder, QString(), QString());
        tree.AddItem(folder, U("а"), LibraryTreeModel::Position::Last, nullptr, LibraryImageTemplate, QString(),
                     QString());
        tree.AddItem(folder, U("В"), LibraryTreeModel::Position::Last, nullptr, LibraryImageFolder, QString(),
                     QString());
        tree.AddItem(nullptr, U("т"), LibraryTreeModel::Position::Last, nullptr, LibraryImageTemplate, QString(),
                     QString());
    }

    // The folder string says where the item's file lies, apart from the item's place in the tree.
    // Empty means the library's own folder.
    LibraryTreeItem* AddTemplateItem(const QString& label, const QString& folder = QString())
    {
        return tree.AddItem(nullptr, label, LibraryTreeModel::Position::Last, nullptr, LibraryImageTemplate,
                            QString(), folder);
    }

    // A real template file of the kind.
    void MakeTemplate(const QString& path, int kind = 3)
    {
        // Kind 3 makes a template and kind 2 a binder. The file can be loaded again, which plain
        // text from WriteText cannot.
        CTervikDoc document;
        ASSERT_TRUE(document.CreateTemplateFile(kind, path)) << path.toStdString();
    }

    QString LayoutPath() { return g_dataFolders.privateDataFolder + U("Макет договора.adf"); }

    // Lists folders too, so a stray one fails a comparison. Hidden files do not appear, since the
    // filter does not ask for them.
    QStringList Files(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    QString library;
    ProgramId program = ProgramId::A;
    LibraryTreeModel tree;
    FakePrompts prompts;
    FakeDocuments documents;
    ILibraryOpenDocuments* previousDocuments = nullptr;
    // Catches messages that go through the notifier and not through the window's prompts. The
    // binder database errors and a paste that cannot be written arrive here.
    MessageRecorder notices;
};

// ---------------------------------------------------------------------------
// Where new items go

struct PlacementCase {
    const char* what;
    const char* selected; // label, or "" for none
    // Takes the fixture as an argument, so one table can hold different operations and run them
    // against the test's own tree.
    std::function<void(LibraryOpsTest&)> run;
    // The tree expected afterwards in the notation of Outline, including picture changes of the
    // folder that receives the item.
    const char* outline;
};

// Runs the different ways to add an item against the same small tree. They disagree on two points:
// whether a selected folder receives the item or gets it as a neighbour, and whether the receiving
// folder's picture changes to open.
TEST_F(LibraryOpsTest, NewItemsGoIntoOrBesideTheSelection)
{
    const auto newTemplateA = [](LibraryOpsTest& t) { t.Ops().OnNewTemplate(); };
    const auto newFolder = [](LibraryOpsTest& t) { t.Ops().OnNewFolder(); };
    const auto newTemplateB = [](LibraryOpsTest& t) {
        t.UseProgramB();
        t.Ops().OnNewTemplate();
    };
    // Fills the clipboard directly, without a copy from the tree, so the selection is free to mark
    // the place for the paste.
    const auto paste = [](LibraryOpsTest& t) {
        CTervikDoc held;
        held.body.InitNewTemplate(3);
        g_treeClipboard.SetTemplate(held, U("Нов"));
        t.Ops().OnPaste();
    };
    const auto addFile = [](LibraryOpsTest& t) {
        // No such file is made: adding a template needs only its path as long as no item bears the
        // label.
        t.prompts.chosenFile = t.library + U("Новый.adf");
        t.Ops().OnAddTemplates();
    };
    const std::vector<PlacementCase> cases = {
        // Program A's New: into, no picture changes.
        {"new A, folder", "П", newTemplateA, "П:0[Новый:6 а:6 В:0] т:6"},
        {"new A, template", "а", newTemplateA, "П:0[а:6 Новый:6 В:0] т:6"},
        {"new A, nothing", "", newTemplateA, "П:0[а:6 В:0] т:6 Новый:6"},
        // New folder: beside; the folder that receives it shows open.
        {"folder, top folder", "П", newFolder, "П:0[а:6 В:0] Новый:0 т:6"},
        {"folder, inner folder", "В", newFolder, "П:3[а:6 В:0 Новый:0] т:6"},
        {"folder, template", "а", newFolder, "П:0[а:6 Новый:0 В:0] т:6"},
        // Program B's New: into, the folder shows open.
        {"new B, folder", "В", newTemplateB, "П:0[а:6 В:3[Новый:6]] т:6"},
        {"new B, template", "т", newTemplateB, "П:0[а:6 В:0] т:6 Новый:6"},
        // Paste: beside, the receiving folder shows open.
        {"paste, inner folder", "В", paste, "П:3[а:6 В:0 Нов (копия):6] т:6"},
        {"paste, template", "а", paste, "П:0[а:6 Нов (копия):6 В:0] т:6"},
        // An added file: into, no picture changes.
        {"add, inner folder", "В", addFile, "П:0[а:6 В:0[Новый:6]] т:6"},
        {"add, nothing", "", addFile, "П:0[а:6 В:0] т:6 Новый:6"},
    };
    // Written once, since the loop empties the library folder but not the private folder where the
    // layout lies.
    ASSERT_TRUE(WriteText(LayoutPath(), "layout"));
    LibraryOpsTest& t = *this;
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The selection is cleared before the items are, because the tree owns its items and the
        // pointer would be left dangling.
        tree.selected = nullptr;
        tree.Root()->children.clear();
        QDir(library).removeRecursively();
        QDir().mkpath(library);
        // Some cases switch to program B, so all three places are set back to A before each case.
        program = ProgramId::A;
        SetCurrentProgram(ProgramId::A);
        g_dataFolders.program = ProgramId::A;
        LoadSmallTree();
        t.tree.selected = *c.selected ? Find(t.tree.Root(), U(c.selected)) : nullptr;
        t.prompts.typed = U("Новый");
        // Read after the small tree is loaded, as its four items have used up numbers of their
        // own.
        const int before = t.tree.m_nextItemData;
        c.run(t);
        // For example, with В selected a new folder goes beside it inside П, and П turns from 0 to
        // 3: "П:3[а:6 В:0 Новый:0] т:6". A file added in the same spot goes into В and changes no
        // picture.
        EXPECT_EQ(Outline(t.tree.Root()), U(c.outline));
        EXPECT_TRUE(t.prompts.messages.isEmpty()) << t.prompts.messages.join(U("; ")).toStdString();
        ASSERT_NE(t.tree.selected, nullptr);
        // The common start "Нов" fits both the typed name and the pasted "Нов (копия)".
        EXPECT_TRUE(t.tree.selected->label.startsWith(U("Нов")));
        // The new item gets the next free number, and the counter moves on by exactly one. A
        // number given out twice, or an item made and dropped on the way, would show here.
        EXPECT_EQ(t.tree.selected->itemData, before);
        EXPECT_EQ(t.tree.m_nextItemData, before + 1);
    }
}

// ---------------------------------------------------------------------------
// New template (program A)

TEST_F(LibraryOpsTest, NewTemplateCopiesTheChosenLayoutIntoTheLibraryFolder)
{
    // Only the layout of button 1036 exists here, so a copy of the default layout would fail and
    // be reported.
    ASSERT_TRUE(WriteText(g_dataFolders.privateDataFolder + U("Макет допсоглашения.adf"), "supplement"));
    // The blanks around the name are kept in the label and in the file name, since the two have to
    // match for the item to find its file.
    prompts.typed = U(" Договор поставки ");
    prompts.layout = 1036;
    Ops().OnNewTemplate();
    const QString made = library + U(" Договор поставки .adf");
    EXPECT_EQ(testenv::ReadFileBytes(made), QByteArray("supplement"));
    // The templates folder is deliberately another one than the library's folder, so a file that
    // landed there would be seen.
    EXPECT_TRUE(Files(g_dataFolders.templatesFolder).isEmpty());
    ASSERT_NE(tree.selected, nullptr);
    EXPECT_EQ(tree.selected->label, U(" Договор поставки "));
    // An empty folder string is right for a file directly in the library's folder.
    EXPECT_EQ(tree.FolderOf(tree.selected), QString());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// A template picked in the library to copy is the new template's source instead
// of the layout; a picked file that has gone is reported and nothing is made.
TEST_F(LibraryOpsTest, NewTemplateCopiesAPickedTemplateInsteadOfTheLayout)
{
    // The layout is present with other bytes, so the copied content tells which of the two sources
    // was used.
    ASSERT_TRUE(WriteText(LayoutPath(), "layout"));
    const QString picked = testenv::MakeTempFolder(U("other")) + U("Образец.adf");
    ASSERT_TRUE(WriteText(picked, "sample"));
    prompts.typed = U("Копия");
    prompts.copySource = picked;
    Ops().OnNewTemplate();
    EXPECT_EQ(testenv::ReadFileBytes(library + U("Копия.adf")), QByteArray("sample"));
    EXPECT_EQ(Outline(tree.Root()), U("Копия:6"));
    EXPECT_TRUE(prompts.messages.isEmpty());

    // The copy source stays set to the file that is now gone. Falling back on the layout would
    // make a template the user did not ask for, so the failure has to be reported and nothing
    // added.
    QFile::remove(picked);
    prompts.typed = U("Вторая");
    Ops().OnNewTemplate();
    EXPECT_EQ(Outline(tree.Root()), U("Копия:6"));
    EXPECT_FALSE(QFile::exists(library + U("Вторая.adf")));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith(U("Не удалось открыть файл"))) << prompts.messages[0].toStdString();
}

// Cancelling and an empty name end silently, while a forbidden character or a missing layout gives
// one message. In each case neither an item nor a file may appear, so the tree and folder need no
// reset between cases.
TEST_F(LibraryOpsTest, NewTemplateRefusalsChangeNothing)
{
    ASSERT_TRUE(WriteText(LayoutPath(), "layout"));
    struct Case {
        const char* what;
        const char* typed;
        bool ok;
        bool layoutPresent;
        const char* message; // start of the message, "" for none
    };
    const Case cases[] = {
        {"cancelled", "Д", false, true, ""},
        {"empty", "", true, true, ""},
        {"forbidden character", "Д:1", true, true, "Название элемента библиотеки не должно содержать"},
        {"missing layout", "Д", true, false, "Не удалось открыть файл"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The layout is never written again, so the case without it has to stay last in the table.
        if (!c.layoutPresent)
            QFile::remove(LayoutPath());
        prompts.messages.clear();
        prompts.typed = U(c.typed);
        prompts.promptOk = c.ok;
        Ops().OnNewTemplate();
        EXPECT_EQ(Outline(tree.Root()), QString());
        EXPECT_TRUE(Files(library).isEmpty());
        // Only the start of the message is compared, because the rest may hold a path or a reason
        // that depends on the system.
        if (*c.message) {
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_TRUE(prompts.messages[0].startsWith(U(c.message))) << prompts.messages[0].toStdString();
        } else {
            EXPECT_TRUE(prompts.messages.isEmpty());
        }
    }
}

// Three situations are told apart: a file without an item, an item with its file, and an item
// whose file is gone. A file at the new path refuses the name in either case; an item alone does
// not.
TEST_F(LibraryOpsTest, NewTemplateWithATakenNameOrAnUntrackedFile)
{
    ASSERT_TRUE(WriteText(LayoutPath(), "layout"));
    const QStringList refusal{U("Шаблон уже существует.\n\nВыберите другое название для нового шаблона.")};
    // A file that no item bears (left behind by «Исключить») refuses the
    // name: it is neither taken over as the new template nor overwritten.
    ASSERT_TRUE(WriteText(library + U("Сирота.adf"), "orphan"));
    prompts.typed = U("Сирота");
    Ops().OnNewTemplate();
    EXPECT_EQ(Outline(tree.Root()), QString());
    EXPECT_EQ(testenv::ReadFileBytes(library + U("Сирота.adf")), QByteArray("orphan"));
    EXPECT_EQ(prompts.messages, refusal);

    // A free name: the layout is copied and the item added.
    prompts.messages.clear();
    // This name stays typed for the two further calls below, which meet it first with its file and
    // then without.
    prompts.typed = U("Д");
    Ops().OnNewTemplate();
    EXPECT_EQ(Outline(tree.Root()), U("Д:6"));
    EXPECT_EQ(testenv::ReadFileBytes(library + U("Д.adf")), QByteArray("layout"));
    EXPECT_TRUE(prompts.messages.isEmpty());

    // Now the label is in the tree and its file exists: refused.
    Ops().OnNewTemplate();
    EXPECT_EQ(Outline(tree.Root()), U("Д:6"));
    EXPECT_EQ(prompts.messages, refusal);

    // A label in the tree without its file: a second item and the layout copied.
    QFile::remove(library + U("Д.adf"));
    prompts.messages.clear();
    Ops().OnNewTemplate();
    EXPECT_EQ(Outline(tree.Root()), U("Д:6 Д:6"));
    EXPECT_EQ(testenv::ReadFileBytes(library + U("Д.adf")), QByteArray("layout"));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// The file is made before the item. A copy that fails must therefore leave the tree empty.
TEST_F(LibraryOpsTest, NewTemplateThatCannotBeWrittenIsReportedAndNotAdded)
{
    ASSERT_TRUE(WriteText(LayoutPath(), "layout"));
    // A missing folder stops the write for every user, root included.
    ASSERT_TRUE(QDir(library).removeRecursively());
    prompts.typed = U("Д");
    Ops().OnNewTemplate();
    EXPECT_EQ(Outline(tree.Root()), QString());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith(U("Не удалось скопировать файл"))) << prompts.messages[0].toStdString();
}

// ---------------------------------------------------------------------------
// New folder, program B's New and binders

TEST_F(LibraryOpsTest, NewFolderTakesAnyTextAndWritesNothing)
{
    prompts.typed = U("Папка: \"всё\" / прочее?");
    Ops().OnNewFolder();
    EXPECT_EQ(Outline(tree.Root()), U("Папка: \"всё\" / прочее?:0"));
    EXPECT_EQ(prompts.prompts, QStringList{U(" Новая папка| Название новой папки |")});
    EXPECT_TRUE(Files(library).isEmpty());

    // Tries first a cancelled prompt with text in it and then a confirmed prompt without text.
    // Neither may add a folder to the one made above.
    for (const bool ok : {false, true}) {
        prompts.promptOk = ok;
        prompts.typed = ok ? QString() : U("Другая");
        Ops().OnNewFolder();
        EXPECT_EQ(tree.Root()->children.size(), 1u);
    }
}

// Program B asks only for a name and builds the file from the document kind, where program A
// copies a layout. An existing file leads to a question instead of a refusal.
TEST_F(LibraryOpsTest, ProgramBNewAsksForTheNameAndMakesTheKindsDefaultFile)
{
    UseProgramB();
    prompts.typed = U("Письмо");
    Ops().OnNewTemplate();
    EXPECT_EQ(prompts.newDialogs, 0);
    EXPECT_EQ(prompts.prompts, QStringList{U(" Новый шаблон| Название нового шаблона|")});
    EXPECT_EQ(Outline(tree.Root()), U("Письмо:6"));
    CTervikDoc loaded;
    ASSERT_TRUE(loaded.LoadFile(library + U("Письмо.adf")));
    EXPECT_EQ(loaded.documentKind, 3);

    // Replacing an existing file is asked; No keeps everything.
    ASSERT_TRUE(WriteText(library + U("Письмо.adf"), "old"));
    prompts.answerYes = false;
    Ops().OnNewTemplate();
    EXPECT_EQ(prompts.questions, QStringList{U("Шаблон с таким названием уже существует. Заменить его?")});
    EXPECT_EQ(testenv::ReadFileBytes(library + U("Письмо.adf")), QByteArray("old"));
    EXPECT_EQ(tree.Root()->children.size(), 1u);
}

// A binder consists of a template file, a table of its name in the register database and an item.
// The name may have 64 characters at most.
TEST_F(LibraryOpsTest, ProgramBNewBinderMakesFileAndTableAndChecksTheLength)
{
    UseProgramB();
    // The database has to exist beforehand, because making a binder does not create it.
    ASSERT_TRUE(CDaoDatabase::CreateNew(g_dataFolders.registerFolder + U("archives.mdb")));
    // The letter takes two bytes in UTF-8, so the 64 letters accepted below are 128 bytes. The
    // limit counts characters, not bytes.
    prompts.typed = QString(65, QChar(0x0416));
    Ops(LibraryModeBinders).OnNewTemplate();
    EXPECT_EQ(prompts.messages,
              QStringList{U("Название учетного документа (подшивки) не должно содержать более 64-х символов")});
    EXPECT_EQ(prompts.prompts, QStringList{U(" Новая подшивка| Название новой подшивки|")});
    EXPECT_EQ(Outline(tree.Root()), QString());

    prompts.typed = QString(64, QChar(0x0416));
    Ops(LibraryModeBinders).OnNewTemplate();
    EXPECT_EQ(Outline(tree.Root()), prompts.typed + U(":9"));
    CTervikDoc loaded;
    // Binder files go into the register folder and not into the library's, and load as kind 2.
    ASSERT_TRUE(loaded.LoadFile(g_dataFolders.registerFolder + prompts.typed + U(".adf")));
    EXPECT_EQ(loaded.documentKind, 2);
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(g_dataFolders.registerFolder + U("archives.mdb")));
    EXPECT_EQ(db.GetTableNames(), QStringList{prompts.typed});
}

// Without the table the binder's records would have no place, so neither item nor file may be left
// behind. The database must not appear either: an empty new one could pass for the real one.
TEST_F(LibraryOpsTest, BinderWhoseTableCannotBeMadeIsNotMade)
{
    UseProgramB();
    // No binder database: it is reported, never created, and no binder appears.
    prompts.typed = U("Входящие");
    Ops(LibraryModeBinders).OnNewTemplate();
    // The message comes through the notifier and names the database path and the table that was
    // not made.
    EXPECT_EQ(notices.Texts(), QStringList{U("Не удалось открыть базу данных.\nФайл: \"%1\"\nПричина: файла нет.\n"
                                             "Таблица подшивки \"Входящие\" в ней не создана.")
                                               .arg(g_dataFolders.GetRegisterDbPath())});
    EXPECT_EQ(Outline(tree.Root()), QString());
    EXPECT_TRUE(Files(g_dataFolders.registerFolder).isEmpty());
}

// ---------------------------------------------------------------------------
// Rename

TEST_F(LibraryOpsTest, RenameMovesTheFileAndFollowsTheOpenDocument)
{
    ASSERT_TRUE(QDir(library).mkdir(U("Sub")));
    ASSERT_TRUE(WriteText(library + U("Sub/Старый.adf"), "x"));
    tree.selected = AddTemplateItem(U("Старый"), U("Sub"));
    // Spelled in small letters, unlike the item, because open documents are found without regard
    // to letter case.
    documents.open = {U("старый")};
    prompts.typed = U("Новый");
    Ops().OnRename();
    EXPECT_EQ(prompts.prompts, QStringList{U(" Изменение названия| Название шаблона|Старый")});
    EXPECT_EQ(Outline(tree.Root()), U("Новый:6"));
    EXPECT_EQ(tree.FolderOf(tree.selected), U("Sub"));
    EXPECT_EQ(Files(library + U("Sub")), QStringList{U("Новый.adf")});
    // The line begins with the document's own spelling, then gives the new path and title. Its
    // ending shows that a template's autosave copy moves with it.
    EXPECT_EQ(documents.renamed, QStringList{U("старый>") + library + U("Sub/Новый.adf|Новый|copy")});
    EXPECT_TRUE(prompts.questions.isEmpty());
}

// Goes through the outcomes of a rename with real files before and after. A question is asked only
// if something already stands at the new name, and whenever the move does not happen the label
// stays as it was.
TEST_F(LibraryOpsTest, RenameCases)
{
    struct Case {
        const char* what;
        const char* typed;
        std::vector<const char*> filesBefore; // "name=content"
        bool answerYes;
        const char* label;                    // the label afterwards
        std::vector<const char*> filesAfter;  // "name=content", sorted by name
        bool asked;
        const char* message;                  // start of the message, "" for none
    };
    // Names that differ only in letter case are two files here, so д to Д is an ordinary move
    // unless Д.adf exists too. An item whose file is missing may still be renamed: only its label
    // changes.
    const std::vector<Case> cases = {
        {"own name", "д", {"д.adf=1"}, true, "д", {"д.adf=1"}, false, ""},
        {"empty name changes nothing", "", {"д.adf=1"}, true, "д", {"д.adf=1"}, false, ""},
        {"forbidden character", "д?", {"д.adf=1"}, true, "д", {"д.adf=1"}, false, "Название элемента"},
        {"case only, no other file", "Д", {"д.adf=1"}, true, "Д", {"Д.adf=1"}, false, ""},
        // Another file differing only in letter case is another file here.
        {"case only onto another file, No", "Д", {"д.adf=1", "Д.adf=2"}, false, "д", {"Д.adf=2", "д.adf=1"}, true, ""},
        {"onto another file, Yes", "е", {"д.adf=1", "е.adf=2"}, true, "е", {"е.adf=1"}, true, ""},
        {"onto another file, No", "е", {"д.adf=1", "е.adf=2"}, false, "д", {"д.adf=1", "е.adf=2"}, true, ""},
        {"missing file", "е", {}, true, "е", {}, false, ""},
        {"move fails", "е", {"д.adf=1", "е.adf/x=2"}, true, "д", {"д.adf=1", "е.adf"}, true,
         "Не удалось переименовать файл"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(library).removeRecursively();
        QDir().mkpath(library);
        for (const char* entry : c.filesBefore) {
            const QStringList parts = U(entry).split(QLatin1Char('='));
            // An entry with a slash makes a folder of the first part, here a folder named е.adf
            // with a file in it. It blocks the new name, and as it is not empty it cannot be
            // removed like a file, so the move fails.
            if (parts[0].contains(QLatin1Char('/')))
                QDir(library).mkpath(parts[0].section(QLatin1Char('/'), 0, 0));
            ASSERT_TRUE(testenv::WriteFileBytes(library + parts[0], parts[1].toUtf8()));
        }
        // The pointer is reset before the items it may point to are freed.
        tree.selected = nullptr;
        tree.Root()->children.clear();
        tree.selected = AddTemplateItem(U("д"));
        prompts.messages.clear();
        prompts.questions.clear();
        prompts.typed = U(c.typed);
        prompts.answerYes = c.answerYes;
        Ops().OnRename();
        EXPECT_EQ(tree.selected->label, U(c.label));
        QStringList after;
        for (const QString& name : Files(library)) {
            const QByteArray data = testenv::ReadFileBytes(library + name);
            // A folder is listed by name alone, as the tables do for the one that blocks the move.
            after << (QFileInfo(library + name).isDir() ? name : name + QLatin1Char('=') + QString::fromUtf8(data));
        }
        QStringList expected;
        for (const char* entry : c.filesAfter)
            expected << U(entry);
        // Both lists are sorted by the same rule, since the order of the directory listing may
        // treat capitals differently from a plain comparison.
        after.sort();
        expected.sort();
        EXPECT_EQ(after, expected);
        EXPECT_EQ(!prompts.questions.isEmpty(), c.asked);
        if (*c.message) {
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_TRUE(prompts.messages[0].startsWith(U(c.message))) << prompts.messages[0].toStdString();
        } else {
            EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(U("; ")).toStdString();
        }
    }
}

// The kind of the item decides the rule and the prompt's wording: a folder takes any text, and a
// binder is held to 64 characters.
TEST_F(LibraryOpsTest, FolderRenameTakesAnyTextAndBinderRenameChecksTheLength)
{
    LibraryTreeItem* folder = tree.AddItem(nullptr, U("П"), LibraryTreeModel::Position::Last, nullptr,
                                           LibraryImageFolder, QString(), QString());
    tree.selected = folder;
    prompts.typed = U("П: \"ы\"?");
    Ops().OnRename();
    EXPECT_EQ(folder->label, U("П: \"ы\"?"));
    EXPECT_EQ(prompts.prompts.last(), U(" Изменение названия| Название напки|П"));

    LibraryTreeItem* binder = tree.AddItem(nullptr, U("Б"), LibraryTreeModel::Position::Last, nullptr,
                                           LibraryImageBinder, QString(), QString());
    // The operations run in the template mode here, so the binder rule must come from the item
    // itself and not from the mode of the window.
    tree.selected = binder;
    prompts.typed = QString(65, QLatin1Char('b'));
    Ops().OnRename();
    EXPECT_EQ(binder->label, U("Б"));
    EXPECT_EQ(prompts.messages, QStringList{U("Название учетного документа не должно содержать более 64-х символов")});
    EXPECT_EQ(prompts.prompts.last(), U(" Изменение названия| Название подшивки|Б"));
}

// A binder's table has to bear the binder's name. If the table cannot be renamed, the file must
// stay too, or the records would be cut off from their binder.
TEST_F(LibraryOpsTest, BinderRenameFollowsItsTable)
{
    UseProgramB();
    const QString dbPath = g_dataFolders.registerFolder + U("archives.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
    ASSERT_TRUE(CreateBinderTable(U("Входящие")));
    ASSERT_TRUE(CreateBinderTable(U("Исходящие")));
    // Only this binder has a file. The other name exists as a table alone, so the first attempt
    // below fails at the table and not at a file already there.
    MakeTemplate(g_dataFolders.registerFolder + U("Входящие.adf"), 2);
    LibraryTreeItem* binder = tree.AddItem(nullptr, U("Входящие"), LibraryTreeModel::Position::Last, nullptr,
                                           LibraryImageBinder, QString(), QString());
    documents.open = {U("Входящие")};

    // Onto a name whose table exists: reported, the binder keeps its name.
    EXPECT_FALSE(Ops(LibraryModeBinders).RenameBinder(U("Исходящие"), QString(), U("Входящие")));
    EXPECT_EQ(notices.Texts().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(g_dataFolders.registerFolder + U("Входящие.adf")));

    tree.selected = binder;
    prompts.typed = U("Почта");
    Ops(LibraryModeBinders).OnRename();
    EXPECT_EQ(binder->label, U("Почта"));
    EXPECT_TRUE(QFileInfo::exists(g_dataFolders.registerFolder + U("Почта.adf")));
    EXPECT_FALSE(QFileInfo::exists(g_dataFolders.registerFolder + U("Входящие.adf")));
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(dbPath));
    // The renamed table keeps its place before the other one, so it was renamed and not made anew
    // at the end.
    EXPECT_EQ(db.GetTableNames(), (QStringList{U("Почта"), U("Исходящие")}));
    // Its autosave copy keeps its old name.
    EXPECT_EQ(documents.renamed, QStringList{U("Входящие>") + g_dataFolders.registerFolder + U("Почта.adf|Почта")});
}

// A binder replaced by a new binder of its name, or by another binder renamed
// to it: the question says that its records go, and they go with it, so that
// no record shows under the new binder's fields. "Нет" keeps all as it was.
TEST_F(LibraryOpsTest, AReplacedBindersRecordsGoWithIt)
{
    UseProgramB();
    const QString dbPath = g_dataFolders.registerFolder + U("archives.mdb");
    const QString contracts = g_dataFolders.registerFolder + U("Договоры.adf");
    // Counts a table's records through a connection opened just for this, and gives -1 when the
    // table does not exist. That tells a dropped table from an empty one.
    const auto records = [&](const QString& table) {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(dbPath));
        if (!db.HasTable(table))
            return -1L;
        CDaoRecordset rows(&db);
        EXPECT_TRUE(rows.OpenTable(table));
        return rows.GetRecordCount();
    };
    const QString question =
        U("Подшивка с таким названием уже существует. Заменить ее?\nВсе записи этой подшивки будут удалены.");
    const struct Case {
        const char* name;
        bool rename;    // «Входящие» renamed to «Договоры»; else a new «Договоры»
        bool answerYes;
        // The three possible counts have different sources: 2 are the old binder's own records, 1
        // is the record brought along by the renamed binder, and 0 is a new table.
        long contractsRecords; // in the table «Договоры» afterwards
        bool fileKept;         // «Договоры.adf» keeps its bytes
    } cases[] = {
        {"new, Да", false, true, 0, false},
        {"new, Нет", false, false, 2, true},
        {"rename, Да", true, true, 1, false},
        {"rename, Нет", true, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the register folder with its database, since an accepted replacement
        // has used up what the case before set up.
        ASSERT_TRUE(QDir(g_dataFolders.registerFolder).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(g_dataFolders.registerFolder));
        ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
        // The files differ, so that a replaced one shows.
        for (const QString& binder : {U("Договоры"), U("Входящие")}) {
            ASSERT_TRUE(CreateBinderTable(binder));
            // The replaced binder's file is deliberately of another kind than a binder, so its
            // bytes differ both from the renamed file and from a newly made one.
            MakeTemplate(g_dataFolders.registerFolder + binder + U(".adf"), binder == U("Договоры") ? 3 : 2);
        }
        {
            // The connection lives only in this block, so that it is closed before the operation
            // changes the same database.
            CDaoDatabase db;
            ASSERT_TRUE(db.Open(dbPath));
            for (const char* row : {"Договор аренды", "Договор поставки"})
                ASSERT_TRUE(db.Execute(U("INSERT INTO \"Договоры\" (f1) VALUES (?)"), {U(row)}));
            ASSERT_TRUE(db.Execute(U("INSERT INTO \"Входящие\" (f1) VALUES (?)"), {U("Письмо")}));
        }
        // Read before the operation; comparing with it afterwards tells whether the file was kept.
        const QByteArray before = testenv::ReadFileBytes(contracts);
        prompts.questions.clear();
        prompts.answerYes = c.answerYes;
        if (c.rename) {
            EXPECT_EQ(Ops(LibraryModeBinders).RenameBinder(U("Договоры"), QString(), U("Входящие")), c.answerYes);
        } else {
            prompts.typed = U("Договоры");
            Ops(LibraryModeBinders).OnNewTemplate();
        }
        EXPECT_EQ(prompts.questions, QStringList{question});
        // After an accepted rename the count is 1, not 3: the old binder's two records went, and
        // the other binder's table took the name with its single record.
        EXPECT_EQ(records(U("Договоры")), c.contractsRecords);
        EXPECT_EQ(testenv::ReadFileBytes(contracts) == before, c.fileKept);
        // The renamed binder's table is gone under its old name only when the rename was accepted.
        // Otherwise its one record has to be there still.
        EXPECT_EQ(records(U("Входящие")), c.rename && c.answerYes ? -1L : 1L);
        EXPECT_TRUE(notices.Texts().isEmpty()) << notices.Texts().join(U(" | ")).toStdString();
    }
}

// A binder replaced while its page is open: the page closes first (so that
// nothing it holds is written over the new binder later), a page that stays
// open keeps the binder as it was, the library keeps one item per binder
// however often it is replaced, and the new file is written before the old
// records go: a file that cannot be written keeps the binder and its records.
TEST_F(LibraryOpsTest, AReplacedBinderClosesItsPageKeepsOneItemAndWritesBeforeItDeletes)
{
    UseProgramB();
    const QString dbPath = g_dataFolders.registerFolder + U("archives.mdb");
    const QString contracts = g_dataFolders.registerFolder + U("Договоры.adf");
    // As in the test above, -1 stands for a missing table, so a binder left without its table does
    // not pass for an empty one.
    const auto records = [&](const QString& table) {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(dbPath));
        if (!db.HasTable(table))
            return -1L;
        CDaoRecordset rows(&db);
        EXPECT_TRUE(rows.OpenTable(table));
        return rows.GetRecordCount();
    };
    // Each case stops the replacement at another point, and the checks below show how far it got:
    // page closed, file written, records gone.
    const struct Case {
        const char* name;
        bool closeAllowed;    // the open page's close goes through
        bool fileWritable;    // «Договоры.adf» can be written
        int replacements;     // «Нов.подшивка» «Договоры», «Да», so many times
        bool replaced;        // the binder is new: file and records
    } cases[] = {
        {"the page closes, three times", true, true, 3, true},
        {"the page stays open", false, true, 1, false},
        {"the file cannot be written", true, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(g_dataFolders.registerFolder).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(g_dataFolders.registerFolder));
        ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
        ASSERT_TRUE(CreateBinderTable(U("Договоры")));
        // Kind 3 serves as a mark: after a replacement the file loads as kind 2, and if the old
        // file was kept it is still 3.
        MakeTemplate(contracts, 3); // differs from a new binder's file
        {
            CDaoDatabase db;
            ASSERT_TRUE(db.Open(dbPath));
            for (const char* row : {"Договор аренды", "Договор поставки"})
                ASSERT_TRUE(db.Execute(U("INSERT INTO \"Договоры\" (f1) VALUES (?)"), {U(row)}));
        }
        if (!c.fileWritable) {
            // Leaves only read permission, so the new binder's file cannot be written over it.
            ASSERT_TRUE(QFile::setPermissions(contracts, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }
        const QByteArray before = testenv::ReadFileBytes(contracts);
        // A new tree also drops the selection that pointed into the old one. The binder's item is
        // added again, so the replacement meets an item of the same name.
        tree = LibraryTreeModel();
        tree.selected = tree.AddItem(nullptr, U("Договоры"), LibraryTreeModel::Position::Last, nullptr,
                                     LibraryImageBinder, QString(), QString());
        documents.open = {U("Договоры")};
        documents.closeAllowed = c.closeAllowed;
        prompts.answerYes = true;
        prompts.typed = U("Договоры");
        // From the second round on the page is no longer open, and the binder replaced is the new
        // one. The outline must still show a single item at the end.
        for (int i = 0; i < c.replacements; ++i)
            Ops(LibraryModeBinders).OnNewTemplate();
        EXPECT_EQ(Outline(tree.Root()), U("Договоры:9"));
        // The page is closed even in the case where the file cannot be written, because closing
        // comes first. Only a refused close leaves it open.
        EXPECT_EQ(documents.open.count(U("Договоры")), c.closeAllowed ? 0u : 1u);
        // In the case of the read-only file the two records show the order: had the table been
        // emptied first, they would be lost although no new binder was made.
        EXPECT_EQ(records(U("Договоры")), c.replaced ? 0L : 2L);
        EXPECT_EQ(testenv::ReadFileBytes(contracts) == before, !c.replaced);
        CTervikDoc loaded;
        ASSERT_TRUE(loaded.LoadFile(contracts));
        EXPECT_EQ(loaded.documentKind, c.replaced ? 2 : 3);
        // Gives the write permission back for the rounds and the clean-up that follow.
        QFile::setPermissions(contracts, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// A binder renamed onto another: the other's open page closes first and its
// item leaves the library, so that one item names the binder.
TEST_F(LibraryOpsTest, ABinderRenamedOntoAnotherClosesItsPageAndTakesItsItem)
{
    UseProgramB();
    const QString dbPath = g_dataFolders.registerFolder + U("archives.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
    for (const QString& binder : {U("Договоры"), U("Входящие")}) {
        ASSERT_TRUE(CreateBinderTable(binder));
        MakeTemplate(g_dataFolders.registerFolder + binder + U(".adf"), 2);
    }
    tree.AddItem(nullptr, U("Договоры"), LibraryTreeModel::Position::Last, nullptr, LibraryImageBinder, QString(),
                 QString());
    LibraryTreeItem* incoming = tree.AddItem(nullptr, U("Входящие"), LibraryTreeModel::Position::Last, nullptr,
                                             LibraryImageBinder, QString(), QString());
    // Open is the binder about to be replaced, not the one being renamed. Its page has to go, or a
    // later save would put the old content over the renamed file.
    documents.open = {U("Договоры")};
    tree.selected = incoming;
    prompts.typed = U("Договоры");
    Ops(LibraryModeBinders).OnRename();
    // One of the two items must go: both would bear the same label and point at the same file.
    EXPECT_EQ(Outline(tree.Root()), U("Договоры:9"));
    EXPECT_TRUE(documents.open.empty());
    EXPECT_FALSE(QFileInfo::exists(g_dataFolders.registerFolder + U("Входящие.adf")));
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(dbPath));
    // One table is left, and it bears the target's name. The replaced binder's table has to be
    // dropped before the other can take its name.
    EXPECT_EQ(db.GetTableNames(), QStringList{U("Договоры")});
}

// The same for a template renamed onto another.
TEST_F(LibraryOpsTest, ATemplateRenamedOntoAnotherClosesItsDocumentAndTakesItsItem)
{
    // The contents "old" and "new" show at the end that the renamed file took the place of the
    // replaced one and not the other way round.
    ASSERT_TRUE(WriteText(library + U("Договор.adf"), "old"));
    ASSERT_TRUE(WriteText(library + U("Письмо.adf"), "new"));
    AddTemplateItem(U("Договор"));
    LibraryTreeItem* letter = AddTemplateItem(U("Письмо"));
    documents.open = {U("Договор")};
    tree.selected = letter;
    prompts.typed = U("Договор");
    Ops().OnRename();
    EXPECT_EQ(Outline(tree.Root()), U("Договор:6"));
    EXPECT_TRUE(documents.open.empty());
    EXPECT_EQ(testenv::ReadFileBytes(library + U("Договор.adf")), QByteArray("new"));
    EXPECT_FALSE(QFileInfo::exists(library + U("Письмо.adf")));
}

// An edit made directly in the tree passes through the same rename as the menu: file and label
// change together, and an empty text changes neither. The new label is given before the old one.
TEST_F(LibraryOpsTest, LabelEditRenamesByKind)
{
    ASSERT_TRUE(WriteText(library + U("д.adf"), "1"));
    LibraryTreeItem* item = AddTemplateItem(U("д"));
    Ops().ApplyLabelEdit(item, U("е"), U("д"));
    EXPECT_EQ(item->label, U("е"));
    EXPECT_EQ(Files(library), QStringList{U("е.adf")});
    Ops().ApplyLabelEdit(item, QString(), U("е"));
    EXPECT_EQ(item->label, U("е"));
    EXPECT_EQ(Files(library), QStringList{U("е.adf")});
}

// ---------------------------------------------------------------------------
// Under the file's lock

// Runs `step` while another process holds the lock of the file `held` (as a
// writer of it does, from its last read to its write). That process looks
// a while at the file before it lets go: "kept" when the file stayed, its
// name and bytes, as long as the lock was held; "changed under the lock"
// otherwise.
QByteArray UnderAnothersLock(const QString& held, const std::function<void()>& step)
{
    const QByteArray before = testenv::ReadFileBytes(held);
    // Three pipes keep the two processes in step: the holder reports that it has the lock, the
    // test reports that its step begins, and the holder sends what it saw.
    int ready[2];
    int started[2];
    int verdict[2];
    if (pipe(ready) != 0 || pipe(started) != 0 || pipe(verdict) != 0)
        return "no pipes";
    const pid_t holder = fork();
    if (holder == 0) {
        QByteArray said = "kept";
        {
            // The lock is bound to this inner block, so it is released before the verdict is sent.
            // The parent's step, which waits for the lock, can then go on.
            const CSharedFileLock lock(held);
            (void)!write(ready[1], lock.IsHeld() ? "1" : "0", 1);
            char c;
            (void)!read(started[0], &c, 1);
            // The step has begun: whatever it does to the file waits for
            // the lock (a while is looked at; the step waits longer).
            for (int look = 0; look < 50 && said == "kept"; ++look) {
                if (!QFileInfo::exists(held) || testenv::ReadFileBytes(held) != before)
                    said = "changed under the lock";
                usleep(10000);
            }
        }
        (void)!write(verdict[1], said.constData(), size_t(said.size()));
        testenv::EndChild(0);
    }
    // The parent closes its own writing end. As long as it stayed open, the read loop below would
    // never see the end of the data and would hang after the child had gone.
    close(verdict[1]);
    char c = 0;
    // The step may begin only when the holder really has the lock; otherwise the test would pass
    // or fail by chance.
    if (read(ready[0], &c, 1) != 1 || c != '1')
        return "the lock was not taken";
    (void)!write(started[1], "x", 1);
    // Runs in the parent and returns only after the holder has let go and the operation has
    // finished.
    step();
    QByteArray said;
    char buffer[64];
    // The verdict waits in the pipe's buffer, so the child could write it and end while the step
    // was still running. Reading goes on until the child's end is closed.
    for (ssize_t n; (n = read(verdict[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    int status = 0;
    // Collects the ended child, which would otherwise remain as a zombie process.
    waitpid(holder, &status, 0);
    for (int fd : {ready[0], ready[1], started[0], started[1], verdict[0]})
        close(fd);
    return said;
}

// A template renamed (onto a free name and onto another template) or
// deleted in the library window is moved or removed under the lock of every
// name it touches: a program that holds the file's lock (writing it) finds
// it there, unchanged, until it lets go; the step is done after that.
TEST_F(LibraryOpsTest, AMoveOrRemovalWaitsForTheFilesLock)
{
    struct Case {
        const char* what;
        const char* held;     // the file whose lock another program holds
        const char* typed;    // the new name, nullptr for «Удалить»
        const char* replaced; // a template at the new name, or nullptr
        QStringList after;
    };
    // The held file is once the old name and once the replaced one, since a rename onto another
    // template touches both. Taking only the lock of the old name would fail the third case.
    const Case cases[] = {
        {"a rename, the old name held", "Старый.adf", "Новый", nullptr, {U("Новый.adf")}},
        {"a rename onto another template, the old name held", "Старый.adf", "Новый", "Новый.adf", {U("Новый.adf")}},
        {"a rename onto another template, the replaced one held", "Новый.adf", "Новый", "Новый.adf",
         {U("Новый.adf")}},
        {"a removal", "Старый.adf", nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& file : Files(library))
            QFile::remove(library + file);
        // Items left from the case before are deleted one by one through the tree until it is
        // empty.
        while (!tree.Root()->children.empty())
            tree.DeleteItem(tree.Root()->children.front().get());
        // The two contents differ, so the last check can tell that the renamed file, and not the
        // replaced one, is found at the new name.
        ASSERT_TRUE(WriteText(library + U("Старый.adf"), "старый"));
        if (c.replaced) {
            ASSERT_TRUE(WriteText(library + U(c.replaced), "заменяемый"));
            AddTemplateItem(U("Новый"));
        }
        tree.selected = AddTemplateItem(U("Старый"));
        prompts.answerYes = true;
        // Applies to the removal case only and picks deletion of the file; merely taking the item
        // out would not touch the file at all.
        prompts.excludeChoice = 2;
        prompts.typed = c.typed ? U(c.typed) : QString();
        const QByteArray said = UnderAnothersLock(library + U(c.held), [&] {
            if (c.typed)
                Ops().OnRename();
            else
                Ops().OnDelete();
        });
        EXPECT_EQ(said, QByteArray("kept"));
        // Checks that the operation went through once the lock was free, and did not give up and
        // leave the files as they were.
        EXPECT_EQ(Files(library), c.after);
        if (c.typed) {
            EXPECT_EQ(testenv::ReadFileBytes(library + U("Новый.adf")), QByteArray("старый"));
        }
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(u'|').toStdString();
    }
}

// ---------------------------------------------------------------------------
// Delete

TEST_F(LibraryOpsTest, DeleteFolderExcludesItWithoutTouchingFiles)
{
    ASSERT_TRUE(WriteText(library + U("а.adf"), "1"));
    LoadSmallTree();
    tree.selected = Find(tree.Root(), U("П"));
    // The first call is answered with No and must leave the tree as it was. The second repeats it
    // with Yes, so the same question is recorded twice.
    prompts.answerYes = false;
    Ops().OnDelete();
    EXPECT_EQ(Outline(tree.Root()), U("П:0[а:6 В:0] т:6"));
    prompts.answerYes = true;
    Ops().OnDelete();
    EXPECT_EQ(prompts.questions, (QStringList{U("Исключить папку из библиотеки?"), U("Исключить папку из библиотеки?")}));
    EXPECT_EQ(Outline(tree.Root()), U("т:6"));
    // The selected item is gone, so the selection has to be empty and must not point at freed
    // memory.
    EXPECT_EQ(tree.selected, nullptr);
    EXPECT_EQ(Files(library), QStringList{U("а.adf")});
}

// Item and file go their own ways: taking out removes the item and keeps the file, and deleting
// removes both or neither.
TEST_F(LibraryOpsTest, DeleteTemplateCases)
{
    struct Case {
        const char* what;
        int choice;        // 0 cancel, 1 exclude, 2 delete
        bool open;         // a document of that name is open
        bool closeAllowed; // its close goes through
        bool fileIsFolder; // the "file" cannot be deleted
        bool itemStays;
        bool fileStays;
        bool message;
    };
    // A document that stays open stops the deletion without a message, because the user has just
    // decided it. A file that cannot be removed is reported, and its item stays.
    const Case cases[] = {
        {"cancel", 0, false, true, false, true, true, false},
        {"exclude", 1, false, true, false, false, true, false},
        {"delete", 2, false, true, false, false, false, false},
        {"delete, open document closes", 2, true, true, false, false, false, false},
        {"delete, open document stays", 2, true, false, false, true, true, false},
        {"delete fails", 2, false, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(library).removeRecursively();
        QDir().mkpath(library);
        if (c.fileIsFolder) {
            // A folder with something in it stands in the file's place; it exists under that path
            // but cannot be deleted as a file.
            QDir().mkpath(library + U("д.adf/inner"));
        } else {
            ASSERT_TRUE(WriteText(library + U("д.adf"), "1"));
        }
        tree.selected = nullptr;
        tree.Root()->children.clear();
        tree.selected = AddTemplateItem(U("д"));
        documents.open.clear();
        if (c.open)
            documents.open = {U("Д")};
        documents.closeAllowed = c.closeAllowed;
        prompts.excludeChoice = c.choice;
        prompts.questions.clear();
        prompts.messages.clear();
        Ops().OnDelete();
        EXPECT_EQ(prompts.questions, QStringList{U("Удалить шаблон или исключить ее\n из библиотеки?")});
        EXPECT_EQ(tree.Root()->children.size(), c.itemStays ? 1u : 0u);
        EXPECT_EQ(QFileInfo::exists(library + U("д.adf")), c.fileStays);
        EXPECT_EQ(prompts.messages.size(), c.message ? 1 : 0);
        if (c.open && c.closeAllowed) {
            EXPECT_TRUE(documents.open.empty());
        }
    }
}

// Deleting a binder removes the item, the file and the table of its name together.
TEST_F(LibraryOpsTest, DeleteBinderDropsItsTable)
{
    UseProgramB();
    const QString dbPath = g_dataFolders.registerFolder + U("archives.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
    ASSERT_TRUE(CreateBinderTable(U("Б")));
    // A second table shows that only the deleted binder's own table is dropped.
    ASSERT_TRUE(CreateBinderTable(U("Другая")));
    MakeTemplate(g_dataFolders.registerFolder + U("Б.adf"), 2);
    tree.selected = tree.AddItem(nullptr, U("Б"), LibraryTreeModel::Position::Last, nullptr, LibraryImageBinder,
                                 QString(), QString());
    prompts.excludeChoice = 2;
    Ops(LibraryModeBinders).OnDelete();
    EXPECT_EQ(prompts.questions, QStringList{U("Удалить подшивку или исключить ее\n из библиотеки?")});
    EXPECT_EQ(Outline(tree.Root()), QString());
    EXPECT_FALSE(QFileInfo::exists(g_dataFolders.registerFolder + U("Б.adf")));
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(dbPath));
    EXPECT_EQ(db.GetTableNames(), QStringList{U("Другая")});
    EXPECT_TRUE(notices.Texts().isEmpty());
}

// ---------------------------------------------------------------------------
// Copy and paste

TEST_F(LibraryOpsTest, CopyAndPasteMakeNumberedCopiesInTheLibraryFolder)
{
    // The clipboard belongs to the whole process and not to the fixture; the test needs it to be
    // empty at this point.
    EXPECT_FALSE(LibraryOperations::CanPaste());
    ASSERT_TRUE(QDir(library).mkdir(U("Sub")));
    MakeTemplate(library + U("Sub/Договор.adf"));
    // A file without an item takes the first copy name. The search for a free name has to look at
    // the disk and not only at the tree.
    ASSERT_TRUE(WriteText(library + U("Договор (копия).adf"), "taken"));
    LibraryTreeItem* source = AddTemplateItem(U("Договор"), U("Sub"));

    // A missing file copies nothing.
    tree.selected = AddTemplateItem(U("Нет файла"));
    // A copy that fails must not mark the clipboard as filled, or Paste would offer something that
    // was never read.
    Ops().OnCopy();
    EXPECT_FALSE(LibraryOperations::CanPaste());

    tree.selected = source;
    Ops().OnCopy();
    EXPECT_TRUE(LibraryOperations::CanPaste());
    // The first paste finds "Договор (копия)" taken and adds the suffix once more. The second
    // finds that name taken as well and adds it a third time.
    Ops().OnPaste();
    Ops().OnPaste();
    // Each copy follows the item selected at the time, and a pasted item becomes the selection. So
    // the copies stand in order behind the original and before the item without a file.
    EXPECT_EQ(Outline(tree.Root()), U("Договор:6 Договор (копия) (копия):6 Договор (копия) (копия) (копия):6 Нет файла:6"));
    EXPECT_EQ(testenv::ReadFileBytes(library + U("Договор (копия).adf")), QByteArray("taken"));
    CTervikDoc pasted;
    EXPECT_TRUE(pasted.LoadFile(library + U("Договор (копия) (копия).adf")));
    EXPECT_TRUE(QFileInfo::exists(library + U("Договор (копия) (копия) (копия).adf")));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// The file is written before the item is added, so a failed write leaves the tree empty and is
// reported once through the notifier.
TEST_F(LibraryOpsTest, PasteThatCannotBeWrittenIsNotAdded)
{
    CTervikDoc held;
    held.body.InitNewTemplate(3);
    g_treeClipboard.SetTemplate(held, U("Д"));
    ASSERT_TRUE(QDir(library).removeRecursively());
    Ops().OnPaste();
    EXPECT_EQ(Outline(tree.Root()), QString());
    EXPECT_EQ(notices.Texts().size(), 1);
}

// Builds the name by adding the suffix until a free one is found. The test passes in what counts
// as taken, so neither files nor a tree are needed.
TEST(LibraryNames, PasteNames)
{
    // The suffix has 8 characters: 240 gives 248 after one round and 256 after two, which is still
    // accepted. A third would make 264, so the result is an empty string when both earlier names
    // are taken.
    const QString long240(240, QLatin1Char('x'));
    const QString copy = U(" (копия)");
    struct Case {
        QString label;
        QStringList taken;
        QString expected;
    };
    const Case cases[] = {
        {U("Д"), {}, U("Д (копия)")},
        {U("Д"), {U("Д (копия)")}, U("Д (копия) (копия)")},
        {U("Д"), {U("Д (копия)"), U("Д (копия) (копия)")}, U("Д (копия) (копия) (копия)")},
        // Exactly 256 characters is still taken; one more round is not.
        {long240, {long240 + copy}, long240 + copy + copy},
        {long240, {long240 + copy, long240 + copy + copy}, QString()},
        // The first name is never measured.
        {QString(300, QLatin1Char('y')), {}, QString(300, QLatin1Char('y')) + copy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(LibraryPasteName(c.label, [&c](const QString& name) { return c.taken.contains(name); }),
                  c.expected);
    }
}

// An empty string means that the name is accepted. Slashes and dots are refused for templates and
// binders alike, the limit of 64 characters applies to binders only, and a rename and a new binder
// word that limit differently.
TEST(LibraryNames, RefusalsByKind)
{
    const QString tooLong = U("Название учетного документа не должно содержать более 64-х символов");
    const QString newTooLong = U("Название учетного документа (подшивки) не должно содержать более 64-х символов");
    struct Case {
        int kind;
        QString name;
        QString rename;
        QString newItem;
    };
    const Case cases[] = {
        {3, U("Договор"), QString(), QString()},
        {3, U(" с пробелами "), QString(), QString()},
        {3, U("а/б"), LibraryLabelRefusal(), LibraryLabelRefusal()},
        {3, QString(65, QLatin1Char('a')), QString(), QString()},
        {2, QString(64, QLatin1Char('a')), QString(), QString()},
        {2, QString(65, QLatin1Char('a')), tooLong, newTooLong},
        {2, U("а.б"), LibraryLabelRefusal(), LibraryLabelRefusal()},
        {-1, U("а.б"), QString(), LibraryLabelRefusal()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(LibraryRenameRefusal(c.kind, c.name), c.rename);
        // Kind -1 is a folder, whose rename takes any text. The check for new items knows only
        // binder or not, so it has no question to ask about a folder.
        if (c.kind != -1) {
            EXPECT_EQ(LibraryNewItemRefusal(c.kind == 2, c.name), c.newItem);
        }
    }
}

// Covers the functions that turn a chosen path into an item: its folder string, its label, the
// path of a copy, and whether it is a Word file.
TEST(LibraryNames, AddedFilesLabelsFoldersAndCopies)
{
    const QString lib = U("/home/u/Шаблоны/Моя/");
    struct FolderCase {
        QString path;
        QString folder;
    };
    // Inside the library the folder string is relative and ends in a slash, and it is empty for
    // the library folder itself. Elsewhere it is the absolute folder without the closing slash,
    // except for the root, which is just a slash. A folder whose name merely begins like the
    // library's counts as outside.
    const FolderCase folders[] = {
        {lib + U("Д.adf"), QString()},
        {lib + U("Sub/Д.adf"), U("Sub/")},
        {lib + U("Sub/Дальше/Д.adf"), U("Sub/Дальше/")},
        // The letters stay as they are; another case is another folder.
        {U("/home/u/Шаблоны/моя/Д.adf"), U("/home/u/Шаблоны/моя")},
        {U("/home/u/Шаблоны/Моя библиотека/Д.adf"), U("/home/u/Шаблоны/Моя библиотека")},
        // Only a prefix counts, not the library folder met further on.
        {U("/mnt") + lib + U("Д.adf"), U("/mnt/home/u/Шаблоны/Моя")},
        {U("/Д.adf"), U("/")},
    };
    for (const FolderCase& c : folders)
        EXPECT_EQ(LibraryAddedFolderString(c.path, lib), c.folder) << c.path.toStdString();

    // Only the last extension is cut off, so "Договор.v2.adf" becomes "Договор.v2". A dot in a
    // folder's name does not count, and a name without an extension stays whole.
    EXPECT_EQ(LibraryAddedLabel(U("/a/Договор.v2.adf")), U("Договор.v2"));
    EXPECT_EQ(LibraryAddedLabel(U("/a.b/Договор")), U("Договор"));
    EXPECT_EQ(LibraryAddedLabel(U("/a/Договор.DOCX")), U("Договор"));

    // The suffix goes before the extension of the file name only, though the folder here bears the
    // same extension. The copy always gets it in small letters, also for Д.ADF.
    EXPECT_EQ(LibraryAddedCopyPath(U("/x/папка.adf/Д.adf")), U("/x/папка.adf/Д (копия).adf"));
    EXPECT_EQ(LibraryAddedCopyPath(U("/x/Д.ADF")), U("/x/Д (копия).adf"));

    // The extension decides, in any letter case. The older .doc does not count, nor does a file
    // merely named docx without a dot.
    for (const char* word : {"/a/Д.docx", "/a/Д.DOCX", "/a/Д.DocX"})
        EXPECT_TRUE(IsLibraryWordFile(U(word))) << word;
    for (const char* other : {"/a/Д.adf", "/a/Д.doc", "/a/docx"})
        EXPECT_FALSE(IsLibraryWordFile(U(other))) << other;
}

// ---------------------------------------------------------------------------
// Adding existing files and the converter

TEST_F(LibraryOpsTest, AddPointsTheItemAtTheChosenFile)
{
    const QString outside = testenv::MakeTempFolder(QStringLiteral("outside"));
    ASSERT_TRUE(QDir(library).mkpath(U("Sub/Dir")));
    struct Case {
        QString chosen;
        QString folder;
    };
    const Case cases[] = {
        {library + U("А.adf"), QString()},
        {library + U("Sub/Dir/Б.adf"), U("Sub/Dir/")},
        {outside + U("В.adf"), outside.chopped(1)},
    };
    for (const Case& c : cases) {
        prompts.chosenFile = c.chosen;
        Ops().OnAddTemplates();
        ASSERT_NE(tree.selected, nullptr);
        EXPECT_EQ(tree.FolderOf(tree.selected), c.folder);
        // Puts the stored label and folder together again and must arrive at the chosen path. This
        // has to hold for an item to find its file later.
        EXPECT_EQ(g_dataFolders.GetTemplatePath(tree.selected->label, c.folder, 3), c.chosen);
    }
    EXPECT_EQ(Outline(tree.Root()), U("А:6 Б:6 В:6"));
    EXPECT_EQ(prompts.fileDialog, U("Добавление файлов автоматизированных шаблонов|Шаблоны документов (*.adf)"));
    EXPECT_TRUE(prompts.started.isEmpty());
}

// The file dialog of "Добавить" opens in the current library's own folder,
// whichever folder the process runs in, for both programs; a library that has
// no folder opens it in the templates folder.
TEST_F(LibraryOpsTest, AddFileDialogStartsInTheLibraryFolder)
{
    const QString elsewhere = testenv::MakeTempFolder(QStringLiteral("cwd"));
    // The working folder belongs to the whole process, so it is kept here and set back before the
    // test ends.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere));
    // Every dialog is cancelled. The fake records the start folder all the same, and nothing is
    // added to the tree.
    prompts.promptOk = false;
    Ops().OnAddTemplates();
    EXPECT_EQ(prompts.fileDialogFolder, library);
    UseProgramB();
    // Cleared so that the check after the next call cannot pass on the value left by the call
    // before.
    prompts.fileDialogFolder.clear();
    Ops().OnAddTemplates();
    EXPECT_EQ(prompts.fileDialogFolder, library);

    // This name is not in the library map, so no folder can be found for it and the templates
    // folder takes its place.
    g_dataFolders.libraryName = U("Нет такой");
    prompts.fileDialogFolder.clear();
    Ops().OnAddTemplates();
    EXPECT_EQ(prompts.fileDialogFolder, g_dataFolders.templatesFolder);
    QDir::setCurrent(saved);
    EXPECT_EQ(Outline(tree.Root()), QString());
}

// The question comes only if the label is in the tree and the chosen file exists. Yes makes a copy
// beside the original file, not in the library, and adds an item for that copy.
TEST_F(LibraryOpsTest, AddingALabelAlreadyInTheTreeOffersACopy)
{
    // The folder's name carries the template extension too, so a copy path made by replacing the
    // first match in the whole path would come out wrong.
    const QString outside = testenv::MakeTempFolder(QStringLiteral("out.adf"));
    ASSERT_TRUE(WriteText(outside + U("Д.adf"), "original"));
    AddTemplateItem(U("Д"));
    prompts.chosenFile = outside + U("Д.adf");

    prompts.answerYes = false;
    Ops().OnAddTemplates();
    EXPECT_EQ(Outline(tree.Root()), U("Д:6"));
    EXPECT_EQ(prompts.questions, QStringList{U("Шаблон с таким названием уже существует. Сделать его копию?")});

    prompts.answerYes = true;
    Ops().OnAddTemplates();
    EXPECT_EQ(Outline(tree.Root()), U("Д:6 Д (копия):6"));
    // The copy's item points at the outside folder, where the copied file was put.
    EXPECT_EQ(tree.FolderOf(tree.selected), outside.chopped(1));
    EXPECT_EQ(testenv::ReadFileBytes(outside + U("Д (копия).adf")), QByteArray("original"));
    EXPECT_EQ(Files(outside), (QStringList{U("Д (копия).adf"), U("Д.adf")}));

    // No file behind the label: a second item, nothing asked.
    prompts.questions.clear();
    // This file is never made. With nothing there to copy, the label is simply added a second
    // time.
    prompts.chosenFile = outside + U("Е.adf");
    AddTemplateItem(U("Е"));
    Ops().OnAddTemplates();
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_EQ(Outline(tree.Root()), U("Д:6 Д (копия):6 Е:6 Е:6"));
}

TEST_F(LibraryOpsTest, ACopyThatCannotBeMadeIsReportedAndNothingAdded)
{
    // A "file" that cannot be read: a folder of that name.
    ASSERT_TRUE(QDir(library).mkpath(U("Д.adf/inner")));
    // The label in the tree and the existing path lead to the copy, and the scripted answer is Yes
    // by default.
    AddTemplateItem(U("Д"));
    prompts.chosenFile = library + U("Д.adf");
    // Copying comes before adding, so the failure leaves a single item and no half-made file under
    // the copy's name.
    Ops().OnAddTemplates();
    EXPECT_EQ(Outline(tree.Root()), U("Д:6"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith(U("Не удалось скопировать файл"))) << prompts.messages[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(library + U("Д (копия).adf")));
}

// A Word file is handed to an external converter, and the item is added as soon as the converter
// has started. The cases go through the checks made before that, each with its own message.
TEST_F(LibraryOpsTest, WordFilesGoThroughTheConverter)
{
    const QString converter = g_dataFolders.programFolder + U("quorvex.exe");
    const QString dll = g_dataFolders.privateDataFolder + U("mervan16.dll");
    const QString word = library + U("Sub dir/Договор аренды.DOCX");
    ASSERT_TRUE(QDir(library).mkpath(U("Sub dir")));
    CSettingsStore settings;
    struct Case {
        const char* what;
        bool converterPresent;
        bool dllPresent;
        const char* installPath; // "LocalPathTemplates"
        bool starts;
        const char* message; // "" when the item is added
    };
    // With the converter missing, the stored installation path decides the message: empty means a
    // bad installation, otherwise the missing module is named. The case that succeeds comes last,
    // because the failing ones expect an empty tree.
    const Case cases[] = {
        {"bad installation", false, true, "", true, "Некорректная установка программы."},
        {"no converter", false, true, "/opt", true, "Не установлен модуль quorvex.exe. Переустановите программу."},
        {"no library file", true, false, "", true, "Не установлена библиотека mervan16.dll. Переустановите программу."},
        {"does not start", true, true, "", false, "Некорректная установка программы."},
        {"started", true, true, "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed first and then put back as the case asks, so no case inherits
        // them from the one before.
        QFile::remove(converter);
        QFile::remove(dll);
        if (c.converterPresent) {
            ASSERT_TRUE(WriteText(converter, "#!"));
        }
        if (c.dllPresent) {
            ASSERT_TRUE(WriteText(dll, "dll"));
        }
        settings.SetString(U("LocalPathTemplates"), U(c.installPath));
        prompts.startOk = c.starts;
        prompts.messages.clear();
        prompts.started.clear();
        prompts.chosenFile = word;
        // Counts from zero, so that the check on success finds exactly one activation of the main
        // window.
        documents.mainActivations = 0;
        Ops().OnAddTemplates();
        if (*c.message) {
            EXPECT_EQ(prompts.messages, QStringList{U(c.message)});
            EXPECT_EQ(Outline(tree.Root()), QString());
        } else {
            EXPECT_TRUE(prompts.messages.isEmpty());
            // The path holds blanks and still arrives as a single argument: the fake separates
            // arguments with a bar, and none appears inside it.
            EXPECT_EQ(prompts.started, QStringList{converter + QLatin1Char('|') + word});
            EXPECT_EQ(documents.mainActivations, 1);
            EXPECT_EQ(Outline(tree.Root()), U("Договор аренды:6"));
            EXPECT_EQ(tree.FolderOf(tree.selected), U("Sub dir/"));
            // The item points at the template beside the Word file, with the same name and the
            // template extension, although the fake start has written nothing there.
            EXPECT_EQ(g_dataFolders.GetTemplatePath(tree.selected->label, tree.FolderOf(tree.selected), 3),
                      library + U("Sub dir/Договор аренды.adf"));
        }
    }
}

TEST_F(LibraryOpsTest, ProgramBOffersWordFilesAndFindsItsLibraryFileInItsOwnFolder)
{
    UseProgramB();
    EXPECT_TRUE(LibraryConverterLibraryFallback(ProgramId::B).endsWith(U("/Halvorn/Tervik Document Rus/private/mervan16.dll")));
    EXPECT_TRUE(LibraryConverterLibraryFallback(ProgramId::A).endsWith(U("/Halvorn/ТЕРВИК Договор/private/mervan16.dll")));
    // The private data folder holds no converter library in this test, so the start can only
    // succeed if the fallback place is looked at.
    const QString fallback = LibraryConverterLibraryFallback(ProgramId::B);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fallback).path()));
    ASSERT_TRUE(WriteText(fallback, "dll"));
    ASSERT_TRUE(WriteText(g_dataFolders.programFolder + U("quorvex.exe"), "#!"));
    prompts.chosenFile = library + U("Письмо.docx");
    Ops().OnAddTemplates();
    EXPECT_EQ(prompts.fileDialog, U("Добавление существующих шаблонов / Импорт текста DOCX файлов|"
                                    "Шаблоны документов (*.adf);;Импорт файла MSWord (*.docx)"));
    EXPECT_EQ(prompts.started.size(), 1);
    EXPECT_EQ(Outline(tree.Root()), U("Письмо:6"));
    // The file was put where the function points and not in a folder the fixture made, so the test
    // removes it itself.
    QFile::remove(fallback);
}

// Two users of one office folder at Debian's default mask: a template or a
// binder renamed onto the name of a file this user may not write (another
// user's 0644 file, or one whose ACL lets him only read) is refused with the
// file's rights and owner, whatever the answer to "replace?"; the other
// user's file keeps its bytes and its owner, the renamed one its name.
TEST_F(LibraryOpsTest, RenameOntoAFileThisUserMayNotWriteIsRefusedWithItsRightsAndOwner)
{
    // The parts below run as two different users, and only root can switch to them.
    if (geteuid() != 0)
        GTEST_SKIP() << "two user ids need root";
    const struct Case {
        const char* what;
        int kind; // 3 template, 2 binder
        bool aclReadOnly;
    } cases[] = {
        {"template over another user's 0644 file", 3, false},
        {"template over a file whose ACL gives this user r--", 3, true},
        {"binder over another user's 0644 file", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh shared folder, used as library and as register folder alike, so
        // templates and binders are looked up in the same place.
        const QString folder = testenv::MakeOfficeFolder(QStringLiteral("office-rename"));
        g_dataFolders.libraryMap.insert(U("Моя библиотека"), folder);
        g_dataFolders.registerFolder = folder;
        const QString theirs = folder + U("Чужой.adf");
        const QString mine = folder + U("Свой.adf");
        // The other user's file.
        ASSERT_EQ(testenv::RunAsOfficeUser(1, 022, [&] {
                      return QByteArray(testenv::WriteFileBytes(theirs, "their template") ? "ok" : "no");
                  }).out,
                  QByteArray("ok"));
        // What a program that does not share its files leaves at that mask.
        ASSERT_TRUE(::chmod(QFile::encodeName(theirs).constData(), c.aclReadOnly ? 0664 : 0644) == 0);
        if (c.aclReadOnly) {
            if (!testenv::SetAcl(theirs, U("u:%1:r--").arg(testenv::kOfficeUsers[0])))
                GTEST_SKIP() << "no setfacl";
        }
        // The rename runs in a child as the first user. The child's memory is not shared with the
        // test, so the result and the messages come back as text.
        const testenv::ChildRun run = testenv::RunAsOfficeUser(0, 022, [&] {
            if (!testenv::WriteFileBytes(mine, "my template"))
                return QByteArray("not made");
            FakePrompts answers;
            // Yes to replacing must not help: the missing right to write the file decides.
            answers.answerYes = true;
            LibraryTreeModel ownTree;
            LibraryOperations ops(ownTree, answers, c.kind == 2 ? LibraryModeBinders : LibraryModeTemplates, false,
                                  c.kind == 2 ? ProgramId::B : ProgramId::A);
            const bool renamed = c.kind == 2 ? ops.RenameBinder(U("Чужой"), QString(), U("Свой"))
                                             : ops.RenameTemplateFile(U("Чужой"), QString(), U("Свой"));
            // The first line holds the result and the rest the messages. Both channels are joined,
            // because templates and binders do not report through the same one.
            return QByteArray(renamed ? "renamed" : "refused") + '\n'
                   + (answers.messages + notices.Texts()).join(U("\n")).toUtf8();
        });
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QList<QByteArray> lines = run.out.split('\n');
        EXPECT_EQ(lines.value(0), QByteArray("refused")) << run.out.toStdString();
        const QString said = QString::fromUtf8(run.out);
        EXPECT_TRUE(said.contains(U("Чужой.adf"))) << run.out.toStdString();
        // The message shows the rights as a file listing does. With an ACL the group part gives
        // the mask, so it reads rw- although this user may only read, and the plus sign tells of
        // the ACL.
        EXPECT_TRUE(said.contains(c.aclReadOnly ? U("-rw-rw-r--+") : U("-rw-r--r--"))) << run.out.toStdString();
        EXPECT_EQ(testenv::ReadFileBytes(theirs), QByteArray("their template"));
        // Compared with the owner as well, since a file removed and made again could hold the same
        // bytes and yet belong to the wrong user.
        EXPECT_EQ(QFileInfo(theirs).ownerId(), testenv::kOfficeUsers[1]);
        EXPECT_EQ(testenv::ReadFileBytes(mine), QByteArray("my template"));
    }
}

// A template's crash copies (each program's, every slot) and their records go
// with it: renamed with a rename (a template it replaced takes its own
// along), removed with a removal; a copy another running program holds stays
// where that program writes it.
TEST_F(LibraryOpsTest, CrashCopiesGoAndComeWithTheirTemplate)
{
    const QStringList copies = {U("~@д.adf"), U("~@д.adf.base"), U("~@д.adf~2"), U("~$д.adf")};
    // Writes a template and its four companions. Each holds its first name as content, so after a
    // rename the bytes still tell which file it was.
    auto lay = [&](const QString& stem) {
        ASSERT_TRUE(WriteText(library + stem + U(".adf"), "template"));
        for (const QString& copy : copies) {
            QString name = copy;
            name.replace(U("д.adf"), stem + U(".adf"));
            // A record begins with its tag (a file of another kind under its name stays).
            const QByteArray bytes =
                copy.endsWith(U(".base")) ? QByteArray("tervik autosave base 1\n") + copy.toUtf8() : copy.toUtf8();
            ASSERT_TRUE(testenv::WriteFileBytes(library + name, bytes));
        }
    };
    // Lists what is left under a name besides the template itself. Hidden files are included, and
    // lock files are left out, since they may remain without being crash copies.
    auto others = [&](const QString& stem) {
        QStringList left;
        for (const QString& file : QDir(library).entryList(QDir::Files | QDir::Hidden))
            if (file.contains(stem) && file != stem + U(".adf") && !CSharedFileLock::IsLockFileName(file))
                left << file;
        left.sort();
        return left;
    };
    // Renamed: the copies take the new name, each with its bytes.
    lay(U("д"));
    LibraryTreeItem* item = AddTemplateItem(U("д"));
    Ops().ApplyLabelEdit(item, U("е"), U("д"));
    EXPECT_EQ(others(U("д")), QStringList());
    // In this order the dollar sign comes before the at sign, and the dot before the tilde, which
    // puts the record ahead of the second slot.
    EXPECT_EQ(others(U("е")), (QStringList{U("~$е.adf"), U("~@е.adf"), U("~@е.adf.base"), U("~@е.adf~2")}));
    EXPECT_EQ(testenv::ReadFileBytes(library + U("~@е.adf~2")), U("~@д.adf~2").toUtf8());
    EXPECT_EQ(testenv::ReadFileBytes(library + U("~@е.adf.base")), QByteArray("tervik autosave base 1\n~@д.adf.base"));
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(u'|').toStdString();

    // Renamed onto another template: that one's copies go with it.
    lay(U("ж"));
    // Gives the moving template's copy its own content; without it the names alone would not tell
    // whose copies remain after the replacement.
    ASSERT_TRUE(WriteText(library + U("~@е.adf"), "work on е"));
    prompts.answerYes = true;
    Ops().ApplyLabelEdit(item, U("ж"), U("е"));
    EXPECT_EQ(others(U("е")), QStringList());
    // Four names, not eight: the replaced template's copies are gone, and those now found under ж
    // came with the renamed one.
    EXPECT_EQ(others(U("ж")), (QStringList{U("~$ж.adf"), U("~@ж.adf"), U("~@ж.adf.base"), U("~@ж.adf~2")}));
    EXPECT_EQ(testenv::ReadFileBytes(library + U("~@ж.adf")), QByteArray("work on е"));

    // Removed: its copies go, but for one that a running program holds.
    {
        // The lock has to last through the deletion, so both stand in one block. It plays the
        // running program that still writes to this copy.
        const CSharedFileLock held(library + U("~@ж.adf~2"), 0);
        ASSERT_TRUE(held.IsHeld());
        tree.selected = item;
        prompts.excludeChoice = 2;
        Ops().OnDelete();
    }
    EXPECT_FALSE(QFileInfo::exists(library + U("ж.adf")));
    // The template and its other copies are gone, and only the held one stays. Removing it would
    // take away the file that program is working on.
    EXPECT_EQ(others(U("ж")), QStringList{U("~@ж.adf~2")});
}

} // namespace library_ops_test
