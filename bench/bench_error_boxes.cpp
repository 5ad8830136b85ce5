// What the error boxes leave behind: the Zahlix2 window divides by zero again and again, and
// each error box that opens is closed with OK, as a user closes it. After so many boxes it prints
// the resident memory of the process and the heap in use (glibc's count of allocated bytes,
// which neither shared libraries nor freed pages blur). A benchmark, not a test: it asserts
// nothing, and the test suite does not run it.
//
//   bench_error_boxes [COUNT...]     (default 100 600 2000)

#include "accessibility.h"
#include "application.h"
#include "button.h"
#include "error_box.h"
#include "spin_edit.h"
#include "zahlix_2u.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <QAbstractButton>
#include <QMessageBox>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

namespace {

double residentMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        long kib = 0;
        if (std::sscanf(line.c_str(), "VmRSS: %ld", &kib) == 1)
            return kib / 1024.0;
    }
    return 0;
}

double heapMiB()
{
    return double(mallinfo2().uordblks) / (1024 * 1024);
}

// Which widgets have been drawn.
class PaintWatch : public QObject {
public:
    QSet<QObject *> drawn;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            drawn.insert(watched);
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {100, 600, 2000};
    std::sort(counts.begin(), counts.end());
    int programNameOnly = 1;
    TApplication application(programNameOnly, argv, shell::showErrorBox);
    installAccessibleInterfaces(); // as the program's start does
    application.createForm(F_Zahlix2);
    F_Zahlix2->show();
    F_Zahlix2->activateWindow();
    if (!QTest::qWaitForWindowActive(F_Zahlix2)) {
        std::fprintf(stderr, "the window never became active\n");
        return 1;
    }
    auto *divide = F_Zahlix2->findChild<TButton *>(QStringLiteral("b_div"));
    F_Zahlix2->findChild<TSpinEdit *>(QStringLiteral("spe_1"))->setValue(5);

    // Presses OK in each box once its OK button has been drawn, from inside the box's own loop.
    PaintWatch painted;
    application.installEventFilter(&painted);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&painted] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QAbstractButton *ok = box ? box->button(QMessageBox::Ok) : nullptr;
        if (ok && painted.drawn.contains(ok)) {
            painted.drawn.clear();
            ok->click();
        }
    });
    closer.start(0);

    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("%8s %14s %10s\n", "boxes", "resident MiB", "heap MiB");
    QTest::qWait(100);
    std::printf("%8d %14.1f %10.2f\n", 0, residentMiB(), heapMiB());
    int shown = 0;
    for (const int count : counts) {
        for (; shown < count; ++shown) {
            divide->click(); // 5 div 0
            QCoreApplication::processEvents();
        }
        QTest::qWait(50); // what the last box left to do once it closed
        std::printf("%8d %14.1f %10.2f\n", shown, residentMiB(), heapMiB());
        std::fflush(stdout);
    }
    return 0;
}
