#pragma once
// The demo installation's notices from the maker: a web-support reply not yet notified,
// released requests, a broadcast running around the seeding time, a course tomorrow and
// an informative video.
#include <QSqlDatabase>

namespace Semente {
// The demo's informative video (a small public MP4 sample).
inline const char *const kVideoInformativoDemo =
    "https://interactive-examples.mdn.mozilla.net/media/cc0-videos/flower.mp4";
void semeiaAvisos(QSqlDatabase db);
}
