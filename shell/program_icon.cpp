#include "program_icon.h"

#include <QFile>
#include <QSize>
#include <QString>

namespace shell {

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        const QString file = QStringLiteral(":/icon/%1.png").arg(size);
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

} // namespace shell
