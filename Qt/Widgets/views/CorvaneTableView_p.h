#pragma once

#include "CorvaneAbstractItemView_p.h"
#include "CorvaneBorderArea.h"
#include "CorvaneSpanCollection.h"
#include "CorvaneTableTreeState.h"
#include "CorvaneTableView.h"

#include <QColor>
#include <QMap>
#include <QPersistentModelIndex>
#include <QPointer>

#include <memory>

class CorvaneHeaderView;
class GCustomCommentFrame;
class GInfoFrame;
class QPushButton;
class QAbstractButton;

// The table's private data; the filter and footer views derive theirs from it.
class CorvaneTableViewPrivate : public CorvaneAbstractItemViewPrivate
{
public:
    // The view's row and column selection, for code that holds only the private data.
    void _q_selectRow(int row);
    void _q_selectColumn(int column);
    void _q_selectRows(int left, int top, int right, int bottom);
    void _q_selectColumns(int left, int top, int right, int bottom);

    CorvaneTableView *view = nullptr; // the view that owns this data
    QPointer<CorvaneHeaderView> horizontalHeader;
    QPointer<CorvaneHeaderView> verticalHeader;
    QAbstractButton *cornerWidget = nullptr;
    CorvaneSpanCollection spans;
    bool showGrid = true;
    Qt::PenStyle gridStyle = Qt::SolidLine;
    int fixedRowCount = 0;
    int fixedColCount = 0;
    int gridLineWidth = 1;
    QColor gridColor{192, 192, 192};
    bool ownGridLineColor = false; // gridColor draws the grid also without the custom grid
    QColor borderColor{Qt::black};
    bool showHorizontalLines = true;
    bool showVerticalLines = true;
    bool useCustomGrid = false;
    bool showSelectionFrame = false;
    bool rangeMoveEnabled = false;
    bool highlightCurrentRow = false;
    bool showCurrentRowLines = false;
    bool keepInactiveHighlight = false;
    bool showOuterLines = true;
    bool geometryRecursionBlock = false;
    bool allowCopy = false;
    bool allowPaste = false;
    bool paperMode = false;
    bool showResizeTip = true;
    bool showPlaceholderRow = false;
    int lastResizeState = 0;
    bool columnFitBusy = false;
    int pendingColumnWidth = 0;
    // Resized sections waiting for the one geometry update and repaint of the next pass.
    int columnResizeTimerID = 0;
    int rowResizeTimerID = 0;
    QVector<int> columnsToUpdate;
    QVector<int> rowsToUpdate;
    GInfoFrame *resizeTip = nullptr; // child of the view
    int resizeTipStart = 0;
    QMap<QPersistentModelIndex, QPointer<GCustomCommentFrame>> commentFrames;
    bool showEllipsisButton = false;
    QPushButton *ellipsisButton = nullptr; // child of the view, made on first use
    bool fillWithEditData = true;
    bool sortingEnabled = false;
    bool allowCellBorderResize = false;
    QPoint borderPressPosition; // viewport point where a border drag started
    bool allowSelectRow = true;
    bool allowSelectColumn = true;
    bool sectionSelecting = false;
    bool committing = false;   // the open editor's value is being committed
    bool commitAllowed = true; // false after a refused commit, until one is accepted or a reset
    int rowSectionAnchor = -1;
    int columnSectionAnchor = -1;
    // The visual cell (column, row) the keys last moved to. Inside a merged cell it remembers
    // the column (row) the cursor came in by, so that the next move goes on from there.
    QPoint visualCursor{-1, -1};
    int fillDirection = 0;
    // A fill or move drag, in visual positions (columns as x, rows as y).
    QRect rangeSource{QPoint(0, 0), QPoint(-1, -1)};
    QRect rangeTarget{QPoint(0, 0), QPoint(-1, -1)};
    QRect dropRect{QPoint(0, 0), QPoint(-1, -1)};
    QRect previousDropRect{QPoint(0, 0), QPoint(-1, -1)};
    // The rectangle the paint pass is painting.
    QRect dirtyArea{QPoint(0, 0), QPoint(-1, -1)};
    CorvaneBorderArea borderArea; // where the grid lines of the pass may paint
    int targetRow = -1;
    int targetColumn = -1;
    // Column lists handed over by the view's clients; the view owns them.
    std::unique_ptr<GIntList> fitColumns;
    std::unique_ptr<GIntList> contentWidthColumns;
    std::unique_ptr<GIntList> autoHeightColumns;
    CorvaneTableTreeState tree;
    // Room the filter row takes under the column header and the footer strip under the cells.
    int bandAbove = 0;
    int bandBelow = 0;

    // Logical sections on screen up to the pixel `end`: the frozen ones, then the scrollable
    // ones from the first shown. Sections scrolled out under the frozen ones are left out.
    // Sets, resizes or (1 x 1 at an anchor) removes a span; a span over another one's cells,
    // a single cell without a span and an empty size are refused with a warning.
    bool setSpan(int row, int column, int rowSpan, int columnSpan);

    static QVector<int> shownSections(const CorvaneHeaderView *header, int frozenCount, int end);
};
