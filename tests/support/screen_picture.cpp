// Takes and compares the pictures of scripts/screenshot:
//
//   screen_picture grab X Y WIDTH HEIGHT FILE   saves that rectangle of the X screen as a PNG
//   screen_picture compare FILE FILE            exits with 0 when both have the same pixels
//
// A grab waits for the rectangle to stand still, but for the caret of a focused text field,
// which blinks: it takes a picture every 50 ms for 2.5 s, and of the pictures seen in more than
// a few of them (a window still being drawn is seen once), it keeps the one with the caret
// shown, the darker of the two where they differ. So it gives the same picture every time. More
// than two such pictures, or none, fail the grab.

#include <algorithm>
#include <cstdio>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <vector>

namespace {

struct Seen {
    QImage image;
    int times = 0;
};

// The sum of red, green and blue over the pixels in which a and b differ, of a.
qint64 brightnessWhereDifferent(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pixel = a.pixel(x, y);
            if (pixel != b.pixel(x, y))
                sum += qRed(pixel) + qGreen(pixel) + qBlue(pixel);
        }
    }
    return sum;
}

int grab(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 7) {
        std::fprintf(stderr, "usage: screen_picture grab X Y WIDTH HEIGHT FILE\n");
        return 2;
    }
    const int x = arguments[2].toInt(), y = arguments[3].toInt();
    const int width = arguments[4].toInt(), height = arguments[5].toInt();

    constexpr int intervalMs = 50;
    constexpr int pictures = 2500 / intervalMs;
    constexpr int seenEnough = 4;
    std::vector<Seen> seen;
    for (int i = 0; i < pictures; ++i) {
        const QImage image = QGuiApplication::primaryScreen()
                                 ->grabWindow(0, x, y, width, height)
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        auto same = std::find_if(seen.begin(), seen.end(), [&](const Seen &s) { return s.image == image; });
        if (same == seen.end())
            seen.push_back({image, 1});
        else
            ++same->times;
        QThread::msleep(intervalMs);
    }
    std::erase_if(seen, [](const Seen &s) { return s.times < seenEnough; });
    std::fprintf(stderr, "screen_picture: %d stable picture(s) in %d grabs\n", int(seen.size()), pictures);
    if (seen.empty() || seen.size() > 2) {
        std::fprintf(stderr, "screen_picture: the rectangle %d,%d %dx%d does not stand still\n", x, y, width,
                     height);
        return 1;
    }
    QImage kept = seen[0].image;
    if (seen.size() == 2 &&
        brightnessWhereDifferent(seen[1].image, kept) < brightnessWhereDifferent(kept, seen[1].image))
        kept = seen[1].image;
    if (!kept.save(arguments[6], "PNG")) {
        std::fprintf(stderr, "screen_picture: cannot write %s\n", qPrintable(arguments[6]));
        return 1;
    }
    return 0;
}

int compare(const char *first, const char *second)
{
    const QImage a = QImage(QString::fromLocal8Bit(first)).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(QString::fromLocal8Bit(second)).convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || b.isNull()) {
        std::printf("cannot read %s\n", a.isNull() ? first : second);
        return 1;
    }
    if (a.size() != b.size()) {
        std::printf("%s is %dx%d, %s is %dx%d\n", first, a.width(), a.height(), second, b.width(),
                    b.height());
        return 1;
    }
    int differing = 0;
    QRect where;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    if (differing == 0)
        return 0;
    std::printf("%d of %d pixels differ, within %dx%d at %d,%d\n", differing, a.width() * a.height(),
                where.width(), where.height(), where.x(), where.y());
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 2 && qstrcmp(argv[1], "grab") == 0)
        return grab(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "compare") == 0)
        return compare(argv[2], argv[3]);
    std::fprintf(stderr, "usage: screen_picture grab X Y WIDTH HEIGHT FILE | compare FILE FILE\n");
    return 2;
}
