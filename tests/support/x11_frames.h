#pragma once

// Window frames on an X server that has no window manager, as the tests' Xvfb has none: each
// window gets the frame margins a window manager would draw round it, a caption above and a
// border on the other sides, and Qt learns them as it learns a window manager's, from the
// window's _NET_FRAME_EXTENTS and the root window's _NET_SUPPORTED. The windows stay where the
// program puts them. (The offscreen platform gives every window a frame of one width all round,
// whose centre is its window's; a caption moves a frame's centre off its window's.)
//
// The properties go over Qt's own connection to the server, so that the server has each window's
// frame before Qt asks for it.

#include <cstdint>
#include <cstdlib>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace x11_frames {

inline xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_atom_t atom(const char *name)
{
    xcb_connection_t *x = connection();
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

inline void setFrame(WId window, const QMargins &frame)
{
    const uint32_t extents[] = {uint32_t(frame.left()), uint32_t(frame.right()), uint32_t(frame.top()),
                                uint32_t(frame.bottom())}; // in the property's order
    xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(window), atom("_NET_FRAME_EXTENTS"),
                        XCB_ATOM_CARDINAL, 32, 4, extents);
    xcb_flush(connection());
}

// Frames each window, as a window manager frames it, when it is shown: before it is mapped.
class Framer : public QObject {
public:
    Framer(const QMargins &frame, QObject *parent) : QObject(parent), frame_(frame) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog) &&
            !(widget->windowFlags() & Qt::FramelessWindowHint))
            setFrame(widget->winId(), frame_ * widget->devicePixelRatio());
        return false;
    }

private:
    QMargins frame_;
};

} // namespace x11_frames

// Gives each window shown from now on frame margins of frame (in the window's coordinates), on
// X11; returns whether it did, with Qt taking them in.
inline bool giveWindowsFrames(const QMargins &frame)
{
    using namespace x11_frames;
    xcb_connection_t *x = connection();
    if (!x)
        return false;
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const xcb_atom_t supported = atom("_NET_FRAME_EXTENTS");
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, screen->root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 1,
                        &supported);
    qApp->installEventFilter(new Framer(frame, qApp));
    // Qt reads _NET_SUPPORTED as the root window reports its change; a window framed after that
    // report shows that Qt has it.
    QWindow probe;
    probe.create();
    setFrame(probe.winId(), frame * probe.devicePixelRatio());
    return QTest::qWaitFor([&probe, frame] { return probe.frameMargins() == frame; });
}
