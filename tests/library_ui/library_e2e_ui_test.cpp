// The library window used as a user uses it, with the real operations and
// their real dialogs: every organising button clicked, the dialogs it opens
// answered with typed keys, then OK, and the library file written back and the
// files on disk checked; a label edited in the tree; another library chosen
// through "..."; a new binder in program B's binder window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "librarywindowtest.h"
#include "library/libraryfile.h"
#include "library/librarytree.h"
#include "library/ui/dragdroptree.h"
#include "library/ui/treescenaries.h"
#include "model/datafolders.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "document/tervikdoc.h"
#include "tervik_buildpaths.h"

namespace library_e2e_test {

using uitest::Click;
using uitest::Control;
using uitest::PressKey;
using uitest::TypeKeys;
using uitest::WithModal;

QString U(const char* text) { return QString::fromUtf8(text); }

// "label:image" per item, "@folder" when it has one, children in brackets.
QString Outline(const std::vector<LibraryFileItem>& level)
{
    // Items of one level are joined by a space and children are handled by recursion: a folder
    // "Договоры" with image 0 holding "Аренда" with image 6, then "Займ", gives
    // "Договоры:0[Аренда:6] Займ:6". An empty level gives an empty string, which is how the delete
    // test recognises an emptied library.
    QStringList parts;
    for (const LibraryFileItem& item : level) {
        QString part = item.label + QLatin1Char(':') + QString::number(item.image);
        if (!item.folder.isEmpty())
            part += QLatin1Char('@') + item.folder;
        // Brackets depend on the children themselves and not on hasChildren, so an empty folder
        // reads as a plain item, such as "Письма:0".
        if (!item.children.empty())
            part += QLatin1Char('[') + Outline(item.children) + QLatin1Char(']');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

LibraryFileItem Item(const QString& label, int image, std::vector<LibraryFileItem> children = {})
{
    LibraryFileItem item;
    item.label = label;
    item.image = image;
    // This has to be read before the next line moves the vector away. The item's folder stays
    // empty, which stands for the library's own folder, so Outline prints no "@" part.
    item.hasChildren = !children.empty();
    item.children = std::move(children);
    return item;
}

// Answers the one-line name prompt: the text typed over the old one, Enter.
void AnswerPrompt(QWidget* modal, const QString& text)
{
    auto* edit = Control<QLineEdit>(modal, 1177);
    ASSERT_TRUE(edit);
    edit->setFocus();
    // The rename prompt opens with the old label in it. Without the selection, typing "Заём денег"
    // would add to "Займ" instead of replacing it.
    edit->selectAll();
    TypeKeys(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Each test starts from new temporary folders holding one library, "Рабочая". The windows and
// dialogs find it through the global g_dataFolders, so a test that needs another program, library
// or database has to set that up before it calls Open.
class LibraryE2eUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current program and g_dataFolders.program are two separate globals. They are set
        // together here, in TearDown and in the program B tests, so that the window and the data
        // folders agree.
        SetCurrentProgram(ProgramId::A);
        g_dataFolders.program = ProgramId::A;
        // The folder paths end with a slash, and the code below relies on it: names are appended
        // to them directly, as in templates + name.
        templates = testenv::MakeTempFolder(QStringLiteral("templates"));
        g_dataFolders.templatesFolder = templates;
        g_dataFolders.privateDataFolder = QStringLiteral(TERVIK_DATA_DIR "/private/");
        g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("register"));
        // "Рабочая": the folder "Договоры" holding "Аренда", and "Займ"; both files exist.
        folder = MakeLibrary(U("Рабочая"), {Item(U("Договоры"), LibraryImageFolder, {Item(U("Аренда"), 6)}),
                                            Item(U("Займ"), 6)});
        // The items name no folder, so their files go straight into the library folder, under the
        // label plus ".adf". "Аренда" lies there too, although the tree shows it inside
        // "Договоры": tree folders are not folders on disk.
        MakeTemplate(folder + U("Аренда.adf"));
        MakeTemplate(folder + U("Займ.adf"));
        // The scan follows the writing of the library to disk. A test that makes a second library
        // scans again before it opens the window.
        g_dataFolders.ScanLibraries(QString());
        g_dataFolders.libraryName = U("Рабочая");
        CSettingsStore().SetNumber(QStringLiteral("libcx"), 1);
        CSettingsStore().SetNumber(QStringLiteral("libcy"), 1);
    }
    void TearDown() override
    {
        // Both globals outlive the fixture object, and the binder tests leave them at program B.
        SetCurrentProgram(ProgramId::A);
        g_dataFolders.program = ProgramId::A;
    }

    // A library folder below the templates folder with its ".ltr"; the folder.
    QString MakeLibrary(const QString& name, std::vector<LibraryFileItem> items)
    {
        // The name serves twice: "Рабочая" gives the folder "Рабочая/" and in it the file
        // "Рабочая.ltr". OkAndStored builds the same path again, so the two must change together.
        // The returned path keeps its final slash for the tests to append file names.
        const QString libraryFolder = templates + name + QLatin1Char('/');
        QDir().mkpath(libraryFolder);
        LibraryFile file;
        file.items = std::move(items);
        // A fatal ASSERT returns without a value and compiles only in a void function, so this
        // helper and OkAndStored report failures with EXPECT.
        EXPECT_TRUE(WriteLibraryFile(libraryFolder + name + QStringLiteral(".ltr"), file));
        return libraryFolder;
    }

    // Kind 3 is what the tests use for templates, also when they ask GetTemplatePath for one; the
    // binder test expects kind 2 in its file.
    static void MakeTemplate(const QString& path, int kind = 3)
    {
        CTervikDoc document;
        ASSERT_TRUE(document.CreateTemplateFile(kind, path)) << path.toStdString();
    }

    std::unique_ptr<CTreeScenaries> Open(LibraryWindowMode mode = LibraryModeTemplates)
    {
        return libwindowtest::OpenWindow(mode);
    }

    static void Select(CTreeScenaries& window, const QString& label) { libwindowtest::SelectItem(window, label); }

    // OK, then the library as written back.
    QString OkAndStored(CTreeScenaries& window, const QString& library = U("Рабочая"))
    {
        // Button 1 is OK. The library is then read from disk and not from the window's model, so
        // the returned outline shows what was really stored. A test that has switched libraries
        // must pass the new name, or the old file would be read.
        Click(&window, 1);
        EXPECT_EQ(window.result(), QDialog::Accepted);
        LibraryFile file;
        EXPECT_TRUE(ReadLibraryFile(templates + library + QLatin1Char('/') + library + QStringLiteral(".ltr"), file));
        return Outline(file.items);
    }

    QStringList Files(const QString& where) const
    {
        // The filter leaves out the ".ltr" file, and sorting by name gives a fixed order to
        // compare with literal lists.
        return QDir(where).entryList({QStringLiteral("*.adf")}, QDir::Files, QDir::Name);
    }

    QString templates;
    QString folder;
    // Collects the texts of the messages shown during the test, so that a test can demand none, or
    // exactly one. An answer to a question is queued here before the click that asks it.
    MessageRecorder messages;
};

TEST_F(LibraryE2eUiTest, NewMakesTheFileFromEachLayoutAndTheItem)
{
    // Each radio button stands for one layout, and the file made from it must equal that layout's
    // file byte for byte.
    const struct {
        int radio;
        const char* name;
        const char* layout;
    } cases[] = {
        {1034, "Пустой", "Пустой шаблон"},
        {1035, "Договор", "Макет договора"},
        {1036, "Допсоглашение", "Макет допсоглашения"},
        {1037, "Приложение", "Макет приложения"},
    };
    auto window = Open();
    Select(*window, U("Займ"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WithModal([&] { Click(window.get(), 1002); },
                  [&](QWidget* modal) {
                      EXPECT_EQ(modal->windowTitle(), U("Новый шаблон документа"));
                      auto* name = Control<QLineEdit>(modal, 1006);
                      ASSERT_TRUE(name);
                      name->setFocus();
                      TypeKeys(name, U(c.name));
                      Click(modal, c.radio);
                      Click(modal, 1);
                  });
        const QString made = folder + U(c.name) + QStringLiteral(".adf");
        ASSERT_TRUE(QFileInfo::exists(made));
        EXPECT_EQ(testenv::ReadFileBytes(made),
                  testenv::ReadFileBytes(g_dataFolders.GetLayoutTemplatePath(U(c.layout))));
        // The new item is the selected one: the next goes after it.
        ASSERT_TRUE(window->Tree()->currentItem());
        // The loop depends on this, because it selects "Займ" once and never again.
        EXPECT_EQ(window->Tree()->currentItem()->text(0), U(c.name));
    }
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    // The new items stand in the order of the cases because each became the selection for the
    // next. Had the selection stayed on "Займ", each would have gone in right after it and the
    // order would be reversed, with "Приложение" first.
    EXPECT_EQ(OkAndStored(*window),
              U("Договоры:0[Аренда:6] Займ:6 Пустой:6 Договор:6 Допсоглашение:6 Приложение:6"));
}

// "Новый шаблон документа" opens the library window to pick a template to copy
// (1004): a cancelled pick keeps the layout, a picked template is copied instead.
TEST_F(LibraryE2eUiTest, NewCopiesATemplatePickedInTheLibraryWindow)
{
    auto window = Open();
    Select(*window, U("Займ"));
    WithModal([&] { Click(window.get(), 1002); },
              [&](QWidget* modal) {
                  auto* name = Control<QLineEdit>(modal, 1006);
                  ASSERT_TRUE(name);
                  name->setFocus();
                  TypeKeys(name, U("Копия аренды"));
                  auto* label = modal->findChild<QLabel*>(QStringLiteral("pickedTemplate"));
                  ASSERT_TRUE(label);
                  // The calls are nested because the new-template dialog is still open while the
                  // picker stands above it. Button 2 cancels the picker and returns to the outer
                  // handler, which goes on with the same dialog.
                  WithModal([&] { Click(modal, 1004); }, [](QWidget* picker) { Click(picker, 2); });
                  // This test has clicked no radio button, so 1035 is the choice the dialog opened
                  // with.
                  EXPECT_TRUE(Control<QRadioButton>(modal, 1035)->isChecked()) << "a cancelled pick changes nothing";
                  EXPECT_FALSE(label->isVisible());

                  WithModal([&] { Click(modal, 1004); },
                            [](QWidget* picker) {
                                // The picker is a second window of the same class as the main one,
                                // so the Select helper works on it as well.
                                auto* library = qobject_cast<CTreeScenaries*>(picker);
                                ASSERT_TRUE(library);
                                EXPECT_EQ(picker->windowTitle(), U("Выбор шаблона для копирования в новый шаблон"));
                                Select(*library, U("Аренда"));
                                Click(picker, 1);
                            });
                  EXPECT_TRUE(label->isVisible());
                  EXPECT_TRUE(label->text().contains(U("Аренда"))) << label->text().toStdString();
                  // A picked template takes the place of the layouts, so none of the four may stay
                  // checked beside it.
                  for (int radio : {1034, 1035, 1036, 1037})
                      EXPECT_FALSE(Control<QRadioButton>(modal, radio)->isChecked()) << radio;
                  Click(modal, 1);
              });
    const QString made = folder + U("Копия аренды.adf");
    ASSERT_TRUE(QFileInfo::exists(made));
    EXPECT_EQ(testenv::ReadFileBytes(made), testenv::ReadFileBytes(folder + U("Аренда.adf")));
    // The picker works over the same g_dataFolders as the main window, so it must leave the
    // current library as it was.
    EXPECT_EQ(g_dataFolders.libraryName, U("Рабочая"));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    // The copy goes after "Займ", the item selected in the main window, and not beside its source
    // "Аренда", which was selected only in the picker.
    EXPECT_EQ(OkAndStored(*window), U("Договоры:0[Аренда:6] Займ:6 Копия аренды:6"));
}

TEST_F(LibraryE2eUiTest, NewFolderGoesBesideTheSelectionAndMakesNoFolderOnDisk)
{
    auto window = Open();
    Select(*window, U("Договоры"));
    WithModal([&] { Click(window.get(), 1003); }, [](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), U(" Новая папка"));
        AnswerPrompt(modal, U("Письма"));
    });
    // "Письма" follows "Договоры" as a sibling. Placed inside, it would read "Договоры:0[Аренда:6
    // Письма:0]".
    EXPECT_EQ(OkAndStored(*window), U("Договоры:0[Аренда:6] Письма:0 Займ:6"));
    // Folders exist only as items in the library file, so the library's directory must hold no
    // subdirectory at all.
    EXPECT_EQ(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(LibraryE2eUiTest, ChangeRenamesFileAndItemAndRefusesAForbiddenCharacter)
{
    auto window = Open();
    Select(*window, U("Займ"));
    // A forbidden character: refused, nothing changes.
    WithModal([&] { Click(window.get(), 1200); }, [](QWidget* modal) {
        // The prompt offers the current label. The name typed next is refused for its colon.
        EXPECT_EQ(Control<QLineEdit>(modal, 1177)->text(), U("Займ"));
        AnswerPrompt(modal, U("Займ: новый"));
    });
    // The expected text comes from the function that supplies the refusal, so a new wording needs
    // no change here. The list must hold this one message, and the recorder is not cleared
    // afterwards.
    EXPECT_EQ(messages.Texts(), QStringList{LibraryLabelRefusal()});
    EXPECT_EQ(Files(folder), (QStringList{U("Аренда.adf"), U("Займ.adf")}));

    WithModal([&] { Click(window.get(), 1200); }, [](QWidget* modal) { AnswerPrompt(modal, U("Заём денег")); });
    // The old file name has to be gone as well: a copy under the new name would leave three files
    // in this list.
    EXPECT_EQ(Files(folder), (QStringList{U("Аренда.adf"), U("Заём денег.adf")}));
    EXPECT_EQ(window->Tree()->currentItem()->text(0), U("Заём денег"));
    EXPECT_EQ(OkAndStored(*window), U("Договоры:0[Аренда:6] Заём денег:6"));
}

TEST_F(LibraryE2eUiTest, DeleteExcludesOrDeletesTheFileAndExcludesAFolder)
{
    auto window = Open();
    Select(*window, U("Займ"));
    // Button 6 takes the item out of the library and leaves its file on disk, while button 7, used
    // next, removes both.
    WithModal([&] { Click(window.get(), 1007); }, [](QWidget* modal) { Click(modal, 6); }); // "Исключить"
    EXPECT_EQ(Files(folder), (QStringList{U("Аренда.adf"), U("Займ.adf")}));
    Select(*window, U("Аренда"));
    WithModal([&] { Click(window.get(), 1007); }, [](QWidget* modal) {
        EXPECT_EQ(Control<QPushButton>(modal, 7)->text(), U("Удалить"));
        Click(modal, 7);
    });
    EXPECT_EQ(Files(folder), QStringList{U("Займ.adf")});
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    // A folder is only excluded, after a question; the files of its items stay.
    Select(*window, U("Договоры"));
    // The folder question goes through the message recorder and not through a dialog of its own,
    // so there is no WithModal here. The reply must be waiting before the click, since the
    // question is asked while the click is handled.
    messages.QueueReply(MsgReply::Yes);
    Click(window.get(), 1007);
    EXPECT_EQ(messages.Texts(), QStringList{U("Исключить папку из библиотеки?")});
    EXPECT_EQ(window->Tree()->topLevelItemCount(), 0);
    // "Аренда.adf" is missing because button 7 deleted it earlier, not because its folder was
    // excluded. "Займ.adf" has outlasted the exclusion of its item.
    EXPECT_EQ(Files(folder), QStringList{U("Займ.adf")});
    // "Займ" was excluded first: the library is empty, its two files stay.
    EXPECT_EQ(OkAndStored(*window), QString());
}

TEST_F(LibraryE2eUiTest, CopyThenPasteMakesTheCopyFileAndItem)
{
    auto window = Open();
    // The folder opened with a double click, as a user reaches its template.
    CDragDropTreeCtrl2* tree = window->Tree();
    QTreeWidgetItem* folderItem = tree->topLevelItem(0);
    // visualItemRect gives coordinates of the viewport, so the event has to be sent to the
    // viewport and not to the tree. The open folder leaves a trace in the stored library, checked
    // at the end.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(folderItem).center());
    Select(*window, U("Аренда"));
    // Each test runs in its own process: nothing was copied before.
    EXPECT_FALSE(Control<QPushButton>(window.get(), 1208)->isEnabled());
    // Copy enables Paste. The second paste below needs no new copy, so the copied item stays
    // available after the first.
    Click(window.get(), 1207);
    EXPECT_TRUE(Control<QPushButton>(window.get(), 1208)->isEnabled());
    Click(window.get(), 1208);
    Click(window.get(), 1208);
    // The second paste must not overwrite the first, so the suffix appears twice in its name. The
    // longer names come first in the list because a space sorts before the full stop of ".adf".
    EXPECT_EQ(Files(folder), (QStringList{U("Аренда (копия) (копия).adf"), U("Аренда (копия).adf"), U("Аренда.adf"),
                                          U("Займ.adf")}));
    CTervikDoc copy;
    EXPECT_TRUE(copy.LoadFile(folder + U("Аренда (копия).adf")));
    // "Договоры" is stored with image 3 here, where the tests that never double-click it expect 0:
    // the opened state of the folder is saved with the library. Both copies land inside the
    // folder, after their source.
    EXPECT_EQ(OkAndStored(*window), U("Договоры:3[Аренда:6 Аренда (копия):6 Аренда (копия) (копия):6] Займ:6"));
}

TEST_F(LibraryE2eUiTest, AddTakesTheFileTypedIntoTheFileDialog)
{
    const QString elsewhere = testenv::MakeTempFolder(QStringLiteral("elsewhere"));
    MakeTemplate(elsewhere + U("Поручение.adf"));
    // This file lies in the library folder but no item names it, so the library does not show it
    // until it is added.
    MakeTemplate(folder + U("Счет.adf"));
    auto window = Open();
    Select(*window, U("Займ"));
    // The whole path in the dialog's name box, then Enter.
    const auto add = [&](const QString& path) {
        WithModal([&] { Click(window.get(), 1021); }, [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->windowTitle(), U("Добавление файлов автоматизированных шаблонов"));
            // "fileNameEdit" is the object name inside Qt's own widget dialog. A native file
            // dialog has no such child, so this test needs the widget one.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            name->setFocus();
            // Typed key by key, the widget dialog follows each "/" into that
            // folder and loses its place; the path is given to its edit whole.
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
            // A dialog that did not accept the path is still open here and would keep the click
            // from returning. ADD_FAILURE records the failure without leaving the handler, so
            // reject still runs and ends the dialog.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the file dialog did not take " << path.toStdString() << " edit: "
                              << name->text().toStdString();
                dialog->reject();
            }
        });
    };
    add(elsewhere + U("Поручение.adf")); // outside the library: its own folder
    add(folder + U("Счет.adf"));          // inside: the library's folder
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    // The library stores an item's folder without the final slash that the temporary path carries.
    QString outside = elsewhere;
    outside.chop(1);
    // The outside file keeps its folder after "@". The inside one has none, because an empty
    // folder already means the library's own.
    EXPECT_EQ(OkAndStored(*window), U("Договоры:0[Аренда:6] Займ:6 Поручение:6@") + outside + U(" Счет:6"));
    // Each item finds its file again.
    EXPECT_EQ(g_dataFolders.GetTemplatePath(U("Поручение"), outside, 3), elsewhere + U("Поручение.adf"));
    // "Поручение.adf" is not in this list: adding a file from elsewhere records where it lies and
    // does not copy it into the library folder.
    EXPECT_EQ(Files(folder), (QStringList{U("Аренда.adf"), U("Займ.adf"), U("Счет.adf")}));
}

TEST_F(LibraryE2eUiTest, LabelEditInTheTreeRenamesTheFile)
{
    auto window = Open();
    Select(*window, U("Займ"));
    CDragDropTreeCtrl2* tree = window->Tree();
    tree->setFocus();
    // F2 opens the tree's editor on the current item and gives it the focus, which is why the next
    // line finds it through the focus widget.
    QTest::keyClick(tree, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    TypeKeys(editor, U("Займ под залог"));
    PressKey(editor, Qt::Key_Return);
    // The rename is polled for, so the test does not depend on its being finished by the time the
    // key press returns.
    ASSERT_TRUE(uitest::WaitUntil([&] { return QFileInfo::exists(folder + U("Займ под залог.adf")); }));
    EXPECT_FALSE(QFileInfo::exists(folder + U("Займ.adf")));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(OkAndStored(*window), U("Договоры:0[Аренда:6] Займ под залог:6"));
}

// The name editor opens only on a label the window lets change: F2 asks the
// window's check first (the library and the item's file, whose refusal the
// window says), and a refused item shows no editor, so nothing is typed
// before the refusal.
TEST_F(LibraryE2eUiTest, LabelEditorOpensOnlyAfterTheWindowsCheck)
{
    auto window = Open();
    Select(*window, U("Займ"));
    CDragDropTreeCtrl2* tree = window->Tree();
    QStringList asked;
    bool allowed = false;
    // This check replaces the one in use and notes each label it is asked about. It captures
    // `allowed` by reference, so changing the variable further down changes the next answer
    // without setting the check again.
    tree->SetLabelEditCheck([&](LibraryTreeItem* item) {
        asked << item->label;
        return allowed;
    });
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F2);
    EXPECT_EQ(asked, QStringList{U("Займ")});
    // A refusal must leave neither an editor in the tree nor a line edit with the focus.
    EXPECT_EQ(tree->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    allowed = true;
    QTest::keyClick(tree, Qt::Key_F2);
    // The list grows by exactly one entry, so each press of F2 asks once and the earlier refusal
    // is not remembered.
    EXPECT_EQ(asked, (QStringList{U("Займ"), U("Займ")}));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    // Escape leaves the editor without a new name, so the file must keep its old one.
    PressKey(editor, Qt::Key_Escape);
    EXPECT_TRUE(QFileInfo::exists(folder + U("Займ.adf")));
}

TEST_F(LibraryE2eUiTest, ChoosingAnotherLibraryStoresTheOldOneAndShowsTheNew)
{
    MakeLibrary(U("Вторая"), {Item(U("Устав"), 6)});
    // SetUp scanned before this second library existed, so the scan is repeated to make "Вторая"
    // available in the list behind "...".
    g_dataFolders.ScanLibraries(QString());
    auto window = Open();
    Select(*window, U("Займ"));
    // A change is made and left unsaved, so the switch that follows has something to store.
    WithModal([&] { Click(window.get(), 1003); }, [](QWidget* modal) { AnswerPrompt(modal, U("Новая")); });
    WithModal([&] { Click(window.get(), 1009); }, [](QWidget* modal) {
        auto* list = Control<QListWidget>(modal, 1244);
        ASSERT_TRUE(list);
        const QList<QListWidgetItem*> found = list->findItems(U("Вторая"), Qt::MatchExactly);
        // This must be fatal, since the next line takes the first entry of the list.
        ASSERT_EQ(found.size(), 1);
        const QRect rect = list->visualItemRect(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        // The double click both chooses the library and ends the dialog, so no OK button is
        // pressed.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    });
    EXPECT_EQ(g_dataFolders.libraryName, U("Вторая"));
    EXPECT_EQ(Control<QLineEdit>(window.get(), 1250)->text(), U("Вторая"));
    LibraryFile old;
    // OK has not been clicked yet, so finding "Новая" in this file proves that the switch itself
    // wrote the old library.
    ASSERT_TRUE(ReadLibraryFile(folder + U("Рабочая.ltr"), old));
    EXPECT_EQ(Outline(old.items), U("Договоры:0[Аренда:6] Займ:6 Новая:0"));
    ASSERT_EQ(window->Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(window->Tree()->topLevelItem(0)->text(0), U("Устав"));
    // The operations now work on the new library.
    Select(*window, U("Устав"));
    WithModal([&] { Click(window.get(), 1003); }, [](QWidget* modal) { AnswerPrompt(modal, U("Папка")); });
    // The name is passed because the default would read "Рабочая.ltr", which is no longer the
    // library being edited.
    EXPECT_EQ(OkAndStored(*window, U("Вторая")), U("Устав:6 Папка:0"));
    EXPECT_EQ(window->Result().kind, -1);
}

TEST_F(LibraryE2eUiTest, ProgramBNewBinderMakesItsFileAndTable)
{
    SetCurrentProgram(ProgramId::B);
    g_dataFolders.program = ProgramId::B;
    // The binder library has a fixed file in the register folder, unlike a template library with
    // its own folder under the templates folder.
    const QString binders = g_dataFolders.registerFolder + QStringLiteral("archives.ltr");
    ASSERT_TRUE(WriteLibraryFile(binders, LibraryFile()));
    // The register database is created empty before the window opens, so a table found later can
    // only come from the new binder.
    ASSERT_TRUE(CDaoDatabase::CreateNew(g_dataFolders.GetRegisterDbPath()));
    CSettingsStore().SetNumber(QStringLiteral("bincx"), 1);
    CSettingsStore().SetNumber(QStringLiteral("bincy"), 1);
    auto window = Open(LibraryModeBinders);
    // In binder mode button 1002 asks for just a name, so AnswerPrompt is enough; in template mode
    // the same button opens the dialog with the layouts.
    WithModal([&] { Click(window.get(), 1002); }, [](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), U(" Новая подшивка"));
        AnswerPrompt(modal, U("Приказы 2025"));
    });
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    const QString made = g_dataFolders.registerFolder + U("Приказы 2025.adf");
    ASSERT_TRUE(QFileInfo::exists(made));
    CTervikDoc binder;
    ASSERT_TRUE(binder.LoadFile(made));
    EXPECT_EQ(binder.documentKind, 2);
    {
        // The block closes this connection to the register before the window is used again.
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(g_dataFolders.GetRegisterDbPath()));
        // One binder makes one table, named after its label without ".adf".
        EXPECT_EQ(db.GetTableNames(), QStringList{U("Приказы 2025")});
    }
    Select(*window, U("Приказы 2025"));
    Click(window.get(), 1);
    EXPECT_EQ(window->Result().kind, 2);
    EXPECT_EQ(window->Result().label, U("Приказы 2025"));
    LibraryFile stored;
    ASSERT_TRUE(ReadLibraryFile(binders, stored));
    // The new binder is stored with image 9, where templates have 6.
    EXPECT_EQ(Outline(stored.items), U("Приказы 2025:9"));
}

// A window whose library cannot be written back (its file cut short) is
// read-only: «Нов.подшивка» and «Новая папка» are refused with the reason
// before anything is made, so that no binder's file or table is left that
// the library cannot list; closing writes nothing.
TEST_F(LibraryE2eUiTest, ProgramBDamagedBinderLibraryMakesNothing)
{
    SetCurrentProgram(ProgramId::B);
    g_dataFolders.program = ProgramId::B;
    const QString binders = g_dataFolders.registerFolder + QStringLiteral("archives.ltr");
    LibraryFile content;
    content.items.push_back({1, LibraryImageBinder, U("Приказы"), {}, {}, false, {}});
    content.items.push_back({2, LibraryImageBinder, U("Письма"), {}, {}, false, {}});
    QByteArray bytes = LibraryFileBytes(content);
    // Cutting the end off a valid file damages it while its beginning can still be read: "Приказы"
    // is still in the tree to be selected below. The shortened bytes are kept to compare with the
    // file at the end.
    bytes.chop(6);
    ASSERT_TRUE(testenv::WriteFileBytes(binders, bytes));
    ASSERT_TRUE(CDaoDatabase::CreateNew(g_dataFolders.GetRegisterDbPath()));
    auto window = Open(LibraryModeBinders);
    // The library's message, then the file, the reason and what was kept.
    ASSERT_EQ(messages.Texts(),
              QStringList{U("Ошибка при открытии или сохранении библиотеки\n\nНе удалось прочитать файл библиотеки \"%1\".\n"
                            "Причина: файл обрывается, не дойдя до конца своих данных.\nПоказано то, что прочитано до "
                            "повреждения. Файл остается как есть: программа не записывает его заново.")
                              .arg(binders)});
    // Opening alone has produced a message. The recorder is cleared after each step, so every
    // comparison below sees just the refusal of its own action.
    messages.Clear();
    const QString refusal = U("Окно библиотеки \"archives\" открыто только для чтения: ее файл \"%1\" поврежден, и "
                              "программа не записывает его заново. Папки, шаблоны и подшивки в нем не создаются, "
                              "не изменяются и не удаляются.")
                                .arg(QDir::toNativeSeparators(binders));
    // The list is taken after the window has opened, so it holds what was there before any refused
    // action, including the database and the library file.
    const QStringList before = QDir(g_dataFolders.registerFolder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const int button : {1002, 1003}) {
        // There is no WithModal, because the refusal must come before a prompt opens; nothing here
        // would answer one.
        Click(window.get(), button); // refused before any question
        EXPECT_EQ(messages.Texts(), QStringList{refusal}) << button;
        messages.Clear();
    }
    // A drag and a label edit are refused the same way.
    Select(*window, U("Приказы"));
    // Dropping from the tree onto itself is a move within the library. It must return false and
    // give the reason.
    EXPECT_FALSE(window->Tree()->DropFrom(window->Tree()));
    EXPECT_EQ(messages.Texts(), QStringList{refusal});
    messages.Clear();
    LibraryTreeItem* shown = window->Model()->selected;
    ASSERT_NE(shown, nullptr);
    // The signal is sent directly with the item, the new label and the old one, as if an edit had
    // just ended. This reaches the window's handler without an editor, so the handler must refuse
    // by itself and leave the label alone.
    Q_EMIT window->Tree()->labelEdited(shown, U("Распоряжения"), U("Приказы"));
    EXPECT_EQ(messages.Texts(), QStringList{refusal});
    messages.Clear();
    EXPECT_EQ(shown->label, U("Приказы"));
    EXPECT_EQ(QDir(g_dataFolders.registerFolder).entryList(QDir::Files | QDir::NoDotAndDotDot), before);
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(g_dataFolders.GetRegisterDbPath()));
        // Together with the unchanged file list this shows that the refused binder left nothing
        // behind, neither a file nor a table.
        EXPECT_TRUE(db.GetTableNames().isEmpty());
    }
    Click(window.get(), 2);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    // The file must still be the shortened one, byte for byte. Writing back even the items that
    // could be read would change it and lose what a later repair might use.
    EXPECT_EQ(testenv::ReadFileBytes(binders), bytes);
}

} // namespace library_e2e_test
