/*
 * Draws the tiles of the recent-project grid from the roles of DLXRecentFileModel and turns mouse
 * events on them into signals. editorEvent stores the hovered row, the clicked path and id or the
 * deleted id before it emits, so a receiver of a signal without arguments can read them from the
 * getters. Painting and hit-testing both take the delete icon's place from deleteIconRect, which
 * keeps the drawn icon and its click area together.
 */
#include "DLXRecentFileDelegate.h"

#include "DLXAppPaths.h"
#include "DLXRecentFileModel.h"
#include "DLXShellPictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

namespace {

// Thumbnails are read once per version of their file, not on every paint: each save of a
// project writes its thumbnail anew under the same name. (Read through QImage: QPixmap's own
// cache tells versions apart only to the second.)
QPixmap thumbnail(const QString &path)
{
    const QFileInfo file(path);
    const QString key = QStringLiteral("%1@%2:%3")
                            .arg(path)
                            .arg(file.lastModified().toMSecsSinceEpoch())
                            .arg(file.size());
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        const QImage image(path);
        // The fallback picture is cached under the same key, so an unreadable file is not decoded
        // again at the next paint.
        picture = image.isNull() ? shellPicture(path) : QPixmap::fromImage(image);
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

QString fileNameOf(const QString &path)
{
    // Either separator may come last: "a/b\c.prj" has them at 1 and 3, so the name starts at 4.
    // Without one the maximum is -1 and the whole path is returned.
    const int slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

} // namespace

DLXRecentFileDelegate::DLXRecentFileDelegate()
    : m_deleteIcon(shellPicture(applicationResourcePath(QStringLiteral("delete.png"))))
{}

QSize DLXRecentFileDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(330, 240);
}

QRect DLXRecentFileDelegate::deleteIconRect(const QRect &item) const
{
    return QRect(item.topLeft() + deleteIconPosition(), m_deleteIcon.size());
}

void DLXRecentFileDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const QPoint origin = option.rect.topLeft();
    const bool hovered = index.row() == m_hoverRow;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (hovered) {
        // The highlight is filled, so it has to be drawn before the thumbnail, which lies within
        // it.
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(38, 115, 153));
        painter->drawRoundedRect(highlightRect().translated(origin), 4, 4);
    }
    painter->drawPixmap(thumbnailRect().translated(origin),
                        thumbnail(index.data(DLXRecentFileModel::ThumbnailRole).toString()));
    const QRect band = textBand().translated(origin);
    if (hovered) {
        painter->drawPixmap(deleteIconRect(option.rect), m_deleteIcon);
        painter->setPen(QColor(200, 200, 200));
        // pointSize() is -1 for a font sized in pixels; the lower bound then gives 1 instead of
        // -3.
        QFont dateFont(QStringLiteral("Arial"), qMax(1, option.font.pointSize() - 2),
                       QFont::Normal);
        painter->setFont(dateFont);
        const QString date = index.data(DLXRecentFileModel::LastOpenedRole).toString();
        const int dateWidth = painter->fontMetrics().horizontalAdvance(date);
        // drawText takes the baseline, not the top: in a tile at the origin the date sits at 224 +
        // 6 = 230, 15 pixels below the name at 215.
        painter->drawText(band.left() + (band.width() - dateWidth) / 2, band.bottom() + 6,
                          date);
    }
    painter->setPen(Qt::white);
    QFont nameFont = option.font;
    nameFont.setWeight(QFont::Bold);
    nameFont.setPixelSize(12);
    painter->setFont(nameFont);
    const QString name = fileNameOf(index.data(DLXRecentFileModel::PathRole).toString());
    const int nameWidth = painter->fontMetrics().horizontalAdvance(name);
    painter->drawText(band.left() + (band.width() - nameWidth) / 2, band.top(), name);
    painter->restore();
}

bool DLXRecentFileDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                        const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Tested before the tile itself, because the icon starts inside the tile and a press
            // on it would otherwise open the project.
            if (deleteIconRect(option.rect).contains(mouse->pos())) {
                m_deletedId = index.data(DLXRecentFileModel::IdRole).toString().toULongLong();
                emit signalDeleteHistory(m_deletedId);
            } else if (option.rect.contains(mouse->pos())) {
                m_clickedPath = index.data(DLXRecentFileModel::PathRole).toString();
                m_clickedId = index.data(DLXRecentFileModel::IdRole).toString().toULongLong();
                emit signalOpenHistory();
            }
        }
    } else if (event->type() == QEvent::MouseMove) {
        // Moves without a pressed button arrive only when the view has mouse tracking on.
        if (option.rect.contains(static_cast<QMouseEvent *>(event)->pos())) {
            m_hoverRow = index.row();
            emit signalMouseHoverItem();
        } else {
            m_hoverRow = -1;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void DLXRecentFileDelegate::slotMouseLeaveHistoryView()
{
    // A pointer that leaves the view sends no further move to a tile, so without this call the
    // last tile would stay highlighted.
    m_hoverRow = -1;
    emit signalMouseLeaveItem();
}
