#pragma once
// The highlighted FAQ articles of a system: the four slots read from the local copy of
// the help centre's articles and the user's hidden list, and the labels that show them.
#include <QDate>
#include <QList>
#include <QString>

#include "qtxtypes.h"

class QLabel;

// One FAQ slot or highlight; Id 0 marks an empty slot.
struct TRegistroFAQ {
    int Id = 0;
    int FaqId = 0;
    QString NomeFAQ;
    QDate DataInicial;
    QDate DataFinal;
    int Ordem = 0; // position 1 to 4; 0 for an article that is not highlighted
    QString Link;
    bool Oculto = false; // hidden by the signed-in user in the current system
    int Sistema = 0;
    QString QuemDestacou;
};
using PRegistroFAQ = TRegistroFAQ *;

class Q_DECL_EXPORT TUtil_FAQs {
public:
    // Web code of the articles common to every system.
    static constexpr int SistemaComum = 50;

    // The help centre's code of a system (0 for a system it does not know).
    static int GetSistemaWeb(TTypeSistema sistema);
    // The four slots of a system: its highlights and the common ones in their positions,
    // free positions filled with articles that are not highlighted.
    static QList<TRegistroFAQ> getFAQs(TTypeSistema prCodSis);
    // Fills the labels with the visible records, packed from the first label.
    static void addFAQsLabel(const QList<QLabel *> &prArrayLabel, const QList<TRegistroFAQ> &prArrayRegistros);
    // Hides an article for the user in the current system (WP_SISTEMA).
    static void ocultarFAQ(int prCodUsuario, const TRegistroFAQ &prRegistroFAQ);
    // Shows again every article the user hid, in all systems.
    static void mostraFAQsOcultados(int prCodUsuario);
    // Whether an article's address may be opened: an absolute http or https address.
    static bool linkValido(const QString &link);
};
