// The demo user's favourite screens, one of each of four systems, taken from the menu
// catalogue so that caption and path are the menu's own.
#include <QSqlError>
#include <QSqlQuery>

#include "excecoes.h"
#include "semente.h"

void Semente::semeiaFavoritos(QSqlDatabase db)
{
    struct Favorito { const char *entrada; int codsis; };
    const Favorito favoritos[] = {{"frPlanoContas_", 4}, {"frCadFuncionario_", 2},
                                  {"frApuracaoICMS_", 3}, {"frCadBem_", 6}};
    QSqlQuery q(db);
    q.prepare("INSERT INTO TUSUARIO_FAVORITOS (BDCODUSU, BDCLASSETELA, BDCAPTION, BDCAMINHO, BDCODSIS, BDINDICE) "
              "SELECT 1, BDMENUNAME, BDMENUITEM, BDMENUDIR, BDCODSIS, CAST(? AS INTEGER) FROM TMENU "
              "WHERE BDMENUNAME = ? AND BDCODSIS = ?");
    int indice = 0;
    for (const Favorito &f : favoritos) {
        q.addBindValue(++indice);
        q.addBindValue(QString::fromLatin1(f.entrada));
        q.addBindValue(f.codsis);
        if (!q.exec()) throw EDatabaseError(q.lastError().text());
    }
}
