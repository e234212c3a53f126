/*
 * Reads the list of images to generate, one per line: type, name and kind, then an optional glyph,
 * colour and text. Each line is split at white space, checked and turned into an Entrada that
 * carries its file and line number for later messages. The first bad line ends the reading with an
 * empty list and a message in *erro. A list without entries is also returned empty, so callers
 * have to look at *erro.
 */
#include "lista.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace {

bool tipoValido(const QString &t)
{
    return t == QLatin1String("JPG") || t == QLatin1String("PNG") || t == QLatin1String("BITMAP");
}

}

QList<Entrada> leLista(const QString &arquivo, QString *erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *erro = arquivo + ": cannot be read";
        return {};
    }
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_]+$"));

    QList<Entrada> lista;
    QSet<QString> vistos;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    int numero = 0;
    while (!in.atEnd()) {
        const QString linha = in.readLine().trimmed();
        ++numero;
        if (linha.isEmpty() || linha.startsWith('#')) continue;

        const QString origem = QStringLiteral("%1:%2").arg(arquivo).arg(numero);
        const QStringList campos = linha.split(espacos);
        if (campos.size() < 3) {
            *erro = origem + ": expected \"<TYPE> <name> <kind>\"";
            return {};
        }
        Entrada e;
        e.tipo = campos[0];
        e.nome = campos[1];
        e.especie = campos[2];
        e.origem = origem;
        if (!tipoValido(e.tipo)) {
            *erro = origem + ": unknown type " + e.tipo;
            return {};
        }
        if (!nomeValido.match(e.nome).hasMatch()) {
            *erro = origem + ": invalid name " + e.nome;
            return {};
        }
        int proximo = 3;
        // The first character tells glyph from colour: "lupa #204060 A B" gives all three fields,
        // "#204060 A" leaves the glyph empty. Text without a colour needs a glyph before it, or
        // its first word is taken as one.
        if (campos.size() > proximo && !campos[proximo].startsWith('#')) e.glifo = campos[proximo++];
        if (campos.size() > proximo && campos[proximo].startsWith('#')) {
            e.cor = QColor(campos[proximo]);
            if (!e.cor.isValid()) {
                *erro = origem + ": invalid colour " + campos[proximo];
                return {};
            }
            if (e.cor.rgb() == qRgb(255, 0, 255)) {
                *erro = origem + ": magenta is the transparent colour and cannot be used";
                return {};
            }
            ++proximo;
        }
        e.texto = campos.mid(proximo).join(' ');

        // Names clash regardless of case, but only within one type.
        const QString chave = e.tipo + '/' + e.nome.toLower();
        if (vistos.contains(chave)) {
            *erro = origem + ": " + e.nome + " is listed twice for type " + e.tipo;
            return {};
        }
        vistos.insert(chave);
        lista.append(e);
    }
    return lista;
}
