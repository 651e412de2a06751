#include "DLXBtnComboBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComboBox>

namespace {

constexpr int kArrowWidth = 15;

} // namespace

DLXBtnComboBox::DLXBtnComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_faceStyle(QStyleFactory::create(QStringLiteral("fusion")))
{
    if (m_faceStyle) {
        m_faceStyle->setParent(this);
        setStyle(m_faceStyle);
    }
}

void DLXBtnComboBox::mousePressEvent(QMouseEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    if (rect().adjusted(0, 0, -kArrowWidth, 0).contains(event->pos())) {
        emit clickButton(currentIndex());
        return;
    }
    QComboBox::mousePressEvent(event);
}

void DLXBtnComboBox::paintEvent(QPaintEvent *)
{
    QStyle *face = m_faceStyle ? m_faceStyle : style();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // A style sheet around the box (a tool bar's gradient) turns its button colour into a
    // gradient, of which a style draws only the colour: black. The face keeps its style's colours.
    const QPalette::ColorGroup group = option.palette.currentColorGroup();
    option.palette = face->standardPalette();
    option.palette.setCurrentColorGroup(group);
    QPainter painter(this);
    painter.setPen(option.palette.color(QPalette::Text));
    face->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    face->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
}
