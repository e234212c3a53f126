#pragma once
// The stand-in web service "tavex-web" run for a test: its own database file in a
// folder of its own, on a free port of 127.0.0.1, stopped when the fixture ends.
#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include "instalacao_teste.h"

class ServicoWebTeste {
public:
    ServicoWebTeste()
    {
        m_processo.setProgram(QDir(InstalacaoTeste::pastaModulosBuild()).filePath("tavex-web"));
        m_processo.setArguments({m_dir.filePath("web.sqlite")});
        m_processo.start();
        if (m_processo.waitForStarted(10000) && m_processo.waitForReadyRead(10000))
            m_porta = m_processo.readLine().trimmed().toInt();
    }
    ~ServicoWebTeste()
    {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    int porta() const { return m_porta; }
    QString endereco() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_porta); }
    QString banco() const { return m_dir.filePath("web.sqlite"); }
    // Writes the service's address (and a deadline) into the installation's settings.
    void configura(const InstalacaoTeste &inst, int tempoLimiteMs = 10000) const
    {
        inst.grava("edicao.ini", QStringLiteral("[Web]\nServicoSQL=%1\nTempoLimiteMs=%2\n")
                                     .arg(endereco())
                                     .arg(tempoLimiteMs)
                                     .toUtf8());
    }
    // Rows of a query run straight on the service's database.
    QList<QVariantList> le(const QString &sql) const
    {
        QList<QVariantList> r;
        const QString nome = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nome);
            db.setDatabaseName(banco());
            if (db.open()) {
                QSqlQuery q(db);
                q.exec(sql);
                while (q.next()) {
                    QVariantList linha;
                    for (int i = 0; i < q.record().count(); ++i) linha << q.value(i);
                    r << linha;
                }
            }
        }
        QSqlDatabase::removeDatabase(nome);
        return r;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_processo;
    int m_porta = 0;
};
