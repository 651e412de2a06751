// The icons an item model shows for image indexes: a list the owner keeps, not owned.
#pragma once

#include <QIcon>
#include <QVariant>
#include <QVector>

using TVQImageList = QVector<QIcon *>;

namespace tvq {

// The icon at the position; invalid without a list, outside it or for an empty place.
inline QVariant imageListIcon(const TVQImageList *images, int position)
{
    if (!images || position < 0 || position >= images->size() || !images->at(position))
        return QVariant();
    return *images->at(position);
}

} // namespace tvq
