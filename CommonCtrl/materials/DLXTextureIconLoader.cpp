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
            const QImage picture = pictureThumbnailImage(path, kIconSize, Qt::KeepAspectRatio);
            QMetaObject::invokeMethod(
                this, [this, path, picture] { deliver(path, picture); }, Qt::QueuedConnection);
        });
    }
}

void DLXTextureIconLoader::deliver(const QString &path, const QImage &picture)
{
    m_decoding.remove(path);
    const QIcon icon = picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
    m_icons.insert(path, icon);
    emit iconReady(path, icon);
}
