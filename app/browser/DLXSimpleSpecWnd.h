// The loader's list of the project's specialties under a tri-state root "Specialty".
#pragma once

#include "TVQTable.h"

#include <QTreeView>

#include <vector>

class DLXProject;
class QStandardItem;
class QStandardItemModel;

class DLXSimpleSpecWnd : public QTreeView
{
    Q_OBJECT
public:
    DLXSimpleSpecWnd(QWidget *parent, bool disabled);

    void setProject(DLXProject *project);
    void clear();
    // One row per Specialty record, in record order, all unchecked.
    void loadSpecialties();
    const std::vector<quint64> &checkedSpecialties();
    void checkSpecialties(const std::vector<quint64> &ids);

    QStandardItem *rootItem() const { return m_root; }

signals:
    void sigSelectionChanged();

public slots:
    void slotCheckNode(QStandardItem *item);

private:
    QStandardItemModel *m_model;
    QStandardItem *m_root;
    bool m_disabled;
    TVQTable m_specialties;
    std::vector<quint64> m_checked;
};
