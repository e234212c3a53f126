#pragma once
// The exception hierarchy of the suite: every failure carries a Portuguese message
// and the name of its class, which error texts show.
#include <QtGlobal>
#include <QByteArray>
#include <QString>
#include <exception>

class Q_DECL_EXPORT Exception : public std::exception {
public:
    explicit Exception(QString mensagem) : m_mensagem(std::move(mensagem)), m_utf8(m_mensagem.toUtf8()) {}
    const QString &Message() const { return m_mensagem; }
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mensagem;
    QByteArray m_utf8;
};

#define TAVEX_DECLARA_EXCECAO(Classe, Base)                                        \
    class Q_DECL_EXPORT Classe : public Base {                                     \
    public:                                                                        \
        using Base::Base;                                                          \
        QString ClassName() const override { return QStringLiteral(#Classe); }    \
    };

TAVEX_DECLARA_EXCECAO(EPackageError, Exception)
TAVEX_DECLARA_EXCECAO(EInvalidCast, Exception)
TAVEX_DECLARA_EXCECAO(EConvertError, Exception)
TAVEX_DECLARA_EXCECAO(EListError, Exception)
TAVEX_DECLARA_EXCECAO(EDatabaseError, Exception)
// The database server is out of reach: a lost, refused or shut-down connection.
TAVEX_DECLARA_EXCECAO(EConexaoPerdida, EDatabaseError)
TAVEX_DECLARA_EXCECAO(EInOutError, Exception)
// A failure that goes to the error report without being shown to the user.
TAVEX_DECLARA_EXCECAO(EExceptionSilenciosaMonitoramentoQTX, Exception)

// Class name and message of any exception, as error texts show them.
Q_DECL_EXPORT QString nomeClasseExcecao(const std::exception &e);
Q_DECL_EXPORT QString mensagemExcecao(const std::exception &e);
// The message of a caught exception of any type ("Falha desconhecida." when it has none).
Q_DECL_EXPORT QString mensagemExcecao(std::exception_ptr e);
