/*
 * Evaluates the typed expression again at each change of the text and shows the result in
 * Brazilian format. The parser keeps one position and one error flag for all its levels: each
 * level consumes what it understands and leaves the rest to its caller. calcula accepts the value
 * only if the flag held and the whole text was consumed.
 */
#include "calculadora.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <cmath>

#include "classestavexbase.h"

TAVEX_REGISTRA_CLASSE(TfrCalculadora)

namespace {
// Recursive descent over: soma := produto (('+'|'-') produto)*; produto := fator (('*'|'/') fator)*;
// fator := ('+'|'-') fator | numero | '(' soma ')'.
struct Analisador {
    QString t;
    // Index of the next character not yet consumed.
    int i = 0;
    // Once false it stays false: the loops stop, and the value still returned has no meaning.
    bool ok = true;
    void brancos() { while (i < t.size() && t[i].isSpace()) ++i; }
    double soma()
    {
        // Taking a whole product on each side gives precedence: "2 + 3 * 4" adds 2 and 12. The
        // loop works from left to right, so "10 - 4 - 3" is 3.
        double v = produto();
        for (brancos(); ok && i < t.size() && (t[i] == '+' || t[i] == '-'); brancos()) {
            const QChar op = t[i++];
            const double d = produto();
            v = op == '+' ? v + d : v - d;
        }
        return v;
    }
    double produto()
    {
        double v = fator();
        for (brancos(); ok && i < t.size() && (t[i] == '*' || t[i] == '/'); brancos()) {
            const QChar op = t[i++];
            const double d = fator();
            // A zero divisor is an error of the expression, so the division is never carried out.
            if (op == '/' && d == 0) ok = false;
            else v = op == '*' ? v * d : v / d;
        }
        return v;
    }
    double fator()
    {
        brancos();
        if (i >= t.size()) { ok = false; return 0; }
        // The sign calls fator again, so signs may be stacked: "--5" is 5, and "2 * -3" is -6.
        if (t[i] == '+' || t[i] == '-') { const bool neg = t[i++] == '-'; const double v = fator(); return neg ? -v : v; }
        if (t[i] == '(') {
            ++i;
            const double v = soma();
            brancos();
            if (i < t.size() && t[i] == ')') ++i;
            else ok = false;
            return v;
        }
        const int inicio = i;
        while (i < t.size() && (t[i].isDigit() || t[i] == ',' || t[i] == '.')) ++i;
        QString numero = t.mid(inicio, i - inicio);
        // Points are dropped as thousands separators and the comma becomes the decimal point:
        // "1.250,00" is converted as "1250.00". Two commas, or no digits at all (a letter, for
        // instance), fail the conversion.
        numero.remove('.').replace(',', '.');
        bool conv = false;
        const double v = numero.toDouble(&conv);
        if (!conv) ok = false;
        return v;
    }
};
}

bool TfrCalculadora::calcula(const QString &expressao, double *resultado)
{
    Analisador a{expressao};
    const double v = a.soma();
    a.brancos();
    // Text left over makes the expression invalid: "2 3" stops before the 3. An overflow to
    // infinity is refused as well, and *resultado is then left untouched.
    if (!a.ok || a.i != a.t.size() || std::isnan(v) || std::isinf(v)) return false;
    *resultado = v;
    return true;
}

TfrCalculadora::TfrCalculadora(QObject *owner) : TForm(owner, TFormStyle::fsNormal)
{
    setObjectName("frCalculadora");
    setWindowTitle("Calculadora");
    auto *lay = new QVBoxLayout(this);
    m_expressao = new QLineEdit;
    m_expressao->setObjectName("edExpressao");
    m_expressao->setPlaceholderText("Ex.: (1.250,00 + 300) * 2");
    m_resultado = new QLabel("0,00");
    m_resultado->setObjectName("lbResultado");
    m_resultado->setAlignment(Qt::AlignRight);
    QFont f = m_resultado->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    m_resultado->setFont(f);
    lay->addWidget(m_expressao);
    lay->addWidget(m_resultado);
    connect(m_expressao, &QLineEdit::textChanged, this, [this](const QString &texto) {
        double v = 0;
        // "(1.250,00 + 300) * 2" shows "3.100,00". Half-typed or emptied text shows the dash until
        // it is valid again.
        m_resultado->setText(calcula(texto, &v) ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2)
                                                : QStringLiteral("—"));
    });
    resize(320, 110);
}
