#pragma once
// The suite's bitmap library ("dll/DllPadroes.rcc"): image lists are filled from it by
// resource name, each bitmap masked with the colour of its bottom-right pixel, with
// "iDefault" standing in for a missing name.
#include <QImage>
#include <QPointer>
#include <QString>
#include <memory>

#include "forms.h"

class TBibliotecaRecursos;

class Q_DECL_EXPORT TResources_QTX {
public:
    TResources_QTX();
    ~TResources_QTX();
    void SetDllName(const QString &v) { FDllName = v; }
    void SetDllPath(const QString &v) { FDllPath = v; }
    QString GetFullDllPathName();
    bool LoadDll();
    bool GetDllHandle() const { return FDll != nullptr; }

    TImageList *Images() const { return FImages; }
    TImageList *DisabledImages() const { return FDisabledImages; }
    TImageList *HotImages() const { return FHotImages; }
    // Writing a list stores it and empties it.
    void setImages(TImageList *l);
    void setDisabledImages(TImageList *l);
    void setHotImages(TImageList *l);

    // The name itself when the library has that bitmap, else "iDefault".
    QString getResource(const QString &Value) const;
    // Appends the bitmap (and its "_D"/"_H" variants to the lists that are set); answers
    // its index in Images, -1 when no list is set.
    int getBitmapIndex(const QString &Value);
    // The bitmap itself (masked), or a null image.
    QImage bitmap(const QString &Value) const;
    // A PNG picture of the library by its name, or a null image.
    QImage png(const QString &Value) const;
    // A bitmap with its transparent colour (the bottom-right pixel) made see-through, as a
    // glyph on a button or a picture is drawn.
    static QImage glifo(const QImage &bitmap);

private:
    int adiciona(TImageList *lista, const QString &nome);
    QString FDllName, FDllPath;
    std::unique_ptr<TBibliotecaRecursos> FDll;
    QPointer<TImageList> FImages, FHotImages, FDisabledImages;
};

// The shell's resource holder, created and loaded when the library loads.
Q_DECL_EXPORT TResources_QTX *FTavexResource();
