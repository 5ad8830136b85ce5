#pragma once

// What the program tells assistive technologies (screen readers, braille displays) of its own
// accord: a text put where the focus is not, as a result in a field the user cannot edit. The
// controls announce; the accessibility layer (accessibility.h), which sits on top of them,
// describes a form's notification to assistive technologies. This unit knows no control: it
// needs only the form that a control lies on.

#include <QObject>
#include <QString>

class AnnouncementLine;
class QWidget;
class TForm;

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

// Makes announce() follow whether an assistive technology listens as Qt tells its activation
// observers: as Qt's AT-SPI bridge tells them when a screen reader runs, and as
// QAccessible::setActive() does. Without it, only an active bridge counts. Called once, by
// installAccessibleInterfaces(), before any form exists.
void followAssistiveTechnologies();

// A form's notification: the last text it announced, and whether that is showing. A plain
// object, a child of the form, made by its first announcement: no widget, so it takes no room in
// the window and no place in the focus chain. Its text is also in a line of its own, a plain
// child object: screen readers braille the lines inside a notification. What an assistive
// technology is told of the two is the accessibility layer's.
class Announcement : public QObject {
    Q_OBJECT

public:
    Announcement(TForm *form, QString text);

    // The notification of form, or null while the form has announced nothing.
    static Announcement *of(const QObject *form);

    QString text;
    bool showing = false;
    AnnouncementLine *const line;
};

// The line of a notification, which shows its text.
class AnnouncementLine : public QObject {
    Q_OBJECT

public:
    explicit AnnouncementLine(Announcement *announcement);

    Announcement *announcement() const { return static_cast<Announcement *>(parent()); }
};
