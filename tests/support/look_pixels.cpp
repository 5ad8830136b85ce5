// Figures of what a control shows, from two pictures of its window (PNG files, as screen_picture
// grabs them), for scripts/measure-looks:
//
//   look_pixels focus UNFOCUSED FOCUSED X Y WIDTH HEIGHT SCALE
//   look_pixels selection SELECTED PLAIN X Y WIDTH HEIGHT
//
// X Y WIDTH HEIGHT is the control's rectangle in the pictures' pixels, SCALE the device pixels
// per design pixel. The change of a pixel is the contrast ratio, as WCAG 2 defines it, between
// its colours in the two pictures.
//
// focus looks at lines across the control's edge, each from 4 design pixels outside it to 8
// inside, one at every device pixel along the four edges, 4 design pixels clear of the corners.
// It prints, a key=value line each:
//   thickness  the fewest pixels changed by 3:1 or more on any line, in device pixels
//   share      the part of the lines (0 to 1) that have 2 design pixels or more changed by 3:1
//   all_round  the change that 2 design pixels of every line reach: on each line, the 2·SCALE-th
//              strongest change; the least of these
//   typical    the strongest change on a typical line: of the lines' strongest changes, the median,
//              with typical_before and typical_after, its colours (a caret or a selection, which
//              crosses few lines, leaves it as the indicator's own)
//   strongest  the strongest change of any pixel on the lines, with strongest_before and
//              strongest_after, its colours
//   lines      how many lines there are
//
// selection finds the selection as the pixels of the control that differ between a picture with
// its text selected and one without, less one pixel all round (where the caret of the picture
// without may stand). Of the pixels there, the most common colour is the selection's background,
// and the one that contrasts most with it the selected text's colour. It prints background, text
// and contrast, or selection=none when the two pictures do not differ there.

#include "shown_colours.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

namespace {

QImage load(const char *file)
{
    const QImage image = QImage(QString::fromLocal8Bit(file)).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        std::fprintf(stderr, "look_pixels: cannot read %s\n", file);
    return image;
}

QRect rectangle(char *argv[])
{
    return {std::atoi(argv[0]), std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])};
}

QByteArray name(QRgb colour)
{
    return QColor(colour).name().toLatin1();
}

struct Change {
    double ratio = 1;
    QRgb before = 0, after = 0;
};

int focus(const QImage &unfocused, const QImage &focused, const QRect &control, int scale)
{
    const int outside = 4 * scale, inside = 8 * scale, corner = 4 * scale, enough = 2 * scale;
    int thinnest = -1, thick = 0, lines = 0;
    double allRound = -1;
    Change strongest;
    std::vector<Change> strongestOfLines;

    // One line: from the edge pixel at `on`, `outside` pixels outward (against `in`) and `inside`
    // pixels inward (along `in`). Pixels off the pictures count as unchanged.
    const auto line = [&](QPoint on, QPoint in) {
        std::vector<double> changes;
        Change strongestHere;
        for (int step = -outside; step < inside; ++step) {
            const QPoint at = on + in * step;
            Change change;
            if (focused.rect().contains(at)) {
                change.before = unfocused.pixel(at);
                change.after = focused.pixel(at);
                change.ratio = shown::contrast(change.before, change.after);
            }
            if (changes.empty() || change.ratio > strongestHere.ratio)
                strongestHere = change;
            changes.push_back(change.ratio);
        }
        strongestOfLines.push_back(strongestHere);
        if (strongestHere.ratio > strongest.ratio || lines == 0)
            strongest = strongestHere;
        const int count = int(std::count_if(changes.begin(), changes.end(), [](double c) { return c >= 3; }));
        std::nth_element(changes.begin(), changes.begin() + (enough - 1), changes.end(), std::greater<>());
        const double reached = changes[enough - 1];
        thinnest = thinnest < 0 ? count : std::min(thinnest, count);
        allRound = allRound < 0 ? reached : std::min(allRound, reached);
        thick += count >= enough;
        ++lines;
    };
    const int left = control.left(), right = control.right(), top = control.top(), bottom = control.bottom();
    for (int x = left + corner; x <= right - corner; ++x) {
        line({x, top}, {0, 1});
        line({x, bottom}, {0, -1});
    }
    for (int y = top + corner; y <= bottom - corner; ++y) {
        line({left, y}, {1, 0});
        line({right, y}, {-1, 0});
    }
    if (lines == 0) {
        std::fprintf(stderr, "look_pixels: the control is too small for lines clear of its corners\n");
        return 1;
    }
    const auto median = strongestOfLines.begin() + strongestOfLines.size() / 2;
    std::nth_element(strongestOfLines.begin(), median, strongestOfLines.end(),
                     [](const Change &a, const Change &b) { return a.ratio < b.ratio; });
    std::printf("thickness=%d\nshare=%.3f\nall_round=%.2f\nlines=%d\n", thinnest, double(thick) / lines,
                allRound, lines);
    for (const auto &[key, change] : {std::pair{"typical", *median}, std::pair{"strongest", strongest}}) {
        std::printf("%s=%.2f\n%s_before=%s\n%s_after=%s\n", key, change.ratio, key,
                    name(change.before).constData(), key, name(change.after).constData());
    }
    return 0;
}

int selection(const QImage &selected, const QImage &plain, const QRect &control)
{
    QRect differing;
    const QRect within = control & selected.rect();
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (selected.pixel(x, y) != plain.pixel(x, y))
                differing |= QRect(x, y, 1, 1);
        }
    }
    const QRect inner = differing.adjusted(1, 1, -1, -1);
    if (!inner.isValid()) {
        std::printf("selection=none\n");
        return 0;
    }
    const shown::Colours colours = shown::colours(selected, inner);
    const QRgb background = colours.background.rgb();
    const QRgb text = colours.text.rgb();
    std::printf("selection=%d,%d %dx%d\nbackground=%s\ntext=%s\ncontrast=%.2f\n", inner.x(), inner.y(),
                inner.width(), inner.height(), name(background).constData(), name(text).constData(),
                colours.contrast);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool isFocus = argc == 9 && qstrcmp(argv[1], "focus") == 0;
    const bool isSelection = argc == 8 && qstrcmp(argv[1], "selection") == 0;
    if (!isFocus && !isSelection) {
        std::fprintf(stderr, "usage: look_pixels focus UNFOCUSED FOCUSED X Y WIDTH HEIGHT SCALE\n"
                             "       look_pixels selection SELECTED PLAIN X Y WIDTH HEIGHT\n");
        return 2;
    }
    const QImage first = load(argv[2]), second = load(argv[3]);
    if (first.isNull() || second.isNull())
        return 1;
    if (first.size() != second.size()) {
        std::fprintf(stderr, "look_pixels: the pictures differ in size\n");
        return 1;
    }
    const QRect control = rectangle(argv + 4);
    if (isFocus)
        return focus(first, second, control, std::max(1, std::atoi(argv[8])));
    return selection(first, second, control);
}
