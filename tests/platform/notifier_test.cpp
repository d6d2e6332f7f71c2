/*
 * Checks that a live MessageRecorder answers ShowMessage itself and keeps what was shown, in
 * order.
 */
#include <gtest/gtest.h>

#include "platform/notifier.h"
#include "platform/program.h"

TEST(Notifier, RecorderCapturesCaptionAndAnswersFromItsScript)
{
    MessageRecorder recorder;
    recorder.QueueReply(MsgReply::Yes);
    EXPECT_EQ(ShowMessage(QStringLiteral("Удалить?"), MsgButtons::YesNo, MsgIcon::Question), MsgReply::Yes);
    // The single queued Yes is spent, so an unscripted YesNo question gets No.
    EXPECT_EQ(ShowMessage(QStringLiteral("Ещё раз?"), MsgButtons::YesNo), MsgReply::No);
    EXPECT_EQ(ShowMessage(QStringLiteral("Готово")), MsgReply::Ok);
    ASSERT_EQ(recorder.Messages().size(), 3u);
    EXPECT_EQ(recorder.Messages()[0].caption, ApplicationTitle());
    EXPECT_EQ(recorder.Texts().last(), QStringLiteral("Готово"));
}
