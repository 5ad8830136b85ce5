#pragma once

// The colour of a disabled field's text: greyed, and still readable. Many palettes grey a
// disabled text so far that it can hardly be read against its field (Qt's own default gives
// 1.6:1, GTK's Adwaita dark 3.3:1), where text needs a contrast of at least 4.5:1 (WCAG 2).
//
// The palette's own disabled text colour stands where it reaches that against the disabled
// field's background (Base). Otherwise it is moved toward the palette's text colour, just as far
// as it takes, so that it stays as grey as it can be. In the rare palette whose text colour
// falls short too, it goes on from there toward black or white, whichever lies farther from the
// background: one of the two always reaches 4.5:1.

#include <QColor>

class QPalette;

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same) to 21 (black on
// white).
double contrastRatio(const QColor &a, const QColor &b);

QColor readableGreyedText(const QPalette &palette);

// The least contrast a text needs.
inline constexpr double readableContrast = 4.5;
