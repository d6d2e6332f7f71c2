// The search box that reports typed changes and the new-template dialog,
// driven by key presses and clicks.
#include <gtest/gtest.h>

#include <QLineEdit>

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/printqstring.h"
#include "common/uitest.h"
#include "editor/ui/smallcontrols.h"
#include "platform/notifier.h"
#include "platform/settingsstore.h"

namespace {

using uitest::Control;
using uitest::TypeKeys;

void Press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, key == Qt::Key_Backspace ? QStringLiteral("\b") : QString(),
                    autoRepeat);
    QApplication::sendEvent(widget, &press);
}

TEST(MyEditTest, OneCommandPerTypedChangeAndNoneForRepeatsOrTheKeypadDelete)
{
    struct Case {
        const char* what;
        std::function<void(QWidget*)> keys;
        int commands;
        const char* textAfter; // the text when the last command came
    };
    const Case cases[] = {
        {"Cyrillic typed key by key", [](QWidget* w) { TypeKeys(w, QStringLiteral("Дог")); }, 3, "абвДог"},
        {"Backspace", [](QWidget* w) { Press(w, Qt::Key_Backspace, Qt::NoModifier, false); }, 1, "аб"},
        {"held Delete",
         [](QWidget* w) {
             Press(w, Qt::Key_Delete, Qt::NoModifier, false);
             Press(w, Qt::Key_Delete, Qt::NoModifier, true);
             Press(w, Qt::Key_Delete, Qt::NoModifier, true);
         },
         1, "бв"},
        {"keypad Delete", [](QWidget* w) { Press(w, Qt::Key_Delete, Qt::KeypadModifier, false); }, 0, "бв"},
        {"a caret move", [](QWidget* w) { Press(w, Qt::Key_Left, Qt::NoModifier, false); }, 0, "абв"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (ProgramId program : {ProgramId::A, ProgramId::B}) {
            CMyEdit edit(nullptr, program);
            edit.setText(QStringLiteral("абв"));
            // Delete works at the start, the other keys at the end.
            edit.setCursorPosition(QString::fromUtf8(c.what).contains(QStringLiteral("Delete")) ? 0 : 3);
            QStringList seen;
            QObject::connect(&edit, &CMyEdit::editCommand, [&](int id) {
                seen << QStringLiteral("%1 %2").arg(id).arg(edit.text());
            });
            c.keys(&edit);
            EXPECT_EQ(seen.size(), c.commands);
            if (!seen.isEmpty()) {
                EXPECT_EQ(seen.last(), QStringLiteral("%1 %2")
                                           .arg(program == ProgramId::B ? 1133 : 1131)
                                           .arg(QString::fromUtf8(c.textAfter)));
            }
            if (c.commands == 0 && QString::fromUtf8(c.what) == QStringLiteral("keypad Delete")) {
                EXPECT_EQ(edit.text(), QStringLiteral("бв")); // the key itself still deletes
            }
        }
    }
}

TEST(DlgNewDocumentTest, NameAndLayout)
{
    MessageRecorder messages;
    auto run = [&](const QString& name, int layout, bool* closed) {
        auto dialog = std::make_unique<CDlgNewDocument>();
        dialog->show();
        CSettingsStore().SetNumber(QStringLiteral("UseMaket"), 5);
        if (layout)
            QTest::mouseClick(Control<QRadioButton>(dialog.get(), layout), Qt::LeftButton);
        TypeKeys(Control<QWidget>(dialog.get(), 1006), name);
        QTest::mouseClick(Control<QPushButton>(dialog.get(), 1), Qt::LeftButton);
        *closed = !dialog->isVisible();
        EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("UseMaket")), 0u);
        return dialog;
    };
    bool closed = false;
    // Blank names are refused, and the dialog stays.
    for (const QString& blank : {QString(), QStringLiteral("   ")}) {
        messages.Clear();
        auto dialog = run(blank, 0, &closed);
        EXPECT_FALSE(closed);
        EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Укажите название нового шаблона.")});
    }
    // A name keeps its blanks; the contract layout until the user chooses.
    messages.Clear();
    auto dialog = run(QStringLiteral(" Договор "), 0, &closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Choice().name, QStringLiteral(" Договор "));
    EXPECT_EQ(dialog->Choice().layout, 1035);
    EXPECT_TRUE(Control<QRadioButton>(dialog.get(), 1035)->isChecked());
    EXPECT_TRUE(messages.Texts().isEmpty());
    dialog = run(QStringLiteral("Приложение"), 1037, &closed);
    EXPECT_EQ(dialog->Choice().layout, 1037);

    // "Отмена" writes nothing.
    CDlgNewDocument cancelled;
    cancelled.show();
    // Without a picker of library templates there is no button to open one.
    EXPECT_FALSE(Control<QPushButton>(&cancelled, 1004)->isVisible());
    CSettingsStore().SetNumber(QStringLiteral("UseMaket"), 5);
    QTest::mouseClick(Control<QPushButton>(&cancelled, 2), Qt::LeftButton);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(CSettingsStore().GetNumber(QStringLiteral("UseMaket")), 5u);
}

// A choice the caller refuses (a name already taken, a name no file may
// bear) is said on OK and the dialog stays open with the typed name, so
// that the user corrects it; an accepted one closes it.
TEST(DlgNewDocumentTest, ARefusedChoiceKeepsTheDialogAndTheName)
{
    MessageRecorder messages;
    CDlgNewDocument dialog;
    QStringList asked;
    dialog.SetChoiceCheck([&](const CNewDocumentChoice& choice) {
        asked << choice.name;
        return choice.name == QStringLiteral("Договор") ? QStringLiteral("Шаблон уже существует.") : QString();
    });
    dialog.show();
    auto* name = Control<QLineEdit>(&dialog, 1006);
    TypeKeys(name, QStringLiteral("Договор"));
    QTest::mouseClick(Control<QPushButton>(&dialog, 1), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("Договор"));
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Шаблон уже существует.")});
    TypeKeys(name, QStringLiteral(" 2"));
    QTest::mouseClick(Control<QPushButton>(&dialog, 1), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Choice().name, QStringLiteral("Договор 2"));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Договор"), QStringLiteral("Договор 2")}));
}

} // namespace
