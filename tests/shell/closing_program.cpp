// A program built on the shell whose window, once shown, prints the caption and size that it has
// in the window system, one to a line, and is closed as the window system closes it. The shell's
// tests run it with Qt's own command-line options and with standard streams closed.

#include "program.h"

#include <cstdio>
#include <QTimer>
#include <QWindow>

namespace {

class ClosingForm : public TForm {
public:
    ClosingForm()
    {
        setWindowTitle(QStringLiteral("Fenster"));
        resize(240, 120);
        QTimer::singleShot(0, this, [this] {
            const QWindow *window = windowHandle();
            std::printf("%s\n%dx%d\n", qPrintable(window->title()), window->width(), window->height());
            std::fflush(stdout);
            windowHandle()->close();
        });
    }
};

ClosingForm *F_Closing = nullptr;

} // namespace

int main(int argc, char *argv[])
{
    return shell::run(argc, argv, F_Closing, "de.zahlix.closing");
}
