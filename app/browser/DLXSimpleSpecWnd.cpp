/*
 * Shows the project's specialties as checkable rows below one root and keeps the root and the rows
 * in step. A click and a setCheckState call both arrive in slotCheckNode through itemChanged, so
 * checks set by code update the root too. setProject only stores the table: loadSpecialties must
 * follow it to create the rows, and checkSpecialties works on rows that already exist.
 */
#include "DLXSimpleSpecWnd.h"

#include "DLXProject.h"
#include "TVQRecord.h"

#include <QStandardItemModel>

#include <algorithm>

namespace {

constexpr int kSpecialtyIdRole = Qt::UserRole + 1;

} // namespace

DLXSimpleSpecWnd::DLXSimpleSpecWnd(QWidget *parent, bool disabled)
    : QTreeView(parent)
    , m_model(new QStandardItemModel(this))
    , m_root(new QStandardItem(tr("Specialty")))
    , m_disabled(disabled)
{
    setModel(m_model);
    m_root->setCheckable(true);
    m_model->appendRow(m_root);
    setHeaderHidden(true);
    // Slots run in the order they were connected, so listeners hear of a change before
    // slotCheckNode has brought the other items in line. Each item it then adjusts emits the
    // signal again, and one click can therefore cause several signals.
    connect(m_model, &QStandardItemModel::itemChanged, this, &DLXSimpleSpecWnd::sigSelectionChanged);
    connect(m_model, &QStandardItemModel::itemChanged, this, &DLXSimpleSpecWnd::slotCheckNode);
}

void DLXSimpleSpecWnd::setProject(DLXProject *project)
{
    m_specialties = project ? project->table(QStringLiteral("Specialty")) : TVQTable();
}

void DLXSimpleSpecWnd::clear()
{
    m_checked.clear();
    m_root->removeRows(0, m_root->rowCount());
    m_specialties = TVQTable();
}

// Every record gets its row, the last one included.
void DLXSimpleSpecWnd::loadSpecialties()
{
    // Old rows go first, so loading twice does not duplicate them.
    m_root->removeRows(0, m_root->rowCount());
    if (m_disabled)
        m_root->setEnabled(false);
    if (!m_specialties.isEmpty()) {
        for (int i = 0; i < m_specialties.recordCount(); ++i) {
            const TVQRecord record = m_specialties.recordAt(i);
            auto *row = new QStandardItem(record.asString(QStringLiteral("Name")));
            row->setCheckable(true);
            row->setEditable(false);
            row->setData(QVariant::fromValue(quint64(record.uniqueId())), kSpecialtyIdRole);
            if (m_disabled)
                row->setEnabled(false);
            m_root->appendRow(row);
        }
    }
    expandAll();
}

// The reference points at a member that the next call, clear() or checkSpecialties() overwrites;
// copy it to keep it.
const std::vector<quint64> &DLXSimpleSpecWnd::checkedSpecialties()
{
    m_checked.clear();
    if (m_specialties.isEmpty())
        return m_checked;
    for (int row = 0; row < m_root->rowCount(); ++row) {
        if (m_root->child(row)->checkState() == Qt::Checked)
            m_checked.push_back(m_root->child(row)->data(kSpecialtyIdRole).toULongLong());
    }
    return m_checked;
}

// Rows that are not listed keep their state, and ids without a row are ignored.
void DLXSimpleSpecWnd::checkSpecialties(const std::vector<quint64> &ids)
{
    m_checked.clear();
    for (int row = 0; row < m_root->rowCount(); ++row) {
        QStandardItem *item = m_root->child(row);
        const quint64 id = item->data(kSpecialtyIdRole).toULongLong();
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            item->setCheckState(Qt::Checked);
            m_checked.push_back(id);
        }
    }
}

// The root shows whether all, some or none of the rows are checked; checking it checks all.
void DLXSimpleSpecWnd::slotCheckNode(QStandardItem *item)
{
    if (item == m_root) {
        // Taken once: each row set passes the root through "partly checked" on the way.
        const Qt::CheckState state = m_root->checkState();
        if (state == Qt::PartiallyChecked)
            return;
        for (int row = 0; row < m_root->rowCount(); ++row) {
            // Each change re-enters this slot for the row. With three rows and the root just
            // checked, the first makes the root partly checked, which returns above, and the third
            // makes it checked again, when no row is left to change.
            if (m_root->child(row)->checkState() != state)
                m_root->child(row)->setCheckState(state);
        }
        return;
    }
    if (item->parent() != m_root)
        return;
    int checked = 0;
    for (int row = 0; row < m_root->rowCount(); ++row)
        checked += m_root->child(row)->checkState() == Qt::Checked;
    // One checked row of three gives partly checked. The count is never compared with zero rows,
    // since the item itself is one of them.
    const Qt::CheckState state = checked == m_root->rowCount() ? Qt::Checked
        : checked > 0                                          ? Qt::PartiallyChecked
                                                               : Qt::Unchecked;
    // Setting the root only on a real difference lets the chain of change signals come to rest.
    if (m_root->checkState() != state)
        m_root->setCheckState(state);
}
