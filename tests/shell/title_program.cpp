// A program built on the shell whose window, once shown, raises an error. With the error box
// open it prints the application title where the user and a screen reader meet it, one to a
// line: the box's title, the main window's task-bar name (its icon text, which Qt sets as
// _NET_WM_ICON_NAME on X11) and the box's name in the accessible tree. Then it presses OK and
// is closed as the window system closes it. The shell's tests run it under other file names.

#include "exceptions.h"
#include "program.h"

#include <cstdio>
#include <QAbstractButton>
#include <QAccessible>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace {

class TitleForm : public TForm {
public:
    TitleForm()
    {
        QTimer::singleShot(0, this, [this] {
            // Inside the box's own loop, once the box is there.
            auto *watch = new QTimer(this);
            connect(watch, &QTimer::timeout, this, [this, watch] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || !box->isVisible())
                    return;
                watch->stop();
                const QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
                std::printf("%s\n%s\n%s\n", qPrintable(box->windowTitle()), qPrintable(windowIconText()),
                            accessible ? qPrintable(accessible->text(QAccessible::Name)) : "(none)");
                std::fflush(stdout);
                box->button(QMessageBox::Ok)->click();
            });
            watch->start(10);
            Application->dispatch([](QObject *) { throw runtime::EDivByZero(); }, this);
            windowHandle()->close();
        });
    }
};

TitleForm *F_Title = nullptr;

} // namespace

int main(int argc, char *argv[])
{
    return shell::run(argc, argv, F_Title, "de.zahlix.title");
}
