// GoogleTest entry with a QApplication, so widget tests can run offscreen.
#include <QApplication>
#include <gtest/gtest.h>

#include "aplicacao.h"

int main(int argc, char **argv)
{
    TApplicationUtil::preparaNavegadorEmbutido();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
