// A program built on the shell, with a plain window, that tells the colours it shows: once its
// window is shown, and again at each new palette of the application, a line
//
//     shown WINDOW TEXT MS        the window's background and text colour, and the milliseconds
//     palette WINDOW TEXT         from the start of main() to the window's first showing
//
// the colours as #rrggbb, a palette line only when they differ from the last line's. With the
// argument "once" it closes after the first line.

#include "program.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <QEvent>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace {

const auto started = std::chrono::steady_clock::now();
bool once = false;

class ContrastForm : public TForm {
public:
    ContrastForm() { resize(240, 120); }

protected:
    void showEvent(QShowEvent *event) override
    {
        TForm::showEvent(event);
        if (shown_)
            return;
        shown_ = true;
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        shownColours_ = colours();
        std::printf("shown %s %lld\n", qPrintable(shownColours_), static_cast<long long>(elapsed.count()));
        std::fflush(stdout);
        if (once)
            QTimer::singleShot(0, this, [this] { windowHandle()->close(); });
    }

    void changeEvent(QEvent *event) override
    {
        TForm::changeEvent(event);
        if (!shown_ ||
            (event->type() != QEvent::PaletteChange && event->type() != QEvent::ApplicationPaletteChange))
            return;
        const QString now = colours();
        if (now == shownColours_)
            return;
        shownColours_ = now;
        std::printf("palette %s\n", qPrintable(now));
        std::fflush(stdout);
    }

private:
    QString colours() const
    {
        return palette().color(backgroundRole()).name() + u' ' + palette().color(foregroundRole()).name();
    }

    bool shown_ = false;
    QString shownColours_; // of the last line
};

ContrastForm *F_Contrast = nullptr;

} // namespace

int main(int argc, char *argv[])
{
    once = argc > 1 && std::strcmp(argv[1], "once") == 0;
    return shell::run(argc, argv, F_Contrast, "de.zahlix.contrast");
}
