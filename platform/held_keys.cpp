#include "held_keys.h"

#include <cstring>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <utility>

namespace {

// Well past the bridge's own wait for the screen reader (100 ms), for a loaded machine; a click
// that waited this long goes on.
constexpr int longestWaitMs = 1000;

} // namespace

bool HeldKeys::isBridge(const QObject *receiver) noexcept
{
    return std::strcmp(receiver->metaObject()->className(), "QSpiApplicationAdaptor") == 0;
}

void HeldKeys::held() noexcept
{
    ++outstanding_;
}

void HeldKeys::answered()
{
    // An answer after a wait that gave up on its key is no longer counted.
    if (outstanding_ == 0 || --outstanding_ > 0)
        return;
    // Every key held back is answered, and those the screen reader let pass are posted again: a
    // call queued now runs after them.
    delivering_ = true;
    const unsigned time = ++allAnswered_;
    QMetaObject::invokeMethod(
        this,
        [this, time] {
            if (time == allAnswered_)
                delivering_ = false;
        },
        Qt::QueuedConnection);
}

void HeldKeys::awaitSettled(const char *who)
{
    if (settled())
        return;
    QElapsedTimer waited;
    waited.start();
    QTimer longestWait;
    longestWait.setSingleShot(true);
    longestWait.setTimerType(Qt::PreciseTimer);
    longestWait.start(longestWaitMs); // also wakes the last wait for more events
    while (!settled() && longestWait.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    if (!settled()) {
        qWarning("%s waited %lld ms for keys held back for the screen reader, and goes on", who,
                 static_cast<long long>(waited.elapsed()));
        outstanding_ = 0;
        delivering_ = false;
    }
}

bool HeldKeys::awaitKeys(QObject *receiver)
{
    if (settled())
        return true;
    const QPointer<QObject> target = receiver;
    const bool blockedBefore = std::exchange(windowBlocked_, false);
    awaitSettled("A click");
    const bool blocked = std::exchange(windowBlocked_, blockedBefore || windowBlocked_);
    return target && !blocked;
}
