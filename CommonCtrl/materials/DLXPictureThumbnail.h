// Small pictures of texture files for icons and previews. Pictures are decoded straight at the
// small size (a JPEG decoder then reads only a fraction of the data), as material lists show
// hundreds of large photographs.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// The picture scaled to the size: exactly (aspect ignored) or to fit (aspect kept). A null
// picture when the file is missing or unreadable. The image form may be made on any thread.
QImage pictureThumbnailImage(const QString &path, const QSize &size, Qt::AspectRatioMode mode);
QPixmap pictureThumbnail(const QString &path, const QSize &size, Qt::AspectRatioMode mode);

// As pictureThumbnail, exact size, kept for the run per path and size: material rows share it.
QPixmap cachedPictureThumbnail(const QString &path, const QSize &size);
