/*
 * Opens the suite's two picture bundles from the dll/ folder and serves pictures from them. Both
 * live in file-wide holders filled by carregaBibliotecasImagens, which runs at load time or,
 * failing that, on the first request through FLoadDll or FTavexResource. Each bundle passes a
 * content check before it is opened. The resource class then turns a name into a picture or into
 * an entry appended to the image lists its caller has set.
 */
#include "recursos_qtx.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "aplicacao.h"
#include "confiancacodigo.h"
#include "gravalog.h"
#include "imagens.h"
#include "recursos.h"

namespace {
std::unique_ptr<TBibliotecaRecursos> g_wallpaper;
std::unique_ptr<TResources_QTX> g_recursos;

// A picture bundle of the shared dll/ folder, opened only when no office member could have
// changed or planted it; a refused one counts as missing, with a log line.
std::unique_ptr<TBibliotecaRecursos> abreBibliotecaInstalada(const QString &arquivo)
{
    // Only an existing regular file is checked; for other paths the outcome is left to abre.
    if (QFileInfo(arquivo).isFile()) {
        const QString recusa = TConfiancaCodigo::motivoRecusaConteudo(arquivo, TApplicationUtil::CaminhoEXEComBarra());
        if (!recusa.isEmpty()) {
            TGravaLogArquivoTXT::setLog(QStringLiteral("Biblioteca de imagens %1 recusada: %2").arg(arquivo, recusa));
            return nullptr;
        }
    }
    return TBibliotecaRecursos::abre(arquivo);
}

// Opens the installation's bundles when the library loads (again later if the
// library was loaded before the application object existed).
struct CarregaNaCarga {
    CarregaNaCarga()
    {
        if (QCoreApplication::instance()) carregaBibliotecasImagens();
    }
} g_carga;
}

void carregaBibliotecasImagens()
{
    const QString dll = TApplicationUtil::CaminhoEXEComBarra() + "dll/";
    g_wallpaper = abreBibliotecaInstalada(dll + "wallpaper.rcc");
    // Each call replaces both holders and destroys the old objects, so pointers obtained from
    // FLoadDll or FTavexResource must not be kept across it.
    g_recursos = std::make_unique<TResources_QTX>();
    g_recursos->SetDllName("DllPadroes.rcc");
    g_recursos->SetDllPath(dll);
    g_recursos->LoadDll();
}

TBibliotecaRecursos *FLoadDll()
{
    // Both holders must be empty to trigger a load. A refused wallpaper bundle is therefore not
    // tried again here, because g_recursos is set even when its own file did not open.
    if (!g_wallpaper && !g_recursos) carregaBibliotecasImagens();
    return g_wallpaper.get();
}

TResources_QTX *FTavexResource()
{
    if (!g_recursos) carregaBibliotecasImagens();
    return g_recursos.get();
}

void TPackagesUtils::getWallpaperList(const TBibliotecaRecursos *dll, QStringList &List)
{
    if (dll) List += dll->nomes();
}

TResources_QTX::TResources_QTX() = default;
TResources_QTX::~TResources_QTX() = default;

QString TResources_QTX::GetFullDllPathName()
{
    if (!FDllPath.isEmpty() && !FDllPath.endsWith('/')) FDllPath += '/';
    return FDllPath + FDllName;
}

bool TResources_QTX::LoadDll()
{
    FDll = abreBibliotecaInstalada(GetFullDllPathName());
    return FDll != nullptr;
}

void TResources_QTX::setImages(TImageList *l)
{
    FImages = l;
    if (l) l->Clear();
}

void TResources_QTX::setDisabledImages(TImageList *l)
{
    FDisabledImages = l;
    if (l) l->Clear();
}

void TResources_QTX::setHotImages(TImageList *l)
{
    FHotImages = l;
    if (l) l->Clear();
}

QString TResources_QTX::getResource(const QString &Value) const
{
    return FDll && FDll->existe(Value, "BITMAP") ? Value : QStringLiteral("iDefault");
}

QImage TResources_QTX::bitmap(const QString &Value) const
{
    return FDll ? FDll->imagem(getResource(Value), "BITMAP") : QImage();
}

QImage TResources_QTX::png(const QString &Value) const
{
    // Unlike bitmap, this looks the name up as it is, with no "iDefault" in its place.
    return FDll ? FDll->imagem(Value, "PNG") : QImage();
}

QImage TResources_QTX::glifo(const QImage &bitmap)
{
    if (bitmap.isNull()) return bitmap;
    return TImageList::mascarada(bitmap, bitmap.pixelColor(bitmap.width() - 1, bitmap.height() - 1));
}

int TResources_QTX::adiciona(TImageList *lista, const QString &nome)
{
    // Uses FDll unchecked, so the caller must have made sure the library is open.
    const QImage img = FDll->imagem(getResource(nome), "BITMAP");
    if (img.isNull()) return -1;
    // The bottom-right pixel of a square bitmap carries the transparent colour.
    const QColor transparente = img.pixelColor(img.height() - 1, img.width() - 1);
    lista->AddMasked(img, transparente);
    return lista->Count() - 1;
}

int TResources_QTX::getBitmapIndex(const QString &Value)
{
    // The lists are held by QPointer, so one that has been destroyed counts as not set.
    if (!FImages) return -1;
    int indice = -1;
    try {
        if (!FDll) return -1;
        indice = adiciona(FImages, Value);
        if (FDisabledImages) adiciona(FDisabledImages, Value + "_D");
        // A missing variant becomes "iDefault" rather than a gap, which keeps the lists in step
        // while that bitmap loads. If a variant throws, the index already obtained for Images is
        // still returned.
        if (FHotImages) adiciona(FHotImages, Value + "_H");
    } catch (...) {
    }
    return indice;
}
