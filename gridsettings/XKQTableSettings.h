#pragma once

#include "CXKQExtPropDefs.h"
#include "GObjectList.h"
#include "XKQExpandRowFieldSettings.h"
#include "XKQFieldSetting.h"
#include "XKQGridRules.h"

#include <QString>

class QIODevice;
class XKQGridSetting;
class XKQTableSettings;

// Binds one record table to the grid: which database and table feed the rows, how master and
// detail tables and tree levels relate, and one field setting per column.
class XKQTableSetting
{
public:
    explicit XKQTableSetting(XKQTableSettings *owner);
    virtual ~XKQTableSetting();
    XKQTableSetting(const XKQTableSetting &) = delete;
    XKQTableSetting &operator=(const XKQTableSetting &) = delete;

    // A copy made through the stream form (with the extended property definitions the stream
    // leaves out), marked as clone and not inserted in the list. A failed copy raises.
    virtual XKQTableSetting *clone() const;
    virtual void prepare();
    virtual void createParts();
    virtual XKQTableSetting *createTableSetting(XKQTableSettings *owner) const;
    virtual XKQHeaderRowFieldSettings *createHeaderRow();
    virtual XKQTotalRowFieldSettings *createTotalRow();
    // The parts createParts makes.
    virtual XKQGridRules *createRules();
    virtual XKQFieldSettings *createFieldSettings();

    XKQTableSettings *owner() const { return m_owner; }
    int index() const;
    QString tableName() const;

    XKQHeaderRowFieldSettings *insertHeaderRow(int index);
    XKQTotalRowFieldSettings *insertTotalRow(int index);
    int headerRowCount() const { return m_headerRows.count(); }
    XKQHeaderRowFieldSettings *headerRow(int index) const { return m_headerRows.at(index); }
    int totalRowCount() const { return m_totalRows.count(); }
    XKQTotalRowFieldSettings *totalRow(int index) const { return m_totalRows.at(index); }
    XKQFieldSettings *fieldSettings() const { return m_fieldSettings; }
    int fieldSettingCount() const { return m_fieldSettings->count(); }
    XKQFieldSetting *fieldSetting(int index) const { return m_fieldSettings->item(index); }
    XKQGridRules *rules() const { return m_rules; }
    CXKQExtPropDefs *extPropDefs() const { return m_extPropDefs.get(); }

    qint32 defRowHeight() const { return m_defRowHeight; }
    void setDefRowHeight(qint32 height) { m_defRowHeight = height; }
    QString refDatabaseName() const { return m_refDatabaseName; }
    void setRefDatabaseName(const QString &name) { m_refDatabaseName = name; }
    QString refTableName() const { return m_refTableName; }
    // Only in the design state.
    void setRefTableName(const QString &name);
    bool isClone() const { return m_clone; }
    bool customDataSource() const { return m_customDataSource; }
    void setCustomDataSource(bool on) { m_customDataSource = on; }
    QString masterViewName() const { return m_masterViewName; }
    void setMasterViewName(const QString &name) { m_masterViewName = name; }
    QString selfFieldName() const { return m_selfFieldName; }
    void setSelfFieldName(const QString &name) { m_selfFieldName = name; }
    QString masterFieldName() const { return m_masterFieldName; }
    void setMasterFieldName(const QString &name) { m_masterFieldName = name; }
    QString primaryKeyFieldName() const { return m_primaryKeyFieldName; }
    void setPrimaryKeyFieldName(const QString &name) { m_primaryKeyFieldName = name; }
    QString parentKeyFieldName() const { return m_parentKeyFieldName; }
    void setParentKeyFieldName(const QString &name) { m_parentKeyFieldName = name; }
    bool isTree() const { return m_isTree; }
    void setIsTree(bool on) { m_isTree = on; }
    bool isTreeWithMasterView() const { return m_isTreeWithMasterView; }
    void setIsTreeWithMasterView(bool on) { m_isTreeWithMasterView = on; }
    qint32 totalStyle() const { return m_totalStyle; }
    void setTotalStyle(qint32 style) { m_totalStyle = style; }
    // Set by the record framework when a header or total cell was rewritten from grid
    // aggregates; cleared by `prepare`, so it says what the latest preparation found.
    bool hasGridAggregates() const { return m_hasGridAggregates; }
    void setHasGridAggregates() { m_hasGridAggregates = true; }

    // The table's cells in every column operation of the grid.
    void insertColumnCells(int index);
    void deleteColumnCells(int index);
    void moveColumnCells(int from, int to);
    void setColumnCellCount(int n);
    void copyColumnCells(int from, int to);

    void beginUpdate();
    void loadFromStream(QIODevice *device);
    void saveToStream(QIODevice *device) const;
    // The extended property definitions of the table and its field settings.
    void copyUnstreamedMembers(const XKQTableSetting &source);

protected:
    void setCloneFlag(bool clone) { m_clone = clone; }
    // A derived setting keeps its own kind of definitions (the record framework's).
    void replaceExtPropDefs(CXKQExtPropDefs *defs) { m_extPropDefs.reset(defs); }

private:
    template<typename Row>
    void readExpandRows(QIODevice *device, Row *(XKQTableSetting::*insert)(int));

    XKQTableSettings *m_owner;
    qint32 m_defRowHeight = 18;
    GObjectList<XKQHeaderRowFieldSettings *> m_headerRows;
    GObjectList<XKQTotalRowFieldSettings *> m_totalRows;
    XKQFieldSettings *m_fieldSettings = nullptr;
    XKQGridRules *m_rules = nullptr;
    QString m_refDatabaseName;
    QString m_refTableName;
    bool m_clone = false;
    XKQExtPropDefsRef m_extPropDefs;
    bool m_customDataSource = false;
    QString m_masterViewName;
    QString m_selfFieldName;
    QString m_masterFieldName;
    QString m_primaryKeyFieldName;
    QString m_parentKeyFieldName;
    bool m_isTree = true;
    bool m_isTreeWithMasterView = true;
    qint32 m_totalStyle = 0;
    bool m_hasGridAggregates = false;
};

class XKQTableSettings
{
public:
    explicit XKQTableSettings(XKQGridSetting *owner);
    virtual ~XKQTableSettings();
    XKQTableSettings(const XKQTableSettings &) = delete;
    XKQTableSettings &operator=(const XKQTableSettings &) = delete;

    virtual XKQTableSetting *insertTableSetting(int index);
    virtual void setTableSettingCount(int n);
    virtual XKQTableSetting *createTableSetting();

    XKQGridSetting *owner() const { return m_owner; }
    int count() const { return m_items.count(); }
    XKQTableSetting *item(int index) const { return m_items.at(index); }
    int indexOf(const XKQTableSetting *item) const { return m_items.indexOf(item); }
    bool hasExpandRows() const { return m_hasExpandRows; }
    void removeClones();
    void clear() { m_items.clear(); }
    // Takes an inserted clone (or any table setting) into the list.
    void insert(int index, XKQTableSetting *tableSetting);

    void beginUpdate();
    void endUpdate();

private:
    XKQGridSetting *m_owner;
    bool m_hasExpandRows = false;
    GObjectList<XKQTableSetting *> m_items;
};
