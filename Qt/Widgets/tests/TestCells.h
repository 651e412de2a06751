// The plain grids of the table tests: every cell holds the text "row:column".
#pragma once

#include <QStandardItemModel>

inline void fillCells(QStandardItemModel &model, int rows, int columns)
{
    model.setRowCount(rows);
    model.setColumnCount(columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("%1:%2").arg(r).arg(c)));
}
