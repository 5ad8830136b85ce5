// A program built on the shell, with a plain window, that tells the colours it shows and whether
// its controls are outlined (framed_style.h): once its window is shown, and again after each new
// palette or style of the application, a line
//
//     shown WINDOW TEXT STYLE MS  the window's background and text colour, framed or plain, and
//                                 the milliseconds from the start of main() to the window's first
//                                 showing
//     palette WINDOW TEXT STYLE STYLES
//
// the colours as #rrggbb, a palette line only when it differs from the last line, and how many
// times the window has been given a new style since it was shown (STYLES). A style and a palette
// set together make one line. With the argument "once" it closes after the first line.

#include "framed_style.h"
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
        const QEvent::Type type = event->type();
        if (shown_ && type == QEvent::StyleChange)
            ++styles_;
        if (!shown_ || reportQueued_ ||
            (type != QEvent::PaletteChange && type != QEvent::ApplicationPaletteChange &&
             type != QEvent::StyleChange))
            return;
        reportQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            reportQueued_ = false;
            // The window hears of a new palette of the application's a moment later: until then it
            // shows the old one.
            if (palette() != QApplication::palette())
                return;
            const QString now = colours();
            if (now == shownColours_)
                return;
            shownColours_ = now;
            std::printf("palette %s %d\n", qPrintable(now), styles_);
            std::fflush(stdout);
        });
    }

private:
    QString colours() const
    {
        const bool framed = qobject_cast<const FramedStyle *>(QApplication::style()) != nullptr;
        return palette().color(backgroundRole()).name() + u' ' + palette().color(foregroundRole()).name() +
               (framed ? QStringLiteral(" framed") : QStringLiteral(" plain"));
    }

    bool shown_ = false;
    bool reportQueued_ = false;
    int styles_ = 0;
    QString shownColours_; // of the last line
};

ContrastForm *F_Contrast = nullptr;

} // namespace

int main(int argc, char *argv[])
{
    once = argc > 1 && std::strcmp(argv[1], "once") == 0;
    return shell::run(argc, argv, F_Contrast, "de.zahlix.contrast");
}
