// Paints one recent project as a 330 x 240 tile (thumbnail, file name; on hover a highlight, the
// delete icon and the last-open date) and turns presses into open and delete requests.
#pragma once

#include <QStyledItemDelegate>

class DLXRecentFileDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    DLXRecentFileDelegate();

    static QRect thumbnailRect() { return QRect(15, 10, 300, 190); }
    static QRect highlightRect() { return QRect(11, 6, 307, 227); }
    static QPoint deleteIconPosition() { return QPoint(300, 10); }
    static QRect textBand() { return QRect(15, 215, 300, 10); }

    int hoverRow() const { return m_hoverRow; }
    QString clickedPath() const { return m_clickedPath; }
    quint64 clickedId() const { return m_clickedId; }
    quint64 deletedId() const { return m_deletedId; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void signalMouseHoverItem();
    void signalMouseLeaveItem();
    void signalOpenHistory();
    void signalDeleteHistory(quint64 projectId);

public slots:
    void slotMouseLeaveHistoryView();

private:
    QRect deleteIconRect(const QRect &item) const;

    int m_hoverRow = -1;
    QString m_clickedPath;
    quint64 m_clickedId = 0;
    quint64 m_deletedId = 0;
    QPixmap m_deleteIcon;
};
