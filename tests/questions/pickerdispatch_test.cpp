// What the "..." and clear buttons of each field type open and what reaches
// the answers: the pickers, the contract list, sub-dialogs and the record
// chooser, through the installed interfaces.
#include <gtest/gtest.h>

#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "questions/dynamicdlgdata.h"
#include "questions/headlessdialog.h"
#include "questions/questionpickers.h"
#include "questionstest.h"

using namespace qtest;

namespace {

// Logs a picker call as one string of its kind and arguments, so a single list comparison checks
// which pickers opened, in what order and with what text. The date and list pickers accept with
// fixed answers, and the number picker cancels.
class FakePickers : public IQuestionPickers {
public:
    bool PickDate(QObject*, const QString& text, QString& result) override
    {
        calls.append(QStringLiteral("date:") + text);
        result = QStringLiteral("12.02.2009");
        return true;
    }
    bool PickNumber(QObject*, const QString& text, QString& result) override
    {
        calls.append(QStringLiteral("number:") + text);
        // result stays untouched, so the row has to keep the text it had before the click.
        return false; // cancelled
    }
    bool PickListValue(QObject*, const QString& listName, const QString& text, const QString& caption,
                       QString& result) override
    {
        calls.append(QStringLiteral("list:%1:%2:%3").arg(listName, text, caption));
        result = QStringLiteral("из списка");
        return true;
    }
    QString ChoosePictureFile(QObject*) override
    {
        calls.append(QStringLiteral("picture"));
        return picture;
    }
    QStringList calls;
    QString picture;
};

// Installs the fake pickers for one test and puts the earlier ones back afterwards. The fakes are
// a member, so the installed pointer stays valid until TearDown has replaced it. GoogleTest builds
// a new fixture for each test, so calls starts empty.
class PickerDispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NormalMetrics();
        previous = SetQuestionPickers(&pickers);
    }
    void TearDown() override { SetQuestionPickers(previous); }
    // Reads the wizard's own pages, not the shell that the test built and passed in.
    QString Answer(DynamicDlgData& wizard, int row) { return Var(wizard.pages, 0, row).header.text2; }

    FakePickers pickers;
    IQuestionPickers* previous = nullptr;
    CTervikDoc doc;
    CScriptedDialogRunner runner;
    MessageRecorder messages;
    TempDataFolders folders;
};

} // namespace

TEST_F(PickerDispatchTest, PickersFillTheEdits)
{
    CShell pages;
    CRaz& page = AddPage(pages, QStringLiteral("Стр"));
    AddVar(page, VarTypeDate, QStringLiteral("дата"), QStringLiteral("1 янв"));
    AddVar(page, VarTypeNumber, QStringLiteral("сумма"), QStringLiteral("100"));
    // The name and the prompt differ on purpose: the picker must get the name as its list and the
    // prompt as its caption. With the digit at its end this name reaches the ordinary list picker,
    // while «главный документ» in the next test opens the contract list.
    AddVar(page, VarTypeList, QStringLiteral("Главный документ2"), QStringLiteral("старое"), QStringLiteral("Основание"));
    AddVar(page, VarTypeImage, QStringLiteral("логотип"));
    pickers.picture = folders.picturesFolder + QStringLiteral("logo.png");
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    // The step is queued before DoModal, which runs it once the dialog is open.
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        for (int i = 0; i < 4; ++i)
            w.Click(dlgid::Picker(i));
        // Focus ends in the edit of the row whose button was clicked last.
        EXPECT_EQ(w.FocusedControlId(), dlgid::Value(3));
        w.Click(dlgid::kOk);
    });
    wizard.DoModal();
    EXPECT_EQ(pickers.calls,
              (QStringList{QStringLiteral("date:1 янв"), QStringLiteral("number:100"),
                           QStringLiteral("list:Главный документ2:старое:Основание"), QStringLiteral("picture")}));
    EXPECT_EQ(Answer(wizard, 0), QStringLiteral("12.02.2009"));
    // The number picker was called with "100" but cancelled, so the old value stands.
    EXPECT_EQ(Answer(wizard, 1), QStringLiteral("100"));
    EXPECT_EQ(Answer(wizard, 2), QStringLiteral("из списка"));
    // A file inside the pictures folder is stored relative to it, in braces.
    EXPECT_EQ(Answer(wizard, 3), QStringLiteral("{logo.png}"));
}

TEST_F(PickerDispatchTest, TheMainDocumentOpensTheContractList)
{
    CShell pages;
    CPar& main = AddVar(AddPage(pages, QStringLiteral("Стр")), VarTypeList, QStringLiteral("главный документ"));
    // For this row real1 is the contract's id. AddVar sets it to -1, so it has to be assigned
    // afterwards. The 12 goes to the chooser as the preselected contract, and the chosen bookId 31
    // takes its place.
    main.header.real1 = 12;
    int preselected = 0;
    QuestionServices services;
    // The lambda holds a reference to the local preselected, so these services must be replaced
    // before the test returns.
    services.chooseContract = [&](int preselect, QObject*, ContractChoice& choice) {
        preselected = preselect;
        choice.bookId = 31;
        choice.numberText = QStringLiteral("15/2024");
        choice.date = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        choice.rowText = QStringLiteral("Договор № 15/2024 от 05.03.2024");
        return true;
    };
    const QuestionServices saved = SetQuestionServices(services);
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Click(dlgid::Picker(0));
        w.Click(dlgid::kCancel);
    });
    wizard.DoModal();
    SetQuestionServices(saved);
    // For this name the contract list opens instead of PickListValue.
    EXPECT_TRUE(pickers.calls.isEmpty());
    EXPECT_EQ(preselected, 12);
    const CPun& row = Var(wizard.pages, 0, 0).header;
    EXPECT_EQ(row.text2, QStringLiteral("Договор № 15/2024 от 05.03.2024"));
    EXPECT_EQ(row.real1, 31);
    EXPECT_EQ(row.text4, QStringLiteral("15/2024"));
    // The date is kept as an OLE date number, which counts days: 5 March 2024 at midnight is
    // 45356.
    EXPECT_EQ(row.real2, OleDateFromDateTime(QDateTime(QDate(2024, 3, 5), QTime(0, 0))).value());
    // The document's registration changed at once, though the wizard was cancelled.
    int id = 0;
    QDateTime date;
    // The number is the return value, while id and date are filled through the parameters.
    EXPECT_EQ(doc.GetRegistration(id, date), QStringLiteral("15/2024"));
    EXPECT_EQ(id, 31);

    // Without a contract list (program B keeps no register): nothing is said
    // and nothing changes.
    const QuestionServices none = SetQuestionServices({});
    DynamicDlgData again(&doc, QString(), pages, 0, nullptr);
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) { w.Click(dlgid::Picker(0)); });
    again.DoModal();
    SetQuestionServices(none);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Var(again.pages, 0, 0).header.text2, QString());
}

TEST_F(PickerDispatchTest, SubDialogsOkAndCancel)
{
    CShell pages;
    CPar& person = AddVar(AddPage(pages, QStringLiteral("Стр")), VarTypeRecord, QStringLiteral("лицо"));
    CRaz& nested = AddPage(person.shell, QStringLiteral("Лицо"));
    AddVar(nested, VarTypeText, QStringLiteral("фио"));
    AddVar(nested, VarTypeText, QStringLiteral("адрес"));
    DynamicDlgData wizard(&doc, QString(), pages, 0, nullptr);
    // The row was declared VarTypeRecord, but it has a nested page and this test creates no
    // database, so the wizard reports a sub-dialog.
    ASSERT_EQ(wizard.GetFieldType(0), VarTypeSubDialog);

    // Steps are taken in the order the dialogs open: the wizard, then the sub-dialog twice. A
    // click on the row's button returns after the sub-dialog has closed, so the next line already
    // sees its outcome.
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Click(dlgid::Picker(0)); // OK in the sub-dialog
        EXPECT_EQ(w.GetControlText(dlgid::Value(0)), QStringLiteral("Сидоров"));
        w.Type(dlgid::Value(0), QStringLiteral("Сидоров С.С."));
        w.Click(dlgid::Picker(0)); // Cancel in the sub-dialog
        w.Click(dlgid::kOk);
    });
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog& d) {
        EXPECT_EQ(d.ownerName, QStringLiteral("лицо"));
        w.Type(dlgid::Value(0), QStringLiteral("Сидоров"));
        w.Type(dlgid::Value(1), QStringLiteral("Тверь"));
        w.Click(dlgid::kOk);
    });
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        EXPECT_EQ(w.GetControlText(dlgid::Value(0)), QStringLiteral("Сидоров С.С.")); // typed in the row
        w.Type(dlgid::Value(1), QStringLiteral("не сохранится"));
        w.Click(dlgid::kCancel);
    });
    wizard.DoModal();
    // No step left over proves that the sub-dialog really opened twice.
    EXPECT_EQ(runner.PendingSteps(), 0);
    const CPar& row = Var(wizard.pages, 0, 0);
    // The row keeps the text of its edit, and the sub-dialog's first answer follows it.
    EXPECT_EQ(row.header.text2, QStringLiteral("Сидоров С.С."));
    // Var takes a non-const shell, hence the cast; nothing is changed through it.
    EXPECT_EQ(Var(const_cast<CShell&>(row.shell), 0, 0).header.text2, QStringLiteral("Сидоров С.С."));
    // «Тверь» came with the first sub-dialog's OK; the text typed before Cancel is dropped.
    EXPECT_EQ(Var(const_cast<CShell&>(row.shell), 0, 1).header.text2, QStringLiteral("Тверь"));
}

TEST_F(PickerDispatchTest, TheRecordChooserBindsTheRow)
{
    const QString path = folders.dbFolder + QStringLiteral("tables.mdb");
    ASSERT_TRUE(CDaoDatabase::CreateNew(path));
    {
        // The inner scope destroys this connection before the document and the wizard are created.
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE \"банк\" (uuid INTEGER PRIMARY KEY, \"название записи\" TEXT, "
                                              "\"бик\" TEXT)")));
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO \"банк\" VALUES (3, 'Первый банк', '044525001')")));
    }
    // The fixture's doc is constructed before the temporary folders are set and before this
    // database exists, so the test makes its own document here.
    CTervikDoc withDatabase;
    CShell pages;
    CPar& bank = AddVar(AddPage(pages, QStringLiteral("Стр")), VarTypeRecord, QStringLiteral("банк2"));
    CRaz& nested = AddPage(bank.shell, QStringLiteral("Банк"));
    AddVar(nested, VarTypeText, QStringLiteral("название записи"));
    // The nested names equal the column names, which is how the chosen record's values find their
    // rows.
    AddVar(nested, VarTypeText, QStringLiteral("бик"));
    RecordChooserRequest asked;
    QuestionServices services;
    services.chooseRecord = [&](const RecordChooserRequest& request, RecordChoice& choice) {
        // The request is copied so that it can be checked after the dialog has closed.
        asked = request;
        choice.title = QStringLiteral("Первый банк");
        choice.id = 3;
        return true;
    };
    const QuestionServices saved = SetQuestionServices(services);
    DynamicDlgData wizard(&withDatabase, QString(), pages, 0, nullptr);
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Click(dlgid::Picker(0));
        w.Click(dlgid::kOk);
    });
    wizard.DoModal();
    SetQuestionServices(saved);
    // The digit at the end of «банк2» is not part of the table name.
    EXPECT_EQ(asked.table, QStringLiteral("банк"));
    // This is the -1 that AddVar put into real1: no record is bound yet.
    EXPECT_EQ(asked.currentRecordId, -1);
    EXPECT_EQ(asked.rowIndex, 0);
    const CPar& row = Var(wizard.pages, 0, 0);
    EXPECT_EQ(row.header.text2, QStringLiteral("Первый банк"));
    EXPECT_EQ(row.header.real1, 3);
    // The chooser returned just a title and an id, so this value was read from the database row
    // with uuid 3.
    EXPECT_EQ(Var(const_cast<CShell&>(row.shell), 0, 1).header.text2, QStringLiteral("044525001"));
    // Binding an existing record without editing its fields leaves nothing to write.
    EXPECT_TRUE(wizard.PendingWrites().IsEmpty());
}

namespace {
// An engine page in step mode with one field.
class StepDialog : public DynamicDialog {
public:
    StepDialog() : DynamicDialog(nullptr) {}
    void PrepareLayout() override
    {
        // The base runs first, so the field count and height set below are the ones that stand.
        DynamicDialog::PrepareLayout();
        fieldCount = 2;
        height = 200;
    }
    bool IsStepMode() override { return true; }
    // Of the two fields just the second belongs to the step, so the first gets no control.
    bool IsFieldInStepMode(int i) override { return i == 1; }
    int stepButtons = 0;
    void OnStepButton() override { ++stepButtons; }
};
} // namespace

TEST_F(PickerDispatchTest, StepModeLeavesTheResultAlone)
{
    StepDialog dialog;
    // A preset value that neither button id matches, so any write to result would show.
    dialog.result = 2182;
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        EXPECT_FALSE(w.HasControl(dlgid::kOk));
        EXPECT_TRUE(w.HasControl(dlgid::kStepNext));
        EXPECT_FALSE(w.HasControl(dlgid::Value(0)));
        EXPECT_TRUE(w.HasControl(dlgid::Value(1)));
        w.Click(dlgid::kStepBack);
    });
    // The step button's id comes back from DoModal, while result keeps its preset value.
    EXPECT_EQ(dialog.DoModal(), dlgid::kStepBack);
    EXPECT_EQ(dialog.result, 2182);
    EXPECT_EQ(dialog.stepButtons, 1);
    // No caption was given, so the default one appears, with its trailing space.
    EXPECT_EQ(dialog.caption, QStringLiteral("<Без названия> "));
}
