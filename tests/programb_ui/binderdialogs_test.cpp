// Program B's binder dialogs offscreen, driven by key presses and clicks: the
// period picked in the calendar, the fields editor (renaming with F2 and
// Enter, a Cyrillic name typed key by key, unticking with the space bar, OK
// writing the file), the date-and-number dialog refusing an unreadable date,
// and the view's commands that open them in the running program.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <iterator>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/appcontext.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "programb/binderfields.h"
#include "programb/bindernames.h"
#include "programb/dateandnumber.h"
#include "programb/ui/binderdialogs.h"
#include "programb/ui/dlgstand.h"
#include "programb/ui/parvurnalb.h"
#include "programb/ui/treearchivefields.h"
#include "programbtest.h"
#include "document/tervikdoc.h"

namespace binder_dialogs_ui_test {

using namespace uitest;

// Decodes the source's UTF-8 literals, so Cyrillic text compares equal to what the widgets show. A
// null pointer yields a null QString, not an error.
QString U(const char* text) { return QString::fromUtf8(text); }

// Dereferences the conversion result without a check, so the date passed in must be one the
// conversion accepts; the tests use it only with valid calendar dates.
double DayNumber(int year, int month, int day) { return *OleDateFromDate(QDate(year, month, day)); }

// The label editor the tree opened, when one is open.
QLineEdit* OpenLabelEditor(QTreeWidget* tree)
{
    // The search goes through nested children, because an item view parents its editor to the
    // viewport and not to itself. The visibility check matters since a closed editor can linger as
    // a hidden child until its deferred deletion runs.
    for (QLineEdit* line : tree->findChildren<QLineEdit*>())
        if (line->isVisible())
            return line;
    // Null means that no label is being edited. The tests poll for both states: non-null after F2,
    // null again after Enter.
    return nullptr;
}

// A binder template of 30 fields, all in use, saved as the binder's own file.
void MakeBinderTemplate(CTervikDoc& doc, const QString& name)
{
    // A failed ASSERT leaves this helper only, not the test that called it, so the checks after
    // the call still run.
    ASSERT_TRUE(doc.CreateTemplateFile(DocKindRegister, BinderTemplatePath(name)));
    doc.documentKind = DocKindRegister;
    SetStoredKind(doc.body, DocKindRegister);
    // Whatever sections the document already had are dropped, so the page added next is the one
    // GetRaz(0) returns in the tests.
    doc.body.dialogTree.sections.RemoveAll();
    CRaz& page = *doc.body.dialogTree.sections.Add();
    // The label number equals the zero-based row: k = 0 is "Номер", k = 1 is "Дата", k = 2 is
    // "Поле 2", and so on up to "Поле 29". The tests rely on this to tell which field ended up in
    // which row.
    for (int k = 0; k < 30; ++k) {
        CPar& field = *page.paragraphs.Add();
        // 1 marks the field as in use, which the editor shows as a ticked box; unticking it and
        // pressing OK stores 0.
        field.header.flag = 1;
        field.header.text1 = k == 0 ? U("Номер") : (k == 1 ? U("Дата") : U("Поле %1").arg(k));
    }
    // Saved only once the page is filled, so the file on disk and the document in memory hold the
    // same 30 fields when a test starts.
    ASSERT_TRUE(doc.SaveFile(BinderTemplatePath(name)));
    doc.SetPathName(BinderTemplatePath(name), false);
}

// Gives each dialog a visible parent window and records the messages the program raises, so a test
// can count them instead of meeting a message box.
class BinderDialogsTest : public ::testing::Test {
protected:
    // The program identity is kept in two globals, the application context and the data folders,
    // and both must say B. The register folder is pointed at a temporary one, so the binders
    // written here stay out of real data.
    void SetUp() override
    {
        AppContext().SetProgram(ProgramId::B);
        g_dataFolders.program = ProgramId::B;
        g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("binders"));
        host.resize(400, 300);
        host.show();
    }

    QWidget host;
    MessageRecorder messages;
};

TEST_F(BinderDialogsTest, ThePeriodIsSetThroughTheCalendar)
{
    CTervikDoc doc;
    doc.documentKind = DocKindRegister;
    CPun& header = doc.body.settingsTree.header;
    header.real1 = DayNumber(2024, 1, 1);
    header.real2 = DayNumber(2024, 12, 31);
    // Starts at 0 so that the 1 expected after OK can only come from the dialog.
    header.number = 0;
    bool ok = false;
    // The first lambda opens the dialog and blocks in it; the second drives it while it is open.
    // The return value therefore becomes meaningful only once WithModal is back, and the second
    // lambda has to close the dialog on its way out.
    WithModal([&] { ok = RunBinderPeriodDialog(doc, &host); },
              [&](QWidget* dialog) {
                  EXPECT_EQ(dialog->windowTitle(), U(" Период"));
                  EXPECT_EQ(Control<QLineEdit>(dialog, 1285)->text(), U("01.01.2024"));
                  // The calendar is itself modal, so a second WithModal is nested inside the
                  // first: the period dialog stays open beneath it and gets the chosen date when
                  // the calendar closes.
                  WithModal([&] { Click(dialog, 1287); },
                            [&](QWidget* calendar) {
                                // Four days on with the arrow key, in the long form.
                                auto* days = calendar->findChild<QCalendarWidget*>()->findChild<QAbstractItemView*>();
                                ASSERT_NE(days, nullptr);
                                // The keys go to the inner day grid of the calendar widget, not to
                                // the calendar itself. Starting from 1 January, four steps right
                                // give 5 January.
                                days->setFocus();
                                for (int i = 0; i < 4; ++i)
                                    QTest::keyClick(days, Qt::Key_Right);
                                // Clicks near the left edge because a radio button reacts only
                                // over its indicator and label; the middle of a wide button may be
                                // empty space and the click would do nothing.
                                QTest::mouseClick(Control<QRadioButton>(calendar, 1220), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
                                // Button 1 confirms and button 2 cancels, in this dialog and in
                                // the others driven here.
                                Click(calendar, 1);
                            });
                  // The radio button chose the long form, so the start date comes back spelled
                  // out, although the field showed 01.01.2024 before.
                  EXPECT_EQ(Control<QLineEdit>(dialog, 1285)->text(), U("5 января 2024 г."));
                  Click(dialog, 1);
              });
    EXPECT_TRUE(ok);
    // OK has to read the long form back into a day number. Only the start moves; the end date,
    // which nobody touched, must keep its value.
    EXPECT_EQ(header.real1, DayNumber(2024, 1, 5));
    EXPECT_EQ(header.real2, DayNumber(2024, 12, 31));
    EXPECT_EQ(header.number, 1);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(BinderDialogsTest, AnUnreadablePeriodDateKeepsTheDialogOpen)
{
    CTervikDoc doc;
    doc.documentKind = DocKindRegister;
    doc.body.settingsTree.header.real1 = DayNumber(2024, 1, 1);
    doc.body.settingsTree.header.real2 = DayNumber(2024, 12, 31);
    // Starts as true, the opposite of the expected result, so the check below fails if the
    // dialog's answer never arrives.
    bool ok = true;
    WithModal([&] { ok = RunBinderPeriodDialog(doc, &host); },
              [&](QWidget* dialog) {
                  QLineEdit* end = Control<QLineEdit>(dialog, 1289);
                  // Selecting first makes the typed words replace the old date instead of being
                  // added to it.
                  end->selectAll();
                  TypeKeys(end, U("конец года"));
                  Click(dialog, 1);
                  // OK with text that is no date must give one message and leave the dialog open,
                  // so the user can correct the entry.
                  EXPECT_TRUE(dialog->isVisible());
                  EXPECT_EQ(messages.Messages().size(), 1u);
                  // The refused OK left the dialog running, so it has to be cancelled here, or the
                  // modal call would not return.
                  Click(dialog, 2);
              });
    EXPECT_FALSE(ok);
    EXPECT_EQ(doc.body.settingsTree.header.real2, DayNumber(2024, 12, 31));
}

// Follows one edit through three places: the tree while the dialog is open, the document after OK,
// and the file read back from disk. The document has to lag behind the tree until OK.
TEST_F(BinderDialogsTest, TheFieldsEditorRenamesUnticksAndWritesTheFile)
{
    CTervikDoc doc;
    MakeBinderTemplate(doc, U("Договоры"));
    bool ok = false;
    WithModal([&] { ok = RunBinderFieldsEditor(doc, &host); },
              [&](QWidget* dialog) {
                  EXPECT_EQ(dialog->windowTitle(), U(" Список полей"));
                  auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("id1002"));
                  ASSERT_NE(tree, nullptr);
                  ASSERT_EQ(tree->topLevelItemCount(), 30);
                  // Without focus the arrow keys would not move the current row. From row 0, three
                  // steps down reach row 3.
                  tree->setFocus();
                  // Down to "Поле 3", F2, a Cyrillic name one key at a time, Enter.
                  for (int i = 0; i < 3; ++i)
                      QTest::keyClick(tree, Qt::Key_Down);
                  // Fatal on purpose: if the cursor stands on another row, the rename and each
                  // check on row 3 below would be about the wrong field.
                  ASSERT_EQ(tree->currentItem()->text(0), U("Поле 3"));
                  QTest::keyClick(tree, Qt::Key_F2);
                  // The label editor may appear only after events are processed, so the test waits
                  // for it before taking a pointer to it.
                  ASSERT_TRUE(WaitUntil([&] { return OpenLabelEditor(tree) != nullptr; }));
                  QLineEdit* label = OpenLabelEditor(tree);
                  label->selectAll();
                  TypeKeys(label, U("Контрагент"));
                  QTest::keyClick(label, Qt::Key_Return);
                  // Waits for the editor to go away before looking at the tree; the pointer in
                  // label must not be used after this, as the view deletes the editor it closed.
                  ASSERT_TRUE(WaitUntil([&] { return OpenLabelEditor(tree) == nullptr; }));
                  EXPECT_TRUE(dialog->isVisible()) << "Enter ends the label edit, not the dialog";
                  EXPECT_EQ(tree->topLevelItem(3)->text(0), U("Контрагент"));
                  // An emptied label changes nothing.
                  QTest::keyClick(tree, Qt::Key_F2);
                  ASSERT_TRUE(WaitUntil([&] { return OpenLabelEditor(tree) != nullptr; }));
                  // One Backspace empties the label because the view opens its editor with the
                  // whole text selected.
                  QTest::keyClick(OpenLabelEditor(tree), Qt::Key_Backspace);
                  QTest::keyClick(OpenLabelEditor(tree), Qt::Key_Return);
                  ASSERT_TRUE(WaitUntil([&] { return OpenLabelEditor(tree) == nullptr; }));
                  EXPECT_EQ(tree->topLevelItem(3)->text(0), U("Контрагент"));
                  // Two more down, and the space bar unticks "Поле 5".
                  tree->setFocus();
                  QTest::keyClick(tree, Qt::Key_Down);
                  QTest::keyClick(tree, Qt::Key_Down);
                  // The rename left the cursor on row 3, so two steps down make row 5 current, and
                  // the space bar toggles the check box of the current row.
                  QTest::keyClick(tree, Qt::Key_Space);
                  EXPECT_EQ(tree->topLevelItem(5)->checkState(0), Qt::Unchecked);
                  EXPECT_EQ(doc.body.dialogTree.GetRaz(0)->GetPar(3)->header.text1, U("Поле 3"))
                      << "the document changes only at OK";
                  Click(dialog, 1);
              });
    EXPECT_TRUE(ok);
    // A second document is loaded from disk, so these checks see what OK wrote and not what the
    // edited document holds in memory.
    CTervikDoc reloaded;
    ASSERT_TRUE(reloaded.LoadFile(BinderTemplatePath(U("Договоры"))));
    const CRaz* page = reloaded.body.dialogTree.GetRaz(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPar(3)->header.text1, U("Контрагент"));
    EXPECT_EQ(page->GetPar(5)->header.flag, 0);
    // The neighbour of the unticked field is checked too, to catch a flag written one row off.
    EXPECT_EQ(page->GetPar(4)->header.flag, 1);
    EXPECT_EQ(doc.body.dialogTree.GetRaz(0)->GetPar(3)->header.text1, U("Контрагент"));
}

// A binder whose file may not be written is refused before the fields
// editor opens (its OK would write the file and lose the edits): the file,
// its rights and what to ask for; the template keeps its bytes.
TEST_F(BinderDialogsTest, TheFieldsEditorOfAReadOnlyBinderIsRefusedBeforeItOpens)
{
    CTervikDoc doc;
    MakeBinderTemplate(doc, U("Договоры"));
    const QString path = BinderTemplatePath(U("Договоры"));
    // Taken after the template is saved and before the editor is asked for, so any write by the
    // refused call would show up as a difference.
    const QByteArray before = testenv::ReadFileBytes(path);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    bool opened = false;
    // A safety net: should the editor open after all, its modal loop would block the test for
    // good. The timer keeps firing inside that loop, notes the dialog and rejects it, so the test
    // fails instead of hanging.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    closer.start();
    const bool ok = RunBinderFieldsEditor(doc, &host);
    closer.stop();
    EXPECT_FALSE(ok);
    EXPECT_FALSE(opened);
    // Must be fatal, because constFirst() below needs a non-empty list.
    ASSERT_EQ(messages.Texts().size(), 1) << messages.Texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.Texts().constFirst().startsWith(
        U("Список полей подшивки нельзя изменить: файл \"%1\" доступен только для чтения: ").arg(path)))
        << messages.Texts().constFirst().toStdString();
    EXPECT_TRUE(messages.Texts().constFirst().contains(U("chmod u+w")));
    EXPECT_EQ(testenv::ReadFileBytes(path), before);
}

// A dash or a bullet typed as a field's label shows as " • ", as in the program's
// other trees; the field's name is the text as typed.
TEST_F(BinderDialogsTest, ADashOrBulletTypedAsALabelShowsTheBullet)
{
    // Only a label that is a dash or a bullet as a whole is replaced: "- -" contains dashes yet
    // stays as typed, and an ordinary word is left alone.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"-", " \u2022 "}, {" \u2022 ", " \u2022 "}, {"- -", "- -"}, {"Итог", "Итог"}};
    CTervikDoc doc;
    MakeBinderTemplate(doc, U("Договоры"));
    WithModal([&] { RunBinderFieldsEditor(doc, &host); },
              [&](QWidget* dialog) {
                  auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("id1002"));
                  ASSERT_NE(tree, nullptr);
                  tree->setFocus();
                  for (int row = 0; row < int(std::size(cases)); ++row) {
                      SCOPED_TRACE(cases[row].typed);
                      // Picks the row directly, so a case does not depend on where the previous
                      // edit left the cursor. Case 0 goes to row 0, case 3 to row 3.
                      tree->setCurrentItem(tree->topLevelItem(row));
                      QTest::keyClick(tree, Qt::Key_F2);
                      ASSERT_TRUE(WaitUntil([&] { return OpenLabelEditor(tree) != nullptr; }));
                      QLineEdit* label = OpenLabelEditor(tree);
                      label->selectAll();
                      TypeKeys(label, U(cases[row].typed));
                      QTest::keyClick(label, Qt::Key_Return);
                      ASSERT_TRUE(WaitUntil([&] { return OpenLabelEditor(tree) == nullptr; }));
                      // The tree shows the replaced text, while the document is compared with the
                      // typed text after OK. For row 0 that means " • " here and "-" there.
                      EXPECT_EQ(tree->topLevelItem(row)->text(0), U(cases[row].shown));
                  }
                  Click(dialog, 1);
              });
    const CRaz* page = doc.body.dialogTree.GetRaz(0);
    ASSERT_NE(page, nullptr);
    for (int row = 0; row < int(std::size(cases)); ++row)
        EXPECT_EQ(page->GetPar(row)->header.text1, U(cases[row].typed)) << row;
}

TEST_F(BinderDialogsTest, PropertiesAndADropChangeOnlyTheCopyUntilOk)
{
    CTervikDoc doc;
    MakeBinderTemplate(doc, U("Входящие"));
    doc.body.dialogTree.GetRaz(0)->GetPar(0)->header.text2 = U("{номер документа}");
    // The link changes the window title: it names the binder here, whereas the unlinked template
    // in the rename test gets the plain title " Список полей".
    SetLinkedBinder(doc.body, U("Входящие"));
    // The default text and the link set above exist only in memory, so these bytes are the
    // template as first saved. Cancel must leave exactly that.
    const QByteArray before = testenv::ReadFileBytes(BinderTemplatePath(U("Входящие")));
    bool ok = true;
    WithModal([&] { ok = RunBinderFieldsEditor(doc, &host); },
              [&](QWidget* dialog) {
                  EXPECT_EQ(dialog->windowTitle(), U("Поля подшивки 'Входящие'"));
                  // The cast gives access to the editor's tree and to its model, the working copy
                  // that the changes below go into.
                  auto* editor = qobject_cast<progb::CTreeArchiveFields*>(dialog);
                  ASSERT_NE(editor, nullptr);
                  QTreeWidget* tree = editor->Tree();
                  // The number field's default cannot be edited.
                  WithModal([&] { Click(dialog, 1175); },
                            [&](QWidget* properties) {
                                // No row was selected beforehand, so the button opens the
                                // properties of the first field, the number.
                                EXPECT_FALSE(Control<QLineEdit>(properties, 1178)->isEnabled());
                                Click(properties, 2);
                            });
                  // "Поле 6" becomes a date field named with a heading marker.
                  tree->setCurrentItem(tree->topLevelItem(6));
                  WithModal([&] { Click(dialog, 1175); },
                            [&](QWidget* properties) {
                                QLineEdit* name = Control<QLineEdit>(properties, 1177);
                                EXPECT_TRUE(Control<QLineEdit>(properties, 1178)->isEnabled());
                                name->selectAll();
                                TypeKeys(name, U("Срок{/}ответа"));
                                QTest::mouseClick(Control<QRadioButton>(properties, 1223), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
                                Click(properties, 1);
                            });
                  // The tree shows the new name as it shows every name: the marker as a blank.
                  EXPECT_EQ(tree->topLevelItem(6)->text(0), U("Срок ответа"));
                  // The model keeps the marker that the tree hides, so the name must be read from
                  // here and not from the label. The radio button chosen above shows up as kind 1.
                  EXPECT_EQ(editor->Model().Definition(6).text1, U("Срок{/}ответа"));
                  EXPECT_EQ(editor->Model().Definition(6).kind, 1);
                  // "Поле 10" dropped on "Поле 4" lands as the fifth field.
                  tree->setCurrentItem(tree->topLevelItem(10));
                  // Rows are zero-based and a field lands right below its target: dropped on row
                  // 4, it takes row 5, and the former rows 5 to 9 move down by one.
                  editor->OnFieldDropped(10, 4);
                  EXPECT_EQ(tree->topLevelItem(5)->text(0), U("Поле 10"));
                  // The selection has to follow the moved field to its new row, not stay on row
                  // 10.
                  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(5));
                  Click(dialog, 2);
              });
    EXPECT_FALSE(ok);
    EXPECT_EQ(testenv::ReadFileBytes(BinderTemplatePath(U("Входящие"))), before);
    // In the working copy row 6 was renamed and then pushed down, and row 5 was taken by "Поле
    // 10". The document still has both old names, so neither change leaked through.
    EXPECT_EQ(doc.body.dialogTree.GetRaz(0)->GetPar(6)->header.text1, U("Поле 6"));
    EXPECT_EQ(doc.body.dialogTree.GetRaz(0)->GetPar(5)->header.text1, U("Поле 5"));
}

TEST_F(BinderDialogsTest, TheDateAndNumberDialogRefusesAnUnreadableDate)
{
    CTervikDoc doc;
    doc.documentKind = DocKindTemplate;
    doc.creationTime = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    // The dialog shows the document date in its short form, so 1 March 2024 is expected in the
    // date field as 01.03.2024.
    doc.documentDate = CDaty(doc.creationTime);
    doc.registrationNumber = QStringLiteral("5");
    bool ok = false;
    WithModal([&] { ok = RunDateAndNumberDialog(doc, &host); },
              [&](QWidget* dialog) {
                  EXPECT_EQ(dialog->windowTitle(), U(" Дата и номер"));
                  EXPECT_EQ(Control<QLineEdit>(dialog, 1188)->text(), progb::kNoBinderText);
                  QLineEdit* date = Control<QLineEdit>(dialog, 1170);
                  EXPECT_EQ(date->text(), U("01.03.2024"));
                  date->selectAll();
                  TypeKeys(date, U("тридцатое"));
                  QLineEdit* number = Control<QLineEdit>(dialog, 1169);
                  // This button clears the number field, so the typed number below needs no
                  // selectAll first.
                  Click(dialog, 1248);
                  EXPECT_TRUE(number->text().isEmpty());
                  TypeKeys(number, U("12а"));
                  Click(dialog, 1);
                  EXPECT_TRUE(dialog->isVisible());
                  ASSERT_EQ(messages.Messages().size(), 1u);
                  // The number typed was acceptable, but with the date refused nothing may be
                  // stored: the document keeps "5" until both entries can be taken together.
                  EXPECT_EQ(doc.registrationNumber, QStringLiteral("5"));
                  date->selectAll();
                  TypeKeys(date, U("15 февраля 2024 г."));
                  Click(dialog, 1);
              });
    EXPECT_TRUE(ok);
    EXPECT_EQ(doc.documentDate.GetDate(), QDate(2024, 2, 15));
    EXPECT_EQ(doc.registrationNumber, U("12а"));
    // The numeric value comes from the leading digits: "12а" is stored in full as text and as 12
    // here.
    EXPECT_EQ(doc.m_nRegNumber, 12);
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
}

// Drags and drops over the tree, as the window system delivers them.
bool DropOnto(QTreeWidget* tree, int target)
{
    // The item rectangle is in viewport coordinates, and the events are sent to the viewport to
    // match. Its centre means a drop on the item, not between two items.
    const QPoint at = tree->visualItemRect(tree->topLevelItem(target)).center();
    QMimeData data;
    // This is the format Qt's item views use for dragged rows. Only the target is passed to this
    // function; the row being moved is the tree's current item, which the caller sets first.
    data.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray());
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    // A window system delivers no drop where the last move was refused, so a refusal ends the drag
    // here and counts as not dropped.
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &drop);
    return drop.isAccepted();
}

TEST_F(BinderDialogsTest, AFieldDraggedOntoAnotherMovesBelowIt)
{
    CTervikDoc doc;
    MakeBinderTemplate(doc, U("Договоры"));
    // Built and shown directly instead of through the modal call, so the test can send drag events
    // without nesting in a dialog loop.
    progb::CTreeArchiveFields editor(doc, &host);
    editor.show();
    QTreeWidget* tree = editor.Tree();
    struct Step {
        int source, target;
        bool dropped;
        int landed;
        const char* name;
    };
    // The steps run on one tree, so each starts from the order the last one left. After the first
    // two, the rows begin Номер, Дата, Поле 3, Поле 2, Поле 4, Поле 10, Поле 5, Поле 6; the third
    // step thus tries to move "Поле 6".
    const Step steps[] = {
        {10, 4, true, 5, "Поле 10"},
        {3, 1, true, 2, "Поле 3"},
        {7, 0, false, 7, nullptr},  // nothing goes before the number
        {1, 8, false, 1, nullptr},  // the date stays where it is
    };
    for (const Step& step : steps) {
        tree->setCurrentItem(tree->topLevelItem(step.source));
        // The label is noted before the drop, because the row number may mean another field
        // afterwards. For a refused drop the landing row equals the source row, so the same check
        // proves that nothing moved.
        const QString moving = tree->currentItem()->text(0);
        EXPECT_EQ(DropOnto(tree, step.target), step.dropped) << step.source << " onto " << step.target;
        EXPECT_EQ(tree->topLevelItem(step.landed)->text(0), moving);
        if (step.name) {
            EXPECT_EQ(editor.Model().Definition(step.landed).text1, U(step.name));
        }
    }
    // Moves must neither lose nor duplicate a field.
    EXPECT_EQ(tree->topLevelItemCount(), 30);
}

// The running program: the view's commands open the dialogs.
class BinderCommandsTest : public ProgramBTest {};

TEST_F(BinderCommandsTest, TheViewsCommandsOpenTheBinderDialogs)
{
    g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("binders"));
    const QString templatePath = MakeTemplate(QStringLiteral("Письмо.adf"));
    QString binderPath;
    {
        // The inner scope destroys this document before the program starts, so the program works
        // from the saved file alone.
        CTervikDoc binder;
        MakeBinderTemplate(binder, U("Договоры"));
        binderPath = BinderTemplatePath(U("Договоры"));
    }
    ASSERT_TRUE(progb::theApp.InitInstance({templatePath}));
    ASSERT_TRUE(PageShows(QStringLiteral("Тверь")));

    // 804 on a template: the date and number.
    WithModal([&] { View()->OnCommand(Cmd(CommandId::DateAndNumber)); },
              [&](QWidget* dialog) {
                  // The same command opens the period dialog on a binder, so the dialog's type is
                  // what shows that the document kind was taken into account.
                  EXPECT_NE(qobject_cast<progb::CDlgStand*>(dialog), nullptr);
                  Click(dialog, 2);
              });

    // On a binder page: 804 and 825 the period, 809 the fields editor.
    ASSERT_NE(progb::theApp.OpenDocumentFile(binderPath), nullptr);
    // Right after opening, there may be no view yet, or still the template's. Sending 804 too
    // early would open the date-and-number dialog instead of the period.
    ASSERT_TRUE(WaitUntil([&] {
        return View() && View()->GetDocument() && View()->GetDocument()->documentKind == DocKindRegister;
    }));
    for (const int command : {804, 825}) {
        WithModal([&] { View()->OnCommand(command); },
                  [&](QWidget* dialog) {
                      EXPECT_NE(qobject_cast<progb::CParVurnal*>(dialog), nullptr) << command;
                      Click(dialog, 2);
                  });
    }
    WithModal([&] { View()->OnCommand(Cmd(CommandId::DialogEditorB)); },
              [&](QWidget* dialog) {
                  auto* editor = qobject_cast<progb::CTreeArchiveFields*>(dialog);
                  ASSERT_NE(editor, nullptr);
                  editor->Tree()->setFocus();
                  // No row is chosen, so the space bar unticks the first field; its flag is the
                  // one expected to be 0 in the file below.
                  QTest::keyClick(editor->Tree(), Qt::Key_Space);
                  Click(dialog, 1);
              });
    CTervikDoc reloaded;
    ASSERT_TRUE(reloaded.LoadFile(binderPath));
    EXPECT_EQ(reloaded.body.dialogTree.GetRaz(0)->GetPar(0)->header.flag, 0);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QStringLiteral(" | ")).toStdString();
}

} // namespace binder_dialogs_ui_test
