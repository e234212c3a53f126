#pragma once
// The form and gauge stand-ins shared by the host and the plug-ins: a widget that
// knows its modal result and, when asked, opens as a child window of the main window.
#include <QEventLoop>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "qtxtypes.h"

class QBoxLayout;
class QLabel;
class QMdiArea;
class QPushButton;

enum class TFormStyle { fsNormal, fsMDIChild };

class Q_DECL_EXPORT TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QObject *owner = nullptr, TFormStyle style = TFormStyle::fsMDIChild);
    ~TForm() override;

    TFormStyle formStyle() const { return m_style; }
    void setFormStyle(TFormStyle s) { m_style = s; }

    // Shows the form modeless: as an MDI child when the application's main form has a
    // work area and the form is an MDI child, otherwise as a window of its own.
    void Show();
    // Shows the form modally and answers its modal result.
    int ShowModal();
    int ModalResult() const { return m_modalResult; }
    // Setting a modal result other than mrNone ends a running ShowModal.
    void setModalResult(int r);
    // The owner in the VCL sense: destroys this form when it goes.
    QObject *owner() const { return m_owner; }
    bool isModalShowing() const { return m_loop != nullptr; }

    // A red line for the dialog's refusals ("lbMensagem" or the given name).
    QLabel *criaLinhaErro(const QString &nome = QStringLiteral("lbMensagem"));
    // The "btOK" / "btCancelar" row of a dialog: OK calls aoConfirmar, Cancel ends with mrCancel.
    QPushButton *criaBotoesOkCancelar(QBoxLayout *destino, const QString &legendaOk, std::function<void()> aoConfirmar);

    // Where MDI children go; set by the main window.
    static void setAreaMDI(QMdiArea *area);
    static QMdiArea *areaMDI();

signals:
    void mostrado();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool event(QEvent *e) override;

private:
    TFormStyle m_style;
    QPointer<QObject> m_owner;
    int m_modalResult = mrNone;
    QEventLoop *m_loop = nullptr;
};

// The open screens as the host knows them, and the undocked mode in which screens open
// as free windows (used with several monitors) instead of inside the main window.
class Q_DECL_EXPORT TUtilForms_QTX {
public:
    static bool Desacoplado;
    // Every open, visible screen, the most recently activated first.
    static QList<TForm *> ChildrenForms();
    // The window that holds the screen: its MDI frame, or the screen itself when free.
    static QWidget *moldura(TForm *form);
    // Ends a screen however it is shown: its modal result, its frame inside the main
    // window, or the free window itself (freed afterwards).
    static void encerra(TForm *form, int resultado);
    static void ativado(TForm *form);
    static void removido(TForm *form);
};

// A data module: a non-visual object created by class name, owned by the application.
class Q_DECL_EXPORT TDataModule : public QObject {
    Q_OBJECT
public:
    explicit TDataModule(QObject *owner = nullptr) : QObject(owner) {}
};

// A list of same-sized pictures addressed by index, filled in order.
class Q_DECL_EXPORT TImageList : public QObject {
    Q_OBJECT
public:
    TImageList(QObject *owner, int largura, int altura);
    int Width() const { return m_largura; }
    int Height() const { return m_altura; }
    int Count() const { return int(m_imagens.size()); }
    QPixmap Imagem(int indice) const { return m_imagens.value(indice); }
    void Clear() { m_imagens.clear(); }
    // Adds the picture with every pixel of the mask colour made transparent; answers its index.
    int AddMasked(const QImage &imagem, const QColor &transparente);
    // A copy of the picture with every pixel of the transparent colour made see-through.
    static QImage mascarada(const QImage &imagem, const QColor &transparente);
    void BeginUpdate() { ++m_atualizando; }
    void EndUpdate();
    bool atualizando() const { return m_atualizando > 0; }

signals:
    void alterada();

private:
    int m_largura, m_altura;
    int m_atualizando = 0;
    QList<QPixmap> m_imagens;
};

// Progress gauge with the integer Progress and MaxValue of the splash.
class Q_DECL_EXPORT TGauge : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Progress READ Progress WRITE setProgress)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
public:
    explicit TGauge(QWidget *parent = nullptr);
    int Progress() const { return m_progress; }
    int MaxValue() const { return m_max; }
    void setProgress(int v);
    void setMaxValue(int v);
    void setCores(const QColor &frente, const QColor &fundo);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_progress = 0;
    int m_max = 100;
    QColor m_frente{0, 120, 215};
    QColor m_fundo{230, 230, 230};
};
