#include "high_contrast.h"

#include <initializer_list>
#include <QColor>

namespace shell {

namespace {

struct Theme {
    QString name;
    QString variant;
};

Theme themeOf(const QString &setting)
{
    const qsizetype colon = setting.indexOf(u':');
    if (colon < 0)
        return {setting, {}};
    return {setting.left(colon), setting.mid(colon + 1)};
}

bool prefersDark(const DesktopSettings &settings, const Theme &theme)
{
    if (theme.variant == u"dark")
        return true;
    if (settings.appearanceColorScheme == 1 || settings.appearanceColorScheme == 2)
        return settings.appearanceColorScheme == 1;
    return settings.gnomeColorScheme == u"prefer-dark";
}

} // namespace

Contrast contrastFor(const DesktopSettings &settings)
{
    const Theme theme =
        themeOf(settings.gtkThemeVariable.isEmpty() ? settings.gtkTheme : settings.gtkThemeVariable);
    if (theme.name == u"HighContrastInverse")
        return Contrast::HighInverse;
    if (theme.name == u"HighContrast")
        return theme.variant == u"dark" ? Contrast::HighInverse : Contrast::High;
    if (settings.highContrast)
        return prefersDark(settings, theme) ? Contrast::HighInverse : Contrast::High;
    return Contrast::Normal;
}

QPalette highContrastPalette(Contrast contrast)
{
    const bool inverse = contrast == Contrast::HighInverse;
    const QColor background = inverse ? QColor(0, 0, 0) : QColor(255, 255, 255);
    const QColor foreground = inverse ? QColor(255, 255, 255) : QColor(0, 0, 0);
    // 7.0:1 against the background, 3.0:1 against the foreground, either way round.
    const QColor greyed = inverse ? QColor(150, 150, 150) : QColor(89, 89, 89);
    // Links as the high-contrast schemes of other desktops show them: 11:1 and more.
    const QColor link = inverse ? QColor(255, 255, 0) : QColor(0, 0, 159);
    const QColor mid(128, 128, 128);

    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? greyed : foreground;
        const auto set = [&](std::initializer_list<QPalette::ColorRole> roles, const QColor &colour) {
            for (const QPalette::ColorRole role : roles)
                palette.setColor(group, role, colour);
        };
        set({QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase,
             QPalette::ToolTipBase},
            background);
        set({QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::ToolTipText}, text);
        set({QPalette::PlaceholderText}, greyed);
        set({QPalette::BrightText, QPalette::HighlightedText}, background);
        set({QPalette::Highlight}, text);
        set({QPalette::Link, QPalette::LinkVisited}, disabled ? greyed : link);
        // Bevels: the lit edges in the grey, the shaded ones in the foreground, so that every
        // edge of a control stands off the window, which is of the control's own colour. The lit
        // shade is the greyed text's grey too: the Windows style etches greyed text with it, one
        // pixel down and to the right, which then only thickens the grey.
        set({QPalette::Light, QPalette::Midlight}, greyed);
        set({QPalette::Mid}, mid);
        set({QPalette::Dark, QPalette::Shadow}, foreground);
    }
    return palette;
}

} // namespace shell
