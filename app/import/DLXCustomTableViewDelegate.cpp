/*
 * Passes the ellipsis click of a button editor on as the delegate's own signal; the unique
 * connection keeps an editor initialised twice from reporting one click twice.
 */
#include "DLXCustomTableViewDelegate.h"

#include "XKQAbstractButtonEdit.h"

DLXCustomTableViewDelegate::DLXCustomTableViewDelegate(QObject *parent)
    : TVQDefaultItemDelegate(parent)
{}

void DLXCustomTableViewDelegate::initButtonEdit(QWidget *editor, const QModelIndex &) const
{
    if (auto *buttonEdit = qobject_cast<XKQAbstractButtonEdit *>(editor))
        connect(buttonEdit,
                qOverload<const QModelIndex &>(&XKQAbstractButtonEdit::ellipsisButtonClicked),
                this, &DLXCustomTableViewDelegate::sigButtonTriggered, Qt::UniqueConnection);
}
