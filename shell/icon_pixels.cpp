// zahlix_icon_pixels PNG OUTPUT: a build tool that writes the pixels of a PNG as the raw
// resource that shell::programIcon() reads (see program_icon.h).

#include <cstdio>
#include <QFile>
#include <QImage>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PNG OUTPUT\n", argv[0]);
        return 2;
    }
    const QImage image = QImage(QFile::decodeName(argv[1])).convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    QFile output(QFile::decodeName(argv[2]));
    if (!output.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    for (int row = 0; row < image.height(); ++row)
        output.write(reinterpret_cast<const char *>(image.constScanLine(row)), qint64(image.width()) * 4);
    return output.error() == QFileDevice::NoError ? 0 : 1;
}
