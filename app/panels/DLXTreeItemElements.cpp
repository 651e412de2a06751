/*
 * Implements the concrete row elements on top of DLXTreeItemElement. The container turns its
 * children's size hints and limits into rectangles, and the others draw themselves into the
 * rectangle they were given. The button turns a press and a release into one click, and the check
 * box builds its state change on that click.
 */
#include "DLXTreeItemElements.h"

#include "DLXEyePixmaps.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

namespace {

constexpr int kUnbounded = 16777215; // QWIDGETSIZE_MAX

QSize unboundedSize()
{
    return {kUnbounded, kUnbounded};
}

} // namespace

DLXTreeItemView::DLXTreeItemView(QObject *parent)
    : DLXTreeItemElement(parent)
{
    // The same colour as the delegate's selected row background, so change the two together.
    setBrush(QColor(51, 102, 153));
    setPen(Qt::NoPen);
}

void DLXTreeItemView::paint(QPainter *painter)
{
    painter->fillRect(geometry(), brush());
}

QSize DLXTreeItemView::maximumSize() const
{
    return unboundedSize();
}

// Each child gets its size hint, raised to its minimum and cut to its maximum. For a width of 200,
// margins and spacing of 5, a text 60 wide and two buttons of 20, the content is 190, less 10 for
// gaps and 100 for children. The spare 80 goes to the text, which becomes 140 wide, and the
// buttons start at 150 and 175.
void DLXTreeItemView::setGeometry(const QRect &rect)
{
    DLXTreeItemElement::setGeometry(rect);
    const QList<DLXTreeItemElement *> children = childElements();
    if (children.isEmpty())
        return;
    const QRect content = contentsRect();
    int free = content.width() - (children.size() - 1) * spacing();
    bool allSized = true;
    for (DLXTreeItemElement *child : children) {
        const QSize preferred =
            child->sizeHint().expandedTo(child->minimumSize()).boundedTo(child->maximumSize());
        if (free <= 0) {
            allSized = false; // the rest keep their sizes
            break;
        }
        child->resize(preferred);
        free -= preferred.width();
    }
    if (allSized && free > 0) {
        QList<DLXTreeItemElement *> expanding;
        for (DLXTreeItemElement *child : children) {
            if (child->isExpanding())
                expanding.append(child);
        }
        // The division drops the remainder: 81 spare pixels between two children give 40 each and
        // leave one unused.
        for (DLXTreeItemElement *child : expanding)
            child->resize(child->geometry().size() + QSize(free / expanding.size(), 0));
    }
    int x = content.left();
    for (DLXTreeItemElement *child : children) {
        const QSize size = child->geometry().size();
        // resize only records a size; this call places the child and makes a nested container lay
        // out its own children.
        child->setGeometry(QRect(QPoint(x, content.top()), size));
        x += size.width() + spacing();
    }
}

DLXTreeItemLineEdit::DLXTreeItemLineEdit(QObject *parent)
    : DLXTreeItemElement(parent)
{
    setExpanding(true);
    setPen(QPen(Qt::white));
}

void DLXTreeItemLineEdit::paint(QPainter *painter)
{
    painter->setPen(pen());
    painter->drawText(geometry(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}

// The size hint is 0 wide, so this minimum is what gives the text its full width in a container.
QSize DLXTreeItemLineEdit::minimumSize() const
{
    return {QFontMetrics(QGuiApplication::font()).horizontalAdvance(m_text), 0};
}

QSize DLXTreeItemLineEdit::maximumSize() const
{
    return unboundedSize();
}

void DLXTreeItemPicture::paint(QPainter *painter)
{
    if (!pixmap().isNull())
        painter->drawPixmap(geometry(), pixmap());
}

QSize DLXTreeItemPicture::maximumSize() const
{
    return unboundedSize();
}

DLXTreeItemButton::DLXTreeItemButton(QObject *parent)
    : DLXTreeItemElement(parent)
{
    setPen(QPen(Qt::white, 1));
}

void DLXTreeItemButton::mousePress(Qt::MouseButtons, const QPoint &)
{
    m_pressed = true;
}

void DLXTreeItemButton::mouseRelease(Qt::MouseButtons, const QPoint &)
{
    completeClick();
}

// The flag is cleared before the signal, so a slot already sees the button released and one press
// gives at most one click.
bool DLXTreeItemButton::completeClick()
{
    if (!m_pressed)
        return false;
    m_pressed = false;
    emit signalClicked();
    return true;
}

void DLXTreeItemButton::paint(QPainter *painter)
{
    if (!pixmap().isNull())
        painter->drawPixmap(geometry(), pixmap());
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    // A one pixel outline reaches one pixel beyond the rectangle's width and height, so it is
    // drawn smaller to stay inside.
    painter->drawRect(geometry().adjusted(0, 0, -1, -1));
}

QSize DLXTreeItemButton::maximumSize() const
{
    return unboundedSize();
}

// signalClicked goes out first, while checkState still holds the old state; the state then changes
// and signalCheckStateChanged carries the new one.
void DLXTreeItemCheckBox::mouseRelease(Qt::MouseButtons, const QPoint &)
{
    if (!completeClick())
        return;
    m_checkState = m_checkState == Qt::Unchecked || m_checkState == Qt::PartiallyChecked
                       ? Qt::Checked
                       : Qt::Unchecked;
    emit signalCheckStateChanged(Qt::CheckState(m_checkState));
}

void DLXTreeItemCheckBox::paint(QPainter *painter)
{
    // Passing true picks the eye that the delegate draws on selected rows.
    painter->drawPixmap(geometry(), eyePixmap(m_checkState, true));
}
