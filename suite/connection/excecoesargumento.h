#pragma once
// Failures of a caller's input: an argument of the wrong kind, or a broken precondition
// (an assertion), raised to the caller with a Portuguese message.
#include "excecoes.h"

TAVEX_DECLARA_EXCECAO(EInvalidArgument, Exception)
TAVEX_DECLARA_EXCECAO(EAssertionFailed, Exception)
