// The EDO tree's delegate: a material cell of an EDO row opens a read-only text with an ellipsis
// button, whose click is reported with the cell's index.
#pragma once

#include "DLXModifiedTreeDelegate.h"

class DLXEDOTreeDelegate : public DLXModifiedTreeDelegate
{
    Q_OBJECT
public:
    explicit DLXEDOTreeDelegate(QObject *parent = nullptr);

    GDataType dataType(const QModelIndex &dataIndex, bool &readOnly) const override;
    void initButtonEdit(QWidget *editor, const QModelIndex &dataIndex) const override;

signals:
    void sigButtonTriggered(const QModelIndex &index);
};
