// Header and total rows: extra rows a table setting shows before and after its records, one
// text or expression cell per column.
#pragma once

#include "CellFormat.h"
#include "GObjectList.h"

#include <QString>

class XKQExpandRowFieldSettings;
class XKQTableSetting;

// One cell of an extra row. Merge id, value and format are its content, while m_plainText is
// derived from the value by prepare() and goes stale when the value changes.
class XKQExpandRowFieldSetting
{
public:
    explicit XKQExpandRowFieldSetting(XKQExpandRowFieldSettings *owner);
    virtual ~XKQExpandRowFieldSetting();
    XKQExpandRowFieldSetting(const XKQExpandRowFieldSetting &) = delete;
    XKQExpandRowFieldSetting &operator=(const XKQExpandRowFieldSetting &) = delete;

    // Classifies the value as plain text or expression.
    virtual void prepare();
    virtual void beginUpdate() {}
    // The base cell knows no position and no table, which it reports as -1 and an empty name; a
    // subclass that knows them overrides both.
    virtual int index() const { return -1; }
    virtual QString tableName() const { return QString(); }

    XKQExpandRowFieldSettings *owner() const { return m_owner; }
    qint32 mergeId() const { return m_mergeId; }
    void setMergeId(qint32 id) { m_mergeId = id; }
    QString value() const { return m_value; }
    // Only stores the text; isPlainText() keeps its previous answer until prepare() runs again.
    void setValue(const QString &value) { m_value = value; }
    bool isPlainText() const { return m_plainText; }
    quint8 resultKind() const { return m_resultKind; }
    void setResultKind(quint8 kind) { m_resultKind = kind; }
    CellFormat &cellFormat() { return m_cellFormat; }
    const CellFormat &cellFormat() const { return m_cellFormat; }
    // Text alone does not decide this: a cell without a value still counts as filled when it has a
    // merge id or a format that differs from the default.
    bool isEmpty() const
    {
        return m_mergeId == 0 && m_value.isEmpty() && m_cellFormat.isDefault(0);
    }
    void copyFrom(const XKQExpandRowFieldSetting &source);

private:
    // Starts false although a new cell's empty value classifies as plain text, so the flag means
    // nothing before the first prepare().
    bool m_plainText = false;
    qint32 m_mergeId = 0;
    XKQExpandRowFieldSettings *m_owner;
    quint8 m_resultKind = 0;
    QString m_value;
    CellFormat m_cellFormat;
};

// The base is virtual, so a class derived further from this one must call the
// XKQExpandRowFieldSetting constructor itself; that base has no default constructor to fall back
// on.
class XKQHeaderRowFieldSetting : public virtual XKQExpandRowFieldSetting
{
public:
    explicit XKQHeaderRowFieldSetting(XKQExpandRowFieldSettings *owner);
};

class XKQTotalRowFieldSetting : public virtual XKQExpandRowFieldSetting
{
public:
    explicit XKQTotalRowFieldSetting(XKQExpandRowFieldSettings *owner);
};

class XKQExpandRowFieldSettings
{
public:
    explicit XKQExpandRowFieldSettings(XKQTableSetting *owner);
    virtual ~XKQExpandRowFieldSettings();
    XKQExpandRowFieldSettings(const XKQExpandRowFieldSettings &) = delete;
    XKQExpandRowFieldSettings &operator=(const XKQExpandRowFieldSettings &) = delete;

    // The base makes no cell. A row kind must override this before setCellCount is used, since
    // prepareCells and beginUpdateCells call through every stored pointer without a null check.
    virtual XKQExpandRowFieldSetting *createCell() { return nullptr; }

    XKQTableSetting *owner() const { return m_owner; }
    int count() const { return m_cells.count(); }
    XKQExpandRowFieldSetting *cell(int index) const { return m_cells.at(index); }
    void setCellCount(int n);
    void insertCell(int index, XKQExpandRowFieldSetting *cell) { m_cells.insert(index, cell); }
    void deleteCell(int index) { m_cells.erase(index); }
    // The cell is taken out before it is inserted again, so the target index counts positions in
    // the shortened list: moving 0 to 2 in A B C D gives B C D first, then B C A D.
    void moveCell(int from, int to) { m_cells.insert(to, m_cells.take(from)); }
    qint32 rowHeight() const { return m_rowHeight; }
    void setRowHeight(qint32 height) { m_rowHeight = height; }
    // Run-time, not stored: the grid shows a row that is not shown with height 0.
    bool isShown() const { return m_shown != 0; }
    void setShown(bool shown) { m_shown = shown ? 1 : 0; }
    void prepareCells();
    void beginUpdateCells();

private:
    GObjectList<XKQExpandRowFieldSetting *> m_cells;
    XKQTableSetting *m_owner;
    qint32 m_rowHeight = 18;
    qint32 m_shown = 1;
};

class XKQHeaderRowFieldSettings : public XKQExpandRowFieldSettings
{
public:
    using XKQExpandRowFieldSettings::XKQExpandRowFieldSettings;
    XKQExpandRowFieldSetting *createCell() override;
};

class XKQTotalRowFieldSettings : public XKQExpandRowFieldSettings
{
public:
    using XKQExpandRowFieldSettings::XKQExpandRowFieldSettings;
    XKQExpandRowFieldSetting *createCell() override;
};
