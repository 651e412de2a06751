/*
 * Fills a read-only overview of materials once, in the constructor: the widgets are built first,
 * then each id is looked up and turned into a row, and the finished model is handed to the table.
 */
#include "DLXProjectMaterial.h"

#include "DLXMaterialRow.h"
#include "DLXMaterialTables.h"
#include "DLXTransientParent.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

DLXProjectMaterial::DLXProjectMaterial(QWidget *parent, const QList<quint64> &materialIds,
                                       DLXProject *project)
    : QDialog(nullptr)
{
    initUI();
    // Throws XKQException for a null project or one without the material tables, so the dialog is
    // then not constructed.
    const DLXMaterialTables tables(project);
    m_model = new QStandardItemModel(0, 4, this);
    DLXMaterialRow::setHeaders(m_model);
    for (quint64 id : materialIds) {
        const TVQRecord material = tables.material(id);
        if (!material.isEmpty())
            m_model->appendRow(DLXMaterialRow::items(tables, material));
    }
    m_table->setModel(m_model);
    // Comes after setModel(), because a table view has no columns to size before it has a model.
    DLXMaterialRow::setIconColumnWidth(m_table);
    setTransientParent(this, parent);
}

void DLXProjectMaterial::initUI()
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("CurrentProjectMaterial"));
    resize(390, 400);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("materialTableView"));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *inner = new QVBoxLayout;
    inner->addWidget(m_table);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("hButtonLayout"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // Without focus on the button, the keyboard stays with the table.
    ok->setFocusPolicy(Qt::NoFocus);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(inner);
    layout->addLayout(buttons);
}
