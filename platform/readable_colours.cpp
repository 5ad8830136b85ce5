#include "readable_colours.h"

#include <cmath>

namespace {

// WCAG 2's relative luminance of an sRGB colour.
double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// from moved by the share toward to (0 is from, 1 is to), in whole 8-bit steps, as it is drawn.
QColor mixed(const QColor &from, const QColor &to, double share)
{
    const auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

// The first colour on the way from from to to that reaches the contrast needed against other, or
// to itself if none does.
QColor firstReaching(const QColor &from, const QColor &to, const QColor &other, double needed)
{
    constexpr int steps = 256;
    for (int step = 0; step < steps; ++step) {
        const QColor colour = mixed(from, to, double(step) / steps);
        if (contrastRatio(colour, other) >= needed)
            return colour;
    }
    return to.toRgb();
}

// Black or white, whichever stands out more from colour.
QColor farthestFrom(const QColor &colour)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, colour) >= contrastRatio(white, colour) ? black : white;
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableGreyedText(const QPalette &palette)
{
    const QColor background = palette.color(QPalette::Disabled, QPalette::Base);
    const QColor greyed = palette.color(QPalette::Disabled, QPalette::Text);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor towardText = firstReaching(greyed, text, background, readableContrast);
    if (contrastRatio(towardText, background) >= readableContrast)
        return towardText;
    return firstReaching(towardText, farthestFrom(background), background, readableContrast);
}

SelectionColours readableSelection(const QPalette &palette, QPalette::ColorGroup group)
{
    const QColor text = palette.color(group, QPalette::HighlightedText).toRgb();
    const QColor highlight = palette.color(group, QPalette::Highlight).toRgb();
    const QColor darkerOrLighter = farthestFrom(text);
    const QColor moved = firstReaching(highlight, darkerOrLighter, text, readableContrast);
    if (contrastRatio(moved, text) >= readableContrast)
        return {moved, text};
    return {moved, firstReaching(text, farthestFrom(moved), moved, readableContrast)};
}

QColor focusRingColour(const QPalette &palette)
{
    // A window is filled with the colour of button faces.
    const QColor background = palette.color(QPalette::Active, QPalette::Button);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    return firstReaching(highlight, farthestFrom(background), background, visibleContrast);
}
