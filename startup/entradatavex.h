#pragma once
// The shell library's entry, called by the launcher once it has checked the program
// folder: the application object, the splash, the per-user lock and the shell's start.
#include <QtGlobal>

// argc must outlive the call (the application object keeps a reference to it).
extern "C" Q_DECL_EXPORT int ExecutaTavex(int *argc, char **argv);
