#pragma once

// Counting the beeps with which the controls refuse a key, in place of the sound (which is
// silent under Xvfb and does nothing offscreen).

#include "beep.h"

namespace beep_counter {
inline int count = 0;
} // namespace beep_counter

// Puts the counter in place of the desktop's bell and sets it to nought; called before each test.
inline void countBeeps()
{
    beep_counter::count = 0;
    setBeepSound([] { ++beep_counter::count; });
}

// The beeps since countBeeps().
inline int beeps()
{
    return beep_counter::count;
}
