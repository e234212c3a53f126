#pragma once
// Timing samples for the office load benchmark (and the uses it expects to find counted): off unless TAVEX_MEDICOES names a file,
// then each sample appends one line "<kind> <ms>" to it. When off, a sample costs one
// cached check.
#include <QtGlobal>

class Q_DECL_EXPORT TMedicoes {
public:
    // Whether samples are written (the variable is read once per process).
    static bool ativas();
    // The start of a sample: a monotonic time in nanoseconds, or 0 when samples are off.
    static qint64 inicio();
    // Appends "<tipo> <ms>" for the time since that start (nothing for a start of 0).
    static void registra(const char *tipo, qint64 inicio);
    // Reads the variable again and reopens the file (tests).
    static void reinicia();
};
