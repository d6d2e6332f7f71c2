// The data-source warning, offscreen: the two texts as given, and what each
// way of ending it reports.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <utility>

#include "common/printqstring.h"
#include "common/uitest.h"
#include "library/ui/absentdata.h"
#include "platform/program.h"

namespace absentdata_ui_test {

using uitest::Control;
using uitest::WithModal;

QString U(const char* text) { return QString::fromUtf8(text); }

// ShowsTheTwoTextsInTheirFrames measures the folder path inside this text with a second copy of
// the same literal, so a change to the path here has to be made there too.
const char* const kProblem = "Указанная вами папка для размешения шаблонов /нет/очень/длинный/путь/к/папке/шаблонов/ "
                             "не доступна.";
const char* const kRemedies = "- изменить текущие настройки, или\n\n- восстановить все файлы данных.\n";

// Runs the warning, ends it with `end`, returns the result and the choice.
std::pair<bool, bool> RunAndEnd(const std::function<void(CAbsentData*)>& end)
{
    // Both start at values the cases can tell apart from a real answer: restore is true
    // beforehand, so a case that expects false passes only if the dialog has written its choice
    // through the pointer.
    bool ok = false;
    bool restore = true;
    WithModal([&] { ok = RunAbsentDataDialog(U(kProblem), U(kRemedies), nullptr, &restore); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<CAbsentData*>(modal);
                  ASSERT_NE(dialog, nullptr);
                  end(dialog);
                  // A button or key in `end` normally hides the dialog already. If it did not,
                  // closing it here lets the modal call return, and the wrong result then shows up
                  // as a failed comparison rather than a hung test.
                  if (modal->isVisible())
                      modal->close();
              });
    return {ok, restore};
}

TEST(AbsentDataUi, ShowsTheTwoTextsInTheirFrames)
{
    // The program decides the caption and the object name: "id282" is expected here and "id287"
    // under program B. It is set before the dialog is built, and each test that checks a caption
    // sets its own.
    SetCurrentProgram(ProgramId::A);
    RunAndEnd([](CAbsentData* dialog) {
        EXPECT_EQ(dialog->windowTitle(), U("Некорректная настройка источников данных"));
        EXPECT_EQ(dialog->objectName(), QStringLiteral("id282"));
        QLabel* problem = Control<QLabel>(dialog, 1077);
        QLabel* remedies = Control<QLabel>(dialog, 1078);
        EXPECT_EQ(problem->text(), U(kProblem));
        EXPECT_EQ(remedies->text(), U(kRemedies));
        EXPECT_EQ(problem->textFormat(), Qt::PlainText);
        EXPECT_TRUE(problem->wordWrap() && remedies->wordWrap());
        // The title is read through the label's direct parent, so each label has to sit
        // immediately inside its group box. An extra widget between them would make the cast give
        // null.
        EXPECT_EQ(qobject_cast<QGroupBox*>(problem->parentWidget())->title(), U("Внимание:"));
        EXPECT_EQ(qobject_cast<QGroupBox*>(remedies->parentWidget())->title(), U("Вы можете:"));
        // The longest word (the folder) fits on its line.
        const int path = problem->fontMetrics().horizontalAdvance(
            U("/нет/очень/длинный/путь/к/папке/шаблонов/"));
        // contentsRect leaves out the label's frame and margins, so the path is compared with the
        // width really left for text, measured in the label's own font.
        EXPECT_GE(problem->contentsRect().width(), path);
        EXPECT_EQ(Control<QPushButton>(dialog, 1)->text(), U("Изменить..."));
        EXPECT_EQ(Control<QPushButton>(dialog, 3)->text(), U("Восстановить"));
        EXPECT_EQ(Control<QPushButton>(dialog, 2)->text(), U("Закрыть"));
        // The size is fixed.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        uitest::Click(dialog, 2);
    });
}

TEST(AbsentDataUi, EachWayOfEndingReportsItsChoice)
{
    // Two answers are needed because buttons 1 and 3 both return true and differ only in restore.
    // Enter is expected to act as button 1, giving true and false, while Escape and the close box
    // match button 2, giving false and false.
    struct Case {
        const char* how;
        std::function<void(CAbsentData*)> end;
        bool ok;
        bool restore;
    } cases[] = {
        {"Изменить...", [](CAbsentData* d) { uitest::Click(d, 1); }, true, false},
        {"Восстановить", [](CAbsentData* d) { uitest::Click(d, 3); }, true, true},
        {"Закрыть", [](CAbsentData* d) { uitest::Click(d, 2); }, false, false},
        {"Escape", [](CAbsentData* d) { uitest::PressKey(d, Qt::Key_Escape); }, false, false},
        {"close box", [](CAbsentData* d) { d->close(); }, false, false},
        {"Enter", [](CAbsentData* d) { uitest::PressKey(d, Qt::Key_Return); }, true, false},
    };
    for (const Case& c : cases) {
        const auto [ok, restore] = RunAndEnd(c.end);
        // The name of the case is printed on failure, as the loop runs them all through the same
        // two lines.
        EXPECT_EQ(ok, c.ok) << c.how;
        EXPECT_EQ(restore, c.restore) << c.how;
    }
}

TEST(AbsentDataUi, ProgramBShowsItsOwnCaption)
{
    SetCurrentProgram(ProgramId::B);
    RunAndEnd([](CAbsentData* dialog) {
        EXPECT_EQ(dialog->windowTitle(), U("Отсутствуют данные"));
        EXPECT_EQ(dialog->objectName(), QStringLiteral("id287"));
        uitest::Click(dialog, 2);
    });
}

} // namespace absentdata_ui_test
