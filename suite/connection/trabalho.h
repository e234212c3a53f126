#pragma once
// A call that waits on the outside world (the network, a slow device) without making its
// caller wait: started, it reports once through `resultado` to the object that asked for
// it (its context) and then deletes itself. The context going away cancels it, so a
// result is never delivered to freed memory; it may also be cancelled at any time.
#include <QObject>
#include <QPointer>
#include <QString>

class Q_DECL_EXPORT TTrabalho : public QObject {
    Q_OBJECT
public:
    // The job lives on the context's thread; it is not the context's child, so that a
    // result already queued can still be dropped after the context is gone.
    explicit TTrabalho(QObject *contexto);
    ~TTrabalho() override;

    // Starts on the next turn of the event loop: a result never arrives inside the call
    // that started it.
    void inicia();
    // Stops the work: no result is delivered and the job deletes itself. False when it
    // had already ended.
    bool cancela();

    bool emCurso() const { return m_iniciado && !m_terminado; }
    bool terminado() const { return m_terminado; }
    bool cancelado() const { return m_cancelado; }
    QObject *contexto() const { return m_contexto; }
    // 0 when it succeeded; the text says what failed, in Portuguese.
    int erro() const { return m_erro; }
    QString textoErro() const { return m_textoErro; }

signals:
    // Delivered once, only while the context lives.
    void resultado(TTrabalho *trabalho);

protected:
    // The work itself: runs on the context's thread and ends with entregaResultado().
    virtual void comeca() = 0;
    // Called by cancela() while the work is on its way.
    virtual void interrompe() {}
    void defineErro(int codigo, const QString &texto);
    void entregaResultado();

private:
    QPointer<QObject> m_contexto;
    bool m_iniciado = false;
    bool m_comecou = false; // comeca() ran: only then is there work to stop
    bool m_terminado = false;
    bool m_cancelado = false;
    int m_erro = 0;
    QString m_textoErro;
};
