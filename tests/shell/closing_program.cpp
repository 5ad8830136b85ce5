// A program built on the shell whose window, once shown, prints the application title and is
// closed as the window system closes it. The shell's tests run it under other file names.

#include "program.h"

#include <cstdio>
#include <QTimer>
#include <QWindow>

namespace {

class ClosingForm : public TForm {
public:
    ClosingForm()
    {
        QTimer::singleShot(0, this, [this] {
            std::printf("%s\n", qPrintable(Application->title()));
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
