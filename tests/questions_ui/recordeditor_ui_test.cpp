// The record editor on screen (offscreen): a record opened, a date, a number
// with a decimal comma and a long text typed key by key, OK with Enter and the
// stored row read back with the sqlite3 program; Cancel, a value error and the
// label column's handle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "common/printqstring.h"
#include "common/uitest.h"
#include "model/shell.h"
#include "model/usersettings.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "questions/dialogids.h"
#include "questions/dialogmetrics.h"
#include "questions/dynamicdialog.h"
#include "questions/ui/dynamicdialogwindow.h"
#include "questions/ui/questionsui.h"
#include "questions/ui/recordeditor.h"

namespace {

using uitest::TypeKeys;

// Each test starts from a new database file with one supplier record, number 3. Edit runs the
// editor and plays the user through the opened hook, and Row then reads the stored record through
// another process, so the result is judged by the file and not by the connection the editor used.
class RecordEditorUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixed metrics come first, because the handle test compares stored widths in pixels.
        SetDialogMetrics(0, 1.0f, ProgramId::A);
        InstallQuestionDialogs();
        // The separator is global, so it is saved before the first ASSERT: when a later step of
        // SetUp fails, TearDown still runs and puts the right value back.
        savedDecimal = g_userSettings.decimalSeparator;
        g_userSettings.decimalSeparator = u',';
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("tables.mdb"));
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        ASSERT_TRUE(db.Open(path));
        // The column names hold spaces and must stay in double quotes. The four columns after uuid
        // become the editor's rows, with their edits at ids 1171 to 1174 in this order.
        ASSERT_TRUE(db.Execute(QStringLiteral(
            "CREATE TABLE \"поставщики\" (uuid INTEGER PRIMARY KEY AUTOINCREMENT, \"название записи\" VARCHAR(255), "
            "\"дата договора\" DATETIME, \"сумма\" DOUBLE, \"адрес\" VARCHAR(255))")));
        // The date is stored as a day number: 45356 is 5 March 2024, which the editor shows as
        // 05.03.2024.
        ASSERT_TRUE(db.Execute(QStringLiteral(
            "INSERT INTO \"поставщики\" VALUES (3, 'ООО Ромашка', 45356.0, 1234.5, 'Москва')")));
    }
    void TearDown() override
    {
        // The hook is static and outlives the test, while its steps may refer to the test's local
        // variables, so it has to be emptied here.
        CQtDialogRunner::SetOpenedHook({});
        g_userSettings.decimalSeparator = savedDecimal;
    }

    // Runs the editor of record 3 with `act` on its window.
    bool Edit(std::function<void(CDynamicDialogWindow&)> act)
    {
        // The steps run while RunRecordEditor is still at work, so they must end the window
        // themselves. Its result is true after OK and false after Cancel.
        CQtDialogRunner::SetOpenedHook([act](CDynamicDialogWindow& w) { act(w); });
        return RunRecordEditor(db, QStringLiteral("поставщики"), 3, nullptr);
    }
    QString Row()
    {
        QProcess sqlite;
        // Needs the sqlite3 program on the search path. If it can't be started, the wait fails the
        // test and the row comes back empty.
        sqlite.start(QStringLiteral("sqlite3"),
                     {QStringLiteral("-separator"), QStringLiteral("|"), path,
                      QStringLiteral("SELECT \"название записи\", \"дата договора\", \"сумма\", \"адрес\" "
                                     "FROM \"поставщики\" WHERE uuid=3")});
        EXPECT_TRUE(sqlite.waitForFinished(10000));
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }
    // Replaces the text of the edit by keys: select all, delete, type.
    static void Retype(CDynamicDialogWindow& w, int id, const QString& text)
    {
        auto* edit = uitest::Control<QLineEdit>(&w, id);
        // A failed ASSERT leaves only this helper; the steps of the calling test go on.
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeKeys(edit, text);
        // Reading the text back shows a key that the edit refused or changed.
        EXPECT_EQ(edit->text(), text);
    }

    // Members are destroyed in reverse order, so db goes before the folder that holds its file is
    // removed.
    QTemporaryDir dir;
    QString path;
    CDaoDatabase db;
    MessageRecorder messages;
    char16_t savedDecimal = u',';
};

} // namespace

TEST_F(RecordEditorUiTest, TypedValuesAreStoredOnEnter)
{
    const QString longText = QStringLiteral("г. Тверь, проспект Победы, дом 25, корпус 3, офис 12");
    EXPECT_TRUE(Edit([&](CDynamicDialogWindow& w) {
        // The title is the table's name with its first letter in upper case.
        EXPECT_EQ(w.windowTitle().trimmed(), QStringLiteral("Поставщики"));
        EXPECT_EQ(uitest::Control<QLineEdit>(&w, 1172)->text(), QStringLiteral("05.03.2024"));
        EXPECT_EQ(uitest::Control<QLineEdit>(&w, 1173)->text(), QStringLiteral("1234,5"));
        Retype(w, 1172, QStringLiteral("17.04.2025"));
        Retype(w, 1173, QStringLiteral("7,25"));
        Retype(w, 1174, longText);
        // Enter in a one-line edit works as OK. Ended is asked inside the hook, where the window
        // still exists.
        QTest::keyClick(uitest::Control<QLineEdit>(&w, 1174), Qt::Key_Return);
        EXPECT_TRUE(w.Ended());
    }));
    EXPECT_TRUE(messages.Texts().isEmpty());
    // 17 April 2025 is the date number 45764.
    EXPECT_EQ(Row(), QStringLiteral("ООО Ромашка|45764|7.25|") + longText);
}

TEST_F(RecordEditorUiTest, CancelChangesNothing)
{
    // A wizard's dialog that opened the organiser stays the running engine
    // object once the editor is gone.
    DynamicDialog outer(nullptr);
    // The constructor has made outer the running engine object; the last check expects the same
    // pointer after the editor has come and gone.
    ASSERT_EQ(g_pDynamicDialog, &outer);
    const QString before = Row();
    EXPECT_FALSE(Edit([&](CDynamicDialogWindow& w) {
        Retype(w, 1171, QStringLiteral("ООО Лютик"));
        Retype(w, 1173, QStringLiteral("1"));
        QTest::keyClick(uitest::Control<QLineEdit>(&w, 1173), Qt::Key_Escape);
    }));
    EXPECT_EQ(Row(), before);
    EXPECT_EQ(g_pDynamicDialog, &outer);
}

TEST_F(RecordEditorUiTest, AValueErrorKeepsTheEditorOpen)
{
    bool stayedOpen = false;
    EXPECT_TRUE(Edit([&](CDynamicDialogWindow& w) {
        // A word instead of a number makes the first OK (control 1) fail.
        Retype(w, 1173, QStringLiteral("сто"));
        uitest::Click(&w, 1);
        // Taken between the two clicks, since the second one ends the window.
        stayedOpen = !w.Ended();
        Retype(w, 1173, QStringLiteral("100,5"));
        uitest::Click(&w, 1);
    }));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().first().contains(QStringLiteral("«сумма»")));
    // Fields count from 0 in name|date|sum|address, so section 2 is the sum.
    EXPECT_EQ(Row().section('|', 2, 2), QStringLiteral("100.5"));
}

TEST_F(RecordEditorUiTest, TheLabelColumnHandleWidthIsKeptAfterOk)
{
    EXPECT_TRUE(Edit([](CDynamicDialogWindow& w) {
        ASSERT_NE(w.findChild<QWidget*>(QStringLiteral("labelColumnHandle")), nullptr);
        w.DragLabelColumn(40);
        uitest::Click(&w, 1);
    }));
    CShell layout;
    // The layout is kept beside the database in a file named after the table, with one section for
    // its single page.
    ASSERT_TRUE(layout.SerializeFile(dir.filePath(QStringLiteral("поставщики.dsc")), 1));
    ASSERT_EQ(layout.GetCount(), 1);
    // One pixel of tolerance: a drag of 40 may give 190 or 191.
    EXPECT_NEAR(layout.GetRaz(0)->header.val5, 150 + 40, 1); // the column grew by the drag
    EXPECT_GT(layout.GetRaz(0)->header.real1, 500);
}

// Long field names break at their spaces only: the label column holds the
// longest word of every label, and the value column keeps its width.
TEST_F(RecordEditorUiTest, LabelsBreakAtSpacesOnly)
{
    ASSERT_TRUE(db.Execute(QStringLiteral(
        "CREATE TABLE \"банки\" (uuid INTEGER PRIMARY KEY AUTOINCREMENT, \"корреспондентский счет\" VARCHAR(255), "
        "\"наименование банка получателя платежа\" VARCHAR(255), \"БИК\" VARCHAR(255))")));
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO \"банки\" VALUES (1, '30101810400000000225', 'ПАО Банк', '044525225')")));
    int valueWidth = 0;
    CQtDialogRunner::SetOpenedHook([&](CDynamicDialogWindow& w) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            // Label 0 is the first column after uuid, which has no row of its own.
            auto* label = uitest::Control<QLabel>(&w, dlgid::Label(i));
            ASSERT_NE(label, nullptr);
            // U+200B is an invisible break point inside a word; the column is wide enough here, so
            // none may be put in.
            EXPECT_FALSE(label->text().contains(QChar(0x200B))) << label->text().toStdString();
            const QFontMetrics metrics = label->fontMetrics();
            for (const QString& word : label->text().split(QLatin1Char(' ')))
                EXPECT_LE(metrics.horizontalAdvance(word), label->width()) << word.toStdString();
        }
        // Widths are read inside the hook, then the window is closed with Cancel (control 2).
        valueWidth = uitest::Control<QLineEdit>(&w, dlgid::Value(0))->width();
        uitest::Click(&w, 2);
    });
    RunRecordEditor(db, QStringLiteral("банки"), 1, nullptr);
    int shortValueWidth = 0;
    CQtDialogRunner::SetOpenedHook([&](CDynamicDialogWindow& w) {
        shortValueWidth = uitest::Control<QLineEdit>(&w, dlgid::Value(0))->width();
        uitest::Click(&w, 2);
    });
    RunRecordEditor(db, QStringLiteral("поставщики"), 3, nullptr);
    EXPECT_GT(valueWidth, 0);
    // The long labels of one table must not take width from its values: both tables give the same
    // value column.
    EXPECT_EQ(valueWidth, shortValueWidth);
}
