/*
 * Hands control to shell::run, whose result becomes the exit code.
 */
#include "demo_form.h"
#include "program.h"

DemoForm *F_Demo = nullptr;

int main(int argc, char *argv[])
{
    return shell::run(argc, argv, F_Demo);
}
