/*
 * Picks the eye symbol for a check state and row kind from a cache of six pictures, each filled
 * when first asked for.
 */
#include "DLXEyePixmaps.h"

#include "DLXAppPaths.h"
#include "DLXShellPictures.h"

#include <QString>

#include <array>

namespace {

QString eyePictureName(int checkState, bool selectedRow)
{
    const char *suffix = checkState == Qt::Unchecked          ? "_x"
                         : checkState == Qt::PartiallyChecked ? "_p"
                                                              : "";
    // A partly checked, selected row gives view_s_p.png.
    return QStringLiteral("view%1%2.png")
        .arg(selectedRow ? QStringLiteral("_s") : QString(), QLatin1String(suffix));
}

} // namespace

// Rows are painted often; the pictures are read from the resources once (GUI thread only).
const QPixmap &eyePixmap(int checkState, bool selectedRow)
{
    static std::array<QPixmap, 6> cache;
    const int kind = checkState == Qt::Unchecked ? 0 : checkState == Qt::PartiallyChecked ? 1 : 2;
    // Two slots per state, the odd one for selected rows: partly checked and selected is 1 * 2 + 1
    // = 3.
    QPixmap &pixmap = cache[size_t(kind * 2 + (selectedRow ? 1 : 0))];
    if (pixmap.isNull())
        pixmap = shellPicture(toolbarIconPath(eyePictureName(checkState, selectedRow)));
    return pixmap;
}
