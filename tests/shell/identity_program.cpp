// A program built on the shell, with the window icon of Zahlix2 built in as the programs have
// theirs, whose window, once shown, prints what the desktop knows the program by: its desktop
// file name, then the sizes of the icon that its window carries, then the window system it draws
// on (Qt's platform). Then it closes.

#include "program.h"

#include <cstdio>
#include <QStringList>
#include <QTimer>
#include <QWindow>

namespace {

class IdentityForm : public TForm {
public:
    IdentityForm()
    {
        QTimer::singleShot(0, this, [this] {
            QStringList sizes;
            for (const QSize &size : windowHandle()->icon().availableSizes())
                sizes << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            std::printf("%s\n%s\n%s\n", qPrintable(QGuiApplication::desktopFileName()),
                        qPrintable(sizes.join(u' ')), qPrintable(QGuiApplication::platformName()));
            std::fflush(stdout);
            windowHandle()->close();
        });
    }
};

IdentityForm *F_Identity = nullptr;

} // namespace

int main(int argc, char *argv[])
{
    return shell::run(argc, argv, F_Identity, "de.zahlix.identity");
}
