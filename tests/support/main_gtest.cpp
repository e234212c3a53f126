// GoogleTest entry with a QApplication, so widget tests can run offscreen. Each test
// process keeps the user's settings in a folder of its own, so that tests run side by
// side never read or write each other's settings file.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "aplicacao.h"

int main(int argc, char **argv)
{
    QTemporaryDir configuracoes(QDir::tempPath() + "/tavex-teste-config-XXXXXX");
    if (configuracoes.isValid()) qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracoes.path()));
    TApplicationUtil::preparaNavegadorEmbutido();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
