#pragma once

// What the user does is done in the order they did it, also while a screen reader is slow to
// answer. Qt's AT-SPI bridge (its QSpiApplicationAdaptor, an event filter on the application)
// tells the screen reader of every key the user types, through the registry's device event
// controller (NotifyListenersSync), and holds the key back until the answer: a key the screen
// reader keeps (an Orca command) never reaches the program, any other is posted to the program
// again when the answer comes, or when the bridge gives up waiting (after 100 ms in Qt 6.4, the
// timeout of its D-Bus call; "QSpiApplication::keyEventError NoReply" in the log). Mouse buttons
// it lets through at once, so a click could overtake digits typed just before it: typed into the
// first operand, they came after the click on "+", into the focus the click had moved.
//
// So a click waits for the keys that are still held back. The application object hands every
// event through deliver(), which follows the bridge from outside: a spontaneous key that Qt has
// not delivered when notify() returns was taken by a filter (Qt clears the flag of a delivered
// event), and each answer of the screen reader reaches the bridge as a queued call. When every
// key taken is answered, the bridge has posted again all that the screen reader did not keep;
// once a call queued after the last answer has run, they are delivered. A mouse press, release
// or double click that comes before then waits, handling posted events and timers but no other
// user input, for no longer than a second: past the bridge's own bound, after which the click
// goes on. What the screen reader is told stays as it was: every key, in its order, and the
// keys it keeps are kept from the program.
//
// A click whose wait a modal box interrupted (a held Space that clicked "div" with a zero, say)
// is dropped, as Qt drops a click on a window that a modal box blocks.
//
// The bridge keeps a copy of each key it holds back, with the object it was for, and posts the
// copy there when the answer comes; for an object that has gone by then it never frees the copy.
// So whatever may still have a key held back for it waits in the same way before it goes
// (awaitSettled()): the error box that Return closed, a context menu that Escape closed, the
// windows at the program's end.

#include <QEvent>
#include <QObject>

class HeldKeys : public QObject {
public:
    // Delivers event to receiver by calling notify (QApplication::notify()), and says whether it
    // was handled. A click waits for the keys held back before it first (and is dropped when
    // awaitKeys() says so).
    template <class Notify> bool deliver(QObject *receiver, QEvent *event, Notify notify)
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (!event->spontaneous())
                return notify();
            const bool handled = notify();
            if (event->spontaneous())
                held();
            return handled;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (event->spontaneous() && !awaitKeys(receiver))
                return true;
            return notify();
        case QEvent::MetaCall:
            if (isBridge(receiver)) {
                const bool handled = notify();
                answered();
                return handled;
            }
            return notify();
        case QEvent::WindowBlocked:
            windowBlocked_ = true;
            return notify();
        default:
            return notify();
        }
    }

    // Whether no key is held back, nor posted again and not yet delivered.
    bool settled() const noexcept { return outstanding_ == 0 && !delivering_; }

    // Waits until settled(), handling posted events and timers but no user input, for no longer
    // than a click waits; who says who waited, should the wait reach its end.
    void awaitSettled(const char *who);

private:
    static bool isBridge(const QObject *receiver) noexcept;
    void held() noexcept;
    void answered();
    // Waits until settled(), or for the longest wait; whether the click then goes on: not when
    // receiver is gone, or a modal box blocked a window meanwhile.
    bool awaitKeys(QObject *receiver);

    int outstanding_ = 0;        // keys held back and not yet answered
    bool delivering_ = false;    // keys posted again may still be on their way
    unsigned allAnswered_ = 0;   // the times every key was answered; the last one's call ends delivering_
    bool windowBlocked_ = false; // a modal box blocked a window (QEvent::WindowBlocked)
};
