// The recently opened projects of the history list, newest first, for the start page's grid.
#pragma once

#include "TVQModel.h"

#include <QAbstractListModel>
#include <QVector>

class DLXRecentFileModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1, ThumbnailRole, PathRole, CreatedRole, LastOpenedRole };

    struct Entry
    {
        quint64 id = 0;
        QString path;
        QString created;
        QString lastOpened;
    };

    DLXRecentFileModel();

    // Reloads from the data proxy's project list.
    void load();
    // Reloads from the given list model (table "Projects" of database "DB").
    void loadFrom(const TVQModel &projectList);
    const QVector<Entry> &entries() const { return m_entries; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

public slots:
    // Removes the project's entry from the list and saves the list; the project stays.
    void slotlDeleteHistory(quint64 projectId);

private:
    QVector<Entry> m_entries;
};
