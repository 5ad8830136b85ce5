// The floor for start-up: a bare Qt 6 Widgets window with about as many child widgets as a
// calculator window, built with the same flags, doing nothing else.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(468, 287);
    for (int i = 0; i < 4; ++i)
        (new QLabel(QStringLiteral("Label %1").arg(i), &window))->setGeometry(16, 16 + 24 * i, 100, 16);
    for (int i = 0; i < 3; ++i)
        (new QLineEdit(QStringLiteral("0"), &window))->setGeometry(130, 16 + 32 * i, 100, 26);
    for (int i = 0; i < 8; ++i)
        (new QPushButton(QStringLiteral("B%1").arg(i), &window))->setGeometry(16 + 52 * i, 144, 48, 33);
    window.show();
    return application.exec();
}
