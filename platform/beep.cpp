/*
 * Sounds the beep through a replaceable function pointer.
 */
#include "beep.h"

#include <QApplication>

namespace {

void desktopBell()
{
    QApplication::beep();
}

BeepSound currentSound = desktopBell;

} // namespace

void beep()
{
    currentSound();
}

BeepSound setBeepSound(BeepSound sound)
{
    const BeepSound previous = currentSound;
    // Null restores the bell, so beep() can call the pointer unchecked.
    currentSound = sound ? sound : desktopBell;
    return previous;
}
