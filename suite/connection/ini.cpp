/*
 * Reads and writes single values in INI text, scanning line by line and comparing trimmed section
 * and key names without regard to case. Both directions get the bytes from TLeituraArquivo and
 * keep nothing between calls. Writing keeps the other lines, apart from blank ones at the end, and
 * replaces the file in one step.
 */
#include "ini.h"

#include "leituraarquivo.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace {
// Passed to le as the default, so that a key with an empty value still counts as present.
const QString kAusente = QStringLiteral("\x01ausente\x01");
}

bool TIniQTX::existe(const QString &arquivo, const QString &secao, const QString &chave)
{
    return le(arquivo, secao, chave, kAusente) != kAusente;
}

bool TIniQTX::grava(const QString &arquivo, const QString &secao, const QString &chave, const QString &valor)
{
    QStringList linhas;
    QByteArray dados;
    switch (TLeituraArquivo::le(arquivo, &dados)) {
    case TLeituraArquivo::Lido: linhas = QString::fromUtf8(dados).split('\n'); break;
    case TLeituraArquivo::Ausente: break;
    case TLeituraArquivo::Danificado: return false; // a FIFO, a folder, a huge file: left as it is
    }
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
    // -1 means the section was not found, 0 or more is where a new key goes, and -2 means the key
    // was replaced in place.
    int fimSecao = -1;
    bool naSecao = false;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString t = linhas[i].trimmed();
        if (t.startsWith('[') && t.endsWith(']')) {
            if (naSecao) break;
            naSecao = t.mid(1, t.size() - 2).trimmed().compare(secao, Qt::CaseInsensitive) == 0;
            if (naSecao) fimSecao = i + 1;
            continue;
        }
        if (!naSecao) continue;
        const int igual = t.indexOf('=');
        if (igual > 0 && t.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
            linhas[i] = chave + "=" + valor;
            fimSecao = -2;
            break;
        }
        // Blank lines do not move the insertion point: in "[A]", "x=1", "", "[B]" a new key of A
        // goes in at index 2, before the blank line.
        if (!t.isEmpty()) fimSecao = i + 1;
    }
    if (fimSecao == -1) linhas << "[" + secao + "]" << chave + "=" + valor;
    else if (fimSecao >= 0) linhas.insert(fimSecao, chave + "=" + valor);
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves the
    // old file whole.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write((linhas.join('\n') + '\n').toUtf8());
    return f.commit();
}

QString TIniQTX::le(const QString &arquivo, const QString &secao, const QString &chave, const QString &padrao)
{
    QByteArray dados;
    if (TLeituraArquivo::le(arquivo, &dados) != TLeituraArquivo::Lido) return padrao;
    bool naSecao = false;
    for (const QByteArray &bruta : dados.split('\n')) {
        const QString linha = QString::fromUtf8(bruta).trimmed();
        if (linha.startsWith('[') && linha.endsWith(']')) {
            naSecao = linha.mid(1, linha.size() - 2).trimmed().compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        // Split at the first "=", so the line "a=b=c" gives key "a" the value "b=c".
        const int igual = linha.indexOf('=');
        if (naSecao && igual > 0 && linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return padrao;
}
