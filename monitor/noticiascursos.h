#pragma once
// The news timer and the news and courses buttons: once a day, on the day before the
// news file's date, the news window (and the course window) open by themselves; the
// buttons open them on demand. Missing news are fetched from the server off the window's
// thread, the button disabled meanwhile. Owned by the main window and found through it.
#include <QDate>
#include <QObject>
#include <QPointer>

class TfrCursosTreinamentos;
class TfrNoticias;
class TfrTavex;

class Q_DECL_EXPORT TNoticiasCursos : public QObject {
    Q_OBJECT
public:
    explicit TNoticiasCursos(TfrTavex *janela);
    static TNoticiasCursos *de(const QObject *janela);

    // A tick of "TimerNoticias", or a press of "barra_noticiasqtx" / "barra_cursos" (the
    // sender says which).
    void TimerNoticiasTimer(QObject *sender);
    void barra_noticiasqtx_1Click();
    void ToolButton6Click();

    // True while the server fetches missing news for the button.
    bool buscando() const { return m_buscando; }
    // The windows opened by the last call (null when none).
    QPointer<TfrNoticias> noticias;
    QPointer<TfrCursosTreinamentos> cursos;

    // The day the news window was last shown (QSettings "Quarvel"/"tavex", value "News").
    static QDate ultimoDia();
    static void gravaUltimoDia(const QDate &dia);
    // The date of the news file's first line (invalid when it reads as none).
    static QDate dataDoArquivo(const QString &linha);

private:
    TfrTavex *m_janela;
    bool m_buscando = false;
};
