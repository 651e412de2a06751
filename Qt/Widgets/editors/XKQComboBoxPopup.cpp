/*
 * Opens a resizable window beside its parent and remembers the size the user drags it to. show()
 * first calls position(), which picks a side and records it in m_shownBelow, then resizes, starts
 * the effect and shows the window. shownSize() supplies the size for placing, resizing and
 * animating, so the three agree. m_resizingItself separates the popup's own resizes from the
 * user's, and onHide tells listeners that the mouse was released or the popup hidden.
 */
#include "XKQComboBoxPopup.h"

#include "XKQWindowComboBox.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QSizeGrip>
#include <QStyle>
#include <QStyleFactory>
#include <QVariantAnimation>

#include <algorithm>

XKQComboBoxPopup::XKQComboBoxPopup(QWidget *parent, QWidget *content)
    : QDialog(parent, Qt::Popup)
{
    setAttribute(Qt::WA_WindowPropagation);
    if (content)
        setWidget(content);
    setFocusPolicy(Qt::ClickFocus);
    // The height is at least 30. Without a parent the qualified QWidget::sizeHint is needed, as
    // the override would return the still unset m_preferredSize.
    if (parent)
        m_preferredSize = QSize(parent->width(), std::max(parent->height(), 30));
    else
        m_preferredSize = QWidget::sizeHint();
}

void XKQComboBoxPopup::setWidget(QWidget *widget)
{
    auto *box = qobject_cast<QBoxLayout *>(layout());
    if (!box) {
        box = new QVBoxLayout(this);
        box->setMargin(0);
        box->setSpacing(0);
        box->setContentsMargins(0, 0, 0, 0);
        box->setDirection(QBoxLayout::LeftToRight);
    }
    // The popup owns its content: a different widget, or null, deletes the old one. m_content is a
    // QPointer, so content destroyed elsewhere reads as null here.
    if (m_content && m_content != widget)
        delete m_content;
    m_content = widget;
    if (widget) {
        box->addWidget(widget);
        widget->setFocus(Qt::OtherFocusReason);
    }
    setSizeGripEnabled(true);
}

void XKQComboBoxPopup::setSizeGripEnabled(bool on)
{
    if (on == m_sizeGripEnabled)
        return;
    m_sizeGripEnabled = on;
    if (bool(m_sizeGrip) == on)
        return;
    if (on) {
        m_sizeGrip = new QSizeGrip(this);
        m_sizeGrip->resize(m_sizeGrip->sizeHint());
        placeSizeGrip();
        m_sizeGrip->raise();
        m_sizeGrip->show();
    } else {
        delete m_sizeGrip;
        m_sizeGrip = nullptr;
    }
}

void XKQComboBoxPopup::placeSizeGrip()
{
    const QRect r = rect();
    // An exact match: Qt names a style it creates by its lower-cased key ("fusion" for
    // "Fusion"), and such a style keeps its grip 2 pixels in from the side edge.
    const bool knownStyle = QStyleFactory::keys().contains(QApplication::style()->objectName());
    const int offset = knownStyle ? 0 : 2;
    QRect grip(QPoint(), m_sizeGrip->size());
    const bool rightToLeft = isRightToLeft();
    if (rightToLeft)
        grip.moveLeft(r.left() - offset);
    else
        grip.moveRight(r.right() - offset);
    // The grip sits on the edge away from the combo box, at the bottom when shown below and at the
    // top when above.
    if (m_shownBelow)
        grip.moveBottom(r.bottom());
    else
        grip.moveTop(r.top());
    m_sizeGrip->setGeometry(grip);
}

void XKQComboBoxPopup::setPreferredSize(const QSize &size)
{
    // Setting the same size again keeps the size the user chose.
    if (size == m_preferredSize)
        return;
    m_preferredSize = size;
    m_userSize = QSize();
}

// The size the user gave the popup stays over its openings; before that it opens at its
// preferred size.
QSize XKQComboBoxPopup::shownSize() const
{
    // A window's layout keeps it at least at its content's minimum, whatever the preferred size
    // says: placing it by the smaller size made a popup opened above cover its box.
    const QSize size = m_userSize.isValid() ? m_userSize : sizeHint();
    // A preferred 120x30 with a minimum of 150x80 gives 150x80.
    return size.expandedTo(minimumSizeHint());
}

void XKQComboBoxPopup::resizeItself(const QSize &size)
{
    // A visible widget gets its resizeEvent inside resize(), so the flag is still set when
    // resizeEvent checks it.
    m_resizingItself = true;
    resize(size);
    m_resizingItself = false;
}

void XKQComboBoxPopup::position()
{
    m_shownBelow = true;
    QWidget *p = parentWidget();
    if (!p)
        return;
    const bool parentRtl = p->isRightToLeft();
    // pos is the corner for opening below, pos2 the one for opening above.
    QPoint pos = p->mapToGlobal(parentRtl ? p->rect().bottomRight() : p->rect().bottomLeft());
    QPoint pos2 = p->mapToGlobal(parentRtl ? p->rect().topRight() : p->rect().topLeft());
    const QSize size = shownSize();
    QScreen *screenAt = QGuiApplication::screenAt(pos);
    const QRect screen =
        (screenAt ? screenAt : QGuiApplication::primaryScreen())->availableGeometry();
    if (isRightToLeft()) {
        pos.rx() -= size.width();
        pos2.rx() -= size.width();
        if (pos.x() < screen.left())
            pos.setX(screen.left());
        else if (pos.x() + size.width() > screen.right())
            pos.setX(std::max(pos.x() - size.width(), screen.right() - size.width()));
    } else {
        // The right edge is fitted first and the left last, so a popup wider than the screen keeps
        // its left edge in view.
        if (pos.x() + size.width() > screen.right())
            pos.setX(screen.right() - size.width());
        pos.setX(std::max(pos.x(), screen.left()));
    }
    // On a screen with bottom() 1079, a box whose rows run from 1000 to 1029 and a popup 200 high
    // give 1229, too low, so the popup opens above at 800.
    if (pos.y() + size.height() > screen.bottom()) {
        m_shownBelow = false;
        pos.setY(std::max(pos2.y() - size.height(), screen.top()));
    } else if (pos.y() < screen.top()) {
        pos.setY(screen.top());
    }
    if (pos.y() + size.height() > screen.bottom()) {
        pos.setY(screen.bottom() - size.height());
        m_shownBelow = false;
    }
    move(pos);
}

void XKQComboBoxPopup::startEffect()
{
    if (!m_useEffect || !QApplication::isEffectEnabled(Qt::UI_AnimateCombo) ||
        testAttribute(Qt::WA_DontShowOnScreen))
        return;
    // Scrolls in downward: the height grows from 0 to the full size.
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(m_effectDuration);
    animation->setStartValue(QSize(shownSize().width(), 0));
    animation->setEndValue(shownSize());
    // Each frame goes through resizeItself; a plain resize would be taken for the user's and
    // stored in m_userSize.
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &size) { resizeItself(size.toSize()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void XKQComboBoxPopup::show()
{
    // Comes first, so that a resizeEvent from the next step places the grip for the side just
    // chosen.
    position();
    resizeItself(shownSize());
    startEffect();
    QWidget::show();
}

int XKQComboBoxPopup::exec()
{
    position();
    // QWidget::show is not virtual, so QDialog::exec does not reach show() above and no effect
    // plays.
    return QDialog::exec();
}

bool XKQComboBoxPopup::event(QEvent *event)
{
    // Keys, close and context menus are the dialog's; everything else is QWidget's.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Close:
    case QEvent::ContextMenu:
        return QDialog::event(event);
    default:
        return QWidget::event(event);
    }
}

void XKQComboBoxPopup::mousePressEvent(QMouseEvent *event)
{
    if (auto *combo = qobject_cast<XKQWindowComboBox *>(parentWidget())) {
        const QRect arrow = combo->arrowRect();
        const QRect globalArrow(combo->mapToGlobal(arrow.topLeft()), arrow.size());
        // Without WA_NoMouseReplay the press that closes the popup could be replayed to the combo
        // box and open it again at once.
        if (globalArrow.contains(event->globalPos())) {
            setAttribute(Qt::WA_NoMouseReplay);
            bool value = true;
            emit shouldShowPopup(value);
        }
    }
    QWidget::mousePressEvent(event);
}

void XKQComboBoxPopup::mouseReleaseEvent(QMouseEvent *event)
{
    // hideEvent emits the same signal, so one closing can announce itself twice.
    emit onHide();
    QWidget::mouseReleaseEvent(event);
}

void XKQComboBoxPopup::hideEvent(QHideEvent *event)
{
    emit onHide();
    QDialog::hideEvent(event);
}

void XKQComboBoxPopup::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (isVisible() && !m_resizingItself)
        m_userSize = event->size();
    if (m_sizeGrip && m_sizeGripEnabled)
        placeSizeGrip();
}
