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

// KDE's Breeze Dark colour scheme, as Qt's KDE platform theme reads it from kdeglobals: a
// disabled field's text #626c76 on #31363b is 2.3:1.
inline QPalette breezeDark()
{
    return palette("#31363b", "#eff0f1", "#232629", "#626c76", "#31363b");
}

} // namespace themes
