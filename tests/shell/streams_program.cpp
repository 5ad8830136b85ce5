// A program built on the shell that tells what its standard streams are, once its window is shown,
// and writes to them. The shell's tests start it with standard streams closed:
//
//     streams_program REPORT
//
// It writes to the file REPORT, one to a line, what each of descriptors 0, 1 and 2 is open on:
// "null" (/dev/null, for reading and writing), "pipe", "closed", or "other" (Qt's X connection,
// say). Then it writes a line to standard output and a line and a Qt warning to standard error,
// each only where the descriptor is null or a pipe, which it cannot harm; the report ends with
// "written" where each write it made went through. Then its window is closed as the window
// system closes it.

#include "program.h"

#include <cstdio>
#include <fcntl.h>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QWindow>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString reportFile;

QString openOn(int descriptor)
{
    struct stat opened {};

    if (fstat(descriptor, &opened) != 0)
        return QStringLiteral("closed");

    struct stat null {};

    const int flags = fcntl(descriptor, F_GETFL);
    if (S_ISCHR(opened.st_mode) && stat("/dev/null", &null) == 0 && opened.st_rdev == null.st_rdev &&
        flags != -1 && (flags & O_ACCMODE) == O_RDWR)
        return QStringLiteral("null");
    if (S_ISFIFO(opened.st_mode))
        return QStringLiteral("pipe");
    return QStringLiteral("other");
}

class StreamsForm : public TForm {
public:
    StreamsForm()
    {
        QTimer::singleShot(0, this, [this] {
            QStringList report;
            bool harmless[3];
            for (int descriptor = 0; descriptor <= 2; ++descriptor) {
                const QString kind = openOn(descriptor);
                harmless[descriptor] = kind == u"null" || kind == u"pipe";
                report << QString::number(descriptor) + u' ' + kind;
            }
            bool written = true;
            if (harmless[1])
                written = std::fputs("Ausgabe\n", stdout) >= 0 && std::fflush(stdout) == 0 && written;
            if (harmless[2]) {
                written = std::fputs("Fehler\n", stderr) >= 0 && std::fflush(stderr) == 0 && written;
                qWarning("Warnung");
            }
            if (written)
                report << QStringLiteral("written");
            // Opened only now: on a descriptor left closed, it would have been one of the streams.
            QFile file(reportFile);
            if (file.open(QIODevice::WriteOnly))
                file.write(report.join(u'\n').toUtf8() + '\n');
            file.close();
            windowHandle()->close();
        });
    }
};

StreamsForm *F_Streams = nullptr;

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: streams_program REPORT\n", stderr);
        return 2;
    }
    reportFile = QString::fromLocal8Bit(argv[1]);
    return shell::run(argc, argv, F_Streams, "de.zahlix.streams");
}
