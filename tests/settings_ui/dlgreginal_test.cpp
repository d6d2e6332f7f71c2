// The regional formats dialog in its window: what it shows from the settings, the
// samples, the abbreviation button, the currency list and OK.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "fields/dateformats.h"
#include "fields/regionalformats.h"
#include "fields/servicedbfixture.h"
#include "fields/ui/dlgreginal.h"
#include "model/ui/dialogparent.h"
#include "platform/datepicture.h"
#include "platform/notifier.h"
#include "common/uitest.h"

namespace {

using uitest::Control;
using uitest::S;

// Drives the regional formats dialog over the service database that the fixture prepares, and
// checks the samples, the settings store, the globals and the abbreviation table. Date formats and
// separators reach the store only through OK, while an abbreviation is written to its table, and a
// currency taken into g_userSettings, as soon as it is confirmed. Windows that block are answered
// from a callback that runs while the click or call is still waiting. In program A the messages
// are caught by a recorder, but program B reports an abbreviation in a modal dialog, so its tests
// need such a callback.
class RegionalDialogTest : public servicedb::ServiceDbTest {
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so that is called explicitly, and first, before
        // the database is made.
        servicedb::ServiceDbTest::SetUp();
        MakeServiceDatabase();
    }
};

TEST_F(RegionalDialogTest, OpensWithTheSettings)
{
    CDlgReginal dialog;
    EXPECT_EQ(S(dialog.windowTitle()), "Локальные форматы данных");
    auto* thousands = Control<QComboBox>(&dialog, 1290);
    EXPECT_EQ(thousands->count(), 4);
    EXPECT_EQ(thousands->currentIndex(), 3);
    // The blank is listed as a word, since it could not be seen in the list. The samples use the
    // character itself, as in "1 000,01".
    EXPECT_EQ(S(thousands->currentText()), "<пробел>");
    EXPECT_EQ(S(Control<QComboBox>(&dialog, 1294)->currentText()), ",");
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1297)->text()), "1,01 руб.");
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1298)->text()), "1 000,01 руб.");
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1299)->text()), "1 000 000,01 руб.");
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1313)->text()), "рубль  ( руб. )");
    EXPECT_TRUE(Control<QRadioButton>(&dialog, 1320)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(&dialog, 1320)->isEnabled());
    auto* longList = Control<QComboBox>(&dialog, 1283);
    EXPECT_EQ(longList->count(), SystemLongDatePictures().size());
    EXPECT_EQ(S(longList->currentText()), S(SystemLongDatePictures().value(0)));
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1282)->text()),
              S(FormatDatePicture(QDate::currentDate(), SystemLongDatePictures().value(0))));
}

TEST_F(RegionalDialogTest, AStoredSeparatorOutsideTheListIsAddedAndSelected)
{
    // Set before the dialog is built, because the constructor fills the list. The apostrophe is
    // not among the usual four entries, so it becomes a fifth, at index 4.
    g_userSettings.thousandsSeparator = u'\'';
    CDlgReginal dialog;
    auto* thousands = Control<QComboBox>(&dialog, 1290);
    EXPECT_EQ(thousands->count(), 5);
    EXPECT_EQ(thousands->currentIndex(), 4);
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1298)->text()), "1'000,01 руб.");
}

TEST_F(RegionalDialogTest, ChangedFormatsAreStoredOnOk)
{
    CDlgReginal dialog;
    dialog.show();
    Control<QComboBox>(&dialog, 1290)->setCurrentIndex(0); // no separator
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1298)->text()), "1000,01 руб.");
    auto* decimal = Control<QComboBox>(&dialog, 1294);
    // The decimal symbol is typed here and not picked from the list, and the sample follows at
    // once, from 1000,01 to 1000.01.
    decimal->setEditText(QStringLiteral("."));
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1298)->text()), "1000.01 руб.");
    auto* shortList = Control<QComboBox>(&dialog, 1286);
    // findText gives -1 for a picture that is not in the list, which would clear the selection and
    // fail the check of the sample below.
    shortList->setCurrentIndex(shortList->findText(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1284)->text()), S(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));

    Control<QPushButton>(&dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    CSettingsStore store;
    // Separators are stored as character codes: 0 stands for no thousands separator, and the full
    // stop is 46.
    EXPECT_EQ(store.GetNumber(QStringLiteral("DelThousand")), 0u);
    EXPECT_EQ(store.GetNumber(QStringLiteral("DelHundred")), uint32_t(u'.'));
    EXPECT_EQ(S(store.GetString(QStringLiteral("ShortDateFormat"))), "yyyy-MM-dd");
    EXPECT_EQ(S(g_shortDateFormat), "yyyy-MM-dd");
    // The long format was not touched, but OK stores the selected picture anyway.
    EXPECT_EQ(S(store.GetString(QStringLiteral("LongDateFormat"))), S(SystemLongDatePictures().value(0)));
}

TEST_F(RegionalDialogTest, AnEmptyDecimalSymbolKeepsTheDialogOpen)
{
    CDlgReginal dialog;
    dialog.show();
    Control<QComboBox>(&dialog, 1294)->setEditText(QString());
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1297)->text()), "1 01 руб.") << "the sample shows a blank";
    MessageRecorder messages;
    Control<QPushButton>(&dialog, 1)->click();
    EXPECT_EQ(messages.Texts(), QStringList{CRegionalFormatsModel::EmptyDecimalMessage()});
    EXPECT_TRUE(dialog.isVisible());
    CSettingsStore store;
    // The number 1 is neither 0 for an empty symbol nor 44 for the comma still in use, so it shows
    // that the refused OK wrote no separator.
    EXPECT_EQ(store.GetNumber(QStringLiteral("DelHundred")), 1u) << "nothing stored";
    EXPECT_EQ(g_userSettings.decimalSeparator, u',');
    dialog.reject();
}

TEST_F(RegionalDialogTest, TheAbbreviationButtonChangesTheTableAtOnce)
{
    CDlgReginal dialog;
    dialog.show();
    auto* abbreviation = Control<QLineEdit>(&dialog, 1318);
    // Real key presses are sent so that the change to capitals is tested on typed input.
    uitest::TypeKeys(abbreviation, QStringLiteral("ооо"));
    EXPECT_EQ(S(abbreviation->text()), "ООО") << "typed letters become capitals";
    Control<QLineEdit>(&dialog, 1314)->setText(QStringLiteral("Общество"));
    MessageRecorder messages;
    // This button writes the row itself without waiting for OK, so the reject() further down does
    // not take it back.
    Control<QPushButton>(&dialog, 1315)->click();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(S(messages.Messages().at(0).text), "ООО изменено.");
    EXPECT_EQ(messages.Messages().at(0).icon, MsgIcon::Information);
    dialog.reject();
    EXPECT_TRUE(AbbreviationRows().contains(QStringLiteral("ООО=Общество"))) << "Cancel keeps the change";
}

TEST_F(RegionalDialogTest, ProgramBReportsTheAbbreviationInItsOwnDialog)
{
    SetCurrentProgram(ProgramId::B);
    CDlgReginal dialog;
    EXPECT_EQ(S(dialog.windowTitle()), "Локальные настройки");
    // The dialog is not shown yet, so isVisible() would be false for any button. isVisibleTo()
    // tells whether this one would appear along with the dialog.
    EXPECT_FALSE(Control<QPushButton>(&dialog, 1279)->isVisibleTo(&dialog));
    dialog.show();
    Control<QLineEdit>(&dialog, 1318)->setText(QStringLiteral("Я"));
    Control<QLineEdit>(&dialog, 1314)->setText(QStringLiteral("Буква"));
    QString shown;
    uitest::WithModal([&] { Control<QPushButton>(&dialog, 1315)->click(); },
                      [&](QWidget* modal) {
                          // Control numbers hold only within one window: 1318 is the message text
                          // here, but the abbreviation's edit line in the formats dialog.
                          shown = Control<QLabel>(modal, 1318)->text();
                          Control<QPushButton>(modal, 1)->click();
                      });
    EXPECT_EQ(S(shown), "Укажите аббревиатуру и полное название оргформы.");
    // What the dialog refuses is not stored.
    EXPECT_FALSE(AbbreviationRows().join(u'|').contains(QStringLiteral("Буква"))) << "a refused row is not stored";

    // The hidden paths button opens the database paths dialog.
    QString opened;
    // click() works on a hidden button as long as it is enabled, so the paths dialog can be opened
    // this way.
    uitest::WithModal([&] { Control<QPushButton>(&dialog, 1279)->click(); },
                      [&](QWidget* modal) {
                          opened = modal->objectName();
                          Control<QPushButton>(modal, 2)->click();
                      });
    EXPECT_EQ(S(opened), "id245");
    dialog.reject();
}

TEST_F(RegionalDialogTest, ProgramBWithoutTheDatabaseDisablesAndStoresNothing)
{
    SetCurrentProgram(ProgramId::B);
    // The file goes after the fixture has made it and before the constructor runs, so the dialog
    // meets the missing database while it is being built. It turns its fields off without a
    // message.
    ASSERT_TRUE(QFile::remove(ServPath()));
    MessageRecorder messages;
    CDlgReginal dialog;
    EXPECT_TRUE(messages.Texts().isEmpty());
    for (int id : {1286, 1283, 1290, 1294})
        EXPECT_FALSE(Control<QComboBox>(&dialog, id)->isEnabled()) << id;
    for (int id : {1313, 1314, 1318})
        EXPECT_FALSE(Control<QLineEdit>(&dialog, id)->isEnabled()) << id;
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1282)->text()), "");
    dialog.show();
    Control<QPushButton>(&dialog, 1)->click();
    // OK still closes the dialog as accepted, although it has nothing to store.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    CSettingsStore store;
    EXPECT_EQ(store.GetNumber(QStringLiteral("DelHundred")), 1u) << "the stored separators are kept";
}

TEST_F(RegionalDialogTest, TheCurrencyListChangesTheCurrencyAtOnce)
{
    CDlgReginal dialog;
    dialog.show();
    uitest::WithModal([&] { Control<QPushButton>(&dialog, 1278)->click(); },
                      [](QWidget* modal) {
                          auto* list = Control<QListWidget>(modal, 1244);
                          ASSERT_EQ(list->count(), 3);
                          // Rows count from 0, so this is the second of three currencies, and its
                          // id is 2. The sample then changes from "1,01 руб." to "$1,01", with the
                          // sign in front.
                          list->setCurrentRow(1); // доллар
                          Control<QPushButton>(modal, 1)->click();
                      });
    EXPECT_EQ(S(g_userSettings.currencyName), "$");
    EXPECT_EQ(g_userSettings.currencyId, 2);
    EXPECT_EQ(S(Control<QLineEdit>(&dialog, 1313)->text()), "доллар  ( $ )");
    EXPECT_EQ(S(Control<QLabel>(&dialog, 1297)->text()), "$1,01");
    dialog.reject();
    // Confirming the list changed g_userSettings only. The store would get the currency through
    // OK, which is not pressed here.
    CSettingsStore store;
    EXPECT_TRUE(store.GetString(QStringLiteral("Currency")).isEmpty()) << "Cancel does not save it";
}

TEST_F(RegionalDialogTest, ACurrencyTableThatCannotBeReadIsReported)
{
    CDlgReginal dialog;
    {
        // The table is dropped after the dialog is built, so only the currency button runs into
        // the gap. The inner block ends the life of the database object before the click.
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(ServPath()));
        ASSERT_TRUE(db.DeleteTable(QStringLiteral("currencyAll")));
    }
    dialog.show();
    MessageRecorder messages;
    // No callback waits for a window here: the click has to report the error and return without
    // opening the list.
    Control<QPushButton>(&dialog, 1278)->click();
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_FALSE(messages.Texts().at(0).isEmpty());
    dialog.reject();
}

TEST_F(RegionalDialogTest, TheEntryFunctionTellsOk)
{
    bool ok = false;
    uitest::WithModal([&] { ok = ShowRegionalFormatsDialog(nullptr); },
                      [](QWidget* modal) { Control<QPushButton>(modal, 2)->click(); });
    EXPECT_FALSE(ok);
}

// Opened with no parent and no window active (the window manager gave the
// focus elsewhere), the dialog still stands over the program's main window, and
// the currency list and the abbreviation message over the dialog: a modal
// window without a parent can fight the window manager for the focus for ever.
TEST_F(RegionalDialogTest, TheDialogAndWhatItOpensHaveParentWindows)
{
    // Program B is needed because it shows the abbreviation message as a real dialog, whose parent
    // can be examined.
    SetCurrentProgram(ProgramId::B);
    QMainWindow main;
    main.show();
    QWidget* dialogParent = nullptr;
    QWidget* listParent = nullptr;
    QWidget* messageParent = nullptr;
    QWidget* nested = nullptr;
    // With no active window, DialogParentWindow has to find the main window in another way.
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(DialogParentWindow(), &main);
    uitest::WithModal([&] { ShowRegionalFormatsDialog(nullptr); }, [&](QWidget* modal) {
        // The parents are read inside the callbacks, while the windows still exist. Each callback
        // must also close its window, or the click that opened it would never return.
        dialogParent = modal->parentWidget();
        // Whatever opens without a parent of its own goes over the open dialog.
        nested = DialogParentWindow();
        uitest::WithModal([&] { Control<QPushButton>(modal, 1278)->click(); }, [&](QWidget* list) {
            listParent = list->parentWidget();
            Control<QPushButton>(list, 2)->click();
        });
        Control<QLineEdit>(modal, 1318)->setText(QStringLiteral("Я"));
        Control<QLineEdit>(modal, 1314)->setText(QStringLiteral("Буква"));
        uitest::WithModal([&] { Control<QPushButton>(modal, 1315)->click(); }, [&](QWidget* message) {
            messageParent = message->parentWidget();
            Control<QPushButton>(message, 1)->click();
        });
        // The comparison is made while the dialog is alive, and any other window is turned into
        // null. The later test for non-null therefore means that nested was the open dialog
        // itself.
        nested = nested == modal ? nested : nullptr;
        Control<QPushButton>(modal, 2)->click();
    });
    EXPECT_EQ(dialogParent, &main);
    EXPECT_NE(nested, nullptr);
    EXPECT_NE(listParent, nullptr);
    EXPECT_NE(messageParent, nullptr);
    QLabel preferred;
    // A parent that is passed in is taken as it is, even a label that was never shown, ahead of
    // the main window.
    EXPECT_EQ(DialogParentWindow(&preferred), &preferred);
}

} // namespace
