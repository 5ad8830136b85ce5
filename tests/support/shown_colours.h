#pragma once

// What a text field shows, measured from its pixels as a screen shows them: the colour of its
// background and of its text, or of its selection and the selected text, and their contrast ratio
// as WCAG 2 defines it (4.5:1 at least for text to be readable). Worked out here afresh, apart
// from what the field itself computes.

#include <algorithm>
#include <cmath>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

namespace shown {

inline double luminance(QRgb pixel)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

inline double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where control lies in a picture of its window, in the picture's device pixels: its edges at
// the screen's scale, rounded as the picture is drawn.
inline QRect deviceRect(const QWidget *control, qreal ratio)
{
    const QRect logical(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    return QRect(QPoint(int(std::lround(logical.left() * ratio)), int(std::lround(logical.top() * ratio))),
                 QPoint(int(std::lround((logical.right() + 1) * ratio)) - 1,
                        int(std::lround((logical.bottom() + 1) * ratio)) - 1));
}

struct Colours {
    QColor background; // the colour of most pixels inside the frame
    QColor text;       // of the pixels inside the frame, the one that stands out most from it
    double contrast = 1;
};

// The colours inside a rectangle of a picture (in its device pixels): the background is the colour
// of most pixels, the text the one that stands out most from it. The text's pixels at its edges
// are blends with the background; the strongest of them is the text's own colour wherever a stroke
// covers a pixel whole, so the contrast measured is never more than the text's own.
inline Colours colours(const QImage &image, const QRect &inside)
{
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    }
    const QRgb background =
        std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
            return a.second < b.second;
        })->first;
    QRgb text = background;
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it) {
        if (contrast(*it, background) > contrast(text, background))
            text = *it;
    }
    return {QColor(background), QColor(text), contrast(text, background)};
}

// The field's colours as it draws itself now, inside its frame.
inline Colours colours(QLineEdit *field)
{
    const QImage image = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStyleOptionFrame frame;
    frame.initFrom(field);
    const int border = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field) + 1;
    const int margin = int(std::ceil(border * image.devicePixelRatio()));
    return colours(image, image.rect().adjusted(margin, margin, -margin, -margin));
}

// The colours of the field's selected text as it draws it now: those inside the selection, a text
// on one line whose first and last characters lie at the rectangles given (in the field's
// coordinates). The line's middle half is measured, where the digits are, well clear of the
// selection's edges, which blend with the field's background.
inline Colours selectionColours(QLineEdit *field, const QRect &firstCharacter, const QRect &lastCharacter)
{
    const QImage image = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const QRectF line = QRectF(firstCharacter.united(lastCharacter));
    const QRectF middle = line.adjusted(1, line.height() / 4, -1, -line.height() / 4);
    const QRect inside(QPoint(int(std::ceil(middle.left() * ratio)), int(std::ceil(middle.top() * ratio))),
                       QPoint(int(middle.right() * ratio) - 1, int(middle.bottom() * ratio) - 1));
    return colours(image, inside);
}

} // namespace shown
