#pragma once

// How well a control's outline stands out from the window around it, measured from the pixels of
// its window as a screen shows them: along its edge, the outermost two pixels of the control
// (at the screen's scale) against the colour just outside.

#include "support/shown_colours.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace shown {

struct Outline {
    double weakest = 0; // the least contrast with the window of the strongest outline pixel at a place
    QPoint weakestAt;   // where, in the window's device pixels
};

// The outline of control in a picture of its window, 4 pixels clear of its corners.
inline Outline outline(const QImage &window, const QWidget *control)
{
    const qreal ratio = window.devicePixelRatio();
    const QRect edge = deviceRect(control, ratio);
    const int depth = std::max(2, int(2 * ratio));
    const int corner = int(std::ceil(4 * ratio));
    Outline result;
    result.weakest = std::numeric_limits<double>::max();
    // The strongest of the pixels from on inward against the pixel just outside on.
    const auto place = [&](QPoint on, QPoint inward) {
        const QRgb outside = window.pixel(on - inward);
        double strongest = 1;
        for (int step = 0; step < depth; ++step)
            strongest = std::max(strongest, contrast(window.pixel(on + inward * step), outside));
        if (strongest < result.weakest) {
            result.weakest = strongest;
            result.weakestAt = on;
        }
    };
    for (int x = edge.left() + corner; x <= edge.right() - corner; ++x) {
        place({x, edge.top()}, {0, 1});
        place({x, edge.bottom()}, {0, -1});
    }
    for (int y = edge.top() + corner; y <= edge.bottom() - corner; ++y) {
        place({edge.left(), y}, {1, 0});
        place({edge.right(), y}, {-1, 0});
    }
    return result;
}

} // namespace shown
