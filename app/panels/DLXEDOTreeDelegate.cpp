/*
 * Chooses the editor by cell position, leaving columns other than 1 to the base class, and relays
 * the button editor's ellipsis click as the delegate's own signal.
 */
#include "DLXEDOTreeDelegate.h"

#include "XKQAbstractButtonEdit.h"

DLXEDOTreeDelegate::DLXEDOTreeDelegate(QObject *parent)
    : DLXModifiedTreeDelegate(parent)
{}

CorvaneDefaultItemDelegate::GDataType DLXEDOTreeDelegate::dataType(const QModelIndex &dataIndex,
                                                                   bool &readOnly) const
{
    if (dataIndex.column() != 1)
        return DLXModifiedTreeDelegate::dataType(dataIndex, readOnly);
    // A top-level row has no parent index and gets no editor in this column.
    if (!dataIndex.parent().isValid())
        return gdtNone;
    readOnly = true;
    return gdtPlainButtonEdit;
}

void DLXEDOTreeDelegate::initButtonEdit(QWidget *editor, const QModelIndex &) const
{
    if (auto *button = qobject_cast<XKQAbstractButtonEdit *>(editor))
        connect(button, qOverload<const QModelIndex &>(&XKQAbstractButtonEdit::ellipsisButtonClicked),
                this, &DLXEDOTreeDelegate::sigButtonTriggered);
}
