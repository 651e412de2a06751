/*
 * Holds the two text fields for a material's name and keywords. loadMaterial fills them from a
 * record, and writeTexts puts them into the record kept by setMaterialRecord when the dialog
 * saves; until then typing changes no record.
 */
#include "DLXMaterialEditInfoTab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

DLXMaterialEditInfoTab::DLXMaterialEditInfoTab(QWidget *parent)
    : QWidget(parent)
    , m_name(new QLineEdit(this))
    , m_keyWord(new QLineEdit(this))
{
    auto *labels = new QVBoxLayout;
    labels->setSpacing(3);
    // Labels and fields stand in two separate columns, so this order must match the order in which
    // the fields are added below.
    for (const QString &text : {tr("MaterialName"), tr("KeyWords")}) {
        auto *label = new QLabel(text, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labels->addWidget(label);
    }
    auto *edits = new QVBoxLayout;
    edits->setSpacing(3);
    edits->addWidget(m_name);
    edits->addWidget(m_keyWord);
    auto *row = new QHBoxLayout;
    row->addSpacing(20);
    row->addLayout(labels);
    row->addLayout(edits);
    auto *layout = new QVBoxLayout(this);
    layout->addSpacing(20);
    layout->addLayout(row);
    layout->addSpacing(20);
    layout->addStretch();
}

void DLXMaterialEditInfoTab::setMaterialRecord(const TVQRecord &material, DLXProject *project,
                                               bool newMaterial, quint64 materialGroupId)
{
    m_material = material;
    m_project = project;
    m_newMaterial = newMaterial ? 1 : 0;
    m_materialGroupId = materialGroupId;
}

void DLXMaterialEditInfoTab::loadMaterial(const TVQRecord &material)
{
    m_name->setText(material.asString(QStringLiteral("Name")));
    m_keyWord->setText(material.asString(QStringLiteral("KeyWord")));
}

// Needs setMaterialRecord first. Both texts are written as they stand, empty or unchanged ones
// included.
void DLXMaterialEditInfoTab::writeTexts() const
{
    m_material.setAsString(QStringLiteral("KeyWord"), m_keyWord->text());
    m_material.setAsString(QStringLiteral("Name"), m_name->text());
}
