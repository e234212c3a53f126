#pragma once
// The entry of the shell library: the launcher hands over its splash and its
// single-instance lock, and the shell owns the process until the application ends.
#include <QImage>
#include <QJsonArray>

class QWidget;
class TGauge;

extern "C" Q_DECL_EXPORT void IniciarTavex(QWidget *prSplash, quint32 prMutex);

namespace UIniciarTavex {
Q_DECL_EXPORT void AtualizaImagemSplash();
// Decodes a picture of the server: [decimal bytes separated by commas, count], or the
// bytes as they are: [base64, count, name, "base64"].
// Raises EListError when fewer values than announced, EConvertError for a non-number.
Q_DECL_EXPORT QImage ImagemDoServidor(const QJsonArray &prRetorno);
// The same, but a picture that cannot be decoded gives a null image and a log line.
Q_DECL_EXPORT QImage ImagemDoServidorOuNada(const QJsonArray &prRetorno);
Q_DECL_EXPORT void ProgressoSplash(int prPercentual);
Q_DECL_EXPORT TGauge *BarraSplash();
Q_DECL_EXPORT void defineSplash(QWidget *splash);
}
