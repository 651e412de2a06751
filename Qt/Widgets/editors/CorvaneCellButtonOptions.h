// Style options with which a cell that is not being edited draws its editor's button.
#pragma once

#include <QRect>
#include <QString>

class QPushButton;
class QSpinBox;
class QStyleOptionButton;
class QStyleOptionComboBox;
class QStyleOptionSpinBox;

void initComboBoxCellOption(QStyleOptionComboBox *option, const QRect &cellRect);
void initButtonCellOption(QStyleOptionButton *option, const QRect &cellRect, const QString &text);
void initSpinBoxCellOption(QStyleOptionSpinBox *option, const QRect &cellRect);

// The hidden widgets the options are filled from: made on first use, never shown, deleted when
// the application is about to quit (null afterwards until used again).
QPushButton *cellStyleButton();
QSpinBox *cellStyleSpinBox();
