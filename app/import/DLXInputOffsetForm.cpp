/*
 * Builds a small question dialog whose shape the mode fixes at construction: two millimetre fields
 * for Offset, one degree field for anything else. OK and Cancel only end the dialog as accepted or
 * rejected; the numbers stay in the spin boxes, so firstValue() and secondValue() give the same
 * figures whichever button closed it. The caller must therefore check the result of exec() before
 * using them.
 */
#include "DLXInputOffsetForm.h"

#include "DLXTransientParent.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Numbers are typed and shown as the user's locale writes them, like the program's other
// number fields; the values handed on are plain doubles.
QDoubleSpinBox *offsetFormSpinBox(QWidget *parent, double limit)
{
    auto *box = new QDoubleSpinBox(parent);
    // The range is symmetric because offsets and angles may be negative; Qt's default of 0 to
    // 99.99 would clamp them. The default two decimals stay, so values are held to hundredths.
    box->setRange(-limit, limit);
    box->setValue(0);
    return box;
}

} // namespace

DLXInputOffsetForm::DLXInputOffsetForm(QWidget *parent, int mode)
    : QDialog(nullptr)
    , m_mode(mode)
{
    setWindowTitle(m_mode == Offset ? tr("Offset") : tr("Rotate"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(240, 120);

    auto *grid = new QGridLayout;
    if (m_mode == Offset) {
        m_first = offsetFormSpinBox(this, 1000000);
        m_second = offsetFormSpinBox(this, 1000000);
        grid->addWidget(new QLabel(tr("Horizontal Offset(mm):"), this), 0, 0);
        grid->addWidget(m_first, 0, 1);
        grid->addWidget(new QLabel(tr("Vertical Offset(mm):"), this), 1, 0);
        grid->addWidget(m_second, 1, 1);
    } else {
        m_first = offsetFormSpinBox(this, 360);
        grid->addWidget(new QLabel(tr("Rotation Angle(degree):"), this), 0, 0);
        grid->addWidget(m_first, 0, 1);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *ok = new QPushButton(tr("OK"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    setTransientParent(this, parent);
}

double DLXInputOffsetForm::firstValue() const
{
    return m_first ? m_first->value() : 0.0;
}

double DLXInputOffsetForm::secondValue() const
{
    // Rotate mode creates no second box, so the pointer is still null there.
    return m_second ? m_second->value() : 0.0;
}
