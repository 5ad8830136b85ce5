// Tells the two colours of a picture that a reader sees first: the colour of most of its pixels,
// its background, and of all its colours the one that stands out most from that, its text (as
// WCAG 2 measures contrast, support/shown_colours.h), each as #rrggbb on one line:
//
//   picture_colours FILE

#include "support/shown_colours.h"

#include <cstdio>
#include <QColor>
#include <QGuiApplication>
#include <QHash>
#include <QImage>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_colours FILE\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "picture_colours: cannot read %s\n", argv[1]);
        return 1;
    }
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > counts[background])
            background = it.key();
    }
    QRgb text = background;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (shown::contrast(it.key(), background) > shown::contrast(text, background))
            text = it.key();
    }
    std::printf("%s %s\n", qPrintable(QColor(background).name()), qPrintable(QColor(text).name()));
    return 0;
}
