// A form over records: a record grid setting's table of cells, each showing one field of the
// record bound to its record setting (the first record of the view given for that table).
// The first FixedRows rows and FixedCols columns of the setting are captions.
#pragma once

#include "GNoRefInterfaceObject.h"
#include "TVQDataSourceHandlers.h"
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

// It observes the views it shows and rebuilds its rows when they change; item models observe
// it in turn and keep it alive through retain/release.
class TVQRecordGridDataSource : public GNoRefInterfaceObject,
                                public ITVQViewObserver,
                                public TVQQueryGridVarValueEvent
{
public:
    // Which part of the setting a display value is read from.
    enum HeaderMode { DataCell = 0, CaptionRow = 1, CaptionColumn = 2 };
    // What a password cell without a password shows: it looks no different from a set one.
    static QString passwordMask();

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
    // Opens (binds the records, compiles the cells) or closes; observers are reset either way.
    void setActive(bool active);
    bool isActive() const { return m_active; }

    TVQCustomRowNode *rootNode() const { return m_root.get(); }
    TVQCustomRowNode *rowNodeOfRecord(const TVQRecord &record) const;
    // The index-th child of the parent (the root when null); null outside its children.
    TVQCustomRowNode *childNode(TVQCustomRowNode *parent, int index) const;
    bool hasChildNodes(TVQCustomRowNode *parent, int row, int column) const;

    // The current position; observers hear of every change. A column outside the grid leaves
    // the current column as it is.
    void setCurrent(TVQCustomRowNode *node, int column);
    TVQCustomRowNode *currentNode() const { return m_currentNode; }
    int currentColumn() const { return m_currentColumn; }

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

    // How a data cell looks, from its cell format and its record setting's rules; the
    // attribute handlers have the last word.
    int imageIndex(TVQCustomRowNode *parent, int row, int column);
    QFont font(TVQCustomRowNode *parent, int row, int column);
    int alignment(TVQCustomRowNode *parent, int row, int column);
    QColor backgroundColor(TVQCustomRowNode *parent, int row, int column);
    QColor foregroundColor(TVQCustomRowNode *parent, int row, int column);
    // Top, bottom, left and right margins packed low byte first.
    int cellMargins(TVQCustomRowNode *parent, int row, int column);
    int editStyle(TVQCustomRowNode *parent, int row, int column);
    // Whether an enabled edit-form rule applies: the cell's button opens a form.
    bool hasEditForm(TVQCustomRowNode *node, int row, int column);
    TVQField cellField(const TVQCustomRowNode *node, int row, int column) const;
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

    void queryGridVarValue(void *row, int colNo, int reservedNo, const JXPVarNode &node) override;

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override;

private:
    struct Cell
    {
        TVQRecordFieldSetting *setting = nullptr;
        TVQCustomRowNode *node = nullptr;
        int settingColumn = -1;
    };

    void open();
    void close();
    void attachViews();
    void detachViews();
    bool isLinkField(const TVQField &field) const;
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
    // The data cell through the column map, with its row node; empty outside the grid.
    Cell mappedCell(int row, int column) const;
    TVQGridRule *matchRule(int type, const Cell &cell, int column);
    QVariant fireAttribute(const Cell &cell, int role, const QVariant &value);
    int settingAlignment(int settingRow, int settingColumn) const;
    // The cell's text as shown, a password without characters as emptyPassword.
    QVariant displayValue(int row, int column, HeaderMode mode, const QString &emptyPassword);
    // A password cell shows one star per character, or emptyText when it holds none.
    QVariant maskPassword(const QVariant &value, const TVQRecordFieldSetting *cell,
                          const QString &emptyText) const;

    TVQViewNodeTree m_tree;
    std::unique_ptr<TVQCustomRowNode> m_root;
    TVQDataSourceObservers m_observers;
    QVector<TVQView> m_attachedViews;
    TVQCustomRowNode *m_currentNode = nullptr;
    int m_currentColumn = 0;
    int m_updateDepth = 0;
    int m_refCount = 0;
    bool m_rebuildPending = false;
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
