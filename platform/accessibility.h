#pragma once

// What assistive technologies (screen readers, braille displays) are told about the platform's
// controls. Qt describes its own widgets itself; these interfaces describe the ones it cannot
// know, built on Qt's public accessibility API:
//
// - A form is a window (a frame to AT-SPI), named by its caption.
// - A text field gives its text to read, select and, unless it is read-only or disabled, edit.
//   Only an editable field has the "editable" state and the editable-text interface. A field
//   with a label (a label whose buddy it is) is named by that label alone, through the label
//   relation: its own name stays empty, where Qt would give it the label's text once more. So a
//   screen reader that says the label and then the name (Orca's Where-am-I) says it once, and
//   one that reads an empty field by its name (Orca's flat review) does not read that as text.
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

// Makes Qt ask this layer for the interfaces of the controls, and follow whether an assistive
// technology listens: while Qt's accessibility is active, as its AT-SPI bridge makes it when a
// screen reader runs, and as QAccessible::setActive() tells it. Called once by the application
// object, before any form exists.
void installAccessibleInterfaces();

// Tells assistive technologies a text that the program has put where the focus is not, as a
// result shown in a field the user cannot edit, without moving the focus: the notification of
// source's form takes text as its name and becomes showing, which a screen reader speaks ("42"
// as Orca's "notification 42"). It is shown again for every text, the same one too. An empty
// text withdraws what source announced; with nothing else to tell, the notification hides, and
// nothing is spoken. While no assistive technology listens, nothing is done.
//
// What the handlers of one event announce (see holdAnnouncements()) is told as one, when the
// event has been handled: the texts of each form in the order they came, one per source, the
// last of each, joined by ", ".
void announce(QWidget *source, const QString &text);

// Announces the text that the program has set in an editable field without the focus, as
// "Eingaben löschen" sets both operands: the field's label and the text ("1. Operand : 0").
// A field with the focus is read by the screen reader itself when it changes.
void announceValue(QWidget *field, const QString &text);

// Holds the announcements back from the first of these calls until the last matching
// releaseAnnouncements(), which tells them: TApplication::dispatch() brackets every handler so.
void holdAnnouncements() noexcept;
void releaseAnnouncements() noexcept;
