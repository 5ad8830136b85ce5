#include "application.h"

#include "accessibility.h"
#include "runtime/exceptions.h"

TApplication *Application = nullptr;

QString applicationTitle(const QString &programPath)
{
    QString name = programPath.mid(programPath.lastIndexOf(u'/') + 1);
    if (const auto dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    const qsizetype first = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

TApplication::TApplication(int &argc, char **argv, ErrorDisplay errorDisplay)
    // The title comes from the program file itself, whatever name argv[0] gives: on Linux Qt
    // reads it from /proc/self/exe.
    : QApplication(argc, argv), title_(applicationTitle(applicationFilePath())),
      errorDisplay_(std::move(errorDisplay))
{
    // Only closing the main form ends the program, never the last error box.
    setQuitOnLastWindowClosed(false);
    // The window class (WM_CLASS) takes the application's name, so that docks and task
    // switchers name the program as its error boxes do. Captions stay as they are: Qt appends
    // only a display name set of its own, and none is.
    setApplicationName(title_);
    installAccessibleInterfaces();
    Application = this;
}

TApplication::~TApplication()
{
    // The forms go while Qt is still there to take their windows down.
    forms_.clear();
    Application = nullptr;
}

void TApplication::adoptForm(std::unique_ptr<TForm> form)
{
    if (!mainForm_)
        mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

void TApplication::run()
{
    if (!mainForm_ || terminated_)
        return;
    mainForm_->show();
    exec();
}

void TApplication::terminate()
{
    terminated_ = true;
    exit(0);
}

void TApplication::dispatch(const TNotifyEvent &event, QObject *sender) noexcept
{
    if (!event)
        return;
    try {
        event(sender);
    } catch (const std::exception &error) {
        handleException(error);
    } catch (...) {
        handleException(runtime::Exception("Unknown error"));
    }
}

void TApplication::handleException(const std::exception &error) noexcept
{
    try {
        errorDisplay_(error);
    } catch (...) {
        // The display itself failed, most likely for want of memory: say it where a
        // developer can see it, and keep the loop going.
        qCritical("Unshown error: %s", error.what());
    }
}
