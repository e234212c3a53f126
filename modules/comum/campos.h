#pragma once
// Rows of labelled fields, as the plug-ins' record screens lay them out.
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <initializer_list>
#include <utility>

struct TCampo {
    const char *nome;
    const char *rotulo;
    const char *opcoes = nullptr; // "A;B;C": a choice among these instead of a text field
};

inline void adicionaCampos(QFormLayout *f, std::initializer_list<TCampo> campos, const QString &valor = {},
                           Qt::Alignment alinhamento = Qt::AlignLeft)
{
    for (const TCampo &c : campos) {
        QWidget *w;
        if (c.opcoes) {
            auto *escolha = new QComboBox;
            escolha->addItems(QString::fromUtf8(c.opcoes).split(';'));
            w = escolha;
        } else {
            auto *e = new QLineEdit(valor);
            e->setAlignment(alinhamento);
            w = e;
        }
        w->setObjectName(QLatin1String(c.nome));
        f->addRow(QString::fromUtf8(c.rotulo), w);
    }
}
