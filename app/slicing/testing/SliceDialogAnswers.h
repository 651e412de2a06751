// The slice management dialog answered as a user does in a test: reached from the edit window's
// "Save image", the picture is filed under the root folder; opened by "Manage Slice", every
// slice is checked and exported (the file picker's seam names the file).
#pragma once

#include "DLX3DSliceManageDlg.h"
#include "DLXDragDropBaseTreeView.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItem>

namespace slicetest {

inline int answerSliceManagement(DLX3DSliceManageDlg &manage, bool exporting)
{
    QStandardItem *root = manage.rootItem();
    if (!exporting) {
        manage.treeView()->selectionModel()->select(root->index(),
                                                    QItemSelectionModel::ClearAndSelect);
        manage.saveToButton()->click();
        return int(QDialog::Rejected);
    }
    for (int row = 0; row < root->rowCount(); ++row)
        root->child(row)->setCheckState(Qt::Checked);
    manage.exportAction()->trigger();
    return int(QDialog::Rejected);
}

} // namespace slicetest
