/*
 * Shows a skin's picture and caption and reports the skin's path when pressed. The enter and leave
 * events only set the hover flag and ask for a repaint; paintEvent then draws the frame or
 * nothing.
 */
#include "DLXChangeSkin.h"

#include "DLXShellPictures.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

DLXChangeSkin::DLXChangeSkin(QWidget *parent)
    : QWidget(parent)
    , m_picture(new QLabel(this))
    , m_caption(new QLabel(this))
{
    // Of the 160 pixels in height, margins take 20, the picture 110 and the spacing 5, which
    // leaves 25 for the caption.
    setFixedSize(180, 160);
    setCursor(Qt::PointingHandCursor);
    m_picture->setFixedSize(180, 110);
    m_picture->setScaledContents(true);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->addWidget(m_picture, 0, Qt::AlignCenter);
    layout->addWidget(m_caption, 0, Qt::AlignCenter);
}

void DLXChangeSkin::setSkin(const QString &picturePath, const QString &caption)
{
    // Kept because changeSkin identifies the skin by this path.
    m_picturePath = picturePath;
    m_picture->setPixmap(skinPicture(picturePath));
    m_caption->setText(caption);
}

void DLXChangeSkin::enterEvent(QEvent *)
{
    m_hover = true;
    update();
}

void DLXChangeSkin::leaveEvent(QEvent *)
{
    m_hover = false;
    update();
}

void DLXChangeSkin::paintEvent(QPaintEvent *)
{
    if (!m_hover)
        return;
    QPainter painter(this);
    painter.setPen(QColor(110, 125, 230));
    // One pixel less each way keeps the right and bottom lines inside the widget: 179 by 159, with
    // corner radii of about 4.5 and 4.
    const QRectF frame(0, 0, width() - 1, height() - 1);
    // A relative roundness of 5 in both directions, as QPainter::drawRoundRect drew it.
    painter.drawRoundedRect(frame, frame.width() * 0.05 / 2, frame.height() * 0.05 / 2);
}

void DLXChangeSkin::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    // Emitted on the press, without waiting for the release.
    emit changeSkin(m_picturePath);
}

void DLXChangeSkin::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = false;
}
