// A clickable part of a tree row, drawn without a widget. An element's child elements are its
// QObject children in creation order; an element without an element parent is a root, which
// routes the row's mouse events to the deepest element under the pointer.
#pragma once

#include <QBrush>
#include <QMargins>
#include <QObject>
#include <QPen>
#include <QPixmap>
#include <QRect>

class QEvent;
class QPainter;

class DLXTreeItemElement : public QObject
{
    Q_OBJECT
public:
    explicit DLXTreeItemElement(QObject *parent = nullptr);

    virtual void mousePress(Qt::MouseButtons buttons, const QPoint &pos);
    virtual void mouseRelease(Qt::MouseButtons buttons, const QPoint &pos);
    virtual void mouseEnter();
    virtual void mouseMove(const QPoint &pos);
    virtual void mouseLeave();
    virtual void paint(QPainter *painter);
    virtual QSize sizeHint() const = 0;
    virtual QSize minimumSize() const = 0;
    virtual QSize maximumSize() const = 0;
    virtual void setGeometry(const QRect &rect);

    QRect geometry() const { return m_geometry; }
    void resize(const QSize &size) { m_geometry.setSize(size); }
    QRect contentsRect() const { return m_geometry.marginsRemoved(m_margins); }
    QMargins margins() const { return m_margins; }
    void setMargins(const QMargins &margins) { m_margins = margins; }
    int spacing() const { return m_spacing; }
    void setSpacing(int spacing) { m_spacing = spacing; }
    bool isExpanding() const { return m_expanding; }
    void setExpanding(bool on) { m_expanding = on; }
    QPixmap pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap &pixmap) { m_pixmap = pixmap; }
    QPen pen() const { return m_pen; }
    void setPen(const QPen &pen) { m_pen = pen; }
    QBrush brush() const { return m_brush; }
    void setBrush(const QBrush &brush) { m_brush = brush; }
    bool isHovered() const { return m_hovered; }

    DLXTreeItemElement *parentElement() const;
    QList<DLXTreeItemElement *> childElements() const;
    DLXTreeItemElement *childElement(int index) const;

    // Offers a mouse press, release or move at view coordinates; true when an element took it.
    bool handleMouseEvent(QEvent *event);
    void setHovered();
    // This element, then its children over it, in order.
    void paintElements(QPainter *painter);

private:
    DLXTreeItemElement *rootElement();

    bool m_hovered = false;
    DLXTreeItemElement *m_hoveredElement = nullptr;
    QRect m_geometry;
    QMargins m_margins{5, 5, 5, 5};
    int m_spacing = 5;
    bool m_expanding = false;
    QPixmap m_pixmap;
    QPen m_pen;
    QBrush m_brush;
};
