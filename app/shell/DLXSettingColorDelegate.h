// The colour grid's delegate: colour cells are painted as swatches and texture cells as their
// pictures; the name column and the group rows are read-only.
#pragma once

#include "TVQDataSourceModel.h"
#include "TVQDefaultItemDelegate.h"

class DLXSettingColorDelegate : public TVQDefaultItemDelegate
{
    Q_OBJECT
public:
    explicit DLXSettingColorDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool isCellEditable(TVQCustomRowNode *node, int column) const override;
    // An element type's colours take the colour list, its texture a read-only text whose
    // ellipsis reports the cell.
    GDataType editorKind(TVQCustomRowNode *node, int column, bool &readOnly) const override;
    void initButtonEdit(QWidget *editor, const QModelIndex &dataIndex) const override;

signals:
    // The texture cell's ellipsis (a data index): the dialog runs the material library.
    void sigButtonTriggered(const QModelIndex &dataIndex);
};
