// The item delegate of the EDO rule grid: the Property cell is an editable drop-down of the
// property names already used in rules of the model type, most used first.
#pragma once

// The base delegate's inline members need the complete model class.
#include "TVQDataSourceModel.h"
#include "TVQDefaultItemDelegate.h"
#include "TVQModel.h"

class DLXAddEDORuleDelegate : public TVQDefaultItemDelegate
{
    Q_OBJECT
public:
    // The item model's column of the Property field.
    static constexpr int propertyColumn = 2;

    DLXAddEDORuleDelegate(QObject *parent, const TVQModel &model, quint64 modelTypeId);

    // The Property cell is a drop-down: its field has no look-up list of its own.
    GDataType dataType(const QModelIndex &dataIndex, bool &readOnly) const override;
    void fillComboBox(QComboBox *editor, TVQCustomRowNode *node, int column) const override;

private:
    TVQModel m_model;
    quint64 m_modelTypeId;
};
