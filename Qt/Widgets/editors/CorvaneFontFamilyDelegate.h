#pragma once

#include <QAbstractItemDelegate>
#include <QIcon>

// Paints one font family of the font list: an icon telling scalable from bitmap fonts and the
// family's name in the family itself when it writes Latin letters.
class CorvaneFontFamilyDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    explicit CorvaneFontFamilyDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The font a family's name is painted in: the family itself when it writes Latin letters,
    // else the list's own font (a Chinese-only family would show its Latin name as boxes);
    // 10 points either way.
    static QFont nameFont(const QFont &listFont, const QString &family);

private:
    // Qt's own 16-pixel font pictures, the ones its font combo box shows.
    QIcon m_scalable;
    QIcon m_bitmap;
};
