// A read-only table of row items; the model owns them.
#pragma once

#include "DLXPropData.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <vector>

class DLXPropertyModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    DLXPropertyModel(QObject *parent, int columnCount);
    ~DLXPropertyModel() override;

    void addHeader(const QString &text);
    void addItem(DLXPropDataBase *item);
    // Null for a row out of range.
    DLXPropDataBase *item(int row) const;
    // Sends no model signals: callers detach the model from its views first.
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<std::unique_ptr<DLXPropDataBase>> m_items;
    int m_columnCount;
    QStringList m_headers;
};
