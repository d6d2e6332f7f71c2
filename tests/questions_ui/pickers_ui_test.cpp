// The pickers on screen (offscreen): the list, fragment and calculator dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/testenv.h"
#include "model/datafolders.h"
#include "platform/notifier.h"
#include "questions/calculatormodel.h"
#include "questions/listfile.h"
#include "questions/ui/calculator.h"
#include "questions/ui/fragment.h"
#include "questions/ui/listdata.h"

namespace {

class PickersUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = g_dataFolders;
        g_dataFolders.fragmentsFolder = testenv::MakeTempFolder(QStringLiteral("fragments"));
    }
    void TearDown() override { g_dataFolders = saved; }
    CDataFolders saved;
    MessageRecorder messages;
};

// Runs the action on the next modal dialog once it is shown.
void OnNextModal(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [action] {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
    });
}

} // namespace

TEST_F(PickersUiTest, ListDialogAddsTheFieldTextAndChoosesAValue)
{
    CValueList seed;
    seed.Open(QStringLiteral("город"));
    seed.Append(QStringLiteral("Тверь"));
    seed.Append(QStringLiteral("Астрахань"));

    CListData list(QStringLiteral("город1"), QStringLiteral("Тула"), QStringLiteral("Город"));
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Город"));
    QListWidget* box = list.List();
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->item(0)->text(), QStringLiteral("Астрахань")); // sorted
    EXPECT_EQ(box->currentItem()->text(), QStringLiteral("Тула"));
    // The field's text reached the file at once.
    CValueList stored;
    stored.Open(QStringLiteral("город"));
    EXPECT_EQ(stored.Values().last(), QStringLiteral("Тула"));

    box->setCurrentRow(0);
    list.findChild<QPushButton*>(QStringLiteral("id1"))->click();
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(list.value, QStringLiteral("Астрахань"));
}

TEST_F(PickersUiTest, ListDialogAddChangeDelete)
{
    CListData list(QStringLiteral("вид"), QString(), QStringLiteral("Вид"));
    ASSERT_EQ(list.List()->count(), 0);
    OnNextModal([](QWidget* fragment) {
        auto* edit = fragment->findChild<QPlainTextEdit*>(QStringLiteral("id1250"));
        edit->setPlainText(QStringLiteral("аренда"));
        fragment->findChild<QPushButton*>(QStringLiteral("id1"))->click();
    });
    list.OnAdd();
    ASSERT_EQ(list.List()->count(), 1);
    OnNextModal([](QWidget* fragment) {
        auto* edit = fragment->findChild<QPlainTextEdit*>(QStringLiteral("id1250"));
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("аренда"));
        edit->setPlainText(QStringLiteral("субаренда"));
        fragment->findChild<QPushButton*>(QStringLiteral("id1"))->click();
    });
    list.OnChange();
    EXPECT_EQ(list.List()->item(0)->text(), QStringLiteral("субаренда"));
    messages.QueueReply(MsgReply::Yes);
    list.OnDelete();
    EXPECT_EQ(list.List()->count(), 0);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Удалить элемент списка?")});
    CValueList stored;
    stored.Open(QStringLiteral("вид"));
    EXPECT_EQ(stored.GetCount(), 0);
}

TEST_F(PickersUiTest, FragmentKeepsLineBreaksAndRefusesBlanks)
{
    CFragment fragment(QStringLiteral("строка 1\r\nстрока 2"));
    EXPECT_EQ(fragment.Edit()->toPlainText(), QStringLiteral("строка 1\nстрока 2"));
    EXPECT_EQ(fragment.size(), QSize(300, 220)); // never saved
    fragment.accept();
    EXPECT_EQ(fragment.result(), QDialog::Accepted);
    EXPECT_EQ(fragment.text, QStringLiteral("строка 1\r\nстрока 2"));

    CFragment blanks(QStringLiteral("   "));
    blanks.accept();
    EXPECT_EQ(blanks.result(), QDialog::Rejected);
}

TEST_F(PickersUiTest, CalculatorKeys)
{
    CCalculatorModel model;
    model.SetInitialText(QString());
    CCalculator calculator(model);
    for (const char* id : {"id1227", "id1185", "id1191", "id1229", "id1224"}) // 1 0 / 4 =
        calculator.findChild<QPushButton*>(QString::fromLatin1(id))->click();
    EXPECT_EQ(calculator.ExpressionField()->text(), QStringLiteral("2,5"));
    EXPECT_EQ(calculator.DigitCountLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(model.expression, QStringLiteral("2,5"));
}
