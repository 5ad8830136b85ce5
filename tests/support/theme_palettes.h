#pragma once

// Palettes of desktop themes, with the colours that Qt's platform themes give a text field there,
// for the tests of how a field looks under them.

#include <QColor>
#include <QPalette>

namespace themes {

// A palette of a theme: the window, the enabled fields' text and background, and the disabled
// fields' text and background.
inline QPalette palette(const char *window, const char *text, const char *base, const char *greyedText,
                        const char *greyedBase)
{
    QPalette palette{QColor(window), QColor(window)}; // buttons and window
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, QColor(text));
        palette.setColor(group, QPalette::Base, QColor(base));
    }
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(greyedText));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(greyedBase));
    return palette;
}

// GTK's Adwaita in its dark variant, through Qt's GTK 3 platform theme (GTK_THEME=Adwaita:dark):
// a disabled field's text #828282 on #323232 is 3.3:1.
inline QPalette adwaitaDark()
{
    return palette("#323232", "#f0f0f0", "#242424", "#828282", "#323232");
}

// palette with a selected text of these colours, whether the window is active or not.
inline QPalette withSelection(QPalette palette, const char *highlight, const char *highlightedText)
{
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, QColor(highlight));
        palette.setColor(group, QPalette::HighlightedText, QColor(highlightedText));
    }
    return palette;
}

// KDE's Breeze Dark colour scheme, as Qt's KDE platform theme reads it from kdeglobals: a
// disabled field's text #626c76 on #31363b is 2.3:1, a selected text #eff0f1 on #3daee9 2.2:1.
inline QPalette breezeDark()
{
    return withSelection(palette("#31363b", "#eff0f1", "#232629", "#626c76", "#31363b"), "#3daee9",
                         "#eff0f1");
}

// qt6ct's colour scheme "darker" (/usr/share/qt6ct/colors/darker.conf), whose button faces
// (#424245), and so the windows, stand apart from its highlight (#12608a) by 1.4:1 only.
inline QPalette qt6ctDarker()
{
    QPalette palette = withSelection(themes::palette("#222020", "#ffffff", "#3d3d3d", "#808080", "#3d3d3d"),
                                     "#12608a", "#f9f9f9");
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Button, QColor("#424245"));
        palette.setColor(group, QPalette::Light, QColor("#979797"));
        palette.setColor(group, QPalette::Midlight, QColor("#5e5c5b"));
        palette.setColor(group, QPalette::Dark, QColor("#302f2e"));
        palette.setColor(group, QPalette::Mid, QColor("#4a4947"));
        palette.setColor(group, QPalette::Shadow, QColor("#e7e4e0"));
    }
    return palette;
}

} // namespace themes
