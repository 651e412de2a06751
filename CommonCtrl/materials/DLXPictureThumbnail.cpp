/*
 * Scales pictures in two steps, a reduced decode followed by a fast resize to the final size. The
 * image form does the work, the pixmap form converts its result, and the cached form keeps those
 * pixmaps in a map that lives for the run. The map has no lock and pixmaps belong to the GUI
 * thread, so the cached form must be called there.
 */
#include "DLXPictureThumbnail.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <tuple>
#include <unordered_map>

QImage pictureThumbnailImage(const QString &path, const QSize &size, Qt::AspectRatioMode mode)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    const QSize full = reader.size();
    // A 4000 x 3000 photo fitted into 32 x 32 is decoded at 64 x 48 and ends as 32 x 24. The bound
    // keeps a small picture from being enlarged while decoding. When the format does not tell its
    // size beforehand, the picture is decoded in full.
    if (full.isValid()) {
        // Decoding at twice the size keeps the fast scaling step below from looking coarse.
        const QSize decoded = full.scaled(size * 2, mode).boundedTo(full);
        reader.setScaledSize(decoded);
    }
    // A JPEG reader then takes its fast inverse transform: the picture ends far smaller anyway.
    reader.setQuality(25);
    const QImage image = reader.read();
    return image.isNull() ? image : image.scaled(size, mode, Qt::FastTransformation);
}

QPixmap pictureThumbnail(const QString &path, const QSize &size, Qt::AspectRatioMode mode)
{
    const QImage image = pictureThumbnailImage(path, size, mode);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap cachedPictureThumbnail(const QString &path, const QSize &size)
{
    // A changed file (other time or size) is read anew.
    struct Key
    {
        QString path;
        QSize size;
        qint64 modified;
        qint64 bytes;
        bool operator==(const Key &other) const
        {
            return std::tie(path, modified, bytes) ==
                       std::tie(other.path, other.modified, other.bytes) &&
                   size == other.size;
        }
    };
    struct KeyHash
    {
        size_t operator()(const Key &key) const
        {
            // Height and byte count are left out, which costs at most a collision; operator==
            // still tells such keys apart.
            return qHash(key.path) ^ qHash(key.modified) ^ uint(key.size.width());
        }
    };
    static std::unordered_map<Key, QPixmap, KeyHash> cache;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QPixmap();
    const Key key{path, size, info.lastModified().toMSecsSinceEpoch(), info.size()};
    const auto found = cache.find(key);
    if (found != cache.end())
        return found->second;
    const QPixmap thumbnail = pictureThumbnail(path, size, Qt::IgnoreAspectRatio);
    // A failed read is not kept, so the next call tries the file again.
    if (!thumbnail.isNull())
        cache.emplace(key, thumbnail);
    return thumbnail;
}
