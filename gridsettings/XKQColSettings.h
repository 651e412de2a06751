#pragma once

#include "CXKQExtPropDefs.h"
#include "GObjectList.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

class QIODevice;
class XKQColSettings;
class XKQExpandRowFieldSetting;
class XKQExpandRowFieldSettings;
class XKQFieldSetting;
class XKQFieldSettings;
class XKQFilterCell;
class XKQFilterRow;
class XKQGridSetting;
class XKQTitleCell;
class XKQTitleRow;

// How a column sizes itself.
enum XKQColSizeType { cstFixed, cstSuitRowHeight, cstSuitColWidth, cstFitColWidth };
constexpr int colSizeTypeCount = 4;
// "cstFixed" ... "cstFitColWidth", in value order.
const QStringList &colSizeTypeNames();

class XKQColSetting
{
public:
    explicit XKQColSetting(XKQColSettings *owner);
    virtual ~XKQColSetting();
    XKQColSetting(const XKQColSetting &) = delete;
    XKQColSetting &operator=(const XKQColSetting &) = delete;

    XKQColSettings *owner() const { return m_owner; }
    int index() const;
    // Its position is below the grid's fixed column count (or it is in no list).
    bool isFixed() const;
    // Identity, or else the captions of its title cells from the top, a caption that equals
    // the one above (ignoring case) left out, joined by "|".
    QString columnIdentity() const;

    qint32 displayWidth() const { return m_displayWidth; }
    // A negative width becomes 0; sets the default width as well.
    void setDisplayWidth(qint32 width);
    qint32 defaultWidth() const { return m_defaultWidth; }
    void setDefaultWidth(qint32 width) { m_defaultWidth = width; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isShown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }
    bool isMarked() const { return m_marked; }
    void setMarked(bool marked) { m_marked = marked; }
    qint32 autoWrapType() const { return m_autoWrapType; }
    void setAutoWrapType(qint32 type) { m_autoWrapType = type; }
    QString visibleCondition() const { return m_visibleCondition; }
    // Only in the design state; stored trimmed.
    void setVisibleCondition(const QString &condition);
    QString identity() const { return m_identity; }
    void setIdentity(const QString &identity) { m_identity = identity; }
    QString extData() const { return m_extData; }
    void setExtData(const QString &data) { m_extData = data; }
    CXKQExtPropDefs *extPropDefs() const { return m_extPropDefs.get(); }

    void loadFromStream(QIODevice *device);
    void saveToStream(QIODevice *device) const;
    // Every value but the extended property definitions (and the marked switch).
    void copyValuesFrom(const XKQColSetting &source);

private:
    XKQColSettings *m_owner;
    qint32 m_displayWidth = 80;
    qint32 m_defaultWidth = 80;
    bool m_visible = true;
    bool m_shown = true;
    bool m_marked = false;
    qint32 m_autoWrapType = cstFixed;
    QString m_visibleCondition;
    QString m_identity;
    QString m_extData;
    XKQExtPropDefsRef m_extPropDefs;
};

// The columns of a grid layout. Every row of the layout (title, filter, each table's field
// settings, header and total rows) holds one cell per column, so every column operation here
// changes the matching cell in every row; all cells come from the factories below.
class XKQColSettings
{
public:
    explicit XKQColSettings(XKQGridSetting *owner);
    virtual ~XKQColSettings();
    XKQColSettings(const XKQColSettings &) = delete;
    XKQColSettings &operator=(const XKQColSettings &) = delete;

    virtual void beginUpdate();
    // Groups the columns by visibility condition; raises when no column beyond the fixed ones
    // is visible and shown.
    virtual void endUpdate();
    virtual XKQColSetting *createColSetting();
    virtual XKQFieldSetting *createFieldSetting(XKQFieldSettings *owner);
    virtual XKQExpandRowFieldSetting *createHeaderRowFieldSetting(XKQExpandRowFieldSettings *owner);
    virtual XKQExpandRowFieldSetting *createTotalRowFieldSetting(XKQExpandRowFieldSettings *owner);
    virtual XKQTitleCell *createTitleCell(XKQTitleRow *owner);
    virtual XKQFilterCell *createFilterCell(XKQFilterRow *owner);
    virtual int indexOfVisibleGroup(const QString &condition) const;

    XKQGridSetting *owner() const { return m_owner; }
    int count() const { return m_columns.count(); }
    XKQColSetting *item(int index) const { return m_columns.at(index); }
    int indexOf(const XKQColSetting *column) const { return m_columns.indexOf(column); }

    XKQColSetting *insertColumn(int index);
    void deleteColumn(int index);
    void clearColumns();
    void moveColumn(int from, int to);
    int fixedColCount() const;
    XKQColSetting *columnByIdentity(const QString &identity) const;
    QVector<int> sizeTypeColumns(int sizeType) const;
    int visibleColumnCount() const;
    void removeMarkedColumns();
    void setColumnCount(int n);
    void insertColumnCopies(int source, int index, int n);
    const std::vector<std::vector<XKQColSetting *>> &visibleGroups() const
    {
        return m_visibleGroups;
    }
    // Some column beyond the fixed ones is visible and shown.
    bool hasShownDataColumn() const;

private:
    void checkPosition(int index) const;
    // Runs the operations on the cells of every table setting, title row and filter row.
    template<typename TableOp, typename TitleOp, typename FilterOp>
    void forEveryRow(TableOp tableOp, TitleOp titleOp, FilterOp filterOp);

    XKQGridSetting *m_owner;
    GObjectList<XKQColSetting *> m_columns;
    std::vector<std::vector<XKQColSetting *>> m_visibleGroups;
};
