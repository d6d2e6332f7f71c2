#pragma once
// Waiting for an event that is ordered after an effect, so that a test can
// assert that the effect did not happen: a round trip through the event queue
// (everything posted before it has been delivered by then).
#include <QMetaObject>
#include <QObject>
#include <memory>

#include "common/uitest.h"

namespace uitest {

// Posts a call to the receiver and waits until it has run: every event and
// queued call posted to the thread before it (a zero-time single shot
// included) has been delivered by then. False when it never ran.
inline bool WaitForPostedEvents(QObject* receiver, int timeoutMs = 20000)
{
    auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        receiver, [ran] { *ran = true; }, Qt::QueuedConnection);
    return WaitUntil([&] { return *ran; }, timeoutMs);
}

} // namespace uitest
