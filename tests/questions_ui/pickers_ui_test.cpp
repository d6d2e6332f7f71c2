// The pickers on screen (offscreen): the list, fragment and calculator dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCalendarWidget>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QDropEvent>
#include <memory>

#include "common/testenv.h"
#include "fields/numberwords.h"
#include "model/usersettings.h"
#include "model/datafolders.h"
#include "platform/notifier.h"
#include "questions/calculatormodel.h"
#include "questions/listfile.h"
#include "questions/ui/calculator.h"
#include "questions/ui/calendar.h"
#include "questions/calendartext.h"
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
    // A field without a label: the caption names the list.
    for (const QString& blank : {QString(), QStringLiteral("  ")})
        EXPECT_EQ(CListData(QStringLiteral("оргформа2"), QString(), blank).windowTitle(),
                  QStringLiteral("Список: оргформа"));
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

// Keys typed on the keyboard act as the keypad's buttons, wherever the focus is.
TEST_F(PickersUiTest, CalculatorTypedKeys)
{
    struct Case {
        const char* typed; // '<' is Backspace
        const char* expression;
    } const cases[] = {
        {"12+3", "12+3"},
        {"7*6=", "42"},
        {"1,5+1,5=", "3"},
        {"10/4=", "2,5"},
        {"123<<9", "19"},
        {"(2+3)*2=", "10"},
        {"5-7", "5-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CCalculatorModel model;
        model.SetInitialText(QString());
        CCalculator calculator(model);
        calculator.show();
        QApplication::setActiveWindow(&calculator);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&calculator));
        for (const char* p = c.typed; *p; ++p) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            if (*p == '<')
                QTest::keyClick(focus, Qt::Key_Backspace);
            else
                QTest::keyClick(focus, *p);
        }
        EXPECT_EQ(calculator.ExpressionField()->text(), QString::fromUtf8(c.expression));
        EXPECT_TRUE(calculator.isVisible());
    }

    // Enter evaluates first; a second Enter takes the result as OK does.
    CCalculatorModel model;
    model.SetInitialText(QStringLiteral("1500"));
    CCalculator calculator(model);
    calculator.show();
    QApplication::setActiveWindow(&calculator);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calculator));
    QTest::keyClick(QApplication::focusWidget(), '*');
    QTest::keyClick(QApplication::focusWidget(), '2');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(model.expression, QStringLiteral("3000"));
    EXPECT_TRUE(calculator.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(calculator.isVisible());
    EXPECT_EQ(calculator.result(), QDialog::Accepted);
    EXPECT_EQ(model.expression, QStringLiteral("3000"));
}

// OK takes only a number, read as the number formats read it under the
// regional settings: a result that is no finite number, an expression not
// evaluated yet or a number past what the formats hold is refused with a
// word, and the calculator stays open with its expression.
TEST_F(PickersUiTest, CalculatorOkTakesOnlyANumber)
{
    const CUserSettings savedSettings = g_userSettings;
    const struct {
        const char* typed;
        bool pointDecimal; // the settings' decimal separator is the point
        const char* expression; // nullptr: not compared
        const char* refusal; // nullptr: OK takes it
        double value;        // the number taken
    } cases[] = {
        {"45000/0=", false, "inf", "не конечное число", 0},
        {"0-45000/0=", false, "-inf", "не конечное число", 0},
        {"2+3", false, "2+3", "нажмите «=»", 0},
        {"999999999*999999999=", false, nullptr, "12 цифр", 0},
        {"10/4=", false, "2,5", nullptr, 2.5},
        {"0-5=", false, "-5", nullptr, -5},
        {"", false, "", nullptr, 0},
        // The point where the settings name it: 1/8 stays 0.125, not 125.
        {"1/8=", true, "0.125", nullptr, 0.125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        g_userSettings = CUserSettings();
        if (c.pointDecimal) {
            g_userSettings.decimalSeparator = u'.';
            g_userSettings.thousandsSeparator = u',';
        }
        messages.Clear();
        CCalculatorModel model;
        model.SetInitialText(QString());
        CCalculator calculator(model);
        calculator.show();
        for (const char* p = c.typed; *p; ++p)
            calculator.OnTypedKey(std::make_unique<QKeyEvent>(QEvent::KeyPress, 0, Qt::NoModifier,
                                                              QString(QLatin1Char(*p)))
                                      .get());
        if (c.expression) {
            EXPECT_EQ(model.expression, QString::fromUtf8(c.expression));
        }
        const QString shown = model.expression;
        calculator.findChild<QPushButton*>(QStringLiteral("id1"))->click();
        if (c.refusal) {
            EXPECT_TRUE(calculator.isVisible());
            EXPECT_NE(calculator.result(), QDialog::Accepted);
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().at(0).contains(QString::fromUtf8(c.refusal)))
                << messages.Texts().at(0).toStdString();
            EXPECT_EQ(calculator.ExpressionField()->text(), shown);
        } else {
            EXPECT_FALSE(calculator.isVisible());
            EXPECT_EQ(calculator.result(), QDialog::Accepted);
            EXPECT_TRUE(messages.Texts().isEmpty());
            EXPECT_DOUBLE_EQ(CParserNumbers::ReadWholeNumber(model.expression).Value(), c.value);
        }
    }
    g_userSettings = savedSettings;
}

// A key or a pasted text the calculator cannot read is refused with a word
// naming it, and the expression stays as it was; digits of another width are
// the digits they are; a pasted number is read whole by the one reader.
TEST_F(PickersUiTest, CalculatorSaysWhatItCannotRead)
{
    const struct {
        const char16_t* typed;   // keys, one character each
        const char16_t* pasted;  // then pasted (nullptr: nothing)
        const char* expression;  // the expression afterwards
        const char16_t* refused; // the character a message names (nullptr: none)
    } cases[] = {
        {u"2^", nullptr, "2", u"«^»"},
        {u"1e", nullptr, "1", u"«e»"},
        {u"1%", nullptr, "1", u"«%»"},
        {u"\uFF17\uFF10", nullptr, "70", nullptr},
        {u"5\u2212", nullptr, "5-", nullptr},
        {u"2*", u" 1 234,56", "2*1234,56", nullptr},
        {u"", u"1.234.567,89", "1234567,89", nullptr},
        {u"", u"(1+2)*3", "(1+2)*3", nullptr},
        {u"7", u"2^2000", "7", u"«^»"},
        {u"7", u"1e400", "7", u"«e»"},
        {u"7", u"\uFF12+\uFF13", "72+3", nullptr},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString() + " | " + (c.pasted ? QString::fromUtf16(c.pasted).toStdString() : ""));
        messages.Clear();
        CCalculatorModel model;
        model.SetInitialText(QString());
        CCalculator calculator(model);
        calculator.show();
        for (QChar ch : typed) {
            const QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            EXPECT_TRUE(calculator.OnTypedKey(&key));
        }
        if (c.pasted)
            calculator.PasteText(QString::fromUtf16(c.pasted));
        EXPECT_EQ(model.expression, QString::fromUtf8(c.expression));
        EXPECT_EQ(calculator.ExpressionField()->text(), QString::fromUtf8(c.expression));
        if (c.refused) {
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().at(0).contains(QString::fromUtf16(c.refused)))
                << messages.Texts().at(0).toStdString();
        } else {
            EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(u'|').toStdString();
        }
    }
    // Ctrl+V pastes the clipboard through the same reading.
    messages.Clear();
    CCalculatorModel model;
    model.SetInitialText(QString());
    CCalculator calculator(model);
    calculator.show();
    QApplication::clipboard()->setText(QStringLiteral("1e400"));
    const QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    EXPECT_TRUE(calculator.OnTypedKey(&paste));
    EXPECT_EQ(model.expression, QString());
    EXPECT_EQ(messages.Texts().size(), 1);
}

// A middle click on the expression pastes the selection, and a drop its
// text, through the same check as Ctrl+V: a text the calculator cannot read
// is refused with a word and neither shows nor is taken by OK.
TEST_F(PickersUiTest, CalculatorMiddleClickAndDropAreReadAsAPaste)
{
    const auto setSelection = [](const QString& text) {
        QClipboard* clipboard = QApplication::clipboard();
        clipboard->setText(text);
        if (clipboard->supportsSelection())
            clipboard->setText(text, QClipboard::Selection);
    };
    const auto drop = [](QWidget* target, const QString& text) {
        QMimeData data;
        data.setText(text);
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    };
    const struct {
        const char* text;
        bool byDrop;
        const char* expression; // after "21234,56" typed
        bool refused;
    } cases[] = {
        {"999abc", false, "21234,56", true},
        {"12abc", true, "21234,56", true},
        {"999", false, "21234,56999", false},
        {"+1", true, "21234,56+1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.byDrop ? " dropped" : " middle click"));
        messages.Clear();
        CCalculatorModel model;
        model.SetInitialText(QString());
        CCalculator calculator(model);
        calculator.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&calculator));
        for (QChar ch : QStringLiteral("21234,56")) {
            const QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            EXPECT_TRUE(calculator.OnTypedKey(&key));
        }
        QLineEdit* edit = calculator.ExpressionField();
        if (c.byDrop) {
            drop(edit, QString::fromUtf8(c.text));
        } else {
            setSelection(QString::fromUtf8(c.text));
            QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, edit->rect().center());
        }
        EXPECT_EQ(model.expression, QString::fromUtf8(c.expression));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.expression));
        EXPECT_EQ(messages.Texts().size(), c.refused ? 1 : 0) << messages.Texts().join(u'|').toStdString();
        if (c.refused) {
            // OK takes what the expression shows.
            calculator.accept();
            EXPECT_EQ(calculator.result(), QDialog::Accepted);
            EXPECT_EQ(model.expression, QString::fromUtf8(c.expression));
        }
    }
}

namespace {

// Enter (either key) on the day grid picks the day the arrows moved to, as OK
// does; Esc picks nothing.
TEST_F(PickersUiTest, EnterOnTheDayGridPicksTheDay)
{
    const struct {
        Qt::Key key;
        bool picked;
    } cases[] = {{Qt::Key_Return, true}, {Qt::Key_Enter, true}, {Qt::Key_Escape, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QString start = FormatCalendarDate(QDate(2024, 3, 1), false);
        CCalendar calendar(start);
        calendar.show();
        calendar.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&calendar));
        auto* grid = calendar.Calendar()->findChild<QTableView*>();
        ASSERT_NE(grid, nullptr);
        grid->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([grid] { return grid->hasFocus(); }, 5000));
        QTest::keyClick(grid, Qt::Key_Right);
        ASSERT_EQ(calendar.Calendar()->selectedDate(), QDate(2024, 3, 2));
        QTest::keyClick(grid, c.key);
        EXPECT_FALSE(calendar.isVisible());
        EXPECT_EQ(calendar.result(), c.picked ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(calendar.text, c.picked ? FormatCalendarDate(QDate(2024, 3, 2), false) : start);
    }
}

} // namespace

// The list dialog stays open while another program changes the same list:
// each button's change is made on what the file holds then, so the other
// program's values stay in the file, and the dialog shows them.
TEST_F(PickersUiTest, ListDialogKeepsAnotherProgramsValues)
{
    CValueList other;
    other.Open(QStringLiteral("Документ"));
    other.Append(QStringLiteral("Договор поставки"));
    CListData list(QStringLiteral("Документ"), QString(), QStringLiteral("Документ"));
    ASSERT_EQ(list.List()->count(), 1);
    auto shown = [&] {
        QStringList texts;
        for (int row = 0; row < list.List()->count(); ++row)
            texts << list.List()->item(row)->text();
        return texts;
    };
    auto typeInFragment = [](const QString& text) {
        OnNextModal([text](QWidget* fragment) {
            fragment->findChild<QPlainTextEdit*>(QStringLiteral("id1250"))->setPlainText(text);
            fragment->findChild<QPushButton*>(QStringLiteral("id1"))->click();
        });
    };

    ASSERT_TRUE(other.Append(QStringLiteral("А-документ")));
    typeInFragment(QStringLiteral("Б-документ"));
    list.OnAdd();
    CValueList stored;
    stored.Open(QStringLiteral("Документ"));
    EXPECT_EQ(stored.Values(), (QStringList{QStringLiteral("Договор поставки"), QStringLiteral("А-документ"),
                                            QStringLiteral("Б-документ")}));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("А-документ"), QStringLiteral("Б-документ"),
                                    QStringLiteral("Договор поставки")}));
    EXPECT_EQ(list.List()->currentItem()->text(), QStringLiteral("Б-документ"));

    // The other program deletes a value, the dialog changes another one.
    ASSERT_TRUE(other.RemoveFirst(QStringLiteral("Договор поставки")));
    list.List()->setCurrentRow(1);
    typeInFragment(QStringLiteral("Б-акт"));
    list.OnChange();
    stored.Open(QStringLiteral("Документ"));
    EXPECT_EQ(stored.Values(), (QStringList{QStringLiteral("А-документ"), QStringLiteral("Б-акт")}));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("А-документ"), QStringLiteral("Б-акт")}));

    // The other program adds a value, the dialog deletes one.
    ASSERT_TRUE(other.Append(QStringLiteral("Счёт")));
    messages.QueueReply(MsgReply::Yes);
    list.List()->setCurrentRow(0);
    list.OnDelete();
    stored.Open(QStringLiteral("Документ"));
    EXPECT_EQ(stored.Values(), (QStringList{QStringLiteral("Б-акт"), QStringLiteral("Счёт")}));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Б-акт"), QStringLiteral("Счёт")}));
}

// «Изменить» on a value the other program renamed or deleted meanwhile: the
// change is not dropped without a word; the user is asked whether to add the
// new text, «Да» adds it beside the other program's values, «Нет» leaves the
// file as the other program left it.
TEST_F(PickersUiTest, ListDialogAsksWhenTheChangedValueWasRenamedElsewhere)
{
    const struct Case {
        const char* what;
        bool renamed; // else deleted
        MsgReply reply;
        QStringList stored;
    } cases[] = {
        {"renamed, Да", true, MsgReply::Yes, {QStringLiteral("Договор купли"), QStringLiteral("Договор мены")}},
        {"renamed, Нет", true, MsgReply::No, {QStringLiteral("Договор купли")}},
        {"deleted, Да", false, MsgReply::Yes, {QStringLiteral("Договор мены")}},
        {"deleted, Нет", false, MsgReply::No, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // (a digit at the end of a list's name is not part of it)
        const QString name = QStringLiteral("Сделка ") + QChar(char16_t(u'А' + n++));
        CValueList other;
        other.Open(name);
        ASSERT_TRUE(other.Append(QStringLiteral("Договор поставки")));
        CListData list(name, QString(), QStringLiteral("Сделка"));
        ASSERT_EQ(list.List()->count(), 1);
        list.List()->setCurrentRow(0);

        if (c.renamed) {
            ASSERT_EQ(other.ReplaceAll(QStringLiteral("Договор поставки"), QStringLiteral("Договор купли")), 1);
        }
        else {
            ASSERT_TRUE(other.RemoveFirst(QStringLiteral("Договор поставки")));
        }
        messages.Clear();
        messages.QueueReply(c.reply);
        OnNextModal([](QWidget* fragment) {
            fragment->findChild<QPlainTextEdit*>(QStringLiteral("id1250"))->setPlainText(QStringLiteral("Договор мены"));
            fragment->findChild<QPushButton*>(QStringLiteral("id1"))->click();
        });
        list.OnChange();
        ASSERT_EQ(messages.Texts().size(), 1);
        EXPECT_TRUE(messages.Texts()[0].contains(QStringLiteral("другой программой")) &&
                    messages.Texts()[0].contains(QStringLiteral("Договор поставки")) &&
                    messages.Texts()[0].contains(QStringLiteral("Договор мены")))
            << messages.Texts()[0].toStdString();
        CValueList stored;
        stored.Open(name);
        EXPECT_EQ(stored.Values(), c.stored);
        // The dialog shows what the file holds.
        QStringList shown;
        for (int row = 0; row < list.List()->count(); ++row)
            shown << list.List()->item(row)->text();
        QStringList sorted = c.stored;
        sorted.sort();
        EXPECT_EQ(shown, sorted);
    }
}

// A value the list file cannot take (its folder's lock file refuses the
// write) is reported and stays in the dialog to be chosen: the field's text,
// one added and one changed; the file keeps what it held.
TEST_F(PickersUiTest, ListDialogKeepsWhatTheListFileCannotTake)
{
    CValueList seed;
    ASSERT_EQ(seed.Open(QStringLiteral("оргформа")), CValueList::State::Created);
    ASSERT_TRUE(seed.Append(QStringLiteral("АО")));
    const QString lock = g_dataFolders.fragmentsFolder + QString::fromLatin1(".tervik.lock");
    QFile::remove(lock);
    ASSERT_TRUE(QDir().mkdir(lock));

    CListData list(QStringLiteral("оргформа"), QStringLiteral("ИП"), QStringLiteral("Оргформа"));
    auto typeInto = [](const QString& shown, const QString& typed) {
        OnNextModal([shown, typed](QWidget* fragment) {
            auto* edit = fragment->findChild<QPlainTextEdit*>(QStringLiteral("id1250"));
            EXPECT_EQ(edit->toPlainText(), shown);
            edit->setPlainText(typed);
            fragment->findChild<QPushButton*>(QStringLiteral("id1"))->click();
        });
    };
    typeInto(QString(), QStringLiteral("ООО Анна"));
    list.OnAdd();
    EXPECT_EQ(list.List()->currentItem()->text(), QStringLiteral("ООО Анна"));
    list.List()->setCurrentItem(list.List()->findItems(QStringLiteral("АО"), Qt::MatchExactly).first());
    typeInto(QStringLiteral("АО"), QStringLiteral("ПАО"));
    list.OnChange();

    QStringList rows;
    for (int i = 0; i < list.List()->count(); ++i)
        rows << list.List()->item(i)->text();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("ИП"), QStringLiteral("ООО Анна"), QStringLiteral("ПАО")}));
    EXPECT_EQ(list.List()->currentItem()->text(), QStringLiteral("ПАО"));
    ASSERT_EQ(messages.Texts().size(), 3);
    for (const QString& text : messages.Texts())
        EXPECT_TRUE(text.contains(QStringLiteral("не удалось сохранить"))) << text.toStdString();
    ASSERT_TRUE(QDir().rmdir(lock));
    CValueList stored;
    stored.Open(QStringLiteral("оргформа"));
    EXPECT_EQ(stored.Values(), QStringList{QStringLiteral("АО")});
}
