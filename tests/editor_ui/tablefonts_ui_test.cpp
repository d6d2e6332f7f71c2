// The structure editor's table and fonts commands with their real dialogs,
// driven by key presses and clicks, offscreen: the table markup replacing the
// editor's selection as one undo step, the corrections of the table size, and
// the fonts dialog writing the user settings and the editor's two fonts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "common/printqstring.h"
#include "common/uitest.h"
#include "editor/inserttable.h"
#include "editor/installedfonts.h"
#include "editor/markupcolorizer.h"
#include "editor/ui/editordialogs.h"
#include "editor/ui/formatedit.h"
#include "editor/ui/inserttable.h"
#include "editor/ui/treepunkt.h"
#include "model/shell.h"
#include "model/usersettings.h"
#include "platform/commandids.h"
#include "platform/notifier.h"
#include "platform/program.h"
#include "document/appstate.h"
#include "document/tervikdoc.h"

namespace {

using uitest::Control;
using uitest::TypeKeys;
using uitest::WithModal;

// Replaces the whole text of a box the way a user does: select all, delete, type.
void TypeOver(QWidget* box, const QString& text)
{
    // Ctrl+A and Delete come before the typing so that an empty `text` also works: typing nothing
    // over a selection would leave the old value in the box, and the cases with an empty field
    // would test the wrong thing.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    TypeKeys(box, text);
}

// The fixture swaps global state for known values: the settings and the installed fonts are saved
// in SetUp and put back in TearDown, while the application state is simply reset. A test that
// changes another global has to restore it itself.
class TableFontsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before every test, so that a test which ends early on a failed ASSERT while program
        // B is current does not pass B on to the next test of this fixture.
        SetCurrentProgram(ProgramId::A);
        g_appState = CAppState();
        // Both globals must be copied before the assignments below, or TearDown would restore the
        // test values into the rest of the run.
        savedSettings = g_userSettings;
        savedFonts = g_installedFonts;
        // The list is deliberately out of alphabetical order: a dialog that copied it unsorted
        // would fail the check of the listed faces in FontsReachTheSettingsAndTheEditor.
        g_installedFonts = {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Sans"),
                            QStringLiteral("Carlito"), QStringLiteral("Liberation Sans")};
        // Lower case, while the installed list has "Liberation Serif": the fonts dialog has to
        // match the stored face ignoring case. The structure face below is missing from the list
        // altogether, which covers the other branch.
        g_userSettings.editorFontFace = QStringLiteral("liberation serif");
        g_userSettings.editorFontSize = 13;
        g_userSettings.structureFontFace = QStringLiteral("Шрифт-Которого-Нет");
        g_userSettings.structureFontSize = 9;

        doc.documentKind = DocKindTemplate;
        // One section with one group and one clause, so StructureCode::Clause(0, 0) names the
        // clause filled in here. The pointers that Add returns are used just to fill the records;
        // nothing here deletes them.
        CRaz* section = doc.body.bodyTree.sections.Add();
        section->header.text1 = QStringLiteral("Основной текст");
        section->header.kind = 1;
        section->header.flag = 1;
        CPar* group = section->paragraphs.Add();
        group->header.text1 = QStringLiteral("Предмет");
        group->header.flag = 1;
        CPun* clause = group->items.Add();
        clause->text1 = QStringLiteral("Первый");
        // SelectWord looks for "ЗАМЕНИТЬ" in this text, and the table test expects "Стороны: "
        // before it and " конец" after it, so these strings have to change together.
        clause->text2 = QStringLiteral("Стороны: ЗАМЕНИТЬ конец");
        clause->flag = 1;
    }
    void TearDown() override
    {
        g_userSettings = savedSettings;
        g_installedFonts = savedFonts;
        g_appState = CAppState();
    }

    // The clause's text view with the real dialogs as its services.
    std::unique_ptr<CTreePunkt> OpenClause()
    {
        // The editor works on `doc` and `dialogs`, which belong to the fixture. The caller holds
        // the editor as a local of the test body, so it is destroyed before them.
        auto editor = std::make_unique<CTreePunkt>(doc, nullptr, ProgramId::A);
        // The services have to be in place before a command is triggered, because the table and
        // fonts commands reach their dialogs through them.
        editor->SetServices(&dialogs);
        editor->Init(StructureCode::Clause(0, 0), 0);
        editor->show();
        // EXPECT and not ASSERT: the ASSERT macros of gtest return without a value, which does not
        // compile in a function that returns the editor. A failure here is recorded and the test
        // goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        EXPECT_TRUE(editor->IsTextView());
        return editor;
    }
    // Selects the word "ЗАМЕНИТЬ" in the clause text editor.
    static void SelectWord(CEditPunkt* edit)
    {
        const QString text = edit->toPlainText();
        // The word has to be in the text, since a failed search gives -1. In the fixture's clause
        // it starts at 9, after the nine characters of "Стороны: ", and the eight letters end the
        // selection at 17.
        const int start = int(text.indexOf(QStringLiteral("ЗАМЕНИТЬ")));
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + 8, QTextCursor::KeepAnchor);
        // textCursor() hands out a copy, so the selection reaches the editor only when the cursor
        // is set back.
        edit->setTextCursor(cursor);
    }

    CTervikDoc doc;
    CEditorDialogs dialogs;
    CUserSettings savedSettings;
    QStringList savedFonts;
    MessageRecorder messages;
};

// ---- insert table -----------------------------------------------------------------------

TEST_F(TableFontsTest, TableReplacesTheSelectionAsOneUndoStep)
{
    auto editor = OpenClause();
    CEditPunkt* edit = editor->Editor();
    const QString before = edit->toPlainText();
    SelectWord(edit);

    // The first lambda opens the dialog and the second one drives it. The second has to end the
    // dialog by OK, Return or Cancel, since the checks after WithModal look at the finished
    // result.
    WithModal([&] { editor->Command(Cmd(CommandId::StructureInsertTable))->trigger(); },
              [&](QWidget* dialog) {
                  EXPECT_EQ(dialog->objectName(), QStringLiteral("id262"));
                  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Вставка таблицы"));
                  auto* columns = Control<QLineEdit>(dialog, 1013);
                  // Control numbers count within one dialog: 1014 is the rows box here, but the
                  // text face box in the fonts dialog.
                  auto* rows = Control<QLineEdit>(dialog, 1014);
                  // Every run starts from 1 x 1.
                  EXPECT_EQ(columns->text(), QStringLiteral("1"));
                  EXPECT_EQ(rows->text(), QStringLiteral("1"));
                  // The up arrow beside the columns adds one.
                  auto arrows = Control<QWidget>(dialog, 1168)->findChildren<QToolButton*>();
                  // This guards the indexing below. A failed ASSERT leaves just this lambda, not
                  // the test, so the checks after WithModal still run.
                  ASSERT_EQ(arrows.size(), 2);
                  // The first button is the up arrow and the second the down arrow. Two clicks
                  // take the columns from 1 to 3.
                  QTest::mouseClick(arrows[0], Qt::LeftButton);
                  QTest::mouseClick(arrows[0], Qt::LeftButton);
                  EXPECT_EQ(columns->text(), QStringLiteral("3"));
                  TypeOver(rows, QStringLiteral("2"));
                  QTest::keyClick(rows, Qt::Key_Return);
              });

    // The expected markup comes from the same builder, columns first and then rows, so this test
    // checks where the table goes and how large it is, not how the markup is written.
    const QString table = CInsertTable::BuildText(3, 2);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Стороны: ") + table + QStringLiteral(" конец"));
    // One undo brings the selected word back.
    edit->undo();
    // Removing the word and inserting the table have to form one step: with two, a single undo
    // would leave the word missing, and the next check would still find something to undo.
    EXPECT_EQ(edit->toPlainText(), before);
    EXPECT_FALSE(edit->document()->isUndoAvailable());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(TableFontsTest, OversizedTablesAreCorrectedInTheBoxesBeforeTheyAreAccepted)
{
    auto editor = OpenClause();
    CEditPunkt* edit = editor->Editor();
    SelectWord(edit);

    WithModal([&] { editor->Command(Cmd(CommandId::StructureInsertTable))->trigger(); },
              [&](QWidget* dialog) {
                  auto* columns = Control<QLineEdit>(dialog, 1013);
                  auto* rows = Control<QLineEdit>(dialog, 1014);
                  // What is typed into the two boxes, then what they have to show after Return.
                  struct Step {
                      const char* columns;
                      const char* rows;
                      const char* shownColumns;
                      const char* shownRows;
                  };
                  // Columns are cut to 50 first, then rows to what fits: 100 x 5 becomes 50
                  // columns and 3 rows, 150 cells. With 20 columns 7 rows make 140 cells and stay,
                  // while an eighth would make 160 and is cut. The last step has to leave 50 x 3,
                  // which the OK click below then accepts.
                  const Step steps[] = {
                      {"1001", "5", "1", "5"},  // a slip of a side: back to 1
                      {"100", "5", "50", "3"},  // too many cells: 50 columns, 3 rows
                      {"20", "20", "20", "7"},  // as many rows as fit
                      {"3", "60", "3", "50"},
                      {"60", "3", "50", "3"},
                  };
                  for (const Step& s : steps) {
                      TypeOver(columns, QString::fromUtf8(s.columns));
                      TypeOver(rows, QString::fromUtf8(s.rows));
                      QTest::keyClick(columns, Qt::Key_Return);
                      // Return on an oversized table corrects the boxes and keeps the dialog open,
                      // so the user sees the new size before accepting it. That is also why one
                      // dialog can serve all the steps.
                      EXPECT_TRUE(dialog->isVisible()) << s.columns << " x " << s.rows;
                      EXPECT_EQ(columns->text(), QString::fromUtf8(s.shownColumns)) << s.columns << " x " << s.rows;
                      EXPECT_EQ(rows->text(), QString::fromUtf8(s.shownRows)) << s.columns << " x " << s.rows;
                  }
                  // 50 x 3 is accepted as it stands.
                  QTest::mouseClick(Control<QWidget>(dialog, 1), Qt::LeftButton);
              });
    EXPECT_TRUE(edit->toPlainText().contains(CInsertTable::BuildText(50, 3)));
    EXPECT_FALSE(edit->toPlainText().contains(QStringLiteral("ЗАМЕНИТЬ")));
    // The corrections are silent; the boxes themselves show them. Text that cannot be read as a
    // number gets a message instead, as the next test shows.
    EXPECT_TRUE(messages.Messages().empty());
}

// A table of no columns or no rows, and Cancel, leave the text and its
// selection as they were. A box that holds no whole number is refused on OK
// with the box named and the reason, and the dialog stays open with the
// typed text (here then cancelled).
TEST_F(TableFontsTest, NoTableKeepsTheSelection)
{
    struct Case {
        const char* name;
        const char* columns;
        const char* rows;
        bool cancel;
        const char* refusal = nullptr; // the start of the refusal on OK
    };
    // 0 and -1 are whole numbers, so OK takes them without a message and simply inserts nothing.
    // The refused cases are texts the reader cannot take as a whole number, and each message names
    // the box at fault.
    const Case cases[] = {
        {"no columns", "0", "2", false},
        {"negative rows", "2", "-1", false},
        {"Cancel", "2", "2", true},
        {"empty rows box", "2", "", false, "«Количество строк»: поле пусто"},
        {"not a number", "два", "2", false, "«Количество столбцов»: «два» не подходит: в нём нет цифр"},
        {"letters after it", "3x", "2", false, "«Количество столбцов»: «3x» не подходит: в нём есть буквы"},
        {"an exponent", "2", "1e1", false, "«Количество строк»: «1e1» не подходит: в нём есть буквы"},
        {"a fraction", "3,0", "2", false, "«Количество столбцов»: «3,0» не подходит: здесь нужно целое число"},
    };
    auto editor = OpenClause();
    CEditPunkt* edit = editor->Editor();
    const QString before = edit->toPlainText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selected anew for each case, so that a case which loses the selection does not make the
        // following ones fail too.
        SelectWord(edit);
        WithModal([&] { editor->Command(Cmd(CommandId::StructureInsertTable))->trigger(); },
                  [&](QWidget* dialog) {
                      TypeOver(Control<QLineEdit>(dialog, 1013), QString::fromUtf8(c.columns));
                      TypeOver(Control<QLineEdit>(dialog, 1014), QString::fromUtf8(c.rows));
                      if (c.cancel) {
                          // Control 2 is the Cancel button; control 1, clicked in the test above,
                          // is OK.
                          QTest::mouseClick(Control<QWidget>(dialog, 2), Qt::LeftButton);
                          return;
                      }
                      // Cleared right before Return, so the count below covers this one attempt
                      // and not the refusals of earlier cases.
                      messages.Clear();
                      QTest::keyClick(Control<QLineEdit>(dialog, 1014), Qt::Key_Return);
                      // Without a refusal, Return has already ended the dialog, so there is
                      // nothing more to check or to close.
                      if (!c.refusal)
                          return;
                      EXPECT_TRUE(dialog->isVisible());
                      EXPECT_EQ(messages.Texts().size(), 1);
                      // value(0) gives an empty string for an empty list, so a missing message is
                      // reported as a failed check instead of an access past the end.
                      EXPECT_TRUE(messages.Texts().value(0).startsWith(QString::fromUtf8(c.refusal)))
                          << messages.Texts().value(0).toStdString();
                      EXPECT_EQ(Control<QLineEdit>(dialog, 1013)->text(), QString::fromUtf8(c.columns));
                      EXPECT_EQ(Control<QLineEdit>(dialog, 1014)->text(), QString::fromUtf8(c.rows));
                      // A refused dialog is still open and modal; without this click the command
                      // that opened it would not return.
                      QTest::mouseClick(Control<QWidget>(dialog, 2), Qt::LeftButton);
                  });
        EXPECT_EQ(edit->toPlainText(), before);
        EXPECT_EQ(edit->textCursor().selectedText(), QStringLiteral("ЗАМЕНИТЬ"));
        // Comparing the text alone would miss an edit that put the same text back; an empty undo
        // history shows that the document was not touched.
        EXPECT_FALSE(edit->document()->isUndoAvailable());
    }
}

// The arrows beside a number box read it by the one number reader: an empty
// box counts from 0, digits of any width are digits, a text that is no whole
// number is kept and refused with the box named, and nothing passes the
// reader's bound.
TEST_F(TableFontsTest, TheArrowsReadTheBoxWholeOrSayWhy)
{
    struct Case {
        const char* typed;
        int arrow; // 0 up, 1 down
        const char* shown;
        const char* refusal;
    };
    // The full-width five is read as 5, and the up arrow writes 6 in ordinary digits. The down
    // arrow passes below zero, from -3 to -4. At 999999999 the up arrow leaves the box as it is
    // without a message, while the twenty-digit number is refused with one.
    const Case cases[] = {
        {"", 0, "1", nullptr},
        {"\uFF15", 0, "6", nullptr},
        {"-3", 1, "-4", nullptr},
        {"3x", 0, "3x", "«Количество столбцов»: «3x» не подходит: в нём есть буквы"},
        {"1e1", 1, "1e1", "«Количество столбцов»: «1e1» не подходит"},
        {"2,5", 0, "2,5", "«Количество столбцов»: «2,5» не подходит: здесь нужно целое число"},
        {"999999999", 0, "999999999", nullptr},
        {"99999999999999999999", 0, "99999999999999999999", "«Количество столбцов»: «99999999999999999999» не подходит"},
    };
    // The dialog is shown directly and not run modally, so the test body can click in it without
    // WithModal and reuse it for every case.
    CDlgInsertTable dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* columns = Control<QLineEdit>(&dialog, 1013);
    const auto arrows = Control<QWidget>(&dialog, 1168)->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.Clear();
        TypeOver(columns, QString::fromUtf8(c.typed));
        QTest::mouseClick(arrows[c.arrow], Qt::LeftButton);
        EXPECT_EQ(columns->text(), QString::fromUtf8(c.shown));
        // A silent case has to stay silent: this check catches an extra message as well as a
        // missing one.
        EXPECT_EQ(messages.Texts().size(), c.refusal ? 1 : 0);
        if (c.refusal) {
            EXPECT_TRUE(messages.Texts().value(0).startsWith(QString::fromUtf8(c.refusal)))
                << messages.Texts().value(0).toStdString();
        }
    }
}

// ---- the editor fonts -------------------------------------------------------------------

TEST_F(TableFontsTest, FontsReachTheSettingsAndTheEditor)
{
    auto editor = OpenClause();
    WithModal([&] { editor->Command(Cmd(CommandId::StructureEditorFonts))->trigger(); },
              [&](QWidget* dialog) {
                  EXPECT_EQ(dialog->objectName(), QStringLiteral("id258"));
                  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Шрифт текста/структуры"));
                  auto* textFace = Control<QComboBox>(dialog, 1014);
                  auto* structureFace = Control<QComboBox>(dialog, 1015);
                  auto* textSize = Control<QLineEdit>(dialog, 1213);
                  auto* structureSize = Control<QLineEdit>(dialog, 1214);
                  // The stored face is found ignoring case; a face that is not
                  // installed stays as stored.
                  EXPECT_EQ(textFace->currentText(), QStringLiteral("Liberation Serif"));
                  // An index of 0 or more shows that the stored face was matched to an entry of
                  // the list. The text alone could also be something merely typed into the
                  // editable box.
                  EXPECT_GE(textFace->currentIndex(), 0);
                  EXPECT_EQ(structureFace->currentText(), QStringLiteral("Шрифт-Которого-Нет"));
                  EXPECT_EQ(textSize->text(), QStringLiteral("13"));
                  EXPECT_EQ(structureSize->text(), QStringLiteral("9"));
                  // The faces are the installed ones, sorted.
                  QStringList listed;
                  for (int i = 0; i < textFace->count(); ++i)
                      listed << textFace->itemText(i);
                  EXPECT_EQ(listed, (QStringList{"Carlito", "DejaVu Sans", "Liberation Sans", "Liberation Serif"}));

                  // The face boxes are editable; QComboBox::lineEdit() gives null for one that is
                  // not.
                  TypeOver(textFace->lineEdit(), QStringLiteral("Carlito"));
                  TypeOver(textSize, QStringLiteral("16"));
                  // Control 1169 holds the arrows of the structure size.
                  auto arrows = Control<QWidget>(dialog, 1169)->findChildren<QToolButton*>();
                  ASSERT_EQ(arrows.size(), 2);
                  QTest::mouseClick(arrows[1], Qt::LeftButton); // 9 - 1
                  EXPECT_EQ(structureSize->text(), QStringLiteral("8"));
                  QTest::keyClick(textSize, Qt::Key_Return);
              });
    EXPECT_EQ(g_userSettings.editorFontFace, QStringLiteral("Carlito"));
    EXPECT_EQ(g_userSettings.editorFontSize, 16);
    // A face that is not installed has to survive OK unchanged, so that settings brought from
    // another computer are not lost by opening this dialog.
    EXPECT_EQ(g_userSettings.structureFontFace, QStringLiteral("Шрифт-Которого-Нет"));
    EXPECT_EQ(g_userSettings.structureFontSize, 8);
    // The editor was open before the dialog, so these checks show that OK changes the fonts of the
    // running window and not just the stored settings.
    EXPECT_EQ(editor->Editor()->font().family(), QStringLiteral("Carlito"));
    const QFont treeFont = editor->Tree()->font();
    EXPECT_EQ(treeFont.family(), QStringLiteral("Шрифт-Которого-Нет"));
    // The structure font is smaller than the text font, as the sizes say.
    EXPECT_GT(editor->Editor()->font().pixelSize(), treeFont.pixelSize());
    EXPECT_TRUE(messages.Messages().empty());
}

// A size below 2 takes the default the settings give it when read (14 text,
// 11 structure) at once, not only after the next start. A size that is no
// whole number is refused with the box named and the reason: the dialog
// stays open and no setting changes.
TEST_F(TableFontsTest, SizesBelowTwoTakeTheDefaultsAndUnreadableSizesAreRefused)
{
    struct Case {
        const char* text;
        const char* structure;
        int textSize;      // -1: refused
        int structureSize;
        const char* refusal; // the start of the refusal
    };
    // 2 is the smallest size kept: 1 becomes 14 in the text box and 0 becomes 11 in the structure
    // box. A minus sign is refused here, although the table dialog reads -1 as a number. One bad
    // box blocks both: with "1" and "-5" the text size is not stored either.
    const Case cases[] = {
        {"1", "0", 14, 11, nullptr},
        {"2", "\uFF19", 2, 9, nullptr},
        {"abc", "0", -1, 0, "«Шрифт текста пунктов: размер»: «abc» не подходит"},
        {"1", "-5", -1, 0, "«Шрифт структуры: размер»: «-5» не подходит"},
        {"", "2", -1, 0, "«Шрифт текста пунктов: размер»: поле пусто"},
        {"2", "x1", -1, 0, "«Шрифт структуры: размер»: «x1» не подходит"},
        {"12,5", "2", -1, 0, "«Шрифт текста пунктов: размер»: «12,5» не подходит"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.structure);
        messages.Clear();
        // 20 and 21 are neither defaults nor typed values, so an unchanged setting can be told
        // from one that was written. They are set before the dialog is made, since it fills its
        // boxes from the settings.
        g_userSettings.editorFontSize = 20;
        g_userSettings.structureFontSize = 21;
        CDlgFormatEdit dialog;
        dialog.show();
        TypeOver(Control<QLineEdit>(&dialog, 1213), QString::fromUtf8(c.text));
        TypeOver(Control<QLineEdit>(&dialog, 1214), QString::fromUtf8(c.structure));
        QTest::keyClick(Control<QLineEdit>(&dialog, 1214), Qt::Key_Return);
        if (c.refusal) {
            EXPECT_TRUE(dialog.isVisible());
            // ASSERT, because front() on an empty list is undefined.
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().front().startsWith(QString::fromUtf8(c.refusal)))
                << messages.Texts().front().toStdString();
            EXPECT_EQ(g_userSettings.editorFontSize, 20);
            EXPECT_EQ(g_userSettings.structureFontSize, 21);
            continue;
        }
        EXPECT_TRUE(messages.Texts().isEmpty());
        // The dialog was shown without exec(), so result() is what tells that Return accepted it.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(g_userSettings.editorFontSize, c.textSize);
        EXPECT_EQ(g_userSettings.structureFontSize, c.structureSize);
    }
}

TEST_F(TableFontsTest, CancelChangesNothing)
{
    auto editor = OpenClause();
    const QFont textFont = editor->Editor()->font();
    const QFont treeFont = editor->Tree()->font();
    // A copy, not a reference: compared with itself, the global would pass whatever Cancel did.
    const CUserSettings before = g_userSettings;
    // The same editor serves both ways out, the Cancel button first and then Escape, so the second
    // round also starts from settings the first one left alone.
    for (const bool escape : {false, true}) {
        WithModal([&] { editor->Command(Cmd(CommandId::StructureEditorFonts))->trigger(); },
                  [&](QWidget* dialog) {
                      TypeOver(Control<QComboBox>(dialog, 1014)->lineEdit(), QStringLiteral("DejaVu Sans"));
                      TypeOver(Control<QComboBox>(dialog, 1015)->lineEdit(), QStringLiteral("Carlito"));
                      // All four boxes get values that differ from the stored ones, so a single
                      // setting written too early shows up in the checks below.
                      TypeOver(Control<QLineEdit>(dialog, 1213), QStringLiteral("30"));
                      TypeOver(Control<QLineEdit>(dialog, 1214), QStringLiteral("31"));
                      if (escape)
                          QTest::keyClick(Control<QLineEdit>(dialog, 1214), Qt::Key_Escape);
                      else
                          QTest::mouseClick(Control<QWidget>(dialog, 2), Qt::LeftButton);
                  });
        EXPECT_EQ(g_userSettings.editorFontFace, before.editorFontFace);
        EXPECT_EQ(g_userSettings.editorFontSize, before.editorFontSize);
        EXPECT_EQ(g_userSettings.structureFontFace, before.structureFontFace);
        EXPECT_EQ(g_userSettings.structureFontSize, before.structureFontSize);
        EXPECT_EQ(editor->Editor()->font(), textFont);
        EXPECT_EQ(editor->Tree()->font(), treeFont);
    }
}

// The legend: each label beside the band of its colour, the colours with which
// the clause text editor paints markup; the bands paint in their colour and a
// click on one does nothing.
TEST_F(TableFontsTest, LegendShowsTheMarkupColours)
{
    struct Row {
        int idA, idB;
        const char* label;
        QColor colour;
        MarkupClass cls;
    };
    // The band numbers of the two programs do not differ by a fixed amount (1017 and 1047, but
    // 1018 and 1049), so each row lists both.
    const Row rows[] = {
        {1017, 1047, "Ключевые слова (если,то,иначе,и,или,не)", QColor(0, 0, 186), MarkupClass::Keyword},
        {1018, 1049, "Переменные", QColor(0, 0, 255), MarkupClass::Name},
        {1019, 1050, "Модификаторы значений переменных", QColor(122, 122, 255), MarkupClass::Label},
        {1020, 1051, "Постоянные данные (строки, цифры, даты)", QColor(0, 122, 0), MarkupClass::Literal},
        {1021, 1052, "Команды форматирования", QColor(122, 122, 122), MarkupClass::Markup},
        {1022, 1053, "Комментарии", QColor(145, 0, 0), MarkupClass::Condition},
    };
    for (const ProgramId program : {ProgramId::A, ProgramId::B}) {
        SCOPED_TRACE(program == ProgramId::A ? "A" : "B");
        // The program has to be current before the dialog is made: the constructor is not told
        // which one, yet the object name, title and control numbers depend on it.
        SetCurrentProgram(program);
        CDlgFormatEdit dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.objectName(), program == ProgramId::A ? QStringLiteral("id258") : QStringLiteral("id241"));
        EXPECT_EQ(dialog.windowTitle(), program == ProgramId::A ? QStringLiteral("Шрифт текста/структуры")
                                                                 : QStringLiteral("Шрифты текста/структуры"));
        const QList<CColourBand*> bands = dialog.findChildren<CColourBand*>();
        // The loop below finds each listed band; this count makes sure there is no seventh without
        // a row in the table.
        EXPECT_EQ(bands.size(), 6);
        for (const Row& row : rows) {
            auto* band = Control<CColourBand>(&dialog, program == ProgramId::A ? row.idA : row.idB);
            ASSERT_NE(band, nullptr);
            EXPECT_EQ(band->Colour(), row.colour) << row.label;
            // QColor::rgb() carries the alpha in its top byte, so QColor(0, 0, 186) gives
            // 0xFF0000BA. The mask leaves 0x0000BA, the form the colorizer's style uses, and ties
            // the legend to the colours the editor really paints with.
            EXPECT_EQ(band->Colour().rgb() & 0xFFFFFF, CMarkupColorizer::Style(row.cls).rgb) << row.label;
            const QImage painted = band->grab().toImage();
            // The centre pixel is taken so that a frame at the band's edge does not matter.
            EXPECT_EQ(painted.pixelColor(painted.rect().center()), row.colour) << row.label;
            // The label stands on the band's row, to its right.
            QLabel* beside = nullptr;
            for (QLabel* label : dialog.findChildren<QLabel*>())
                if (label->text() == QString::fromUtf8(row.label))
                    beside = label;
            ASSERT_NE(beside, nullptr) << row.label;
            // Both rectangles are mapped to the dialog, because geometry() counts from each
            // widget's own parent and the two could not be compared if the parents differ.
            const QRect bandRect(band->mapTo(&dialog, QPoint()), band->size());
            const QRect labelRect(beside->mapTo(&dialog, QPoint()), beside->size());
            EXPECT_LT(bandRect.right(), labelRect.left()) << row.label;
            // The band's middle has to lie within the label's height; the two need not share the
            // same top or height.
            EXPECT_TRUE(labelRect.top() <= bandRect.center().y() && bandRect.center().y() <= labelRect.bottom())
                << row.label;
            QTest::mouseClick(band, Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(band->Colour(), row.colour);
        }
    }
    // TearDown does not reset the program, so the test puts A back for whatever runs after it.
    SetCurrentProgram(ProgramId::A);
}

} // namespace
