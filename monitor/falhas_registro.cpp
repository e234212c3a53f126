/*
 * Reads the bytes of a crash record into a TRegistroFalha and derives from them the fault's class,
 * message, module and named stacks. le() must fill the fields first, since the other members work
 * from them. The module map is kept as raw text and parsed again on each use, so nothing cached
 * can fall out of step with it. Each stack line starts from the address and gains a file offset
 * from that map, then a function and a source line where libdwfl finds them.
 */
#include "falhas_registro.h"
#include "falhas_texto.h"

#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <cxxabi.h>
#include <cstdlib>
#include <elfutils/libdwfl.h>

namespace {
// Returns the line without its newline and moves pos past it. A last piece with no newline is
// discarded and pos goes to the end, which stops the loop in le().
QByteArray linhaDe(const QByteArray &dados, qsizetype &pos)
{
    const qsizetype fim = dados.indexOf('\n', pos);
    if (fim < 0) {
        pos = dados.size();
        return {};
    }
    const QByteArray l = dados.mid(pos, fim - pos);
    pos = fim + 1;
    return l;
}

// Base 0 lets the prefix choose: "0x1f" is 31 and "31" is 31, but "010" is octal 8. Unreadable
// text counts as 0.
quintptr numero(const QByteArray &texto)
{
    bool ok = false;
    const quintptr v = texto.trimmed().toULongLong(&ok, 0);
    return ok ? v : 0;
}

QString nomeArquivo(const QString &caminho) { return QFileInfo(caminho).fileName(); }

QString demangle(const char *nome)
{
    int estado = 0;
    char *d = abi::__cxa_demangle(nome, nullptr, nullptr, &estado);
    const QString r = estado == 0 && d ? QString::fromUtf8(d) : QString::fromUtf8(nome);
    std::free(d);
    return r;
}
} // namespace

QString enderecoFalha(quintptr endereco)
{
    // Padded to 16 digits: 0x1f gives "000000000000001F".
    return QStringLiteral("%1").arg(quint64(endereco), 16, 16, QLatin1Char('0')).toUpper();
}

// Succeeds only on a record that reaches its "fim" line with a nonzero signal. A wrong first line
// leaves r untouched, but a later failure leaves it partly filled, so the caller must not use it
// after false.
bool TRegistroFalha::le(const QByteArray &dados, TRegistroFalha &r)
{
    qsizetype pos = 0;
    if (linhaDe(dados, pos) != "TAVEX-FALHA 1") return false;
    r = TRegistroFalha{};
    while (pos < dados.size()) {
        const QByteArray l = linhaDe(dados, pos);
        // A line without a blank, such as "fim", is all key and has an empty value.
        const qsizetype esp = l.indexOf(' ');
        const QByteArray chave = esp < 0 ? l : l.left(esp);
        const QByteArray valor = esp < 0 ? QByteArray() : l.mid(esp + 1);
        // A negative codigo written as its unsigned 64-bit pattern survives the casts:
        // 0xfffffffffffffffa becomes -6. Unknown keys fall through the chain and are ignored.
        if (chave == "sinal") r.sinal = int(numero(valor));
        else if (chave == "codigo") r.codigo = int(qint64(numero(valor)));
        else if (chave == "escrita") r.escrita = numero(valor) != 0;
        else if (chave == "pc") r.pc = numero(valor);
        else if (chave == "endereco") r.endereco = numero(valor);
        else if (chave == "pid") r.pid = qint64(numero(valor));
        else if (chave == "thread") r.thread = qint64(numero(valor));
        else if (chave == "principal") r.linhaPrincipal = numero(valor) != 0;
        else if (chave == "parada") r.principalParada = numero(valor) != 0;
        else if (chave == "memoria") r.memoria = qint64(numero(valor));
        else if (chave == "semdialogos") r.semDialogos = numero(valor) != 0;
        else if (chave == "lancado") r.lancamento << numero(valor);
        else if (chave == "pasta") r.pastaInstalacao = QString::fromUtf8(valor);
        else if (chave == "quadro") r.quadros << numero(valor);
        else if (chave == "mapas" || chave == "contexto" || chave == "acoes" || chave == "causa" || chave == "motivo") {
            // A block of raw bytes whose length is given on its line.
            const qsizetype n = qsizetype(numero(valor));
            if (n < 0 || pos + n > dados.size()) return false;
            const QByteArray bloco = dados.mid(pos, n);
            if (chave == "mapas") r.mapas = bloco;
            else if (chave == "contexto") r.contexto = bloco;
            else if (chave == "acoes") r.acoes = bloco;
            else if (chave == "causa") r.causa = QString::fromUtf8(bloco);
            else r.motivo = QString::fromUtf8(bloco);
            // The extra one skips the newline after the block: for "causa 3" followed by "abc" and
            // a newline, pos advances by 4.
            pos += n + 1;
        } else if (chave == "fim") {
            return r.sinal != 0;
        }
    }
    return false;
}

QVector<TMapeamento> TRegistroFalha::mapeamentos() const
{
    QVector<TMapeamento> r;
    for (const QByteArray &l : mapas.split('\n')) {
        // start-end perms offset dev inode [path]
        const QList<QByteArray> p = l.simplified().split(' ');
        // Five fields are enough: an anonymous mapping has no path and is kept with an empty
        // arquivo.
        if (p.size() < 5) continue;
        const qsizetype traco = p[0].indexOf('-');
        if (traco < 0) continue;
        TMapeamento m;
        bool ok1 = false, ok2 = false;
        m.inicio = p[0].left(traco).toULongLong(&ok1, 16);
        m.fim = p[0].mid(traco + 1).toULongLong(&ok2, 16);
        if (!ok1 || !ok2) continue;
        m.deslocamento = p[2].toULongLong(nullptr, 16);
        // The path is the rest of the line (it may hold blanks).
        if (p.size() > 5) {
            // Taken from the raw line because simplified() has merged repeated blanks in p. Names
            // such as "[heap]" have no slash and come from the fields.
            const qsizetype barra = l.indexOf('/');
            if (barra >= 0) m.arquivo = QString::fromUtf8(l.mid(barra)).trimmed();
            else m.arquivo = QString::fromUtf8(p.mid(5).join(' '));
        }
        r << m;
    }
    return r;
}

// The end address is exclusive. The result points into mapas, so the caller must keep that vector
// alive while using it.
const TMapeamento *TRegistroFalha::mapeamentoDe(const QVector<TMapeamento> &mapas, quintptr endereco)
{
    for (const TMapeamento &m : mapas)
        if (endereco >= m.inicio && endereco < m.fim) return &m;
    return nullptr;
}

QString TRegistroFalha::moduloDe(quintptr endereco) const
{
    const QVector<TMapeamento> m = mapeamentos();
    const TMapeamento *mp = mapeamentoDe(m, endereco);
    // Anonymous memory and bracketed regions such as "[stack]" have no file to name.
    if (!mp || mp->arquivo.isEmpty() || mp->arquivo.startsWith('[')) return QStringLiteral("desconhecido");
    return nomeArquivo(mp->arquivo);
}

QString TRegistroFalha::classe() const
{
    switch (sinal) {
    case SIGABRT: return causa.isEmpty() ? QStringLiteral("SIGABRT") : causa;
    case SIGFPE:
        return codigo == FPE_INTDIV ? QStringLiteral("EDivByZero")
               : codigo == FPE_INTOVF ? QStringLiteral("EIntOverflow")
                                      : QStringLiteral("EZeroDivide");
    case SIGILL: return codigo == ILL_PRVOPC || codigo == ILL_PRVREG ? QStringLiteral("EPrivilege")
                                                                     : QStringLiteral("EExternalException");
    case SIGBUS: {
        // The class follows the wording of the message, so a change to that prefix in textoFalha
        // changes the class too.
        const QString m = mensagem();
        if (m.startsWith(QLatin1String("External exception"))) return QStringLiteral("EExternalException");
        return QStringLiteral("EAccessViolation");
    }
    default: return QStringLiteral("EAccessViolation");
    }
}

QString TRegistroFalha::mensagem() const
{
    // The same words the fault handler writes in its own event-log line.
    const QByteArray pasta = pastaInstalacao.toUtf8();
    // These two arrays must outlive the textoFalha call, because d holds only raw pointers into
    // them.
    const QByteArray causaConhecida = motivo.toUtf8();
    TavexFalhas::DadosTexto d;
    d.sinal = sinal;
    d.codigo = codigo;
    d.escrita = escrita;
    d.pc = pc;
    d.endereco = endereco;
    d.mapas = mapas.constData();
    d.nMapas = size_t(mapas.size());
    d.pasta = pasta.constData();
    d.motivo = causaConhecida.constData();
    QByteArray texto(8192, '\0');
    // textoFalha returns the length it wrote, and the buffer is cut to it.
    texto.truncate(qsizetype(TavexFalhas::textoFalha(d, texto.data(), size_t(texto.size()))));
    return QString::fromUtf8(texto);
}

// The first frame is the faulting instruction itself; in pilhaLancamento every address is treated
// as a return address.
QStringList TRegistroFalha::pilha() const { return nomeia(quadros, true); }

QStringList TRegistroFalha::pilhaLancamento() const { return nomeia(lancamento, false); }

QStringList TRegistroFalha::nomeia(const QVector<quintptr> &enderecos, bool primeiroExato) const
{
    const QVector<TMapeamento> mp = mapeamentos();
    // Symbols come from the crashed process's files, laid out as its module map says.
    static const Dwfl_Callbacks chamadas = {dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr, nullptr};
    Dwfl *dwfl = dwfl_begin(&chamadas);
    if (dwfl) {
        // data() detaches this copy, giving fmemopen a writable buffer without touching mapas. If
        // the open fails, the lines still carry address and offset.
        QByteArray texto = mapas;
        if (FILE *f = fmemopen(texto.data(), size_t(texto.size()), "r")) {
            dwfl_report_begin(dwfl);
            dwfl_linux_proc_maps_report(dwfl, f);
            dwfl_report_end(dwfl, nullptr, nullptr);
            std::fclose(f);
        }
    }
    QStringList r;
    for (int i = 0; i < enderecos.size(); ++i) {
        const quintptr a = enderecos[i];
        // A return address points past its call; the faulting instruction is itself.
        const quintptr busca = i == 0 && primeiroExato ? a : a - 1;
        QString l = QStringLiteral("[%1]").arg(quint64(a), 16, 16, QLatin1Char('0'));
        if (const TMapeamento *m = mapeamentoDe(mp, a); m && !m->arquivo.isEmpty()) {
            // Offset inside the file: from the module's first mapping.
            quintptr base = m->inicio - m->deslocamento;
            // With the file mapped at 0x6000 for offset 0 and at 0x7000 for offset 0x1000, address
            // 0x7234 gives +0x1234. Without a mapping at offset 0, the subtraction above stands.
            for (const TMapeamento &o : mp)
                if (o.arquivo == m->arquivo && o.deslocamento == 0) {
                    base = o.inicio;
                    break;
                }
            l += QStringLiteral(" %1+0x%2").arg(nomeArquivo(m->arquivo)).arg(quint64(a - base), 0, 16);
        }
        if (Dwfl_Module *mod = dwfl ? dwfl_addrmodule(dwfl, busca) : nullptr) {
            if (const char *nome = dwfl_module_addrname(mod, busca)) l += ' ' + demangle(nome);
            if (Dwfl_Line *linha = dwfl_module_getsrc(mod, busca)) {
                int n = 0;
                if (const char *arq = dwfl_lineinfo(linha, nullptr, &n, nullptr, nullptr, nullptr); arq && n > 0)
                    l += QStringLiteral(" (%1:%2)").arg(nomeArquivo(QString::fromUtf8(arq))).arg(n);
            }
        }
        r << l;
    }
    // Released only now, since the names and lines used in the loop belong to dwfl; r holds its
    // own copies.
    if (dwfl) dwfl_end(dwfl);
    return r;
}
