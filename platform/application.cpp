#include "application.h"

#include "runtime/exceptions.h"

#include <filesystem>
#include <QFile>
#include <QtGlobal>
#include <system_error>

TApplication *Application = nullptr;

namespace {

// The program file itself, whatever name the caller passed in argv[0].
QString programFilePath()
{
    std::error_code error;
    const auto target = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return QFile::decodeName(target.c_str());
    return QCoreApplication::applicationFilePath();
}

} // namespace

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
    : QApplication(argc, argv), title_(applicationTitle(programFilePath())),
      errorDisplay_(std::move(errorDisplay))
{
    // Only closing the main form ends the program, never the last error box.
    setQuitOnLastWindowClosed(false);
    // The window class (WM_CLASS) takes the application's name, so that docks and task
    // switchers name the program as its error boxes do. Captions stay as they are: Qt appends
    // only a display name set of its own, and none is.
    setApplicationName(title_);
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
