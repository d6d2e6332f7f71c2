// The contract list, the column value list and the outside-document dialog
// offscreen: the search typed one key at a time (Cyrillic included), the
// count, the preselected line, OK with and without a selection, the card
// button, double clicks and the outside document's fixed text.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "common/printqstring.h"
#include "platform/notifier.h"
#include "register/ui/listdogovorov.h"
#include "register/ui/listfrombase.h"
#include "register/ui/register.h"
#include "register/ui/registerui.h"
#include "register/ui/regouterdoc.h"
#include "tests/register_ui/registeruitest.h"

namespace list_dialogs_ui_test {

using reguitest::ListTexts;
using reguitest::U;
using uitest::Click;
using uitest::Control;
using uitest::PressKey;
using uitest::TypeKeys;
using uitest::WithModal;

// Every test here runs against a register of its own made by PrepareRegister; the dialog reads it
// and the tests compare its outputs with the ids that AddThree kept. The recorder is a member, so
// it exists before SetUp runs and outlives TearDown.
class ContractListUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = reguitest::PrepareRegister();
        // A fatal failure in SetUp makes gtest skip the test body, so no dialog is opened on a
        // register that could not be prepared. TearDown still runs.
        ASSERT_FALSE(path.isEmpty());
    }
    // The path is kept outside the fixture object and would outlive it, so an empty one is set
    // after each test.
    void TearDown() override { SetRegisterDbPath(QString()); }

    // The insertion order (loan, sale, lease) differs from the alphabetical one (lease, loan,
    // sale), so a list that kept record order would fail. Two dates lie in 2023 and one in 2022,
    // which the search for "2023" relies on.
    void AddThree()
    {
        loan = regrows::AddContract(U("Договор займа"), U("12/А"), regrows::Day(2023, 3, 5), 12);
        sale = regrows::AddContract(U("Купля-продажа"), U("8"), regrows::Day(2023, 7, 1), 8);
        lease = regrows::AddContract(U("Аренда помещения"), U("3"), regrows::Day(2022, 1, 10), 3);
        // This record points at the loan through KontragentID and must not become a line: the
        // counts below stay at three although four records exist.
        regrows::AddRecord({{"Name", U("Соглашение")}, {"KontragentID", loan}});
    }

    QString path;
    // Filled by AddThree; a test that does not call it sees zeros.
    int loan = 0, sale = 0, lease = 0;
    MessageRecorder messages;
};

TEST_F(ContractListUiTest, SearchNarrowsTheLinesAsCyrillicIsTypedAndCountsThem)
{
    AddThree();
    CListDogovorov list(nullptr, -1, nullptr);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // A line is built from the name in lower case, the number text and the date: "Договор займа",
    // "12/А" and 5 March 2023 give "договор займа №12/А от 05.03.2023 г.".
    EXPECT_EQ(ListTexts(list.List()),
              (QStringList{U("аренда помещения №3 от 10.01.2022 г."), U("договор займа №12/А от 05.03.2023 г."),
                           U("купля-продажа №8 от 01.07.2023 г.")}));
    // Shown lines come first, then the total. The trailing space belongs to the label's text and
    // has to match.
    EXPECT_EQ(list.CountLabel()->text(), U("3 из 3 "));
    // Control 1060 opens the contract's card, so it is disabled as long as no line is selected.
    EXPECT_FALSE(Control<QPushButton>(&list, 1060)->isEnabled());

    QLineEdit* search = Control<QLineEdit>(&list, 1255);
    search->setFocus();
    // Typed in capitals on purpose: the match must ignore case for Cyrillic letters too, since the
    // line holds "за" in lower case.
    TypeKeys(search, U("ЗА"));
    // "за" is in "займа" only ("аренда помещения" has no "за").
    EXPECT_EQ(ListTexts(list.List()), QStringList{U("договор займа №12/А от 05.03.2023 г.")});
    EXPECT_EQ(list.CountLabel()->text(), U("1 из 3 "));
    // The search now reads "ЗАх", which no line contains. Only the first number of the count falls
    // to 0; the total stays 3.
    TypeKeys(search, U("х"));
    EXPECT_TRUE(ListTexts(list.List()).isEmpty());
    EXPECT_EQ(list.CountLabel()->text(), U("0 из 3 "));
    // One Backspace for each of the three typed characters; the list has to widen again as the
    // text gets shorter, not only narrow.
    for (int i = 0; i < 3; ++i)
        PressKey(search, Qt::Key_Backspace);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(list.List()->count(), 3);
    EXPECT_EQ(list.CountLabel()->text(), U("3 из 3 "));
    // The year occurs only in the date part, so the search covers the whole line and not just the
    // name: loan and sale match, the lease of 2022 does not.
    TypeKeys(search, U("2023"));
    EXPECT_EQ(list.CountLabel()->text(), U("2 из 3 "));
}

TEST_F(ContractListUiTest, PreselectedContractIsTheSelectedLineAndOkReturnsIt)
{
    AddThree();
    // The first record is the second line: the lines are alphabetical.
    CListDogovorov list(nullptr, loan, nullptr);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // The checks below dereference the current item, so the test stops here if there is none.
    ASSERT_NE(list.List()->currentItem(), nullptr);
    EXPECT_EQ(list.List()->currentRow(), 1);
    EXPECT_TRUE(list.List()->currentItem()->isSelected());
    EXPECT_TRUE(Control<QPushButton>(&list, 1060)->isEnabled());
    // Control 1 is the OK button in these dialogs.
    Click(&list, 1);
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(list.outputs.bookId, loan);
    // The number and its text are separate outputs: 12 is the numeric value given to AddContract,
    // while "12/А" keeps the letter.
    EXPECT_EQ(list.outputs.number, 12);
    EXPECT_EQ(list.outputs.numberText, U("12/А"));
    EXPECT_EQ(list.outputs.date.date(), QDate(2023, 3, 5));
    EXPECT_EQ(list.lineText, U("договор займа №12/А от 05.03.2023 г."));
}

TEST_F(ContractListUiTest, NoOrUnknownPreselectionLeavesNothingSelectedAndOkChoosesNothing)
{
    AddThree();
    // -1 asks for no preselection and 9999 is the id of no record. If ids count from 1, 4 is the
    // record attached to the loan, which exists but is no line of the list.
    for (int preselected : {-1, 9999, 4}) {
        SCOPED_TRACE(preselected);
        CListDogovorov list(nullptr, preselected, nullptr);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        EXPECT_TRUE(list.List()->selectedItems().isEmpty());
        EXPECT_FALSE(Control<QPushButton>(&list, 1060)->isEnabled());
        EXPECT_EQ(list.CurrentKey(), -1);
        Click(&list, 1);
        // OK is accepted even with nothing selected, so a caller has to look at bookId, where -1
        // means no contract, and not at the result alone.
        EXPECT_EQ(list.result(), QDialog::Accepted);
        EXPECT_EQ(list.outputs.bookId, -1);
        EXPECT_TRUE(list.lineText.isEmpty());
    }
}

TEST_F(ContractListUiTest, ASearchThatHidesTheSelectedLineChoosesNothing)
{
    AddThree();
    CListDogovorov list(nullptr, sale, nullptr);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Only the lease line is left. The selection must not jump to it, so the card button goes grey
    // although a line is visible.
    TypeKeys(Control<QLineEdit>(&list, 1255), U("аренда"));
    EXPECT_FALSE(Control<QPushButton>(&list, 1060)->isEnabled());
    // Clearing the search finds the line again.
    Control<QLineEdit>(&list, 1255)->clear();
    // The filter hides the choice but does not forget it: once the line is back it is current
    // again without a click.
    ASSERT_NE(list.List()->currentItem(), nullptr);
    EXPECT_EQ(list.List()->currentItem()->text(), U("купля-продажа №8 от 01.07.2023 г."));
    // The same search again, this time closed with OK: a remembered but hidden contract must not
    // be returned.
    TypeKeys(Control<QLineEdit>(&list, 1255), U("аренда"));
    Click(&list, 1);
    EXPECT_EQ(list.outputs.bookId, -1);
}

TEST_F(ContractListUiTest, EmptyRegisterShowsNoLines)
{
    ContractChoice choice;
    // A value no dialog would give here, so the -1 checked at the end proves that the output was
    // overwritten.
    choice.bookId = 77;
    // The first function blocks until the dialog closes; the second gets the open dialog and has
    // to close it, here by the click on OK.
    WithModal([&] { EXPECT_TRUE(RunContractListDialog(nullptr, -1, nullptr, &choice)); },
              [&](QWidget* modal) {
                  auto* list = qobject_cast<CListDogovorov*>(modal);
                  ASSERT_NE(list, nullptr);
                  EXPECT_EQ(list->windowTitle(), U("Список договоров"));
                  EXPECT_EQ(list->List()->count(), 0);
                  EXPECT_EQ(list->CountLabel()->text(), U("0 из 0 "));
                  EXPECT_FALSE(Control<QPushButton>(list, 1060)->isEnabled());
                  Click(list, 1);
              });
    EXPECT_EQ(choice.bookId, -1);
    EXPECT_TRUE(choice.rowText.isEmpty());
}

TEST_F(ContractListUiTest, DoubleClickChoosesAndTheCardOpensForTheSelectedContract)
{
    AddThree();
    {
        // The inner block destroys this list before the second one is built, so the double click
        // below starts from a fresh dialog without a selection.
        CListDogovorov list(nullptr, -1, nullptr);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        ASSERT_TRUE(reguitest::ClickRow(list.List(), U("аренда помещения №3 от 10.01.2022 г.")));
        EXPECT_TRUE(Control<QPushButton>(&list, 1060)->isEnabled());
        // This click returns only after the card is closed, so the card is checked from the second
        // function while the list waits behind it.
        WithModal([&] { Click(&list, 1060); },
                  [&](QWidget* modal) {
                      auto* card = qobject_cast<CRegister*>(modal);
                      ASSERT_NE(card, nullptr);
                      EXPECT_EQ(card->Card().recordId, lease);
                      EXPECT_EQ(card->Card().mode, 2);
                      EXPECT_EQ(card->Card().mainRecordId, 0);
                      EXPECT_EQ(card->windowTitle(), U("Карточка документа"));
                      // Opened from the list: no Delete, Text and Control.
                      for (int id : {6, 7, 8})
                          EXPECT_FALSE(Control<QWidget>(card, id)->isVisible()) << id;
                      Click(card, 2);
                  });
        // Closing the card with its button 2 leaves the list open and the lease still selected.
        EXPECT_TRUE(list.isVisible());
        EXPECT_EQ(list.CurrentKey(), lease);
    }
    CListDogovorov list(nullptr, -1, nullptr);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Row 2 is the sale, last in the alphabetical order.
    QListWidgetItem* item = list.List()->item(2);
    const QPoint at = list.List()->visualItemRect(item).center();
    // Mouse events go to the viewport because visualItemRect gives viewport coordinates. The
    // single click selects the row, and the double click then accepts the dialog as OK would.
    QTest::mouseClick(list.List()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list.List()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(list.outputs.bookId, sale);
}

// A contract clicked and then taken off the selection (Ctrl+click) is no longer
// chosen: the card of it cannot open and OK gives no contract. An arrow key in the
// list with nothing selected chooses the focused line again.
TEST_F(ContractListUiTest, ALineTakenOffTheSelectionIsNoChoiceForTheCard)
{
    AddThree();
    CListDogovorov list(nullptr, -1, nullptr);
    // The key presses further down need the list itself to have the keyboard focus, not the search
    // field.
    ASSERT_TRUE(uitest::ShowAndFocus(&list, list.List()));
    auto* card = Control<QPushButton>(&list, 1060);
    ASSERT_TRUE(reguitest::ClickRow(list.List(), U("аренда помещения №3 от 10.01.2022 г.")));
    EXPECT_TRUE(card->isEnabled());
    EXPECT_EQ(list.CurrentKey(), lease);
    const QPoint at = list.List()->visualItemRect(list.List()->item(0)).center();
    // Ctrl+click toggles the row off but leaves it current. CurrentKey and the button must
    // therefore follow the selection; going by the current row would still give the lease.
    QTest::mouseClick(list.List()->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    ASSERT_EQ(list.List()->currentRow(), 0) << "still current";
    ASSERT_TRUE(list.List()->selectedItems().isEmpty());
    EXPECT_FALSE(card->isEnabled()) << "no contract is chosen, no card to open";
    EXPECT_EQ(list.CurrentKey(), -1);

    // Row 0 has no line above it, so Up cannot move and selects the line that has the focus.
    QTest::keyClick(list.List(), Qt::Key_Up);
    EXPECT_TRUE(list.List()->item(0)->isSelected());
    EXPECT_TRUE(card->isEnabled());
    EXPECT_EQ(list.CurrentKey(), lease);
    // Ctrl+Space is the keyboard's way to toggle the focused line off, so the same rule is checked
    // without the mouse.
    QTest::keyClick(list.List(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(card->isEnabled());
    Click(&list, 1);
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(list.outputs.bookId, -1);
    EXPECT_TRUE(list.lineText.isEmpty());
}

TEST_F(ContractListUiTest, ValueListPicksByOkOrDoubleClickAndOkWithoutSelectionCancels)
{
    AddThree();
    regrows::AddRecord({{"Otv", U("Петров")}, {"KontragentID", 0}});
    // The leading spaces are dropped in the list, and the value sorts before "Петров" although it
    // was added later.
    regrows::AddRecord({{"Otv", U("  Иванов")}, {"KontragentID", 0}});
    // A value that is only a non-breaking space counts as blank and gets no line.
    regrows::AddRecord({{"Otv", U("&nbsp;")}, {"KontragentID", 0}});
    {
        // Without a field's caption the list is named by its column.
        CListFromBase list(U("Otv"), 0, nullptr);
        EXPECT_EQ(list.windowTitle(), U("Список: Otv"));
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        EXPECT_EQ(ListTexts(list.List()), (QStringList{U("Иванов"), U("Петров")}));
        // Unlike the contract list, this one rejects when OK is pressed with nothing selected, so
        // the caller keeps its old value.
        Click(&list, 1);
        EXPECT_EQ(list.result(), QDialog::Rejected);
    }
    {
        CListFromBase list(U("Otv"), 0, nullptr);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        QListWidgetItem* item = list.List()->item(1);
        const QPoint at = list.List()->visualItemRect(item).center();
        QTest::mouseClick(list.List()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list.List()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(list.result(), QDialog::Accepted);
        EXPECT_EQ(list.value, U("Петров"));
    }
    QString value = U("before");
    // With 1 in place of 0 the list has no values to show. The caption " &Ответственный: " loses
    // its spaces, ampersand and colon before it goes into the window title.
    WithModal([&] { EXPECT_FALSE(RunListFromBaseDialog(U("Otv"), 1, nullptr, &value, U(" &Ответственный: "))); },
              [&](QWidget* modal) {
                  auto* list = qobject_cast<CListFromBase*>(modal);
                  ASSERT_NE(list, nullptr);
                  EXPECT_EQ(list->windowTitle(), U("Список: Ответственный"));
                  EXPECT_EQ(list->List()->count(), 0);
                  Click(list, 1);
              });
    // A rejected dialog must not touch the caller's string, not even to empty it.
    EXPECT_EQ(value, U("before"));
}

TEST(RegOuterdocUiTest, ContinueGivesTheFixedTextAndCancelNothing)
{
    // The dialog hands back a complete HTML page, compared here as a whole, so a change of markup
    // fails the test as much as a change of wording.
    const QString fixed = U("<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></HEAD>"
                            "<BODY BGCOLOR=\"floralwhite\"><PRE>Запись создана без включения в реестр текста "
                            "документа</PRE></BODY></HTML>");
    QString text = U("before");
    WithModal([&] { EXPECT_TRUE(RunOuterDocumentDialog(nullptr, &text)); },
              [&](QWidget* modal) {
                  ASSERT_NE(qobject_cast<CRegOuterdoc*>(modal), nullptr);
                  EXPECT_EQ(modal->windowTitle(), U("Регистрация документа в реестре"));
                  // The labels are collected and searched by text, so their order and ids in the
                  // dialog do not matter.
                  QStringList labels;
                  for (QLabel* label : modal->findChildren<QLabel*>())
                      labels << label->text();
                  EXPECT_TRUE(labels.contains(
                      U("Чтобы сохранить в реестре документ, подготовленный в программе, выполните команду "
                        "\"Регистрация документа\", когда регистрируемый документ активен.")));
                  EXPECT_TRUE(labels.contains(U("Если Вы хотите создать в реесте запись о документе, подготовленном "
                                                "вне программы, нажмите кнопку \"Продолжить\"")));
                  EXPECT_EQ(Control<QPushButton>(modal, 1)->text(), U("Продолжить >>"));
                  Click(modal, 1);
              });
    EXPECT_EQ(text, fixed);

    text = U("before");
    // Control 2 cancels: the answer is false and the text set just before stays as it was.
    WithModal([&] { EXPECT_FALSE(RunOuterDocumentDialog(nullptr, &text)); },
              [&](QWidget* modal) { Click(modal, 2); });
    EXPECT_EQ(text, U("before"));
}

} // namespace list_dialogs_ui_test
