#pragma once

// What a control shows when it gets the focus, measured from the pixels of its window as a screen
// shows them, with the control focused and with the focus elsewhere: how thick a band of pixels
// around the control changes by 3:1 or more (WCAG 2's contrast ratio between a pixel's two
// colours), wherever the band lies, inside the control's edge or just outside it.

#include "support/shown_colours.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

namespace shown {

struct FocusChange {
    int thinnest = 0;  // the fewest pixels changed by 3:1 across the band, in device pixels
    QPoint thinnestAt; // where, on the control's edge, in the window's device pixels
    QString before;    // the colours there, unfocused and focused
    QString after;
};

// A picture of window, as it is drawn now, in device pixels.
inline QImage picture(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The change around control between a picture of its window without and with the focus on it.
// Each line across the control's edge, from 4 pixels outside it to 4 inside (in the window's own
// pixels), counts its pixels that changed by 3:1; the thinnest of these lines along the four
// edges, 4 pixels clear of the corners, is the band's thickness.
inline FocusChange focusChange(const QImage &unfocused, const QImage &focused, const QWidget *control)
{
    const qreal ratio = focused.devicePixelRatio();
    const QRect edge = deviceRect(control, ratio);
    const int reach = int(std::ceil(4 * ratio));
    const auto changed = [&](int x, int y) {
        if (!focused.rect().contains(x, y))
            return false;
        return contrast(unfocused.pixel(x, y), focused.pixel(x, y)) >= 3;
    };
    FocusChange result;
    result.thinnest = std::numeric_limits<int>::max();
    const auto line = [&](QPoint on, QPoint across) {
        int count = 0;
        for (int step = -reach; step < reach; ++step)
            count += changed(on.x() + across.x() * step, on.y() + across.y() * step);
        if (count < result.thinnest) {
            result.thinnest = count;
            result.thinnestAt = on;
        }
    };
    for (int x = edge.left() + reach; x <= edge.right() - reach; ++x) {
        line({x, edge.top()}, {0, 1});
        line({x, edge.bottom() + 1}, {0, 1});
    }
    for (int y = edge.top() + reach; y <= edge.bottom() - reach; ++y) {
        line({edge.left(), y}, {1, 0});
        line({edge.right() + 1, y}, {1, 0});
    }
    const QPoint at = result.thinnestAt;
    result.before = QColor(unfocused.pixel(at)).name();
    result.after = QColor(focused.pixel(at)).name();
    return result;
}

} // namespace shown
