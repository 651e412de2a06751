/*
 * Models the filter rows of a grid as three levels: the list belongs to the grid setting, a row to
 * the list, and a cell to its row. Each level keeps a pointer to its owner, and cells use that
 * path to find the fixed columns. Rows and cells are made by virtual factory methods, so a
 * subclass can supply its own kinds.
 */
#pragma once

#include "GObjectList.h"
#include "XKQCaptionCell.h"

class XKQFilterRow;
class XKQFilterRows;
class XKQGridSetting;

// A cell of a filter row: a caption and the editor the user filters with.
class XKQFilterCell : public XKQCaptionCell
{
public:
    explicit XKQFilterCell(XKQFilterRow *owner);

    XKQFilterRow *owner() const { return m_owner; }
    QString editorName() const { return m_editorName; }
    void setEditorName(const QString &name) { m_editorName = name; }
    bool isInFixedColumn() const;

private:
    XKQFilterRow *m_owner;
    QString m_editorName;
};

// Keeps one cell per column, with the cell's index serving as its column number. A column that is
// inserted, deleted or moved therefore needs the same step on each filter row.
class XKQFilterRow
{
public:
    explicit XKQFilterRow(XKQFilterRows *owner);
    virtual ~XKQFilterRow();
    XKQFilterRow(const XKQFilterRow &) = delete;
    XKQFilterRow &operator=(const XKQFilterRow &) = delete;

    virtual XKQFilterCell *createFilterCell();

    XKQFilterRows *owner() const { return m_owner; }
    int count() const { return m_cells.count(); }
    XKQFilterCell *cell(int index) const { return m_cells.at(index); }
    int indexOf(const XKQFilterCell *cell) const { return m_cells.indexOf(cell); }
    void setCellCount(int n);
    void insertCell(int index, XKQFilterCell *cell) { m_cells.insert(index, cell); }
    void deleteCell(int index) { m_cells.erase(index); }
    // The target index applies after the cell is taken out: moving 2 to 0 in A B C gives C A B.
    void moveCell(int from, int to) { m_cells.insert(to, m_cells.take(from)); }
    qint32 rowHeight() const { return m_rowHeight; }
    void setRowHeight(qint32 height) { m_rowHeight = height; }

private:
    XKQFilterRows *m_owner;
    GObjectList<XKQFilterCell *> m_cells;
    qint32 m_rowHeight = 20;
};

class XKQFilterRows
{
public:
    explicit XKQFilterRows(XKQGridSetting *owner);
    virtual ~XKQFilterRows();
    XKQFilterRows(const XKQFilterRows &) = delete;
    XKQFilterRows &operator=(const XKQFilterRows &) = delete;

    virtual XKQFilterRow *createFilterRow();

    XKQGridSetting *owner() const { return m_owner; }
    int count() const { return m_rows.count(); }
    XKQFilterRow *item(int index) const { return m_rows.at(index); }
    XKQFilterRow *insertFilterRow(int index);
    void setFilterRowCount(int n);
    void clear() { m_rows.clear(); }

private:
    XKQGridSetting *m_owner;
    GObjectList<XKQFilterRow *> m_rows;
};
