#pragma once

// Colours of the palette, moved just as far as it takes for what they show to be seen. Every
// colour still comes from the desktop's palette; where that is too faint, it is moved toward a
// stronger one, in whole 8-bit steps, and stops at the first that reaches the contrast needed
// (WCAG 2): 4.5:1 for text, 3:1 for the change that the focus makes.
//
// - The text of a disabled field: greyed, and still readable. Many palettes grey it so far that it
//   can hardly be read against its field (Qt's own default gives 1.6:1, GTK's Adwaita dark 3.3:1).
//   The palette's own disabled text colour is moved toward the palette's text colour, so that it
//   stays as grey as it can be, and in the rare palette whose text colour falls short too, on
//   from there toward black or white, whichever lies farther from the background: one of the two
//   always reaches 4.5:1.
// - A selected text: the palette's highlighted text on its highlight colour, which many palettes
//   leave below 4.5:1 (Qt's default white on #308cc6 is 3.69:1). The highlight is moved away from
//   the text, toward black or white, and only where even that falls short (a text of middle grey)
//   the text too, toward the other.
// - The focus ring (form.h), drawn on the window's background: the palette's highlight colour,
//   moved toward black or white, whichever lies farther from the background, until it stands out
//   from the background by 3:1.

#include <QColor>
#include <QPalette>

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same) to 21 (black on
// white).
double contrastRatio(const QColor &a, const QColor &b);

// The least contrast a text needs.
inline constexpr double readableContrast = 4.5;

// The least contrast between a pixel's colours with and without the focus for the focus to be
// seen.
inline constexpr double visibleContrast = 3;

QColor readableGreyedText(const QPalette &palette);

struct SelectionColours {
    QColor highlight;       // the background of the selected text
    QColor highlightedText; // the selected text
};

SelectionColours readableSelection(const QPalette &palette, QPalette::ColorGroup group);

QColor focusRingColour(const QPalette &palette);
