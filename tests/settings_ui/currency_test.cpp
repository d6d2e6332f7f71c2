// The currency list and the currency editor in their windows.
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

#include "fields/regionalformatsmodel.h"
#include "fields/servicedbfixture.h"
#include "fields/ui/dlgcurrency.h"
#include "fields/ui/listcurrency.h"
#include "platform/notifier.h"
#include "common/uitest.h"

namespace {

using uitest::Control;
using uitest::S;

// Drives the currency list and the currency editor through their control numbers and checks what
// they leave in the user settings, the settings store and the edited values. The fixture makes a
// service database for each list test and opens the recordset that the list dialog works on
// through a plain pointer, so the dialog must be gone before the recordset is. List tests that add
// or change a currency replace the editor with a function that fills in the values. The editor's
// own tests need no database and run without the fixture.
class CurrencyListUiTest : public servicedb::ServiceDbTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the database, and only then the model that opens the
        // currency recordset from it.
        servicedb::ServiceDbTest::SetUp();
        MakeServiceDatabase();
        m_formats = std::make_unique<CRegionalFormatsModel>(ProgramId::A);
        QString error;
        m_rs = m_formats->OpenCurrencyRecordset(&error);
        ASSERT_NE(m_rs, nullptr) << S(error);
    }

    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the recordset before the model that opened it,
        // and both before the base fixture cleans up.
        m_rs.reset();
        m_formats.reset();
        servicedb::ServiceDbTest::TearDown();
    }

    std::unique_ptr<CRegionalFormatsModel> m_formats;
    std::unique_ptr<CDaoRecordset> m_rs;
};

TEST_F(CurrencyListUiTest, OpensWithNothingSelected)
{
    CListCurrency list(u' ', u',', m_rs.get());
    EXPECT_EQ(S(list.windowTitle()), "Список валют");
    auto* items = Control<QListWidget>(&list, 1244);
    ASSERT_EQ(items->count(), 3);
    // An item's text is the currency's name followed by its abbreviation in brackets.
    EXPECT_EQ(S(items->item(2)->text()), "рубль  ( руб. )");
    EXPECT_FALSE(Control<QPushButton>(&list, 1020)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(&list, 1182)->isEnabled());
    // On a list widget with single selection setCurrentRow also selects the row, which is why it
    // enables the buttons here while a row made current by focus does not.
    items->setCurrentRow(0);
    EXPECT_TRUE(Control<QPushButton>(&list, 1020)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(&list, 1182)->isEnabled());
    // Never stored: the first size (its height depends on the dialog font's height).
    EXPECT_EQ(list.width(), 440);
    EXPECT_EQ(list.height(), QFontMetrics(list.font()).height() <= 16 ? 380 : 440);
}

// The list takes the focus on opening and Qt makes its first row current: that row
// is no choice. The buttons stay disabled, "Удалить" asks nothing, and OK (Enter)
// keeps the current currency; a row picked with the arrow keys is a choice.
TEST_F(CurrencyListUiTest, AFocusedListChoosesNothingUntilTheUserPicksARow)
{
    // Set beforehand so that the end of the test can show OK left them alone.
    g_userSettings.currencyName = QStringLiteral("руб.");
    g_userSettings.currencyId = 3;
    CListCurrency list(u' ', u',', m_rs.get());
    auto* items = Control<QListWidget>(&list, 1244);
    ASSERT_TRUE(uitest::ShowAndFocus(&list, items));
    EXPECT_TRUE(items->currentIndex().isValid()) << "the view made a row current on taking the focus";
    auto* remove = Control<QPushButton>(&list, 1020);
    auto* change = Control<QPushButton>(&list, 1182);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(change->isEnabled());
    MessageRecorder messages;
    remove->click(); // a disabled button does nothing, whatever sends the click
    EXPECT_TRUE(messages.Texts().isEmpty());

    uitest::PressKey(items, Qt::Key_Down);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_TRUE(change->isEnabled());
    items->clearSelection();
    EXPECT_FALSE(remove->isEnabled()) << "a cleared selection is no choice either";

    // Clearing the selection leaves the row reached with Down current. An OK that took the current
    // row instead of the selected one would overwrite the settings here.
    uitest::PressKey(items, Qt::Key_Return);
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(S(g_userSettings.currencyName), "руб.");
    EXPECT_EQ(g_userSettings.currencyId, 3);
}

TEST_F(CurrencyListUiTest, ACreatedCurrencyIsSelectedAndChosenByOk)
{
    CListCurrency list(u' ', u',', m_rs.get());
    // Stands in for the editor window: it receives the values to edit, and returning true hands
    // them back as accepted.
    list.SetEditor([](QWidget*, CurrencyValues& values) {
        EXPECT_EQ(values.placement, 0) << "a new currency starts before the number";
        values.texts[0] = QStringLiteral("zł");
        values.texts[1] = QStringLiteral("злотый");
        values.placement = 2;
        return true;
    });
    list.show();
    Control<QPushButton>(&list, 1013)->click();
    auto* items = Control<QListWidget>(&list, 1244);
    ASSERT_EQ(items->count(), 4);
    EXPECT_EQ(S(items->currentItem()->text()), "злотый  ( zł )");
    // The size has to change before OK, because the stored width and height checked below are
    // those the window has when it closes.
    list.resize(500, 300);
    Control<QPushButton>(&list, 1)->click();
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(S(g_userSettings.currencyName), "zł");
    // The id is not the row count: the new currency gets 5 although the list now holds four.
    EXPECT_EQ(g_userSettings.currencyId, 5);
    CSettingsStore store;
    EXPECT_EQ(store.GetNumber(QStringLiteral("lcurcx")), 500u);
    EXPECT_EQ(store.GetNumber(QStringLiteral("lcurcy")), 300u);
}

TEST_F(CurrencyListUiTest, AChangedCurrencyStaysSelectedWhereverItMoves)
{
    CListCurrency list(u' ', u',', m_rs.get());
    list.SetEditor([](QWidget*, CurrencyValues& values) {
        EXPECT_EQ(S(values.texts[1]), "рубль");
        values.texts[1] = QStringLiteral("белорусский рубль");
        return true;
    });
    list.show();
    auto* items = Control<QListWidget>(&list, 1244);
    items->setCurrentRow(2);
    Control<QPushButton>(&list, 1182)->click();
    ASSERT_NE(items->currentItem(), nullptr);
    EXPECT_EQ(S(items->currentItem()->text()), "белорусский рубль  ( руб. )");
    // The new name moves the item from row 2 to row 0. A selection restored by row number would
    // now be on another currency.
    EXPECT_EQ(items->currentRow(), 0);
}

TEST_F(CurrencyListUiTest, DeleteAsksAndDoubleClickChooses)
{
    CListCurrency list(u' ', u',', m_rs.get());
    list.show();
    auto* items = Control<QListWidget>(&list, 1244);
    items->setCurrentRow(0);
    MessageRecorder messages;
    // The reply must be queued before the click, since the question is asked and answered inside
    // it.
    messages.QueueReply(MsgReply::Yes);
    Control<QPushButton>(&list, 1020)->click();
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Удалить запись о валюте?")});
    ASSERT_EQ(items->count(), 2);
    EXPECT_EQ(items->currentRow(), 0) << "the item now at the same place";
    // The signal is emitted directly, so the test does not depend on where the item is painted.
    Q_EMIT items->itemDoubleClicked(items->item(0));
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(S(g_userSettings.currencyName), "$");
}

TEST_F(CurrencyListUiTest, ADatabaseErrorIsReportedAndTheListStaysOpen)
{
    CListCurrency list(u' ', u',', m_rs.get());
    list.SetEditor([](QWidget*, CurrencyValues& values) {
        values.texts[0] = QStringLiteral("X");
        return true;
    });
    list.show();
    {
        // A second connection adds a trigger that makes each insert into the currency table fail
        // with a known text. The block ends the connection's life before the dialog tries its own
        // insert.
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(ServPath()));
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TRIGGER no_insert BEFORE INSERT ON currencyAll "
                                              "BEGIN SELECT RAISE(ABORT, 'no more currencies'); END")));
    }
    MessageRecorder messages;
    Control<QPushButton>(&list, 1013)->click();
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().at(0).contains(QStringLiteral("no more currencies"))) << S(messages.Texts().at(0));
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(Control<QListWidget>(&list, 1244)->count(), 3);
    list.reject();
}

TEST(CurrencyEditorUiTest, SamplesFollowTheEditsAndOkHandsTheValuesBack)
{
    CurrencyValues values;
    // Abbreviation first, then three forms of the main unit and three of the small one. The sample
    // in words for 1010.10 takes the third and the sixth: "рублей" and "копеек".
    const char* const forms[7] = {"руб.", "рубль", "рублей", "рубля", "копейка", "копеек", "копейки"};
    for (int i = 0; i < 7; ++i)
        values.texts[i] = QString::fromUtf8(forms[i]);
    values.placement = 2;
    CDlgCurrency editor(values, u'<', u',');
    EXPECT_EQ(S(editor.windowTitle()), "Денежный формат");
    EXPECT_TRUE(Control<QRadioButton>(&editor, 1007)->isChecked());
    // The editor is not shown yet, so isVisible would be false for every control; isVisibleTo
    // tells whether the button would appear along with its window.
    EXPECT_FALSE(Control<QRadioButton>(&editor, 1006)->isVisibleTo(&editor));
    EXPECT_EQ(S(Control<QLabel>(&editor, 1297)->text()), "1 001,01 руб.");
    EXPECT_EQ(S(Control<QLabel>(&editor, 1300)->text()), "Одна тысяча десять рублей десять копеек");
    editor.show();
    Control<QRadioButton>(&editor, 1005)->click();
    // Placement 0 puts the abbreviation before the number with no gap, whereas placement 2 above
    // put it after the number with a space.
    EXPECT_EQ(S(Control<QLabel>(&editor, 1299)->text()), "руб.1 010,10");
    // The samples show the text as typed, outer spaces included, but OK hands back the trimmed
    // "BYN".
    Control<QLineEdit>(&editor, 901)->setText(QStringLiteral(" BYN "));
    EXPECT_EQ(S(Control<QLabel>(&editor, 1301)->text()), " BYN 1 002,02");
    Control<QLineEdit>(&editor, 903)->setText(QStringLiteral("рублёв"));
    EXPECT_EQ(S(Control<QLabel>(&editor, 1300)->text()), "Одна тысяча десять рублёв десять копеек");
    Control<QPushButton>(&editor, 1)->click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(S(editor.values.texts[0]), "BYN");
    EXPECT_EQ(S(editor.values.texts[2]), "рублёв");
    EXPECT_EQ(editor.values.placement, 0);
}

TEST(CurrencyEditorUiTest, AnEmptyAbbreviationCancels)
{
    CDlgCurrency editor(CurrencyValues(), 0, u'.');
    editor.show();
    // Only the name is filled in. With the abbreviation empty, OK ends the dialog as rejected and
    // the typed name does not reach the values.
    Control<QLineEdit>(&editor, 902)->setText(QStringLiteral("рубль"));
    Control<QPushButton>(&editor, 1)->click();
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_TRUE(editor.values.texts[1].isEmpty()) << "nothing handed back";
}

} // namespace
