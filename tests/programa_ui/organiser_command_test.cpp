// Program A's database organiser: the databases command (32794) opens it and
// a record is added and edited (through a stand-in record editor), the owner
// command chooses an owner with it, and a question's record chooser chooses
// with a double click.
#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "library/ui/listservis.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/database.h"
#include "programa/ui/commandids_a.h"
#include "questions/questionpickers.h"
#include "programa/ui/mainframe.h"
#include "programa_ui/programtest.h"

namespace organiser_command_test {

// Runs the database organiser in three ways, from the databases command, from the owner command
// and through ChooseDatabaseRecord, on a temporary database with one table of two people. SetUp
// starts the program, builds that database and replaces the record editor with a function that
// writes editorName into the row it is given. The organiser windows are modal, so the checks run
// in callbacks or a timer while the command waits. The list is in name order and the keys in order
// of insertion, so row and key differ.
QString U(const char* text) { return QString::fromUtf8(text); }

class OrganiserCommandTest : public ProgramATest {
protected:
    void SetUp() override
    {
        ProgramATest::SetUp();
        // The folders are set after this call, so whatever it leaves in g_dataFolders, the
        // commands work on the temporary ones.
        ASSERT_TRUE(theApp.InitInstance({}));
        g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("orgdb"));
        g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("orgreg"));
        ASSERT_TRUE(CDaoDatabase::CreateNew(g_dataFolders.GetTablesDbPath()));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(g_dataFolders.GetTablesDbPath()));
        CDaoFieldInfo key{U("uuid"), dbLong, 4, dbAutoIncrField};
        CDaoFieldInfo name{U("название записи"), dbText, 255, dbVariableField};
        ASSERT_TRUE(db.CreateTable(U("физлицо"), {key, name}));
        for (const char* person : {"Петров", "Иванов"})
            ASSERT_TRUE(db.Execute(U("INSERT INTO \"физлицо\" (\"название записи\") VALUES (?)"), {U(person)}));
        // An UPDATE by key adds no row, so for a new record the organiser must have inserted the
        // row before it calls the editor. Execute's result is returned as the editor's answer.
        previous = SetOrganiserRecordEditor([this](CDaoDatabase& database, const QString&, int key, QWidget*) {
            return database.Execute(U("UPDATE \"физлицо\" SET \"название записи\" = ? WHERE uuid = ?"),
                                    {editorName, key});
        });
    }
    void TearDown() override
    {
        SetOrganiserRecordEditor(previous);
        ProgramATest::TearDown();
    }
    QStringList Names(CDlgListServis* dialog)
    {
        QStringList names;
        for (int i = 0; i < dialog->List()->count(); ++i)
            names << dialog->List()->item(i)->text();
        return names;
    }

    QString editorName;
    OrganiserEditorWindow previous;
};

TEST_F(OrganiserCommandTest, DatabasesCommandOpensTheOrganiserWhereARecordIsAddedAndEdited)
{
    uitest::WithModal([&] { theApp.m_pMainWnd->RouteCommand(Cmd(CommandIdA::Databases)); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<CDlgListServis*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->parentWidget(), theApp.m_pMainWnd);
        EXPECT_EQ(dialog->windowTitle(), U("Организация баз данных"));
        ASSERT_EQ(dialog->Tree()->topLevelItemCount(), 1);
        dialog->Tree()->setCurrentItem(dialog->Tree()->topLevelItem(0));
        editorName = U("Сидоров");
        uitest::Click(dialog, 1004);
        EXPECT_EQ(Names(dialog), (QStringList{U("Иванов"), U("Петров"), U("Сидоров")}));
        EXPECT_EQ(dialog->List()->currentRow(), 2);
        editorName = U("Абрамов");
        // Edits the current record, the one just added; its new name moves it from the last row to
        // the first.
        uitest::Click(dialog, 1022);
        EXPECT_EQ(Names(dialog), (QStringList{U("Абрамов"), U("Иванов"), U("Петров")}));
        uitest::Click(dialog, 2);
    });
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
}

TEST_F(OrganiserCommandTest, OwnerCommandChoosesTheOwnerInTheRecordChooser)
{
    // The owner question, then the record chooser on "физлицо".
    bool chooserSeen = false;
    // One command opens two modal windows in turn, so a timer polls for the active one and answers
    // whichever it finds; it keeps firing in the event loops of those windows.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* chooser = qobject_cast<CDlgListServis*>(modal)) {
            chooserSeen = true;
            EXPECT_EQ(chooser->windowTitle(), U("Выбор владельца реестра"));
            EXPECT_EQ(Names(chooser), (QStringList{U("Иванов"), U("Петров")}));
            chooser->List()->setCurrentRow(1);
            chooser->accept();
            return;
        }
        for (QPushButton* button : modal->findChildren<QPushButton*>()) {
            if (button->text() == U("Физ.лицо")) {
                button->click();
                return;
            }
        }
    });
    answer.start();
    theApp.m_pMainWnd->RouteCommand(Cmd(CommandIdA::RegisterOwner));
    answer.stop();
    // The checks on the chooser sit in the timer; without this flag they could be skipped
    // unnoticed.
    EXPECT_TRUE(chooserSeen);
}

TEST_F(OrganiserCommandTest, QuestionRecordChooserChoosesWithADoubleClick)
{
    CShell pages;
    pages.sections.Add()->paragraphs.Add()->header.text3 = U("Покупатель");
    RecordChooserRequest request;
    request.table = U("физлицо");
    request.pages = &pages;
    RecordChoice choice;
    bool chosen = false;
    uitest::WithModal([&] { chosen = ChooseDatabaseRecord(request, choice); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<CDlgListServis*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), U("Покупатель"));
        dialog->List()->setCurrentRow(0);
        Q_EMIT dialog->List()->itemDoubleClicked(dialog->List()->item(0));
        // If the double click did not close the chooser, reject() ends it, so the test fails on
        // chosen and does not hang.
        if (dialog->isVisible())
            dialog->reject();
    });
    EXPECT_TRUE(chosen);
    // Row 0 holds the second person inserted, whose key is 2, since the list is sorted by name; a
    // row number taken for the key would give 0 or 1.
    EXPECT_EQ(choice.id, 2);
    EXPECT_EQ(choice.title, U("Иванов"));
}

} // namespace organiser_command_test
