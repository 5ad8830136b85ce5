#pragma once

// The standard beep with which a control refuses a key. It is one function, so that a test can
// put a counter in place of the sound (a beep is silent under Xvfb and does nothing offscreen).

using BeepSound = void (*)();

void beep();

// Makes beep() call sound instead of ringing the desktop's bell; returns the previous sound.
BeepSound setBeepSound(BeepSound sound);
