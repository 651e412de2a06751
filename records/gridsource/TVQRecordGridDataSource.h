// A form over records: a record grid setting's table of cells, each showing one field of the
// record bound to its record setting (the first record of the view given for that table).
// The first FixedRows rows and FixedCols columns of the setting are captions.
#pragma once

#include "TVQField.h"
#include "TVQQueryGridVarValueEvent.h"
#include "TVQRecord.h"
#include "TVQView.h"
#include "TVQViewNodeTree.h"

#include <QVariant>
#include <QVector>
#include <memory>

class TVQCustomRowNode;
class TVQGridRule;
class TVQRecordFieldSetting;
class TVQRecordGridSetting;

class TVQRecordGridDataSource : public TVQQueryGridVarValueEvent
{
public:
    // Which part of the setting a display value is read from.
    enum HeaderMode { DataCell = 0, CaptionRow = 1, CaptionColumn = 2 };

    TVQRecordGridDataSource();
    virtual ~TVQRecordGridDataSource();
    TVQRecordGridDataSource(const TVQRecordGridDataSource &) = delete;
    TVQRecordGridDataSource &operator=(const TVQRecordGridDataSource &) = delete;

    // Reads the file into a new setting that replaces the current one. Raises on a file the
    // setting cannot read; the current setting then stays.
    void loadRecordGridSetting(const QString &fileName);
    // Takes ownership; the old setting is deleted.
    void setRecordGridSetting(TVQRecordGridSetting *setting);
    TVQRecordGridSetting *recordGridSetting() const { return m_setting.get(); }
    bool isLayoutChanged() const { return m_layoutChanged; }
    void clearLayoutChanged() { m_layoutChanged = false; }

    // One view per record setting, master views before their details.
    void setViewList(const QVector<TVQView> &views);
    // Opens (binds the records, compiles the cells) or closes.
    void setActive(bool active);
    bool isActive() const { return m_active; }

    TVQCustomRowNode *rootNode() const { return m_root.get(); }
    TVQCustomRowNode *rowNodeOfRecord(const TVQRecord &record) const;

    // The setting's size without its caption rows and columns.
    int rowCount() const;
    int columnCount() const { return m_columnCount; }
    int fixedRowCount() const;
    int fixedColumnCount() const;
    int columnWidth(int column) const;
    int rowHeight(int row) const;
    // -1 (the view's default) for a row the setting has no height for.
    int settingRowHeight(int settingRow) const;

    // Null outside the setting's table.
    TVQRecordFieldSetting *fieldSettingAt(int settingRow, int settingColumn) const;
    TVQCustomRowNode *rowNodeOfCell(const TVQRecordFieldSetting *cell) const;
    TVQField cellFieldOfSetting(const TVQCustomRowNode *node,
                                const TVQRecordFieldSetting *cell) const;

    QVariant displayData(TVQCustomRowNode *parent, int row, int column, HeaderMode mode = DataCell);
    QVariant editData(TVQCustomRowNode *parent, int row, int column);
    // True when written or when nothing had to be written; a failing save rule or a text not
    // on a look-up list raises and writes nothing.
    bool setEditData(TVQCustomRowNode *parent, int row, int column, const QVariant &value);
    // The field named by SaveFieldName, else by EditFieldName.
    TVQField saveFieldOfSetting(const TVQCustomRowNode *node,
                                const TVQRecordFieldSetting *cell) const;
    bool isCellEditable(TVQCustomRowNode *parent, int row, int column);
    QString horizontalHeaderText(int column);
    QString verticalHeaderText(int row);

    void queryGridVarValue(void *row, int colNo, int reservedNo, const JXPVarNode &node) override;

private:
    void open();
    void close();
    void rebuild();
    void buildRowNodes(TVQViewNode *viewNode, TVQCustomRowNode *parent);
    void bindRecordSetting(const TVQRecord &record);
    void bindRecordSettings();
    void buildColumnMap();
    TVQRecordFieldSetting *cellOf(int row, int column, HeaderMode mode) const;
    QVariant evaluateCell(TVQCustomRowNode *node, TVQRecordFieldSetting *cell, int column);
    QString invalidValueLabel() const;
    TVQGridRule *matchRule(int type, TVQRecordFieldSetting *cell, TVQCustomRowNode *node,
                           int column);
    QVariant maskPassword(const QVariant &value, const TVQRecordFieldSetting *cell) const;

    TVQViewNodeTree m_tree;
    std::unique_ptr<TVQCustomRowNode> m_root;
    std::unique_ptr<TVQRecordGridSetting> m_setting;
    QString m_settingFileName;
    QVector<int> m_columnMap;
    int m_columnCount = 0;
    bool m_active = false;
    bool m_layoutChanged = false;
    // The cell whose display value is being computed: "@CellValue" inside it is empty.
    const TVQCustomRowNode *m_evaluatingNode = nullptr;
    int m_evaluatingColumn = -1;
};
