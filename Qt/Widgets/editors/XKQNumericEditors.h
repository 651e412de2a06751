// The numeric cell editors chosen by the type of the cell value, loaded and read back without
// loss: int-sized integers in an XKQSpinBox, unsigned int and (unsigned) long in an
// XKQLongSpinBox covering their whole range, float and double in an XKQDoubleSpinBox.
#pragma once

#include <QVariant>

class QAbstractSpinBox;
class QWidget;

namespace xkq {

enum class NumericKind { None, Integer, WideInteger, Floating };

// The editor kind for a QMetaType id of a cell value.
NumericKind numericKind(int valueType);
// A new spin box for the value type, or null when the type is not numeric. Without buttons it
// shows no arrows.
QAbstractSpinBox *createSpinBox(int valueType, bool withButtons, QWidget *parent);
void setSpinBoxValue(QAbstractSpinBox *box, const QVariant &value);
// The editor's value: an int, the cell's own wide integer type, or a double.
QVariant spinBoxValue(const QAbstractSpinBox *box);
// The widget as a number box (an integer, wide integer or floating one), or null: a date/time
// edit is a spin box too, but no number box.
QAbstractSpinBox *numberBox(QWidget *widget);

} // namespace xkq
