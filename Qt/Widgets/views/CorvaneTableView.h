#pragma once

#include "CorvaneAbstractItemView.h"
#include "CorvaneHeaderView.h"
#include "CorvaneSpanCollection.h"
#include "GIntList.h"

#include <QPointer>

class GCustomCommentFrame;
class GInfoFrame;
class QPushButton;
class GTableCornerbutton;
class CorvaneTableViewPrivate;
class CorvaneGroupModel;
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
    Q_PROPERTY(bool sortingEnabled READ isSortingEnabled WRITE setSortingEnabled)
    Q_PROPERTY(bool cornerButtonEnabled READ isCornerButtonEnabled WRITE setCornerButtonEnabled)

public:
    // Roles the table reads besides Qt's.
    enum CellRole {
        WantedWidthRole = 260,
        CommentRole = 261,
        InnerMarginRole = 262,
        MinimumHeightRole = 267,
        MergeKeyRole = 268,
        BorderWidthRole = 274
    };

    // States of the view beyond the abstract view's: dragging the fill handle, the selection
    // border, a cell border.
    enum TableState { RangeFillingState = 7, RangeMovingState = 8, CellBorderResizingState = 9 };

    explicit CorvaneTableView(QWidget *parent = nullptr);
    ~CorvaneTableView() override;

    void setModel(QAbstractItemModel *model) override;
    // Wraps the application's model in the proxies the tree and grouping modes need and shows
    // the top one; the mode switches install through it too.
    virtual void installModel(QAbstractItemModel *applicationModel);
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
    // The grid lines' colour, also while the custom grid is off (the style's colour is used
    // until one is given); it is the custom grid's colour as well and reaches both headers.
    virtual void setGridLineColor(const QColor &color);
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
    // Only while the custom grid is on: the colour reaches both headers, then the view.
    void setBackgroundColor(const QColor &color) override;
    bool isCornerButtonEnabled() const;
    void setCornerButtonEnabled(bool enabled);
    // Options handed to both headers: the gradient of their coloured sections, the
    // highlighting of the sections of selected cells, resizing by the guide line, and section
    // lines drawn in the view's grid colour and width.
    void setHeaderGradient(bool on);
    bool highlightSections() const;
    void setHighlightSections(bool on);
    void setDeferredSectionResize(bool on);
    void setHeaderUseGridColor(bool on);

    // Sorting by the column header: a press sorts instead of selecting the column.
    bool isSortingEnabled() const;
    void setSortingEnabled(bool enable);
    // Whether presses on the row and column headers select rows and columns.
    bool allowSelectRow() const;
    void setAllowSelectRow(bool on);
    bool allowSelectColumn() const;
    void setAllowSelectColumn(bool on);
    // Set while the selection came from the headers, cleared by a rectangle selection.
    bool sectionSelecting() const;
    // Editing: a commit or close the onCommitEditor or onCloseEditor handler refuses keeps the
    // editor open and blocks mouse presses until a value is accepted or the view is reset.
    bool commitAllowed() const override;
    void setCommitAllowed(bool allowed) override;
    // True while the open editor's value is being committed.
    bool committing() const;
    // Whether the cell (row, column) of the view's model maps to a data cell the default
    // delegate lets the user edit.
    bool isCellEditable(int row, int column) const;
    // Inserts count rows before the lower of the first and last selected rows.
    void insertRowsAtSelection(int count);
    GTableCornerbutton *cornerButton() const;
    // Whether rows and columns can be resized by dragging their borders inside the table.
    bool allowCellBorderResize() const;
    void setAllowCellBorderResize(bool on);

    // Editable comment frames of cells (role 261): created on first use, following their cells
    // when the table scrolls or its layout changes, writing every edit back.
    GCustomCommentFrame *cellCommentFrame(const QModelIndex &index, bool create);
    GCustomCommentFrame *setCellComment(const QModelIndex &index, const QString &text);
    GCustomCommentFrame *showCellComment(const QModelIndex &index);
    bool isCellCommentVisible(const QModelIndex &index);
    GCustomCommentFrame *setCellCommentVisible(const QModelIndex &index, bool visible);
    void showAllCellComments(bool visible);
    void removeCellComment(const QModelIndex &index);
    // A small button under the last row at the right end of the last column.
    bool showEllipsisButton() const;
    void setShowEllipsisButton(bool show);
    QPushButton *ellipsisButton() const;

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
    // An empty row band is painted when every row is hidden.
    bool showPlaceholderRow() const;
    void setShowPlaceholderRow(bool on);
    // The tip that shows a dragged border's distance in pixels and millimetres; null before
    // the first drag.
    const GInfoFrame *resizeTip() const;
    QString resizeTipText(int size, Qt::Orientation direction) const;

    // Column lists for automatic sizing; the view takes them over. Handing over the list it
    // already holds changes nothing.
    void setFitColumns(GIntList *columns);
    void setContentWidthColumns(GIntList *columns);
    void setAutoHeightColumns(GIntList *columns);
    const GIntList *fitColumns() const;
    const GIntList *contentWidthColumns() const;
    const GIntList *autoHeightColumns() const;

    // Content sizes of the shown cells (frozen and scrolled into view; hidden ones left out).
    int sizeHintForRow(int row) const override;
    int sizeHintForColumn(int column) const override;
    // One byte of the cell's inner margins (role 262): sides 0 and 1 horizontal, 2 and 3
    // vertical.
    int cellMargin(const QModelIndex &index, int side) const;
    // Sizes the automatic rows, content-width and fitted columns of the shown part, reports the
    // shown rows and merges cells by their merge keys. Runs after scrolling, resizing, showing.
    virtual void refreshLayoutCache();
    // Merges neighbouring shown cells that carry the same non-zero merge key (role 268).
    // Spans set with setSpan stay.
    void refreshMergedSpans();
    // Scales both headers' fonts and sections and the delegate's cell fonts.
    void setZoomFactor(double factor);

    // Range fill and move. A fill reads the edit values (or the display values) of the block
    // and repeats them over the rows (direction 0), the columns (1) or either way (other);
    // read-only cells are never written.
    bool fillWithEditData() const;
    void setFillWithEditData(bool on);
    int fillDirection() const;
    void setFillDirection(int direction);
    // The dragged block and the cells a fill writes or a move covers, in visual positions
    // (columns as x, rows as y).
    QRect rangeSource() const;
    QRect rangeTarget() const;
    // Sets the target of a fill from the block and the cell under the mouse; returns both.
    QRect fillTargetRange();
    // The model's indexes of the cells in the rectangle of visual positions, row by row.
    QModelIndexList indexesInRect(const QRect &cells) const;
    // Offers the fill through the two rangeFill signals, then fills unless one handled it.
    virtual void fillRange(QRect src, QRect dest);

    // Merged cells, in logical rows and columns of the model. A span never overlaps another:
    // such a span, a single cell without a span and a size of 0 are refused with a warning;
    // 1 x 1 at a span's anchor removes that span; a negative argument changes nothing.
    void setSpan(int row, int column, int rowSpan, int columnSpan);
    // The top-left cell of the span covering the cell; invalid when none does.
    QModelIndex spanAnchorIndex(int row, int column) const;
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
    // Installs a draw info made elsewhere when the view has none; the view takes it over and
    // fills it from its model.
    void setTreeDrawInfo(CorvaneTreeDrawInfo *info);
    int treeColumn() const;
    int treeLineStyle() const;
    void setTreeLineStyle(int style);
    bool treeSelectsDescendants() const;
    void setTreeSelectsDescendants(bool on);
    // The application's model behind the tree and group proxies; null in plain mode.
    QAbstractItemModel *dataModel() const;
    // Stores the model dataModel answers and changes nothing else: the mode switches use it.
    void setDataModel(QAbstractItemModel *model);
    QModelIndex dataIndex(const QModelIndex &viewIndex) const;
    virtual QModelIndex viewIndexOf(const QModelIndex &dataIndex) const;
    QModelIndex currentDataIndex() const;
    void expandRow(int row, bool notify = true);
    void collapseRow(int row, bool notify = true);
    void expandAll();
    void collapseAll();
    bool isRowExpanded(int row) const;
    // Width of the tree decoration in front of a cell's content; column is a visual column.
    // fromModel: the room the content's size hint adds (10 x level + 20), the level as the tree
    // proxy gives it.
    int treeIndentWidth(int row, int column, bool fromModel = false) const;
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
    int firstVisibleRow() const;
    int firstVisibleColumn() const;
    // The same queries by visual position; positions are in viewport coordinates.
    int visualRowAt(int y) const;
    int visualColumnAt(int x) const;
    int visualRowPosition(int visualRow) const;
    int visualColumnPosition(int visualColumn) const;
    int visualRowHeight(int visualRow) const;
    int visualColumnWidth(int visualColumn) const;
    // The area of the frozen columns (rows) added to the region; false when none is frozen.
    bool frozenColumnsRegion(QRegion &region) const;
    bool frozenRowsRegion(QRegion &region) const;
    // The frozen rows' height and the frozen columns' width; an output stays as it was where
    // nothing is frozen.
    void frozenExtents(int *frozenHeight, int *frozenWidth) const;
    // The part of the viewport right of the frozen columns (horizontal) or below the frozen
    // rows (vertical).
    QRect scrollableRect(Qt::Orientation orientation) const;
    // Between a cell named by its visual row and column and the same cell by its logical
    // ones, under the cell's parent.
    QModelIndex logicalCellIndex(const QModelIndex &visualCell) const;
    QModelIndex visualCellIndex(const QModelIndex &cell) const;
    // The cell at (row y, column x) of the point, or at the bottom-right corner of the
    // rectangle.
    QModelIndex indexAtCell(const QPoint &cell) const;
    QModelIndex indexAtCellCorner(const QRect &cells) const;
    // Swaps first and last when asked; -1 stands for the first or the last column.
    void normalizeColumnRange(bool swap, int &first, int &last) const;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

    // Whether the selection with this bounding range of visual cells shows its frame and can
    // be filled by dragging the handle.
    virtual bool canFillRange(const QRect &visualRange) const;
    // The width of the cell's right (or bottom) border from role 274; with thickOnly, 0 unless
    // it is wider than the grid line.
    int cellBorderWidth(const QModelIndex &index, bool rightSide, bool thickOnly) const;
    // The rectangle the paint pass is painting, the header's visual section at its bottom (the
    // last one when none lies there), and the rectangle cut to a bottom and right edge (the new
    // right edge is returned).
    QRect dirtyArea() const;
    int visualIndexAtDirtyBottom(const CorvaneHeaderView *header) const;
    int clipDirtyArea(int bottom, int right);
    // One border line of a cell: side 1 the bottom, side 2 the right line.
    virtual void drawCellBorder(QPainter *painter, const QPoint &offset, const QRegion &area,
                                int width, const QModelIndex &cell, int side);

    void updateCell(const QModelIndex &index);
    void updateRow(int row);
    void updateColumn(int column);
    void updateAll();
    // Repaints the row header's viewport (0), the column header's (1) or both (2).
    void updateHeaderViewports(int which);

public slots:
    // Opens the editor unless the delegate gives the cell no editor or a check box.
    void edit(const QModelIndex &index) override;
    // A reset lets the next commit through again.
    void doReset() override;
    // After a reset the automatic sizes, merged cells and shown rows are worked out again.
    void afterReset() override;
    // Both headers show the rows and columns under the new root.
    void setRootIndex(const QModelIndex &index) override;
    // The row header's offset follows the vertical scroll bar again.
    void doItemsLayout() override;
    // An index of the application's model is shown through the tree and group proxies first.
    void setCurrentIndex(const QModelIndex &index) override;
    void setCurrentIndex(int row, int column);
    // In tree mode the tree decides which rows are hidden.
    void hideRow(int row)
    {
        if (!isTreeMode() && !isGroupMode())
            verticalHeader()->hideSection(row);
    }
    void resizeRowToContents(int row);
    void resizeColumnToContents(int column);
    void resizeRowsToContents();
    void resizeColumnsToContents();
    void onScrolled(int offset);
    void sortByColumn(int column);
    void sortByColumn(int column, Qt::SortOrder order);
    void selectRow(int row);
    void selectColumn(int column);
    void selectRows(int start, int end);
    void selectColumns(int start, int end);
    void showRow(int row) { verticalHeader()->showSection(row); }
    void hideColumn(int column);
    void showColumn(int column);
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
    void onEllipsisButtonClick();
    void rangeFill(QRect src, QRect dest, bool &handled);
    void rangeFill(QModelIndexList src, QModelIndexList dest, int rowCount, int columnCount,
                   bool &handled);

protected:
    CorvaneTableView(CorvaneTableViewPrivate &d, QWidget *parent);
    using CorvaneAbstractItemView::edit;

    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void selectIndex(const QModelIndex &oldIndex, const QModelIndex &newIndex,
                     QItemSelectionModel::SelectionFlags command) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    QRegion currentRegion(const QModelIndex &index) const override;
    QStyleOptionViewItem viewOptions() const override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent *event) override;
    // Whether the current row has rows below it (asked through XKQEvent).
    virtual bool currentRowHasChildren() const;
    void showEvent(QShowEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    // A fill or move drag follows the cursor while the view scrolls under it.
    void autoScrolled(const QPoint &cursor) override;
    void resizeEvent(QResizeEvent *event) override;
    // Hooks for derived views: the data indexes (the application's model, behind the tree and
    // group proxies) of column 0 of the shown rows after every layout refresh; a row or column
    // the user resized.
    virtual void visibleRowsChanged(const QModelIndexList &rows) { Q_UNUSED(rows); }
    // The data indexes of the new and the previous current cell, after every change.
    virtual void currentDataChanged(const QModelIndex &current, const QModelIndex &previous)
    {
        Q_UNUSED(current);
        Q_UNUSED(previous);
    }
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    virtual void rowHeightChanged(int row, int height)
    {
        Q_UNUSED(row);
        Q_UNUSED(height);
    }
    virtual void columnWidthChanged(int column, int width)
    {
        Q_UNUSED(column);
        Q_UNUSED(width);
    }
    // Paints one cell (or span) with the selection, hover, focus and comment mark.
    virtual void drawCell(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index);
    // The background of the band shown when every row is hidden.
    virtual void drawPlaceholderRow(QPainter *painter, const QStyleOptionViewItem &option);
    // The part of the viewport that resized columns repaint: from the leftmost of them to the
    // right edge (right to left: from the left edge to the rightmost one's right edge), or all
    // of it when spans exist.
    QRect resizedColumnsArea(const QVector<int> &columns) const;
    virtual void rowExpandChanged(int row, bool expanded, bool notify);
    // A press on an expand box; true when the press is consumed.
    virtual bool treeBoxPressed(const QPoint &point);
    int treeBoxRowAt(const QPoint &point) const;
    // Appends, for each tree row from first's row to last's, the block from the row to its
    // last descendant between the two cells' columns: for every row with allSubtrees, else for
    // the collapsed rows only (so their hidden descendants are covered). Overlapping and
    // touching blocks are merged, so no cell is in two of them.
    void subtreeSelectionRanges(const QModelIndex &first, const QModelIndex &last,
                                QItemSelection &ranges, bool allSubtrees) const;
    QRect expandBoxRect(int row) const;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;

protected slots:
    void updateGeometries() override;
    void commitData(QWidget *editor) override;
    void checkCommitData(QWidget *editor, bool &canCloseEditor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void resetCommentPosition(bool isMove = false, int dx = 0, int dy = 0);
    // Extend the row or column selection without a new anchor (the headers' sectionEntered);
    // a multi-row header's span presses select its rows or columns.
    void _q_selectRow(int row);
    void _q_selectColumn(int column);
    void _q_selectRows(int left, int top, int right, int bottom);
    void _q_selectColumns(int left, int top, int right, int bottom);
    void verticalScrollbarValueChanged(int value) override;
    void horizontalScrollbarValueChanged(int value) override;
    void rowCountChanged(int oldCount, int newCount);
    void columnCountChanged(int oldCount, int newCount);
    void rowResized(int row, int oldHeight, int newHeight, bool isManual = false);
    virtual void columnResized(int column, int oldWidth, int newWidth, bool isManual = false);
    // A row or column that a span covers, or that would land on one, does not move.
    void canRowMoved(int from, int to, bool &canMove);
    void canColumnMoved(int from, int to, bool &canMove);
    void rowMoved(int row, int oldIndex, int newIndex);
    void columnMoved(int column, int oldIndex, int newIndex);
    virtual void sectionResizing(const QPoint &mousePosition, Qt::Orientation direction,
                                 CorvaneHeaderView::ResizeState state);

private slots:
    void _q_updateSpanInsertedRows(const QModelIndex &parent, int start, int end);
    void _q_updateSpanInsertedColumns(const QModelIndex &parent, int start, int end);
    void _q_updateSpanRemovedRows(const QModelIndex &parent, int start, int end);
    void _q_updateSpanRemovedColumns(const QModelIndex &parent, int start, int end);
    // A multi-row column header lays its spans out again after a section the user resized.
    void _q_updateHorizonMultiHeaderView(int logicalIndex, int oldSize, int newSize,
                                         bool isManual = false);
    // Writes the text of the comment frame that sent it into its cell.
    void writeComment(const QString &value);
    // No hover comment over a cell whose editable comment is open.
    void onDrawComment(const QModelIndex &index, bool &canShow);

private:
    friend class CorvaneTableViewPrivate; // forwards its selection slots to the view
    CorvaneTableViewPrivate *tableData() const;
    void showModel(QAbstractItemModel *model);
    void revertOpenEditor();
    CorvaneGroupModel *newGroupModel(QAbstractItemModel *source);
    static void takeHeaderLook(const CorvaneHeaderView *from, CorvaneHeaderView *to);
    bool adoptHeader(QPointer<CorvaneHeaderView> &slot, CorvaneHeaderView *header, int fixedCount);
    // Visual rectangles (columns by rows) of the spans sharing a cell with a visual block.
    QList<QRect> spansTouching(const QRect &block) const;
    void connectHeader(CorvaneHeaderView *header);
    void repaintHeaders();
    void relayoutColumnSpans();
    CorvaneTreeDrawInfo *treeModeDrawInfo() const;
    bool setRowExpanded(int row, bool expand, bool notify);
    bool changeRowExpansion(int row, bool expand, bool notify);
    void setAllRowsExpanded(bool expand);
    bool treeDecorates(const QModelIndex &index) const;
    // The tree level of the row when the visual column is the tree column in tree mode, else -1.
    int treeColumnLevel(int row, int column) const;
    // Room a content size hint of a tree-column cell adds for its indentation and box.
    int treeContentIndent(int row, int column) const;
    int treeModelIndent(int row, int column) const;
    // Draws a tree-column cell with its decoration; returns the content rectangle.
    QRect drawTreeCell(QPainter *painter, const QStyleOptionViewItem &option,
                       const QModelIndex &index);
    void drawExpandBox(QPainter *painter, const QRect &box, bool expanded,
                       const QStyleOptionViewItem &option) const;
    void drawBranchIndicator(QPainter *painter, const QRect &strip, const QModelIndex &index) const;
    void initialize();
    // The open editor's index when its value may be committed now, else an invalid index.
    QModelIndex committableIndexOf(QWidget *editor) const;
    // Offers the editor's value to the commit (or close) handlers; returns their answer.
    bool offerEditorValue(QWidget *editor, const QModelIndex &index, bool forClose, bool answer);
    void refuseCommit(QWidget *editor);
    void focusOpenEditor();
    // Whether a press must be ignored because the open editor holds a refused value.
    bool pressBlockedByEditor(QMouseEvent *event);
    void answerTreeRequest(QEvent *event);
    void connectSpanUpdates(QAbstractItemModel *model, bool on);
    void updateSpans(const QModelIndex &parent, void (CorvaneSpanCollection::*update)(int, int),
                     int start, int end, bool comments);
    void updateHeaderSection(CorvaneHeaderView *header, int section);
    void refuseMoveAcrossSpans(Qt::Orientation orientation, int from, int to, bool &canMove);
    // The view's index of an index of the application's model (through both proxies while
    // grouping); the view's own indexes stay as they are.
    QModelIndex shownIndexOf(const QModelIndex &index) const;
    // The span's cells that the model has: spans outlast a change of model or a reset, so one
    // set for a larger model may reach past the last row or column (or lie wholly past it,
    // leaving no cells).
    CorvaneSpanCollection::Span spanInModel(const CorvaneSpanCollection::Span &span) const;
    // The span's sections side by side on screen, and its rectangle in the viewport.
    QSize spanExtent(const CorvaneSpanCollection::Span &span) const;
    QRect visualSpanRect(const CorvaneSpanCollection::Span &span) const;
    struct PaintedCells;
    void paintPass(QPainter &painter, const QRegion &region);
    QRegion paintSpans(QPainter &painter, const QStyleOptionViewItem &option, const QRect &area,
                       PaintedCells &cells);
    void paintCells(QPainter &painter, const QStyleOptionViewItem &option, PaintedCells &cells,
                    int shift);
    void paintBorders(QPainter &painter, const QPen &gridPen, const QRegion &area,
                      const PaintedCells &cells);
    void paintSelectionFrame(QPainter &painter, const QRect &area);
    void paintOuterLines(QPainter &painter, const QPen &gridPen, const QRect &area);
    void paintCurrentRowLines(QPainter &painter, const QPen &gridPen, const QRect &area,
                              int gridSize);
    void paintDropIndicator(QPainter &painter);
    // Whether the row is drawn in the alternate colour: every second shown row, counted from
    // the top, so the stripes stay with their rows while the table scrolls.
    bool isAlternateRow(int row) const;
    void paintPlaceholderRow(QPainter &painter, const QStyleOptionViewItem &option,
                             const QPen &gridPen);
    QRect selectionVisualRange() const;
    bool trimHiddenEnds(QItemSelectionRange &range) const;
    void doThePaperColumnResized(int column, int oldWidth, int newWidth, bool isManual);
    bool showBorderCursor(const QPoint &point);
    Qt::Orientation borderDragOrientation() const;
    void startBorderDrag(QMouseEvent *event);
    bool trackBorderDrag(QMouseEvent *event);
    bool finishBorderDrag(QMouseEvent *event);
    bool isCheckBoxCell(const QModelIndex &index) const;
    bool isBoolCell(const QModelIndex &index, int role) const;
    bool isHyperlinkCell(const QModelIndex &index) const;
    bool showHoverCursor(QMouseEvent *event);
    QRect checkBoxRect(const QModelIndex &index) const;
    void toggleCheckBox(const QModelIndex &index);
    QPoint commentAnchor(const QModelIndex &index) const;
    void placeEllipsisButton();
    void selectSections(Qt::Orientation orientation, int start, int end, bool anchor, bool range);
    QModelIndex indexAtVisual(int visualRow, int visualColumn) const;
    bool isCellWritable(const QModelIndex &index) const;
    QRect selectionCellsRect() const;
    bool isOnFillHandle(const QPoint &point) const;
    bool isOnSelectionBorder(const QPoint &point) const;
    bool startRangeDrag(const QPoint &point);
    bool trackRangeDrag(const QPoint &point);
    bool finishRangeDrag();
    void endRangeDrag();
    void selectVisualRange(const QRect &cells);
    void finishFill();
    void fillDefault(const QRect &src, const QRect &dest);
    QRect shiftedSource() const;
    QRect moveDropRect() const;
    void finishMove();
    void moveCells(const QRect &source, const QRect &target);
    void paintRangeOutline(QPainter &painter);
    bool showRangeCursor(const QPoint &point);
    static QCursor rangeCursor(const QString &resource, Qt::CursorShape fallback);
    QModelIndexList visibleRowIndexes() const;
    int wrappedTextHeight(const QModelIndex &index, int width) const;
    int autoCellHeight(int row, int column) const;
    void sizeRowsToAutoHeight();
    void sizeColumnsToContentWidth();
    GIntList fitColumnWidths(int resized);
    void paintResizeGuide(QPainter &painter);
    int scrollValueFor(Qt::Orientation orientation, int logical, int cellExtent, ScrollHint hint);
    // Puts the header's offset where its scroll bar's value says.
    void followScrollBar(Qt::Orientation orientation);
};
