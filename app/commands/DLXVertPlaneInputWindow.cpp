/*
 * Labels the shared plane dialog for an angle in degrees and, on OK, checks the typed number or
 * switches to mode 0.
 */
#include "DLXVertPlaneInputWindow.h"

#include <QLabel>
#include <QRadioButton>

DLXVertPlaneInputWindow::DLXVertPlaneInputWindow(QWidget *parent)
    : DLXPlaneParamInputWindow(parent)
{
    m_adjustButton->setText(tr("Adjust clip plane"));
    m_valueButton->setText(tr("Fixed angle of clip plane:"));
    m_unitLabel->setText(QStringLiteral("\u00B0"));
    m_rangeLabel->setText(tr("(value range:[-360,360])"));
    m_value = 0.0;
}

void DLXVertPlaneInputWindow::ResponseDoOK()
{
    if (m_valueButton->isChecked()) {
        // A refused number leaves the dialog open and the former value in place.
        if (!readValue(-360.0, 360.0, tr("Please input the value of angle!"), m_value))
            return;
    } else if (m_adjustButton->isChecked()) {
        m_mode = 0;
    }
    accept();
}
