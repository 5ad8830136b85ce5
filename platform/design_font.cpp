#include "design_font.h"

#include <array>
#include <cstdlib>
#include <QFontMetrics>

namespace {

struct Substitute {
    QStringView designName;
    QStringView family;
    // Added to a character height. Liberation Sans and Serif have the metrics of Arial and Times,
    // so they need nothing; the bitmap "System" font has a 16-pixel cell at character height 13,
    // which Liberation Sans reaches one pixel larger.
    int extraPixels;
};

constexpr std::array substitutes{
    Substitute{u"System", u"Liberation Sans", 1},
    Substitute{u"Arial", u"Liberation Sans", 0},
    Substitute{u"Goudy Old Style ATT", u"Liberation Serif", 0},
};

} // namespace

QFont designFont(const QString &name, int height, bool bold)
{
    QString family = name;
    int extraPixels = 0;
    for (const Substitute &substitute : substitutes) {
        if (name.compare(substitute.designName, Qt::CaseInsensitive) == 0) {
            family = substitute.family.toString();
            extraPixels = substitute.extraPixels;
        }
    }

    QFont font(family);
    font.setBold(bold);
    if (height < 0) {
        font.setPixelSize(-height + extraPixels);
    } else {
        // A cell height: the largest character height whose text fits into it.
        int pixels = height;
        font.setPixelSize(pixels);
        while (pixels > 1 && QFontMetrics(font).height() > height)
            font.setPixelSize(--pixels);
    }
    return font;
}
