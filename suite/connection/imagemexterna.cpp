/*
 * Checks a picture held in memory by its header and, if it passes, decodes it. decodifica runs
 * aceitavel first and stops there on a refusal, so an oversized picture is turned away before its
 * pixels are allocated. Both fill an optional reason text when they refuse.
 */
#include "imagemexterna.h"

#include <QBuffer>
#include <QImageReader>

namespace {
void limitaDecodificador()
{
    // A static initialiser runs once, even when several threads decode at the same time.
    static const bool feito = [] {
        QImageReader::setAllocationLimit(TImagemExterna::kMegabytesDecodificacao);
        return true;
    }();
    (void)feito;
}

void defineMotivo(QString *motivo, const QString &texto)
{
    if (motivo) *motivo = texto;
}
}

bool TImagemExterna::aceitavel(const QByteArray &dados, const QByteArray &formato, QString *motivo, QSize *tamanho)
{
    if (dados.isEmpty()) {
        defineMotivo(motivo, QStringLiteral("a resposta não traz imagem"));
        return false;
    }
    QBuffer buffer;
    buffer.setData(dados);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    const QSize t = leitor.size();
    if (!leitor.canRead() || !t.isValid()) {
        defineMotivo(motivo, QStringLiteral("o conteúdo não é uma imagem"));
        return false;
    }
    if (leitor.format().toLower() != formato.toLower()) {
        defineMotivo(motivo, QStringLiteral("a imagem não é %1 (%2)")
                                 .arg(QString::fromLatin1(formato.toUpper()), QString::fromLatin1(leitor.format())));
        return false;
    }
    // The product is taken in 64 bits. 4096 x 3072 gives 12,582,912 pixels and passes; 4096 x 4096
    // keeps to the side limit but gives 16,777,216 and is refused.
    if (t.width() > kLadoMaximo || t.height() > kLadoMaximo || qint64(t.width()) * t.height() > kPixelsMaximos) {
        defineMotivo(motivo, QStringLiteral("a imagem tem %1 x %2 pixels (máximo %3 por lado, %4 pixels)")
                                 .arg(t.width())
                                 .arg(t.height())
                                 .arg(kLadoMaximo)
                                 .arg(kPixelsMaximos));
        return false;
    }
    if (tamanho) *tamanho = t;
    return true;
}

QImage TImagemExterna::decodifica(const QByteArray &dados, const QByteArray &formato, QString *motivo)
{
    QSize tamanho;
    if (!aceitavel(dados, formato, motivo, &tamanho)) return {};
    limitaDecodificador();
    QBuffer buffer;
    buffer.setData(dados);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer, formato);
    QImage imagem;
    // The decoded size must equal the header's, because the limits were checked against the header
    // alone.
    if (!leitor.read(&imagem) || imagem.size() != tamanho) {
        defineMotivo(motivo, QStringLiteral("a imagem não pôde ser lida (%1)").arg(leitor.errorString()));
        return {};
    }
    return imagem;
}
