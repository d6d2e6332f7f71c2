// "Установка контроля" and "Дата контроля" offscreen with real clicks and
// keys: the on and off states, the periods, the date picked in the month
// calendar (today refused), the task picked from the list, OK storing the
// record and its supplementary records, a failed write keeping the dialog
// open, "Текст" and "Карточка", and the two openers: the registration card
// and a control journal's row.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "common/printqstring.h"
#include "htmlview/ui/tervikview.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "platform/oledate.h"
#include "platform/recordset.h"
#include "register/ui/dlgcontrol.h"
#include "register/ui/listfrombase.h"
#include "register/ui/register.h"
#include "register/ui/registerui.h"
#include "document/tervikdoc.h"
#include "tests/register_ui/registeruitest.h"

namespace dlg_control_ui_test {

using reguitest::U;
using uitest::Click;
using uitest::Control;
using uitest::TypeKeys;
using uitest::WithModal;

// The document's today: Saturday 15 June 2024.
const QDate kToday(2024, 6, 15);

// Uses isVisibleTo rather than isVisible, so the answer concerns the control's own hidden flag
// within the dialog and does not depend on the dialog being on screen. A control that does not
// exist also gives false, so a negative check cannot tell a hidden button from a missing one.
bool Shown(QWidget* dialog, int id)
{
    QWidget* widget = dialog->findChild<QWidget*>(QStringLiteral("id%1").arg(id));
    return widget && widget->isVisibleTo(dialog);
}

// One row's control columns as read back from the register file. The default choice of -99 matches
// none of the values the tests expect, so a row that was not found fails the comparison instead of
// passing as "off" (0).
struct StoredControl {
    QDate setControl, nextControl;
    QString order;
    int choice = -99;
};

// Each test gets a register file and a document dated kToday, adds the records it needs, drives
// the dialog with clicks and then checks the file through Read, which goes past the dialog and its
// own idea of what was stored.
class DlgControlUiTest : public ::testing::Test {
protected:
    // ASSERT_FALSE ends the set-up when no register file could be prepared, and gtest then skips
    // the test body, so no test runs without a path.
    void SetUp() override
    {
        path = reguitest::PrepareRegister();
        ASSERT_FALSE(path.isEmpty());
        doc.documentKind = DocKindControl;
        doc.body.InitNewTemplate(DocKindTemplate);
        // The dialog takes its "today" from here and not from the clock. That is why the expected
        // texts can name fixed dates, such as 16.06.2024 as tomorrow.
        doc.creationTime = QDateTime(kToday, QTime(9, 15));
    }
    void TearDown() override
    {
        // The opener and the register path are set through free functions, so they would outlive
        // the fixture. Both are reset here, so that a later test does not call this test's opener
        // or open its file.
        SetArchivedTextOpener(nullptr);
        SetRegisterDbPath(QString());
    }

    // Dereferences the optional without a check, so it must be given a valid date. The braces in
    // calls such as Day({2024, 8, 30}) build the QDate.
    static QVariant Day(const QDate& day) { return *OleDateFromDate(day); }

    // A contract never on control.
    int AddOffRecord() { return regrows::AddRecord({{"Name", U("Договор")}, {"KontragentID", 0}, {"Choice", 0}}); }

    // A weekly contract with a supplementary record.
    int AddWeeklyWithSupplement()
    {
        // 30.08.2024 and 21.06.2024 are both Fridays, which is what the weekly wording "каждую
        // пятницу" is checked against. Choice 2 is the weekly period.
        const int id = regrows::AddRecord({{"Name", U("Договор")}, {"KontragentID", 0},
                                           {"Set_contr", Day({2024, 8, 30})}, {"Temp_contr", Day({2024, 6, 21})},
                                           {"Choice", 2}, {"m_Order", U("Сверка")}});
        // The main record's id in KontragentID is what makes this row its supplement; main records
        // carry 0 there. Choice starts at -1, so a later 0 or 1 proves that the dialog wrote to
        // this row too.
        supplement = regrows::AddRecord({{"KontragentID", id}, {"Choice", -1}});
        return id;
    }

    // Shows the dialog without running it modally, so the test keeps control and can look at the
    // dialog after OK or Cancel; the caller owns it. Tests that need the real openers use
    // WithModal instead.
    std::unique_ptr<CDlgControl> Show(int recordId, int fromCard)
    {
        auto dialog = std::make_unique<CDlgControl>(&doc, recordId, fromCard, nullptr);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    // Opens a database object of its own for each call, so the values come from the file and not
    // from anything the dialog holds. The column order in the SELECT must match the indexes 0 to 3
    // used below.
    StoredControl Read(int id)
    {
        CDaoDatabase db;
        EXPECT_TRUE(db.Open(path));
        CDaoRecordset rs(&db);
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT Set_contr, Temp_contr, m_Order, Choice FROM ")
                                + QuotedRegisterTable() + QStringLiteral(" WHERE BookID=?"),
                            {id}));
        // No such row: the default StoredControl goes back, with null dates and choice -99.
        if (rs.IsEOF())
            return {};
        // A number that is no date becomes a null QDate, which then fails a comparison with a real
        // day.
        const auto day = [&rs](int i) { return DateFromOleDate(rs.GetFieldValue(i).toDouble()).value_or(QDate()); };
        return {day(0), day(1), rs.GetFieldText(2), rs.GetFieldValue(3).toInt()};
    }

    // These four wrap the control ids that the tests read most: the schedule in words, the caption
    // of the task's group box, the task text and the box that switches control on.
    static QString Schedule(QWidget* dialog) { return Control<QLineEdit>(dialog, 1137)->text(); }
    static QString TaskCaption(QWidget* dialog) { return Control<QGroupBox>(dialog, 1139)->title(); }
    static QPlainTextEdit* Task(QWidget* dialog) { return Control<QPlainTextEdit>(dialog, 1138); }
    static QCheckBox* OnControl(QWidget* dialog) { return Control<QCheckBox>(dialog, 1321); }

    QString path;
    CTervikDoc doc;
    // Records the messages the dialog raises, so tests can compare their exact text and number.
    MessageRecorder messages;
    // Filled by AddWeeklyWithSupplement; it stays 0 in tests that do not call it.
    int supplement = 0;
};

// The same record is opened with fromCard 0 and then 1. Both passes end with Cancel, so the second
// starts from an unchanged record.
TEST_F(DlgControlUiTest, OpenedFromTheCardHidesTextAndCard)
{
    const int id = AddOffRecord();
    for (const int fromCard : {0, 1}) {
        SCOPED_TRACE(fromCard);
        auto dialog = Show(id, fromCard);
        EXPECT_EQ(dialog->windowTitle(), U("Установка контроля"));
        // Buttons 4 ("Текст") and 3 ("Карточка") are shown just for fromCard 0. The ids in the
        // loop below must be there in both cases.
        EXPECT_EQ(Shown(dialog.get(), 4), fromCard == 0);
        EXPECT_EQ(Shown(dialog.get(), 3), fromCard == 0);
        for (const int always : {1, 2, 1137, 1138, 1278, 1140, 1321, 1132, 1136})
            EXPECT_TRUE(Shown(dialog.get(), always)) << always;
        EXPECT_EQ(Control<QToolButton>(dialog.get(), 1278)->iconSize(), QSize(18, 16));
        EXPECT_EQ(Control<QToolButton>(dialog.get(), 1140)->iconSize(), QSize(15, 15));
        Click(dialog.get(), 2);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
}

// Follows one dialog from off to on, through the periods, off, on again and OK. The steps build on
// each other: the period and task chosen midway are what the stored row is checked for at the end.
TEST_F(DlgControlUiTest, TickingOnAndOffSwitchesTheControlsAndKeepsTheTask)
{
    const int id = AddOffRecord();
    auto dialog = Show(id, 0);
    QWidget* d = dialog.get();
    // Off: nothing to choose.
    EXPECT_FALSE(OnControl(d)->isChecked());
    EXPECT_EQ(OnControl(d)->text(), U("Установить контроль"));
    EXPECT_EQ(Schedule(d), U(" не действующий / снят с контроля "));
    EXPECT_EQ(TaskCaption(d), QString());
    // This id hides the record's id for the length of the loop; Read(id) further down means the
    // record again.
    for (const int id : {1278, 1140, 1138, 1132, 1133, 1134, 1135, 1136})
        EXPECT_FALSE(Control<QWidget>(d, id)->isEnabled()) << id;

    // On: once, tomorrow.
    QTest::mouseClick(OnControl(d), Qt::LeftButton);
    EXPECT_TRUE(OnControl(d)->isChecked());
    EXPECT_EQ(OnControl(d)->text(), U("На контроле"));
    EXPECT_TRUE(Control<QRadioButton>(d, 1132)->isChecked());
    // Ticking the box picks "once" and the day after the document's today: 15.06 plus one day is
    // 16.06.
    EXPECT_EQ(Schedule(d), U("16 июня 2024 года"));
    EXPECT_EQ(TaskCaption(d), U("Задание для контроля на 16.06.2024 г."));

    // Each period in words, the next date in the caption.
    const struct {
        // The end date is 16.06.2024, a Sunday in June, the third month of its quarter; hence
        // "каждое воскресенье", "16 числа" and "3 месяца". The first match from today on is that
        // same day for each period, so the caption does not change. The last row goes back to
        // 1134, and the rest of the test relies on the monthly period being selected.
        int radio;
        const char* schedule;
        const char* caption;
    } periods[] = {
        {1133, "каждое воскресенье до 16.06.2024 г.", "Задание для контроля на 16.06.2024 г."},
        {1134, "16 числа каждого месяца до 16.06.2024 г.", "Задание для контроля на 16.06.2024 г."},
        {1135, "16 числа 3 месяца каждого квартала до 16.06.2024 г.", "Задание для контроля на 16.06.2024 г."},
        {1136, "16-го июня каждого года до 16.06.2024 г.", "Задание для контроля на 16.06.2024 г."},
        {1134, "16 числа каждого месяца до 16.06.2024 г.", "Задание для контроля на 16.06.2024 г."},
    };
    for (const auto& p : periods) {
        SCOPED_TRACE(p.radio);
        QTest::mouseClick(Control<QRadioButton>(d, p.radio), Qt::LeftButton);
        EXPECT_TRUE(Control<QRadioButton>(d, p.radio)->isChecked());
        EXPECT_EQ(Schedule(d), U(p.schedule));
        EXPECT_EQ(TaskCaption(d), U(p.caption));
    }

    Task(d)->setFocus();
    TypeKeys(Task(d), U("Сверка"));
    // Unticking blanks the task and clears the period on screen, but the dialog remembers both:
    // ticking again must bring back "Сверка" and 1134.
    QTest::mouseClick(OnControl(d), Qt::LeftButton);
    EXPECT_EQ(Task(d)->toPlainText(), QString());
    EXPECT_FALSE(Control<QRadioButton>(d, 1134)->isChecked());
    EXPECT_EQ(TaskCaption(d), QString());
    QTest::mouseClick(OnControl(d), Qt::LeftButton);
    EXPECT_EQ(Task(d)->toPlainText(), U("Сверка"));
    EXPECT_TRUE(Control<QRadioButton>(d, 1134)->isChecked());

    Click(d, 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const StoredControl stored = Read(id);
    // The radio buttons map to Choice in order: 1132 stores 1, 1133 stores 2, 1134 stores 3 and
    // 1135 stores 4. Monthly was selected last, so 3 is expected.
    EXPECT_EQ(stored.choice, 3);
    EXPECT_EQ(stored.order, U("Сверка"));
    EXPECT_EQ(stored.setControl, kToday.addDays(1));
    EXPECT_EQ(stored.nextControl, kToday.addDays(1));
}

// Covers the end date picked in the calendar and the next date worked out from it, which may be
// earlier than the end date.
TEST_F(DlgControlUiTest, TheDateDialogRefusesTodayAndTakesALaterDay)
{
    const int id = AddOffRecord();
    auto dialog = Show(id, 0);
    QWidget* d = dialog.get();
    QTest::mouseClick(OnControl(d), Qt::LeftButton);
    // The first callable opens the modal dialog and the second works on it while it is open. An
    // ASSERT inside the second leaves that callable and not the test, so the checks after
    // WithModal still run.
    WithModal([&] { Click(d, 1278); },
              [&](QWidget* modal) {
                  auto* dateDialog = qobject_cast<CDlgDateContol*>(modal);
                  ASSERT_NE(dateDialog, nullptr);
                  EXPECT_EQ(dateDialog->windowTitle(), U("Дата контроля"));
                  EXPECT_EQ(dateDialog->parentWidget(), d);
                  QCalendarWidget* calendar = Control<QCalendarWidget>(dateDialog, 1218);
                  // The calendar opens on the date the settings hold at that moment, here
                  // tomorrow, which ticking the box has just set.
                  EXPECT_EQ(calendar->selectedDate(), kToday.addDays(1));
                  auto* days = calendar->findChild<QAbstractItemView*>();
                  ASSERT_NE(days, nullptr);
                  // Today: refused, the dialog stays.
                  QTest::keyClick(days, Qt::Key_Left);
                  // One key to the left is one day back, from 16 to 15 June. The calendar itself
                  // lets today be selected; the refusal comes with OK.
                  EXPECT_EQ(calendar->selectedDate(), kToday);
                  Click(dateDialog, 1);
                  EXPECT_EQ(messages.Texts(), QStringList{U("Выберите дату контроля позднее текущей даты")});
                  EXPECT_TRUE(dateDialog->isVisible());
                  // A week on (a Saturday): taken.
                  QTest::keyClick(days, Qt::Key_Down);
                  // One key down is a week on: 15 + 7 = 22 June.
                  EXPECT_EQ(calendar->selectedDate(), QDate(2024, 6, 22));
                  Click(dateDialog, 1);
                  EXPECT_FALSE(dateDialog->isVisible());
              });
    // Still the one refusal, so accepting 22 June raised no message.
    EXPECT_EQ(messages.Texts().size(), 1);
    EXPECT_EQ(Schedule(d), U("22 июня 2024 года"));
    EXPECT_EQ(TaskCaption(d), U("Задание для контроля на 22.06.2024 г."));
    QTest::mouseClick(Control<QRadioButton>(d, 1133), Qt::LeftButton);
    EXPECT_EQ(Schedule(d), U("каждую субботу до 22.06.2024 г."));
    // 22.06 is a Saturday, and so is today, 15.06. The weekly search counts today itself, so the
    // next control day is 15.06 and not 22.06, although today is refused as an end date.
    EXPECT_EQ(TaskCaption(d), U("Задание для контроля на 15.06.2024 г."));

    // Cancel in the date dialog keeps the date.
    WithModal([&] { Click(d, 1278); }, [&](QWidget* modal) { Click(modal, 2); });
    EXPECT_EQ(Schedule(d), U("каждую субботу до 22.06.2024 г."));

    Click(d, 1);
    const StoredControl stored = Read(id);
    // Set_contr holds the end date that was picked and Temp_contr the next control day, so here
    // they differ: 22.06 and 15.06.
    EXPECT_EQ(stored.setControl, QDate(2024, 6, 22));
    EXPECT_EQ(stored.nextControl, kToday);
    EXPECT_EQ(stored.choice, 2);
    EXPECT_EQ(stored.order, QString());
}

// Starts from a record on weekly control and takes it off, checking that the supplement follows
// its main record.
TEST_F(DlgControlUiTest, TakingOffStoresChoiceZeroForTheRecordAndItsSupplements)
{
    const int id = AddWeeklyWithSupplement();
    auto dialog = Show(id, 0);
    QWidget* d = dialog.get();
    EXPECT_TRUE(OnControl(d)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(d, 1133)->isChecked());
    EXPECT_EQ(Schedule(d), U("каждую пятницу до 30.08.2024 г."));
    EXPECT_EQ(Task(d)->toPlainText(), U("Сверка"));
    QTest::mouseClick(OnControl(d), Qt::LeftButton);
    Click(d, 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const StoredControl stored = Read(id);
    EXPECT_EQ(stored.choice, 0);
    EXPECT_EQ(stored.order, QString());
    // The end date survives taking the record off control. The next date does not stay at 21.06
    // but is set to the end date, 30.08.
    EXPECT_EQ(stored.setControl, QDate(2024, 8, 30));
    EXPECT_EQ(stored.nextControl, QDate(2024, 8, 30));
    // The supplement held -1 before, so 0 shows that it was written.
    EXPECT_EQ(Read(supplement).choice, 0);
}

// Makes the write fail at the supplement and checks that the main record keeps its old values as
// well, so the two are not left with different choices.
TEST_F(DlgControlUiTest, AFailedWriteKeepsTheDialogOpenAndCancelStoresNothing)
{
    const int id = AddWeeklyWithSupplement();
    {
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        // The trigger aborts an update of Choice just for the supplement's row; an update of the
        // main record would pass it. The table is named outright here, and it has to be the one
        // QuotedRegisterTable gives, or the trigger would not fire on the dialog's write.
        ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF Choice ON book100009 "
                                              "WHEN OLD.BookID = %1 BEGIN SELECT RAISE(ABORT, 'no'); END")
                                   .arg(supplement)));
    }
    auto dialog = Show(id, 0);
    QWidget* d = dialog.get();
    // Monthly would store 3, so the 2 read back below shows that nothing was written.
    QTest::mouseClick(Control<QRadioButton>(d, 1134), Qt::LeftButton);
    Click(d, 1);
    // The first line names the step that failed and the second gives the reason, with the
    // trigger's own text "no" in brackets.
    EXPECT_EQ(messages.Texts(), QStringList{U("Ошибка при изменени поля Choice подчиненных документов\nзначение нарушает ограничение таблицы (no)")});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Read(id).choice, 2);
    Click(d, 2);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Read(id).choice, 2);
    EXPECT_EQ(Read(id).order, U("Сверка"));
}

// The list offers tasks found in the register's records, so a second record with another task is
// added to have something to pick.
TEST_F(DlgControlUiTest, TheTaskIsPickedFromTheTasksUsedBefore)
{
    const int id = AddWeeklyWithSupplement();
    regrows::AddRecord({{"KontragentID", 0}, {"m_Order", U("Позвонить")}});
    auto dialog = Show(id, 0);
    QWidget* d = dialog.get();
    WithModal([&] { Click(d, 1140); },
              [&](QWidget* modal) {
                  auto* list = qobject_cast<CListFromBase*>(modal);
                  ASSERT_NE(list, nullptr);
                  EXPECT_EQ(list->windowTitle(), U("Список: Задание для контроля"));
                  EXPECT_TRUE(reguitest::ClickRow(list->List(), U("Позвонить")));
                  Click(list, 1);
              });
    // The picked task replaces "Сверка" in the edit and is not appended to it.
    EXPECT_EQ(Task(d)->toPlainText(), U("Позвонить"));
    Click(d, 1);
    EXPECT_EQ(Read(id).order, U("Позвонить"));
}

// "Текст" must close the settings without storing them and then hand the record's id to the
// opener.
TEST_F(DlgControlUiTest, TextEndsTheDialogAndOpensTheArchivedText)
{
    // Static, so that the lambda can use it without a capture. It keeps its contents between runs
    // in one process, hence the clear.
    static QList<int> opened;
    opened.clear();
    SetArchivedTextOpener([](int recordId) { opened << recordId; });
    const int id = AddWeeklyWithSupplement();
    // Starts as true, so the false expected below can come just from RunControlSettings.
    bool stored = true;
    WithModal([&] { stored = RunControlSettings(&doc, id, 0, nullptr); },
              [&](QWidget* modal) {
                  EXPECT_NE(qobject_cast<CDlgControl*>(modal), nullptr);
                  // A period is changed before leaving through "Текст"; the choice read back is
                  // still 2, so the change was dropped.
                  QTest::mouseClick(Control<QRadioButton>(modal, 1136), Qt::LeftButton);
                  Click(modal, 4);
              });
    EXPECT_FALSE(stored);
    EXPECT_EQ(opened, QList<int>{id});
    EXPECT_EQ(Read(id).choice, 2);
}

// Unlike "Текст", "Карточка" opens on top of the settings, and the settings are still open once
// the card is cancelled.
TEST_F(DlgControlUiTest, CardOpensTheRecordsRegistrationCard)
{
    const int id = AddWeeklyWithSupplement();
    auto dialog = Show(id, 0);
    WithModal([&] { Click(dialog.get(), 3); },
              [&](QWidget* modal) {
                  auto* card = qobject_cast<CRegister*>(modal);
                  ASSERT_NE(card, nullptr);
                  EXPECT_EQ(card->Card().recordId, id);
                  EXPECT_EQ(card->Card().mode, 1);
                  EXPECT_EQ(card->Card().document, &doc);
                  EXPECT_EQ(card->parentWidget(), dialog.get());
                  Click(card, 2);
              });
    EXPECT_TRUE(dialog->isVisible());
    Click(dialog.get(), 2);
}

// The way in from the registration card's control button, which must hide "Текст" and "Карточка"
// and tell the card whether anything was stored.
TEST_F(DlgControlUiTest, TheCardsControlButtonOpensTheSettingsWithoutTextAndCard)
{
    const int id = AddWeeklyWithSupplement();
    doc.documentKind = DocKindTemplate;
    CRegister card(&doc, id, 0, 0, QString(), nullptr);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    // Cancel has to come first: it expects the choice still to be 2 and controlChanged 0. After
    // the OK pass the row holds 4 and the flag is 1.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        WithModal([&] { Click(&card, 8); },
                  [&](QWidget* modal) {
                      ASSERT_NE(qobject_cast<CDlgControl*>(modal), nullptr);
                      EXPECT_EQ(modal->parentWidget(), &card);
                      EXPECT_FALSE(Shown(modal, 4));
                      EXPECT_FALSE(Shown(modal, 3));
                      QTest::mouseClick(Control<QRadioButton>(modal, 1135), Qt::LeftButton);
                      Click(modal, ok ? 1 : 2);
                  });
        EXPECT_EQ(card.Card().controlChanged, ok ? 1 : 0);
        EXPECT_EQ(Read(id).choice, ok ? 4 : 2);
    }
    card.reject();
}

// The way in from a control journal: the record's id is enough to open the settings, and "Текст"
// is offered because no card lies beneath.
TEST_F(DlgControlUiTest, AControlJournalRowOpensTheSettingsOfItsRecord)
{
    const int id = AddWeeklyWithSupplement();
    CTervikView view(&doc);
    WithModal([&] { RegisterCardKontr(view, id, 0); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<CDlgControl*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  EXPECT_NE(dialog->parentWidget(), nullptr);
                  EXPECT_EQ(dialog->Settings().recordId, id);
                  EXPECT_TRUE(Shown(dialog, 4));
                  // "Once" stores 1. The supplement goes from -1 to 1 too, so switching the period
                  // reaches supplements just as taking off control does.
                  QTest::mouseClick(Control<QRadioButton>(dialog, 1132), Qt::LeftButton);
                  Click(dialog, 1);
              });
    EXPECT_EQ(Read(id).choice, 1);
    EXPECT_EQ(Read(supplement).choice, 1);
}

} // namespace dlg_control_ui_test
