#include "DLXTextureIconLoader.h"

#include "DLXPictureThumbnail.h"

#include <QPainter>
#include <QPixmap>
#include <QThreadPool>

namespace {

QIcon texturePlaceholderIcon()
{
    QPixmap pixmap(DLXTextureIconLoader::kIconSize);
    pixmap.fill(QColor(232, 232, 232));
    QPainter painter(&pixmap);
    painter.setPen(QColor(200, 200, 200));
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

QIcon textureIcon(const QImage &picture)
{
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

QImage textureIconPicture(const QString &path)
{
    return pictureThumbnailImage(path, DLXTextureIconLoader::kIconSize, Qt::KeepAspectRatio);
}

} // namespace

DLXTextureIconLoader &DLXTextureIconLoader::instance()
{
    // Never destroyed: decodes still running at the end of the run deliver to it.
    static auto *loader = new DLXTextureIconLoader;
    return *loader;
}

DLXTextureIconLoader::DLXTextureIconLoader()
    : m_placeholder(texturePlaceholderIcon())
{}

bool DLXTextureIconLoader::lookup(const QString &path, QIcon &icon) const
{
    const auto found = m_icons.constFind(path);
    if (found == m_icons.constEnd())
        return false;
    icon = *found;
    return true;
}

void DLXTextureIconLoader::request(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (m_icons.contains(path) || m_decoding.contains(path))
            continue;
        m_decoding.insert(path);
        // Decoded straight at the small size on a worker; pixmaps and icons are made on the
        // GUI thread.
        QThreadPool::globalInstance()->start([this, path] {
            const QImage picture = textureIconPicture(path);
            QMetaObject::invokeMethod(
                this, [this, path, picture] { deliver(path, picture); }, Qt::QueuedConnection);
        });
    }
}

QIcon DLXTextureIconLoader::iconNow(const QString &path)
{
    QIcon icon;
    if (!lookup(path, icon)) {
        icon = textureIcon(textureIconPicture(path));
        m_icons.insert(path, icon);
    }
    return icon;
}

// A picture asked for here and now meanwhile keeps the icon it was given.
void DLXTextureIconLoader::deliver(const QString &path, const QImage &picture)
{
    m_decoding.remove(path);
    QIcon icon;
    if (!lookup(path, icon)) {
        icon = textureIcon(picture);
        m_icons.insert(path, icon);
    }
    emit iconReady(path, icon);
}

QIcon cachedTextureIcon(const QString &path)
{
    return DLXTextureIconLoader::instance().iconNow(path);
}
