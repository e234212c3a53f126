#pragma once
// Rows of labelled text fields, as the plug-ins' record screens lay them out.
#include <QFormLayout>
#include <QLineEdit>
#include <initializer_list>
#include <utility>

struct TCampo {
    const char *nome;
    const char *rotulo;
};

inline void adicionaCampos(QFormLayout *f, std::initializer_list<TCampo> campos, const QString &valor = {},
                           Qt::Alignment alinhamento = Qt::AlignLeft)
{
    for (const TCampo &c : campos) {
        auto *e = new QLineEdit(valor);
        e->setObjectName(QLatin1String(c.nome));
        e->setAlignment(alinhamento);
        f->addRow(QString::fromUtf8(c.rotulo), e);
    }
}
