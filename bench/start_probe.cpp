// Measures how fast programs are there: for each program it starts, the time from exec to the
// map of its window and to its first drawing into it (seen through the X DAMAGE extension), and
// then its resident and unshared memory. Programs are started in alternating rounds after a
// warm-up round, each alone on the X server, and ended before the next starts.
//
//   start_probe ROUNDS PROGRAM...
//
// Prints per program the median and the range of every figure, and the median of the per-round
// ratios to the first program's (the bare window's) time to first drawing and unshared memory.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <poll.h>
#include <set>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <X11/extensions/Xdamage.h>
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double mapMs = 0;
    double paintMs = 0;
    double rssMiB = 0;
    double ussMiB = 0;
};

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Rss and the unshared part (Private_Clean + Private_Dirty) of a process, in MiB.
void readMemory(pid_t pid, Sample &sample)
{
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps_rollup");
    long rss = 0, privateClean = 0, privateDirty = 0;
    for (std::string line; std::getline(smaps, line);) { // "Rss:   12345 kB", after a header line
        long kib = 0;
        if (std::sscanf(line.c_str(), "Rss: %ld", &kib) == 1)
            rss = kib;
        else if (std::sscanf(line.c_str(), "Private_Clean: %ld", &kib) == 1)
            privateClean = kib;
        else if (std::sscanf(line.c_str(), "Private_Dirty: %ld", &kib) == 1)
            privateDirty = kib;
    }
    sample.rssMiB = rss / 1024.0;
    sample.ussMiB = (privateClean + privateDirty) / 1024.0;
}

bool measure(Display *display, int damageEvent, const std::string &program, Sample &sample)
{
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }

    std::set<Window> mapped;
    std::map<Window, Damage> damages; // kept only while the program runs
    bool painted = false;
    const auto deadline = start + std::chrono::seconds(20);
    while (!painted && Clock::now() < deadline) {
        if (!XPending(display)) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            // Watched from its creation on, so that no drawing into it goes unseen.
            damages[event.xcreatewindow.window] =
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && mapped.empty()) {
            sample.mapMs = milliseconds(Clock::now() - start);
            mapped.insert(event.xmap.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto *damage = reinterpret_cast<XDamageNotifyEvent *>(&event);
            if (mapped.count(damage->drawable)) {
                sample.paintMs = milliseconds(Clock::now() - start);
                painted = true;
            }
        }
    }
    if (painted) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let it settle
        readMemory(pid, sample);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // The program's windows, and with them their damage objects, are gone with it; drop what
    // they still reported.
    XSync(display, True);
    return painted;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string name(const std::string &path)
{
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ROUNDS PROGRAM...\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const std::vector<std::string> programs(argv + 2, argv + argc);

    // A window may be gone before it is watched: such errors are the programs' comings and
    // goings, not the probe's.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    Display *display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "start_probe: no X display with the DAMAGE extension\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<std::vector<Sample>> samples(programs.size());
    for (int round = 0; round <= rounds; ++round) { // round 0 warms the caches up
        for (size_t p = 0; p < programs.size(); ++p) {
            Sample sample;
            if (!measure(display, damageEvent, programs[p], sample)) {
                std::fprintf(stderr, "start_probe: %s drew nothing within 20 s\n", programs[p].c_str());
                return 1;
            }
            if (round > 0)
                samples[p].push_back(sample);
        }
    }

    std::printf("%d rounds after a warm-up; times from exec, memory once painted\n\n", rounds);
    std::printf("%-16s %22s %22s %18s %18s %12s %12s\n", "program", "map ms (min-max)", "first paint ms",
                "RSS MiB", "USS MiB", "paint/bare", "USS/bare");
    for (size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> map, paint, rss, uss, paintRatio, ussRatio;
        for (int r = 0; r < rounds; ++r) {
            const Sample &s = samples[p][r];
            map.push_back(s.mapMs);
            paint.push_back(s.paintMs);
            rss.push_back(s.rssMiB);
            uss.push_back(s.ussMiB);
            paintRatio.push_back(s.paintMs / samples[0][r].paintMs);
            ussRatio.push_back(s.ussMiB / samples[0][r].ussMiB);
        }
        const auto range = [](const std::vector<double> &v) {
            char text[64];
            std::snprintf(text, sizeof text, "%6.1f (%.1f-%.1f)", median(v),
                          *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
            return std::string(text);
        };
        std::printf("%-16s %22s %22s %18s %18s %11.2fx %11.2fx\n", name(programs[p]).c_str(),
                    range(map).c_str(), range(paint).c_str(), range(rss).c_str(), range(uss).c_str(),
                    median(paintRatio), median(ussRatio));
    }
    XCloseDisplay(display);
    return 0;
}
