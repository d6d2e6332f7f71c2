// "Фильтр реестра" offscreen with real clicks and key presses, on an extract
// document of the test's own over a register file of its own: what the
// dialog shows of the stored criteria, switching a criterion off and on, the
// value list, calculator and calendar pickers, OK and Cancel, a typed end
// date that cannot be read, the labels that follow the register template,
// "Параметры...", and the extract composed again after OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "common/printqstring.h"
#include "model/body.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "platform/archive.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "questions/ui/calculator.h"
#include "questions/ui/calendar.h"
#include "register/registerfilter.h"
#include "register/registerservices.h"
#include "register/ui/filterdogovorov.h"
#include "register/ui/listfrombase.h"
#include "register/ui/registerui.h"
#include "composer/composer.h"
#include "document/tervikdoc.h"
#include "tests/register_ui/registeruitest.h"

namespace filterdogovorov_test {

using reguitest::U;
using uitest::Click;
using uitest::Control;
using uitest::TypeKeys;
using uitest::WithModal;

// The OLE date number the filter page holds in real1 and real2. An invalid date gives 0.0 instead
// of failing, so callers must pass real days.
double Day(int year, int month, int day) { return OleDateFromDate(QDate(year, month, day)).value_or(0.0); }

// The criteria live in the headers of page 0's paragraphs. Tests set them through Variable before
// Show, or change the dialog and read them back after OK. Three records back this up: two
// contracts and one agreement that belongs to the first.
class FilterDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(reguitest::PrepareRegister().isEmpty());
        // The extract: a register page titled as the extract, its filter page
        // empty, the period of 2024.
        doc.documentKind = DocKindRegister;
        // The year of this date is the period that Selected repeats in its own query.
        doc.body.InitNewTemplate(DocKindRegister, QDate(2024, 6, 1));
        doc.SetTitle(U("Выписка из реестра"));
        CRaz* page = doc.body.dialogTree.GetRaz(0);
        ASSERT_NE(page, nullptr);
        // Variable does not check its index, so the twelve paragraphs are made sure of here.
        ASSERT_GE(page->paragraphs.GetSize(), 12);
        // A new page may bring values of its own. Clearing the fields that hold flags, texts,
        // bounds and sorting lets each test start with the criteria off and set just what it
        // needs.
        for (int i = 0; i < 12; ++i) {
            CPun& v = page->paragraphs[i].header;
            v.number = 0;
            v.text3.clear();
            v.val0 = v.val2 = v.val3 = 0;
            v.real1 = v.real2 = 0;
        }
        // The id is kept because the agreement below needs it as its KontragentID.
        const int lease = regrows::AddRecord({{"Name", U("Договор аренды")}, {"Kontragent", U("ООО «Ромашка»")},
                                              {"Price", 500}, {"Date", regrows::Day(2024, 2, 1)},
                                              {"KontragentID", 0}});
        ASSERT_GT(lease, 0);
        ASSERT_GT(regrows::AddRecord({{"Name", U("Договор займа")}, {"Kontragent", U("ИП Петров")}, {"Price", 900},
                                      {"Date", regrows::Day(2024, 3, 1)}, {"KontragentID", 0}}),
                  0);
        // Has the same counterparty as the lease, but a non-zero KontragentID. A query that forgot
        // to restrict itself to main records would list it along with the lease.
        ASSERT_GT(regrows::AddRecord({{"Name", U("Соглашение к аренде")}, {"Kontragent", U("ООО «Ромашка»")},
                                      {"Date", regrows::Day(2024, 2, 2)}, {"KontragentID", lease}}),
                  0);
    }
    void TearDown() override { SetRegisterDbPath(QString()); }

    // Returns a reference into the document, so assigning through it changes what the next dialog
    // reads. It needs the page that SetUp has checked.
    CPun& Variable(int index) { return doc.body.dialogTree.GetRaz(0)->paragraphs[index].header; }

    // Shown without a modal loop, so the test can go on clicking and inspect the document while
    // the dialog is open. The dialog works on the fixture's doc, where OK leaves its result.
    std::unique_ptr<CFilterDogovorov> Show()
    {
        auto dialog = std::make_unique<CFilterDogovorov>(doc, nullptr);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    static QLineEdit* Edit(QWidget* dialog, int id) { return Control<QLineEdit>(dialog, id); }
    // Asks for QAbstractButton, which covers check boxes and radio buttons alike.
    static bool Checked(QWidget* dialog, int id) { return Control<QAbstractButton>(dialog, id)->isChecked(); }

    // Replaces the edit's text as a user does: select all, then type.
    static void Retype(QWidget* dialog, int id, const QString& text)
    {
        QLineEdit* edit = Edit(dialog, id);
        // The old text is removed with a key press of its own, so an empty text leaves the edit
        // empty: typing nothing would not replace the selection.
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        uitest::PressKey(edit, Qt::Key_Delete);
        TypeKeys(edit, text);
    }

    // The contracts that the extract's filter selects in 2024, in its order.
    static QStringList Selected(const RegisterQuery& filter)
    {
        // Runs the composed filter against the real file, so a clause that looks right but does
        // not fit the table is caught.
        CDaoDatabase db;
        EXPECT_TRUE(OpenRegisterDb(db));
        CDaoRecordset rs(&db);
        // The period is half open: 1 January 2024 is in, 1 January 2025 is out. These two values
        // come first because their placeholders stand before the filter's in the statement.
        QVariantList values = {Day(2024, 1, 1), Day(2025, 1, 1)};
        values += filter.values;
        // The filter's SQL goes last because it begins with " AND" and may end in ORDER BY, after
        // which no further condition could follow.
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT Name FROM ") + QuotedRegisterTable() +
                                QStringLiteral(" WHERE Date>=? AND Date<? AND KontragentID=0 ") + filter.sql,
                            values));
        QStringList names;
        // The EXPECT above does not stop the function, so IsOpen keeps the loop from reading a
        // recordset that failed to open; the list is then empty.
        for (; rs.IsOpen() && !rs.IsEOF(); rs.MoveNext())
            names << rs.GetFieldValue(0).toString();
        return names;
    }

    CTervikDoc doc;
    MessageRecorder messages;
};

// Fills the page by hand and checks how stored values appear, then switches criteria off and on
// within the one dialog.
TEST_F(FilterDialogTest, OpensWithTheStoredCriteria)
{
    // A criterion's flag sits in the paragraph before its values: number of 0 goes with text3 of 1
    // (name), 1 with 2 (counterparty), 5 with the bounds in 6 (price), 6 with 7 (debt) and 8 with
    // the dates in 9.
    Variable(0).number = 1; // name on
    Variable(1).text3 = U("аренды");
    Variable(2).text3 = U("Ромашка"); // counterparty off, its text kept
    Variable(6).real1 = 100;            // price off, its bounds kept
    Variable(6).real2 = 200;
    Variable(8).number = 1; // end dates on
    Variable(9).real1 = Day(2024, 3, 5);
    Variable(9).real2 = Day(2024, 4, 6);
    Variable(9).val2 = 1; // the notes box, whatever its flag says
    // val3 selects the sort field and val0 the direction. 6 and 1 tick boxes 1138 and 1168, the
    // same pair that gives "ORDER BY PRICE DESC" in the next test.
    Variable(0).val3 = 6;
    Variable(0).val0 = 1;

    auto dialog = Show();
    EXPECT_EQ(dialog->windowTitle(), U("Фильтр реестра"));
    EXPECT_EQ(Edit(dialog.get(), 1032)->text(), U("аренды"));
    EXPECT_TRUE(Edit(dialog.get(), 1032)->isEnabled());
    EXPECT_TRUE(Checked(dialog.get(), 1321));
    // A text criterion that is off shows "all" instead of its kept text and is greyed, but its
    // picker button stays enabled, since picking a value is another way to switch the row on.
    EXPECT_EQ(Edit(dialog.get(), 1033)->text(), U(" < все > "));
    EXPECT_FALSE(Edit(dialog.get(), 1033)->isEnabled());
    EXPECT_TRUE(Control<QToolButton>(dialog.get(), 2081)->isEnabled());
    // With price off, the whole range from 0 to the largest price is shown and the kept 100 and
    // 200 stay out of sight.
    EXPECT_EQ(Edit(dialog.get(), 1169)->text(), U("0"));
    EXPECT_EQ(Edit(dialog.get(), 1170)->text(), U("999999999999,99")); // the largest price
    EXPECT_FALSE(Edit(dialog.get(), 1170)->isEnabled());
    EXPECT_EQ(Edit(dialog.get(), 1104)->text(), U("05 марта 2024"));
    EXPECT_EQ(Edit(dialog.get(), 1038)->text(), U("06 апреля 2024"));
    EXPECT_TRUE(Edit(dialog.get(), 1104)->isEnabled());
    EXPECT_TRUE(Checked(dialog.get(), 1331));
    EXPECT_TRUE(Checked(dialog.get(), 1138));
    EXPECT_TRUE(Checked(dialog.get(), 1168));
    EXPECT_FALSE(Control<QToolButton>(dialog.get(), 1177)->icon().isNull());
    EXPECT_EQ(Control<QToolButton>(dialog.get(), 1158)->iconSize(), QSize(18, 16));
    // Without "Реестр.adf" the labels keep their own texts.
    EXPECT_EQ(Control<QLabel>(dialog.get(), 1105)->text(), U("Название договора"));
    EXPECT_EQ(Control<QRadioButton>(dialog.get(), 1133)->text(), U("По названию договора"));

    // Switching a criterion on shows what it kept; off again remembers what
    // was typed, and on again brings that back.
    Click(dialog.get(), 1326);
    // The kept bounds come back as sums with two decimals: 100 becomes "100,00".
    EXPECT_EQ(Edit(dialog.get(), 1169)->text(), U("100,00"));
    EXPECT_EQ(Edit(dialog.get(), 1170)->text(), U("200,00"));
    Click(dialog.get(), 1322);
    EXPECT_EQ(Edit(dialog.get(), 1033)->text(), U("Ромашка"));
    // Replaces the kept "Ромашка". Off and on again must return "Лютик", so the memory follows the
    // typing and not the value the page was opened with.
    Retype(dialog.get(), 1033, U("Лютик"));
    Click(dialog.get(), 1322);
    EXPECT_EQ(Edit(dialog.get(), 1033)->text(), U(" < все > "));
    Click(dialog.get(), 1322);
    EXPECT_EQ(Edit(dialog.get(), 1033)->text(), U("Лютик"));
    // The end-date box greys the two date fields only.
    Click(dialog.get(), 1329);
    EXPECT_FALSE(Edit(dialog.get(), 1104)->isEnabled());
    EXPECT_FALSE(Edit(dialog.get(), 1038)->isEnabled());
    // The dates stay readable while greyed, unlike the text and price rows, which switch to their
    // "everything" texts.
    EXPECT_EQ(Edit(dialog.get(), 1104)->text(), U("05 марта 2024"));
}

// Goes the whole way from typing to result: OK stores the criterion on the page, the composer
// turns the page into a query and a caption, and the query is run on the file.
TEST_F(FilterDialogTest, OkStoresTheTypedCriterionAndTheExtractListsOnlyItsRows)
{
    // Left over from an earlier choice and switched off. It must survive OK and must not get into
    // the composed filter.
    Variable(1).text3 = U("старое");
    bool accepted = false;
    WithModal([&] { accepted = RunRegisterFilterDialog(doc, nullptr); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<CFilterDogovorov*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  Click(dialog, 1322);
                  // Part of the name in small letters. The contract's counterparty is «Ромашка»
                  // with a capital, so the final selection also shows that matching takes a
                  // fragment and ignores the case of Cyrillic letters.
                  Retype(dialog, 1033, U("ромашк"));
                  Click(dialog, 1138); // by price
                  Click(dialog, 1168);
                  Click(dialog, 1);
              });
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    // The counterparty's flag is in paragraph 1 and its text in paragraph 2; the name's flag in
    // paragraph 0 stays 0.
    EXPECT_EQ(Variable(1).number, 1);
    EXPECT_EQ(Variable(2).text3, U("ромашк"));
    EXPECT_EQ(Variable(0).number, 0);
    EXPECT_EQ(Variable(1).text3, U("старое")); // the name criterion stays off with its text
    EXPECT_EQ(Variable(0).val3, 6);
    EXPECT_EQ(Variable(0).val0, 1);

    // The extract composed again: its filter and caption come from the page.
    InstallComposer();
    // Installed before composing and removed straight after, so that later tests do not run with
    // these services in place.
    InstallRegisterFieldServices();
    CPageComposer composer(doc);
    const QString page = composer.ComposePageHtml(0);
    RemoveRegisterFieldServices();
    EXPECT_EQ(composer.composition.m_isRegisterExtract, 1);
    // The typed text is passed as a bound value for the question mark and does not appear in the
    // SQL. The name criterion is off, so it adds no condition.
    EXPECT_EQ(composer.composition.m_registerFilter.sql, U(" AND KONTRAGENT LIKE ? ORDER BY PRICE DESC"));
    EXPECT_TRUE(page.contains(U("контрагент:&nbsp;<b>ромашк</b>"))) << page.toStdString();
    // The loan is dropped by the counterparty and the agreement by its KontragentID, which leaves
    // the lease alone.
    EXPECT_EQ(Selected(composer.composition.m_registerFilter), QStringList{U("Договор аренды")});
}

// A box is ticked and a text typed, yet the page must hold neither: edits stay in the dialog until
// they are stored.
TEST_F(FilterDialogTest, CancelStoresNothing)
{
    auto dialog = Show();
    Click(dialog.get(), 1321);
    Retype(dialog.get(), 1032, U("займа"));
    Click(dialog.get(), 2);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Variable(0).number, 0);
    EXPECT_TRUE(Variable(1).text3.isEmpty());
}

// None of the criteria is switched on by hand here. Accepting a picker must fill the field and
// tick its row, and cancelling one must leave things as they were.
TEST_F(FilterDialogTest, PickersFillTheirRowAndSwitchItOn)
{
    auto dialog = Show();
    // The value list of main records.
    WithModal([&] { Click(dialog.get(), 2081); },
              [&](QWidget* modal) {
                  auto* list = qobject_cast<CListFromBase*>(modal);
                  ASSERT_NE(list, nullptr);
                  EXPECT_EQ(list->parentWidget(), dialog.get());
                  EXPECT_EQ(list->windowTitle(), U("Список: Контрагент"));
                  // Two contracts give two names, in alphabetical order; the agreement's repeated
                  // «Ромашка» does not show up a second time.
                  EXPECT_EQ(reguitest::ListTexts(list->List()), (QStringList{U("ИП Петров"), U("ООО «Ромашка»")}));
                  ASSERT_TRUE(reguitest::ClickRow(list->List(), U("ИП Петров")));
                  Click(list, 1);
              });
    EXPECT_EQ(Edit(dialog.get(), 1033)->text(), U("ИП Петров"));
    EXPECT_TRUE(Edit(dialog.get(), 1033)->isEnabled());
    EXPECT_TRUE(Checked(dialog.get(), 1322));

    // The calculator: its result kept within 0 and the largest price.
    WithModal([&] { Click(dialog.get(), 1150); },
              [&](QWidget* modal) {
                  auto* calculator = qobject_cast<CCalculator*>(modal);
                  ASSERT_NE(calculator, nullptr);
                  // Feeds the key codes straight to the calculator instead of clicking its
                  // buttons. The sum that comes out, 1234567890, is below the largest price and so
                  // arrives unchanged.
                  for (int key : {16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19})
                      calculator->OnCalculatorKey(key);
                  Click(calculator, 1);
              });
    EXPECT_EQ(Edit(dialog.get(), 1170)->text(), U("1234567890"));
    // The upper bound was picked, but the two bounds share box 1326, so the lower edit is enabled
    // as well.
    EXPECT_TRUE(Edit(dialog.get(), 1169)->isEnabled());
    EXPECT_TRUE(Checked(dialog.get(), 1326));
    // Cancel in a picker changes nothing.
    WithModal([&] { Click(dialog.get(), 1151); }, [&](QWidget* modal) { Click(modal, 2); });
    // The lower bound still shows 0, so the cancelled calculator did not write to it.
    EXPECT_EQ(Edit(dialog.get(), 1169)->text(), U("0"));

    // The calendar.
    WithModal([&] { Click(dialog.get(), 1159); },
              [&](QWidget* modal) {
                  auto* calendar = qobject_cast<CCalendar*>(modal);
                  ASSERT_NE(calendar, nullptr);
                  calendar->Calendar()->setSelectedDate(QDate(2024, 7, 15));
                  Click(calendar, 1);
              });
    EXPECT_TRUE(Checked(dialog.get(), 1329));
    EXPECT_TRUE(Edit(dialog.get(), 1104)->isEnabled());
    // Just the year is looked for in the text; the exact day is checked after OK through real2 of
    // paragraph 9.
    EXPECT_TRUE(Edit(dialog.get(), 1038)->text().contains(U("2024")));

    Click(dialog.get(), 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Variable(2).text3, U("ИП Петров"));
    // The lower bound was never picked and is stored as 0, as the field showed it.
    EXPECT_EQ(Variable(6).real1, 0);
    EXPECT_EQ(Variable(6).real2, 1234567890);
    EXPECT_EQ(Variable(9).real2, Day(2024, 7, 15));
    EXPECT_EQ(Variable(8).number, 1);
}

// The date fields accept typing, and OK reads them back: figures with dots and a day with the
// month in words both work.
TEST_F(FilterDialogTest, TypedEndDatesAreReadAndAnUnreadableOneKeepsTheDialogOpen)
{
    auto dialog = Show();
    Click(dialog.get(), 1329);
    Retype(dialog.get(), 1104, U("01.02.2024"));
    // February has no 31st, so the text has the right shape but is no date. The readable first
    // date does not save it: OK stores nothing and the flag stays 0.
    Retype(dialog.get(), 1038, U("31.02.2024"));
    Click(dialog.get(), 1);
    EXPECT_EQ(messages.Texts(), QStringList{U("Введите дату и/или время.")});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Variable(8).number, 0);

    // Cleared so that the empty list below speaks for the second OK alone.
    messages.Clear();
    // 2024 is a leap year, so 29 February exists. The trailing "г." must not get in the way.
    Retype(dialog.get(), 1038, U("29 февраля 2024 г."));
    Click(dialog.get(), 1);
    EXPECT_TRUE(messages.Texts().isEmpty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Variable(8).number, 1);
    EXPECT_EQ(Variable(9).real1, Day(2024, 2, 1));
    EXPECT_EQ(Variable(9).real2, Day(2024, 2, 29));
}

// Every key typed into a bound field lands: OK reads the bound whole, and a
// text that is no sum keeps the dialog open with the field named and the
// reason, storing nothing; a sum is stored as typed.
TEST_F(FilterDialogTest, BoundsAreTypedWholeAndReadWholeOnOk)
{
    // Prices take two digits after the comma and go up to 999999999999,99; debts are whole roubles
    // up to 999 999 999, so "1 000 000 000" is one too many. Spaces between digits are allowed,
    // which is why "1 5a00" is refused for its letter. A refusal is compared as a prefix, so a row
    // may give just the start of a long message.
    const struct {
        int edit;
        const char* typed;
        const char* refusal; // the start of the message, null: stored
    } cases[] = {
        {1169, "12,345", "«Цена договора от»: «12,345» не сумма: в нём больше двух цифр после запятой"},
        {1169, "1 5a00", "«Цена договора от»: «1 5a00» не сумма: в нём есть буквы"},
        {1171, "12.7", "«Долг контрагента от»: «12.7» не сумма: долг хранится в целых рублях"},
        {1172, "1e1", "«Долг контрагента до»: «1e1» не сумма: в нём есть буквы"},
        {1172, "210abc", "«Долг контрагента до»: «210abc» не сумма: в нём есть буквы"},
        {1171, "-", "«Долг контрагента от»: «-» не сумма: в нём нет цифр"},
        {1172, "1 000 000 000", "«Долг контрагента до»: «1 000 000 000» больше, чем может храниться. Введите сумму не "
                                "больше 999 999 999."},
        {1170, "1234567890123,45", "«Цена договора до»: «1234567890123,45» больше, чем может храниться."},
    };
    auto dialog = Show();
    // Both rows are switched on before the loop, so the flags that stay 0 below do so because OK
    // was refused and not because the boxes were off.
    Click(dialog.get(), 1326); // price and debt switched on
    Click(dialog.get(), 1327);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.Clear();
        Retype(dialog.get(), c.edit, U(c.typed));
        // Checked before OK: letters and surplus digits reach the edit and are not swallowed while
        // typing, so the message can quote the whole text.
        EXPECT_EQ(Edit(dialog.get(), c.edit)->text(), U(c.typed));
        Click(dialog.get(), 1);
        // An ASSERT, because front() on an empty list is not allowed. One message also means that
        // OK stops at the bad bound without adding others.
        ASSERT_EQ(messages.Texts().size(), 1);
        EXPECT_TRUE(messages.Texts().front().startsWith(U(c.refusal))) << messages.Texts().front().toStdString();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Variable(5).number, 0); // the price and debt flags
        EXPECT_EQ(Variable(6).number, 0);
        // Empties the bound, so that the next case is judged on its own field. An empty bound
        // raises no message, or the later cases would count more than one or see the wrong field
        // named.
        Retype(dialog.get(), c.edit, QString());
    }
    messages.Clear();
    Retype(dialog.get(), 1169, U("1500000,01"));
    // Comma and point both work as the decimal sign. The value is beyond the 32-bit range, so the
    // price has to be carried as a double on its whole way to the page.
    Retype(dialog.get(), 1170, U("3000000000.5"));
    Retype(dialog.get(), 1171, U("12"));
    Retype(dialog.get(), 1172, U("10 000 000")); // ten characters, eight digits
    Click(dialog.get(), 1);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Variable(5).number, 1);
    EXPECT_EQ(Variable(6).real1, 1500000.01);
    EXPECT_EQ(Variable(6).real2, 3000000000.5);
    EXPECT_EQ(Variable(6).number, 1);
    EXPECT_EQ(Variable(7).real1, 12);
    EXPECT_EQ(Variable(7).real2, 10000000);
}

// Some labels come from the column captions of the register template. The template is written to
// the data folder before the dialog is made, since the test expects the captions on the labels as
// soon as it is shown.
TEST_F(FilterDialogTest, LabelsFollowTheRegisterTemplate)
{
    CBody reg;
    reg.InitNewTemplate(DocKindRegister);
    CRaz* columns = reg.dialogTree.GetRaz(0);
    ASSERT_NE(columns, nullptr);
    // Twelve captions for the twelve columns the loop below fills; the two counts have to agree.
    // "Соглашение" takes the place of the name column's usual caption.
    const char* captions[] = {"№", "Дата", "Соглашение", "Контрагент", "Предмет", "Цена",
                              "Форма расчетов", "Долг контрагента", "Кредиторский долг", "Дата окончания",
                              "Ответственный", "Отметки/примечания"};
    for (int i = 0; i < 12; ++i)
        columns->paragraphs[i].header.text1 = U(captions[i]);
    {
        QFile file(g_dataFolders.GetRegisterTemplatePath(U("Реестр")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The archive is closed and the block then destroys the file, which closes it too, so the
        // template is completely written before the dialog looks for it.
        CArchive ar(&file, CArchive::store);
        reg.Serialize(ar);
        ar.Close();
    }
    auto dialog = Show();
    EXPECT_EQ(Control<QLabel>(dialog.get(), 1105)->text(), U("Соглашение"));
    // The caption is not pasted in as it stands: after "По" it appears in the dative and with a
    // small letter, "соглашению".
    EXPECT_EQ(Control<QRadioButton>(dialog.get(), 1133)->text(), U("По соглашению"));
    // These two labels keep their wording although the template calls the columns "Цена" and "№",
    // so not each caption is carried over.
    EXPECT_EQ(Control<QLabel>(dialog.get(), 1111)->text(), U("Цена договора от"));
    EXPECT_EQ(Control<QLabel>(dialog.get(), 1116)->text(), U("Номер договора"));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

// "Параметры..." stores the current choices like OK does, but the filter dialog goes on.
TEST_F(FilterDialogTest, ParametersStoresTheChoicesAndKeepsTheDialogOpen)
{
    auto dialog = Show();
    Click(dialog.get(), 1321);
    Retype(dialog.get(), 1032, U("займа"));
    // Whatever the parameters show is closed at once.
    QTimer closer;
    // The click on button 3 may not return while another modal dialog is open, so the closing has
    // to come from a timer that fires in that dialog's event loop. It repeats, which also deals
    // with several windows in a row.
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Leaves the filter dialog itself alone; closing it would spoil the check that it is still
        // open.
        if (modal && modal != dialog.get())
            modal->close();
    });
    closer.start();
    Click(dialog.get(), 3);
    // Stopped as soon as the click returns, so that it does not close windows during the remaining
    // steps.
    closer.stop();
    EXPECT_TRUE(dialog->isVisible());
    // Already on the page before OK is pressed, so a later Cancel would find these choices stored.
    EXPECT_EQ(Variable(0).number, 1);
    EXPECT_EQ(Variable(1).text3, U("займа"));
    EXPECT_EQ(Edit(dialog.get(), 1032)->text(), U("займа"));
    // OK afterwards ends the dialog as usual.
    Click(dialog.get(), 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

} // namespace filterdogovorov_test
