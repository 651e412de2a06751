// The item delegate of grids over a data-source model: which editor a cell gets, combo boxes
// filled from look-up lists, and a text dialog behind a button editor's ellipsis.
#pragma once

// The base header keeps a guarded pointer to the view class it only declares.
#include "CorvaneAbstractItemView.h"
#include "CorvaneDefaultItemDelegate.h"

#include <QPointer>

class TVQCustomRowNode;
class TVQDataSourceModel;

class TVQDefaultItemDelegate : public CorvaneDefaultItemDelegate
{
    Q_OBJECT
public:
    explicit TVQDefaultItemDelegate(QObject *parent = nullptr);
    ~TVQDefaultItemDelegate() override;

    TVQDataSourceModel *model() const;
    void setModel(TVQDataSourceModel *model);

    bool canEdit(const QModelIndex &dataIndex) const override;
    GDataType dataType(const QModelIndex &dataIndex, bool &readOnly) const override;
    void initButtonEdit(QWidget *editor, const QModelIndex &dataIndex) const override;
    void initComboBox(QComboBox *editor, const QModelIndex &dataIndex) const override;
    void initWindowComboBox(XKQWindowComboBox *editor, const QModelIndex &dataIndex) const override;

    virtual bool isCellEditable(TVQCustomRowNode *node, int column) const;
    virtual GDataType editorKind(TVQCustomRowNode *node, int column, bool &readOnly) const;
    virtual void fillComboBox(QComboBox *editor, TVQCustomRowNode *node, int column) const;
    // The hook of delegates that fill a window combo box; nothing here.
    virtual void initWindowComboBoxFor(XKQWindowComboBox *editor, TVQCustomRowNode *node,
                                       int column) const;

public slots:
    void doEllipsisButtonClicked(const QModelIndex &index);

private:
    TVQCustomRowNode *rowNode(const QModelIndex &index) const;

    QPointer<TVQDataSourceModel> m_model;
    // The button editor whose ellipsis opened the dialog; it may be gone when the dialog closes.
    mutable QPointer<QWidget> m_buttonEditor;
};
