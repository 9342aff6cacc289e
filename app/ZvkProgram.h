#pragma once

// The program: splash, main window, message loop. Returns the exit code.
int SoVerse_Main(int argc, char** argv);
