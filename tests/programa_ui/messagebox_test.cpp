// The programs' message boxes show file names, paths and data as they are:
// a name that looks like markup is shown letter for letter, never drawn as
// markup, and the box still answers with the button pressed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <functional>

#include "common/printqstring.h"
#include "common/uitest.h"
#include "model/fileaccess.h"
#include "platform/notifier.h"
#include "appshell/ui/startup.h"

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
        MsgReply reply = MsgReply::Yes;
        uitest::WithModal([&] { reply = c.show(); },
                          [&](QWidget* modal) {
                              auto* box = qobject_cast<QMessageBox*>(modal);
                              ASSERT_TRUE(box);
                              EXPECT_EQ(box->textFormat(), Qt::PlainText);
                              auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                              ASSERT_TRUE(label);
                              EXPECT_EQ(label->textFormat(), Qt::PlainText);
                              EXPECT_EQ(label->text(), c.shown);
                              QAbstractButton* button = box->button(c.press);
                              ASSERT_TRUE(button);
                              button->click();
                          });
        EXPECT_EQ(reply, c.reply);
    }
}

} // namespace
