#pragma once
// The demo's master user signed in on a throw-away installation, for tests that build a
// main window: the suite library reached, the shell's system root at the installation,
// and the notices that entering a system may show answered (plus the given script lines;
// any other dialog would be a fault).
#include <QFile>

#include "classestavexbase.h"
#include "externalutils.h"
#include "instalacao_teste.h"
#include "publicas.h"

inline void entraComoMaster(InstalacaoTeste &inst, const QByteArray &roteiroExtra = {})
{
    ExternalUtils::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteComponents.so"));
    WP_GRUPO_MASTER = true;
    WP_CODIGOUSUARIO = 1;
    WP_CODIGOUSUARIOINTRANET = 0;
    WP_PERSONALIZACAO_CODIGO = 1234;
    qputenv("TAVEX_RAIZ_SISTEMA", QFile::encodeName(inst.raiz()));
    inst.roteiro("dialogo Push QTX => ok\n"
                 "dialogo escala de férias => Não\n"
                 "dialogo ficar pendente => OK\n" +
                 roteiroExtra);
}

// Undoes entraComoMaster once the test's main window is gone.
inline void saiDoMaster()
{
    WP_GRUPO_MASTER = false;
    WP_PERSONALIZACAO_CODIGO = 0;
    ExternalUtils::defineHandleQTX(0);
    qunsetenv("TAVEX_RAIZ_SISTEMA");
}

// The demo user signs in through the real sign-in dialog when the main window asks, the
// suite library reached (the installation undoes the script when it goes).
inline void entraPeloDialogo(InstalacaoTeste &inst)
{
    ExternalUtils::defineHandleQTX(TClassesTavexBase::LoadPackage("libSuiteComponents.so"));
    inst.roteiro("form TfrSenhaUsuario preenche edUsuario=demo\n"
                 "form TfrSenhaUsuario preenche edSenha=demo\n"
                 "form TfrSenhaUsuario clica btOK\n");
}
