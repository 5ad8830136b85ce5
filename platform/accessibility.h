#pragma once

// What assistive technologies (screen readers, braille displays) are told about the platform's
// controls. Qt describes its own widgets itself; these interfaces describe the ones it cannot
// know, built on Qt's public accessibility API:
//
// - A form is a window (a frame to AT-SPI), named by its caption.
// - A text field gives its text to read, select and, unless it is read-only or disabled, edit.
//   Only an editable field has the "editable" state and the editable-text interface.
// - An operand field is a spin button: a text field with a value, the field's limits and its
//   increment. Its arrow buttons take no focus and are not in the tree; what they do is there as
//   the field's "increase" and "decrease" actions, besides the Up and Down keys and the value.
//   A change of the value is reported as a value-change event.
// - A modal message box is a modal alert.
// - A form's announcements (see announce()) come from a notification object, a child of the
//   form in the tree but no widget: it exists once the form has announced something.
//
// Whatever an assistive technology changes goes through TApplication::dispatch(), the one place
// where an error of a handler ends up, so no exception unwinds into Qt's accessibility bridge.
//
// Qt creates an interface only when something asks for one; nothing here runs before that.

class QString;
class QWidget;

// Makes Qt ask this layer for the interfaces of the controls. Called once by the application
// object, before any form exists.
void installAccessibleInterfaces();

// Tells assistive technologies a text that the program has put where the focus is not, as a
// result shown in a field the user cannot edit, without moving the focus: the notification of
// source's form takes text as its name and becomes showing, which a screen reader speaks ("42"
// as Orca's "notification 42"). It is shown again for every text, the same one too. An empty
// text hides it, and announces nothing. While no assistive technology listens, nothing is done.
void announce(QWidget *source, const QString &text);
