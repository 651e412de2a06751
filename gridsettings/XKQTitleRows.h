#pragma once

#include "GObjectList.h"
#include "XKQCaptionCell.h"

class XKQGridSetting;
class XKQTitleRow;
class XKQTitleRows;

// A cell of a title row: one caption of the grid's (multi-row) column header.
class XKQTitleCell : public XKQCaptionCell
{
public:
    explicit XKQTitleCell(XKQTitleRow *owner);

    XKQTitleRow *owner() const { return m_owner; }
    // Merge id 0, no caption, format at its default for a centred cell.
    bool isDefault() const;

private:
    XKQTitleRow *m_owner;
};

class XKQTitleRow
{
public:
    explicit XKQTitleRow(XKQTitleRows *owner);
    virtual ~XKQTitleRow();
    XKQTitleRow(const XKQTitleRow &) = delete;
    XKQTitleRow &operator=(const XKQTitleRow &) = delete;

    virtual XKQTitleCell *createTitleCell();

    XKQTitleRows *owner() const { return m_owner; }
    int count() const { return m_cells.count(); }
    XKQTitleCell *cell(int index) const { return m_cells.at(index); }
    // Appends cells until there are n; never removes.
    void setCellCount(int n);
    void insertCell(int index, XKQTitleCell *cell) { m_cells.insert(index, cell); }
    void deleteCell(int index) { m_cells.erase(index); }
    void moveCell(int from, int to) { m_cells.insert(to, m_cells.take(from)); }
    qint32 rowHeight() const { return m_rowHeight; }
    void setRowHeight(qint32 height) { m_rowHeight = height; }

private:
    XKQTitleRows *m_owner;
    GObjectList<XKQTitleCell *> m_cells;
    qint32 m_rowHeight = 20;
};

class XKQTitleRows
{
public:
    explicit XKQTitleRows(XKQGridSetting *owner);
    virtual ~XKQTitleRows();
    XKQTitleRows(const XKQTitleRows &) = delete;
    XKQTitleRows &operator=(const XKQTitleRows &) = delete;

    virtual XKQTitleRow *createTitleRow();

    XKQGridSetting *owner() const { return m_owner; }
    int count() const { return m_rows.count(); }
    XKQTitleRow *item(int index) const { return m_rows.at(index); }
    // A new row with one cell per column, appended for a negative or too large position.
    XKQTitleRow *insertTitleRow(int index);
    void setTitleRowCount(int n);
    void clear() { m_rows.clear(); }
    // The captions of the column's cells from the top row down, joined by "|"; a cell merged
    // with the one above repeats the caption above.
    QString columnCaption(int column) const;

private:
    XKQGridSetting *m_owner;
    GObjectList<XKQTitleRow *> m_rows;
};
