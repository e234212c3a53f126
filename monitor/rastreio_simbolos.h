#pragma once
// Turns the raw return addresses of a captured stack into readable frames, innermost
// first: "[address] function (file:line)", or the binary's name when there is no source.
// Inlined calls get a line each. Safe from any thread.
#include <QStringList>

class TSimbolizadorPilha {
public:
    static QStringList quadros(void *const *enderecos, int total);
};
