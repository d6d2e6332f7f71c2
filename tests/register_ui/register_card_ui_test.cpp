// The registration card offscreen: cards 227 and 228 for a new and an
// existing record (fields, captions, buttons), the clear buttons, the number,
// sum and date pickers, the value lists, the main-document picker of card
// 228, the control button, a refused start and, once the card's register
// operations are built, registering and loading through the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <set>

#include "common/printqstring.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "questions/ui/calculator.h"
#include "questions/ui/calendar.h"
#include "register/ui/listdogovorov.h"
#include "register/ui/listfrombase.h"
#include "register/ui/register.h"
#include "register/ui/registerui.h"
#include "document/tervikdoc.h"
#include "tests/register_ui/registeruitest.h"

namespace register_card_ui_test {

using reguitest::U;
using uitest::Click;
using uitest::Control;
using uitest::TypeKeys;
using uitest::WithModal;

// Ids of the entry fields. The tests of card 227 and card 228 both walk this list, one expecting
// every field and the other a subset, so a field missing here goes unchecked on both cards.
const int kEdits227[] = {1080, 1086, 1079, 1081, 1082, 1083, 1085, 1084, 1087, 1088, 1091, 1089, 1090};
// Ids of the "..." buttons, in the order of the fields above: 1182 fills 1080, 1206 fills 1086,
// 1188 fills 1084. A new pair belongs at the same position in both lists.
const int kPickers227[] = {1182, 1206, 1183, 1184, 1185, 1187, 1186, 1188, 1189, 1190, 1207, 1191, 1192};

// Whether a control would show with its window.
bool Shown(QWidget* dialog, int id)
{
    // Controls are found by object name, "id" plus the number. A control that does not exist gives
    // false just as a hidden one does, so a test that must tell the two apart calls findChild
    // itself.
    QWidget* widget = dialog->findChild<QWidget*>(QStringLiteral("id%1").arg(id));
    return widget && widget->isVisibleTo(dialog);
}

// Each test gets an empty register file and a template document, opens one or more cards on them
// with Show() and drives the controls by id. What the program says lands in the recorder, and what
// it stores is read back from the file at path.
class RegisterCardUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before a card is built: it switches the program, the settings folder, the
        // register owner and the register folder, which outlive a single test object.
        path = reguitest::PrepareRegister();
        ASSERT_FALSE(path.isEmpty());
        doc.documentKind = DocKindTemplate;
        doc.body.InitNewTemplate(DocKindTemplate);
    }
    void TearDown() override
    {
        // The runner is set for the whole process. Left in place, the one installed by the control
        // button test would answer in later tests instead of the settings dialog.
        SetControlSettingsRunner(nullptr);
        SetRegisterDbPath(QString());
    }

    // A recordId of -1 makes a new registration. A mainRecordId of 0 brings up card 227, another
    // one card 228 for a document that belongs to that record. The card is shown without exec(),
    // so the test keeps running and clicks it directly; only the dialogs it opens itself need
    // WithModal.
    std::unique_ptr<CRegister> Show(int recordId, int mainRecordId, int mode = 0)
    {
        auto card = std::make_unique<CRegister>(&doc, recordId, mainRecordId, mode, QString(), nullptr);
        card->show();
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand
        // in a function that returns the card.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card.get()));
        return card;
    }

    QString path;
    // The card is given a pointer to this document. Cards are locals of the test bodies, so they
    // are gone before the fixture's document is.
    CTervikDoc doc;
    // Collects the message texts and hands out the replies queued for questions, so that no
    // message box has to be clicked.
    MessageRecorder messages;
};

TEST_F(RegisterCardUiTest, NewMainRegistrationShowsEveryFieldWithoutDeleteTextAndControl)
{
    auto card = Show(-1, 0);
    EXPECT_EQ(card->windowTitle(), U("   Регистрация документа"));
    for (int id : kEdits227)
        EXPECT_TRUE(Shown(card.get(), id)) << id;
    for (int id : kPickers227)
        EXPECT_TRUE(Shown(card.get(), id)) << id;
    // The clear buttons have consecutive ids, thirteen for the thirteen fields.
    for (int id = 1193; id <= 1205; ++id)
        EXPECT_TRUE(Shown(card.get(), id)) << id;
    // Delete, Text and Control work on a stored record, which a new registration does not have
    // yet.
    for (int id : {6, 7, 8})
        EXPECT_FALSE(Shown(card.get(), id)) << id;
    EXPECT_TRUE(Shown(card.get(), 1));
    EXPECT_TRUE(Shown(card.get(), 2));
    // A new card already offers an end date, so the field is compared with the card's own text
    // rather than with a fixed date.
    EXPECT_EQ(card->Edit(1091)->text(), card->Card().EndDateText());
    // The captions of the card's template unless the register template names others.
    if (card->Card().LoadFieldCaptions().isEmpty()) {
        EXPECT_EQ(card->Caption(1105)->text(), U("Название документа"));
        EXPECT_EQ(card->Caption(1106)->text(), U("Контрагент"));
        EXPECT_EQ(card->Caption(1107)->text(), U("Предмет договора"));
    }
    // The same caption control reads differently on card 228, where the line names the main
    // document.
    EXPECT_EQ(card->Caption(1010)->text(), U("Статус контрагента"));
    // The "..." buttons carry their pictures.
    EXPECT_FALSE(Control<QToolButton>(card.get(), 1193)->icon().isNull());
    EXPECT_EQ(Control<QToolButton>(card.get(), 1206)->iconSize(), QSize(18, 16));
}

TEST_F(RegisterCardUiTest, SupplementaryCardShowsOnlyItsSixFields)
{
    auto card = Show(-1, 3);
    EXPECT_EQ(card->windowTitle(), U("   Регистрация документа"));
    // The fields card 228 keeps. The loop below walks all the fields of card 227 and expects shown
    // exactly for those in this set.
    const std::set<int> shown = {1080, 1086, 1079, 1082, 1083, 1090};
    for (int id : kEdits227) {
        EXPECT_EQ(Shown(card.get(), id), shown.count(id) == 1) << id;
        if (!shown.count(id)) {
            // Being hidden is not enough: a field that card 228 does not use must be disabled as
            // well, and the same goes for its picker below.
            EXPECT_FALSE(card->Edit(id)->isEnabled()) << id;
        }
    }
    for (int id : {1182, 1206, 1183, 1185, 1187, 1192})
        EXPECT_TRUE(Shown(card.get(), id)) << id;
    for (int id : {1184, 1186, 1188, 1189, 1190, 1191, 1207}) {
        EXPECT_FALSE(Shown(card.get(), id)) << id;
        EXPECT_FALSE(Control<QWidget>(card.get(), id)->isEnabled()) << id;
    }
    for (int id = 1193; id <= 1198; ++id)
        EXPECT_TRUE(Shown(card.get(), id)) << id;
    // Six fields need six clear buttons, 1193 to 1198. The next one must not exist at all, which
    // Shown() could not distinguish from hidden. The control button 8 is likewise absent from this
    // card.
    EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("id1199")), nullptr);
    EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("id8")), nullptr);
    EXPECT_EQ(card->Caption(1010)->text(), U("к документу"));
    EXPECT_EQ(card->Caption(1107)->text(), U("Содержание"));
    EXPECT_EQ(card->Caption(1105)->text(), U("Название"));
}

TEST_F(RegisterCardUiTest, ExistingRecordsKeepTheirTemplatesCaptionAndShowTheirButtonsInMode0)
{
    // The main record id chooses the card, and the mode decides whether the record's buttons show:
    // with main 0, mode 0 has them while modes 1 and 2 do not.
    struct Case {
        int main, mode;
        const char* title;
        bool buttons;
    } cases[] = {
        {0, 0, "Карточка документа", true},
        {0, 1, "Карточка документа", false},
        {0, 2, "Карточка документа", false},
        {4, 0, "Регистрация документа", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::to_string(c.mode));
        // The register is empty, so there is no record 12. Title and buttons have to follow from
        // the ids and the mode alone, without a loaded record.
        auto card = Show(12, c.main, c.mode);
        // An existing record's title comes without the three leading spaces that a new
        // registration's title has.
        EXPECT_EQ(card->windowTitle(), U(c.title));
        EXPECT_EQ(Shown(card.get(), 6), c.buttons);
        EXPECT_EQ(Shown(card.get(), 7), c.buttons);
        // Button 8 is looked at on card 227 only, since card 228 has none.
        if (c.main == 0) {
            EXPECT_EQ(Shown(card.get(), 8), c.buttons);
        }
    }
}

TEST_F(RegisterCardUiTest, ClearButtonsEmptyTheirRowAndTakeTheFocus)
{
    // The same button id serves another field on the other card: 1196 clears 1081 on card 227 but
    // 1082 on card 228, because card 228 numbers its six buttons without gaps.
    struct Case {
        int main, clear, edit;
    } cases[] = {
        {0, 1193, 1080}, {0, 1194, 1086}, {0, 1196, 1081}, {0, 1197, 1082}, {0, 1198, 1083}, {0, 1199, 1085},
        {0, 1200, 1084}, {0, 1203, 1091}, {0, 1205, 1090}, {5, 1196, 1082}, {5, 1197, 1083}, {5, 1198, 1090},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.main) + " " + std::to_string(c.clear));
        auto card = Show(-1, c.main);
        // hasFocus() is true only in the active window, so the focus check further down depends on
        // this.
        card->activateWindow();
        QLineEdit* edit = card->Edit(c.edit);
        edit->setFocus();
        TypeKeys(edit, U("Текст 12"));
        ASSERT_FALSE(edit->text().isEmpty());
        // The document name is no target of any row here; its text is kept to show that a clear
        // button leaves other fields alone.
        const QString other = card->Edit(1079)->text();
        Click(card.get(), c.clear);
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_TRUE(edit->hasFocus());
        if (c.edit != 1079) {
            EXPECT_EQ(card->Edit(1079)->text(), other);
        }
    }
}

TEST(CapCardSum, CapsTheLeadingIntegerAndKeepsFractions)
{
    // The limits are 0 and 999999999. "1000000000" is cut to the upper one and "-5" raised to 0,
    // while "-0" is not below zero and stays. Twenty nines exceed 64 bits and must still end at
    // the cap instead of wrapping. Text within the limits comes back untouched, as "12,5" does,
    // and so does text without a number; once the cap applies the fraction is dropped, so "
    // 2000000000,1" gives "999999999".
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"12500", "12500"},        {"999999999", "999999999"}, {"1000000000", "999999999"},
        {"99999999999999999999", "999999999"}, {"-5", "0"},   {"-0", "-0"},
        {"12,5", "12,5"},          {"", ""},                   {"abc", "abc"},
        {" 2000000000,1", "999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(CapCardSum(U(c.in)), U(c.out));
    }
}

TEST_F(RegisterCardUiTest, CalculatorPickersWriteTheNumberAndCapSums)
{
    struct Case {
        int picker, edit;
        // Key ids as OnCalculatorKey takes them: 1 to 9 are the digits, 19 enters the final 0 of
        // 1234567890, 20 the comma of "12,5", and 11 before 5 gives "-5".
        std::vector<int> keys;
        const char* text;
    } cases[] = {
        // 1 2 3 4 5 6 7 8 9 0: above the cap of a debt, a price as it is.
        {1189, 1087, {16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19}, "999999999"},
        {1188, 1084, {16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19}, "1234567890"},
        {1188, 1084, {16, 1, 2, 20, 5}, "12,5"},
        // A price is never turned into another sum: OK reads it.
        {1188, 1084, {16, 11, 5}, "-5"},
        {1189, 1087, {16, 11, 5}, "0"},
        {1190, 1088, {16, 1, 2, 20, 5}, "12,5"},
        // The number itself is not capped.
        {1182, 1080, {16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19}, "1234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh card for each row, so that a value written by the previous picker cannot pass
        // for this one's.
        auto card = Show(-1, 0);
        // The click does not return until the calculator has closed, so the first function opens
        // it and the second works on it meanwhile. An ASSERT in the second function leaves only
        // that function, not the test.
        WithModal([&] { Click(card.get(), c.picker); },
                  [&](QWidget* modal) {
                      auto* calculator = qobject_cast<CCalculator*>(modal);
                      ASSERT_NE(calculator, nullptr);
                      EXPECT_EQ(calculator->parentWidget(), card.get());
                      for (int key : c.keys)
                          calculator->OnCalculatorKey(key);
                      Click(calculator, 1);
                  });
        // The same keys end differently by field: -5 becomes 0 in the debt field 1087 but stays -5
        // in the price field 1084.
        EXPECT_EQ(card->Edit(c.edit)->text(), U(c.text));
    }
}

TEST_F(RegisterCardUiTest, DatePickerWritesTheTextAndTheDateAndClearingKeepsTheDate)
{
    auto card = Show(-1, 0);
    WithModal([&] { Click(card.get(), 1206); },
              [&](QWidget* modal) {
                  auto* calendar = qobject_cast<CCalendar*>(modal);
                  ASSERT_NE(calendar, nullptr);
                  // A leap day, which exists in 2024 only because the year divides by four; a date
                  // rebuilt with a wrong month length would not survive the comparison below.
                  calendar->Calendar()->setSelectedDate(QDate(2024, 2, 29));
                  Click(calendar, 1);
              });
    // Only the year is looked for, so this check does not tie the picker to one date format. The
    // exact day is checked on the card's own date.
    EXPECT_TRUE(card->Edit(1086)->text().contains(U("2024"))) << card->Edit(1086)->text().toStdString();
    EXPECT_EQ(card->Card().date.date(), QDate(2024, 2, 29));
    // The clear button empties the text and nothing else. The card's date keeps the picked day, so
    // an empty field does not mean that the date behind it is empty.
    Click(card.get(), 1194);
    EXPECT_TRUE(card->Edit(1086)->text().isEmpty());
    EXPECT_EQ(card->Card().date.date(), QDate(2024, 2, 29));

    WithModal([&] { Click(card.get(), 1207); },
              [&](QWidget* modal) {
                  auto* calendar = qobject_cast<CCalendar*>(modal);
                  ASSERT_NE(calendar, nullptr);
                  calendar->Calendar()->setSelectedDate(QDate(2025, 12, 31));
                  Click(calendar, 1);
              });
    EXPECT_EQ(card->Card().endDate.date(), QDate(2025, 12, 31));
    // Cancel leaves field and date alone.
    const QString before = card->Edit(1091)->text();
    // Button 2 is Cancel. The picker must write its result after OK only, otherwise merely opening
    // it would change the end date.
    WithModal([&] { Click(card.get(), 1207); }, [&](QWidget* modal) { Click(modal, 2); });
    EXPECT_EQ(card->Edit(1091)->text(), before);
    EXPECT_EQ(card->Card().endDate.date(), QDate(2025, 12, 31));
}

TEST_F(RegisterCardUiTest, ValueListsOfferTheValuesOfTheCardsKindOfRecord)
{
    // KontragentID 0 marks a main record; a supplementary one carries the id of its main record
    // there. That is why the id returned here is kept for the third row.
    const int main = regrows::AddRecord({{"Name", U("Аренда")}, {"Predmet", U("Помещение")}, {"KontragentID", 0}});
    // "&nbsp;" stands for an empty cell. It must not be offered as a value, so the Predmet list of
    // card 227 has one entry although there are two main records.
    regrows::AddRecord({{"Name", U("Заём")}, {"Predmet", U("&nbsp;")}, {"KontragentID", 0}});
    regrows::AddRecord({{"Name", U("Соглашение")}, {"Predmet", U("Цена")}, {"KontragentID", main}});
    struct Case {
        int main, picker, edit;
        QStringList offered;
        const char* pick;
        const char* caption; // the list's: the card's caption of the field
    } cases[] = {
        {0, 1183, 1079, {U("Аренда"), U("Заём")}, "Заём", "Список: Название документа"},
        {0, 1187, 1083, {U("Помещение")}, "Помещение", "Список: Предмет договора"},
        {main, 1183, 1079, {U("Соглашение")}, "Соглашение", "Список: Название"},
        {main, 1187, 1083, {U("Цена")}, "Цена", "Список: Содержание"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        auto card = Show(-1, c.main);
        WithModal([&] { Click(card.get(), c.picker); },
                  [&](QWidget* modal) {
                      auto* list = qobject_cast<CListFromBase*>(modal);
                      ASSERT_NE(list, nullptr);
                      EXPECT_EQ(list->windowTitle(), U(c.caption));
                      // Compared as a whole list, so an extra value, a missing one or another
                      // order fails. "Соглашение" must not turn up on card 227, nor "Аренда" on
                      // card 228.
                      EXPECT_EQ(reguitest::ListTexts(list->List()), c.offered);
                      ASSERT_TRUE(reguitest::ClickRow(list->List(), U(c.pick)));
                      Click(list, 1);
                  });
        EXPECT_EQ(card->Edit(c.edit)->text(), U(c.pick));
    }
}

TEST_F(RegisterCardUiTest, MainDocumentPickerSetsTheLineAndTheMainRecordButNotYetTheRegistration)
{
    const int first = regrows::AddContract(U("Договор займа"), U("12"), regrows::Day(2023, 3, 5), 12);
    const int second = regrows::AddContract(U("Аренда"), U("3"), regrows::Day(2022, 1, 10), 3);
    // The document starts out registered under the first contract, so that a picker writing
    // through too early would show in GetRegistration().
    doc.SetRegistration(first, U("12"), QDateTime(QDate(2023, 3, 5), QTime(0, 0)));

    auto card = Show(-1, first);
    WithModal([&] { Click(card.get(), 1185); },
              [&](QWidget* modal) {
                  auto* list = qobject_cast<CListDogovorov*>(modal);
                  ASSERT_NE(list, nullptr);
                  // The card's main record is the preselected line.
                  EXPECT_EQ(list->CurrentKey(), first);
                  // The list builds its line from name, number and date and starts it with a small
                  // letter: "Аренда", 3 and 10.01.2022 become "аренда №3 от 10.01.2022 г.".
                  ASSERT_TRUE(reguitest::ClickRow(list->List(), U("аренда №3 от 10.01.2022 г.")));
                  Click(list, 1);
              });
    EXPECT_EQ(card->Edit(1082)->text(), U("аренда №3 от 10.01.2022 г."));
    EXPECT_EQ(card->Card().mainRecordId, second);
    // The registration data change only when the card is saved.
    int id = 0;
    QDateTime date;
    // GetRegistration returns the number and fills id and date through its arguments, so id holds
    // the current main record only after this call.
    EXPECT_EQ(doc.GetRegistration(id, date), U("12"));
    EXPECT_EQ(id, first);
    // Leaving with Cancel drops the pick: the document still names the first contract.
    Click(card.get(), 2);
    EXPECT_EQ(doc.GetRegistration(id, date), U("12"));
    EXPECT_EQ(id, first);
}

TEST_F(RegisterCardUiTest, ControlButtonRunsTheControlSettingsOfTheRecord)
{
    {
        // Without a runner the control settings dialog comes up; Cancel changes nothing.
        auto card = Show(7, 0);
        WithModal([&] { Click(card.get(), 8); },
                  [&](QWidget* modal) {
                      EXPECT_EQ(modal->windowTitle(), U("Установка контроля"));
                      Click(modal, 2);
                  });
        EXPECT_EQ(card->Card().controlChanged, 0);
        EXPECT_TRUE(card->isVisible());
    }
    // Static, so that the function below can reach it without capturing anything.
    static struct {
        int calls = 0, recordId = 0, mode = -1;
        CTervikDoc* document = nullptr;
        QWidget* parent = nullptr;
    } seen;
    // A static keeps its values when the test is run again in the same process, and the count
    // would then start above 0.
    seen = {};
    SetControlSettingsRunner([](CTervikDoc* document, int recordId, int mode, QWidget* parent) {
        ++seen.calls;
        seen.document = document;
        seen.recordId = recordId;
        seen.mode = mode;
        seen.parent = parent;
        // True reports that the settings were changed; the card passes it on as controlChanged. In
        // the first part, Cancel in the dialog leaves that at 0.
        return true;
    });
    auto card = Show(7, 0);
    Click(card.get(), 8);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.document, &doc);
    EXPECT_EQ(seen.recordId, 7);
    // The card's button asks for mode 1, whereas a control journal opens the same settings with
    // mode 0.
    EXPECT_EQ(seen.mode, 1);
    EXPECT_EQ(seen.parent, card.get());
    EXPECT_EQ(card->Card().controlChanged, 1);
    EXPECT_TRUE(card->isVisible());
}

TEST_F(RegisterCardUiTest, NewRegistrationOnAnUnusableRegisterDoesNotStart)
{
    // Set before the card is built, because the constructor already decides on the refusal and
    // reports it.
    doc.m_bRegisterDbMissing = 1;
    CRegister card(&doc, -1, 0, 0, QString(), nullptr);
    EXPECT_TRUE(card.RefusedToStart());
    EXPECT_EQ(messages.Texts().last(),
              U("Сохранение документов в реестре невозможно. Проверьте доступность файла реестра."));
    QTimer::singleShot(3000, &card, &QDialog::reject); // never left waiting
    // A refused card must end exec() by itself. If it did not, the timer would end it after three
    // seconds with the same result, so this line shows that the test goes on, not who ended the
    // card.
    EXPECT_EQ(card.exec(), QDialog::Rejected);
    // An existing record opens all the same.
    CRegister existing(&doc, 3, 0, 0, QString(), nullptr);
    EXPECT_FALSE(existing.RefusedToStart());
}

// ---- through the card's register operations -----------------------------------------------
// These need the card's saving and loading (register/registercard.cpp); until
// they are built, CRegisterCard::Save() answers Unavailable on a valid register
// and an existing record is not loaded, and the tests skip.

TEST_F(RegisterCardUiTest, RegistersAMainDocumentThroughCard227)
{
    auto card = Show(-1, 0);
    for (auto [id, text] : {std::pair{1080, "15"}, std::pair{1086, "01.02.2024"},
                            std::pair{1079, "Договор поставки"}, std::pair{1081, "ООО Ромашка"}}) {
        // A new card may come with fields already filled, and typing would add to that text.
        card->Edit(id)->clear();
        TypeKeys(card->Edit(id), U(text));
    }
    Click(card.get(), 1);
    // The outcome is known only after OK, so the skip has to follow the click.
    if (card->LastSaveOutcome() == CardSaveOutcome::Unavailable)
        GTEST_SKIP() << "the card's saving is not built yet";
    // The recorded messages are printed on failure, since a refused save explains itself there.
    ASSERT_EQ(card->LastSaveOutcome(), CardSaveOutcome::Saved) << messages.Texts().join(U("|")).toStdString();
    EXPECT_EQ(card->result(), QDialog::Accepted);
    EXPECT_EQ(card->Card().resultCode, 1);
    CDaoDatabase db;
    // The file is opened afresh, so the checks see what was stored and not what the card
    // remembers.
    ASSERT_TRUE(db.Open(path));
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(U("SELECT NumberS, Name, Kontragent, KontragentID, Date FROM book100009")));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.GetFieldText(0), U("15"));
    EXPECT_EQ(rs.GetFieldText(1), U("Договор поставки"));
    EXPECT_EQ(rs.GetFieldText(2), U("ООО Ромашка"));
    EXPECT_EQ(rs.GetFieldValue(3).toInt(), 0);
    // The date column is compared as a number, in the form regrows::Day gives.
    EXPECT_EQ(rs.GetFieldValue(4).toDouble(), regrows::Day(2024, 2, 1).toDouble());
}

TEST_F(RegisterCardUiTest, RegistersASupplementaryDocumentThroughCard228WithThePickedMainDocument)
{
    const int other = regrows::AddContract(U("Аренда"), U("3"), regrows::Day(2022, 1, 10), 3);
    const int main = regrows::AddContract(U("Договор займа"), U("12/А"), regrows::Day(2023, 3, 5), 12);
    // The card starts on the other contract, so a record under main can only come from the pick
    // and not from the id the card was opened with.
    auto card = Show(-1, other);
    WithModal([&] { Click(card.get(), 1185); },
              [&](QWidget* modal) {
                  auto* list = qobject_cast<CListDogovorov*>(modal);
                  ASSERT_NE(list, nullptr);
                  ASSERT_TRUE(reguitest::ClickRow(list->List(), U("договор займа №12/А от 05.03.2023 г.")));
                  Click(list, 1);
              });
    for (auto [id, text] : {std::pair{1080, "1"}, std::pair{1086, "10.03.2023"},
                            std::pair{1079, "Дополнительное соглашение"}}) {
        card->Edit(id)->clear();
        TypeKeys(card->Edit(id), U(text));
    }
    Click(card.get(), 1);
    if (card->LastSaveOutcome() == CardSaveOutcome::Unavailable)
        GTEST_SKIP() << "the card's saving is not built yet";
    ASSERT_EQ(card->LastSaveOutcome(), CardSaveOutcome::Saved) << messages.Texts().join(U("|")).toStdString();
    int id = 0;
    QDateTime date;
    // After saving, the document does take over the picked main document, the counterpart of the
    // picker test that cancels.
    EXPECT_EQ(doc.GetRegistration(id, date), U("12/А"));
    EXPECT_EQ(id, main);
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(U("SELECT NumberS, vtorNum, Name FROM book100009 WHERE KontragentID=?"), {main}));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    // A supplementary record takes NumberS from its main document, here "12/А"; the number typed
    // on the card, "1", goes to vtorNum.
    EXPECT_EQ(rs.GetFieldText(0), U("12/А"));
    EXPECT_EQ(rs.GetFieldText(1), U("1"));
    EXPECT_EQ(rs.GetFieldText(2), U("Дополнительное соглашение"));
}

TEST_F(RegisterCardUiTest, ExistingRecordShowsItsFieldsWithoutBlankCellMarkers)
{
    // Name and NF hold the blank cell marker and must come out as empty fields, not as the text
    // "&nbsp;". The number "7/Б" shows that it is text, and a price of 0 is a real value that
    // shows as "0,00".
    const int id = regrows::AddRecord({{"NumberS", U("7/Б")}, {"Date", regrows::Day(2023, 4, 1)}, {"KontragentID", 0},
                                       {"Name", U("&nbsp;")}, {"Kontragent", U("ООО Ромашка")}, {"Price", 0},
                                       {"Deb", 1500}, {"NF", U("&nbsp;")}});
    auto card = Show(id, 0);
    if (!card->Card().loaded)
        GTEST_SKIP() << "the card's loading is not built yet";
    EXPECT_EQ(card->Edit(1080)->text(), U("7/Б"));
    EXPECT_EQ(card->Edit(1086)->text(), U("01.04.2023"));
    EXPECT_TRUE(card->Edit(1079)->text().isEmpty());
    EXPECT_EQ(card->Edit(1081)->text(), U("ООО Ромашка"));
    EXPECT_EQ(card->Edit(1084)->text(), U("0,00"));
    EXPECT_EQ(card->Edit(1087)->text(), U("1500"));
    EXPECT_TRUE(card->Edit(1090)->text().isEmpty());
}

TEST_F(RegisterCardUiTest, TextButtonAsksForTheRecordsTextAndClosesTheCard)
{
    const int id = regrows::AddContract(U("Договор"), U("1"), regrows::Day(2023, 4, 1), 1);
    auto card = Show(id, 0);
    if (!card->Card().loaded)
        GTEST_SKIP() << "the card's loading is not built yet";
    Click(card.get(), 7);
    // Asking for the text ends the dialog as rejected. A caller must therefore look at resultCode
    // 2187 and textRecordId, because the dialog result alone looks like Cancel.
    EXPECT_EQ(card->result(), QDialog::Rejected);
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(card->Card().resultCode, 2187);
    EXPECT_EQ(card->Card().textRecordId, id);
}

TEST_F(RegisterCardUiTest, DeleteAsksAndKeepsAMainRecordThatHasSupplementaryRecords)
{
    const int main = regrows::AddContract(U("Договор займа"), U("12"), regrows::Day(2023, 3, 5), 12);
    regrows::AddRecord({{"Name", U("Соглашение")}, {"KontragentID", main}});
    const int lone = regrows::AddContract(U("Аренда"), U("3"), regrows::Day(2022, 1, 10), 3);
    {
        auto card = Show(lone, 0);
        if (!card->Card().loaded)
            GTEST_SKIP() << "the card's loading is not built yet";
        // The reply is queued before the click, because the question is answered while the click
        // is still running. Without it the recorder would have no chosen answer to give.
        messages.QueueReply(MsgReply::No);
        Click(card.get(), 6);
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(regrows::RecordCount(), 3);
        messages.QueueReply(MsgReply::Yes);
        Click(card.get(), 6);
        EXPECT_FALSE(card->isVisible());
        EXPECT_EQ(card->result(), QDialog::Accepted);
        // Deletion has a code of its own, distinct from the 1 of a saved card. The count drops
        // from three records to two.
        EXPECT_EQ(card->Card().resultCode, 2188);
        EXPECT_EQ(regrows::RecordCount(), 2);
    }
    auto card = Show(main, 0);
    // Even with a Yes waiting the main record stays, since "Соглашение" still refers to it;
    // deleting it would leave that record without its main document.
    messages.QueueReply(MsgReply::Yes);
    Click(card.get(), 6);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->Card().resultCode, 0);
    EXPECT_EQ(regrows::RecordCount(), 2);
}

TEST_F(RegisterCardUiTest, AnUnreadableDateKeepsTheCardOpenWithItsTexts)
{
    auto card = Show(-1, 0);
    card->Edit(1086)->clear();
    TypeKeys(card->Edit(1086), U("вчера"));
    TypeKeys(card->Edit(1079), U("Договор"));
    Click(card.get(), 1);
    if (card->LastSaveOutcome() == CardSaveOutcome::Unavailable)
        GTEST_SKIP() << "the card's saving is not built yet";
    EXPECT_EQ(card->LastSaveOutcome(), CardSaveOutcome::StaysOpen);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(messages.Texts().last(), U("Введите дату документа"));
    EXPECT_EQ(card->Edit(1086)->text(), U("вчера"));
    // This field was not cleared before typing, so the text may follow one the card offered; only
    // its end is compared.
    EXPECT_TRUE(card->Edit(1079)->text().endsWith(U("Договор")));
    EXPECT_EQ(regrows::RecordCount(), 0);
}

// A price from the calculator below zero stays as it was computed, and OK
// refuses it with the words every place that takes a sum says; nothing is
// saved and the card stays open.
TEST_F(RegisterCardUiTest, APriceBelowZeroFromTheCalculatorIsRefusedByOk)
{
    auto card = Show(-1, 0);
    for (auto [id, text] : {std::pair{1080, "15"}, std::pair{1086, "01.02.2024"}}) {
        card->Edit(id)->clear();
        TypeKeys(card->Edit(id), U(text));
    }
    WithModal([&] { Click(card.get(), 1188); },
              [&](QWidget* modal) {
                  auto* calculator = qobject_cast<CCalculator*>(modal);
                  ASSERT_NE(calculator, nullptr);
                  for (int key : {16, 11, 5})
                      calculator->OnCalculatorKey(key);
                  Click(calculator, 1);
              });
    // If the calculator had written something else, the refusal below would be about another sum,
    // so the test stops here.
    ASSERT_EQ(card->Edit(1084)->text(), U("-5"));
    Click(card.get(), 1);
    if (card->LastSaveOutcome() == CardSaveOutcome::Unavailable)
        GTEST_SKIP() << "the card's saving is not built yet";
    EXPECT_EQ(card->LastSaveOutcome(), CardSaveOutcome::StaysOpen);
    EXPECT_TRUE(card->isVisible());
    ASSERT_FALSE(messages.Texts().isEmpty());
    EXPECT_EQ(messages.Texts().last(),
              U("«-5» не подходит как сумма для поля «Цена»: сумма не бывает меньше нуля.\n\n"
                "Введите сумму от 0 до 999 999 999 999,99, например 1 234,56."));
    // The refused sum stays in the field as it was and is neither emptied nor raised to 0, so the
    // user can correct it.
    EXPECT_EQ(card->Edit(1084)->text(), U("-5"));
    EXPECT_EQ(regrows::RecordCount(), 0);
}

// An end date the card cannot read is refused with the date fields' message,
// the field keeping the focus with its text selected, and nothing is saved;
// once it reads (or is left empty) the card saves it.
TEST_F(RegisterCardUiTest, AnUnreadableEndDateIsRefusedAndKeepsTheFocus)
{
    auto card = Show(-1, 0);
    card->activateWindow();
    // Focus and selection are checked further down and need an active window, hence a wait and not
    // just the request.
    ASSERT_TRUE(QTest::qWaitForWindowActive(card.get()));
    for (auto [id, text] : {std::pair{1080, "15"}, std::pair{1086, "01.02.2026"}}) {
        card->Edit(id)->clear();
        TypeKeys(card->Edit(id), U(text));
    }
    // "01.10.2026" typed over the day of the end date the card offers.
    QLineEdit* end = card->Edit(1091);
    const QString offered = end->text();
    // Ten characters, as in dd.MM.yyyy. The next steps rely on it: the first two are the day.
    ASSERT_EQ(offered.size(), 10);
    end->setFocus(Qt::MouseFocusReason);
    // Only the day is selected, so typing replaces it and the rest remains: with "31.12.2026"
    // offered, the field ends up as "01.10.2026.12.2026".
    end->setSelection(0, 2);
    TypeKeys(end, U("01.10.2026"));
    const QString unreadable = U("01.10.2026") + offered.mid(2);
    ASSERT_EQ(end->text(), unreadable);
    Click(card.get(), 1);
    ASSERT_FALSE(messages.Texts().isEmpty());
    EXPECT_EQ(messages.Texts().last(), U("\"%1\" не является датой.\nВведите дату, например: %2.")
                                           .arg(unreadable, QDate::currentDate().toString(U("dd.MM.yyyy"))));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(regrows::RecordCount(), 0);
    // The focus may come back a little after the message has closed, so it is polled for rather
    // than read once.
    EXPECT_TRUE(uitest::WaitUntil([&] { return QApplication::focusWidget() == end; }));
    EXPECT_EQ(end->selectedText(), unreadable);

    struct Case {
        const char* typed;
        // An invalid QDate marks a row that must be refused. Such a row has to come before the one
        // that saves, since saving closes the card.
        QDate saved;
    } cases[] = {
        {"32.12.2026", QDate()},
        {"01.10.2026 г.", QDate(2026, 10, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each row so that the count of one below refers to this click alone.
        messages.Clear();
        TypeKeys(end, U(c.typed)); // over the selected text
        Click(card.get(), 1);
        if (!c.saved.isValid()) {
            EXPECT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(card->isVisible());
            // The refused text is selected again, which also lets the next row type over it
            // without clearing the field.
            EXPECT_EQ(end->selectedText(), U(c.typed));
            continue;
        }
        if (card->LastSaveOutcome() == CardSaveOutcome::Unavailable)
            GTEST_SKIP() << "the card's saving is not built yet";
        ASSERT_EQ(card->LastSaveOutcome(), CardSaveOutcome::Saved) << messages.Texts().join(U("|")).toStdString();
        CDaoDatabase db;
        ASSERT_TRUE(db.Open(path));
        CDaoRecordset rs(&db);
        ASSERT_TRUE(rs.Open(U("SELECT Date_contr FROM book100009")));
        ASSERT_EQ(rs.GetRecordCount(), 1);
        // The trailing " г." does not stop the date from being read: "01.10.2026 г." is stored as
        // 1 October 2026 in Date_contr.
        EXPECT_EQ(rs.GetFieldValue(0).toDouble(), regrows::Day(2026, 10, 1).toDouble());
    }
}

// An empty end date is no error: the card saves the end of this year.
TEST_F(RegisterCardUiTest, AnEmptyEndDateSavesTheEndOfThisYear)
{
    auto card = Show(-1, 0);
    // The document date has to be readable here, or the card would be refused for it before the
    // empty end date counts.
    card->Edit(1086)->clear();
    TypeKeys(card->Edit(1086), U("01.02.2026"));
    card->Edit(1091)->clear();
    Click(card.get(), 1);
    if (card->LastSaveOutcome() == CardSaveOutcome::Unavailable)
        GTEST_SKIP() << "the card's saving is not built yet";
    ASSERT_EQ(card->LastSaveOutcome(), CardSaveOutcome::Saved) << messages.Texts().join(U("|")).toStdString();
    CDaoDatabase db;
    ASSERT_TRUE(db.Open(path));
    CDaoRecordset rs(&db);
    ASSERT_TRUE(rs.Open(U("SELECT Date_contr FROM book100009")));
    ASSERT_EQ(rs.GetRecordCount(), 1);
    // The year is today's and not that of the document date typed above, so the expected day is
    // computed when the test runs.
    EXPECT_EQ(rs.GetFieldValue(0).toDouble(), regrows::Day(QDate::currentDate().year(), 12, 31).toDouble());
}

} // namespace register_card_ui_test
