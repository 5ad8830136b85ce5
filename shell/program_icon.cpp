#include "program_icon.h"

#include <cstring>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>

namespace shell {

QIcon programIcon()
{
    QIcon icon;
    for (const int size : programIconSizes) {
        const QResource pixels(QStringLiteral(":/icon/%1.rgba").arg(size));
        const qint64 bytes = qint64(size) * size * 4;
        if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != bytes)
            continue;
        QImage image(size, size, QImage::Format_RGBA8888);
        // A QImage pads no row of 4-byte pixels, and resource data need not be aligned for one.
        std::memcpy(image.bits(), pixels.data(), bytes);
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

} // namespace shell
