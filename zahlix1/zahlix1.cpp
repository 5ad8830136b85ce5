// The calculator version 1.0.

#include "program.h"
#include "zahlix_1u.h"

// The exit code is what shell::run returns for F_Zahlix1.
int main(int argc, char *argv[])
{
    return shell::run(argc, argv, F_Zahlix1, "de.zahlix.zahlix1");
}
