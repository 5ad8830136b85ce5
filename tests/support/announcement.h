#pragma once

// What a form's notification tells a screen reader, read from its accessible tree as the screen
// reader finds it, for the tests of what the program announces. In-process, on Qt's offscreen
// platform, no bridge passes events on: AccessibilitySwitchedOn tells the platform layer that an
// assistive technology listens, as Qt's AT-SPI bridge tells it when a screen reader runs.

#include <QAccessible>
#include <QString>
#include <QWidget>

// The notification's text, the name of the line inside it, while it shows; "(hidden)" once it has
// been withdrawn, "(none)" while the form has announced nothing.
inline QString announced(QWidget *form)
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form);
    const int count = window ? window->childCount() : 0;
    QAccessibleInterface *last = count > 0 ? window->child(count - 1) : nullptr;
    if (!last || last->role() != QAccessible::Notification)
        return QStringLiteral("(none)");
    if (last->state().invisible)
        return QStringLiteral("(hidden)");
    QAccessibleInterface *line = last->childCount() == 1 ? last->child(0) : nullptr;
    return line ? line->text(QAccessible::Name) : QStringLiteral("(no line)");
}

// Switches accessibility on, as a screen reader does, until the object is destroyed.
class AccessibilitySwitchedOn {
public:
    AccessibilitySwitchedOn() { QAccessible::setActive(true); }

    ~AccessibilitySwitchedOn() { QAccessible::setActive(false); }

    AccessibilitySwitchedOn(const AccessibilitySwitchedOn &) = delete;
    AccessibilitySwitchedOn &operator=(const AccessibilitySwitchedOn &) = delete;
};
