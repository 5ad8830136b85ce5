#pragma once

// The desktop's high-contrast setting, and the palettes the programs take under it.
//
// What the desktop says comes from GTK's theme name, GNOME's high-contrast switch and the colour
// scheme that the desktop prefers; contrastFor() decides from that alone, in this order:
//
//   1. The theme is GTK_THEME when that is set and not empty (GTK lets it override the desktop's
//      theme, and takes an empty one for none), else the desktop's gtk-theme. Its name may carry a
//      variant after a colon, as GTK_THEME does ("HighContrast:dark").
//   2. A theme named "HighContrastInverse" is white on black (HighInverse), whatever the variant.
//   3. A theme named "HighContrast" is black on white (High), and white on black in its dark
//      variant. Its name says its polarity, so the colour scheme does not turn it.
//   4. With the high-contrast switch on, any other theme gives High, or HighInverse where the
//      desktop prefers dark: the theme's variant is "dark", or the portal's colour scheme
//      (org.freedesktop.appearance color-scheme) is 1, or that says nothing (0, or not given) and
//      GNOME's (org.gnome.desktop.interface color-scheme) is "prefer-dark". A portal's 2 (prefer
//      light) wins over GNOME's "prefer-dark": the portal's key is the one desktops keep.
//   5. Otherwise Normal: the desktop's own palette.
//
// Theme names are matched exactly, as GTK finds a theme by its folder's name. The switch is the
// user's request for high contrast and holds whatever theme GTK_THEME names; GTK_THEME decides
// only the theme.

#include <QPalette>
#include <QString>

namespace shell {

enum class Contrast {
    Normal,     // the desktop's palette
    High,       // black on white
    HighInverse // white on black
};

// What the desktop says, as read (desktop_contrast.h).
struct DesktopSettings {
    QString gtkThemeVariable;       // the environment variable GTK_THEME; empty when not set
    QString gtkTheme;               // org.gnome.desktop.interface gtk-theme
    bool highContrast = false;      // org.gnome.desktop.a11y.interface high-contrast
    uint appearanceColorScheme = 0; // org.freedesktop.appearance color-scheme: 0 none, 1 dark, 2 light
    QString gnomeColorScheme;       // org.gnome.desktop.interface color-scheme: "prefer-dark", ...

    bool operator==(const DesktopSettings &) const = default;
};

Contrast contrastFor(const DesktopSettings &settings);

// The palette of a high contrast (High or HighInverse), every role of every colour group set:
// windows, buttons and fields in the background colour, their texts in the opposite one; the
// highlight in the text colour, with the background colour's text on it; greyed texts a grey of
// 7:1 against the background and 3:1 against the enabled text; and the shades of bevels
// (light, midlight, mid, dark, shadow) such that a raised control stands off the window on
// every side.
QPalette highContrastPalette(Contrast contrast);

} // namespace shell
