// The question wizard on screen (offscreen): a page opened, answered with the
// keyboard and confirmed, and the document composed again with the answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <ostream>

#include "common/printqstring.h"
#include "common/testenv.h"
#include "common/uitest.h"
#include "platform/notifier.h"
#include "questions/dialogids.h"
#include "questions/dynamicdialog.h"
#include "questions/questionwizard.h"
#include "questions/ui/dynamicdialogwindow.h"
#include "questions/ui/questionsui.h"
#include "composer/composer.h"
#include "document/tervikdoc.h"
#include "tervik_buildpaths.h"

namespace {

using uitest::TypeKeys;

class ComposingHost : public IQuestionWizardHost {
public:
    explicit ComposingHost(CTervikDoc& doc) : m_doc(doc) {}
    void RefreshBody() override { page = m_doc.ComposePageHtml(0); }
    QString page;

private:
    CTervikDoc& m_doc;
};

class WizardUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallComposer();
        InstallQuestionDialogs();
        doc.body.InitNewTemplate(DocKindTemplate);
        doc.documentKind = DocKindTemplate;
        CRaz& section = *doc.body.bodyTree.sections.Add();
        section.header.kind = 0;
        section.header.flag = 1;
        section.header.text2 = QStringLiteral("Место заключения: {город}.");
        section.header.text3 = QStringLiteral("Arial");
        section.header.val0 = 10;

        CRaz& page = OnlyPage(QStringLiteral("Установочные данные"));
        AddVar(page, 0, QStringLiteral("город"), QStringLiteral("Место"));
        CPar& note = AddVar(page, 0, QStringLiteral("примечание"), QStringLiteral("Примечание"));
        note.header.val2 = 3;
        CPar& hidden = AddVar(page, 0, QStringLiteral("округ"), QStringLiteral("Округ"));
        hidden.header.text5 = QStringLiteral("город = \"Москва\"");
    }
    void TearDown() override { CQtDialogRunner::SetOpenedHook({}); }

    // The questions tree made anew with one empty page of that title.
    CRaz& OnlyPage(const QString& title)
    {
        CShell& tree = doc.body.dialogTree;
        tree.sections.RemoveAll();
        CRaz& page = *tree.sections.Add();
        page.header.text1 = title;
        page.header.real1 = 500;
        page.header.val5 = 150;
        return page;
    }
    static CPar& AddVar(CRaz& page, int kind, const QString& name, const QString& prompt)
    {
        CPar& var = *page.paragraphs.Add();
        var.header.kind = uint16_t(kind);
        var.header.text1 = name;
        var.header.text3 = prompt;
        var.header.real1 = -1;
        return var;
    }
    QString Answer(int page, int row) const
    {
        return doc.body.dialogTree.sections[page].paragraphs[row].header.text2;
    }
    // Runs the steps, one per dialog shown.
    void Script(std::vector<std::function<void(CDynamicDialogWindow&)>> steps)
    {
        m_steps = std::move(steps);
        m_next = 0;
        CQtDialogRunner::SetOpenedHook([this](CDynamicDialogWindow& w) {
            if (m_next < m_steps.size())
                m_steps[m_next++](w);
            else
                w.reject();
        });
    }

    CTervikDoc doc;
    MessageRecorder messages;
    std::vector<std::function<void(CDynamicDialogWindow&)>> m_steps;
    size_t m_next = 0;
};

} // namespace

TEST_F(WizardUiTest, TypedAnswerIsComposedIntoThePage)
{
    ComposingHost host(doc);
    Script({[](CDynamicDialogWindow& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Установочные данные"));
        for (const char* name : {"id1070", "id1071", "id1171", "id1371", "id1172", "id1", "id2"})
            EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("id2182")), nullptr);
        auto* edit = w.findChild<QLineEdit*>(QStringLiteral("id1171"));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isVisible());
        edit->setFocus();
        TypeKeys(edit, QStringLiteral("Казань"));
        EXPECT_EQ(edit->text(), QStringLiteral("Казань"));
        QTest::keyClick(edit, Qt::Key_Return);
    }});
    EXPECT_EQ(RunQuestionWizard(doc, 0, &host), 1);
    EXPECT_EQ(Answer(0, 0), QStringLiteral("Казань"));
    EXPECT_TRUE(host.page.contains(QStringLiteral("Место заключения: Казань.")));
    EXPECT_EQ(doc.m_bEditBufferChanged, 1);
}

TEST_F(WizardUiTest, EnterEndsTheDialogAlsoInAMultiLineEdit)
{
    Script({[](CDynamicDialogWindow& w) {
        auto* note = w.findChild<QPlainTextEdit*>(QStringLiteral("id1172"));
        ASSERT_NE(note, nullptr);
        note->setFocus();
        TypeKeys(note, QStringLiteral("первая"));
        QTest::keyClick(note, Qt::Key_Return, Qt::ControlModifier);
        TypeKeys(note, QStringLiteral("вторая"));
        EXPECT_FALSE(w.Ended());
        QTest::keyClick(note, Qt::Key_Enter);
        EXPECT_TRUE(w.Ended());
    }});
    EXPECT_EQ(RunQuestionWizard(doc, 0), 1);
    EXPECT_EQ(Answer(0, 1), QStringLiteral("первая\r\nвторая"));
}

TEST_F(WizardUiTest, HideConditionsHideRowsWhileTyping)
{
    Script({[](CDynamicDialogWindow& w) {
        auto* city = w.findChild<QLineEdit*>(QStringLiteral("id1171"));
        QWidget* district = w.findChild<QWidget*>(QStringLiteral("id1173"));
        ASSERT_TRUE(city && district);
        EXPECT_TRUE(district->isVisible());
        const int heightBefore = w.height();
        city->setFocus();
        TypeKeys(city, QStringLiteral("Москва"));
        EXPECT_FALSE(district->isVisible());
        EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("id1073"))->isVisible());
        EXPECT_LT(w.height(), heightBefore);
        TypeKeys(city, QStringLiteral("р"));
        EXPECT_TRUE(district->isVisible());
        QTest::keyClick(city, Qt::Key_Escape);
    }});
    EXPECT_EQ(RunQuestionWizard(doc, 0), 2);
    EXPECT_EQ(Answer(0, 0), QString()); // Cancel copies nothing back
}

TEST_F(WizardUiTest, AltTwoGoesToTheNextPage)
{
    CRaz& second = *doc.body.dialogTree.sections.Add();
    second.header.text1 = QStringLiteral("Стороны");
    second.header.real1 = 500;
    second.header.val5 = 150;
    AddVar(second, 0, QStringLiteral("продавец"), QStringLiteral("Продавец"));
    Script({
        [](CDynamicDialogWindow& w) {
            auto* city = w.findChild<QLineEdit*>(QStringLiteral("id1171"));
            city->setFocus();
            TypeKeys(city, QStringLiteral("Омск"));
            EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("id2183"))->isEnabled());
            QTest::keyClick(city, Qt::Key_1, Qt::AltModifier); // "< Назад" is disabled: nothing
            QTest::keyClick(city, Qt::Key_2, Qt::AltModifier);
        },
        [](CDynamicDialogWindow& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Стороны"));
            EXPECT_NE(w.findChild<QWidget*>(QStringLiteral("id2182")), nullptr);
            w.reject();
        },
    });
    EXPECT_EQ(RunQuestionWizard(doc, 0), 2);
    // Cancel on the next page gives back the answers before the dialog.
    EXPECT_EQ(Answer(0, 0), QString());
}

TEST_F(WizardUiTest, TheLabelColumnHandleWidensTheLabelColumn)
{
    int labelBefore = 0;
    int valueXBefore = 0;
    int dialogWidthBefore = 0;
    Script({[&](CDynamicDialogWindow& w) {
        QWidget* handle = w.findChild<QWidget*>(QStringLiteral("labelColumnHandle"));
        ASSERT_NE(handle, nullptr);
        EXPECT_TRUE(handle->isVisible());
        QWidget* value = w.findChild<QWidget*>(QStringLiteral("id1171"));
        labelBefore = w.findChild<QWidget*>(QStringLiteral("id1071"))->width();
        valueXBefore = value->x();
        dialogWidthBefore = w.width();
        w.DragLabelColumn(40);
        w.DragLabelColumn(20);
        EXPECT_EQ(value->x(), valueXBefore + 61); // the first drag counts one pixel more
        EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("id1071"))->width(), labelBefore + 61);
        EXPECT_EQ(w.width(), dialogWidthBefore + 60);
        w.accept();
    }});
    EXPECT_EQ(RunQuestionWizard(doc, 0), 1);
    EXPECT_EQ(doc.body.dialogTree.sections[0].header.val5, 150 + 61);
    EXPECT_GT(doc.body.dialogTree.sections[0].header.real1, 500);
}

namespace {

// Every shown label of the page shows its whole text: it breaks between
// words, each word fits its width, the lines fit its height, and it does not
// run into the label below.
void ExpectWholeLabels(CDynamicDialogWindow& w, int* labelsSeen)
{
    QList<QLabel*> labels;
    for (int i = 0; i < dlgid::kMaxFields; ++i)
        if (auto* label = w.findChild<QLabel*>(dlgid::ObjectName(dlgid::Label(i))); label && label->isVisible())
            labels.append(label);
    for (int k = 0; k < labels.size(); ++k) {
        QLabel* label = labels.at(k);
        const QString text = label->text();
        ++*labelsSeen;
        EXPECT_TRUE(label->wordWrap()) << uitest::S(text);
        const QFontMetrics metrics = label->fontMetrics();
        // Words break between them, or inside where the label gave them break points.
        static const QRegularExpression breaks(QStringLiteral("[ \\x{200B}]"));
        for (const QString& word : text.split(breaks, Qt::SkipEmptyParts))
            EXPECT_LE(metrics.horizontalAdvance(word), label->width()) << uitest::S(word);
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, text);
        EXPECT_LE(needed.width(), label->width()) << uitest::S(text);
        EXPECT_LE(needed.height(), label->height()) << uitest::S(text);
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << uitest::S(text);
        if (k + 1 < labels.size()) {
            EXPECT_LE(label->geometry().bottom(), labels.at(k + 1)->y()) << uitest::S(text);
        }
        const QWidget* group = w.findChild<QWidget*>(QStringLiteral("id1070"));
        EXPECT_LE(label->geometry().bottom(), group->geometry().bottom()) << uitest::S(text);
    }
}

QString FocusName()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

} // namespace

// The sample loan agreement at the sizes it stores: on every page each label
// is whole, however wide the desktop's font is; the buttons stay below the rows.
TEST_F(WizardUiTest, SampleAgreementLabelsAreWholeAtTheStoredSize)
{
    CTervikDoc sample;
    ASSERT_TRUE(sample.LoadFile(QStringLiteral(TERVIK_DATA_DIR "/templates/Примерная библиотека/Договор займа.adf")));
    const int pages = sample.body.dialogTree.sections.GetSize();
    ASSERT_EQ(pages, 3);
    int labelsSeen = 0;
    std::vector<std::function<void(CDynamicDialogWindow&)>> steps;
    for (int page = 0; page < pages; ++page) {
        steps.push_back([&, page](CDynamicDialogWindow& w) {
            EXPECT_EQ(w.width(), int(sample.body.dialogTree.sections[page].header.real1) + 9 - 16);
            ExpectWholeLabels(w, &labelsSeen);
            const QWidget* group = w.findChild<QWidget*>(QStringLiteral("id1070"));
            const QWidget* ok = w.findChild<QWidget*>(QStringLiteral("id1"));
            EXPECT_GT(ok->y(), group->geometry().bottom());
            EXPECT_LE(ok->geometry().bottom(), w.height());
            if (page + 1 < pages)
                w.findChild<QPushButton*>(QStringLiteral("id2182"))->click();
            else
                w.reject();
        });
    }
    Script(std::move(steps));
    RunQuestionWizard(sample, 0);
    EXPECT_EQ(labelsSeen, 10);

    // Narrowing the label column by its handle breaks the labels further;
    // they stay whole.
    labelsSeen = 0;
    Script({[&](CDynamicDialogWindow& w) {
        w.findChild<QPushButton*>(QStringLiteral("id2182"))->click();
    },
            [&](CDynamicDialogWindow& w) {
                const int before = w.height();
                w.DragLabelColumn(-60);
                ExpectWholeLabels(w, &labelsSeen);
                EXPECT_GT(w.height(), before);
                w.reject();
            }});
    RunQuestionWizard(sample, 0);
    EXPECT_EQ(labelsSeen, 4);
}

// Tab goes through the answers of the page and their pickers in the order of
// the rows (the clear buttons are no stops), then the command buttons; Enter on
// a focused button presses it.
TEST_F(WizardUiTest, TabGoesThroughAnswersPickersAndCommandsInOrder)
{
    CRaz& page = doc.body.dialogTree.sections[0];
    page.paragraphs[1].header.val2 = 0; // the note as a one-line row
    AddVar(page, 1, QStringLiteral("дата"), QStringLiteral("Дата"));
    CRaz& second = *doc.body.dialogTree.sections.Add();
    second.header.text1 = QStringLiteral("Стороны");
    second.header.real1 = 500;
    second.header.val5 = 150;
    AddVar(second, 0, QStringLiteral("продавец"), QStringLiteral("Продавец"));
    QStringList order;
    Script({
        [&](CDynamicDialogWindow& w) {
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            EXPECT_EQ(FocusName(), QStringLiteral("id1171"));
            order.append(FocusName());
            for (int k = 0; k < 9; ++k) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                order.append(FocusName());
            }
            // The picker of the date row is a button that takes the focus.
            EXPECT_NE(qobject_cast<QToolButton*>(w.findChild<QWidget*>(QStringLiteral("id1274"))), nullptr);
            // Shift+Tab from the first answer goes to "Отмена".
            w.findChild<QWidget*>(QStringLiteral("id1171"))->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(FocusName(), QStringLiteral("id2"));
            // Enter on "Далее >" shows the next page.
            w.findChild<QWidget*>(QStringLiteral("id2182"))->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        },
        [&](CDynamicDialogWindow& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Стороны"));
            w.reject();
        },
    });
    EXPECT_EQ(RunQuestionWizard(doc, 0), 2);
    // Each row: its answer and its calendar or list button; then "Изменить",
    // "Далее >", "OK", "Отмена" ("< Назад" is disabled on the first page) and
    // round again.
    EXPECT_EQ(order.join(QLatin1Char(' ')),
              QStringLiteral("id1171 id1172 id1173 id1174 id1274 id32785 id2182 id1 id2 id1171"));
}

// At its least width the page shows its whole row of buttons: «Изменить»,
// «‹ Назад», «Далее ›», «OK» and «Отмена» inside the window, none cut off.
TEST_F(WizardUiTest, TheButtonRowIsWholeAtTheLeastWidth)
{
    CRaz& second = *doc.body.dialogTree.sections.Add();
    second.header.text1 = QStringLiteral("Стороны");
    second.header.real1 = 500;
    second.header.val5 = 150;
    AddVar(second, 0, QStringLiteral("продавец"), QStringLiteral("Продавец"));
    bool checked = false;
    Script({[&](CDynamicDialogWindow& w) {
        // Narrowed as far as it goes (the label column dragged to the
        // left lays the page out at its least width).
        w.DragLabelColumn(-10000);
        EXPECT_EQ(w.width(), w.minimumWidth());
        for (const char* id : {"id32785", "id2183", "id2182", "id1", "id2"}) {
            const QWidget* button = w.findChild<QWidget*>(QString::fromLatin1(id));
            ASSERT_NE(button, nullptr) << id;
            const QRect inWindow(button->mapTo(&w, QPoint(0, 0)), button->size());
            EXPECT_GE(inWindow.left(), 0) << id;
            EXPECT_LE(inWindow.right(), w.width() - 1) << id;
        }
        checked = true;
        w.reject();
    }});
    RunQuestionWizard(doc, 0);
    EXPECT_TRUE(checked);
}

// On a shown, active page the user types an answer, presses Tab and types the
// next answer: each text lands in its own field, the one-line and the
// multi-line alike, and Shift+Tab goes back field by field. The clear buttons
// still clear their field when clicked.
TEST_F(WizardUiTest, TabFromAnAnswerTakesTheTypingToTheNextAnswer)
{
    CRaz& page = doc.body.dialogTree.sections[0];
    page.paragraphs[2].header.text5.clear(); // "Округ" shown whatever the town
    const QStringList typed = {QStringLiteral("Казань"), QStringLiteral("Срочно"), QStringLiteral("Вахитовский")};
    Script({[&](CDynamicDialogWindow& w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        for (int i = 0; i < typed.size(); ++i) {
            EXPECT_EQ(FocusName(), dlgid::ObjectName(dlgid::Value(i)));
            for (const QChar c : typed.at(i)) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(QApplication::focusWidget(), &press);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(FocusName(), QStringLiteral("id32785"));
        for (int i = 0; i < typed.size(); ++i)
            EXPECT_EQ(w.GetControlText(dlgid::Value(i)), typed.at(i)) << i;
        for (const char* expected : {"id1173", "id1172", "id1171"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(FocusName(), QString::fromLatin1(expected));
        }
        // A click on the third row's clear button empties it and gives it the focus.
        auto* clear = w.findChild<QToolButton*>(QStringLiteral("id1373"));
        ASSERT_NE(clear, nullptr);
        EXPECT_EQ(clear->focusPolicy(), Qt::ClickFocus);
        QTest::mouseClick(clear, Qt::LeftButton);
        EXPECT_TRUE(uitest::WaitUntil([&] { return w.GetControlText(dlgid::Value(2)).isEmpty(); }));
        EXPECT_EQ(FocusName(), QStringLiteral("id1173"));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("id1")), Qt::LeftButton);
    }});
    EXPECT_EQ(RunQuestionWizard(doc, 0), 1);
    EXPECT_EQ(Answer(0, 0), typed.at(0));
    EXPECT_EQ(Answer(0, 1), typed.at(1));
    EXPECT_EQ(Answer(0, 2), QString());
}

// A word wider than the label column breaks inside; the label's text stays
// the prompt as written.
TEST_F(WizardUiTest, WordWiderThanTheLabelColumnBreaksInside)
{
    const QString prompt = QStringLiteral("Полноенаименованиеконтрагентапоучредительнымдокументам");
    doc.body.dialogTree.sections[0].paragraphs[0].header.text3 = prompt;
    int labelsSeen = 0;
    Script({[&](CDynamicDialogWindow& w) {
        ExpectWholeLabels(w, &labelsSeen);
        EXPECT_EQ(w.GetControlText(dlgid::Label(0)), prompt);
        EXPECT_GT(w.Control(dlgid::Label(0))->height(), w.Control(dlgid::Label(2))->height()); // more lines than a one-line row
        w.reject();
    }});
    RunQuestionWizard(doc, 0);
    EXPECT_EQ(labelsSeen, 3);
}

// OK with an answer that is no number or no date keeps the dialog open with the
// typed text, tells which answer it is and puts the focus on it.
TEST_F(WizardUiTest, OkRefusesAnAnswerThatIsNoNumberOrNoDate)
{
    CRaz& page = OnlyPage(QStringLiteral("Аванс"));
    AddVar(page, VarTypeNumber, QStringLiteral("аванс"), QStringLiteral("Сумма аванса"));
    AddVar(page, VarTypeDate, QStringLiteral("срок"), QStringLiteral("Срок оплаты"));
    doc.body.bodyTree.sections[0].header.text2 =
        QStringLiteral("Аванс в размере {аванс} ({ПРОПИСЬЮ:аванс}) до {срок}.");
    ComposingHost host(doc);
    Script({[this](CDynamicDialogWindow& w) {
        auto* amount = w.findChild<QLineEdit*>(QStringLiteral("id1171"));
        auto* date = w.findChild<QLineEdit*>(QStringLiteral("id1172"));
        ASSERT_TRUE(amount && date);
        struct Step {
            QString amount;
            QString date;
            QLineEdit* refused; // null: OK ends the dialog
            const char* message;
            const char* reason = ""; // a part of the reason the message gives
        };
        const std::vector<Step> steps = {
            {"abc", "05.03.2025", amount, "Ответ на вопрос «Сумма аванса» не число: «abc».", "нет цифр"},
            {"12,34.5", "", amount, "Ответ на вопрос «Сумма аванса» не число: «12,34.5».", "по три"},
            // Texts that only start like a number, or hold no number at all.
            {"-", "", amount, "Ответ на вопрос «Сумма аванса» не число: «-».", "нет цифр"},
            {"5-", "", amount, "Ответ на вопрос «Сумма аванса» не число: «5-».", "не перед цифрами"},
            {"150 00", "", amount, "Ответ на вопрос «Сумма аванса» не число: «150 00».", "по три"},
            {"1 2345", "", amount, "Ответ на вопрос «Сумма аванса» не число: «1 2345».", "по три"},
            {"$", "", amount, "Ответ на вопрос «Сумма аванса» не число: «$».", "нет цифр"},
            // A currency word is the template's to write, with or without groups.
            {"5000 руб.", "", amount, "Ответ на вопрос «Сумма аванса» не число: «5000 руб.».", "буквы"},
            {"5 000 руб.", "", amount, "Ответ на вопрос «Сумма аванса» не число: «5 000 руб.».", "буквы"},
            {"999999999999999999999", "", amount,
             "Ответ на вопрос «Сумма аванса» не число: «999999999999999999999».", "12 цифр"},
            {"12,1111111111111111111111", "", amount,
             "Ответ на вопрос «Сумма аванса» не число: «12,1111111111111111111111».", "21 цифры"},
            {"1 500,50", "32.13.2025", date, "Ответ на вопрос «Срок оплаты» не дата: «32.13.2025»."},
            {"1 500,50", "31.02.2025", date, "Ответ на вопрос «Срок оплаты» не дата: «31.02.2025»."},
            // Blanks at the ends are no part of the number the page writes.
            {" 1.234.567,89\t", "«5» марта 2025 г.", nullptr, nullptr},
        };
        for (const Step& step : steps) {
            amount->setText(step.amount);
            date->setText(step.date);
            messages.Clear();
            // The other answer has the focus: OK must move it.
            (step.refused == amount ? date : amount)->setFocus();
            QTest::keyClick(step.refused == amount ? date : amount, Qt::Key_Return);
            if (!step.refused) {
                EXPECT_TRUE(w.Ended());
                EXPECT_TRUE(messages.Messages().empty());
                break;
            }
            EXPECT_FALSE(w.Ended()) << step.message;
            ASSERT_EQ(messages.Messages().size(), 1u) << step.message;
            EXPECT_TRUE(messages.Texts().at(0).startsWith(QString::fromUtf8(step.message)))
                << messages.Texts().at(0).toStdString();
            EXPECT_TRUE(messages.Texts().at(0).contains(QString::fromUtf8(step.reason)))
                << messages.Texts().at(0).toStdString();
            EXPECT_EQ(w.focusWidget(), step.refused) << step.message;
            EXPECT_EQ(amount->text(), step.amount);
            EXPECT_EQ(date->text(), step.date);
        }
    }});
    EXPECT_EQ(RunQuestionWizard(doc, 0, &host), 1);
    EXPECT_EQ(Answer(0, 0), QStringLiteral("1.234.567,89"));
    EXPECT_TRUE(host.page.contains(QStringLiteral("Аванс в размере 1.234.567,89 (один миллион двести тридцать четыре тысячи")))
        << host.page.toStdString();
}

// A page with more rows than the screen holds: the window is no taller than
// the screen's free height, the rows scroll, OK and Cancel stay in sight, and
// Tab to a row out of sight scrolls it into view.
TEST_F(WizardUiTest, APageTallerThanTheScreenScrollsWithTheButtonsInSight)
{
    CRaz& page = OnlyPage(QStringLiteral("Сведения о сторонах"));
    const int rows = dlgid::kMaxFields;
    for (int i = 0; i < rows; ++i)
        AddVar(page, 0, QStringLiteral("сведение%1").arg(i + 1), QStringLiteral("Сведение № %1").arg(i + 1));
    Script({[&](CDynamicDialogWindow& w) {
        const QRect screen = w.screen()->availableGeometry();
        EXPECT_LE(w.height() + IDialogWindow::kFrameHeight, screen.height());
        auto* area = w.findChild<QScrollArea*>(QStringLiteral("questionRows"));
        ASSERT_NE(area, nullptr);
        // The window takes the focus, as a dialog shown to the user does.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_TRUE(uitest::WaitUntil([&] { return area->verticalScrollBar()->isVisible(); }));
        // OK and Cancel lie inside the window, below the rows.
        for (const char* id : {"id1", "id2"}) {
            auto* button = w.findChild<QPushButton*>(QString::fromLatin1(id));
            ASSERT_NE(button, nullptr) << id;
            EXPECT_TRUE(button->isVisible()) << id;
            EXPECT_TRUE(w.rect().contains(button->geometry())) << id;
            EXPECT_GE(button->y(), area->geometry().bottom()) << id;
        }
        // The rows are reached by Tab, each scrolled into view.
        const auto inView = [&](QWidget* control) {
            const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
            return area->viewport()->rect().contains(shown);
        };
        auto* last = w.findChild<QLineEdit*>(dlgid::ObjectName(dlgid::Value(rows - 1)));
        ASSERT_NE(last, nullptr);
        EXPECT_FALSE(inView(last));
        auto* first = w.findChild<QLineEdit*>(dlgid::ObjectName(dlgid::Value(0)));
        first->setFocus();
        for (int i = 1; i < rows; ++i) {
            QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
            QWidget* focused = w.focusWidget();
            // The picker button of a row may come between two answers.
            if (focused != w.findChild<QWidget*>(dlgid::ObjectName(dlgid::Value(i))))
                QTest::keyClick(focused, Qt::Key_Tab);
            auto* edit = w.findChild<QLineEdit*>(dlgid::ObjectName(dlgid::Value(i)));
            ASSERT_EQ(w.focusWidget(), edit) << "row " << i + 1;
            ASSERT_TRUE(inView(edit)) << "row " << i + 1 << " bar " << area->verticalScrollBar()->value() << "/" << area->verticalScrollBar()->maximum() << " at " << edit->mapTo(area->viewport(), QPoint(0, 0)).y() << "+" << edit->height() << " in " << area->viewport()->height();
        }
        TypeKeys(last, QStringLiteral("Последний"));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("id1")), Qt::LeftButton);
        EXPECT_TRUE(w.Ended());
    }});
    EXPECT_EQ(RunQuestionWizard(doc, 0), 1);
    EXPECT_EQ(Answer(0, rows - 1), QStringLiteral("Последний"));
}
