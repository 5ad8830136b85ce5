#pragma once

// The platform layer: a thin class library over Qt Widgets in the shape the calculators are
// written against (an application object, forms, controls, the run-time's exceptions and
// conversions).
//
// The application object owns every form, runs the event loop and is the one place where an
// error raised by an event handler ends up. Controls never call a handler directly: they call
// TApplication::dispatch(), which runs the handler, catches whatever it throws and hands it to
// the error display that the program installed. So no exception ever unwinds through Qt's own
// frames, and the event loop carries on after every error.
//
// A control works without the application object too, under a plain QApplication (a test's, or
// another program's): its handlers run all the same, and an error that one raises, with no error
// display to show it, is written to the log (qCritical) and goes no further.

#include "form.h"
#include "held_keys.h"

#include <exception>
#include <functional>
#include <memory>
#include <QApplication>
#include <QString>
#include <vector>

class QObject;

// An event handler: a method of a form, called with the control that fired the event.
using TNotifyEvent = std::function<void(QObject *sender)>;

// Binds a form's handler method, so that a renamed handler fails to compile.
template <class Form> TNotifyEvent handler(Form *form, void (Form::*method)(QObject *))
{
    return [form, method](QObject *sender) { (form->*method)(sender); };
}

class TApplication : public QApplication {
public:
    // Shows an error that escaped an event handler; the event loop carries on after it returns.
    using ErrorDisplay = std::function<void(const std::exception &error)>;

    TApplication(int &argc, char **argv, ErrorDisplay errorDisplay);
    ~TApplication() override;

    // Derived once from the name of the program file; see applicationTitle().
    const QString &title() const noexcept { return title_; }

    // The first form created through createForm(); closing it ends the program.
    TForm *mainForm() const noexcept { return mainForm_; }

    // Constructs a form owned by the application and stores it in instance.
    template <class Form> void createForm(Form *&instance)
    {
        auto form = std::make_unique<Form>();
        instance = form.get();
        adoptForm(std::move(form));
    }

    // Shows the main form and handles events until terminate() is called.
    void run();
    void terminate();

    bool terminated() const noexcept { return terminated_; }

    // Runs an event handler; an exception it raises goes to the error display of the application
    // object, or to the log while there is none.
    static void dispatch(const TNotifyEvent &event, QObject *sender) noexcept;
    void handleException(const std::exception &error) noexcept;

    // Every event passes here: a click waits for the keys typed before it that Qt's AT-SPI bridge
    // still holds back for a screen reader (held_keys.h).
    bool notify(QObject *receiver, QEvent *event) override;

    // Whether Qt's AT-SPI bridge holds a key back still, or has not delivered it yet.
    bool keysHeldBack() const noexcept { return !heldKeys_.settled(); }

private:
    friend void awaitKeysHeldBack(const char *who);
    void adoptForm(std::unique_ptr<TForm> form);

    HeldKeys heldKeys_; // first, so that it stays while the other members go
    QString title_;
    ErrorDisplay errorDisplay_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm *mainForm_ = nullptr;
    bool terminated_ = false;
};

// Waits, as a click does, until Qt's AT-SPI bridge has handed on every key it holds back for a
// screen reader: before something that a key may still be for goes (held_keys.h). who says what
// waited, should the wait reach its end. At once under a plain QApplication.
void awaitKeysHeldBack(const char *who);

// The application object while one exists, else null.
extern TApplication *Application;

// The title of a program: its file name after the last "/", cut before the first ".", with every
// character after the first in lower case ("/usr/bin/ZAHLIX2.OLD.EXE" gives "Zahlix2"). A file
// name that starts with a dot keeps its whole name as it stands (".ZAHLIX" gives ".ZAHLIX").
QString applicationTitle(const QString &programPath);
