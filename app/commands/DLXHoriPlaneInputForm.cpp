/*
 * Fills the height dialog from the model's range, runs it, and on OK turns the choice into a mode
 * and a value. setHeightRange takes model units, the range text and the limits given to readValue
 * are in metres, and a typed height is stored in model units again.
 */
#include "DLXHoriPlaneInputForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

DLXHoriPlaneInputForm::DLXHoriPlaneInputForm(QWidget *parent)
    : DLXPlaneParamInputWindow(parent)
{
    m_adjustButton->setText(tr("Adjust clip plane"));
    m_valueButton->setText(tr("Initial height of clip plane"));
    m_unitLabel->setText(tr("M"));
}

bool DLXHoriPlaneInputForm::setHeightRange(double lowest, double highest, bool modelLoaded)
{
    // Rounds to a whole millimetre before the change to metres, so 1234.6 becomes 1.235 and fits
    // the three decimals shown.
    m_lowest = std::floor(lowest + 0.5) / 1000.0;
    m_highest = std::floor(highest + 0.5) / 1000.0;
    m_value = (m_lowest + m_highest) / 2;
    m_mode = modelLoaded ? 1 : 0;
    if (modelLoaded) {
        m_rangeLabel->setText(tr("Data range:[") + QString::number(m_lowest, 'f', 3) +
                              QStringLiteral(",") + QString::number(m_highest, 'f', 3) +
                              QStringLiteral("]"));
    } else {
        m_rangeLabel->setText(tr("(For lack of model, you can't set height of clip plane)"));
        m_valueButton->setEnabled(false);
        m_valueEdit->setEnabled(false);
    }
    return run();
}

void DLXHoriPlaneInputForm::ResponseDoOK()
{
    if (m_valueButton->isChecked()) {
        double metres = 0;
        // A refused value returns before accept() and before m_value or m_mode is set, so the
        // dialog stays open.
        if (!readValue(m_lowest, m_highest, tr("Please input the value of height!"), metres))
            return;
        m_value = metres * 1000.0;
        m_mode = 1;
    } else if (m_adjustButton->isChecked()) {
        m_mode = 0;
    }
    accept();
}
