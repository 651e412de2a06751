// The colour grid's delegate: an element type's colour cells take the colour list and its
// texture cell a read-only text whose ellipsis reports the cell; the name column and the group
// rows get no editor. The grid's own painting shows the colours as swatches and the textures as
// their pictures.
#pragma once

#include "TVQDataSourceModel.h"
#include "TVQDefaultItemDelegate.h"

class DLXSettingColorDelegate : public TVQDefaultItemDelegate
{
    Q_OBJECT
public:
    explicit DLXSettingColorDelegate(QObject *parent = nullptr);

    GDataType editorKind(TVQCustomRowNode *node, int column, bool &readOnly) const override;
    void initButtonEdit(QWidget *editor, const QModelIndex &dataIndex) const override;

signals:
    // The texture cell's ellipsis (a data index): the dialog runs the material library.
    void sigButtonTriggered(const QModelIndex &dataIndex);
};
