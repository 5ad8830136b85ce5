// The calculator version 2.0.

#include "program.h"
#include "zahlix_2u.h"

int main(int argc, char *argv[])
{
    // The return value of run becomes the exit code of the process.
    return shell::run(argc, argv, F_Zahlix2, "de.zahlix.zahlix2");
}
