// The library window offscreen, over a hand-made library in a temporary
// templates folder: picking with OK, the search view typed into with real key
// presses, a drop through the tree's drop path, a damaged library, the guide
// and pick-for-copy modes, the size on first use and label editing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "librarywindowtest.h"
#include "library/libraryfile.h"
#include "library/libraryjson.h"
#include "library/librarytree.h"
#include "library/ui/dragdroptree.h"
#include "library/ui/treescenaries.h"
#include "model/datafolders.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"

namespace treescenaries_test {

using uitest::Click;
using uitest::Control;
using uitest::TypeKeys;

// A failed conversion is reported with its reason and the test goes on, already marked as failed,
// with whatever the file holds by then. It has to be EXPECT here: ASSERT returns without a value,
// which does not compile in a function that returns a LibraryFile. AddLibrary and StoredOutline
// use EXPECT for the same reason.
LibraryFile FromJson(const char* text)
{
    LibraryFile file;
    QString why;
    EXPECT_TRUE(LibraryFromJson(QJsonDocument::fromJson(text).object(), file, &why)) << why.toStdString();
    return file;
}

// "label:image" per item, children in brackets.
QString Outline(const std::vector<LibraryFileItem>& level)
{
    // The order of the items is kept, so a reordering shows as a difference. The folder field is
    // left out: a test that cares about it has to look at Result() instead.
    QStringList parts;
    for (const LibraryFileItem& item : level) {
        QString part = item.label + QLatin1Char(':') + QString::number(item.image);
        // An item without children gets no brackets, so an empty folder and a template differ only
        // by image: "Пустая:0" against "Доверенность:6".
        if (!item.children.empty())
            part += QLatin1Char('[') + Outline(item.children) + QLatin1Char(']');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

// The raw string keeps both backslashes and JSON reads them as one, so the stored folder is
// "\Аренда", while the window answers with "Аренда". Image 6 marks a template here; 0 and 3 are a
// folder shut and open, so opening "Пустая" turns its 0 into 3 in the outlines below.
const char* const kLibrary = R"({"items":[
    {"image":3,"label":"Договоры","children":[
        {"image":6,"label":"Аренда помещения","folder":"\\Аренда"},
        {"image":6,"label":"Купля-продажа"}]},
    {"image":0,"label":"Пустая"},
    {"image":6,"label":"Доверенность","folder":"\\Общие"}]})";

// The library of kLibrary as it is written back unchanged.
const QString kStoredAsLoaded = QStringLiteral("Договоры:3[Аренда помещения:6 Купля-продажа:6] Пустая:0 Доверенность:6");

// The window works on globals: g_dataFolders, the current program and the settings store. No
// TearDown puts them back, so SetUp sets again what the tests rely on, and a test that changes one
// of these values leaves it to the next SetUp. The registerFolder is not among them; the binder
// tests set it themselves.
class LibraryWindowUiTest : public ::testing::Test {
protected:
    // The order matters: the templates folder has to be known before AddLibrary builds a path from
    // it, and the library has to be on disk before ScanLibraries looks for it. Only then is it
    // named as the current one.
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        templates = testenv::MakeTempFolder(QStringLiteral("templates"));
        g_dataFolders.templatesFolder = templates;
        libraryPath = AddLibrary(QStringLiteral("Библ"), kLibrary);
        g_dataFolders.ScanLibraries(QString());
        g_dataFolders.libraryName = QStringLiteral("Библ");
        // A stored size of 1 by 1 makes the window take its first-use size: it opens at 534 by 520
        // and stores that on closing, which the size checks below rely on.
        CSettingsStore().SetNumber(QStringLiteral("libcx"), 1);
        CSettingsStore().SetNumber(QStringLiteral("libcy"), 1);
    }

    // Writes <templates>name/name.ltr and returns that path; templates must end with a slash,
    // since nothing is put between the two. The list of libraries is not refreshed, so a test that
    // adds one after SetUp calls ScanLibraries itself. No template files are made, and picking
    // from the tree does not need them.
    QString AddLibrary(const QString& name, const char* json)
    {
        QDir(templates).mkpath(name);
        const QString path = templates + name + QLatin1Char('/') + name + QStringLiteral(".ltr");
        EXPECT_TRUE(WriteLibraryFile(path, FromJson(json)));
        return path;
    }

    // The caller owns the window. It is driven directly, without a modal loop, so after OK or
    // Cancel it still exists and its result(), Result() and controls can be read until the pointer
    // goes out of scope.
    std::unique_ptr<CTreeScenaries> Open(LibraryWindowMode mode = LibraryModeTemplates, bool guide = false)
    {
        return libwindowtest::OpenWindow(mode, guide);
    }

    static void Select(CTreeScenaries& window, const QString& label) { libwindowtest::SelectItem(window, label); }

    // Reads from disk and not from the window, so it shows just what has been written back so far.
    // It follows libraryPath, which a test may point at another library.
    QString StoredOutline() const
    {
        LibraryFile file;
        EXPECT_TRUE(ReadLibraryFile(libraryPath, file));
        return Outline(file.items);
    }

    QString templates;
    QString libraryPath;
    // Being a member, it exists before SetUp runs and starts afresh for each test, so the message
    // counts in a test cover that test alone, its setup included.
    MessageRecorder messages;
};

// Kind 3 stands for a template picked in the tree and -1 for nothing to open. OK on a folder still
// accepts the dialog and still fills in the label, so a caller has to look at the kind and not at
// result() or the label. Each round opens the file that the round before wrote back, so the
// outline at the end has been through three rewrites.
TEST_F(LibraryWindowUiTest, OkReturnsTheSelectedTemplateOrNothingForAFolder)
{
    const struct {
        const char* select;
        int kind;
        const char* label;
        const char* folder;
    } cases[] = {
        {"Аренда помещения", 3, "Аренда помещения", "Аренда"},
        {"Доверенность", 3, "Доверенность", "Общие"},
        {"Договоры", -1, "Договоры", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.select);
        auto window = Open();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Библиотека шаблонов"));
        EXPECT_EQ(Control<QLineEdit>(window.get(), 1250)->text(), QStringLiteral("Библ"));
        Select(*window, QString::fromUtf8(c.select));
        Click(window.get(), 1);
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_EQ(window->Result().kind, c.kind);
        EXPECT_EQ(window->Result().label, QString::fromUtf8(c.label));
        EXPECT_EQ(window->Result().folder, QString::fromUtf8(c.folder));
    }
    // Written back whole each time, the open folder still open.
    EXPECT_EQ(StoredOutline(), kStoredAsLoaded);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// The window opens with the first item selected; Ctrl+Space takes the selection
// off it while it stays current: it is no longer a choice. The copy button goes
// disabled and OK opens nothing.
TEST_F(LibraryWindowUiTest, AnItemTakenOffTheSelectionIsNoChoice)
{
    // Both items are templates at the top level, so the one selected on opening is a template and
    // the copy button starts enabled. With kLibrary the first item would be a folder, for which
    // that button is disabled anyway, and the change could not be seen.
    libraryPath = AddLibrary(QStringLiteral("Шаблоны"), R"({"items":[
        {"image":6,"label":"Доверенность"},
        {"image":6,"label":"Купля-продажа"}]})");
    g_dataFolders.ScanLibraries(QString());
    g_dataFolders.libraryName = QStringLiteral("Шаблоны");
    auto window = Open();
    CDragDropTreeCtrl2* tree = window->Tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(uitest::ShowAndFocus(window.get(), tree));
    EXPECT_TRUE(Control<QPushButton>(window.get(), 1207)->isEnabled()) << "the first template is selected";
    QTest::keyClick(tree, Qt::Key_Space, Qt::ControlModifier);
    // Qt keeps the current item and the selection apart, and the window has to go by the
    // selection. Without this check a tree that lost its current item as well would pass for the
    // wrong reason.
    ASSERT_EQ(tree->currentItem(), tree->topLevelItem(0)) << "still current";
    EXPECT_FALSE(Control<QPushButton>(window.get(), 1207)->isEnabled());
    Click(window.get(), 1);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->Result().kind, -1);
    // The label is empty too, unlike for a selected folder, which also gives kind -1 but keeps its
    // label.
    EXPECT_TRUE(window->Result().label.isEmpty());
}

TEST_F(LibraryWindowUiTest, ButtonsFollowTheSelection)
{
    auto window = Open();
    Select(*window, QStringLiteral("Договоры"));
    // Copying (1207) needs a template, so the button is off for the folder "Договоры" and on for
    // "Купля-продажа".
    EXPECT_FALSE(Control<QPushButton>(window.get(), 1207)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(window.get(), 1200)->isEnabled());
    Select(*window, QStringLiteral("Купля-продажа"));
    EXPECT_TRUE(Control<QPushButton>(window.get(), 1207)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(window.get(), 1015)->isVisible());
    EXPECT_FALSE(Control<QLineEdit>(window.get(), 1205)->isVisible());
    // The button that switches views is captioned with the view it leads to: "Поиск" while the
    // tree is shown, "Библиотека" while the list is. The search field 1205 stays hidden until
    // then.
    EXPECT_EQ(Control<QPushButton>(window.get(), 1202)->text(), QStringLiteral("Поиск"));
    window->reject();
}

TEST_F(LibraryWindowUiTest, FirstUseSizeIsSavedOnClose)
{
    LibraryWindowResult result;
    // Starts as true so that the false expected below can only have come from the dialog.
    bool accepted = true;
    QWidget host;
    host.resize(800, 700);
    host.show();
    // The first function blocks in the dialog's own loop; the second gets the open dialog and has
    // to close it, here with Cancel, for the first to return. An ASSERT inside it leaves just the
    // lambda, not the test.
    uitest::WithModal([&] { accepted = RunLibraryWindowDialog(LibraryModeTemplates, false, &host, &result); },
                      [&host](QWidget* modal) {
                          auto* window = qobject_cast<CTreeScenaries*>(modal);
                          ASSERT_TRUE(window);
                          EXPECT_EQ(window->parentWidget(), &host);
                          EXPECT_EQ(modal->size(), QSize(534, 520));
                          EXPECT_EQ(modal->minimumSize(),
                                    QSize(355, LibraryMinimumHeight(LibraryModeTemplates, window->IsSmallFont())));
                          Click(modal, 2);
                      });
    EXPECT_FALSE(accepted);
    // The size is stored on Cancel as well, in place of the 1 by 1 from SetUp.
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("libcx")), 534u);
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("libcy")), 520u);
    // Cancel writes the library back too.
    EXPECT_EQ(StoredOutline(), kStoredAsLoaded);
}

// A truncated library: the items read before the damage are shown, so that
// the user reaches their templates; the file is not written back.
TEST_F(LibraryWindowUiTest, DamagedLibraryShowsWhatWasReadAndIsNotWrittenBack)
{
    // The shortened bytes are kept, because the end of the test compares the file with them: any
    // rewriting, even one with the same items, would show.
    QByteArray bytes = testenv::ReadFileBytes(libraryPath);
    bytes.chop(7); // the selection and the end of «Доверенность»
    ASSERT_TRUE(testenv::WriteFileBytes(libraryPath, bytes));
    auto window = Open();
    EXPECT_EQ(messages.Texts(),
              QStringList{QStringLiteral("Ошибка при открытии или сохранении библиотеки\n\nНе удалось прочитать файл "
                                         "библиотеки \"%1\".\nПричина: файл обрывается, не дойдя до конца своих "
                                         "данных.\nПоказано то, что прочитано до повреждения. Файл остается как есть: "
                                         "программа не записывает его заново.")
                              .arg(libraryPath)});
    // The two whole folders are left and the half-read third item is dropped altogether, not shown
    // with a partial label. The children of "Договоры" are intact, so one of them can still be
    // picked below.
    EXPECT_EQ(window->Tree()->topLevelItemCount(), 2);
    EXPECT_TRUE(window->Tree()->findItems(QStringLiteral("Доверенность"), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    Select(*window, QStringLiteral("Купля-продажа"));
    Click(window.get(), 1);
    EXPECT_EQ(window->Result().kind, 3);
    EXPECT_EQ(window->Result().label, QStringLiteral("Купля-продажа"));
    EXPECT_EQ(testenv::ReadFileBytes(libraryPath), bytes);
    EXPECT_EQ(messages.Texts().size(), 1) << "browsing is no change: nothing more is told";
}

TEST_F(LibraryWindowUiTest, SearchFiltersAsTypedAndADoubleClickPicks)
{
    // "Доверенность" is in both libraries on purpose, with different folders, so that the folder
    // in the result tells which of the two was found.
    AddLibrary(QStringLiteral("Вторая"), R"({"items":[{"image":6,"label":"Договор поставки","folder":"Поставки"},
        {"image":6,"label":"Доверенность","folder":"Чужая"}]})");
    g_dataFolders.ScanLibraries(QString());
    auto window = Open();
    // A change in the tree before the search: the pick writes it back like OK.
    CDragDropTreeCtrl2* tree = window->Tree();
    QTreeWidgetItem* folder = tree->findItems(QStringLiteral("Пустая"), Qt::MatchExactly).front();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(folder).center());
    Click(window.get(), 1202);
    ASSERT_TRUE(window->IsListView());
    auto* list = Control<QListWidget>(window.get(), 1203);
    auto* search = Control<QLineEdit>(window.get(), 1205);
    auto* count = Control<QLabel>(window.get(), 1204);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(window->Tree()->isVisible());
    EXPECT_FALSE(Control<QPushButton>(window.get(), 1002)->isEnabled());
    EXPECT_EQ(Control<QPushButton>(window.get(), 1202)->text(), QStringLiteral("Библиотека"));
    // Search covers the templates of all scanned libraries, leaves out folders and lists an equal
    // label once: 3 from "Библ" and 2 from "Вторая" make 5, less the second "Доверенность" gives
    // 4.
    EXPECT_EQ(count->text(), QStringLiteral("4 из 4"));

    search->setFocus();
    TypeKeys(search, QStringLiteral("дог"));
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    // The folder "Договоры" also begins with these letters but is not listed. Case does not count:
    // "дог" finds "Договор поставки", and further down "ДОВЕР" finds "Доверенность".
    EXPECT_EQ(shown, QStringList{QStringLiteral("Договор поставки")});
    EXPECT_EQ(count->text(), QStringLiteral("1 из 4"));

    // Nothing matches: OK has nothing to give and the window stays.
    TypeKeys(search, QStringLiteral("ъъ"));
    // The keys are added to what is there, so the filter is now "догъъ"; that is why the field is
    // cleared before the next word is typed.
    EXPECT_EQ(list->count(), 0);
    Click(window.get(), 1);
    EXPECT_TRUE(window->isVisible());
    search->clear();
    TypeKeys(search, QStringLiteral("ДОВЕР"));
    ASSERT_EQ(list->count(), 1);
    const QRect rect = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // A pick from the search list differs from one in the tree: the kind is 6 instead of 3, and
    // the folder is a full path with the library's name in it instead of the bare "Общие", since
    // the entry may belong to a library other than the open one.
    EXPECT_EQ(window->Result().kind, 6);
    EXPECT_EQ(window->Result().label, QStringLiteral("Доверенность"));
    // "Библ" is read before "Вторая": its "Доверенность" is the one found.
    EXPECT_EQ(window->Result().folder, templates + QStringLiteral("Библ/Общие/"));
    // A pick stores the library and saves the size like OK.
    EXPECT_EQ(StoredOutline(),
              QStringLiteral("Договоры:3[Аренда помещения:6 Купля-продажа:6] Пустая:3 Доверенность:6"));
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("libcx")), 534u);
}

// The search view highlights the first entry found; taken off the selection with
// Ctrl+click it is no choice: OK opens nothing and the window stays. An arrow key
// chooses the focused entry again, and OK opens it.
TEST_F(LibraryWindowUiTest, AnEntryTakenOffTheSearchListIsNoChoice)
{
    auto window = Open();
    Click(window.get(), 1202);
    ASSERT_TRUE(window->IsListView());
    auto* list = Control<QListWidget>(window.get(), 1203);
    auto* search = Control<QLineEdit>(window.get(), 1205);
    ASSERT_TRUE(uitest::ShowAndFocus(window.get(), list));
    // The focus goes back to the search field for typing. The later mouse and key events are sent
    // straight to the list, so they do not depend on it.
    search->setFocus();
    TypeKeys(search, QStringLiteral("ДОВЕР"));
    ASSERT_EQ(list->count(), 1);
    ASSERT_TRUE(list->item(0)->isSelected()) << "the entry found is highlighted";
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    ASSERT_EQ(list->currentRow(), 0) << "still current";
    ASSERT_FALSE(list->item(0)->isSelected());
    Click(window.get(), 1);
    EXPECT_TRUE(window->isVisible()) << "nothing chosen, nothing opens";
    EXPECT_EQ(window->Result().kind, -1);
    EXPECT_TRUE(window->Result().label.isEmpty());

    // With one row there is nowhere to move, so the current row stays 0 and what changes is the
    // selection alone.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(list->item(0)->isSelected()) << "the arrow key chooses the only entry";
    Click(window.get(), 1);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->Result().label, QStringLiteral("Доверенность"));
}

TEST_F(LibraryWindowUiTest, DropThroughTheTreeMovesTheItemAndTheFileShowsIt)
{
    auto window = Open();
    CDragDropTreeCtrl2* tree = window->Tree();
    Select(*window, QStringLiteral("Доверенность"));
    // PrepareDrag packs the selected item, so Select has to come first. The test owns the data and
    // the events merely point to it, so it must outlive them. The events are made by hand because
    // a real QDrag would block in a loop of its own.
    std::unique_ptr<QMimeData> data(tree->PrepareDrag());
    ASSERT_TRUE(data);
    // visualItemRect gives viewport coordinates, which is why the events go to the viewport and
    // not to the tree itself.
    const QPoint target =
        tree->visualItemRect(tree->findItems(QStringLiteral("Пустая"), Qt::MatchExactly).front()).center();
    QDragEnterEvent enter(target, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(target, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    // Shift asks for a move. Without a modifier the same path gives a copy, as in the scrolling
    // test below.
    EXPECT_EQ(move.dropAction(), Qt::MoveAction);
    ASSERT_TRUE(tree->DropHighlight());
    EXPECT_EQ(tree->DropHighlight()->label, QStringLiteral("Пустая"));
    QDropEvent drop(target, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(tree->viewport(), &drop);

    // Moved once, into the folder, which now shows open; the moved item is selected.
    EXPECT_EQ(tree->findItems(QStringLiteral("Доверенность"), Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    ASSERT_TRUE(tree->currentItem());
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Доверенность"));
    EXPECT_EQ(tree->currentItem()->parent()->text(0), QStringLiteral("Пустая"));
    Click(window.get(), 1);
    // Moving an item in the tree leaves its folder field alone: the template is still looked for
    // under "Общие", although it now sits in "Пустая".
    EXPECT_EQ(window->Result().folder, QStringLiteral("Общие"));
    EXPECT_EQ(StoredOutline(),
              QStringLiteral("Договоры:3[Аренда помещения:6 Купля-продажа:6] Пустая:3[Доверенность:6]"));
}

TEST_F(LibraryWindowUiTest, DragNearAnEdgeScrollsTheTree)
{
    QString json = QStringLiteral(R"({"items":[)");
    for (int i = 0; i < 200; ++i)
        json += QStringLiteral(R"({"image":6,"label":"Шаблон %1"},)").arg(i);
    // JSON allows no comma after the last item, so the one left by the loop is cut off before the
    // list is closed.
    json.chop(1);
    json += QStringLiteral("]}");
    // The library is replaced under the same name and path, so no new scan is needed.
    ASSERT_TRUE(WriteLibraryFile(libraryPath, FromJson(json.toUtf8().constData())));
    auto window = Open();
    CDragDropTreeCtrl2* tree = window->Tree();
    Select(*window, QStringLiteral("Шаблон 0"));
    std::unique_ptr<QMimeData> data(tree->PrepareDrag());
    ASSERT_TRUE(data);
    QScrollBar* bar = tree->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Three pixels inside the lower edge, within the strip where a drag scrolls; the upward move
    // below uses the same distance from the top.
    const int bottom = tree->viewport()->height() - 3;
    QDragEnterEvent enter(QPoint(40, bottom), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    for (int step = 0; step < 3; ++step) {
        QDragMoveEvent move(QPoint(40, bottom), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
        EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    }
    const int scrolled = bar->value();
    EXPECT_GT(scrolled, 0);
    QDragMoveEvent up(QPoint(40, 3), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &up);
    // A single move near the top must already scroll back, so the new value is compared with the
    // one reached after the three moves down and not with 0.
    EXPECT_LT(bar->value(), scrolled);
    // Away from the edges nothing scrolls.
    const int still = bar->value();
    QDragMoveEvent middle(QPoint(40, tree->viewport()->height() / 2), Qt::CopyAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &middle);
    EXPECT_EQ(bar->value(), still);
    QDragLeaveEvent leave;
    QApplication::sendEvent(tree->viewport(), &leave);
    EXPECT_EQ(tree->DropHighlight(), nullptr);
    window->reject();
}

TEST_F(LibraryWindowUiTest, DragFromAnotherProcessIsRefused)
{
    auto window = Open();
    QMimeData foreign;
    // The format is the tree's own, so the refusal cannot come from an unknown type. It has to
    // come from the content, which was not made by PrepareDrag.
    foreign.setData(CDragDropTreeCtrl2::kDragMimeType, QByteArray("1"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->Tree()->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    window->reject();
}

TEST_F(LibraryWindowUiTest, DoubleClickOpensAFolderAndConfirmsATemplate)
{
    auto window = Open();
    CDragDropTreeCtrl2* tree = window->Tree();
    QTreeWidgetItem* folder = tree->findItems(QStringLiteral("Пустая"), Qt::MatchExactly).front();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(folder).center());
    // The image is read from the library item behind the tree item, since that is what gets
    // written to the file.
    EXPECT_EQ(tree->ModelItem(tree->currentItem())->image, LibraryImageOpenFolder);
    EXPECT_TRUE(window->isVisible());
    QTreeWidgetItem* item = tree->findItems(QStringLiteral("Доверенность"), Qt::MatchExactly).front();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
    // On a template a double click acts as OK: the dialog is accepted and the library stored, with
    // "Пустая" now open.
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->Result().label, QStringLiteral("Доверенность"));
    EXPECT_EQ(StoredOutline(), QStringLiteral("Договоры:3[Аренда помещения:6 Купля-продажа:6] Пустая:3 Доверенность:6"));
}

TEST_F(LibraryWindowUiTest, LabelEditRefusesForbiddenCharactersAndLongTexts)
{
    auto window = Open();
    CDragDropTreeCtrl2* tree = window->Tree();
    Select(*window, QStringLiteral("Пустая"));
    tree->editItem(tree->currentItem());
    // The inline editor is created by the tree and takes the focus, so it is reached through the
    // focus widget.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->maxLength(), kLibraryLabelMaxLength);
    // With everything selected the typed text replaces the old label instead of being added to it.
    editor->selectAll();
    TypeKeys(editor, QStringLiteral("Папка?"));
    uitest::PressKey(editor, Qt::Key_Return);
    // The refusal may come only after the key press has been handled, so the test waits for it
    // instead of reading the messages at once.
    ASSERT_TRUE(uitest::WaitUntil([&] { return !messages.Texts().isEmpty(); }));
    EXPECT_EQ(messages.Texts(), QStringList{LibraryLabelRefusal()});
    EXPECT_EQ(tree->findItems(QStringLiteral("Пустая"), Qt::MatchExactly).size(), 1);
    window->reject();
}

TEST_F(LibraryWindowUiTest, GuideModeShowsTheGuideAndRestoresTheLibrary)
{
    AddLibrary(kGuideLibraryName, R"({"items":[{"image":6,"label":"Первый шаг"}]})");
    g_dataFolders.ScanLibraries(QString());
    // Guide mode puts its own library name into g_dataFolders while the window is open. The old
    // name must be back after OK and Cancel alike, and it is checked while the window object still
    // exists, so closing has to restore it and not the destructor.
    for (const bool ok : {true, false}) {
        auto window = Open(LibraryModeTemplates, true);
        EXPECT_EQ(Control<QLineEdit>(window.get(), 1250)->text(), kGuideLibraryName);
        EXPECT_FALSE(Control<QPushButton>(window.get(), 1009)->isEnabled());
        EXPECT_EQ(g_dataFolders.libraryName, kGuideLibraryName);
        Select(*window, QStringLiteral("Первый шаг"));
        Click(window.get(), ok ? 1 : 2);
        EXPECT_EQ(g_dataFolders.libraryName, QStringLiteral("Библ"));
        EXPECT_EQ(window->Result().label, ok ? QStringLiteral("Первый шаг") : QString());
    }
}

// Help (F1) opens the guide on the part of the running program, whatever
// item the guide's file names as selected.
TEST_F(LibraryWindowUiTest, GuideModeOpensOnTheRunningProgramsOwnPart)
{
    // The file selects item 2, which is also the right answer for program A, so program B is the
    // case that tells. There the first child is the nested folder 5, which has to be passed over
    // to reach template 6.
    AddLibrary(kGuideLibraryName, R"({"selected":2,"items":[
        {"id":1,"image":3,"label":"ТЕРВИК Договор","children":[
            {"id":2,"image":6,"label":"Составление договора"},{"id":3,"image":6,"label":"Печать"}]},
        {"id":4,"image":0,"label":"ТЕРВИК Документ","children":[
            {"id":5,"image":0,"label":"Вложенная папка"},
            {"id":6,"image":6,"label":"Составление документа"},{"id":7,"image":6,"label":"Подшивки"}]}]})");
    g_dataFolders.ScanLibraries(QString());
    const struct {
        ProgramId program;
        const char* chosen;
    } cases[] = {{ProgramId::A, "Составление договора"}, {ProgramId::B, "Составление документа"}};
    for (const auto& c : cases) {
        SetCurrentProgram(c.program);
        auto window = Open(LibraryModeTemplates, true);
        // OK is pressed without selecting anything, so the result is the item the window chose by
        // itself on opening.
        Click(window.get(), 1);
        EXPECT_EQ(window->Result().kind, 3);
        EXPECT_EQ(window->Result().label, QString::fromUtf8(c.chosen));
    }
}

TEST_F(LibraryWindowUiTest, PickForCopyModeHidesTheOrganisingButtons)
{
    auto window = Open(LibraryModePickForCopy);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Выбор шаблона для копирования в новый шаблон"));
    EXPECT_EQ(Control<QPushButton>(window.get(), 1)->text(), QStringLiteral("Выбрать"));
    // The buttons are hidden, not left out, so they can still be looked up by number; in the
    // binder window 1202 and 1207 do not exist at all.
    for (int id : {1002, 1003, 1021, 1200, 1007, 1202})
        EXPECT_FALSE(Control<QPushButton>(window.get(), id)->isVisible()) << id;
    Select(*window, QStringLiteral("Купля-продажа"));
    Click(window.get(), 1);
    EXPECT_EQ(window->Result().kind, 3);
    EXPECT_EQ(window->Result().label, QStringLiteral("Купля-продажа"));
}

TEST_F(LibraryWindowUiTest, MissingTemplatesFolderGivesNoTreeAndStoresNothing)
{
    // The new path does not exist, while libraryPath still leads to the real file in the old
    // folder, so that file can be compared byte for byte afterwards.
    g_dataFolders.templatesFolder = templates + QStringLiteral("нет/");
    const QByteArray before = testenv::ReadFileBytes(libraryPath);
    auto window = Open();
    // Tree() is null in this state, so code that uses it has to check first. The dialog can still
    // be closed with OK, which then gives kind -1.
    EXPECT_EQ(window->Tree(), nullptr);
    for (int id : {1002, 1003, 1007, 1200, 1021, 1202, 1009, 1207, 1208})
        EXPECT_FALSE(Control<QWidget>(window.get(), id)->isEnabled()) << id;
    Click(window.get(), 1);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->Result().kind, -1);
    EXPECT_EQ(testenv::ReadFileBytes(libraryPath), before);
}

TEST_F(LibraryWindowUiTest, ProgramBBinderWindow)
{
    SetCurrentProgram(ProgramId::B);
    g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("binders"));
    // In capitals here and in small letters in the next test: the window has to find the binder
    // list under either spelling.
    const QString binders = g_dataFolders.registerFolder + QStringLiteral("ARCHIVES.LTR");
    ASSERT_TRUE(WriteLibraryFile(binders, FromJson(R"({"items":[{"image":10,"label":"Приказы","folder":"\\Кадры"}]})")));
    // The binder's file, which the window finds before it answers with the binder.
    const QString binderFile = g_dataFolders.GetTemplatePath(QStringLiteral("Приказы"), QStringLiteral("Кадры"), 2);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(binderFile).path()));
    ASSERT_TRUE(testenv::WriteFileBytes(binderFile, "x"));
    // Binder windows keep their size under keys of their own. The first-use height is 450 here,
    // against 520 for templates.
    CSettingsStore().SetNumber(QStringLiteral("bincx"), 1);
    CSettingsStore().SetNumber(QStringLiteral("bincy"), 1);
    auto window = Open(LibraryModeBinders);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Подшивки"));
    EXPECT_EQ(window->size(), QSize(534, 450));
    EXPECT_EQ(Control<QPushButton>(window.get(), 1002)->text(), QStringLiteral("Нов.подшивка"));
    // Every caption fits its button; the column keeps its buttons lined up right of the tree.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        // Hidden buttons are skipped because their width and place do not have to follow the
        // column.
        if (!button->isVisible())
            continue;
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8)
            << button->text().toStdString();
        EXPECT_EQ(button->width(), Control<QPushButton>(window.get(), 1)->width());
        EXPECT_GT(button->x(), window->Tree()->geometry().right());
    }
    // Controls carry the object name "id" plus their number. findChild is used because it gives
    // null for a control that was never created, which is what is expected here.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("id1202")), nullptr);
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("id1207")), nullptr);
    for (int id : {1009, 1250, 1015, 1021, 1201, 1008})
        EXPECT_FALSE(Control<QWidget>(window.get(), id)->isVisible()) << id;
    Select(*window, QStringLiteral("Приказы"));
    Click(window.get(), 1);
    EXPECT_EQ(window->Result().kind, 2);
    EXPECT_EQ(window->Result().folder, QStringLiteral("Кадры"));
    LibraryFile stored;
    ASSERT_TRUE(ReadLibraryFile(binders, stored));
    // The image 10 from the file comes back as 9, so this list is not stored exactly as it was
    // read.
    EXPECT_EQ(Outline(stored.items), QStringLiteral("Приказы:9"));
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("bincy")), 450u);
}

TEST_F(LibraryWindowUiTest, ProgramBBinderWhoseFileHasGoneIsReportedAndNotChosen)
{
    SetCurrentProgram(ProgramId::B);
    g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("binders"));
    const QString binders = g_dataFolders.registerFolder + QStringLiteral("archives.ltr");
    ASSERT_TRUE(WriteLibraryFile(
        binders, FromJson(R"({"items":[{"image":9,"label":"Приказы"},{"image":9,"label":"Письма"}]})")));
    // "Письма" has its file; the file of "Приказы" is gone.
    ASSERT_TRUE(testenv::WriteFileBytes(g_dataFolders.registerFolder + QStringLiteral("Письма.adf"), "x"));
    auto window = Open(LibraryModeBinders);
    Select(*window, QStringLiteral("Приказы"));
    Click(window.get(), 1);
    // ASSERT, because first() below must not be called on an empty list.
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().startsWith(QStringLiteral("Подшивка «Приказы» не найдена")))
        << messages.Texts().first().toStdString();
    EXPECT_TRUE(messages.Texts().first().contains(g_dataFolders.registerFolder + QStringLiteral("Приказы.adf")));
    // Unlike a folder in the templates window, a binder whose file is gone does not end the
    // dialog: the result stays at -1 and the user can choose another one.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Result().kind, -1);

    Select(*window, QStringLiteral("Письма"));
    Click(window.get(), 1);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->Result().kind, 2);
    EXPECT_EQ(window->Result().label, QStringLiteral("Письма"));
    // Still the one message from the first attempt: the successful pick adds none.
    EXPECT_EQ(messages.Texts().size(), 1);
}

} // namespace treescenaries_test
