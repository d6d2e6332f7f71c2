// The caller's loop of the wizard, driven by a scripted dialog runner: Next,
// Back, the change of questions, OK and Cancel, and what reaches the document.
#include <gtest/gtest.h>

#include "common/testenv.h"
#include "model/templateroot.h"
#include "model/usersettings.h"
#include "platform/notifier.h"
#include "fields/numberwords.h"
#include "questions/dynamicdlgdata.h"
#include "questions/headlessdialog.h"
#include "questions/questionpickers.h"
#include "questions/questionwizard.h"
#include "questionstest.h"

using namespace qtest;

namespace {

class RecordingHost : public IQuestionWizardHost {
public:
    bool IsTextEditMode() const override { return textEditMode; }
    void RefreshBody() override { ++refreshes; }
    void OnWizardStep(int page) override { steps.push_back(page); }
    void OnTextEditOk(CTervikDoc&, const CShell&, bool changed) override { answersChanged.push_back(changed); }
    bool textEditMode = false;
    std::vector<bool> answersChanged;
    int refreshes = 0;
    std::vector<int> steps;
};

class WizardLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NormalMetrics();
        doc.documentKind = DocKindTemplate;
        CShell& tree = doc.body.dialogTree;
        AddVar(AddPage(tree, QStringLiteral("Установочные данные")), VarTypeText, QStringLiteral("город"));
        AddVar(AddPage(tree, QStringLiteral("Стороны")), VarTypeText, QStringLiteral("продавец"));
        AddVar(AddPage(tree, QStringLiteral("Условия")), VarTypeText, QStringLiteral("цена"));
    }
    QString Answer(int page) const { return doc.body.dialogTree.sections[page].paragraphs[0].header.text2; }

    CTervikDoc doc;
    RecordingHost host;
    CScriptedDialogRunner runner;
    MessageRecorder messages;
};

CScriptedDialogRunner::Step TypeAnd(const QString& text, int command)
{
    return [text, command](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Type(dlgid::Value(0), text);
        w.Click(command);
    };
}

} // namespace

TEST_F(WizardLoopTest, NextBackAndOk)
{
    runner.Then(TypeAnd(QStringLiteral("Москва"), dlgid::kNext));
    runner.Then(TypeAnd(QStringLiteral("ООО \"Ромашка\""), dlgid::kNext));
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog& d) {
        EXPECT_FALSE(w.Find(dlgid::kNext)->enabled); // the last page
        EXPECT_TRUE(w.Find(dlgid::kBack)->enabled);
        EXPECT_EQ(d.currentPage, 2);
        w.Type(dlgid::Value(0), QStringLiteral("1000"));
        w.Click(dlgid::kBack);
    });
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        // The answer given before is shown again.
        EXPECT_EQ(w.GetControlText(dlgid::Value(0)), QStringLiteral("ООО \"Ромашка\""));
        w.PressEnter();
    });
    EXPECT_EQ(RunQuestionWizard(doc, 0, &host), 1);
    EXPECT_EQ(Answer(0), QStringLiteral("Москва"));
    EXPECT_EQ(Answer(1), QStringLiteral("ООО \"Ромашка\""));
    EXPECT_EQ(Answer(2), QStringLiteral("1000"));
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
    EXPECT_EQ(host.steps, (std::vector<int>{1, 2, 1, 1}));
    ASSERT_EQ(runner.shown.size(), 4u);
    EXPECT_EQ(runner.shown[0].dialogTemplate.caption, QStringLiteral("Установочные данные"));
    EXPECT_EQ(runner.shown[2].dialogTemplate.Find(dlgid::kGroupBox)->text, QStringLiteral(" Шаг 3 из 3 "));
}

// Cancel leaves the answers as they were before the dialog opened, whatever
// Next and Back copied on the way.
TEST_F(WizardLoopTest, CancelLeavesTheAnswersAsTheyWereBeforeTheDialog)
{
    doc.body.dialogTree.sections[0].paragraphs[0].header.text2 = QStringLiteral("Омск");
    runner.Then(TypeAnd(QStringLiteral("Тула"), dlgid::kNext));
    runner.Then(TypeAnd(QStringLiteral("продавец изменён"), dlgid::kBack));
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        EXPECT_EQ(w.GetControlText(dlgid::Value(0)), QStringLiteral("Тула"));
        w.Click(dlgid::kCancel);
    });
    EXPECT_EQ(RunQuestionWizard(doc, 0, &host), 2);
    EXPECT_EQ(Answer(0), QStringLiteral("Омск"));
    EXPECT_EQ(Answer(1), QString());
    EXPECT_EQ(host.refreshes, 0);
    EXPECT_EQ(doc.m_bEditBufferChanged, 0);
}

// A number answer is read when its page is left by any button: a text that is
// no number keeps the page open with the reason; one that is, is kept as the
// number formats read it; Cancel afterwards gives back the answer before.
TEST_F(WizardLoopTest, ANumberIsReadWhenThePageIsLeftByAnyButton)
{
    // The document's pages are copied anew by OK: reached afresh each time.
    const auto conditions = [this]() -> CPar& { return doc.body.dialogTree.sections[2].paragraphs[0]; };
    conditions().header.kind = VarTypeNumber;
    // A count, not the register's price: a number, no sum of money.
    conditions().header.text1 = QStringLiteral("количество");
    const struct {
        const char* typed;
        const char* reason; // nullptr: taken
        const char* kept;
    } inputs[] = {
        {"7-", "инус", nullptr},
        {"5-", "инус", nullptr},
        {"1e400", "буквы", nullptr},
        {"2^2000", "«^»", nullptr},
        {"1 2345", "по три", nullptr},
        {"+5", "«+»", nullptr},
        {"\u22125", "«\u2212»", nullptr},
        {"12,1111111111111111111111", "21 цифры", nullptr},
        {"99999999999999", "12 цифр", nullptr},
        {" 7", nullptr, "7"},
        {"\t7", nullptr, "7"},
        {" 1 234,56", nullptr, "1 234,56"},
        {"-0", nullptr, "0"},
        {"5,", nullptr, "5"},
        {"\uFF17", nullptr, "7"},
        {"1.234.567,89", nullptr, "1.234.567,89"},
    };
    for (const int button : {dlgid::kOk, dlgid::kBack, dlgid::kCancel}) {
        for (const auto& c : inputs) {
            SCOPED_TRACE(std::string(c.typed) + " then " + std::to_string(button));
            conditions().header.text2 = QStringLiteral("100");
            doc.m_bEditBufferChanged = 0;
            messages.Clear();
            CScriptedDialogRunner steps;
            bool refused = false;
            steps.Then([&](CHeadlessDialogWindow& w, DynamicDialog& d) {
                w.Type(dlgid::Value(0), QString::fromUtf8(c.typed));
                // Back, then Cancel on the page before; or OK; or Cancel.
                w.Click(button);
                refused = !w.ended;
                if (refused) {
                    EXPECT_EQ(d.currentPage, 2);
                    EXPECT_EQ(w.GetControlText(dlgid::Value(0)), QString::fromUtf8(c.typed));
                    w.Click(dlgid::kCancel);
                }
            });
            if (button == dlgid::kBack)
                steps.Then([](CHeadlessDialogWindow& w, DynamicDialog&) { w.Click(dlgid::kCancel); });
            RunQuestionWizard(doc, 2, &host);
            const bool read = button != dlgid::kCancel;
            if (read && c.reason) {
                EXPECT_TRUE(refused);
                ASSERT_EQ(messages.Texts().size(), 1);
                EXPECT_TRUE(messages.Texts().front().contains(QString::fromUtf8(c.reason)))
                    << messages.Texts().front().toStdString();
                EXPECT_TRUE(messages.Texts().front().contains(QStringLiteral("например 1 234,56")));
            } else {
                EXPECT_FALSE(refused);
                EXPECT_TRUE(messages.Texts().isEmpty());
            }
            // Only OK of a number that reads changes the answer; Back then
            // Cancel and Cancel leave it as it was.
            const QString expected =
                button == dlgid::kOk && !c.reason ? QString::fromUtf8(c.kept) : QStringLiteral("100");
            EXPECT_EQ(Answer(2), expected);
        }
    }
}

// Under the point setting the refusal's example is written with its
// separators.
TEST_F(WizardLoopTest, TheRefusalsExampleFollowsTheSeparators)
{
    const CUserSettings saved = g_userSettings;
    g_userSettings.decimalSeparator = u'.';
    g_userSettings.thousandsSeparator = u',';
    doc.body.dialogTree.sections[0].paragraphs[0].header.kind = VarTypeNumber;
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Type(dlgid::Value(0), QStringLiteral("5-"));
        w.Click(dlgid::kNext);
        EXPECT_FALSE(w.ended);
        w.Click(dlgid::kCancel);
    });
    RunQuestionWizard(doc, 0, &host);
    g_userSettings = saved;
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().front().contains(QStringLiteral("например 1,234.56")))
        << messages.Texts().front().toStdString();
}

TEST_F(WizardLoopTest, StartPageAndShortcutsThatCannotMove)
{
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog& d) {
        EXPECT_EQ(d.currentPage, 2);
        d.OnCommand(dlgid::kNext, dlgid::kClicked); // Alt+2 on the last page: nothing
        EXPECT_FALSE(w.ended);
        w.PressEscape();
    });
    EXPECT_EQ(RunQuestionWizard(doc, 2, &host), 2);
    EXPECT_EQ(runner.shown.size(), 1u);
}

TEST_F(WizardLoopTest, TextEditModeCopiesNothingOnOk)
{
    host.textEditMode = true;
    runner.Then(TypeAnd(QStringLiteral("Казань"), dlgid::kOk));
    EXPECT_EQ(RunQuestionWizard(doc, 0, &host), 1);
    EXPECT_EQ(Answer(0), QString());
    EXPECT_EQ(host.refreshes, 0);
}

// OK in the text-edit mode tells the view whether an answer changed. The
// layout the wizard writes into the page it shows (the page's width and label
// column, a row's place, an option's height) differs from screen to screen
// and is no answer: the stored layout here is one no screen gives.
struct TextEditOkCase {
    const char* name;
    int kind;
    int clickedOption; // -1: OK without a click
    bool changed;
};

class TextEditOkTest : public WizardLoopTest, public ::testing::WithParamInterface<TextEditOkCase> {};

TEST_P(TextEditOkTest, OnlyAnAnswerCountsAsAChange)
{
    const TextEditOkCase c = GetParam();
    CShell& tree = doc.body.dialogTree;
    tree.sections.RemoveAll();
    CRaz& page = AddPage(tree, QStringLiteral("Условия"), 777, 333);
    CPar& first = AddVar(page, VarTypeText, QStringLiteral("город"), QStringLiteral("Тверь"));
    first.header.val4 = 999;
    CPar& row = AddVar(page, c.kind, QStringLiteral("условие"));
    row.header.val0 = 55;
    row.header.val4 = 1234;
    for (const QString& text : {QStringLiteral("первое"), QStringLiteral("второе")}) {
        CPun& option = AddOption(row, text, text == QStringLiteral("первое") ? 1 : 0);
        option.val0 = 99;
    }
    row.header.text2 = QStringLiteral("первое");
    host.textEditMode = true;
    runner.Then([c](CHeadlessDialogWindow& w, DynamicDialog&) {
        if (c.clickedOption >= 0)
            w.Click(dlgid::Option(1, c.clickedOption));
        w.PressEnter();
    });
    EXPECT_EQ(RunQuestionWizard(doc, 0, &host), 1);
    EXPECT_EQ(host.answersChanged, std::vector<bool>{c.changed});
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextEditOkTest,
    ::testing::Values(TextEditOkCase{"CheckboxUntouched", VarTypeCheckbox, -1, false},
                      TextEditOkCase{"CheckboxTicked", VarTypeCheckbox, 1, true},
                      TextEditOkCase{"SwitchUntouched", VarTypeSwitch, -1, false},
                      TextEditOkCase{"SwitchMoved", VarTypeSwitch, 1, true},
                      TextEditOkCase{"TextUntouched", VarTypeText, -1, false}),
    [](const ::testing::TestParamInfo<TextEditOkCase>& info) { return std::string(info.param.name); });

TEST_F(WizardLoopTest, OkWritesTheAutosaveCopy)
{
    const QString folder = testenv::MakeTempFolder(QStringLiteral("adf"));
    const QString file = folder + QStringLiteral("договор.adf");
    ASSERT_TRUE(doc.SaveFile(file));
    doc.SetPathName(file, false);
    runner.Then(TypeAnd(QStringLiteral("Самара"), dlgid::kOk));
    EXPECT_EQ(RunQuestionWizard(doc, 0, &host), 1);
    CTervikDoc copy;
    ASSERT_TRUE(copy.LoadFile(folder + QStringLiteral("~@договор.adf")));
    EXPECT_EQ(copy.body.dialogTree.sections[0].paragraphs[0].header.text2, QStringLiteral("Самара"));
}

TEST_F(WizardLoopTest, ChangingTheQuestions)
{
    SetStoredViewMode(doc.body, 1); // changing the template: "Изменить" is shown
    QString askedRow;
    int edits = 0;
    QuestionServices services;
    services.editDialogs = [&](DialogEditorRequest& request) {
        ++edits;
        askedRow = request.rowName;
        // The editor deletes the first page and adds a question to the next.
        for (int p = 1; p < request.pages->GetCount(); ++p) {
            CRaz* page = request.editedPages->sections.Add();
            CopyRaz(*page, *request.pages->GetRaz(p));
        }
        AddVar(request.editedPages->sections[0], VarTypeText, QStringLiteral("покупатель"));
        request.pageDeleted = true;
        return true;
    };
    const QuestionServices previous = SetQuestionServices(services);

    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Type(dlgid::Value(0), QStringLiteral("Омск"));
        w.Click(DynamicDialog::ChangeButtonId());
    });
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog& d) {
        EXPECT_EQ(d.currentPage, 0);
        EXPECT_EQ(d.caption, QStringLiteral("Стороны"));
        EXPECT_TRUE(w.HasControl(dlgid::Value(1)));
        w.Click(dlgid::kOk);
    });
    EXPECT_EQ(RunQuestionWizard(doc, 0, &host), 1);
    SetQuestionServices(previous);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(askedRow, QStringLiteral("город")); // the row that had the focus
    ASSERT_EQ(doc.body.dialogTree.GetCount(), 2);
    EXPECT_EQ(doc.body.dialogTree.sections[0].paragraphs[1].header.text1, QStringLiteral("покупатель"));
}

TEST_F(WizardLoopTest, ChangeThatLeavesNoPageEndsAsOk)
{
    SetStoredViewMode(doc.body, 1);
    QuestionServices services;
    services.editDialogs = [](DialogEditorRequest&) { return true; }; // everything deleted
    const QuestionServices previous = SetQuestionServices(services);
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) { w.Click(DynamicDialog::ChangeButtonId()); });
    EXPECT_EQ(RunQuestionWizard(doc, 1, &host), 1);
    SetQuestionServices(previous);
    EXPECT_EQ(doc.body.dialogTree.GetCount(), 0);
    EXPECT_EQ(host.refreshes, 1);
}

TEST_F(WizardLoopTest, WithoutAnEditorChangeKeepsTheDialogOpenAndSaysNothing)
{
    SetStoredViewMode(doc.body, 1);
    const QuestionServices previous = SetQuestionServices({});
    runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) {
        w.Click(DynamicDialog::ChangeButtonId());
        EXPECT_FALSE(w.ended);
        w.Click(dlgid::kCancel);
    });
    EXPECT_EQ(RunQuestionWizard(doc, 0, &host), 2);
    SetQuestionServices(previous);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(WizardLoopTest, NoRunnerEndsAsCancel)
{
    IDialogRunner* saved = SetDialogRunner(nullptr);
    EXPECT_EQ(RunQuestionWizard(doc, 0, &host), 2);
    SetDialogRunner(saved);
}

// A change of the questions («Изменить») keeps the changed questions and
// nothing that was typed: Cancel afterwards, also after Next, leaves the
// answers from before the dialog (the page still states them); OK gives the
// typed answer.
TEST_F(WizardLoopTest, CancelAfterAChangeOfTheQuestionsLeavesNoAnswer)
{
    SetStoredViewMode(doc.body, 1);
    // The document's pages are copied anew: reached afresh each time.
    const auto price = [this]() -> CPar& { return doc.body.dialogTree.sections[2].paragraphs[0]; };
    price().header.kind = VarTypeNumber;
    QuestionServices services;
    services.editDialogs = [](DialogEditorRequest& request) {
        // The editor changes the prompt of «цена».
        for (const auto& page : request.pages->sections) {
            CRaz* copy = request.editedPages->sections.Add();
            CopyRaz(*copy, *page);
        }
        request.editedPages->sections[2].paragraphs[0].header.text3 = QStringLiteral("Цена договора");
        return true;
    };
    const QuestionServices previous = SetQuestionServices(services);
    for (const bool ok : {false, true}) {
        for (const bool nextAfterChange : {false, true}) {
            SCOPED_TRACE(std::string(ok ? "OK" : "Cancel") + (nextAfterChange ? " after Back and Next" : ""));
            price().header.text2 = QStringLiteral("120 000");
            price().header.text3.clear();
            runner.Then(TypeAnd(QStringLiteral("777"), DynamicDialog::ChangeButtonId()));
            if (nextAfterChange) {
                runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) { w.Click(dlgid::kBack); });
                runner.Then([](CHeadlessDialogWindow& w, DynamicDialog&) { w.Click(dlgid::kNext); });
            }
            runner.Then([ok](CHeadlessDialogWindow& w, DynamicDialog&) {
                // The dialog goes on with what was typed.
                EXPECT_EQ(w.GetControlText(dlgid::Value(0)), QStringLiteral("777"));
                w.Click(ok ? dlgid::kOk : dlgid::kCancel);
            });
            EXPECT_EQ(RunQuestionWizard(doc, 2, &host), ok ? 1 : 2);
            EXPECT_EQ(Answer(2), ok ? QStringLiteral("777") : QStringLiteral("120 000"));
            EXPECT_EQ(price().header.text3, QStringLiteral("Цена договора"));
        }
    }
    SetQuestionServices(previous);
}

// A sum of money enters in kopecks: the number question the document states
// as money keeps «0,999» as «1,00» (shown so on the page), by OK and by Next
// alike; a number the document does not state as money keeps its fraction.
TEST_F(WizardLoopTest, ASumOfMoneyEntersInKopecks)
{
    doc.body.dialogTree.sections[2].paragraphs[0].header.kind = VarTypeNumber;
    AddVar(doc.body.dialogTree.sections[2], VarTypeNumber, QStringLiteral("ставка"));
    doc.body.bodyTree.sections.Add()->paragraphs.Add()->header.text2 =
        QStringLiteral("{ВАЛЮТА:цена}, {ставка} %");
    const struct {
        const char* typed;
        const char* price;
        const char* rate;
    } cases[] = {
        {"0,999", "1,00", "0,999"},
        {"100,005", "100,01", "100,005"},
        {"7,125", "7,13", "7,125"},
        {"1 234,5", "1 234,5", "1 234,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        runner.Then([&c](CHeadlessDialogWindow& w, DynamicDialog&) {
            w.Type(dlgid::Value(0), QString::fromUtf8(c.typed));
            w.Type(dlgid::Value(1), QString::fromUtf8(c.typed));
            w.Click(dlgid::kOk);
        });
        EXPECT_EQ(RunQuestionWizard(doc, 2, &host), 1);
        EXPECT_EQ(doc.body.dialogTree.sections[2].paragraphs[0].header.text2, QString::fromUtf8(c.price));
        EXPECT_EQ(doc.body.dialogTree.sections[2].paragraphs[1].header.text2, QString::fromUtf8(c.rate));
    }
}

// A sum of money is held to what it is in kopecks: one that rounds past
// 999 999 999 999,99, and one below zero, is refused on the page with the
// words every place that takes a sum says, by OK and by Next alike, and the
// answer stays as it was; the same digits in a number the document does not
// state as money, and the largest sum, are taken.
TEST_F(WizardLoopTest, ASumThatRoundsPastTheLargestIsRefused)
{
    doc.body.dialogTree.sections[1].paragraphs[0].header.kind = VarTypeNumber;
    doc.body.dialogTree.sections[1].paragraphs[0].header.text1 = QStringLiteral("ставка");
    doc.body.dialogTree.sections[2].paragraphs[0].header.kind = VarTypeNumber;
    doc.body.bodyTree.sections.Add()->paragraphs.Add()->header.text2 = QStringLiteral("{ВАЛЮТА:цена}, {ставка} %");
    const struct {
        int page;
        const char* typed;
        const char* kept; // nullptr: refused
    } cases[] = {
        {2, "999 999 999 999,995", nullptr},
        {2, "-999999999999,999", nullptr},
        {2, "999 999 999 999,994", "999999999999,99"},
        {2, "-999999999999,99", nullptr},
        {2, "-5", nullptr},
        {2, "-0,004", "0,00"},
        {1, "999 999 999 999,995", "999 999 999 999,995"},
        {1, "-5", "-5"},
    };
    for (const int button : {dlgid::kOk, dlgid::kBack}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (button == dlgid::kOk ? " OK" : " Back"));
            CPar& answer = doc.body.dialogTree.sections[c.page].paragraphs[0];
            answer.header.text2 = QStringLiteral("100");
            messages.Clear();
            bool refused = false;
            CScriptedDialogRunner steps;
            steps.Then([&](CHeadlessDialogWindow& w, DynamicDialog&) {
                w.Type(dlgid::Value(0), QString::fromUtf8(c.typed));
                w.Click(button);
                refused = !w.ended;
                if (refused) {
                    EXPECT_EQ(w.GetControlText(dlgid::Value(0)), QString::fromUtf8(c.typed));
                    w.Click(dlgid::kCancel);
                }
            });
            if (button == dlgid::kBack)
                steps.Then([](CHeadlessDialogWindow& w, DynamicDialog&) { w.Click(dlgid::kOk); });
            RunQuestionWizard(doc, c.page, &host);
            const CPar& after = doc.body.dialogTree.sections[c.page].paragraphs[0];
            if (!c.kept) {
                EXPECT_TRUE(refused);
                ASSERT_EQ(messages.Texts().size(), 1);
                const QString said = messages.Texts().front();
                EXPECT_TRUE(said.startsWith(QStringLiteral("«%1» не подходит как сумма для вопроса «")
                                                .arg(QString::fromUtf8(c.typed))))
                    << said.toStdString();
                EXPECT_TRUE(said.endsWith(
                    CParserNumbers::ReadMoney(QString::fromUtf8(c.typed)).Reason()
                    + QStringLiteral(".\n\nВведите сумму от 0 до 999 999 999 999,99, например 1 234,56.")))
                    << said.toStdString();
                EXPECT_EQ(after.header.text2, QStringLiteral("100"));
            } else {
                EXPECT_FALSE(refused);
                EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
                EXPECT_EQ(after.header.text2, QString::fromUtf8(c.kept));
            }
        }
    }
}
