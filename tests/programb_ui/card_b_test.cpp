// Program B's document card offscreen: Tab reaches every control in reading
// order (each value, then its calendar, calculator, list, text and clear
// buttons, then the command buttons), Space and Enter on a small button run
// it, Enter in a value still stores; a value field opens wide enough for its
// whole text, within the screen, and the template keeps its stored width.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <vector>
#include <iterator>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "library/bindertables.h"
#include "model/datafolders.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/appcontext.h"
#include "platform/database.h"
#include "platform/notifier.h"
#include "programb/bindernames.h"
#include "fields/numberwords.h"
#include "programb/cardmodel.h"
#include "programb/ui/dynamicdlgreg.h"
#include "programb/ui/treearchivefields.h"
#include "questions/questionpickers.h"
#include "questions/ui/questionsui.h"
#include "document/tervikdoc.h"

namespace card_b_test {

using uitest::Click;
using uitest::Control;
using uitest::S;
using uitest::TypeKeys;
using uitest::WithModal;

QString U(const char* text) { return QString::fromUtf8(text); }

// The pickers, answering with fixed values and recording what was asked.
class FakePickers : public IQuestionPickers {
public:
    FakePickers() : m_previous(SetQuestionPickers(this)) {}
    ~FakePickers() override { SetQuestionPickers(m_previous); }
    bool PickDate(QObject*, const QString&, QString& result) override
    {
        asked << QStringLiteral("date");
        result = U("1 марта 2024 г.");
        return true;
    }
    bool PickNumber(QObject*, const QString&, QString& result) override
    {
        asked << QStringLiteral("number");
        result = QStringLiteral("42");
        return true;
    }
    bool PickListValue(QObject*, const QString& listName, const QString&, const QString&, QString& result) override
    {
        asked << QStringLiteral("list ") + listName;
        result = U("Акт");
        return true;
    }
    QString ChoosePictureFile(QObject*) override { return QString(); }

    QStringList asked;

private:
    IQuestionPickers* m_previous;
};

class CardB : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppContext().SetProgram(ProgramId::B);
        doc.documentKind = DocKindRegister;
        SetStoredKind(doc.body, DocKindRegister);
        doc.body.dialogTree.sections.RemoveAll();
        CRaz& first = *doc.body.dialogTree.sections.Add();
        // The number (text), the date, then f1 … f4: a text, a list, a number
        // and a fixed text; the other definitions unused.
        const struct {
            const char* label;
            int kind;
        } rows[] = {{"Номер", CardRowText}, {"Дата", CardRowDate},     {"Документ", CardRowText},
                    {"Вид", CardRowList},   {"Сумма", CardRowNumber}, {"Основание", CardRowFixedText}};
        for (int k = 0; k < 30; ++k) {
            CPun& definition = first.paragraphs.Add()->header;
            if (k < int(std::size(rows))) {
                definition.flag = 1;
                definition.kind = uint16_t(rows[k].kind);
                definition.text1 = U(rows[k].label);
            }
        }
        first.header.real1 = 450;
        first.header.val5 = 150;
        values.bookId = 5;
        values.numberText = QStringLiteral("17/11-У");
        values.number = 17;
        values.date = 45352.0;
    }

    // Runs the card over the values; `act` gets the card and must close it.
    int RunCard(const std::function<void(DynamicDlgReg*)>& act)
    {
        int code = 0;
        WithModal(
            [&] {
                DynamicDlgReg card(nullptr, doc, values, false, [&](const BinderRecordValues& stored, const QStringList&) {
                    storedValues = stored;
                    ++stores;
                    return true;
                });
                code = card.DoModal();
            },
            [&](QWidget* modal) {
                auto* card = qobject_cast<DynamicDlgReg*>(modal);
                ASSERT_NE(card, nullptr);
                act(card);
                if (card->isVisible())
                    card->reject();
            });
        return code;
    }

    static void Press(QWidget* widget, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

    CTervikDoc doc;
    BinderRecordValues values;
    BinderRecordValues storedValues;
    int stores = 0;
};

TEST_F(CardB, TabReachesEveryButtonInReadingOrder)
{
    FakePickers pickers;
    const int code = RunCard([&](DynamicDlgReg* card) {
        ASSERT_EQ(card->focusWidget(), Control<QLineEdit>(card, 1171));
        QStringList order;
        for (int i = 0; i < 30; ++i) {
            Press(card->focusWidget(), Qt::Key_Tab);
            order << card->focusWidget()->objectName();
            if (order.last() == QStringLiteral("id1171"))
                break;
        }
        EXPECT_EQ(order, (QStringList{"id1371", "id1172", "id1272", "id1372", "id1173", "id1373", "id1174",
                                      "id1274", "id1374", "id1175", "id1275", "id1375", "id1176", "id1276",
                                      "id1326", "id1", "id2", "id2186", "id2187", "id2188", "id1171"}));

        // Shift+Tab goes back the same way.
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::sendEvent(card->focusWidget(), &back);
        EXPECT_EQ(card->focusWidget()->objectName(), QStringLiteral("id2188"));

        // Space on the calendar button opens the calendar; Enter on the list
        // and calculator buttons opens theirs, and the card stays open.
        Press(Control<QPushButton>(card, 1272), Qt::Key_Space);
        Press(Control<QPushButton>(card, 1274), Qt::Key_Return);
        Press(Control<QPushButton>(card, 1275), Qt::Key_Enter);
        EXPECT_EQ(pickers.asked, (QStringList{"date", U("list Вид"), "number"}));
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(Control<QLineEdit>(card, 1172)->text(), U("1 марта 2024 г."));
        EXPECT_EQ(Control<QLineEdit>(card, 1174)->text(), U("Акт"));
        EXPECT_EQ(Control<QLineEdit>(card, 1175)->text(), QStringLiteral("42"));
        // The button leaves the focus in its value; Enter there stores the card.
        EXPECT_EQ(card->focusWidget(), Control<QLineEdit>(card, 1175));
        Press(card->focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(card->isVisible());
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(storedValues.fields.at(1), U("Акт"));
    EXPECT_EQ(storedValues.fields.at(2), QStringLiteral("42"));
}

// A value field shows its whole text when the card opens; a text longer than
// the screen allows widens the card to the screen and no further. Opening
// stores no width in the template.
TEST_F(CardB, ValueFieldsHoldTheirText)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QString title = U("Договор возмездного оказания услуг по разработке");
    const struct {
        QString text;
        bool whole;
    } cases[] = {
        {U("Акт"), true},
        {title, true},
        {title.repeated(40), false},
    };
    for (const auto& c : cases) {
        values.fields[0] = c.text;
        RunCard([&](DynamicDlgReg* card) {
            QLineEdit* field = Control<QLineEdit>(card, 1173);
            const int textWidth = field->fontMetrics().horizontalAdvance(c.text);
            if (c.whole) {
                // The text, 2 pixels of margin and a 2-pixel frame on each side.
                EXPECT_GE(field->width(), textWidth + 8) << uitest::S(c.text.left(40));
                // Every value field of the row's kind is as wide.
                EXPECT_EQ(Control<QLineEdit>(card, 1171)->width(), field->width());
            }
            EXPECT_LE(card->frameGeometry().width(), screen.width()) << uitest::S(c.text.left(40));
            // Nothing was cut off the card's buttons on the right.
            EXPECT_LE(Control<QPushButton>(card, 1)->geometry().right(), card->width());
        });
        EXPECT_EQ(doc.body.dialogTree.GetRaz(0)->header.real1, 450) << uitest::S(c.text.left(40));
    }
}

// The binder's fields changed from an open card («Изменить», «Список полей»):
// every value the card holds stays with its own field, in the rebuilt card and
// in the binder table after OK, for a new record and for a stored one.
class CardFieldsEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppContext().SetProgram(ProgramId::B);
        g_dataFolders.program = ProgramId::B;
        g_dataFolders.registerFolder = testenv::MakeTempFolder(QStringLiteral("binders"));
        dbPath = g_dataFolders.GetRegisterDbPath();
        ASSERT_TRUE(CDaoDatabase::CreateNew(dbPath));
        ASSERT_TRUE(CreateBinderTable(binder));
        const QString path = BinderTemplatePath(binder);
        CTervikDoc doc;
        ASSERT_TRUE(doc.CreateTemplateFile(DocKindRegister, path));
        doc.documentKind = DocKindRegister;
        SetStoredKind(doc.body, DocKindRegister);
        doc.body.dialogTree.sections.RemoveAll();
        CRaz& page = *doc.body.dialogTree.sections.Add();
        const char* names[] = {"Номер", "Дата", "Контрагент", "Предмет", "Сумма", "Примечание"};
        for (int k = 0; k < 30; ++k) {
            CPun& field = page.paragraphs.Add()->header;
            field.flag = k < int(std::size(names)) ? 1 : 0;
            field.text1 = k < int(std::size(names)) ? U(names[k]) : QStringLiteral("Поле %1").arg(k);
        }
        page.header.real1 = 450;
        page.header.val5 = 150;
        ASSERT_TRUE(doc.SaveFile(path));
        doc.SetPathName(path, false);

        values.numberText = QStringLiteral("7");
        values.number = 7;
        values.date = 45352.0;
        values.fields[0] = U("ООО «Вектор»");
        values.fields[1] = U("Оказание услуг связи");
        values.fields[2] = U("12 000 руб.");
        values.fields[3] = U("10 дней");
    }

    // The label and the value the card shows in row i.
    static QString RowText(DynamicDlgReg* card, int row)
    {
        auto* label = card->findChild<QWidget*>(QStringLiteral("id%1").arg(1071 + row));
        QLineEdit* value = card->ValueField(row);
        return (label ? label->property("text").toString() : QString()) + QStringLiteral(": ")
               + (value ? value->text() : QString());
    }

    QString binder = U("Договоры");
    QString dbPath;
    BinderRecordValues values;
    MessageRecorder messages;
};

TEST_F(CardFieldsEdit, ValuesStayWithTheirFieldsAfterTheFieldsChange)
{
    using Editor = progb::CTreeArchiveFields;
    const struct Case {
        const char* name;
        std::function<void(Editor*)> edit;
        QStringList rows;    // the rebuilt card's free rows
        QStringList columns; // f1 … f4 read back from the table
    } cases[] = {
        {"move",
         [](Editor* editor) {
             // «Примечание», renamed «Срок оплаты», dropped onto «Контрагент».
             editor->Tree()->setCurrentItem(editor->Tree()->topLevelItem(5));
             WithModal([&] { Click(editor, 1175); },
                       [&](QWidget* properties) {
                           QLineEdit* name = Control<QLineEdit>(properties, 1177);
                           name->selectAll();
                           TypeKeys(name, U("Срок оплаты"));
                           Click(properties, 1);
                       });
             editor->OnFieldDropped(5, 2);
         },
         {U("Контрагент: ООО «Вектор»"), U("Срок оплаты: 10 дней"), U("Предмет: Оказание услуг связи"),
          U("Сумма: 15 000 руб.")},
         {U("ООО «Вектор»"), U("10 дней"), U("Оказание услуг связи"), U("15 000 руб.")}},
        {"rename",
         [](Editor* editor) {
             editor->Tree()->setCurrentItem(editor->Tree()->topLevelItem(4));
             WithModal([&] { Click(editor, 1175); },
                       [&](QWidget* properties) {
                           QLineEdit* name = Control<QLineEdit>(properties, 1177);
                           name->selectAll();
                           TypeKeys(name, U("Цена,{}руб."));
                           Click(properties, 1);
                       });
             // The tree shows the name as on opening: the marker as a blank.
             EXPECT_EQ(editor->Tree()->topLevelItem(4)->text(0), U("Цена, руб."));
         },
         {U("Контрагент: ООО «Вектор»"), U("Предмет: Оказание услуг связи"), U("Цена, руб.: 15 000 руб."),
          U("Примечание: 10 дней")},
         {U("ООО «Вектор»"), U("Оказание услуг связи"), U("15 000 руб."), U("10 дней")}},
        {"delete",
         [](Editor* editor) { editor->Tree()->topLevelItem(3)->setCheckState(0, Qt::Unchecked); },
         {U("Контрагент: ООО «Вектор»"), U("Сумма: 15 000 руб."), U("Примечание: 10 дней")},
         // The removed field's value stays in its own column, under no other.
         {U("ООО «Вектор»"), U("Оказание услуг связи"), U("15 000 руб."), U("10 дней")}},
    };
    const QByteArray original = testenv::ReadFileBytes(BinderTemplatePath(binder));
    for (const Case& c : cases) {
        for (const bool newRecord : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (newRecord ? " new record" : " stored record"));
            // Every case starts from the same fields and an empty table.
            ASSERT_TRUE(testenv::WriteFileBytes(BinderTemplatePath(binder), original));
            CTervikDoc doc;
            ASSERT_TRUE(doc.LoadFile(BinderTemplatePath(binder)));
            doc.SetPathName(BinderTemplatePath(binder), false);
            doc.documentKind = DocKindRegister;
            int bookId = 0;
            QString error;
            BinderRecordValues start = values;
            if (!newRecord) {
                ASSERT_TRUE(BinderRecordStore::Insert(dbPath, binder, values, QString(), &bookId, &error)) << S(error);
                start.bookId = bookId;
            }
            DynamicDlgReg* shown = nullptr;
            QStringList rebuilt;
            QTimer again;
            again.setInterval(10);
            QObject::connect(&again, &QTimer::timeout, [&] {
                if (!shown || QApplication::activeModalWidget() != shown || !shown->isVisible())
                    return;
                again.stop();
                for (int row = 2; row < shown->m_rowCount; ++row)
                    rebuilt << RowText(shown, row);
                Click(shown, 1);
            });
            WithModal(
                [&] {
                    DynamicDlgReg card(nullptr, doc, start, newRecord,
                                       [&](const BinderRecordValues& stored, const QStringList& columns) {
                                           QString why;
                                           if (newRecord && bookId == 0)
                                               return BinderRecordStore::Insert(dbPath, binder, stored, QString(),
                                                                                &bookId, &why);
                                           BinderRecordValues update = stored;
                                           update.bookId = bookId;
                                           return BinderRecordStore::Update(dbPath, binder, update, columns, &why);
                                       });
                    card.SetBinderName(binder);
                    shown = &card;
                    card.DoModal();
                    shown = nullptr;
                },
                [&](QWidget* modal) {
                    auto* card = qobject_cast<DynamicDlgReg*>(modal);
                    ASSERT_NE(card, nullptr);
                    // A value typed in the card before the fields change.
                    QLineEdit* sum = card->ValueField(4);
                    sum->selectAll();
                    TypeKeys(sum, U("15 000 руб."));
                    WithModal([&] { Click(card, 2186); },
                              [&](QWidget* dialog) {
                                  auto* editor = qobject_cast<Editor*>(dialog);
                                  ASSERT_NE(editor, nullptr);
                                  c.edit(editor);
                                  Click(editor, 1);
                              });
                    again.start();
                });
            EXPECT_EQ(rebuilt, c.rows);
            ASSERT_GT(bookId, 0);
            BinderRecordValues read;
            ASSERT_TRUE(BinderRecordStore::Load(dbPath, binder, bookId, &read, &error)) << S(error);
            EXPECT_EQ(read.fields.mid(0, 4), c.columns);
            EXPECT_EQ(read.numberText, QStringLiteral("7"));
            ASSERT_TRUE(BinderRecordStore::Delete(dbPath, binder, bookId, &error));
            EXPECT_TRUE(messages.Texts().isEmpty()) << S(messages.Texts().join(QStringLiteral(" | ")));
        }
    }
}

// The card's «Сумма» calculator: a result that is no finite number («inf»
// after 45000 / 0) never goes into the field; the card stores the sum it had,
// read back from the binders' database. A number result goes in and is stored.
TEST_F(CardFieldsEdit, TheSumCalculatorPutsOnlyANumberIntoTheField)
{
    IQuestionPickers* previousPickers = GetQuestionPickers();
    InstallQuestionDialogs();
    const struct {
        const char* name;
        std::vector<int> keys; // the calculator's buttons after the field's 45000
        const char* refusal;   // nullptr: OK takes the result
        const char* stored;
    } cases[] = {
        {"divided by zero", {1191, 1185, 1224}, "не конечное число", "45000"}, // / 0 =
        {"divided by four", {1191, 1229, 1224}, nullptr, "11250"},             // / 4 =
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        CTervikDoc doc;
        ASSERT_TRUE(doc.LoadFile(BinderTemplatePath(binder)));
        doc.SetPathName(BinderTemplatePath(binder), false);
        doc.documentKind = DocKindRegister;
        doc.body.dialogTree.sections[0].paragraphs[4].header.kind = CardRowNumber;
        BinderRecordValues start = values;
        start.fields[2] = QStringLiteral("45000");
        int bookId = 0;
        bool calculatorStayed = false;
        WithModal(
            [&] {
                DynamicDlgReg card(nullptr, doc, start, true,
                                   [&](const BinderRecordValues& stored, const QStringList&) {
                                       QString why;
                                       return BinderRecordStore::Insert(dbPath, binder, stored, QString(), &bookId,
                                                                        &why);
                                   });
                card.SetBinderName(binder);
                card.DoModal();
            },
            [&](QWidget* modal) {
                auto* card = qobject_cast<DynamicDlgReg*>(modal);
                ASSERT_NE(card, nullptr);
                ASSERT_EQ(card->ValueField(4)->text(), QStringLiteral("45000"));
                WithModal([&] { Click(card, 1271 + 4); },
                          [&](QWidget* calculator) {
                              for (int key : c.keys)
                                  Click(calculator, key);
                              Click(calculator, 1);
                              calculatorStayed = calculator->isVisible();
                              if (calculatorStayed)
                                  Click(calculator, 2);
                          });
                Click(card, 1);
            });
        EXPECT_EQ(calculatorStayed, c.refusal != nullptr);
        if (c.refusal) {
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_TRUE(messages.Texts().at(0).contains(U(c.refusal))) << S(messages.Texts().at(0));
        } else {
            EXPECT_TRUE(messages.Texts().isEmpty()) << S(messages.Texts().join(QStringLiteral(" | ")));
        }
        ASSERT_GT(bookId, 0);
        BinderRecordValues read;
        QString error;
        ASSERT_TRUE(BinderRecordStore::Load(dbPath, binder, bookId, &read, &error)) << S(error);
        EXPECT_EQ(read.fields.value(2), U(c.stored));
        ASSERT_TRUE(BinderRecordStore::Delete(dbPath, binder, bookId, &error));
    }
    SetQuestionPickers(previousPickers);
}

// A binder's sum row («Сумма, руб.») takes a sum as every place that takes
// one: OK keeps «0,999» as «1,00» in the record; a sum below zero or past
// the largest once rounded keeps the card open with the words the page and
// program A's card say, and nothing is stored.
TEST_F(CardFieldsEdit, TheSumRowTakesASumAsEveryPlaceTakesIt)
{
    const struct {
        const char* typed;
        const char* stored; // nullptr: refused
    } cases[] = {
        {"0,999", "1,00"},
        {"15 000 руб.", "15 000"},
        {"-5", nullptr},
        {"999 999 999 999,995", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.Clear();
        CTervikDoc doc;
        ASSERT_TRUE(doc.LoadFile(BinderTemplatePath(binder)));
        doc.SetPathName(BinderTemplatePath(binder), false);
        doc.documentKind = DocKindRegister;
        CPun& sum = doc.body.dialogTree.sections[0].paragraphs[4].header;
        sum.kind = CardRowNumber;
        sum.text1 = U("Сумма,{}руб.");
        int bookId = 0;
        bool stayed = false;
        WithModal(
            [&] {
                DynamicDlgReg card(nullptr, doc, values, true,
                                   [&](const BinderRecordValues& stored, const QStringList&) {
                                       QString why;
                                       return BinderRecordStore::Insert(dbPath, binder, stored, QString(), &bookId,
                                                                        &why);
                                   });
                card.SetBinderName(binder);
                card.DoModal();
            },
            [&](QWidget* modal) {
                auto* card = qobject_cast<DynamicDlgReg*>(modal);
                ASSERT_NE(card, nullptr);
                QLineEdit* field = card->ValueField(4);
                field->selectAll();
                TypeKeys(field, U(c.typed));
                Click(card, 1);
                stayed = card->isVisible();
                if (stayed)
                    Click(card, 2);
            });
        EXPECT_EQ(stayed, c.stored == nullptr);
        if (!c.stored) {
            ASSERT_EQ(messages.Texts().size(), 1);
            EXPECT_EQ(messages.Texts().at(0),
                      CParserNumbers::MoneyRefusal(U("поля «Сумма, руб.»"), U(c.typed),
                                                   CParserNumbers::ReadMoney(U(c.typed))));
            EXPECT_EQ(bookId, 0);
            continue;
        }
        EXPECT_TRUE(messages.Texts().isEmpty()) << S(messages.Texts().join(QStringLiteral(" | ")));
        ASSERT_GT(bookId, 0);
        BinderRecordValues read;
        QString error;
        ASSERT_TRUE(BinderRecordStore::Load(dbPath, binder, bookId, &read, &error)) << S(error);
        EXPECT_EQ(read.fields.value(2), U(c.stored));
        ASSERT_TRUE(BinderRecordStore::Delete(dbPath, binder, bookId, &error));
    }
}

} // namespace card_b_test
