#pragma once
// The maker's notices for the signed-in user, raised as toasts: web-support replies,
// released requests, live broadcasts and courses, informative videos. What was shown
// is remembered so that nothing shows twice.
#include <QObject>

class TfrTavex;

class Q_DECL_EXPORT TAvisosWeb : public QObject {
    Q_OBJECT
public:
    explicit TAvisosWeb(TfrTavex *janela);
    // The notices of a main window (nullptr when it has none).
    static TAvisosWeb *de(const QObject *janela);

    // Each answers whether it raised a toast.
    bool internalNotificaAtendimentoWeb();
    bool internalNotificaSolicitacaoLiberada();
    bool internalNotificaQTXTalk();
    bool internalNotificaInformativos();

private:
    TfrTavex *m_janela;
};
