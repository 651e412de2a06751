// The item delegate of the record grid: which editor a cell gets, combo boxes filled from
// look-up lists, and a text dialog behind a button editor's ellipsis.
#pragma once

// The base header keeps a guarded pointer to the view class it only declares.
#include "CorvaneAbstractItemView.h"
#include "CorvaneDefaultItemDelegate.h"

#include <QPointer>

class TVQRecordDataSourceModel;

class TVQRecordItemDelegate : public CorvaneDefaultItemDelegate
{
    Q_OBJECT
public:
    explicit TVQRecordItemDelegate(QObject *parent = nullptr);
    ~TVQRecordItemDelegate() override;

    TVQRecordDataSourceModel *model() const { return m_model; }
    void setModel(TVQRecordDataSourceModel *model) { m_model = model; }

    // Editing is refused here (no editor) rather than through canEdit.
    GDataType dataType(const QModelIndex &dataIndex, bool &readOnly) const override;
    void initButtonEdit(QWidget *editor, const QModelIndex &dataIndex) const override;
    void initComboBox(QComboBox *editor, const QModelIndex &dataIndex) const override;

public slots:
    virtual void doEllipsisButtonClicked(const QModelIndex &index);

private:
    QPointer<TVQRecordDataSourceModel> m_model;
    // The button editor whose ellipsis opened the dialog; it may be gone when the dialog closes.
    mutable QPointer<QWidget> m_buttonEditor;
};
