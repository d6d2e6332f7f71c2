// The question wizard on screen (offscreen): a page opened, answered with the
// keyboard and confirmed, and the document composed again with the answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <ostream>

#include "common/testenv.h"
#include "common/uitest.h"
#include "platform/notifier.h"
#include "questions/dynamicdialog.h"
#include "questions/questionwizard.h"
#include "questions/ui/dynamicdialogwindow.h"
#include "questions/ui/questionsui.h"
#include "shell/composer.h"
#include "shell/document/tervikdoc.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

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

        CShell& tree = doc.body.dialogTree;
        tree.sections.RemoveAll();
        CRaz& page = *tree.sections.Add();
        page.header.text1 = QStringLiteral("Установочные данные");
        page.header.real1 = 500;
        page.header.val5 = 150;
        AddVar(page, 0, QStringLiteral("город"), QStringLiteral("Место"));
        CPar& note = AddVar(page, 0, QStringLiteral("примечание"), QStringLiteral("Примечание"));
        note.header.val2 = 3;
        CPar& hidden = AddVar(page, 0, QStringLiteral("округ"), QStringLiteral("Округ"));
        hidden.header.text5 = QStringLiteral("город = \"Москва\"");
    }
    void TearDown() override { CQtDialogRunner::SetOpenedHook({}); }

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
    EXPECT_EQ(Answer(0, 0), QStringLiteral("Омск"));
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
