// Shows a given list of the project's materials, one row each as in the material library; it
// changes nothing.
#pragma once

#include <QDialog>
#include <QList>

class DLXProject;
class QStandardItemModel;
class QTableView;

class DLXProjectMaterial : public QDialog
{
    Q_OBJECT
public:
    // Top-level: the parent is not a Qt parent but the window it stays above. Ids that are 0
    // or name no material give no row.
    DLXProjectMaterial(QWidget *parent, const QList<quint64> &materialIds, DLXProject *project);

    void initUI();
    QTableView *materialTable() const { return m_table; }
    QStandardItemModel *materialModel() const { return m_model; }

private:
    QTableView *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
};
