/*
 * Routes mouse events down a tree of row elements, tracks which element is hovered and paints the
 * tree. An event goes to children before their parent, and a taken move also updates the hover.
 * The hovered element is recorded twice, as a flag on itself and as a pointer on its root, and
 * setHovered changes both together.
 */
#include "DLXTreeItemElement.h"

#include <QMouseEvent>
#include <QPainter>

DLXTreeItemElement::DLXTreeItemElement(QObject *parent)
    : QObject(parent)
{}

void DLXTreeItemElement::mousePress(Qt::MouseButtons, const QPoint &) {}
void DLXTreeItemElement::mouseRelease(Qt::MouseButtons, const QPoint &) {}
void DLXTreeItemElement::mouseEnter() {}
void DLXTreeItemElement::mouseMove(const QPoint &) {}
void DLXTreeItemElement::mouseLeave() {}
void DLXTreeItemElement::paint(QPainter *) {}

// Stores the rectangle only; an element that has children to place overrides this, as
// DLXTreeItemView does.
void DLXTreeItemElement::setGeometry(const QRect &rect)
{
    m_geometry = rect;
}

DLXTreeItemElement *DLXTreeItemElement::parentElement() const
{
    return qobject_cast<DLXTreeItemElement *>(parent());
}

QList<DLXTreeItemElement *> DLXTreeItemElement::childElements() const
{
    return findChildren<DLXTreeItemElement *>(QString(), Qt::FindDirectChildrenOnly);
}

DLXTreeItemElement *DLXTreeItemElement::childElement(int index) const
{
    // Gives null for an index out of range.
    return childElements().value(index);
}

bool DLXTreeItemElement::handleMouseEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseMove)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (!m_geometry.contains(mouse->pos()))
        return false;
    // The first child that contains the point takes the event even if its handlers do nothing, and
    // this element's handlers are then not called. A child is reached only where it lies inside
    // its parent's rectangle.
    for (DLXTreeItemElement *child : childElements()) {
        if (child->handleMouseEvent(event))
            return true;
    }
    if (type == QEvent::MouseButtonPress) {
        mousePress(mouse->buttons(), mouse->pos());
    } else if (type == QEvent::MouseButtonRelease) {
        // On a release buttons() no longer holds the released button, so button() is passed
        // instead.
        mouseRelease(mouse->button(), mouse->pos());
    } else {
        setHovered();
        mouseMove(mouse->pos());
    }
    return true;
}

DLXTreeItemElement *DLXTreeItemElement::rootElement()
{
    DLXTreeItemElement *root = this;
    while (DLXTreeItemElement *up = root->parentElement())
        root = up;
    return root;
}

void DLXTreeItemElement::setHovered()
{
    if (m_hovered)
        return;
    for (DLXTreeItemElement *up = parentElement(); up; up = up->parentElement()) {
        if (up->m_hovered)
            return;
    }
    DLXTreeItemElement *root = rootElement();
    // The previous element is told to leave before this one is entered; neither is flagged as
    // hovered while mouseLeave runs.
    if (DLXTreeItemElement *previous = root->m_hoveredElement) {
        previous->m_hovered = false;
        previous->mouseLeave();
    }
    root->m_hoveredElement = this;
    m_hovered = true;
    mouseEnter();
}

void DLXTreeItemElement::paintElements(QPainter *painter)
{
    // Saving and restoring keeps a pen or brush set by this element from reaching its children.
    painter->save();
    paint(painter);
    painter->restore();
    for (DLXTreeItemElement *child : childElements())
        child->paintElements(painter);
}
