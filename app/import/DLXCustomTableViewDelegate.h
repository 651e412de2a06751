// A grid delegate whose cell buttons are reported to its window instead of being handled here.
#pragma once

#include "TVQDefaultItemDelegate.h"

class DLXCustomTableViewDelegate : public TVQDefaultItemDelegate
{
    Q_OBJECT

public:
    explicit DLXCustomTableViewDelegate(QObject *parent = nullptr);

    void initButtonEdit(QWidget *editor, const QModelIndex &dataIndex) const override;

signals:
    void sigButtonTriggered(const QModelIndex &refIndex);
};
