#include "application.h"

#include "announcement.h"
#include "exceptions.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TApplication *Application = nullptr;

namespace {

// Whether Qt's own texts need no translation for a UI language: they are written in English.
bool readsQtsOwnTexts(const QString &uiLanguage)
{
    const QLocale::Language language = QLocale(uiLanguage).language();
    return language == QLocale::English || language == QLocale::C;
}

// Qt's own texts (the text fields' standard context menus, the buttons of message boxes) in the
// user's language: Qt's translation for the first of the user's UI languages that has one.
// Nothing is looked for when the first of them is English, as Qt's texts already are.
void installQtTranslation(QCoreApplication &application)
{
    const QLocale locale;
    const QStringList uiLanguages = locale.uiLanguages();
    if (uiLanguages.isEmpty() || readsQtsOwnTexts(uiLanguages.front()))
        return;
    auto *translator = new QTranslator(&application);
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// The path of the program file. Qt's applicationFilePath() is empty where the file's name is not
// valid in the encoding of file names (UTF-8): the name is then taken as the link /proc/self/exe
// gives it, with U+FFFD for each byte that is not UTF-8, as file managers show such a name.
QString programFilePath()
{
    const QString path = QCoreApplication::applicationFilePath();
    if (!path.isEmpty())
        return path;
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

// Shows an error of a handler: in the application object's error display, or, without an
// application object, where a developer sees it.
void showError(const std::exception &error) noexcept
{
    if (Application)
        Application->handleException(error);
    else
        qCritical("Unshown error, as no application object shows it: %s", error.what());
}

} // namespace

QString applicationTitle(const QString &programPath)
{
    const QString fileName = programPath.mid(programPath.lastIndexOf(u'/') + 1);
    QString name = fileName;
    if (const auto dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    // A name that starts with a dot (".zahlix") would leave no title at all: no caption for the
    // error box, no name in the task bar or for a screen reader. It keeps its file name instead.
    if (name.isEmpty())
        return fileName;
    const qsizetype first = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

TApplication::TApplication(int &argc, char **argv, ErrorDisplay errorDisplay)
    // The title comes from the program file itself, whatever name argv[0] gives: on Linux Qt
    // reads it from /proc/self/exe.
    : QApplication(argc, argv), title_(applicationTitle(programFilePath())),
      errorDisplay_(std::move(errorDisplay))
{
    // Only closing the main form ends the program, never the last error box.
    setQuitOnLastWindowClosed(false);
    // The window class (WM_CLASS) takes the application's name, so that docks and task
    // switchers name the program as its error boxes do. Captions stay as they are: Qt appends
    // only a display name set of its own, and none is.
    setApplicationName(title_);
    // The windows are laid out left to right, as their German texts read, whatever language
    // Qt's own texts come in.
    setLayoutDirection(Qt::LeftToRight);
    installQtTranslation(*this);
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
    if (!mainForm_) {
        mainForm_ = form.get();
        // The program's task-bar entry shows the title where a task bar names windows by their
        // icon names (_NET_WM_ICON_NAME on X11); the caption stays as designed.
        mainForm_->setWindowIconText(title_);
    }
    forms_.push_back(std::move(form));
}

void TApplication::run()
{
    if (!mainForm_ || terminated_)
        return;
    mainForm_->show();
    exec();
    // The windows go after the run; "Beenden" has waited for the keys typed before it as a click
    // does, a window closed by the window manager has not.
    heldKeys_.awaitSettled("The program's end");
}

void awaitKeysHeldBack(const char *who)
{
    if (Application)
        Application->heldKeys_.awaitSettled(who);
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
    // What the handler announces is told as one when it has run (and its error box closed).
    holdAnnouncements();
    try {
        event(sender);
    } catch (const std::exception &error) {
        showError(error);
    } catch (...) {
        showError(runtime::Exception("Unknown error"));
    }
    releaseAnnouncements();
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    return heldKeys_.deliver(receiver, event,
                             [this, receiver, event] { return QApplication::notify(receiver, event); });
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
