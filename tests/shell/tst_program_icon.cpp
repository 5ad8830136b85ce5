// The window icon built into a program as raw pixels: here the icon of Zahlix2, which must show
// the very pixels of the PNGs it was converted from, at each size.

#include "program_icon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:

    void iconHasEverySize()
    {
        QList<QSize> expected;
        for (const int size : shell::programIconSizes)
            expected << QSize(size, size);
        QCOMPARE(shell::programIcon().availableSizes(), expected);
    }

    void iconShowsThePixelsOfItsPng_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : shell::programIconSizes)
            QTest::addRow("%d px", size) << size;
    }

    void iconShowsThePixelsOfItsPng()
    {
        QFETCH(int, size);
        const QImage png(QStringLiteral(ICON_FOLDER "/%1.png").arg(size));
        QCOMPARE(png.size(), QSize(size, size));
        // Both through a pixmap, as the window system gets the icon.
        const QImage shown = shell::programIcon().pixmap(QSize(size, size)).toImage();
        QCOMPARE(shown, QPixmap::fromImage(png).toImage());
    }
};

QTEST_MAIN(ProgramIconTest)

#include "tst_program_icon.moc"
