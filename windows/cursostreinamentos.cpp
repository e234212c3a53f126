/*
 * Turns each downloaded line about a training course into an entry of the news window, with a page
 * body built as HTML. The base class hands the raw lines to interpreta, which splits them into
 * fields, takes the contact data once from the ini file and adds one row per course. corpoCurso
 * has two forms: the public one reads the contact data itself, the private one takes it from its
 * caller. Fields are addressed by fixed positions, so the order of the server's columns matters
 * throughout.
 */
#include "cursostreinamentos.h"

#include <QSplitter>

#include "aplicacao.h"
#include "explode.h"
#include "ini.h"
#include "metodosclient.h"
#include "noticiasarquivo.h"

TfrCursosTreinamentos::TfrCursosTreinamentos(QObject *owner)
    : TfrNoticiasBase(owner, QStringLiteral("Cursos e treinamentos"), caminhoArquivo(), QColor(0x1F, 0x4E, 0x9E),
                      QColor(0xC9, 0xDD, 0xF2), QPalette::Button)
{
    setObjectName("frCursosTreinamentos");
    Splitter1->setStyleSheet(QStringLiteral("QSplitter::handle { background: palette(highlighted-text); }"));
    carrega();
}

QString TfrCursosTreinamentos::caminhoArquivo() { return TApplicationUtil::CaminhoEXEComBarra() + "TEMP/" + TQTXMetodosClient::arquivoCursos(); }

QString TfrCursosTreinamentos::corpoCurso(const QStringList &f) { return corpoCurso(f, contato()); }

TfrCursosTreinamentos::Contato TfrCursosTreinamentos::contato()
{
    // The customer area and the training telephone are settings of the installation
    // ("AreaCliente" and "TelefoneTreinamentos" in section "Edicao" of edicao.ini); the
    // customer area defaults to the maker's site ("SiteCliente").
    const QString ini = TApplicationUtil::CaminhoEXEComBarra() + "edicao.ini";
    Contato c{TIniQTX::le(ini, "Edicao", "AreaCliente").trimmed(),
              TIniQTX::le(ini, "Edicao", "TelefoneTreinamentos").trimmed()};
    if (c.area.isEmpty()) c.area = TIniQTX::le(ini, "Edicao", "SiteCliente").trimmed();
    return c;
}

QString TfrCursosTreinamentos::corpoCurso(const QStringList &f, const Contato &contato)
{
    // The course's values are plain text; the free text (16) is the server's HTML.
    const auto c = [&f](int i) { return f.value(i).toHtmlEscaped(); };
    return "A QTX preocupada com o seu conhecimento na principal ferramenta de trabalho estará realizando cursos em "
           "sua região, confira e participe:<p>Data: " +
           c(10) + " das " + c(11) + " às " + c(12) + "<p>Curso: " + c(8) + "<p>Cidade: " + c(15) + " - " + c(14) +
           "<p>Local: " + c(13) + "<p><p>" + f.value(16) + "<p>Inscrições na área do cliente no site da QTX em: " +
           contato.area.toHtmlEscaped() + "<p>Informações: " + contato.telefone.toHtmlEscaped() +
           " - setor QTX Treinamentos";
}

void TfrCursosTreinamentos::interpreta(const QStringList &linhas)
{
    // Read before the loop so that the ini file is not consulted again for every course.
    const Contato c = contato();
    for (const QString &linha : linhas) {
        const QStringList f = Uutilglobal::fExplode(linha, TArquivoNoticias::separador());
        // The highest field used is 16, hence the minimum of 17. A line that splits into 16 fields
        // or fewer, such as an empty one, adds no row.
        if (f.size() >= 17) adicionaLinha(f[9], f[8], corpoCurso(f, c));
    }
}
