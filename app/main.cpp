/*
 * Hands the arguments to SoVerse_Main and returns its exit code.
 */
#include "app/ZvkProgram.h"

int main(int argc, char** argv)
{
    return SoVerse_Main(argc, argv);
}
