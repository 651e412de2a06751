/*
 * Asks for one floor height in a small dialog. OK closes it as accepted only when validate()
 * passes; otherwise it prompts and stays open with the text kept. The caller reads floorHeight()
 * after acceptance.
 */
#include "DLXBatchSetFloorHeightForm.h"

#include "DLXFloorNumberText.h"
#include "XKQMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

DLXBatchSetFloorHeightForm::DLXBatchSetFloorHeightForm()
    : m_height(new QLineEdit(this))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("batchSetFloorHeight"));
    resize(260, 80);
    auto *label = new QLabel(tr("FloorHeight(m):"), this);
    label->setBuddy(m_height);
    auto *heightRow = new QHBoxLayout;
    heightRow->addWidget(label);
    heightRow->addWidget(m_height);

    auto *ok = new QPushButton(tr("btnOk"), this);
    auto *cancel = new QPushButton(tr("btnCancel"), this);
    connect(ok, &QPushButton::clicked, this, &DLXBatchSetFloorHeightForm::doOk);
    connect(cancel, &QPushButton::clicked, this, &DLXBatchSetFloorHeightForm::doCancel);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(new QSplitter(Qt::Horizontal, this));
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heightRow);
    layout->addWidget(new QSplitter(Qt::Vertical, this));
    layout->addLayout(buttonRow);
}

// Parses the text again in single precision and then widens it, so "3.1" returns about 3.0999999.
// Text that is not a number gives 0, so the result means something only after validate() has
// passed.
double DLXBatchSetFloorHeightForm::floorHeight() const
{
    return double(m_height->text().toFloat());
}

// The finite check comes first, so only text that passed it is converted. Zero is allowed: "0"
// passes, "-1" is refused.
bool DLXBatchSetFloorHeightForm::validate() const
{
    const QString text = m_height->text();
    return isFiniteSingleText(text) && strToFloat(text) >= 0.0;
}

void DLXBatchSetFloorHeightForm::doOk()
{
    if (!validate()) {
        showPrompt(tr("MustBeNumber"));
        return;
    }
    accept();
}

void DLXBatchSetFloorHeightForm::doCancel()
{
    reject();
}
