#pragma once

// The checks of the window fonts need the fonts that the windows are designed with, Debian's
// Liberation fonts. When they are not installed, the build says so as it is configured and sets
// ZAHLIX_NO_DESIGN_FONTS for the tests, which then skip those checks alone; with
// ZAHLIX_REQUIRE_ALL_TESTS (the test presets) the fonts are required.

#include <QTest>
#include <QtGlobal>

#define SKIP_WITHOUT_DESIGN_FONTS()                                                                          \
    do {                                                                                                     \
        if (qEnvironmentVariableIsSet("ZAHLIX_NO_DESIGN_FONTS"))                                             \
            QSKIP("the Liberation fonts are not installed (fonts-liberation)");                              \
    } while (false)
