#pragma once
// Exceptions of the start-up verifications; the message carries everything.
#include "excecoes.h"

TAVEX_DECLARA_EXCECAO(ExceptionSemPermissaoGravacaoLeitura, Exception)
TAVEX_DECLARA_EXCECAO(ExceptionFormatoHoraErrado, Exception)
TAVEX_DECLARA_EXCECAO(ExceptionHoraServerErrada, Exception)
TAVEX_DECLARA_EXCECAO(ExceptionVirouBaseDeTeste, Exception)
TAVEX_DECLARA_EXCECAO(ExceptionSemBackup, Exception)
TAVEX_DECLARA_EXCECAO(ExceptionUltimoBackupCorrompido, Exception)
TAVEX_DECLARA_EXCECAO(ExceptionTagAbort, Exception)
TAVEX_DECLARA_EXCECAO(ExceptionDoisMesesManutencao, Exception)
TAVEX_DECLARA_EXCECAO(ExceptionMensagemAtencaoBackup, Exception)
TAVEX_DECLARA_EXCECAO(ExceptionVersaoBancoErrada, Exception)
