#pragma once

// The programs follow the desktop's high-contrast setting: under it, the application palette is
// the high-contrast palette of its polarity (high_contrast.h), which every window and box takes;
// otherwise it stays the desktop's own, as Qt's platform theme gives it.
//
// What the desktop says is read where GTK programs read it:
//
//   - the environment variable GTK_THEME, which overrides the desktop's theme as in GTK;
//   - the desktop portal on the session bus (org.freedesktop.portal.Desktop at
//     /org/freedesktop/portal/desktop, interface org.freedesktop.portal.Settings), by its method
//     Read, which every version of the portal has, for the keys high-contrast of
//     org.gnome.desktop.a11y.interface, gtk-theme and color-scheme of org.gnome.desktop.interface
//     and color-scheme of org.freedesktop.appearance. Version 1 of the portal answers with the
//     value in a variant in a variant, later ones with one variant; either is taken.
//
// The portal is read at the start, before the first window is created, so that the window opens
// in the right colours; the four questions go out together, and the start waits for their
// answers at most desktopReadTimeoutMs, so that a portal that hangs holds no window back for longer.
// Answers that come later still count: a question not answered in time is asked once more, and
// its answer, whenever it comes, applies then. Without a session bus, or without a portal on it,
// the palette stays the desktop's, at once and silently. While the program runs, the portal's
// signal SettingChanged is followed: the palette goes to high contrast and back as the setting
// does (back is QApplication::setPalette(QPalette()), which gives the platform theme's palette
// again). A burst of changes is applied a few times a second at most, always with the latest.

namespace shell {

inline constexpr int desktopReadTimeoutMs = 1000;

// Reads the setting, sets the palette it asks for and follows it from then on, until the
// application object ends. Called once, after the application object is created and before the
// first window is.
void followDesktopContrast();

} // namespace shell
