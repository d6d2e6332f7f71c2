// The paragraph format dialogs and the style list driven by real key presses,
// offscreen: "Форматирование" from the structure editor, and creating,
// changing, deleting and applying styles in "Список стилей форматирования".
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "editor/installedfonts.h"
#include "editor/styletable.h"
#include "editor/ui/editordialogs.h"
#include "editor/ui/propunit.h"
#include "editor/ui/stylesdialog.h"
#include "editor/ui/treepunkt.h"
#include "model/datafolders.h"
#include "model/templateroot.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "platform/settingsstore.h"
#include "composer/composer.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace styles_ui_test {

using uitest::Click;
using uitest::Control;
using uitest::PressKey;
using uitest::TypeKeys;
using uitest::WithModal;

// A template: part "Вступление", the clause section "Основной текст" with the
// group "Предмет" of clauses "Первый" and "Второй".
void FillTemplate(CTervikDoc& doc)
{
    // The kind is held in two places, on the document and in its stored body, so both are set to
    // the same value before the tree is filled.
    doc.documentKind = DocKindTemplate;
    SetStoredKind(doc.body, DocKindTemplate);
    CShell& body = doc.body.bodyTree;
    // Emptying the tree first fixes the positions the tests rely on: the introduction becomes
    // sections[0] and the clause section sections[1].
    body.sections.RemoveAll();
    CRaz* intro = body.sections.Add();
    intro->header.text1 = QStringLiteral("Вступление");
    intro->header.text2 = QStringLiteral("Текст вступления");
    intro->header.flag = 1;
    // The sizes 14, 12, 14 and 12 down the template matter: applying a style keeps the distance
    // between a heading and the clauses, so a changed size here changes the numbers the style
    // tests expect.
    intro->header.val0 = 14;
    CRaz* main = body.sections.Add();
    main->header.text1 = QStringLiteral("Основной текст");
    main->header.kind = 1;
    main->header.flag = 1;
    main->header.val0 = 12;
    CPar* group = main->paragraphs.Add();
    group->header.text1 = QStringLiteral("Предмет");
    group->header.text2 = QStringLiteral("Предмет договора");
    group->header.flag = 1;
    group->header.val0 = 14;
    // val4 is the value behind the «Отступ сверху» field (1215). A non-zero start lets a test see
    // whether an untouched OK keeps it.
    group->header.val4 = 3;
    // The clauses get no kind of their own, so they start unnumbered and the dialog shows "(нет)"
    // for them.
    for (const char* name : {"Первый", "Второй"}) {
        CPun* clause = group->items.Add();
        clause->text1 = QString::fromUtf8(name);
        clause->text2 = QStringLiteral("Текст пункта ") + clause->text1;
        clause->flag = 1;
        clause->val0 = 12;
        clause->val3 = 3;
    }
}

// Holds only for a document laid out by FillTemplate, with clause 0 or 1. It returns a reference
// into the document's own tree, so a test can both read and change the clause through it.
CPun& ClauseOf(CTervikDoc& doc, int clause) { return doc.body.bodyTree.sections[1].paragraphs[0].items[clause]; }

// Replaces an edit's text as a person would: select all, then type.
void Retype(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    // Delete clears the field even when the new text is empty. In that case TypeKeys has nothing
    // to type, and without this key the old text would stay.
    PressKey(edit, Qt::Key_Delete);
    TypeKeys(edit, text);
}

// Gives each test a filled template, a known global state and a recorder for messages. The members
// are constructed before SetUp runs, so the document exists before the program and application
// state are set, and it is filled after them.
class FormatDialogUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
        InstallComposer();
        // A fixed list makes the outcome independent of the machine's fonts: a face outside these
        // two names counts as not installed.
        g_installedFonts = QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Sans")};
        FillTemplate(doc);
    }
    // The application state is global, so it is reset here and nothing a test left in it reaches
    // the next one.
    void TearDown() override { g_appState = CAppState(); }

    CTervikDoc doc;
    MessageRecorder messages;
};

// Follows one change all the way: from the dialog into the clause, the tree, the composed page and
// the file on disk.
TEST_F(FormatDialogUiTest, FormattingAClauseInTheStructureEditorNumbersItOnThePage)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("fmt"));
    const QString path = folder + QStringLiteral("Договор.adf");
    // Set before the save, so that the file and the document in memory start out equal. The name
    // is in neither entry of the font list from SetUp.
    ClauseOf(doc, 0).text3 = QStringLiteral("Шрифт Которого Нет");
    ASSERT_TRUE(doc.SaveFile(path));
    // The document needs a path for OK to write anything; the next test shows that without one
    // nothing is saved.
    doc.SetPathName(path, false);
    // The starting point for the same search after OK: the number is not on the page yet, so
    // finding it later is due to the dialog.
    EXPECT_FALSE(doc.ComposePageHtml(0).contains(QStringLiteral("1)&nbsp;Текст пункта Первый")));

    // Declared before the editor, so it is destroyed after it and the pointer given to SetServices
    // stays valid for the editor's whole life.
    CEditorDialogs dialogs;
    CTreePunkt editor(doc);
    editor.SetServices(&dialogs);
    editor.Init(StructureCode::Part(0), 0);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // The formatting command works on the selected node, so the clause is selected before the
    // command runs.
    editor.Tree()->SelectCode(StructureCode::Clause(0, 0));

    // The first callback opens the dialog and the second drives it while it is open. The second
    // has to end with a button that closes the dialog, so that the checks after the call see the
    // finished result.
    WithModal([&] { editor.RunCommand(Cmd(CommandId::StructureFormatting)); },
              [&](QWidget* modal) {
                  EXPECT_EQ(modal->windowTitle(), QStringLiteral("Форматирование абзаца"));
                  // Field 1209 edits text1, the clause's name in the tree. The printed text is
                  // text2 and does not change with it.
                  QLineEdit* name = Control<QLineEdit>(modal, 1209);
                  EXPECT_EQ(name->text(), QStringLiteral("Первый"));
                  Retype(name, QStringLiteral("Предмет договора"));
                  // The face that is not installed stays as stored.
                  EXPECT_EQ(Control<QComboBox>(modal, 1211)->currentText(), QStringLiteral("Шрифт Которого Нет"));
                  EXPECT_EQ(Control<QComboBox>(modal, 1210)->currentText(), QStringLiteral("По ширине"));
                  QComboBox* numbering = Control<QComboBox>(modal, 1167);
                  EXPECT_EQ(numbering->currentText(), QStringLiteral("(нет)"));
                  numbering->setFocus();
                  // Four steps down from "(нет)" reach the fourth numbering style, which is stored
                  // below as kind 4.
                  for (int i = 0; i < 4; ++i)
                      PressKey(numbering, Qt::Key_Down);
                  EXPECT_EQ(numbering->currentText(), QStringLiteral("1), 2), 3)..."));
                  // A number that is no whole size is refused with the field
                  // named; the dialog stays open and nothing is stored.
                  for (const QString& typed : {QStringLiteral("-4"), QStringLiteral("2,5"), QStringLiteral("3x")}) {
                      // Cleared on each pass so that the count of 1 belongs to this attempt alone.
                      messages.Clear();
                      Retype(Control<QLineEdit>(modal, 1215), typed);
                      Click(modal, 1);
                      EXPECT_TRUE(modal->isVisible());
                      EXPECT_EQ(messages.Texts().size(), 1);
                      // The message has to name the field and quote the input as typed: for "-4"
                      // it starts with «Отступ сверху»: «-4.
                      EXPECT_TRUE(messages.Texts().value(0).startsWith(QStringLiteral("«Отступ сверху»: «") + typed))
                          << messages.Texts().value(0).toStdString();
                      // The new name already stands in field 1209 at this point. That the clause
                      // still has the old one shows that all fields are checked before any is
                      // written.
                      EXPECT_EQ(ClauseOf(doc, 0).text1, QStringLiteral("Первый"));
                  }
                  messages.Clear();
                  // An empty field is accepted, unlike the three inputs above, and is stored as 0.
                  Retype(Control<QLineEdit>(modal, 1215), QString());
                  Click(modal, 1);
              });

    const CPun& clause = ClauseOf(doc, 0);
    EXPECT_EQ(clause.kind, 4);
    EXPECT_EQ(clause.text1, QStringLiteral("Предмет договора"));
    EXPECT_EQ(clause.text3, QStringLiteral("Шрифт Которого Нет"));
    EXPECT_EQ(clause.val4, 0); // an emptied space is 0
    // The alignment box was read but not changed, and val3 keeps the 3 it had from FillTemplate.
    EXPECT_EQ(clause.val3, 3);
    // The flag is 1 even though OK has also written the file, as the reload below shows.
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_EQ(editor.Tree()->ItemOf(StructureCode::Clause(0, 0))->text(0), QStringLiteral("Предмет договора"));
    const QString page = doc.ComposePageHtml(0);
    // The clause was renamed, yet the search still uses "Текст пункта Первый", because the page
    // prints text2. The number and the text are joined by a non-breaking space.
    EXPECT_TRUE(page.contains(QStringLiteral("1)&nbsp;Текст пункта Первый")))
        << qPrintable(page.mid(page.indexOf(QStringLiteral("Текст пункта Первый")) - 200, 260));

    // The document was saved to its own file at once.
    CTervikDoc saved;
    // A second document reads the file, so the check sees what is on disk and not what is in
    // memory.
    ASSERT_TRUE(saved.LoadFile(path));
    EXPECT_EQ(saved.body.bodyTree.sections[1].paragraphs[0].items[0].kind, 4);
    // The recorder was last cleared before the accepted OK, so this covers that OK and the save
    // that followed it.
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(QLatin1Char('|')));

    // Cancel changes nothing.
    WithModal([&] { editor.RunCommand(Cmd(CommandId::StructureFormatting)); },
              [&](QWidget* modal) {
                  // The typed name is in the field when Cancel (button 2) is clicked, so there is
                  // a real change to throw away.
                  Retype(Control<QLineEdit>(modal, 1209), QStringLiteral("Иное"));
                  Click(modal, 2);
              });
    EXPECT_EQ(ClauseOf(doc, 0).text1, QStringLiteral("Предмет договора"));
}

TEST_F(FormatDialogUiTest, SavingAfterOkNeedsAWritableFileOfTheDocument)
{
    // Without a file nothing is written and nothing is said.
    {
        CPropUnit dialog(doc, StructureCode::Group(0));
        dialog.show();
        Click(&dialog, 1);
        EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(QLatin1Char('|')));
        // OK on an untouched dialog writes back what it showed: the space above is still 3.
        EXPECT_EQ(doc.body.bodyTree.sections[1].paragraphs[0].header.val4, 3);
    }
    // A write-protected file is reported and kept.
    const QString path = testenv::MakeTempFolder(QStringLiteral("ro")) + QStringLiteral("Только.adf");
    ASSERT_TRUE(doc.SaveFile(path));
    doc.SetPathName(path, false);
    // Taken before the dialog opens, to compare the file byte for byte afterwards.
    const QByteArray before = testenv::ReadFileBytes(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    // The flag is set by hand because the file lost its write permission after the document was
    // saved and given its path.
    doc.m_bReadOnly = 1;
    {
        CPropUnit dialog(doc, StructureCode::Clause(0, 1));
        dialog.show();
        // The part of the clause section shows its format but only its name changes.
        Retype(Control<QLineEdit>(&dialog, 1213), QStringLiteral("16"));
        Click(&dialog, 1);
    }
    // The change stays in memory, 12 becoming 16, although it cannot reach the file. The user gets
    // one message about it.
    EXPECT_EQ(ClauseOf(doc, 1).val0, 16);
    EXPECT_EQ(messages.Texts().size(), 1);
    EXPECT_EQ(testenv::ReadFileBytes(path), before);
    // Write permission goes back so that the file does not stay read-only after the test.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// The ids of the format fields the focus visits, in order, as Tab moves it
// from the first one; each field once.
QStringList TabOrder(QDialog& dialog, const QString& first, const QStringList& fields)
{
    dialog.show();
    dialog.activateWindow();
    // QApplication::focusWidget() returns nothing while no window is active, so the walk has to
    // wait for activation.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QWidget* start = dialog.findChild<QWidget*>(first);
    EXPECT_NE(start, nullptr);
    // A wrong first id yields an empty list, which fails the caller's comparison instead of ending
    // the run with a null pointer.
    if (!start)
        return {};
    start->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // The walk ends once every field was seen. The limit of 40 steps stops it when a field cannot
    // be reached by Tab at all.
    for (int step = 0; step < 40 && visited.size() < fields.size(); ++step) {
        QWidget* focus = QApplication::focusWidget();
        // The field a focused part belongs to (an editable box's edit).
        while (focus && !fields.contains(focus->objectName()))
            focus = focus->parentWidget();
        // A focused widget outside the listed fields climbs past the top parent to null and is
        // skipped. A field met again, as when Tab wraps round, keeps its first position.
        if (focus && !visited.contains(focus->objectName()))
            visited.append(focus->objectName());
        // Tab goes to the widget that really has the focus, not to the variable above, which may
        // by now be a parent or null.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return visited;
}

// Tab goes down the format fields in the order they stand on screen.
TEST_F(FormatDialogUiTest, TabFollowsTheFormatFieldsDownTheDialog)
{
    {
        CPropUnit dialog(doc, StructureCode::Group(0));
        // The rows are listed as they stand on screen, not by number: 1217 comes before 1216.
        const QStringList rows{QStringLiteral("id1211"), QStringLiteral("id1212"), QStringLiteral("id1213"),
                               QStringLiteral("id1210"), QStringLiteral("id1215"), QStringLiteral("id1217"),
                               QStringLiteral("id1216")};
        EXPECT_EQ(TabOrder(dialog, rows.first(), rows), rows) << "Форматирование абзаца";
    }
    {
        // The dialog is built on this style, which is declared first and so outlives it.
        CPar style;
        style.header.text1 = QStringLiteral("Обычный");
        CDlgStyle dialog(style);
        const QStringList rows{QStringLiteral("id1128"), QStringLiteral("id1213"), QStringLiteral("id1210"),
                               QStringLiteral("id1218"), QStringLiteral("id1215"), QStringLiteral("id1217")};
        EXPECT_EQ(TabOrder(dialog, rows.first(), rows), rows) << "Параметры стиля";
    }
}

// Adds a styles file of its own to the template: the data folder points to a fresh temporary one,
// so no test reads or changes another's styles.
class StyleListUiTest : public FormatDialogUiTest {
protected:
    void SetUp() override
    {
        FormatDialogUiTest::SetUp();
        savedDbFolder = g_dataFolders.dbFolder;
        g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("db"));
        // Asked for after the folder was replaced, since the path is derived from it.
        stylesPath = g_dataFolders.GetStylesFilePath();
    }
    void TearDown() override
    {
        // The folder is global too and would otherwise still point to this test's temporary folder
        // in later tests.
        g_dataFolders.dbFolder = savedDbFolder;
        FormatDialogUiTest::TearDown();
    }
    // Fills the style dialog: name, face, size; then OK.
    static void FillStyle(QWidget* modal, const QString& name, const QString& size)
    {
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Параметры стиля"));
        // These two fields are all that changes; the others keep the values the dialog opened
        // with.
        Retype(Control<QLineEdit>(modal, 1177), name);
        Retype(Control<QLineEdit>(modal, 1213), size);
        Click(modal, 1);
    }
    // Reads the names from the list widget, top row first, so it checks what the user sees and not
    // what is in the file.
    QStringList Names(QWidget* dialog) const
    {
        QStringList names;
        QListWidget* list = Control<QListWidget>(dialog, 1244);
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }

    QString savedDbFolder;
    QString stylesPath;
};

TEST_F(StyleListUiTest, WithoutAFileTheFirstStyleCreatesItAndOkAppliesTheSelectedStyle)
{
    CStyles2 dialog(doc);
    // The file is read in the constructor, so the message is there before the dialog is shown.
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Файл «stl.dat» не найден.")});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Список стилей форматирования"));
    // Delete (1020) and change (1182) need a selected style, and the list is still empty.
    EXPECT_FALSE(Control<QPushButton>(&dialog, 1020)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(&dialog, 1182)->isEnabled());

    // "Создать" starts from the template's first clause.
    WithModal([&] { Click(&dialog, 1013); },
              [&](QWidget* modal) {
                  EXPECT_EQ(Control<QLineEdit>(modal, 1213)->text(), QStringLiteral("12"));
                  EXPECT_EQ(Control<QLineEdit>(modal, 1215)->text(), QStringLiteral("5"));
                  EXPECT_EQ(Control<QComboBox>(modal, 1210)->currentText(), QStringLiteral("По ширине"));
                  FillStyle(modal, QStringLiteral("Крупный"), QStringLiteral("16"));
              });
    // The first new style is selected at this point, and the second goes in below it. With nothing
    // selected a new style goes to the top instead.
    WithModal([&] { Click(&dialog, 1013); },
              [&](QWidget* modal) { FillStyle(modal, QStringLiteral("Мелкий"), QStringLiteral("10")); });
    EXPECT_EQ(Names(&dialog), (QStringList{QStringLiteral("Крупный"), QStringLiteral("Мелкий")}));
    // Still the one message from opening: creating the file for the first style says nothing more.
    EXPECT_EQ(messages.Texts().size(), 1);
    {
        // Read from disk while the list is still open: a new style is stored at once and does not
        // wait for OK in the list.
        StyleTableSet file;
        ASSERT_EQ(file.Load(stylesPath), StyleFileState::Loaded);
        ASSERT_EQ(file.Count(0), 2);
        // Style 1 of table 0 is "Мелкий"; its items[1].val0 follows the size field, 10 here and 9
        // after the change below.
        EXPECT_EQ(file.GetStyle(0, 1).items[1].val0, 10);
    }

    // Change the selected style: its size.
    QListWidget* list = Control<QListWidget>(&dialog, 1244);
    EXPECT_EQ(list->currentRow(), 1);
    WithModal([&] { Click(&dialog, 1182); },
              [&](QWidget* modal) { FillStyle(modal, QStringLiteral("Мелкий"), QStringLiteral("9")); });
    {
        StyleTableSet file;
        ASSERT_EQ(file.Load(stylesPath), StyleFileState::Loaded);
        EXPECT_EQ(file.GetStyle(0, 1).items[1].val0, 9);
    }

    Click(&dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // "Мелкий" was still selected, so OK brings the clause from 12 to 9.
    EXPECT_EQ(ClauseOf(doc, 0).val0, 9);
    EXPECT_EQ(doc.body.bodyTree.sections[1].paragraphs[0].header.val0, 11); // 9 + (14 − 12)
    // The introduction had 14 like the group, two above the clauses, and keeps that distance: 9 +
    // 2 = 11.
    EXPECT_EQ(doc.body.bodyTree.sections[0].header.val0, 11);
}

TEST_F(StyleListUiTest, DeletingAsksAndSelectsTheStyleBefore)
{
    StyleTableSet seed;
    // There is no file yet, so the result is not checked; Store below creates it.
    seed.Load(stylesPath, false);
    // Each style is inserted at position 0 and pushes the earlier ones down, so the names are
    // given in reverse to end as Первый, Второй, Третий.
    for (const char* name : {"Третий", "Второй", "Первый"})
        seed.InsertStyle(0, 0).header.text1 = QString::fromUtf8(name);
    // A style in the other table. The list for a template does not show it, and it has to survive
    // a deletion in table 0.
    seed.InsertStyle(1, 0).header.text1 = QStringLiteral("Для страниц");
    ASSERT_TRUE(seed.Store(stylesPath));

    CStyles2 dialog(doc);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(Names(&dialog), (QStringList{QStringLiteral("Первый"), QStringLiteral("Второй"), QStringLiteral("Третий")}));
    QListWidget* list = Control<QListWidget>(&dialog, 1244);
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(list->currentRow(), 2);

    // The reply is queued first because the question is asked, and answered, inside the click.
    messages.QueueReply(MsgReply::No);
    Click(&dialog, 1020);
    EXPECT_EQ(messages.Texts().value(0), QStringLiteral("Удалить стиль \"Третий\"?"));
    EXPECT_EQ(Names(&dialog).size(), 3);

    messages.QueueReply(MsgReply::Yes);
    Click(&dialog, 1020);
    EXPECT_EQ(Names(&dialog), (QStringList{QStringLiteral("Первый"), QStringLiteral("Второй")}));
    // The last row was deleted, so the selection moves up from row 2 to row 1.
    EXPECT_EQ(list->currentRow(), 1);
    StyleTableSet file;
    ASSERT_EQ(file.Load(stylesPath), StyleFileState::Loaded);
    EXPECT_EQ(file.Count(0), 2);
    EXPECT_EQ(file.Count(1), 1);

    // Cancel leaves the document as it was.
    Click(&dialog, 2);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Cancel spares the document, while the deletion above had already reached the file.
    EXPECT_EQ(ClauseOf(doc, 0).val0, 12);
}

// The list takes the focus on opening and Qt makes its first style current: that
// style is no choice. Enter reformats nothing, the buttons stay disabled, and a new
// style goes to the top, as with nothing selected.
TEST_F(StyleListUiTest, AFocusedListChoosesNothingUntilTheUserPicksAStyle)
{
    StyleTableSet seed;
    seed.Load(stylesPath, false);
    for (const char* name : {"Второй", "Первый"})
        seed.InsertStyle(0, 0).header.text1 = QString::fromUtf8(name);
    // The top style gets size 20, unlike the template's 12. If the row Qt made current counted as
    // a choice, Enter would turn the clause to 20.
    seed.GetStyle(0, 0).items.Add()->val0 = 20;
    seed.GetStyle(0, 0).items.Add()->val0 = 20;
    ASSERT_TRUE(seed.Store(stylesPath));

    {
        CStyles2 dialog(doc);
        QListWidget* list = Control<QListWidget>(&dialog, 1244);
        ASSERT_TRUE(uitest::ShowAndFocus(&dialog, list));
        // Makes sure the situation under test exists: without a current row the checks below would
        // pass for no reason.
        EXPECT_TRUE(list->currentIndex().isValid()) << "the view made a row current on taking the focus";
        EXPECT_FALSE(Control<QPushButton>(&dialog, 1020)->isEnabled());
        EXPECT_FALSE(Control<QPushButton>(&dialog, 1182)->isEnabled());
        // Enter in the list works as OK, so the dialog is accepted although no style was picked.
        PressKey(list, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(ClauseOf(doc, 0).val0, 12) << "no style was chosen";

    CStyles2 dialog(doc);
    QListWidget* list = Control<QListWidget>(&dialog, 1244);
    ASSERT_TRUE(uitest::ShowAndFocus(&dialog, list));
    WithModal([&] { Click(&dialog, 1013); },
              [&](QWidget* modal) { FillStyle(modal, QStringLiteral("Новый"), QStringLiteral("10")); });
    EXPECT_EQ(Names(&dialog),
              (QStringList{QStringLiteral("Новый"), QStringLiteral("Первый"), QStringLiteral("Второй")}));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(Control<QPushButton>(&dialog, 1020)->isEnabled()) << "the new style is selected";
}

// The list comes back at the size it was closed with, by OK or by Cancel, however
// often it is opened: the size it keeps is the one it is given back.
TEST_F(StyleListUiTest, TheListOpensAtTheSizeItWasClosedWith)
{
    // Replaces any size stored earlier, so that the test does not depend on what ran before it.
    CSettingsStore().SetNumber(QStringLiteral("stlcx"), 1);
    CSettingsStore().SetNumber(QStringLiteral("stlcy"), 1);
    QWidget owner;
    owner.resize(900, 700);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    struct Closing {
        int button;
        QSize resizedTo; // by the user before closing; empty: as it opened
    };
    // OK and Cancel take turns. The fourth opening is resized to 520 by 470 and closed by Cancel;
    // the fifth and sixth have to open at that size, whichever button closed the one before.
    const Closing closings[] = {{1, {}}, {2, {}}, {1, {}}, {2, QSize(520, 470)}, {1, {}}, {2, {}}};
    QSize expected;
    for (const Closing& closing : closings) {
        SCOPED_TRACE(testing::Message() << "button " << closing.button << " expected " << expected.width() << "x"
                                        << expected.height());
        CStyles2 dialog(doc, &owner);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // A default QSize is invalid, so the first opening has nothing to be compared with and
        // simply sets the expected size.
        if (expected.isValid()) {
            EXPECT_EQ(dialog.width(), expected.width());
            EXPECT_EQ(dialog.height(), expected.height());
        }
        if (closing.resizedTo.isValid()) {
            dialog.resize(closing.resizedTo);
            // The window system may apply a resize later, so the size is awaited before it is
            // recorded.
            ASSERT_TRUE(uitest::WaitUntil([&] { return dialog.size() == closing.resizedTo; }));
        }
        expected = dialog.size();
        Click(&dialog, closing.button);
        EXPECT_FALSE(dialog.isVisible());
    }
    // The size set in the fourth round has come through two more openings without growing or
    // shrinking.
    EXPECT_EQ(expected.width(), 520);
    EXPECT_EQ(expected.height(), 470);
}

// A missing file is created by the first new style, but an unreadable one is left alone: the new
// style lives in the open list and is not stored.
TEST_F(StyleListUiTest, ADamagedFileIsNeverWrittenOver)
{
    const QByteArray damaged = testenv::Hex("03 00 00 00 01");
    ASSERT_TRUE(testenv::WriteFileBytes(stylesPath, damaged));
    CStyles2 dialog(doc);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("повреждён")));
    dialog.show();
    EXPECT_TRUE(Names(&dialog).isEmpty());
    WithModal([&] { Click(&dialog, 1013); },
              [&](QWidget* modal) { FillStyle(modal, QStringLiteral("Новый"), QStringLiteral("12")); });
    EXPECT_EQ(Names(&dialog), QStringList{QStringLiteral("Новый")});
    // Compared byte for byte after a style was added, since that is the step that would write the
    // file.
    EXPECT_EQ(testenv::ReadFileBytes(stylesPath), damaged);
}

} // namespace styles_ui_test
