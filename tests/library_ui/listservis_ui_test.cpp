// The database organiser dialog offscreen over a temporary "tables.mdb": the
// tree with its buttons, records added through a stand-in record editor, the
// search as typed, the choosers' results and double clicks, in-place renaming
// and the record chooser's stored size.
#include <gtest/gtest.h>

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "library/ui/listservis.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "questions/ui/dlgsimple1.h"

namespace listservis_ui_test {

using uitest::Click;
using uitest::Control;
using uitest::TypeKeys;
using uitest::WithModal;

// These tests run CDlgListServis in its several modes over a small database that SetUp builds
// anew. The organiser is mostly constructed directly and shown without a modal loop, while the
// choosers go through their Run functions and are driven from a WithModal callback. Record editing
// is replaced by a function whose behaviour is steered by editorName and counted in editorRuns.
// Results are checked in the controls and, where it matters, through a separate connection to the
// file, so that what is shown and what is stored are both covered.
QString U(const char* text) { return QString::fromUtf8(text); }

// Builds a column description for CreateTable. Attributes default to none, and only the automatic
// key needs one.
CDaoFieldInfo Field(const char* name, int type, int attributes = 0)
{
    CDaoFieldInfo field;
    field.name = U(name);
    field.type = type;
    field.attributes = attributes;
    return field;
}

// Owns the database path, the replaced record editor and the message recorder. The editor is a
// global hook that captures this object, so SetUp and TearDown have to stay a pair.
class ListServisUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        CSettingsStore::SetSettingsFolder(testenv::MakeTempFolder(QStringLiteral("settings")));
        // The folder must be set before the path is asked for, because the path is worked out from
        // it.
        g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("db"));
        path = g_dataFolders.GetTablesDbPath();
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        // The key column numbers itself, so the keys follow the order of insertion. The tree is
        // expected to show only the other two columns.
        ASSERT_TRUE(db.CreateTable(U("физлицо"), {Field("uuid", dbLong, dbAutoIncrField),
                                                   Field("название записи", dbText), Field("город", dbText)}));
        // Inserted out of alphabetical order: "Петров" gets key 1, "Иванов" 2 and "Сидоров" 3. A
        // list sorted by name therefore differs from key order, and the chooser tests rely on
        // these keys.
        for (const char* name : {"Петров", "Иванов", "Сидоров"})
            ASSERT_TRUE(db.Execute(U("INSERT INTO \"физлицо\" (\"название записи\", \"город\") VALUES (?, ?)"),
                                   {U(name), U("Тверь")}));
        // Stands in for the record window. An empty editorName acts as a cancelled edit; any other
        // value is written as the record's name under the given key, and success is reported if
        // the statement ran. As it is an UPDATE, a new record must already have its row when the
        // editor is called.
        previousEditor = SetOrganiserRecordEditor([this](CDaoDatabase& database, const QString& table, int key,
                                                          QWidget* parent) {
            ++editorRuns;
            EXPECT_NE(parent, nullptr);
            if (editorName.isEmpty())
                return false;
            return database.Execute(QStringLiteral("UPDATE ") + database.QuotedTable(table)
                                        + U(" SET \"название записи\" = ? WHERE uuid = ?"),
                                    {editorName, key});
        });
    }
    // The replacement captures the fixture, so the earlier editor is put back before the fixture
    // is destroyed.
    void TearDown() override { SetOrganiserRecordEditor(previousEditor); }

    QStringList ListTexts(CDlgListServis& dialog) const
    {
        QStringList texts;
        for (int i = 0; i < dialog.List()->count(); ++i)
            texts << dialog.List()->item(i)->text();
        return texts;
    }
    // Counts the stored rows over a connection of its own, independently of what the dialog has
    // loaded or lists.
    int Rows()
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(U("SELECT * FROM \"физлицо\"")));
        return int(rs.GetRecordCount());
    }
    // Answers the name prompt that `open` brings up with `text`.
    void Prompt(const std::function<void()>& open, const QString& text)
    {
        // Sets the text directly and accepts, without simulated typing; the tests using it are
        // about what happens to the finished name.
        WithModal(open, [&](QWidget* modal) {
            auto* prompt = qobject_cast<CDlgSimple1*>(modal);
            ASSERT_NE(prompt, nullptr);
            prompt->Edit()->setText(text);
            prompt->accept();
        });
    }

    QString path;
    // Empty means that the next edit is cancelled, which is how each test starts.
    QString editorName;
    // Counts calls of the editor, cancelled ones included.
    int editorRuns = 0;
    OrganiserEditorWindow previousEditor;
    MessageRecorder messages;
};

TEST_F(ListServisUiTest, OrganiserListsAddsAndEditsRecordsOfTheSelectedTable)
{
    CDlgListServis dialog(0, 0, QString(), -1, OrganiserMode::Organiser, nullptr, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), U("Организация баз данных"));
    CMyTreeCtrlBases* tree = dialog.Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    // Without a selected table there is nothing to add a record to.
    EXPECT_FALSE(Control<QPushButton>(&dialog, 1004)->isEnabled());

    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(ListTexts(dialog), (QStringList{U("Иванов"), U("Петров"), U("Сидоров")}));
    // The first number is how many records are listed, the second how many are loaded; they differ
    // once a search narrows the list.
    EXPECT_EQ(Control<QLabel>(&dialog, 1256)->text(), U(" 3 из 3 "));
    EXPECT_TRUE(Control<QPushButton>(&dialog, 1017)->isEnabled());

    // A new record: cancelled leaves no row, OK lists it selected.
    Click(&dialog, 1004);
    EXPECT_EQ(editorRuns, 1);
    // editorName is still empty, so the edit was cancelled, and the row made for it must be gone
    // again.
    EXPECT_EQ(Rows(), 3);
    editorName = U("Абрамов");
    Click(&dialog, 1004);
    EXPECT_EQ(Rows(), 4);
    // "Абрамов" sorts before "Иванов", so the new record is row 0, and it must be the current one
    // for the edit that follows.
    EXPECT_EQ(ListTexts(dialog).first(), U("Абрамов"));
    EXPECT_EQ(dialog.List()->currentRow(), 0);
    EXPECT_TRUE(Control<QPushButton>(&dialog, 1022)->isEnabled());

    // Edit the selected record.
    editorName = U("Яковлев");
    Click(&dialog, 1022);
    // The same record moves from first to last, because the list is sorted again after the edit.
    EXPECT_EQ(ListTexts(dialog).last(), U("Яковлев"));

    // The field "город" lists the town and names the record in the caption.
    QTreeWidgetItem* town = tree->topLevelItem(0)->child(1);
    tree->setCurrentItem(town);
    EXPECT_EQ(Control<QGroupBox>(&dialog, 1302)->title(), U(" Поле "));
    // The table now has four rows, but the added one has no town, so only the three from SetUp are
    // listed. Equal values are not merged.
    EXPECT_EQ(ListTexts(dialog), (QStringList{U("Тверь"), U("Тверь"), U("Тверь")}));
    dialog.List()->setCurrentRow(0);
    EXPECT_TRUE(Control<QGroupBox>(&dialog, 1305)->title().startsWith(U(" Запись: ")));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
}

// Deleting the table whose records are listed empties the list, and the counter
// says so: nothing listed of nothing loaded.
TEST_F(ListServisUiTest, DeletingTheListedTableEmptiesTheListAndTheCounter)
{
    CDlgListServis dialog(0, 0, QString(), -1, OrganiserMode::Organiser, nullptr, nullptr);
    CMyTreeCtrlBases* tree = dialog.Tree();
    ASSERT_TRUE(uitest::ShowAndFocus(&dialog, tree));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(tree->topLevelItem(0)).center());
    ASSERT_EQ(ListTexts(dialog), (QStringList{U("Иванов"), U("Петров"), U("Сидоров")}));
    auto* counter = Control<QLabel>(&dialog, 1256);
    ASSERT_EQ(counter->text(), U(" 3 из 3 "));
    // Selects a record first, so that the record buttons are enabled and finding them disabled
    // after the delete means something.
    QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      dialog.List()->visualItemRect(dialog.List()->item(1)).center());
    ASSERT_TRUE(Control<QPushButton>(&dialog, 1022)->isEnabled());
    // The reply must be waiting before the click, since the question is asked while the click is
    // handled.
    messages.QueueReply(MsgReply::Yes);
    Click(&dialog, 1017);
    EXPECT_EQ(messages.Texts(), QStringList{U("Удалить эту базу данных?")});
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(dialog.List()->count(), 0);
    EXPECT_EQ(counter->text(), U(" 0 из 0 "));
    // The group title falls back to its general form, naming no record, now that none is left.
    EXPECT_EQ(Control<QGroupBox>(&dialog, 1305)->title(), U(" Записи "));
    for (int id : {1004, 1022, 1017, 1024})
        EXPECT_FALSE(Control<QPushButton>(&dialog, id)->isEnabled()) << id;
}

// The tree shows a table with picture 213 and a field with picture 251 (16 x 15),
// in every mode; in mode 0 dotted lines join the fields to their table, in the
// choosers there are none.
TEST_F(ListServisUiTest, TablesAndFieldsHaveTheirPicturesAndTheOrganiserItsLines)
{
    // One mode with the table it is opened for and whether lines are expected. The field chooser
    // needs a table name, as it lists that table's fields.
    struct Case {
        OrganiserMode mode;
        const char* table;
        bool lines;
    };
    const Case cases[] = {{OrganiserMode::Organiser, "", true},
                          {OrganiserMode::TableChooser, "", false},
                          {OrganiserMode::FieldChooser, "физлицо", false}};
    const QImage table = CMyTreeCtrlBases::TableIcon().pixmap(QSize(16, 15)).toImage();
    const QImage field = CMyTreeCtrlBases::FieldIcon().pixmap(QSize(16, 15)).toImage();
    ASSERT_EQ(table.size(), QSize(16, 15));
    ASSERT_EQ(field.size(), QSize(16, 15));
    // If the two pictures were equal, the comparison for each item below could not tell a table
    // from a field.
    ASSERT_NE(table, field);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        CDlgListServis dialog(0, 0, U(c.table), -1, c.mode, nullptr, nullptr);
        CMyTreeCtrlBases* tree = dialog.Tree();
        ASSERT_TRUE(uitest::ShowAndFocus(&dialog, tree));
        EXPECT_EQ(tree->iconSize(), QSize(16, 15));
        // Children of a collapsed item have no visible rectangle and no lines are drawn to them,
        // so everything is opened before the pixels are read.
        tree->expandAll();
        int tables = 0, fields = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            // The kind of an item is kept in its user data; in the field chooser a field stands at
            // the top level, so depth would not tell.
            const bool isTable = (*it)->data(0, Qt::UserRole).toInt() == kOrganiserTableItem;
            const QImage shown = (*it)->icon(0).pixmap(QSize(16, 15)).toImage();
            EXPECT_EQ(shown, isTable ? table : field) << (*it)->text(0).toStdString();
            ++(isTable ? tables : fields);
        }
        // The organiser shows 1 table and 2 fields, the table chooser 1 and 0, and the field
        // chooser 0 and 2.
        EXPECT_EQ(tables, c.mode == OrganiserMode::FieldChooser ? 0 : 1);
        EXPECT_EQ(fields, c.mode == OrganiserMode::TableChooser ? 0 : 2);

        // The pixels left of the items: the line colour is there only in mode 0.
        const QImage image = tree->viewport()->grab().toImage();
        const QRgb line = CMyTreeCtrlBases::LineColour().rgb();
        // Counts pixels of exactly the line colour between the left edge and the start of each
        // item's rectangle, so the icons and labels do not take part.
        int linePixels = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QRect row = tree->visualItemRect(*it);
            for (int y = row.top(); y <= row.bottom(); ++y)
                for (int x = 0; x < row.left(); ++x)
                    if (image.pixel(x, y) == line)
                        ++linePixels;
        }
        // The bound of 10 only asks that lines are clearly present and leaves their exact dotting
        // open. Without lines not a single pixel may match.
        if (c.lines)
            EXPECT_GT(linePixels, 10);
        else
            EXPECT_EQ(linePixels, 0);
    }
}

TEST_F(ListServisUiTest, StructureButtonsMakeATableAndKeepItsLastField)
{
    CDlgListServis dialog(0, 0, QString(), -1, OrganiserMode::Organiser, nullptr, nullptr);
    dialog.show();
    // With nothing selected in the tree, button 1010 makes a table. Further down, with a field
    // selected, the same button makes a field.
    Prompt([&] { Click(&dialog, 1010); }, U("договор"));
    CMyTreeCtrlBases* tree = dialog.Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* table = tree->topLevelItem(1);
    EXPECT_EQ(tree->currentItem(), table);
    // A new table does not start empty: it comes with the field "название записи".
    ASSERT_EQ(table->childCount(), 1);
    EXPECT_EQ(table->child(0)->text(0), U("название записи"));
    EXPECT_EQ(Control<QLabel>(&dialog, 1256)->text(), U(" 0 из 0 "));

    tree->setCurrentItem(table->child(0));
    // This is the table's only field, so Delete is disabled. It becomes available below once
    // "сумма" makes a second one.
    EXPECT_FALSE(Control<QPushButton>(&dialog, 1017)->isEnabled());
    Prompt([&] { Click(&dialog, 1010); }, U("сумма"));
    ASSERT_EQ(table->childCount(), 2);
    EXPECT_EQ(tree->currentItem(), table->child(1));
    EXPECT_TRUE(Control<QPushButton>(&dialog, 1017)->isEnabled());

    // Renaming in place: a digit is refused and the label stays.
    tree->setCurrentItem(table);
    // setText emits the tree's itemChanged signal at once, so the dialog's check has already run
    // when the next line reads the messages. The digit makes the name invalid and the old label is
    // restored.
    table->setText(0, U("договор2"));
    EXPECT_EQ(messages.Texts(), QStringList{U("Недопустимое имя переменной")});
    EXPECT_EQ(table->text(0), U("договор"));
    table->setText(0, U("контракт"));
    EXPECT_EQ(table->text(0), U("контракт"));
    // Opens the file separately to see that the accepted name was stored, and that the refused one
    // left no trace.
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    EXPECT_EQ(db.GetTableNames(), (QStringList{U("физлицо"), U("контракт")}));
}

// A database file this user may not change: F2 on a table, «Новая», «Удалить»
// and the record buttons say so before any editor, name prompt or question
// opens, and the tree and the file stay as they were.
TEST_F(ListServisUiTest, AReadOnlyDatabaseRefusesBeforeAnyEditorOrQuestion)
{
    // The permission is taken away before the dialog is constructed, so the dialog never meets a
    // writable file.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    CDlgListServis dialog(0, 0, QString(), -1, OrganiserMode::Organiser, nullptr, nullptr);
    CMyTreeCtrlBases* tree = dialog.Tree();
    ASSERT_TRUE(uitest::ShowAndFocus(&dialog, tree));
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* table = tree->topLevelItem(0);
    tree->setCurrentItem(table);
    // With a table and a record both selected, all six buttons used below are enabled. The refusal
    // is thus met by an action that really runs and not by a disabled button.
    dialog.List()->setCurrentRow(0);
    for (int id : {1010, 1024, 1017, 1004, 1022, 1008})
        ASSERT_TRUE(Control<QPushButton>(&dialog, id)->isEnabled()) << id;
    // Whatever modal window comes up is counted and closed.
    int modals = 0;
    // A modal window would block the step that opened it. The timer keeps firing inside such a
    // nested event loop, closes the window and counts it, so a wrong step fails and does not hang.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &dialog) {
            ++modals;
            modal->close();
        }
    });
    closer.start();
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    // The steps are only stored here and run one at a time in the loop, each starting with cleared
    // messages.
    const Step steps[] = {
        {"F2", [&] { QTest::keyClick(tree, Qt::Key_F2); }},
        {"new table", [&] { Click(&dialog, 1010); }},
        {"rename", [&] { Click(&dialog, 1024); }},
        {"delete table", [&] { Click(&dialog, 1017); }},
        {"new record", [&] { Click(&dialog, 1004); }},
        {"edit record", [&] { Click(&dialog, 1022); }},
        {"delete record", [&] { Click(&dialog, 1008); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        messages.Clear();
        // A "Yes" is kept ready so that, if a delete question did come up, it would be answered
        // and the deletion could show in the checks. The expected message has only an OK button.
        messages.QueueReply(MsgReply::Yes);
        step.act();
        // Lets posted events run, so that an editor opened with a delay would be visible to the
        // check below.
        QCoreApplication::processEvents();
        ASSERT_EQ(messages.Messages().size(), 1u) << messages.Texts().join(u'|').toStdString();
        EXPECT_EQ(messages.Messages().front().buttons, MsgButtons::Ok);
        EXPECT_TRUE(messages.Texts().first().contains(U("не может быть изменена")));
        // Only visibility counts, as a hidden line editor may still exist as a child of the tree.
        for (QLineEdit* editor : tree->findChildren<QLineEdit*>())
            EXPECT_FALSE(editor->isVisible()) << "a label editor is open";
        EXPECT_EQ(modals, 0);
    }
    closer.stop();
    EXPECT_EQ(editorRuns, 0);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), U("физлицо"));
    EXPECT_EQ(Rows(), 3);
}

TEST_F(ListServisUiTest, RecordChooserSearchesChoosesAndKeepsItsSize)
{
    // Starts at a value no record has, so the key checked later must come from the chooser.
    int key = -1;
    QString text;
    bool chosen = false;
    WithModal([&] { chosen = RunRecordChooserDialog(U("физлицо"), 2, nullptr, 0, 0, nullptr, &key, &text); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<CDlgListServis*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  EXPECT_EQ(dialog->windowTitle(), U("Выбор владельца реестра"));
                  // The 2 passed to the chooser is the key of the record to start on: "Иванов" was
                  // inserted second.
                  EXPECT_EQ(dialog->List()->currentItem()->text(), U("Иванов"));
                  // Typed in capitals, "ПЕТ" still finds "Петров", so the search ignores case. One
                  // of the three loaded records remains listed.
                  TypeKeys(Control<QLineEdit>(dialog, 1255), U("ПЕТ"));
                  EXPECT_EQ(ListTexts(*dialog), QStringList{U("Петров")});
                  EXPECT_EQ(Control<QLabel>(dialog, 1256)->text(), U(" 1 из 3 "));
                  EXPECT_FALSE(Control<QPushButton>(dialog, 1022)->isEnabled());
                  // Without question pages a double click opens the editor.
                  dialog->List()->setCurrentRow(0);
                  // Emits the list's signal directly in place of a mouse double click. editorName
                  // is empty, so the editor counts the call and changes nothing, and "Петров"
                  // keeps its name for the result.
                  Q_EMIT dialog->List()->itemDoubleClicked(dialog->List()->item(0));
                  EXPECT_EQ(editorRuns, 1);
                  EXPECT_TRUE(dialog->isVisible());
                  dialog->resize(520, 330);
                  Click(dialog, 1);
              });
    EXPECT_TRUE(chosen);
    // "Петров" is row 0 of the filtered list but was inserted first, so the result is the record's
    // key 1 and not its row.
    EXPECT_EQ(key, 1);
    EXPECT_EQ(text, U("Петров"));
    CSettingsStore store;
    EXPECT_EQ(store.GetNumber(U("ldbcx")), 520u);
    EXPECT_EQ(store.GetNumber(U("ldbcy")), 330u);

    // A question's chooser: the hint is the caption and a double click chooses.
    CShell pages;
    // The hint sits in the first paragraph of the first section, which the two zeros in the call
    // below point to. The -1 there asks for no particular starting record.
    pages.sections.Add()->paragraphs.Add()->header.text3 = U("Выберите покупателя");
    WithModal([&] { chosen = RunRecordChooserDialog(U("физлицо"), -1, &pages, 0, 0, nullptr, &key, &text); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<CDlgListServis*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  EXPECT_EQ(dialog->windowTitle(), U("Выберите покупателя"));
                  // The size set in the first chooser is restored, although this one is opened for
                  // another purpose.
                  EXPECT_EQ(dialog->size(), QSize(520, 330));
                  // Row 2 of the sorted list is "Сидоров", which has key 3.
                  dialog->List()->setCurrentRow(2);
                  Q_EMIT dialog->List()->itemDoubleClicked(dialog->List()->item(2));
                  // If the double click did not end the dialog, rejecting it makes the test fail
                  // on `chosen` and keeps the modal call from blocking.
                  if (dialog->isVisible())
                      dialog->reject();
              });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(key, 3);
    EXPECT_EQ(text, U("Сидоров"));
    // Still 1 from the first chooser: with question pages the double click chose the record and
    // did not open the editor.
    EXPECT_EQ(editorRuns, 1);
}

TEST_F(ListServisUiTest, TableAndFieldChoosersGiveTheItemOfADoubleClick)
{
    // Pairs each chooser with the name it should return, so that both go through the same steps.
    const struct {
        std::function<bool(QString*)> run;
        const char* chosen;
    } cases[] = {
        {[](QString* chosen) { return RunTableChooserDialog(QString(), nullptr, chosen); }, "физлицо"},
        {[](QString* chosen) { return RunFieldChooserDialog(U("физлицо"), nullptr, chosen); }, "город"},
    };
    for (const auto& c : cases) {
        QString chosen;
        bool ok = false;
        WithModal([&] { ok = c.run(&chosen); },
                  [&](QWidget* modal) {
                      auto* dialog = qobject_cast<CDlgListServis*>(modal);
                      ASSERT_NE(dialog, nullptr);
                      EXPECT_EQ(Control<QPushButton>(dialog, 1)->text(), U("Вставить"));
                      QTreeWidget* tree = dialog->Tree();
                      // The last top-level item is the only table in the first case. In the second
                      // the fields themselves are at the top level, so it is "город", the second
                      // of two.
                      QTreeWidgetItem* item = tree->topLevelItem(tree->topLevelItemCount() - 1);
                      const QRect rect = tree->visualItemRect(item);
                      QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
                      if (dialog->isVisible())
                          dialog->reject();
                  });
        EXPECT_TRUE(ok) << c.chosen;
        EXPECT_EQ(chosen, U(c.chosen));
    }
}

// A table taken off the selection with Ctrl+Space stays current but is no
// choice. The organiser empties its records and disables its buttons; a chooser
// gives nothing on "Вставить" and stays open.
TEST_F(ListServisUiTest, AnItemTakenOffTheSelectionIsNoChoice)
{
    {
        CDlgListServis dialog(0, 0, QString(), -1, OrganiserMode::Organiser, nullptr, nullptr);
        CMyTreeCtrlBases* tree = dialog.Tree();
        ASSERT_TRUE(uitest::ShowAndFocus(&dialog, tree));
        const QPoint table = tree->visualItemRect(tree->topLevelItem(0)).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, table);
        EXPECT_EQ(ListTexts(dialog), (QStringList{U("Иванов"), U("Петров"), U("Сидоров")}));
        EXPECT_TRUE(Control<QPushButton>(&dialog, 1017)->isEnabled());
        // Ctrl+Space toggles the selection of the current item without moving the current
        // position. Code that asked for the current item would still act on the table, so the
        // dialog has to go by the selection.
        QTest::keyClick(tree, Qt::Key_Space, Qt::ControlModifier);
        ASSERT_EQ(tree->currentItem(), tree->topLevelItem(0)) << "still current";
        EXPECT_EQ(dialog.List()->count(), 0);
        for (int id : {1004, 1017, 1024})
            EXPECT_FALSE(Control<QPushButton>(&dialog, id)->isEnabled()) << id;
    }
    QString chosen;
    // Starts as true, so the false expected at the end has to come from the chooser.
    bool ok = true;
    WithModal([&] { ok = RunTableChooserDialog(QString(), nullptr, &chosen); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<CDlgListServis*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  QTreeWidget* tree = dialog->Tree();
                  ASSERT_TRUE(uitest::ShowAndFocus(dialog, tree));
                  const QPoint table = tree->visualItemRect(tree->topLevelItem(0)).center();
                  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, table);
                  QTest::keyClick(tree, Qt::Key_Space, Qt::ControlModifier);
                  Click(dialog, 1);
                  EXPECT_TRUE(dialog->isVisible()) << "nothing chosen, nothing to give";
                  // The refused button left the modal loop running, so the test must end it
                  // itself.
                  dialog->reject();
              });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(ListServisUiTest, ProgramBLayoutsAreData)
{
    // The program is switched before the dialogs are constructed, since their layout, texts and
    // object names depend on it.
    SetCurrentProgram(ProgramId::B);
    CDlgListServis chooser(0, 0, U("физлицо"), -1, OrganiserMode::RecordChooser, nullptr, nullptr);
    EXPECT_EQ(chooser.objectName(), U("id147"));
    EXPECT_NE(chooser.findChild<QGroupBox*>(U("id1083")), nullptr);
    EXPECT_EQ(Control<QPushButton>(&chooser, 1004)->text(), U("Новая"));
    // This counter has no leading space, unlike the " 3 из 3 " of program A.
    EXPECT_EQ(Control<QLabel>(&chooser, 1256)->text(), U("3 из 3 "));
    CDlgListServis organiser(0, 0, QString(), -1, OrganiserMode::Organiser, nullptr, nullptr);
    EXPECT_EQ(organiser.objectName(), U("id146"));
    SetCurrentProgram(ProgramId::A);
}

TEST_F(ListServisUiTest, MissingDatabaseIsReportedAndTheDialogStaysEmpty)
{
    // The file goes before the constructor runs. The message is expected from construction alone,
    // as the dialog is never shown here.
    QFile::remove(path);
    CDlgListServis dialog(0, 0, QString(), -1, OrganiserMode::Organiser, nullptr, nullptr);
    EXPECT_EQ(dialog.Tree()->topLevelItemCount(), 0);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().contains(path));
    // Without a database even making a new table is not offered, though no selection would be
    // needed for it.
    EXPECT_FALSE(Control<QPushButton>(&dialog, 1010)->isEnabled());
}

} // namespace listservis_ui_test
