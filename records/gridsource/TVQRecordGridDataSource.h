// A form over records: a record grid setting's table of cells, each showing one field of the
// record bound to its record setting (the first record of the view given for that table).
// The first FixedRows rows and FixedCols columns of the setting are captions.
#pragma once

#include "GNoRefInterfaceObject.h"
#include "ITVQDataSourceLogCommandEvent.h"
#include "TVQDataSourceHandlers.h"
#include "TVQDataSourceNodeDef.h"
#include "TVQDataSourceObservers.h"
#include "TVQField.h"
#include "TVQHandlerList.h"
#include "TVQQueryGridVarValueEvent.h"
#include "TVQRecord.h"
#include "TVQView.h"
#include "TVQViewNodeTree.h"

#include <QColor>
#include <QFont>
#include <QVariant>
#include <QVector>
#include <memory>

class TVQCustomRowNode;
class TVQGridRule;
class TVQRecordFieldSetting;
class TVQRecordGridSetting;
class TVQRecordSetting;

// It observes the views it shows and rebuilds its rows when they change; item models observe
// it in turn and keep it alive through retain/release.
class TVQRecordGridDataSource : public GNoRefInterfaceObject,
                                public ITVQViewObserver,
                                public TVQQueryGridVarValueEvent
{
public:
    // Which part of the setting a display value is read from.
    enum HeaderMode { DataCell = 0, CaptionRow = 1, CaptionColumn = 2 };
    TVQRecordGridDataSource();
    ~TVQRecordGridDataSource() override;
    TVQRecordGridDataSource(const TVQRecordGridDataSource &) = delete;
    TVQRecordGridDataSource &operator=(const TVQRecordGridDataSource &) = delete;
    XKQ_FORWARD_IUNKNOWN(GNoRefInterfaceObject)

    // Held by item models; the last release deletes a data source made with new.
    int retain();
    int release();
    void addObserver(TVQDataSourceObserver *observer) { m_observers.append(observer); }
    void removeObserver(TVQDataSourceObserver *observer) { m_observers.removeOne(observer); }

    // Owners append their handlers; the data source never frees them.
    TVQHandlerList<TVQQueryCellValueEvent> queryCellValueHandlers;
    TVQHandlerList<TVQQueryEditableEvent> queryEditableHandlers;
    TVQHandlerList<TVQGetEditTextEvent> getEditTextHandlers;
    TVQHandlerList<TVQQueryEditHideEvent> queryEditHideHandlers;
    TVQHandlerList<TVQQueryCellAttributeEvent> queryCellAttributeHandlers;
    // Told of every write while a log-command handler is set.
    TVQHandlerList<TVQCellEditLogEvent> cellEditLogHandlers;

    // Receives the engine command of every write, which then describes the edit.
    ITVQDataSourceLogCommandEvent *logCommandHandler() const { return m_logCommandHandler; }
    void setLogCommandHandler(ITVQDataSourceLogCommandEvent *handler)
    {
        m_logCommandHandler = handler;
    }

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
    // One view node per definition.
    void setNodeDefs(const QVector<TVQDataSourceNodeDef> &defs);
    // Opens (binds the records, compiles the cells) or closes; observers are reset either way.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // Closes and opens again.
    void reopen();

    TVQCustomRowNode *rootNode() const { return m_root.get(); }
    // The first row node of the record; every one of them; the one whose view node shows the
    // view.
    TVQCustomRowNode *rowNodeOfRecord(const TVQRecord &record) const;
    TVQCustomRowNodeVector rowNodesOfRecord(const TVQRecord &record) const;
    TVQCustomRowNode *rowNodeOfRecordInView(const TVQRecord &record, const TVQView &view) const;
    // The index-th child of the parent (the root when null); null outside its children.
    TVQCustomRowNode *childNode(TVQCustomRowNode *parent, int index) const;
    bool hasChildNodes(TVQCustomRowNode *parent, int row, int column) const;

    // The current position; observers hear of every change. A column outside the grid leaves
    // the current column as it is.
    void setCurrent(TVQCustomRowNode *node, int column);
    // One part of the current position; observers hear of it when it changed.
    void setCurrentNode(TVQCustomRowNode *node);
    void setCurrentColumn(int column);
    void setCurrentRecord(const TVQRecord &record);
    TVQCustomRowNode *currentNode() const { return m_currentNode; }
    int currentColumn() const { return m_currentColumn; }

    // The setting's size without its caption rows and columns.
    int rowCount() const;
    virtual int columnCount() const { return m_columnCount; }
    virtual int columnWidth(int column) const;
    virtual int rowHeight(int row) const;
    virtual int fixedColumnCount() const;
    virtual int fixedRowCount() const;
    virtual int fixedEditColumnCount() const;
    virtual int fixedEditRowCount() const;
    virtual bool showAsTree() const;
    virtual bool allowColumnSizing() const;
    virtual bool allowRowSizing() const;
    virtual bool allowColumnMoving() const;
    // -1 (the view's default) for a row the setting has no height for.
    int settingRowHeight(int settingRow) const;

    // Null outside the setting's table.
    TVQRecordFieldSetting *fieldSettingAt(int settingRow, int settingColumn) const;
    TVQCustomRowNode *rowNodeOfCell(const TVQRecordFieldSetting *cell) const;
    TVQField cellFieldOfSetting(const TVQCustomRowNode *node,
                                const TVQRecordFieldSetting *cell) const;

    virtual QVariant displayData(TVQCustomRowNode *parent, int row, int column,
                                 HeaderMode mode = DataCell);
    virtual QVariant editData(TVQCustomRowNode *parent, int row, int column);
    // True when written or when nothing had to be written; a failing save rule or a text not
    // on a look-up list raises and writes nothing.
    virtual bool setEditData(TVQCustomRowNode *parent, int row, int column, const QVariant &value);
    // The field named by SaveFieldName, else by EditFieldName.
    TVQField saveFieldOfSetting(const TVQCustomRowNode *node,
                                const TVQRecordFieldSetting *cell) const;
    virtual bool isCellEditable(TVQCustomRowNode *parent, int row, int column);
    // Writes the value as the cell's field name asks ("&" the raw form, "#" a look-up text).
    virtual bool writeFieldValue(const TVQField &field, const QString &name, const QVariant &value);

    // The value pipelines' steps: the cell's value before handlers and masking, a field's
    // value as its name asks, its look-up text, a value stored by the field's type, and the
    // stars of a password cell.
    QVariant evaluateCell(TVQCustomRowNode *node, int row, int column, HeaderMode mode);
    QVariant fieldValue(const TVQField &field, const QString &name) const;
    QString lookupDisplayText(const TVQField &field) const;
    bool assignFieldValue(const TVQField &field, const QVariant &value);
    void maskPassword(QVariant &value, const TVQRecordFieldSetting *cell) const;
    QString invalidValueLabel() const;
    QString horizontalHeaderText(int column);
    QString verticalHeaderText(int row);

    // How a data cell looks, from its cell format and its record setting's rules; the
    // attribute handlers have the last word. They are told the setting column, except the
    // margin handlers, which are told the data column.
    virtual int imageIndex(TVQCustomRowNode *parent, int row, int column);
    virtual QFont font(TVQCustomRowNode *parent, int row, int column);
    virtual int alignment(TVQCustomRowNode *parent, int row, int column);
    virtual QColor backgroundColor(TVQCustomRowNode *parent, int row, int column);
    virtual QColor foregroundColor(TVQCustomRowNode *parent, int row, int column);
    // Top, bottom, left and right margins packed low byte first.
    int cellMargins(TVQCustomRowNode *parent, int row, int column);
    // 0 without a parent node.
    virtual int editStyle(TVQCustomRowNode *parent, int row, int column);
    // Whether an enabled edit-form rule applies: the cell's button opens a form.
    bool hasEditForm(TVQCustomRowNode *node, int row, int column);
    virtual TVQField cellField(const TVQCustomRowNode *node, int row, int column) const;
    QVariant cornerText();
    int cornerAlignment() const;
    int headerCellAlignment(int row, int column) const;
    int headerMargins() const;

    // ITVQViewObserver: a change of the views' rows or of a key field rebuilds the rows at the
    // end of the outermost update.
    void recordInserted(ITVQView *, int) override {}
    void recordDeleted(int) override {}
    void recordMoved(ITVQView *, int, int) override {}
    void fieldUpdated(ITVQField *field) override;
    void viewChanged() override;
    void viewNotified() override {}
    void beginUpdate() override;
    void endUpdate() override;

    void queryVarValue(void *row, int colNo, int reservedNo, const JXPVarNode &node) override;

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override;
    virtual void open();
    virtual void close();

private:
    struct Cell
    {
        TVQRecordFieldSetting *setting = nullptr;
        TVQCustomRowNode *node = nullptr;
        int settingColumn = -1;
    };

    void attachViews();
    void detachViews();
    bool isLinkField(const TVQField &field) const;
    void rebuild();
    void buildRowNodes(TVQViewNode *viewNode, TVQCustomRowNode *parent);
    void bindRecordSetting(const TVQRecord &record);
    // Gives the record setting its record; a changed record sets the setting's update flag
    // first, so that clearing the flag compiles the cells against the record's table.
    void storeRecord(TVQRecordSetting *setting, const TVQRecord &record);
    void bindRecordSettings();
    void buildColumnMap();
    TVQRecordFieldSetting *cellOf(int row, int column, HeaderMode mode) const;
    // Hands the engine's command of a write to the log-command handler, described, and tells
    // the edit-log handlers.
    void logEdit(int row, int column, const QVariant &oldValue, const QVariant &newValue);
    TVQGridRule *matchRule(int type, TVQRecordFieldSetting *cell, TVQCustomRowNode *node,
                           int column);
    // The data cell through the column map, with its row node; empty outside the grid.
    Cell mappedCell(int row, int column) const;
    TVQGridRule *matchRule(int type, const Cell &cell, int column);
    // The attribute handlers with the column they are told.
    QVariant fireAttribute(const Cell &cell, int column, int role, const QVariant &value);
    int settingAlignment(int settingRow, int settingColumn) const;

    TVQViewNodeTree m_tree;
    std::unique_ptr<TVQCustomRowNode> m_root;
    TVQDataSourceObservers m_observers;
    QVector<TVQView> m_attachedViews;
    TVQCustomRowNode *m_currentNode = nullptr;
    int m_currentColumn = 0;
    int m_updateDepth = 0;
    int m_refCount = 0;
    bool m_rebuildPending = false;
    ITVQDataSourceLogCommandEvent *m_logCommandHandler = nullptr;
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
