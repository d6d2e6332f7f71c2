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
#include <functional>
#include <iterator>

#include "common/printqstring.h"
#include "common/uitest.h"
#include "model/shell.h"
#include "model/templateroot.h"
#include "platform/appcontext.h"
#include "programb/cardmodel.h"
#include "programb/ui/dynamicdlgreg.h"
#include "questions/questionpickers.h"
#include "document/tervikdoc.h"

namespace card_b_test {

using uitest::Control;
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

} // namespace card_b_test
