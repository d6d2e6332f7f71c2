// Program A's database organiser with the real record editor, as a user works
// with them: the databases command (32794), a table picked in the tree, a record
// added, edited, added and cancelled, and deleted, with every value typed key by
// key into the editor; the stored rows are read back with the sqlite3 program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "library/ui/listservis.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "model/usersettings.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "programa/ui/commandids_a.h"
#include "questions/dialogids.h"
#include "questions/ui/dynamicdialogwindow.h"
#include "document/tervikdoc.h"
#include "appshell/ui/childframe.h"
#include "programa/ui/mainframe.h"
#include "htmlview/ui/tervikview.h"
#include "programa_ui/programtest.h"

namespace organiser_e2e_test {

// Works the organiser, its real record editor and the wizard of questions by clicks and keys, then
// compares the windows with the rows in the database file. SetUp starts the program and makes a
// table of one row; the first test adds, edits and deletes records, the other two open a template,
// run the wizard with F2 and pick or add a record for its question. Modal windows nest, wizard,
// chooser, then editor, so an inner one must be closed in its callback before the outer one can go
// on. Rows reads the file through a separate process.
QString U(const char* text) { return QString::fromUtf8(text); }

// Key 1 starts with date number 45356, which is 5 March 2024, and salary 1000.5; where the rows
// are read back that one is expected unchanged, which shows that work on other rows leaves it
// alone.
class OrganiserEndToEndTest : public ProgramATest {
protected:
    void SetUp() override
    {
        ProgramATest::SetUp();
        ASSERT_TRUE(theApp.InitInstance({}));
        savedDecimal = g_userSettings.decimalSeparator;
        // The tests type and expect amounts such as 2500,75, so the comma is fixed here and the
        // earlier setting is put back in TearDown.
        g_userSettings.decimalSeparator = u',';
        g_dataFolders.dbFolder = testenv::MakeTempFolder(QStringLiteral("orge2e"));
        g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("orge2ereg"));
        path = g_dataFolders.GetTablesDbPath();
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        // AUTOINCREMENT gives a new row a larger key than any used before, so Rows, which sorts by
        // uuid, lists added records last whatever their names.
        ASSERT_TRUE(db.Execute(U("CREATE TABLE \"физлицо\" (uuid INTEGER PRIMARY KEY AUTOINCREMENT, "
                                 "\"название записи\" VARCHAR(255), \"дата рождения\" DATETIME, "
                                 "\"оклад\" DOUBLE)")));
        ASSERT_TRUE(db.Execute(U("INSERT INTO \"физлицо\" VALUES (1, 'Петров', 45356, 1000.5)")));
    }
    void TearDown() override
    {
        g_userSettings.decimalSeparator = savedDecimal;
        ProgramATest::TearDown();
    }

    // Every row of the table as "name|date|salary", by key.
    QString Rows()
    {
        // A second process sees just what has been committed to the file, so a change still
        // pending in the program would not show up here.
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {QStringLiteral("-separator"), QStringLiteral("|"), path,
                      U("SELECT \"название записи\", \"дата рождения\", \"оклад\" FROM \"физлицо\" ORDER BY uuid")});
        EXPECT_TRUE(sqlite.waitForFinished(10000));
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }
    static QStringList Names(CDlgListServis* dialog)
    {
        QStringList names;
        for (int i = 0; i < dialog->List()->count(); ++i)
            names << dialog->List()->item(i)->text();
        return names;
    }
    // Replaces the text of the editor's row `id` by keys: select all, delete, type.
    static void Retype(QWidget* editor, int id, const QString& text)
    {
        auto* edit = uitest::Control<QLineEdit>(editor, id);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        uitest::TypeKeys(edit, text);
        // A key the field refused or changed shows up here, before it could turn into a wrong
        // value in the database.
        EXPECT_EQ(edit->text(), text);
    }
    // Clicks the organiser's button `id` and runs `act` on the record editor it opens.
    static void WithEditor(CDlgListServis* dialog, int id, const std::function<void(QWidget*)>& act)
    {
        // The click returns once the editor has closed, so act must end by pressing a button that
        // closes it.
        uitest::WithModal([&] { uitest::Click(dialog, id); }, [&](QWidget* editor) {
            // The organiser is modal too; this makes sure the window handed over is the new one. A
            // cast of another window type gives null, which also differs from dialog.
            EXPECT_NE(qobject_cast<CDlgListServis*>(editor), dialog);
            EXPECT_EQ(editor->parentWidget(), dialog);
            act(editor);
        });
    }

    QString path;
    char16_t savedDecimal = u',';
};

TEST_F(OrganiserEndToEndTest, RecordsAreAddedEditedCancelledAndDeletedThroughTheRecordEditor)
{
    uitest::WithModal([&] { theApp.m_pMainWnd->RouteCommand(Cmd(CommandIdA::Databases)); }, [&](QWidget* modal) {
        auto* dialog = qobject_cast<CDlgListServis*>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->Tree()->topLevelItemCount(), 1);
        dialog->Tree()->setCurrentItem(dialog->Tree()->topLevelItem(0));
        EXPECT_EQ(Names(dialog), QStringList{U("Петров")});

        // New: the editor opens on an empty row; every value is typed.
        WithEditor(dialog, 1004, [&](QWidget* editor) {
            EXPECT_EQ(editor->windowTitle().trimmed(), U("Физлицо"));
            Retype(editor, 1171, U("Сидоров"));
            Retype(editor, 1172, U("17.04.2025"));
            Retype(editor, 1173, U("2500,75"));
            uitest::Click(editor, 1);
        });
        EXPECT_EQ(Names(dialog), (QStringList{U("Петров"), U("Сидоров")}));
        EXPECT_EQ(dialog->List()->currentItem() ? dialog->List()->currentItem()->text() : QString(),
                  U("Сидоров"));
        // 17 April 2025 is the date number 45764.
        EXPECT_EQ(Rows(), U("Петров|45356|1000.5\nСидоров|45764|2500.75"));

        // Edit the new record: its values come back as typed; one is changed.
        WithEditor(dialog, 1022, [&](QWidget* editor) {
            // The file holds 45764 and 2500.75; the editor has to turn them back into the date and
            // the comma form.
            EXPECT_EQ(uitest::Control<QLineEdit>(editor, 1171)->text(), U("Сидоров"));
            EXPECT_EQ(uitest::Control<QLineEdit>(editor, 1172)->text(), U("17.04.2025"));
            EXPECT_EQ(uitest::Control<QLineEdit>(editor, 1173)->text(), U("2500,75"));
            Retype(editor, 1171, U("Абрамов"));
            Retype(editor, 1173, U("3000,5"));
            uitest::Click(editor, 1);
        });
        EXPECT_EQ(Names(dialog), (QStringList{U("Абрамов"), U("Петров")}));
        // The date was not retyped and stays 45764. The list has moved the renamed record to the
        // top, while the file keeps it second by its key.
        EXPECT_EQ(Rows(), U("Петров|45356|1000.5\nАбрамов|45764|3000.5"));

        // New, then Cancel in the editor: no row is left behind.
        WithEditor(dialog, 1004, [&](QWidget* editor) {
            Retype(editor, 1171, U("Черновик"));
            uitest::Click(editor, 2);
        });
        EXPECT_EQ(Names(dialog), (QStringList{U("Абрамов"), U("Петров")}));
        EXPECT_EQ(Rows(), U("Петров|45356|1000.5\nАбрамов|45764|3000.5"));

        // Delete asks first; "No" keeps the record, "Yes" removes it.
        dialog->List()->setCurrentRow(0);
        // No reply is queued here, so the recorder's own answer is used, and it has to count as a
        // refusal.
        uitest::Click(dialog, 1008);
        EXPECT_EQ(Names(dialog), (QStringList{U("Абрамов"), U("Петров")}));
        messages.QueueReply(MsgReply::Yes);
        dialog->List()->setCurrentRow(0);
        uitest::Click(dialog, 1008);
        EXPECT_EQ(Names(dialog), QStringList{U("Петров")});
        uitest::Click(dialog, 2);
    });
    EXPECT_EQ(Rows(), U("Петров|45356|1000.5"));
    // Two clicks on delete, two questions: the confirmed one is asked as well, and no other
    // message came up.
    EXPECT_EQ(messages.Texts(),
              (QStringList{U("Удалить запись из базы данных?"), U("Удалить запись из базы данных?")}));

    // The editor made the table's layout file with the default widths.
    const QString layoutPath = QDir(g_dataFolders.dbFolder).filePath(U("физлицо.dsc"));
    ASSERT_TRUE(QFile::exists(layoutPath));
    CShell layout;
    ASSERT_TRUE(layout.SerializeFile(layoutPath, 1));
    ASSERT_NE(layout.GetRaz(0), nullptr);
    EXPECT_EQ(layout.GetRaz(0)->header.real1, 500.0);
    EXPECT_EQ(layout.GetRaz(0)->header.val5, 150);
}

// A template whose clause shows the answer of its one question, a record of
// "физлицо" with the record's name on its sub-dialog page; its path.
QString MakePersonTemplate()
{
    // The name is appended with no slash, so the folder path has to end with one.
    const QString path = testenv::MakeTempFolder(QStringLiteral("tplrec")) + U("Договор.adf");
    CTervikDoc doc;
    EXPECT_TRUE(doc.CreateTemplateFile(DocKindTemplate, path));
    CRaz& section = *doc.body.bodyTree.sections.Add();
    section.header.flag = 1;
    // The name in braces is the text1 of the question below, and its answer takes that place, so
    // the page reads as the label followed by the record's name.
    section.header.text2 = U("Покупатель: {физлицо}.");
    section.header.text3 = QStringLiteral("Arial");
    section.header.val0 = 10;
    CShell& tree = doc.body.dialogTree;
    // Makes the page added next the first one, which the later reads by index 0 rely on.
    tree.sections.RemoveAll();
    CRaz& page = *tree.sections.Add();
    page.header.text1 = U("Стороны");
    page.header.real1 = 500;
    page.header.val5 = 150;
    CPar& person = *page.paragraphs.Add();
    person.header.kind = VarTypeRecord;
    person.header.text1 = U("физлицо");
    person.header.text3 = U("Покупатель");
    person.header.real1 = -1;
    CRaz& nested = *person.shell.sections.Add();
    nested.header.text1 = U("Физлицо");
    CPar& name = *nested.paragraphs.Add();
    name.header.kind = VarTypeText;
    // The same as the column's name, which ties this answer to the record's value; the last test
    // finds the name here after a choice.
    name.header.text1 = U("название записи");
    name.header.text3 = U("Имя");
    name.header.real1 = -1;
    doc.documentKind = DocKindTemplate;
    SetStoredKind(doc.body, DocKindTemplate);
    EXPECT_TRUE(doc.SaveFile(path));
    return path;
}

TEST_F(OrganiserEndToEndTest, TheWizardChoosesARecordInTheOrganiserAndComposesIt)
{
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(U("INSERT INTO \"физлицо\" (\"название записи\") VALUES (?)"), {U("Иванов")}));
    }
    CTervikDoc* doc = theApp.OpenDocumentFile(MakePersonTemplate());
    ASSERT_NE(doc, nullptr);
    CMainFrame& frame = *theApp.m_pMainWnd;
    // The page is composed after the document is opened, so the view, its page and its text are
    // asked for anew at each try.
    auto pageShows = [&](const QString& text) {
        return uitest::WaitUntil([&] {
            CTervikView* view = frame.ActiveView();
            return view && view->HasPage() && view->GetBodyHtml().contains(text);
        });
    };
    ASSERT_TRUE(pageShows(U("Покупатель:")));

    int wizards = 0;
    QString chooserTitle;
    QStringList offered;
    // Runs for a window the dialog runner opens. A second one is rejected, so the test goes on and
    // fails at the count, not on a window left waiting. The hook refers to locals and is cleared
    // before they go out of scope.
    CQtDialogRunner::SetOpenedHook([&](CDynamicDialogWindow& w) {
        if (++wizards > 1) {
            w.reject();
            return;
        }
        uitest::WithModal([&] { uitest::Click(&w, dlgid::Picker(0)); }, [&](QWidget* modal) {
            auto* chooser = qobject_cast<CDlgListServis*>(modal);
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(chooser->parentWidget(), &w);
            chooserTitle = chooser->windowTitle();
            // Every caption fits its button, and the buttons stay clear of the records.
            for (QPushButton* button : chooser->findChildren<QPushButton*>()) {
                EXPECT_GE(button->width(), button->sizeHint().width()) << uitest::S(button->text());
                EXPECT_FALSE(button->geometry().intersects(chooser->List()->geometry()))
                    << uitest::S(button->text());
                EXPECT_LE(button->geometry().right(), chooser->width()) << uitest::S(button->text());
            }
            offered = Names(chooser);
            // Found by name, as the list is sorted; a missing name gives row -1, which leaves
            // nothing selected.
            chooser->List()->setCurrentRow(offered.indexOf(U("Иванов")));
            uitest::Click(chooser, 1);
        });
        auto* edit = uitest::Control<QLineEdit>(&w, dlgid::Value(0));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), U("Иванов"));
        uitest::Click(&w, 1);
    });
    // A shortcut such as F2 is delivered to an active window, so the frame is brought up and
    // waited for first.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_F2);
    CQtDialogRunner::SetOpenedHook({});
    EXPECT_EQ(wizards, 1);
    EXPECT_EQ(chooserTitle, U("Покупатель"));
    EXPECT_EQ(offered, (QStringList{U("Иванов"), U("Петров")}));
    EXPECT_TRUE(pageShows(U("Покупатель: Иванов.")));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
}

TEST_F(OrganiserEndToEndTest, ARecordAddedFromTheWizardsChooserIsChosenAndComposed)
{
    CTervikDoc* doc = theApp.OpenDocumentFile(MakePersonTemplate());
    ASSERT_NE(doc, nullptr);
    CMainFrame& frame = *theApp.m_pMainWnd;
    // The wizard, then the record editor opened from the chooser over it.
    QList<QString> windows;
    // The hook is entered a second time while its first call is still inside the click on 1004,
    // because the chooser opens the record editor there. The count tells the two apart: 1 is the
    // wizard, 2 the editor, more are rejected.
    CQtDialogRunner::SetOpenedHook([&](CDynamicDialogWindow& w) {
        windows << w.windowTitle().trimmed();
        if (windows.size() == 2) {
            Retype(&w, 1171, U("Кузнецов"));
            uitest::Click(&w, 1);
            return;
        }
        if (windows.size() > 2) {
            w.reject();
            return;
        }
        uitest::WithModal([&] { uitest::Click(&w, dlgid::Picker(0)); }, [&](QWidget* modal) {
            auto* chooser = qobject_cast<CDlgListServis*>(modal);
            ASSERT_NE(chooser, nullptr);
            uitest::Click(chooser, 1004);
            EXPECT_EQ(Names(chooser), (QStringList{U("Кузнецов"), U("Петров")}));
            ASSERT_NE(chooser->List()->currentItem(), nullptr);
            EXPECT_EQ(chooser->List()->currentItem()->text(), U("Кузнецов"));
            uitest::Click(chooser, 1);
        });
        EXPECT_EQ(uitest::Control<QLineEdit>(&w, dlgid::Value(0))->text(), U("Кузнецов"));
        uitest::Click(&w, 1);
    });
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_F2);
    CQtDialogRunner::SetOpenedHook({});
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[1], U("Физлицо"));
    EXPECT_TRUE(uitest::WaitUntil([&] {
        CTervikView* view = frame.ActiveView();
        return view && view->HasPage() && view->GetBodyHtml().contains(U("Покупатель: Кузнецов."));
    }));
    // Just the name was typed, so date and salary are empty between and after the bars.
    EXPECT_EQ(Rows(), U("Петров|45356|1000.5\nКузнецов||"));
    // The sub-dialog's answers were read from the record the editor wrote.
    CRaz* page = doc->body.dialogTree.GetRaz(0);
    CPar* person = page ? page->GetPar(0) : nullptr;
    ASSERT_NE(person, nullptr);
    // text2 holds a question's answer: the record's own answer is its name, and the nested page's
    // name question must hold the same.
    EXPECT_EQ(person->header.text2, U("Кузнецов"));
    CRaz* nested = person->shell.GetRaz(0);
    ASSERT_NE(nested, nullptr);
    ASSERT_NE(nested->GetPar(0), nullptr);
    EXPECT_EQ(nested->GetPar(0)->header.text2, U("Кузнецов"));
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
}

} // namespace organiser_e2e_test
