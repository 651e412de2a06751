// The row of one material as the material library and project materials dialogs show it: an
// icon (texture picture or colour swatch), the name, the type number and the keywords, each cell
// carrying the material's id.
#pragma once

#include "TVQRecord.h"

#include <QList>

class DLXMaterialTables;
class QStandardItem;
class QStandardItemModel;
class QTableView;

namespace DLXMaterialRow {

// The data role every cell carries the MaterialID at.
constexpr int IdRole = Qt::UserRole + 1;

// The four header items, translated.
void setHeaders(QStandardItemModel *model);
QList<QStandardItem *> items(const DLXMaterialTables &tables, const TVQRecord &material);
// Rewrites an existing row from the record.
void update(QStandardItemModel *model, int row, const DLXMaterialTables &tables,
            const TVQRecord &material);
// Column 0 holds the icon alone.
void setIconColumnWidth(QTableView *view);
quint64 idAt(const QStandardItemModel *model, int row);

} // namespace DLXMaterialRow
