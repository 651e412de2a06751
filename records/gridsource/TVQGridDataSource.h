// A data source whose cells are laid out by a grid setting: the setting's visible columns, its
// title rows as the column header, header and total rows around each group of records, cell
// values from the cells' expressions, rule-driven attributes, editability, cell writing,
// sorting and the reject checks of the edit operators.
#pragma once

#include "JXPExpression.h"
#include "JXPVisitNodeImpl.h"
#include "TVQDataSource.h"
#include "TVQGridSetting.h"
#include "TVQGridSort.h"
#include "TVQQueryGridVarValueEvent.h"

#include <QHash>
#include <QVector>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class TVQCellFieldTrigger;
class TVQCellMacroTrigger;
class TVQColSetting;
class TVQExpandRowFieldSetting;
class TVQExprEvaluator;
class TVQParsedExpr;
class TVQFieldSetting;
class TVQGridRule;
class TVQTableSetting;
class XKQColSetting;
class XKQFieldSetting;
struct CellFormat;

class TVQGridDataSource : public TVQDataSource,
                          public TVQQueryGridVarValueEvent,
                          public JXPVisitNodeImpl
{
public:
    TVQGridDataSource();
    ~TVQGridDataSource() override;
    XKQ_FORWARD_IUNKNOWN(TVQDataSource)

    // Holds the new setting (null allowed) and releases the old one; lays nothing out.
    virtual void setGridSetting(TVQGridSetting *setting);
    // Binds table setting i to the table of view node i, in run state only; raises when the
    // counts differ (and there are view nodes).
    virtual void bindTableSettings();
    // The visible column settings in setting order, and the data columns after the fixed ones.
    virtual void buildColumnMap();
    // The record the row shows; empty for no row and for a row without one.
    virtual TVQRecord recordOfRow(const TVQCustomRowNode *node) const;
    TVQGridSetting *gridSetting() const { return m_setting; }
    // Creates a setting when none is attached, loads the file into it and switches it to run
    // state. Raises on a file the setting cannot read.
    void loadGridSetting(const QString &fileName);
    QString settingFileName() const { return m_settingFileName; }
    // Whether a setting was loaded since the last call: the table view then lays itself out
    // anew at its next reset.
    bool takeSettingLoaded() { return std::exchange(m_settingLoaded, false); }

    // Column map: grid column <-> setting column; -1 for anything outside the map.
    int settingColumnOf(int column) const;
    int gridColumnOf(int settingColumn) const;
    TVQColSetting *colSettingOf(int column) const;
    int fixedCols() const;

    TVQTableSetting *tableSettingOf(const TVQCustomRowNode *node) const;
    TVQFieldSetting *fieldSettingOf(const TVQCustomRowNode *node, int settingColumn) const;
    TVQExpandRowFieldSetting *expandFieldSettingOf(const TVQCustomRowNode *node,
                                                   int settingColumn) const;
    const CellFormat *cellFormatOf(const TVQCustomRowNode *node, int settingColumn) const;
    // The row's field the cell at the grid column edits (saves to); the column takes no part in
    // the lookup here.
    TVQField editFieldOf(const TVQCustomRowNode *node, const TVQFieldSetting *setting,
                         int column) const;
    TVQField saveFieldOf(const TVQCustomRowNode *node, const TVQFieldSetting *setting,
                         int column) const;
    int totalRowCount() const;

    // The rows the table view now shows, in display order. Rows that come into view get the
    // evaluators of their cells' expression parts, rows that leave it lose theirs.
    void syncShownRows(const TVQCustomRowNodeVector &nodes);
    const TVQCustomRowNodeVector &shownRows() const { return m_shownRows; }
    bool canRangeFill(const TVQDataSourceCellRange &range);

    // Cell triggers: a cell whose value depends on changed data is asked for again. A frozen
    // column is shown in the row header, so its row's header section is repainted instead.
    void notifyCellChanged(TVQCustomRowNode *node, int column);
    int fieldTriggerCount(int column) const;
    int macroTriggerCount(const TVQCustomRowNode *node) const;

    // Cell values.
    QVariant cellValue(TVQCustomRowNode *node, int column);
    QVariant expandRowValue(TVQCustomRowNode *node, int settingColumn);
    QVariant fieldValue(const TVQField &field, const QString &name) const;
    QString lookupDisplayText(const TVQField &field) const;
    // "<key> in [ids]" over the top-level record rows of the view node (text and GUID keys
    // quoted), or the view's filter.
    QString groupCondition(TVQViewNode *viewNode) const;
    // Gives the aggregate variables of the total cells of the row's table setting their engine
    // aggregates over the rows of the group as names; the layout does so after each compile.
    // Each cell's expression is walked with the grid as visitor, and its macro texts follow.
    void rewriteTotalRow(TVQCustomRowNode *row);
    void queryVarValue(void *row, int colNo, int reservedNo, const JXPVarNode &node) override;
    // The visitor of rewriteTotalRow: an aggregate variable takes its aggregate as name.
    void visitNode(const JXPNode &node, IUnknown *context) override;

    // Writing. A refused write that no edit-error handler takes is shown through the prompt;
    // the widget layer sets it to the program's message seam.
    std::function<void(const QString &)> errorPrompt;
    bool writeFieldValue(const TVQField &field, const QString &name, const QVariant &value);
    bool setFieldFromVariant(const TVQField &field, const QVariant &value);

    // Sorting by a grid column (-1: by the keys of the last sort).
    void sort(int column, bool ascending);
    // The order sorting by each column in turn gives, with one reorder of the view.
    void sortByColumns(const QVector<int> &columns, bool ascending);
    void applyInitialSort();
    void resort();
    int currentSortColumn(bool *ascending = nullptr) const;
    const TVQGridSortState &sortState() const { return m_sort; }

    // TVQDataSource
    int columnCount() const override { return m_dataColumnCount; }
    int columnWidth(int column) const override;
    void setColumnWidth(int column, int width) override;
    bool isColumnVisible(int column) const override;
    int fixedEditCols() const override;
    int fixedEditRows() const override;
    bool showAsTree() const override;
    bool colSizing() const override;
    bool rowSizing() const override;
    bool colMoving() const override;
    bool totalRowAtFooter() const override;
    void setExpanded(TVQCustomRowNode *node, bool expanded) override;
    QVariant columnHeader(int section) override;
    QVariant columnHeaderFont(int section) override;
    QFont columnHeaderFont(int section, Qt::Orientation orientation);
    int columnHeaderAlignment(int section, Qt::Orientation orientation) override;
    int titleRowHeight(int titleRow) override;
    int headerMargins(int section, Qt::Orientation orientation) override;
    int rowHeight(TVQCustomRowNode *parent, int row) override;
    int dataRowHeight(TVQCustomRowNode *parent, int row) override;
    const QVector<int> *columnMap() const override { return &m_columnMap; }
    TVQCustomRowNodeVector rowNodesOfTable(int viewNodeIndex) const override;

    QVariant displayData(TVQCustomRowNode *parent, int row, int column) override;
    QVariant editData(TVQCustomRowNode *parent, int row, int column) override;
    QVariant rowHeader(TVQCustomRowNode *parent, int row, int headerColumn) override;
    bool setEditData(TVQCustomRowNode *parent, int row, int column, const QVariant &value) override;

    QFont font(TVQCustomRowNode *parent, int row, int column) override;
    int alignment(TVQCustomRowNode *parent, int row, int column) override;
    QColor backgroundColor(TVQCustomRowNode *parent, int row, int column) override;
    QColor foregroundColor(TVQCustomRowNode *parent, int row, int column) override;
    int imageIndex(TVQCustomRowNode *parent, int row, int column) override;
    int handleSymbol(TVQCustomRowNode *parent, int row, int column) override;
    int editStyle(TVQCustomRowNode *parent, int row, int column) override;
    QString commentText(TVQCustomRowNode *parent, int row, int column) override;
    bool setCommentText(TVQCustomRowNode *parent, int row, int column,
                        const QVariant &text) override;
    bool hasComment(TVQCustomRowNode *parent, int row, int column) override;
    int cellMargins(TVQCustomRowNode *parent, int row, int column) override;
    int boundLines(TVQCustomRowNode *parent, int row, int column) override;
    int mergeStyle(TVQCustomRowNode *parent, int row, int column) override;
    TVQField cellField(TVQCustomRowNode *node, int column) override;
    bool isCellEditable(TVQCustomRowNode *parent, int row, int column) override;
    bool canEditForm(TVQCustomRowNode *node, int column) const override;

    // A changed field also changes the totals: the total rows are asked again with its row.
    void fieldUpdated(ITVQField *field) override;
    // Row nodes may be deleted: the shown rows' triggers go and the view syncs them again.
    void recordInserted(ITVQView *view, int index) override;
    void recordDeleted(int index) override;
    void viewChanged() override;

    // ITVQRuleMatcherEvent: a matching enabled reject rule of the row's table setting.
    bool matchRejectDelete(TVQCustomRowNode *node, int tree) override;
    bool matchRejectInsertChild(TVQCustomRowNode *node, const TVQView &target, int before,
                                int tree) override;
    bool matchRejectInsert(TVQCustomRowNode *node, const TVQView &target, int before, int tree,
                           int level) override;
    bool matchRejectMove(TVQCustomRowNode *node, int tree, int direction,
                         int withChildren) override;
    bool matchRejectLevel(TVQCustomRowNode *node, int tree, int direction,
                          int fixedPosition) override;

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override;
    void open() override;
    void close() override;
    void refresh() override;
    void beginBuildRows(TVQViewNode *viewNode, TVQCustomRowNode *parent) override;
    void endBuildRows(TVQViewNode *viewNode, TVQCustomRowNode *parent) override;
    // Totals over id lists must be rewritten with the new row: an insert rebuilds.
    bool insertsInPlace(const TVQViewNode *viewNode) const override;

    void layOut();
    // A top-level total row whose aggregates list the group's keys: its table has a primary
    // key and its table setting TotalStyle 0.
    bool hasKeyListedTotals() const;
    void buildFieldTriggers();
    void clearMacroTriggers();

private:
    struct Cell
    {
        TVQCustomRowNode *node = nullptr;
        int settingColumn = -1;
        explicit operator bool() const { return node && settingColumn >= 0; }
    };
    Cell cellAt(TVQCustomRowNode *parent, int row, int column) const;
    // One header (or total) row node per header (total) row of the view node's table setting.
    void appendExpandRows(TVQViewNode *viewNode, TVQCustomRowNode *parent, int kind);
    QString totalAggregate(TVQCustomRowNode *node, const QString &macro) const;
    // The aggregate of the total row being rewritten for a variable name; empty for a name that
    // is no grid aggregate or that no table setting resolves.
    QString rewrittenName(const QString &name);
    QString invalidValueLabel() const;
    QVariant formatted(const Cell &cell, const QVariant &value) const;
    QVariant fireCellValue(TVQCustomRowNode *node, int column, const TVQFieldSetting *setting,
                           QVariant value);
    void answerNamedVariable(TVQCustomRowNode *row, const JXPVarNode &var) const;

    using MacroTriggers = std::vector<std::unique_ptr<TVQCellMacroTrigger>>;
    MacroTriggers buildMacroTriggers(TVQCustomRowNode *node);
    void addMacroTrigger(MacroTriggers &triggers, TVQCustomRowNode *node, int column,
                         const std::function<TVQExprEvaluator()> &createEvaluator);
    void addFieldTriggers(int column, int viewNodeIndex, const TVQParsedExpr &macro);

    // Rules and attributes.
    TVQGridRule *matchRule(int type, const Cell &cell, int column) const;
    TVQGridRule *matchRowRule(int type, TVQCustomRowNode *node) const;
    QVariant fireAttribute(const Cell &cell, int column, int role, const QVariant &value);
    bool matchReject(int type, TVQCustomRowNode *node);

    // Sorting.
    // The cells of the first table setting, which hold the sort fields.
    int sortCellCount() const;
    TVQFieldSetting *sortCellAt(int position) const;
    QVector<TVQSortField> sortKeyFields() const;
    bool buildSortKeys(int column, bool ascending);
    int sortKindOf(const XKQFieldSetting *cell, const TVQTable &table) const;
    QVector<TVQSortRow> collectSortRows();
    // Adds the current sort keys' values to the rows as one more column's sort.
    void addSortLevel(QVector<TVQSortRow> &rows);
    void orderFirstView(QVector<TVQSortRow> &rows);
    TVQFieldSetting *fieldSettingOfFirstTable(int column) const;

    // Writing.
    bool writeCell(const Cell &cell, int column, const TVQField &target, const QVariant &value);
    QVariant savedValue(const Cell &cell, int column, const TVQField &target,
                        const QVariant &value);
    // Tells the edit-error handlers, or else the prompt, why a write was refused.
    void refuseEdit(const Cell &cell, int column, const TVQField &target, const QString &message,
                    int code = -1);

    TVQGridSetting *m_setting = nullptr;
    QString m_settingFileName;
    bool m_settingLoaded = false;
    quint64 m_rowNodesGeneration = 0;
    QVector<int> m_columnMap;
    int m_dataColumnCount = 0;
    TVQCustomRowNodeVector m_shownRows;
    std::vector<std::unique_ptr<TVQCellFieldTrigger>> m_fieldTriggers;
    std::unordered_map<const TVQCustomRowNode *, MacroTriggers> m_macroTriggers;
    TVQGridSortState m_sort;
    // The cell whose display value is being computed: "@CellValue" inside it is empty.
    const TVQCustomRowNode *m_evaluatingNode = nullptr;
    int m_evaluatingColumn = -1;
    // The total row rewriteTotalRow works on, and the aggregates it found for names so far.
    TVQCustomRowNode *m_rewritingRow = nullptr;
    QHash<QString, QString> m_rewrittenNames;
};
