#pragma once

#include "CorvaneAbstractItemView.h"
#include "CorvaneHeaderView.h"
#include "GIntList.h"

class CorvaneSpanCollection;
class CorvaneTableViewPrivate;
class CorvaneTreeDrawInfo;

// The program's grid: a table on the abstract item view with frozen rows and columns that do
// not scroll, merged cells (spans), thick cell borders read from the model, a comment mark, a
// selection frame with a fill handle and painting of every cell through the item delegate.
class CorvaneTableView : public CorvaneAbstractItemView
{
    Q_OBJECT
    Q_PROPERTY(bool showGrid READ showGrid WRITE setShowGrid)
    Q_PROPERTY(Qt::PenStyle gridStyle READ gridStyle WRITE setGridStyle)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(int fixedRowCount READ fixedRowCount WRITE setFixedRowCount)
    Q_PROPERTY(int fixedColCount READ fixedColCount WRITE setFixedColCount)

public:
    // Roles the table reads besides Qt's.
    enum CellRole {
        WantedWidthRole = 260,
        CommentRole = 261,
        InnerMarginRole = 262,
        BorderWidthRole = 274
    };

    explicit CorvaneTableView(QWidget *parent = nullptr);
    ~CorvaneTableView() override;

    void setModel(QAbstractItemModel *model) override;
    void setSelectionModel(QItemSelectionModel *selectionModel) override;

    CorvaneHeaderView *horizontalHeader() const;
    CorvaneHeaderView *verticalHeader() const;
    virtual void setHorizontalHeader(CorvaneHeaderView *header);
    void setVerticalHeader(CorvaneHeaderView *header);

    bool showGrid() const;
    void setShowGrid(bool show);
    Qt::PenStyle gridStyle() const;
    void setGridStyle(Qt::PenStyle style);
    bool wordWrap() const;
    void setWordWrap(bool on);
    int fixedRowCount() const override;
    void setFixedRowCount(int count);
    int fixedColCount() const override;
    virtual void setFixedColCount(int count);
    int gridLineWidth() const;
    void setGridLineWidth(int width);
    QColor gridColor() const;
    virtual void setGridColor(const QColor &color);
    QColor borderColor() const;
    virtual void setBorderColor(const QColor &color);
    bool showHorizontalLines() const;
    void setShowHorizontalLines(bool show);
    bool showVerticalLines() const;
    void setShowVerticalLines(bool show);
    bool useCustomGrid() const;
    void setUseCustomGrid(bool on);
    bool showSelectionFrame() const override;
    void setShowSelectionFrame(bool show) override;
    bool rangeMoveEnabled() const override;
    void setRangeMoveEnabled(bool on) override;
    bool highlightCurrentRow() const;
    void setHighlightCurrentRow(bool on);
    bool showCurrentRowLines() const;
    void setShowCurrentRowLines(bool on);
    bool keepInactiveHighlight() const;
    void setKeepInactiveHighlight(bool on);
    bool showOuterLines() const;
    void setShowOuterLines(bool on);

    bool allowCopy() const;
    void setAllowCopy(bool on);
    bool allowPaste() const;
    void setAllowPaste(bool on);
    // Puts the selected block on the clipboard and returns its text (empty: nothing copied).
    QString copy();
    // Writes the clipboard's block into the cells from the selection's top-left corner.
    void paste();

    // Paper mode: dragging a column border trades width with the neighbouring column, so the
    // two keep their total; every column's new width goes to role 260 of row 0.
    bool paperMode() const;
    void setPaperMode(bool on);
    bool showResizeTip() const;
    void setShowResizeTip(bool on);

    // Column lists for automatic sizing; the view takes them over. Handing over the list it
    // already holds changes nothing.
    void setFitColumns(GIntList *columns);
    void setContentWidthColumns(GIntList *columns);
    void setAutoHeightColumns(GIntList *columns);
    const GIntList *fitColumns() const;
    const GIntList *contentWidthColumns() const;
    const GIntList *autoHeightColumns() const;

    // Merged cells, in logical rows and columns of the model.
    void setSpan(int row, int column, int rowSpan, int columnSpan);
    int rowSpan(int row, int column) const;
    int columnSpan(int row, int column) const;
    void clearSpans();
    const CorvaneSpanCollection &spans() const;

    // Tree mode shows a tree-shaped model as rows that indent, expand and collapse; grouping
    // mode groups a flat model's rows by the columns dragged onto the group header.
    bool isTreeMode() const;
    void setTreeMode(bool on);
    bool isGroupMode() const;
    void setGroupMode(bool on);
    CorvaneTreeDrawInfo *treeDrawInfo() const;
    int treeColumn() const;
    int treeLineStyle() const;
    void setTreeLineStyle(int style);
    bool treeSelectsDescendants() const;
    void setTreeSelectsDescendants(bool on);
    // The application's model behind the tree and group proxies; null in plain mode.
    QAbstractItemModel *dataModel() const;
    QModelIndex dataIndex(const QModelIndex &viewIndex) const;
    virtual QModelIndex viewIndexOf(const QModelIndex &dataIndex) const;
    QModelIndex currentDataIndex() const;
    void expandRow(int row, bool notify = true);
    void collapseRow(int row, bool notify = true);
    void expandAll();
    void collapseAll();
    bool isRowExpanded(int row) const;
    // Width of the tree decoration in front of a cell's content.
    int treeIndentWidth(int row, int column) const;
    // Whether a filter row or a footer strip is shown (grouping is refused then).
    virtual bool filterVisible() const { return false; }
    virtual bool footerVisible() const { return false; }

    int rowViewportPosition(int row) const;
    int columnViewportPosition(int column) const;
    int rowAt(int y) const;
    int columnAt(int x) const;
    int rowHeight(int row) const;
    int columnWidth(int column) const;
    void setRowHeight(int row, int height);
    void setColumnWidth(int column, int width);
    bool isRowHidden(int row) const;
    bool isColumnHidden(int column) const;
    void setRowHidden(int row, bool hide);
    void setColumnHidden(int column, bool hide);
    int lastVisibleRow() const;
    int lastVisibleColumn() const;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

    // Whether the selection with this bounding range of visual cells shows its frame and can
    // be filled by dragging the handle.
    virtual bool canFillRange(const QRect &visualRange) const;
    // One border line of a cell: side 1 the bottom, side 2 the right line.
    virtual void drawCellBorder(QPainter *painter, const QPoint &offset, const QRegion &area,
                                int width, const QModelIndex &cell, int side);

    void updateCell(const QModelIndex &index);
    void updateRow(int row);
    void updateColumn(int column);
    void updateAll();

public slots:
    void setCurrentIndex(int row, int column);
    // In tree mode the tree decides which rows are hidden.
    void hideRow(int row)
    {
        if (!isTreeMode() && !isGroupMode())
            setRowHidden(row, true);
    }
    void showRow(int row) { setRowHidden(row, false); }
    void hideColumn(int column) { setColumnHidden(column, true); }
    void showColumn(int column) { setColumnHidden(column, false); }
    // Renders the grid onto another device.
    void paintTo(QPainter &painter, const QRegion &drawRegion);
    void reBuildTree();
    void groupChanged(const QVector<int> &newGroup);

signals:
    void expanded(int row);
    void collapsed(int row);
    void columnNewWidths(GIntList *newWidths);
    void enableFitColWidths(bool enable);
    void onVerticalScrollbarValueChanged(int value);
    void onHorizontalScrollbarValueChanged(int value);

protected:
    explicit CorvaneTableView(CorvaneTableViewPrivate *d, QWidget *parent);

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    QRegion currentRegion(const QModelIndex &index) const override;
    QStyleOptionViewItem viewOptions() const override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Paints one cell (or span) with the selection, hover, focus and comment mark.
    virtual void drawCell(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index);
    virtual void rowExpandChanged(int row, bool expanded, bool notify);
    // A press on an expand box; true when the press is consumed.
    virtual bool treeBoxPressed(const QPoint &point);
    int treeBoxRowAt(const QPoint &point) const;
    QRect expandBoxRect(int row) const;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;

protected slots:
    void updateGeometries() override;
    void verticalScrollbarValueChanged(int value) override;
    void horizontalScrollbarValueChanged(int value) override;
    void rowCountChanged(int oldCount, int newCount);
    void columnCountChanged(int oldCount, int newCount);
    void rowResized(int row, int oldHeight, int newHeight);
    virtual void columnResized(int column, int oldWidth, int newWidth);
    void rowMoved(int row, int oldIndex, int newIndex);
    void columnMoved(int column, int oldIndex, int newIndex);
    virtual void sectionResizing(const QPoint &mousePosition, Qt::Orientation direction,
                                 CorvaneHeaderView::ResizeState state);

private:
    CorvaneTableViewPrivate *tableData() const;
    void showModel(QAbstractItemModel *model);
    void installLayers(QAbstractItemModel *applicationModel);
    bool setRowExpanded(int row, bool expand, bool notify);
    void setAllRowsExpanded(bool expand);
    bool treeDecorates(const QModelIndex &index) const;
    // Draws a tree-column cell with its decoration; returns the content rectangle.
    QRect drawTreeCell(QPainter *painter, const QStyleOptionViewItem &option,
                       const QModelIndex &index);
    void drawExpandBox(QPainter *painter, const QRect &box, bool expanded,
                       const QStyleOptionViewItem &option) const;
    void drawBranchIndicator(QPainter *painter, const QRect &strip, const QModelIndex &index) const;
    void initialize();
    void connectSpanUpdates(QAbstractItemModel *model, bool on);
    QRect spanRect(int top, int left, int bottom, int right) const;
    int cellBorderWidth(const QModelIndex &index, bool rightSide, bool thickOnly) const;
    struct PaintedCells;
    void paintPass(QPainter &painter, const QRegion &region);
    QRegion paintSpans(QPainter &painter, const QStyleOptionViewItem &option, const QRect &area,
                       PaintedCells &cells);
    void paintCells(QPainter &painter, const QStyleOptionViewItem &option, PaintedCells &cells);
    void paintBorders(QPainter &painter, const QPen &gridPen, const QRect &area,
                      const QRegion &remaining, const PaintedCells &cells);
    void paintSelectionFrame(QPainter &painter, const QRect &area);
    QRect selectionVisualRange() const;
    void doThePaperColumnResized(int column, int oldWidth, int newWidth);
    int scrollValueFor(Qt::Orientation orientation, int logical, int cellExtent, ScrollHint hint);
};
