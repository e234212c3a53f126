#pragma once
// The advertising banner the stand-in service hands out: GET /banner?largura=W&altura=H
// answers {"hash", "posicao", "atualizacao", "link", "png" (base64)} from the folder
// "banners" beside the service's database: "banner_<W>x<H>.png" when there is one for
// that size, else "banner.png"; the link is the first line of "banner.link".
#include <QByteArray>
#include <QString>

class TBannerServico {
public:
    explicit TBannerServico(QString pasta) : m_pasta(std::move(pasta)) {}
    struct Resposta {
        int status = 200;
        QByteArray corpo;
    };
    Resposta atende(int largura, int altura) const;

private:
    QString m_pasta;
};
