/*
 * Maps the type of a cell value to a kind of number editor, creates that editor and moves values
 * in and out of it. numericKind() makes the choice for createSpinBox(). Loading and reading back
 * do not need the type again: they find the editor's class with qobject_cast, so they also work on
 * a box that was made elsewhere.
 */
#include "XKQNumericEditors.h"

#include "XKQDoubleSpinBox.h"
#include "XKQLongSpinBox.h"
#include "XKQSpinBox.h"

namespace xkq {

NumericKind numericKind(int valueType)
{
    switch (valueType) {
    case QMetaType::QChar:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
        return NumericKind::Integer;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
        return NumericKind::WideInteger;
    case QMetaType::Float:
    case QMetaType::Double:
        return NumericKind::Floating;
    // LongLong and ULongLong have no case and end here too, so createSpinBox() returns null for
    // them.
    default:
        return NumericKind::None;
    }
}

QAbstractSpinBox *createSpinBox(int valueType, bool withButtons, QWidget *parent)
{
    QAbstractSpinBox *box = nullptr;
    switch (numericKind(valueType)) {
    case NumericKind::Integer:
        box = new XKQSpinBox(parent);
        break;
    case NumericKind::WideInteger:
        box = new XKQLongSpinBox(valueType, parent);
        break;
    case NumericKind::Floating:
        box = new XKQDoubleSpinBox(parent);
        break;
    case NumericKind::None:
        return nullptr;
    }
    // Set after construction because XKQSpinBox and XKQLongSpinBox switch their buttons off in
    // their own constructors.
    box->setButtonSymbols(withButtons ? QAbstractSpinBox::UpDownArrows
                                      : QAbstractSpinBox::NoButtons);
    return box;
}

void setSpinBoxValue(QAbstractSpinBox *box, const QVariant &value)
{
    // The cast is to the Qt base class, so a plain QSpinBox matches as well. A QChar goes in as
    // its code: 'A' is loaded as 65. A null box, or one of another class, is left alone.
    if (auto *integer = qobject_cast<QSpinBox *>(box))
        integer->setValue(value.toInt());
    else if (auto *wide = qobject_cast<XKQLongSpinBox *>(box))
        wide->setValue(value);
    else if (auto *floating = qobject_cast<QDoubleSpinBox *>(box))
        floating->setValue(value.toDouble());
}

QVariant spinBoxValue(const QAbstractSpinBox *box)
{
    // The result is an int even when the cell held a smaller type: the 65 loaded from 'A' comes
    // back as the number 65, and the caller must convert it.
    if (auto *integer = qobject_cast<const QSpinBox *>(box))
        return integer->value();
    if (auto *wide = qobject_cast<const XKQLongSpinBox *>(box))
        return wide->value();
    if (auto *floating = qobject_cast<const QDoubleSpinBox *>(box))
        return floating->value();
    // An invalid QVariant tells the caller that the box is null or no number editor.
    return {};
}

QAbstractSpinBox *numberBox(QWidget *widget)
{
    if (auto *integer = qobject_cast<QSpinBox *>(widget))
        return integer;
    if (auto *wide = qobject_cast<XKQLongSpinBox *>(widget))
        return wide;
    // The last cast also settles the failure case, since it gives null for a null widget or one of
    // another class.
    return qobject_cast<QDoubleSpinBox *>(widget);
}

} // namespace xkq
