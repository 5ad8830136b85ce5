#include "error_box.h"

#include "application.h"
#include "runtime/exceptions.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace shell {

namespace {

std::string_view messageOf(const std::exception &error)
{
    if (const auto *exception = dynamic_cast<const runtime::Exception *>(&error))
        return exception->message();
    return error.what();
}

} // namespace

std::string errorBoxText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

void showErrorBox(const std::exception &error)
{
    // An arrow button held down, say, lets go of the mouse before the box takes over.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    // Activation is asynchronous: right after an earlier box, the window may not have had its
    // activation back yet. Then it is the main form, the one window that takes input.
    QPointer<QWidget> window = QApplication::activeWindow();
    if (!window)
        window = Application->mainForm();
    const QPointer<QWidget> focus = window ? window->focusWidget() : nullptr;

    // No parent: the box belongs to the application and blocks input to all of its windows.
    QMessageBox box(QMessageBox::Critical, Application->title(),
                    QString::fromUtf8(errorBoxText(messageOf(error))), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // As in the message boxes the calculators were designed with, Ctrl+C copies the title and
    // the message, so that a user can pass them on.
    const QShortcut copy(QKeySequence::Copy, &box, [&box] {
        QGuiApplication::clipboard()->setText(box.windowTitle() + u'\n' + box.text() + u'\n');
    });
    box.exec();

    if (window) {
        window->activateWindow();
        if (focus)
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace shell
