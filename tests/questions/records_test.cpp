// Record-bound sub-dialogs over a temporary "tables.mdb": loading a record into
// the sub-dialog, storing it only when the wizard ends with OK, the links of
// "MSysl", renaming and unbinding, and the name codes of "serv.mdb".
#include <gtest/gtest.h>

#include <memory>

#include "platform/database.h"
#include "platform/notifier.h"
#include "questions/dynamicdlgdata.h"
#include "model/templateroot.h"
#include "questions/headlessdialog.h"
#include "questions/questionpickers.h"
#include "questions/questionwizard.h"
#include "questionstest.h"

using namespace qtest;

namespace {

// Every test starts from the same temporary database and question tree, built in SetUp. Dialogs
// are driven by steps queued with runner.Then: each step serves one dialog that opens, and a click
// that opens a sub-dialog runs the next step to its end before the outer step goes on. In the
// tree, header.real1 of a record question holds the uuid of the bound record, with -1 for an
// unbound row, and header.text2 holds the answer.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NormalMetrics();
        const QString path = folders.dbFolder + QStringLiteral("tables.mdb");
        ASSERT_TRUE(CDaoDatabase::CreateNew(path));
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        // The rows are picked so that the tests can tell sources apart: company 1 has a form other
        // than the one marked in the tree below, company 2 has no bank and no MSysl row, and the
        // only link joins company 1 to person 5 through link1. The columns own, sat and uid must
        // stay in front of link0, because link positions are counted from them.
        const char* statements[] = {
            "CREATE TABLE \"юрлицо\" (uuid INTEGER PRIMARY KEY AUTOINCREMENT, \"название записи\" TEXT, "
            "\"инн\" TEXT, \"банк\" TEXT, \"форма\" TEXT)",
            "CREATE TABLE \"физлицо\" (uuid INTEGER PRIMARY KEY AUTOINCREMENT, \"название записи\" TEXT, "
            "\"фамилия\" TEXT)",
            "CREATE TABLE MSysl (own TEXT NOT NULL, sat TEXT NOT NULL, uid INTEGER NOT NULL, "
            "link0 INTEGER, link1 INTEGER, link2 INTEGER, link3 INTEGER, link4 INTEGER, link5 INTEGER, "
            "link6 INTEGER, link7 INTEGER, link8 INTEGER, link9 INTEGER, link10 INTEGER, link11 INTEGER, "
            "link12 INTEGER, link13 INTEGER, link14 INTEGER, link15 INTEGER, link16 INTEGER, link17 INTEGER, "
            "spare1 INTEGER, spare2 INTEGER, linkmore INTEGER)",
            "INSERT INTO \"юрлицо\" VALUES (1, 'ООО \"Ромашка\"', '7701000001', 'Первый банк', 'ООО')",
            "INSERT INTO \"юрлицо\" VALUES (2, 'АО \"Василек\"', '7802000002', NULL, 'АО')",
            "INSERT INTO \"физлицо\" VALUES (5, 'Иванов И.И.', 'Иванов')",
            "INSERT INTO \"физлицо\" VALUES (6, 'Петров П.П.', 'Петров')",
            "INSERT INTO MSysl (own, sat, uid, link1) VALUES ('юрлицо', 'физлицо', 1, 5)",
        };
        for (const char* sql : statements)
            ASSERT_TRUE(db.Execute(QString::fromUtf8(sql))) << sql << qPrintable(db.LastError());
        db.Close();

        // The document is built after the tables exist and the setup connection is closed, since
        // the next line expects it to come with its template database already open.
        doc = std::make_unique<CTervikDoc>();
        ASSERT_TRUE(doc->m_pTemplateDb && doc->m_pTemplateDb->IsOpen());
        doc->documentKind = DocKindTemplate;

        // Page 0: the company bound to record 1, its sub-dialog with the
        // company's columns and a link to its director (физлицо1).
        CRaz& page = AddPage(doc->body.dialogTree, QStringLiteral("Стороны"));
        CPar& company = AddVar(page, VarTypeRecord, QStringLiteral("юрлицо"), QStringLiteral("ООО \"Ромашка\""));
        // Binds the row to uuid 1. The name given above is only the answer text; the record is
        // found by this number.
        company.header.real1 = 1;
        CRaz& nested = AddPage(company.shell, QStringLiteral("Организация"));
        AddVar(nested, VarTypeText, QStringLiteral("название записи"));
        AddVar(nested, VarTypeText, QStringLiteral("инн"));
        AddVar(nested, VarTypeText, QStringLiteral("банк"));
        CPar& form = AddVar(nested, VarTypeSwitch, QStringLiteral("форма"));
        AddOption(form, QStringLiteral("ООО"));
        // The mark sits on "АО" although record 1 says "ООО", so a test that finds "ООО" checked
        // knows that the load moved it.
        AddOption(form, QStringLiteral("АО"), 1);
        AddVar(nested, VarTypeText, QStringLiteral("примечание"), QStringLiteral("своё")); // no such column
        // The name carries both the table and the link number: "физлицо1" means table "физлицо"
        // through column link1. No uuid is set here, so person 5 can only come from MSysl.
        CPar& director = AddVar(nested, VarTypeRecord, QStringLiteral("физлицо1"));
        CRaz& person = AddPage(director.shell, QStringLiteral("Руководитель"));
        AddVar(person, VarTypeText, QStringLiteral("название записи"));
        AddVar(person, VarTypeText, QStringLiteral("фамилия"));
        AddVar(page, VarTypeText, QStringLiteral("город"));
    }

    QString Column(const QString& table, int id, const QString& column)
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(folders.dbFolder + QStringLiteral("tables.mdb"), false, true));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM ") + db.QuotedTable(table) + QStringLiteral(" WHERE uuid=?"),
                            {id}));
        return rs.GetRecordCount() > 0 ? rs.GetFieldText(column) : QStringLiteral("<none>");
    }
    // Looks up a link row by its three key values. The "<no row>" text keeps a missing row apart
    // from a row whose cell is NULL; toInt() turns it into 0, which is none of the ids the link
    // test expects, so a missing row cannot pass there.
    QVariant LinkCell(const QString& own, const QString& sat, int uid, const QString& column)
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(folders.dbFolder + QStringLiteral("tables.mdb"), false, true));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM MSysl WHERE own=? AND sat=? AND uid=?"), {own, sat, uid}));
        if (rs.GetRecordCount() < 1)
            return QStringLiteral("<no row>");
        return rs.GetFieldValue(column);
    }
    int LinkRows()
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(folders.dbFolder + QStringLiteral("tables.mdb"), false, true));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT * FROM MSysl")));
        return int(rs.GetRecordCount());
    }
    CPar& Company(DynamicDlgData& wizard) { return Var(wizard.pages, 0, 0); }

    // Members are destroyed in reverse order, so the document, which holds the database open, goes
    // before the folders that contain the file.
    TempDataFolders folders;
    MessageRecorder messages;
    std::unique_ptr<CTervikDoc> doc;
    CScriptedDialogRunner runner;
};

} // namespace

TEST_F(RecordsTest, TheRecordIsLoadedIntoTheSubDialog)
{
    DynamicDlgData wizard(doc.get(), QString(), doc->body.dialogTree, 0, nullptr);
    EXPECT_EQ(wizard.GetFieldType(0), VarTypeRecord);
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        EXPECT_TRUE(w.HasControl(dlgid::Second(0)));
        // Opens the sub-dialog and returns only when the step queued below has closed it; the
        // Cancel on the next line is for the outer dialog.
        w.Click(dlgid::Second(0));
        w.Click(dlgid::kCancel);
    });
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog& d) {
        EXPECT_EQ(d.ownerName, QStringLiteral("юрлицо"));
        EXPECT_EQ(w.GetControlText(dlgid::Value(0)), QStringLiteral("ООО \"Ромашка\""));
        EXPECT_EQ(w.GetControlText(dlgid::Value(1)), QStringLiteral("7701000001"));
        EXPECT_TRUE(w.IsChecked(dlgid::Option(3, 0))); // "ООО" marked from the record
        EXPECT_FALSE(w.IsChecked(dlgid::Option(3, 1)));
        EXPECT_EQ(w.GetControlText(dlgid::Value(4)), QStringLiteral("своё")); // no column: untouched
        EXPECT_EQ(w.GetControlText(dlgid::Value(5)), QStringLiteral("Иванов И.И.")); // through MSysl
        w.Click(dlgid::kCancel);
    });
    wizard.DoModal();
    EXPECT_EQ(runner.PendingSteps(), 0);
    // Both dialogs were cancelled, yet the loaded values stay in the wizard's own pages. Loading
    // also goes one level further down: the director's sub-dialog was never opened, but its
    // surname is already filled from person 5.
    const CPar& director = Var(Company(wizard).shell, 0, 5);
    EXPECT_EQ(director.header.real1, 5);
    EXPECT_EQ(Var(const_cast<CShell&>(director.shell), 0, 1).header.text2, QStringLiteral("Иванов"));
}

TEST_F(RecordsTest, ChangesReachTheDatabaseOnlyWhenTheWizardEndsWithOk)
{
    // Cancel after the sub-dialog's OK: nothing is written.
    {
        CScriptedDialogRunner local;
        local.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
            w.Click(dlgid::Second(0));
            // Runs after the sub-dialog has closed with OK; only the tax number was changed there,
            // so the name shown in the outer row must be the same.
            EXPECT_EQ(w.GetControlText(dlgid::Value(0)), QStringLiteral("ООО \"Ромашка\""));
            w.Click(dlgid::kCancel);
        });
        local.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
            w.Type(dlgid::Value(1), QStringLiteral("7701999999"));
            w.Click(dlgid::kOk);
        });
        // The result is 2 when the wizard is cancelled and 1 when it ends with OK, as the second
        // block shows. Each block has its own runner, so its steps belong to that run alone.
        EXPECT_EQ(RunQuestionWizard(*doc, 0), 2);
    }
    EXPECT_EQ(Column(QStringLiteral("юрлицо"), 1, QStringLiteral("инн")), QStringLiteral("7701000001"));

    // OK: written once the wizard ends.
    {
        CScriptedDialogRunner local;
        local.Then([this](CHeadlessDialogWindow& w, DynamicDialog&) {
            w.Click(dlgid::Second(0));
            // Confirmed in the sub-dialog, still not in the database.
            EXPECT_EQ(Column(QStringLiteral("юрлицо"), 1, QStringLiteral("инн")), QStringLiteral("7701000001"));
            w.Click(dlgid::kOk);
        });
        local.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
            w.Type(dlgid::Value(1), QStringLiteral("7701999999"));
            w.Type(dlgid::Value(2), QStringLiteral("Новый банк"));
            w.Click(dlgid::kOk);
        });
        EXPECT_EQ(RunQuestionWizard(*doc, 0), 1);
    }
    EXPECT_EQ(Column(QStringLiteral("юрлицо"), 1, QStringLiteral("инн")), QStringLiteral("7701999999"));
    EXPECT_EQ(Column(QStringLiteral("юрлицо"), 1, QStringLiteral("банк")), QStringLiteral("Новый банк"));
    // A column whose question was not edited keeps its stored value, and the empty message list
    // below shows that the commit reported nothing.
    EXPECT_EQ(Column(QStringLiteral("юрлицо"), 1, QStringLiteral("название записи")), QStringLiteral("ООО \"Ромашка\""));
    EXPECT_TRUE(messages.Texts().isEmpty()) << qPrintable(messages.Texts().join(QLatin1Char('|')));
    // The answers reached the document too.
    const CPar& company = Var(doc->body.dialogTree, 0, 0);
    EXPECT_EQ(Var(const_cast<CShell&>(company.shell), 0, 1).header.text2, QStringLiteral("7701999999"));
}

TEST_F(RecordsTest, AnUnboundRowClearsItsSubDialogAndWritesNothing)
{
    Var(doc->body.dialogTree, 0, 0).header.real1 = -1;
    // A stale answer left in an unbound row. Opening the sub-dialog has to remove it, otherwise
    // data of an earlier record would appear under no record at all.
    Var(Var(doc->body.dialogTree, 0, 0).shell, 0, 1).header.text2 = QStringLiteral("старое");
    DynamicDlgData wizard(doc.get(), QString(), doc->body.dialogTree, 0, nullptr);
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) { w.Click(dlgid::Second(0)); w.Click(dlgid::kOk); });
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        EXPECT_EQ(w.GetControlText(dlgid::Value(1)), QString());
        // This question has no column in the table. With a bound record its text "своё" is left
        // alone, but an unbound row clears it like the others.
        EXPECT_EQ(w.GetControlText(dlgid::Value(4)), QString());
        w.Type(dlgid::Value(1), QStringLiteral("123"));
        w.Click(dlgid::kOk);
    });
    wizard.DoModal();
    // The typed "123" has no record to go to, so nothing is queued, and committing an empty queue
    // counts as success.
    EXPECT_TRUE(wizard.PendingWrites().IsEmpty());
    EXPECT_TRUE(wizard.CommitRecordWrites());
}

TEST_F(RecordsTest, LinkColumnsAreEachTheirOwn)
{
    DynamicDlgData wizard(doc.get(), QString(), doc->body.dialogTree, 0, nullptr);
    // The position is the link number plus the three leading columns own, sat and uid: link 0 is
    // at 3 and link 17 at 20. From 18 on there is no fixed position and the answer is -1.
    EXPECT_EQ(DynamicDlgData::LinkColumnPosition(0), 3);
    EXPECT_EQ(DynamicDlgData::LinkColumnPosition(17), 20);
    EXPECT_EQ(DynamicDlgData::LinkColumnPosition(18), -1);

    // Three different results: link1 of the existing row holds 5, link0 of the same row is NULL
    // and reads as 0, and a table with no row in MSysl gives -1.
    EXPECT_EQ(wizard.ReadLink(QStringLiteral("юрлицо"), QStringLiteral("физлицо1"), 1), 5);
    EXPECT_EQ(wizard.ReadLink(QStringLiteral("юрлицо"), QStringLiteral("физлицо"), 1), 0);
    EXPECT_EQ(wizard.ReadLink(QStringLiteral("юрлицо"), QStringLiteral("нет такой"), 1), -1);

    struct Case {
        QString sat;
        int linkId;
        QString column;
    };
    // The number at the end of the name picks the column, and no number means link0. The cases
    // cover both ends of the fixed columns, 0 and 17, and two numbers past them. link18 and link25
    // are not in the table that SetUp creates, so they must exist by the time the commit is done.
    const Case cases[] = {
        {QStringLiteral("физлицо"), 6, QStringLiteral("link0")},
        {QStringLiteral("физлицо17"), 7, QStringLiteral("link17")},
        {QStringLiteral("физлицо18"), 8, QStringLiteral("link18")},
        {QStringLiteral("физлицо25"), 9, QStringLiteral("link25")},
    };
    for (const Case& c : cases)
        wizard.WriteLink(QStringLiteral("юрлицо"), c.sat, 2, c.linkId);
    // Read back from the pending writes before anything is written.
    for (const Case& c : cases)
        EXPECT_EQ(wizard.ReadLink(QStringLiteral("юрлицо"), c.sat, 2), c.linkId) << qPrintable(c.sat);
    EXPECT_EQ(LinkCell(QStringLiteral("юрлицо"), QStringLiteral("физлицо"), 2, QStringLiteral("link0")),
              QVariant(QStringLiteral("<no row>")));

    ASSERT_TRUE(wizard.CommitRecordWrites());
    for (const Case& c : cases)
        EXPECT_EQ(LinkCell(QStringLiteral("юрлицо"), QStringLiteral("физлицо"), 2, c.column).toInt(), c.linkId)
            << qPrintable(c.column);
    // Links past 17 get columns of their own and do not spill into linkmore.
    EXPECT_TRUE(LinkCell(QStringLiteral("юрлицо"), QStringLiteral("физлицо"), 2, QStringLiteral("linkmore")).isNull());
    // One row is the link from SetUp for company 1; the other is for company 2, where all four
    // writes must end up together.
    EXPECT_EQ(LinkRows(), 2); // one row per owning record and linked table
    // A fresh wizard reads them from the database.
    DynamicDlgData again(doc.get(), QString(), doc->body.dialogTree, 0, nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(again.ReadLink(QStringLiteral("юрлицо"), c.sat, 2), c.linkId) << qPrintable(c.sat);
}

TEST_F(RecordsTest, LeavingTheRowRenamesOrUnbinds)
{
    DynamicDlgData wizard(doc.get(), QString(), doc->body.dialogTree, 0, nullptr);
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Type(dlgid::Value(0), QStringLiteral("ООО \"Ромашка плюс\""));
        // Leaving the row is what applies the typed text. A new non-empty name renames the bound
        // record, and the sub-dialog's name question follows it at once, while the database waits
        // for the commit.
        w.Leave();
        w.Click(dlgid::kOk);
    });
    wizard.DoModal();
    EXPECT_EQ(Var(Company(wizard).shell, 0, 0).header.text2, QStringLiteral("ООО \"Ромашка плюс\""));
    EXPECT_EQ(Column(QStringLiteral("юрлицо"), 1, QStringLiteral("название записи")), QStringLiteral("ООО \"Ромашка\""));
    ASSERT_TRUE(wizard.CommitRecordWrites());
    EXPECT_EQ(Column(QStringLiteral("юрлицо"), 1, QStringLiteral("название записи")),
              QStringLiteral("ООО \"Ромашка плюс\""));

    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        // An empty name does not rename the record to nothing: it unbinds the row. The same wizard
        // is run a second time, so the row starts out bound and already renamed.
        w.Type(dlgid::Value(0), QString());
        w.Leave();
        w.Click(dlgid::kOk);
    });
    wizard.DoModal();
    EXPECT_EQ(Company(wizard).header.real1, -1);
    EXPECT_EQ(Var(Company(wizard).shell, 0, 1).header.text2, QString());
    EXPECT_EQ(Var(Company(wizard).shell, 0, 4).header.text2, QString());
    // The earlier rename left the queue when it was committed, and unbinding adds nothing, so the
    // stored record keeps its name.
    EXPECT_TRUE(wizard.PendingWrites().IsEmpty());
}

TEST_F(RecordsTest, TheClearButtonUnbindsTheRow)
{
    DynamicDlgData wizard(doc.get(), QString(), doc->body.dialogTree, 0, nullptr);
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        // Clearing takes effect immediately, with no need to leave the row. It also reaches into
        // the sub-dialog, where the text answers are emptied and the nested director row is
        // unbound too.
        w.Click(dlgid::Clear(0));
        EXPECT_EQ(w.GetControlText(dlgid::Value(0)), QString());
        w.Click(dlgid::kOk);
    });
    wizard.DoModal();
    const CPar& company = Company(wizard);
    EXPECT_EQ(company.header.real1, -1);
    EXPECT_EQ(company.header.text2, QString());
    EXPECT_EQ(Var(const_cast<CShell&>(company.shell), 0, 1).header.text2, QString());
    EXPECT_EQ(Var(const_cast<CShell&>(company.shell), 0, 5).header.real1, -1);
    EXPECT_EQ(Var(const_cast<CShell&>(company.shell), 0, 3).items[1].flag, 1); // switches keep their marks
}

TEST_F(RecordsTest, AFailedWriteIsReported)
{
    DynamicDlgData wizard(doc.get(), QString(), doc->body.dialogTree, 0, nullptr);
    // Record 2 exists and record 99 does not. The missing row makes the whole commit fail, so the
    // valid change to record 2 must be undone with it and its old number 7802000002 must still be
    // there.
    wizard.PendingWrites().SetColumn(QStringLiteral("юрлицо"), 2, QStringLiteral("инн"), QStringLiteral("1"));
    wizard.PendingWrites().SetColumn(QStringLiteral("юрлицо"), 99, QStringLiteral("инн"), QStringLiteral("2"));
    EXPECT_FALSE(wizard.CommitRecordWrites());
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts()[0].startsWith(QStringLiteral("Не удалось сохранить запись.")));
    // Nothing of the failed commit was kept.
    EXPECT_EQ(Column(QStringLiteral("юрлицо"), 2, QStringLiteral("инн")), QStringLiteral("7802000002"));
    // A failed commit also empties the queue, so the same writes are not tried again by a later
    // commit.
    EXPECT_TRUE(wizard.PendingWrites().IsEmpty());

    // A read-only database.
    doc->m_pTemplateDb->Close();
    ASSERT_TRUE(doc->m_pTemplateDb->Open(folders.dbFolder + QStringLiteral("tables.mdb"), false, true));
    // Drops the first message, so that the count of 1 below belongs to the read-only failure
    // alone.
    messages.Clear();
    wizard.WriteLink(QStringLiteral("юрлицо"), QStringLiteral("физлицо3"), 1, 6);
    EXPECT_FALSE(wizard.CommitRecordWrites());
    EXPECT_EQ(messages.Texts().size(), 1);
}

TEST_F(RecordsTest, NameCodesFromTheServiceDatabase)
{
    const QString serv = folders.dbFolder + QStringLiteral("serv.mdb");
    // The service database has to be in place before the wizard is constructed, as serviceDatabase
    // is checked right after that. The inner block also ends the setup connection first.
    ASSERT_TRUE(CDaoDatabase::CreateNew(serv));
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(serv));
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE names (uid TEXT NOT NULL, code INTEGER NOT NULL)")));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO names VALUES (?, ?), (?, ?)"),
                               {QStringLiteral("ИВАН"), 2, QStringLiteral("АННА"), 1}));
    }
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Стр"));
    AddVar(page, VarTypeText, QStringLiteral("имя"));
    CPar& sub = AddVar(page, VarTypeSubDialog, QStringLiteral("лицо"));
    AddVar(AddPage(sub.shell, QStringLiteral("Лицо")), VarTypeText, QStringLiteral("полное имя"));
    DynamicDlgData wizard(doc.get(), QString(), pages, 0, nullptr);
    ASSERT_TRUE(wizard.serviceDatabase);

    struct Case {
        int row;
        QString text;
        double code;
    };
    // The text is looked up by its first word, in capitals and without leading spaces: "  Иван
    // Петрович" becomes "ИВАН" and finds code 2. "Пётр" is well formed but not in the table and
    // gives 0. The cases share row 0, so this 0 must also replace the 1 left by "Анна".
    const Case cases[] = {
        {0, QStringLiteral("  Иван Петрович"), 2},
        {0, QStringLiteral("Анна"), 1},
        {0, QStringLiteral("Пётр"), 0},
        {0, QStringLiteral("иван"), 0},          // no capital: no style
        {0, QStringLiteral("Иван, Анна"), 0},    // a comma: no style
        {0, QStringLiteral("Иван\" OR 1=1"), 0}, // a quote: no style, no query
        {1, QStringLiteral("Анна Сергеевна"), 1},
    };
    for (const Case& c : cases) {
        wizard.OnValueLeft(c.row, c.text);
        EXPECT_EQ(Var(wizard.pages, 0, c.row).header.real2, c.code) << qPrintable(c.text);
    }
    // For a sub-dialog row the code is passed on to the first question inside it as well; here
    // "Анна Сергеевна" gives 1 in both places.
    EXPECT_EQ(Var(Var(wizard.pages, 0, 1).shell, 0, 0).header.real2, 1);
}

// «Изменить» inside a sub-dialog, then its «Отмена»: the questions stay
// changed, the answers typed in it are not left in the outer dialog (nor by
// Next and Back inside it before the Cancel).
TEST_F(RecordsTest, CancelAfterAChangeInASubDialogLeavesNoAnswer)
{
    SetStoredViewMode(doc->body, 1); // changing the template: «Изменить» is shown
    QuestionServices services;
    // Stands in for the template editor: it copies the pages it is given into editedPages, changes
    // the text3 of the second question, "инн", and returns true to have the edit accepted.
    services.editDialogs = [](DialogEditorRequest& request) {
        for (const auto& page : request.pages->sections) {
            CRaz* copy = request.editedPages->sections.Add();
            CopyRaz(*copy, *page);
        }
        request.editedPages->sections[0].paragraphs[1].header.text3 = QStringLiteral("ИНН организации");
        return true;
    };
    const QuestionServices previous = SetQuestionServices(services);
    DynamicDlgData wizard(doc.get(), QString(), doc->body.dialogTree, 0, nullptr);
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Click(dlgid::Second(0));
        w.Click(dlgid::kOk);
    });
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Type(dlgid::Value(1), QStringLiteral("7701999999"));
        w.Click(DynamicDialog::ChangeButtonId());
    });
    // The sub-dialog comes up again after the change, which takes a step of its own. The typed
    // number is still shown at this point; only the Cancel discards it.
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        EXPECT_EQ(w.GetControlText(dlgid::Value(1)), QStringLiteral("7701999999"));
        w.Click(dlgid::kCancel);
    });
    wizard.DoModal();
    // Puts the earlier services back, so that the replaced editor does not stay active for other
    // tests.
    SetQuestionServices(previous);
    EXPECT_EQ(runner.PendingSteps(), 0);
    const CPar& inn = Var(Company(wizard).shell, 0, 1);
    // This is the number loaded from record 1, not the empty answer of the template, so Cancel
    // goes back to the state after loading. The outer dialog ended with OK, and still nothing is
    // queued for the database.
    EXPECT_EQ(inn.header.text2, QStringLiteral("7701000001"));
    EXPECT_EQ(inn.header.text3, QStringLiteral("ИНН организации"));
    EXPECT_TRUE(wizard.PendingWrites().IsEmpty());
}
