// The records of one or more engine views as a tree of row nodes, kept in step with the
// engine's view notifications: the data behind every record grid and record tree. Its cell
// operations answer defaults; the tree and grid data sources override them.
#pragma once

#include "GNoRefInterfaceObject.h"
#include "ITVQDataSourceLogCommandEvent.h"
#include "ITVQRuleMatcherEvent.h"
#include "TVQDataSourceHandlers.h"
#include "TVQDataSourceObservers.h"
#include "TVQField.h"
#include "TVQHandlerList.h"
#include "TVQViewNodeTree.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QVariant>

// Row nodes handed out by this class live only until the next rebuild, which any engine
// notification, or an observer's reaction to one, may bring about. A caller that wants to keep its
// place should keep the record and ask rowNodeOfRecord again. A subclass takes part through open,
// close and refresh, and through insertsInPlace, which must answer false wherever its rows would
// differ from a plain top-level insertion.
class TVQDataSource : public GNoRefInterfaceObject,
                      public ITVQViewObserver,
                      public ITVQRuleMatcherEvent
{
public:
    TVQDataSource();
    ~TVQDataSource() override;
    XKQ_FORWARD_IUNKNOWN(GNoRefInterfaceObject)

    int retain();
    // Deletes the object when the count comes down to 0, so a counted data source has to live on
    // the heap, and whoever gave up the last count must not touch it again.
    int release();

    // Replaces the view nodes, leaving out empty views. Views are attached in open, so this
    // belongs before setActive(true).
    void setViews(const QVector<TVQView> &views);
    void setViewList(const QVector<TVQView> &views) { setViews(views); }
    void setNodeDefs(const QVector<TVQDataSourceNodeDef> &defs);
    TVQViewNodeTree &viewNodeTree() { return m_viewNodes; }
    // Null when the index is out of range.
    TVQViewNode *viewNodeAt(int index) const { return m_viewNodes.nodes().value(index); }
    TVQViewNode *viewNodeOfView(const TVQView &view) const;

    bool isActive() const { return m_active; }
    void setActive(bool active);
    // Does not rebuild by itself: the mark is acted on when an update bracket next closes with the
    // count at 0.
    void requestRefresh() { m_rebuildPending = true; }

    // The pointer is not owned, so an observer has to be removed before it is destroyed.
    void addObserver(TVQDataSourceObserver *observer) { m_observers.append(observer); }
    void removeObserver(TVQDataSourceObserver *observer) { m_observers.removeOne(observer); }

    // Not a row of its own: it has no record and no view node, and it stays the same object while
    // rows come and go.
    TVQCustomRowNode *rootNode() const { return m_root.get(); }
    // Null when no row is current, and also during a rebuild, until syncCurrentNode has found the
    // row again.
    TVQCustomRowNode *currentRowNode() const { return m_currentNode; }
    // Can name a record while currentRowNode is null, since clearing the current row through
    // setCurrentNode keeps the last record.
    TVQRecord currentRecord() const { return m_currentRecord; }
    int currentColumn() const { return m_currentColumn; }
    void setCurrentNode(TVQCustomRowNode *node);
    // A column of -1 changes the row only.
    void setCurrentCell(TVQCustomRowNode *node, int column);
    void setCurrentRecord(const TVQRecord &record);
    void moveFirst();
    void movePrior();
    void moveNext();
    void moveLast();
    bool isAtFirst() const;
    bool isAtLast() const;

    TVQCustomRowNode *firstNode() const;
    TVQCustomRowNode *lastNode() const;
    // A null parent stands for the root; an index out of range gives null.
    TVQCustomRowNode *childNode(TVQCustomRowNode *parent, int index) const;
    int rowCount(TVQCustomRowNode *parent, int row, int column) const;
    bool hasChildren(TVQCustomRowNode *parent, int row, int column) const;
    TVQCustomRowNodeVector rowNodesOfRecord(const TVQRecord &record) const;
    TVQCustomRowNode *rowNodeOfRecord(const TVQRecord &record) const;
    TVQCustomRowNode *rowNodeInView(const TVQRecord &record, const TVQView &view) const;
    void collectNodes(TVQCustomRowNodeVector &list, TVQCustomRowNode *node = nullptr) const;

    // Cell operations; a cell is (parent row, row, column).
    virtual bool canEditForm(TVQCustomRowNode *node, int column) const;
    virtual TVQCustomRowNodeVector rowNodesOfTable(int viewNodeIndex) const;
    // setCurrentCell takes over a column only from 0 up to this count less 1, so an override
    // decides which columns can become current.
    virtual int columnCount() const;
    virtual int columnWidth(int column) const;
    virtual void setColumnWidth(int column, int width);
    virtual bool isColumnVisible(int column) const;
    virtual int fixedEditCols() const;
    virtual int fixedEditRows() const;
    virtual bool showAsTree() const;
    virtual bool colSizing() const;
    virtual bool rowSizing() const;
    virtual bool colMoving() const;
    virtual bool totalRowAtFooter() const;
    virtual QVariant displayData(TVQCustomRowNode *parent, int row, int column);
    virtual QVariant editData(TVQCustomRowNode *parent, int row, int column);
    virtual bool isCellEditable(TVQCustomRowNode *parent, int row, int column);
    virtual bool setEditData(TVQCustomRowNode *parent, int row, int column, const QVariant &value);
    virtual void setExpanded(TVQCustomRowNode *node, bool expanded);
    virtual QVariant columnHeader(int section);
    virtual QVariant rowHeader(TVQCustomRowNode *parent, int row, int headerColumn);
    virtual QVariant columnHeaderFont(int section);
    virtual int imageIndex(TVQCustomRowNode *parent, int row, int column);
    virtual int handleSymbol(TVQCustomRowNode *parent, int row, int column);
    virtual QFont font(TVQCustomRowNode *parent, int row, int column);
    virtual int alignment(TVQCustomRowNode *parent, int row, int column);
    virtual QColor backgroundColor(TVQCustomRowNode *parent, int row, int column);
    virtual QColor foregroundColor(TVQCustomRowNode *parent, int row, int column);
    virtual int editStyle(TVQCustomRowNode *parent, int row, int column);
    virtual QString commentText(TVQCustomRowNode *parent, int row, int column);
    virtual bool setCommentText(TVQCustomRowNode *parent, int row, int column,
                                const QVariant &text);
    virtual bool hasComment(TVQCustomRowNode *parent, int row, int column);
    virtual int mergeStyle(TVQCustomRowNode *parent, int row, int column);
    virtual TVQField cellField(TVQCustomRowNode *node, int column);
    virtual int cellMargins(TVQCustomRowNode *parent, int row, int column);
    virtual int rowHeight(TVQCustomRowNode *parent, int row);
    virtual int dataRowHeight(TVQCustomRowNode *parent, int row);
    virtual int titleRowHeight(int titleRow);
    virtual int boundLines(TVQCustomRowNode *parent, int row, int column);
    virtual const QVector<int> *columnMap() const;
    virtual int columnHeaderAlignment(int section, Qt::Orientation orientation);
    virtual int headerMargins(int section, Qt::Orientation orientation);

    // Not owned; null (no logging) unless an owner sets one.
    ITVQDataSourceLogCommandEvent *logCommandHandler() const { return m_logCommandHandler; }
    void setLogCommandHandler(ITVQDataSourceLogCommandEvent *handler)
    {
        m_logCommandHandler = handler;
    }
    // After a grid wrote a cell of the record: while a log-command handler is set, hands the
    // engine's pending command to the cell-edit log handlers or, when none handles it, to the
    // log-command handler, and describes the command by the model, table, row, field and the
    // two values.
    void logCellEdit(const TVQRecord &record, int row, int column, const QVariant &oldValue,
                     const QVariant &newValue);

    // Handler lists that the data source, its grids, models and views fire.
    TVQHandlerList<TVQQueryCellValueEvent> queryCellValueHandlers;
    TVQHandlerList<TVQBeforeSortEvent> beforeSortHandlers;
    TVQHandlerList<TVQAfterSortEvent> afterSortHandlers;
    TVQHandlerList<TVQCanRangeFillEvent> canRangeFillHandlers;
    TVQHandlerList<TVQRangeFillEvent> rangeFillHandlers;
    TVQHandlerList<TVQBeforeKeySortEvent> beforeKeySortHandlers;
    TVQHandlerList<TVQAfterKeySortEvent> afterKeySortHandlers;
    TVQHandlerList<TVQQueryEditableEvent> queryEditableHandlers;
    TVQHandlerList<TVQGetEditTextEvent> getEditTextHandlers;
    TVQHandlerList<TVQQueryEditHideEvent> queryEditHideHandlers;
    TVQHandlerList<TVQQueryCellAttributeEvent> queryCellAttributeHandlers;
    TVQHandlerList<TVQCommentEvent> commentHandlers;
    TVQHandlerList<TVQCellEditLogEvent> cellEditLogHandlers;
    TVQHandlerList<TVQExpandChangedEvent> expandChangedHandlers;
    TVQHandlerList<TVQSetEditDataEvent> setEditDataHandlers;
    // Fired for each row after a rebuild, with the remembered state as the starting value. A
    // handler's false collapses the row; true leaves it as it was built.
    TVQHandlerList<TVQRestoreExpandedEvent> restoreExpandedHandlers;
    // Fired for each row before a rebuild, while the old rows still stand.
    TVQHandlerList<TVQSaveExpandedEvent> saveExpandedHandlers;
    TVQHandlerList<TVQBeforeCurrentChangeEvent> beforeCurrentChangeHandlers;
    TVQHandlerList<TVQAfterCurrentChangeEvent> afterCurrentChangeHandlers;
    TVQHandlerList<TVQCanDragEvent> canDragHandlers;
    TVQHandlerList<TVQCanDropEvent> canDropHandlers;
    TVQHandlerList<TVQDropEvent> dropHandlers;
    TVQHandlerList<TVQNewRowExpandedEvent> newRowExpandedHandlers;

    // The can-range-fill event answers what the handlers left (true unless one refuses),
    // whatever the stop flag, which starts as the caller's.
    bool fireCanRangeFill(const TVQDataSourceCellRange &range, bool &stop) const;

    // ITVQRuleMatcherEvent: nothing is rejected here.
    bool matchRejectDelete(TVQCustomRowNode *node, int tree) override;
    bool matchRejectInsertChild(TVQCustomRowNode *node, const TVQView &target, int before,
                                int tree) override;
    bool matchRejectInsert(TVQCustomRowNode *node, const TVQView &target, int before, int tree,
                           int level) override;
    bool matchRejectMove(TVQCustomRowNode *node, int tree, int direction,
                         int withChildren) override;
    bool matchRejectLevel(TVQCustomRowNode *node, int tree, int direction,
                          int fixedPosition) override;

    // ITVQViewObserver
    void recordInserted(ITVQView *view, int index) override;
    void recordDeleted(int index) override;
    void recordMoved(ITVQView *view, int from, int to) override;
    void fieldUpdated(ITVQField *field) override;
    void viewChanged() override;
    void viewNotified() override;
    // Calls nest and must be paired with endUpdate on every path, exceptions included: a missing
    // one leaves the count above 0, and no rebuild runs from then on.
    void beginUpdate() override;
    void endUpdate() override;

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override;

    virtual void open();
    // An override is not reached from this class's destructor, so a subclass has to release its
    // own resources in its own destructor.
    virtual void close();
    // Called by endUpdate before the observers are reset, so an override can still shape the new
    // rows before observers are told to reread them.
    virtual void refresh();
    virtual void beginBuildRows(TVQViewNode *viewNode, TVQCustomRowNode *parent);
    virtual void endBuildRows(TVQViewNode *viewNode, TVQCustomRowNode *parent);

    TVQDataSourceObservers &observers() { return m_observers; }
    // Drops the present rows first, then builds from the first top-level view node. Expanded
    // states and row heights are lost unless the save and restore methods are called around it, as
    // refresh does.
    void buildRows();
    TVQCustomRowNode *createRowNode(TVQViewNode *viewNode, TVQCustomRowNode *parent,
                                    const TVQRecord &record, int position);
    // The save methods fill m_collapsedRecords and m_rowHeights, and the restore methods empty
    // them again, so each save needs its restore after the build.
    void saveCollapsedState();
    void restoreCollapsedState();
    void saveRowHeights();
    void restoreRowHeights();
    // Whether a record inserted into the view node's view gets its row in place; otherwise the
    // rows are rebuilt.
    virtual bool insertsInPlace(const TVQViewNode *viewNode) const;

private:
    // The part of closing that is not virtual. open also uses it to undo a failed opening, where a
    // subclass's close would act on a state it never finished setting up.
    void closeRows();
    void attachViews();
    void detachViews();
    void dropRows();
    bool isKeyField(const TVQField &field) const;
    // Answers -1 when rows exist but none of them belongs to another record of the view.
    int topLevelInsertPosition(const TVQView &view, int index) const;
    // The row of a record inserted at the top, with its detail rows, built in place.
    TVQCustomRowNode *insertTopLevelRow(TVQViewNode *viewNode, const TVQRecord &record,
                                        int position);
    void notifyCurrentChanged(TVQCustomRowNode *node, int column);
    // Settles which record is to be current after the rebuild: the given one, or with an empty one
    // the current row's record or its nearest live neighbour. Call it before the old rows go.
    void checkCurrentRecord(const TVQRecord &record);
    void syncCurrentNode();
    void markRebuildNow();

    // Row building, one builder per way a view node's rows hang under their parent.
    void buildNodeRows(TVQViewNode *viewNode, TVQCustomRowNode *parent);
    void buildDetailRows(TVQViewNode *viewNode, TVQCustomRowNode *row);
    void addRow(TVQViewNode *viewNode, TVQCustomRowNode *parent, const TVQRecord &record);
    void addRows(TVQViewNode *viewNode, TVQCustomRowNode *parent, const TVQRecords &records);
    void buildViewRows(TVQViewNode *viewNode, TVQCustomRowNode *parent);
    void buildIndexRows(TVQViewNode *viewNode, TVQCustomRowNode *parent);
    void buildHashRows(TVQViewNode *viewNode, TVQCustomRowNode *parent);
    void buildLevelRows(TVQViewNode *viewNode, const TVQIndex *parentKeyIndex,
                        TVQViewNodeRecordHash *parentKeyHash, TVQCustomRowNode *parent);
    void buildTopTreeIndexRows(TVQViewNode *viewNode, TVQCustomRowNode *parent);
    void buildTopTreeHashRows(TVQViewNode *viewNode, TVQCustomRowNode *parent);
    void buildTreeIndexRows(TVQViewNode *viewNode, TVQCustomRowNode *parent);
    void buildTreeHashRows(TVQViewNode *viewNode, TVQCustomRowNode *parent);
    void addTreeRow(TVQViewNode *viewNode, const TVQIndex *parentKeyIndex,
                    TVQViewNodeRecordHash *parentKeyHash, TVQCustomRowNode *parent,
                    const TVQRecord &record);

    // Rows point into these nodes, and rowNodeInView compares views through that pointer.
    TVQViewNodeTree m_viewNodes;
    // Owns the rows through its children. Dropping rows empties it but does not replace it.
    std::unique_ptr<TVQCustomRowNode> m_root;
    TVQDataSourceObservers m_observers;
    // True while closeRows runs; endUpdate then does not rebuild rows that are about to be
    // dropped.
    bool m_closing = false;
    bool m_active = false;
    // Set when the rows no longer match the views, and cleared by endUpdate just before it
    // refreshes.
    bool m_rebuildPending = false;
    // The views this object is attached to, kept apart from m_viewNodes because setViews can
    // replace those nodes while detaching must still reach the views attached earlier.
    QVector<TVQView> m_attachedViews;
    // A multi-hash because one record can have several rows, for instance in different views. Its
    // values are raw pointers into the tree, so a node must not be deleted while it is listed
    // here.
    QMultiHash<ITVQRecord *, TVQCustomRowNode *> m_rowsOfRecord;
    // Holds entries only between saving and restoring; empty otherwise.
    QSet<ITVQRecord *> m_collapsedRecords;
    QHash<ITVQRecord *, qint16> m_rowHeights;
    TVQCustomRowNode *m_currentNode = nullptr;
    // Outlives the nodes and so carries the current position across a rebuild. When it is empty
    // and rows exist, endUpdate takes the first row's record.
    TVQRecord m_currentRecord;
    ITVQDataSourceLogCommandEvent *m_logCommandHandler = nullptr;
    // Kept when only the row changes, and passed along with each current-row notification.
    int m_currentColumn = 0;
    // Depth of open update brackets; a rebuild runs only when it is back at 0.
    int m_updateCount = 0;
    // Starts at 0, so the creator holds no count until it calls retain.
    int m_refCount = 0;
    bool m_opening = false;
};
