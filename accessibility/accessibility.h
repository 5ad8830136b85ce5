#pragma once

// What assistive technologies (screen readers, braille displays) are told about the platform's
// controls. Qt describes its own widgets itself; these interfaces describe the ones it cannot
// know, built on Qt's public accessibility API. The layer sits on top of the controls, which know
// nothing of it: whoever starts a program installs it (shell::run does), and so does a test of
// what a screen reader is told.
//
// - A form is a window (a frame to AT-SPI), named by its caption.
// - A text field gives its text to read, select and, unless it is read-only or disabled, edit.
//   Only an editable field has the "editable" state and the editable-text interface. A field
//   with a label (a label whose buddy it is) is named by the label's text, as Qt names it, and
//   related to the label, so that every assistive technology finds and reads it by its name.
//   (Orca's Where-am-I says a spin button's label and then its name, so there the label is
//   heard twice; and its flat review shows an empty field's name where the text would stand.)
// - An operand field is a spin button: a text field with a value, the field's limits and its
//   increment. Its arrow buttons take no focus and are not in the tree; what they do is there as
//   the field's "increase" and "decrease" actions, besides the Up and Down keys and the value.
//   A change of the value is reported as a value-change event.
// - A modal message box is a modal alert, named by its title and its message: Orca brailles an
//   alert by its name, and speaks the message once, in the name, when the name holds it.
// - A form's announcements (announcement.h) come from its notification object, a child of the
//   form in the tree but no widget: it exists once the form has announced something. It has no
//   name; its text is the name of the one label inside it, which Orca speaks after the role and
//   brailles (Orca brailles a notification's labels, and drops a label that the name holds).
//
// Whatever an assistive technology changes goes through TApplication::dispatch(), the one place
// where an error of a handler ends up, so no exception unwinds into Qt's accessibility bridge.
//
// Qt creates an interface only when something asks for one; nothing here runs before that.

// Makes Qt ask this layer for the interfaces of the controls, and the announcements follow
// whether an assistive technology listens (see followAssistiveTechnologies()). Called once by
// the program's start, after the application object and before any form exists.
void installAccessibleInterfaces();
