#pragma once

// The main() of a test program of the controls and the windows: the application object, made as
// the programs make it, with the error display the tests need, and what the program sets up
// after it (the accessible interfaces, say); a failure for any message box that no test awaits
// (support/modal_box.h); then the test classes, one after another.

#include "application.h"
#include "support/modal_box.h"

#include <QTest>
#include <utility>

namespace test_main {

template <class Test, class... Arguments> int run(int argc, char *argv[], const Arguments &...arguments)
{
    Test test(arguments...);
    return QTest::qExec(&test, argc, argv);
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
