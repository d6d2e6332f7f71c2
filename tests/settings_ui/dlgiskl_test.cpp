// The two-choice question: its button texts and what each answer leaves behind.
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <vector>

#include "model/settingsdialogs.h"
#include "model/ui/dialogfont.h"
#include "model/ui/dlgiskl.h"
#include "platform/program.h"
#include "common/uitest.h"

namespace {

using uitest::Control;
using uitest::S;

// Checks the two-choice question dialog from two sides: the texts its buttons carry for a given
// program and prompt, and what it holds after a button or Esc has closed it. The button texts
// depend on the current program, a global, so the fixture puts program A back after each of its
// tests. AskTwoChoices blocks until it is answered, which is why a callback presses the button
// while the call is still running. The last test looks only at the shared dialog font.
const QString kOwnerQuestion = QStringLiteral("Выбрать владельца реестра из базы физических или юридических лиц?");

class TwoChoiceTest : public ::testing::Test {
protected:
    void TearDown() override { SetCurrentProgram(ProgramId::A); }
};

TEST_F(TwoChoiceTest, TheOwnerQuestionRelabelsTheButtonsInProgramA)
{
    struct Case {
        ProgramId program;
        QString prompt;
        const char* first;
        const char* second;
    };
    // The cases show that program and prompt must both match: the owner question gets its own
    // button texts in program A, but the same question in B, or another prompt in A, gets the
    // ordinary pair.
    const std::vector<Case> cases = {
        {ProgramId::A, kOwnerQuestion, "Физ.лицо", "Юр.лицо"},
        {ProgramId::A, QStringLiteral("Удалить шаблон или исключить ее\n из библиотеки?"), "Исключить", "Удалить"},
        {ProgramId::B, kOwnerQuestion, "Исключить", "Удалить"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(S(c.prompt));
        // The program is set before the dialog is built, and the dialog is never shown here, so
        // the texts must be complete once the constructor returns.
        SetCurrentProgram(c.program);
        CMyDlgIskl dialog(c.prompt);
        EXPECT_EQ(S(Control<QLabel>(&dialog, 1241)->text()), S(c.prompt));
        EXPECT_EQ(S(Control<QPushButton>(&dialog, 6)->text()), c.first);
        EXPECT_EQ(S(Control<QPushButton>(&dialog, 7)->text()), c.second);
        EXPECT_EQ(S(Control<QPushButton>(&dialog, 2)->text()), "Отмена");
        EXPECT_EQ(S(dialog.windowTitle()), c.program == ProgramId::A ? "ТЕРВИК Договор" : " Tervik Document");
    }
}

TEST_F(TwoChoiceTest, EachButtonLeavesItsAnswer)
{
    struct Case {
        int button; // 0: Esc
        int result;
        int choice;
        int answer;
    };
    // A choice of 0 alone is ambiguous, since the first button and Cancel both leave it. The
    // answer tells all three apart: 1, -1 and 0.
    const std::vector<Case> cases = {
        {6, QDialog::Accepted, 0, 1},
        {7, QDialog::Accepted, 1, -1},
        {2, QDialog::Rejected, 0, 0},
        {0, QDialog::Rejected, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        CMyDlgIskl dialog(kOwnerQuestion);
        dialog.show();
        if (c.button == 0)
            uitest::PressKey(&dialog, Qt::Key_Escape);
        else
            Control<QPushButton>(&dialog, c.button)->click();
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(dialog.choice, c.choice);
        EXPECT_EQ(dialog.answer, c.answer);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(TwoChoiceTest, AskTwoChoicesReturnsTheAnswer)
{
    // Neither variable starts at a value the dialog can give, so a 9 left over would show that the
    // call wrote nothing. The second call starts from -1 and 1, which proves that Cancel writes
    // both as well.
    int answer = 9;
    int choice = 9;
    uitest::WithModal([&] { answer = AskTwoChoices(kOwnerQuestion, nullptr, &choice); },
                      [](QWidget* modal) { Control<QPushButton>(modal, 7)->click(); });
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(choice, 1);
    uitest::WithModal([&] { answer = AskTwoChoices(kOwnerQuestion, nullptr, &choice); },
                      [](QWidget* modal) { Control<QPushButton>(modal, 2)->click(); });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(choice, 0);
}

TEST(DialogFontTest, TheProgramFontHasItsSize)
{
    const QFont& font = g_dialogFont;
    EXPECT_EQ(font.pixelSize(), 14);
    EXPECT_EQ(font.weight(), QFont::Weight(500));
    EXPECT_EQ(S(font.families().value(0)), "Tahoma") << "the face asked for stays the first choice";
    // QFont reports the family that was asked for, while QFontInfo reports the one really used.
    EXPECT_FALSE(QFontInfo(font).family().isEmpty()) << "an installed face stands in";
}

} // namespace
