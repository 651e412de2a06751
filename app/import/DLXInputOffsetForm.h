// Asks an exact displacement (horizontal and vertical, in millimetres) or a rotation angle (in
// degrees) instead of a drag; the building transform and walk-path commands read the values
// after an accepted exec().
#pragma once

#include <QDialog>

class QDoubleSpinBox;

class DLXInputOffsetForm : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Offset = 0, Rotate = 1 };

    // Any mode other than Offset asks a rotation. The parent is not a Qt parent: the dialog is
    // top-level, with the opener's window as its transient parent.
    DLXInputOffsetForm(QWidget *parent, int mode);

    // The horizontal offset (Offset) or the angle (Rotate).
    double firstValue() const;
    // The vertical offset; 0 in Rotate mode.
    double secondValue() const;

    QDoubleSpinBox *firstSpinBox() const { return m_first; }
    QDoubleSpinBox *secondSpinBox() const { return m_second; }

private:
    int m_mode;
    QDoubleSpinBox *m_first = nullptr;
    QDoubleSpinBox *m_second = nullptr;
};
