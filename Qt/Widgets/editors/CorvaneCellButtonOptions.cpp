/*
 * Fills style options so that a painter can draw a push button, a combo box or spin arrows in a
 * cell. The button and spin box options start from one hidden widget each, then take the cell's
 * geometry and an enabled state on top. The combo box option uses no widget, so its palette,
 * direction and font metrics stay as the caller set them.
 */
#include "CorvaneCellButtonOptions.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>

namespace {

// QPointer turns null once its widget is deleted, so a later call makes a new one and connects it
// again. The lambda holds the pointer by reference, so the holder must be static.
template<class Widget>
Widget *hiddenStyleWidget(QPointer<Widget> &holder)
{
    if (!holder) {
        holder = new Widget;
        // Widgets must go before the application object does.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, holder.data(),
                         [&holder] { delete holder.data(); });
    }
    return holder;
}

} // namespace

QPushButton *cellStyleButton()
{
    static QPointer<QPushButton> button;
    return hiddenStyleWidget(button);
}

QSpinBox *cellStyleSpinBox()
{
    static QPointer<QSpinBox> spinBox;
    return hiddenStyleWidget(spinBox);
}

void initComboBoxCellOption(QStyleOptionComboBox *option, const QRect &cellRect)
{
    // Nothing of what the option held before shows through: a painter may reuse one option.
    const QStyleOptionComboBox defaults;
    option->editable = true;
    option->subControls = QStyle::SC_ComboBoxFrame | QStyle::SC_ComboBoxArrow;
    option->frame = defaults.frame;
    option->activeSubControls = defaults.activeSubControls;
    option->state = defaults.state | QStyle::State_Enabled;
    option->rect = cellRect.adjusted(0, -1, 0, 0);
}

void initButtonCellOption(QStyleOptionButton *option, const QRect &cellRect, const QString &text)
{
    QPushButton *button = cellStyleButton();
    option->initFrom(button);
    option->features = QStyleOptionButton::None;
    option->text = text;
    option->fontMetrics = button->fontMetrics();
    option->direction = Qt::LeftToRight;
    // The width comes from " ..." and not from text, with 18 pixels as the least. QRect corners
    // are inclusive, hence the + 1: with right() 99 and a width of 18 the button covers 82 to 99.
    const int a = qMax(option->fontMetrics.horizontalAdvance(QStringLiteral(" ...")), 18);
    option->rect = QRect(QPoint(cellRect.right() - a + 1, cellRect.top() - 1),
                         QPoint(cellRect.right(), cellRect.bottom() + 1));
    option->state |= QStyle::State_Enabled;
}

void initSpinBoxCellOption(QStyleOptionSpinBox *option, const QRect &cellRect)
{
    // This also overwrites rect and state, so the cell's own values must be set after it.
    option->initFrom(cellStyleSpinBox());
    option->subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option->activeSubControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option->state |= QStyle::State_Enabled;
    option->stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option->frame = false;
    option->rect = cellRect;
}
