// The programs' message boxes show file names, paths and data as they are:
// a name that looks like markup is shown letter for letter, never drawn as
// markup, and the box still answers with the button pressed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <optional>

#include "common/printqstring.h"
#include "common/uitest.h"
#include "model/fileaccess.h"
#include "platform/notifier.h"
#include "appshell/ui/startup.h"

namespace {

// Shows real message boxes through the program's message calls and checks the Qt widgets that come
// up and the reply that comes back. A row of a case table opens a box inside uitest::WithModal,
// whose second callback inspects the open box and presses a button or a key; the call then returns
// and its reply is compared. The fixture swaps the message handler for the boxes and puts the
// earlier one back after the test.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler in place is saved and cleared before InstallMessageBoxes runs, so what
        // TearDown puts back is the one from before the test.
        m_previous = SetMessageHandler({});
        InstallMessageBoxes();
    }
    void TearDown() override { SetMessageHandler(m_previous); }

private:
    MessageHandler m_previous;
};

TEST_F(MessageBoxTest, NamesAndDataAreShownAsPlainText)
{
    const QString markedUp = QStringLiteral("/home/user/<h1><font color=red>Оплатите счёт.adf");
    struct Case {
        const char* what;
        // The damaged file row returns Ok by itself, so there the reply check shows just that the
        // call came back; the other two rows pass on ShowMessage's own answer.
        std::function<MsgReply()> show;
        QString shown;
        QMessageBox::StandardButton press;
        MsgReply reply;
    } const cases[] = {
        {"a damaged file whose name is markup", [&] { ReportDamagedFile(markedUp); return MsgReply::Ok; },
         QStringLiteral("Файл \"%1\" повреждён и не может быть открыт.").arg(markedUp), QMessageBox::Ok,
         MsgReply::Ok},
        {"a question on data with entities and tags",
         [] { return ShowMessage(QStringLiteral("Удалить «<b>ООО &amp; Ко</b>»?"), MsgButtons::YesNo,
                                 MsgIcon::Question); },
         QStringLiteral("Удалить «<b>ООО &amp; Ко</b>»?"), QMessageBox::No, MsgReply::No},
        {"a whole HTML page as data",
         [] { return ShowMessage(QStringLiteral("<html><body><p>Текст</p></body></html>"), MsgButtons::OkCancel); },
         QStringLiteral("<html><body><p>Текст</p></body></html>"), QMessageBox::Cancel, MsgReply::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at Yes, which no row expects, so a reply that is not set fails the check below.
        MsgReply reply = MsgReply::Yes;
        uitest::WithModal([&] { reply = c.show(); },
                          [&](QWidget* modal) {
                              auto* box = qobject_cast<QMessageBox*>(modal);
                              ASSERT_TRUE(box);
                              EXPECT_EQ(box->textFormat(), Qt::PlainText);
                              auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                              ASSERT_TRUE(label);
                              EXPECT_EQ(label->textFormat(), Qt::PlainText);
                              // text() gives the string back as it was set in either format, so
                              // the format checks above are what rule out drawing it as markup.
                              EXPECT_EQ(label->text(), c.shown);
                              QAbstractButton* button = box->button(c.press);
                              ASSERT_TRUE(button);
                              button->click();
                          });
        EXPECT_EQ(reply, c.reply);
    }
}

// Enter presses the button the message names as its default, else the first
// («Да», OK); a message held back and shown again keeps its default.
TEST_F(MessageBoxTest, EnterPressesTheDefaultButton)
{
    // Rows one and two have the same buttons: with no default named Enter gives Yes, with No named
    // it gives No.
    struct Case {
        const char* what;
        MessageRequest request;
        bool shownAgain; // held back first, then shown as a whole request
        MsgReply enter;
    } const cases[] = {
        {"a question without a default", {QStringLiteral("Удалить стиль?"), {}, MsgButtons::YesNo,
                                          MsgIcon::Question, std::nullopt}, false, MsgReply::Yes},
        {"a question whose «Да» throws work away",
         {QStringLiteral("Закрыть документ без сохранения?"), {}, MsgButtons::YesNo, MsgIcon::Warning, MsgReply::No},
         false, MsgReply::No},
        {"the same question held back and shown again",
         {QStringLiteral("Закрыть документ без сохранения?"), {}, MsgButtons::YesNo, MsgIcon::Warning, MsgReply::No},
         true, MsgReply::No},
        {"three buttons, «Нет» named", {QStringLiteral("Сохранить?"), {}, MsgButtons::YesNoCancel,
                                        MsgIcon::Question, MsgReply::No}, false, MsgReply::No},
        {"OK and Cancel", {QStringLiteral("Продолжить?"), {}, MsgButtons::OkCancel, MsgIcon::Question, std::nullopt},
         false, MsgReply::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EnterReply(c.request), c.enter);
        MsgReply reply = MsgReply::Cancel;
        uitest::WithModal(
            [&] {
                if (!c.shownAgain) {
                    reply = ShowMessage(c.request.text, c.request.buttons, c.request.icon, c.request.defaultReply);
                    return;
                }
                std::optional<MessageRequest> held;
                // Stands in for a thread that holds its messages back: the request is copied and
                // no box opens; the reply returned here is dropped by the caller.
                const MessageHandler previous = SetThreadMessageHandler([&held](const MessageRequest& request) {
                    held = request;
                    return DefaultReply(request.buttons);
                });
                ShowMessage(c.request.text, c.request.buttons, c.request.icon, c.request.defaultReply);
                // Has to come before the second ShowMessage, which would otherwise be caught again
                // and open no box; the handler also refers to the local held.
                SetThreadMessageHandler(previous);
                ASSERT_TRUE(held);
                // Passes the held request alone, so a default lost on the way would make Enter
                // answer Yes, not No.
                reply = ShowMessage(*held);
            },
            [&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_TRUE(box);
                // Sent to the box itself, not to a button, so the dialog's own default button
                // handling chooses the reply.
                QTest::keyClick(box, Qt::Key_Return);
            });
        EXPECT_EQ(reply, c.enter);
    }
}

} // namespace
