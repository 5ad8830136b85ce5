#pragma once

// The main() of a test program of the controls and the windows: the application object, made as
// the programs make it, with the error display the tests need, and what the program sets up
// after it (the accessible interfaces, say); a failure for any message box that no test awaits
// (support/modal_box.h); then the test classes, one after another.

#include "application.h"
#include "support/modal_box.h"

#include <array>
#include <QTest>
#include <signal.h>
#include <utility>

namespace test_main {

// The signals whose handlers Qt Test's crash handler replaces while a test class runs.
inline constexpr std::array crashSignals{SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGILL,
                                         SIGBUS, SIGFPE, SIGSEGV, SIGPIPE, SIGTERM};

// Runs one test class with Qt Test, and then puts back the signal handlers that were there
// before. Qt 6.4's crash handler leaves itself installed after the run when it found the
// default handler, and a second run then takes it for the handler to chain to: a later fatal
// signal (LeakSanitizer's abort at exit, say) would call the crash handler again and again, and
// the test program would never end.
template <class Test, class... Arguments> int run(int argc, char *argv[], const Arguments &...arguments)
{
    std::array<struct sigaction, crashSignals.size()> before{};
    for (std::size_t i = 0; i < crashSignals.size(); ++i)
        sigaction(crashSignals[i], nullptr, &before[i]);
    Test test(arguments...);
    const int result = QTest::qExec(&test, argc, argv);
    for (std::size_t i = 0; i < crashSignals.size(); ++i)
        sigaction(crashSignals[i], &before[i], nullptr);
    return result;
}

} // namespace test_main

// What a test program sets up after the application object, as the program's start does; nullptr
// for nothing.
using SetUp = void (*)();

// Runs each of Tests, made of arguments, in turn; fails if any of them failed.
template <class... Tests, class... Arguments>
int runTests(int argc, char *argv[], TApplication::ErrorDisplay errorDisplay, SetUp setUp,
             const Arguments &...arguments)
{
    TApplication application(argc, argv, std::move(errorDisplay));
    if (setUp)
        setUp();
    failOnUnexpectedBoxes();
    int failed = 0;
    ((failed |= test_main::run<Tests>(argc, argv, arguments...)), ...);
    return failed;
}

// The main() of a program of one test class.
#define ZAHLIX_TEST_MAIN(TestClass, errorDisplay, setUp)                                                     \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        return runTests<TestClass>(argc, argv, errorDisplay, setUp);                                         \
    }
