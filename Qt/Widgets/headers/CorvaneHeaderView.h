#pragma once

#include "CorvaneAbstractItemView.h"

#include <functional>

class CorvaneHeaderViewPrivate;
class QStyleOptionHeader;

// The row or column header of the grids: sections with sizes, resize modes, a visual order and
// hidden marks; frozen leading sections that stay in place while the rest scrolls; a grid line
// width counted into every visible section; a least thickness (the draw width); a tree mode for
// the vertical header of tree grids; section colours, zoom and a deferred resize with a guide
// line.
class CorvaneHeaderView : public CorvaneAbstractItemView
{
    Q_OBJECT
    Q_PROPERTY(bool showSortIndicator READ isSortIndicatorShown WRITE setSortIndicatorShown)
    Q_PROPERTY(bool highlightSections READ highlightSections WRITE setHighlightSections)
    Q_PROPERTY(bool stretchLastSection READ stretchLastSection WRITE setStretchLastSection)
    Q_PROPERTY(
        bool cascadingSectionResizes READ cascadingSectionResizes WRITE setCascadingSectionResizes)
    Q_PROPERTY(int defaultSectionSize READ defaultSectionSize WRITE setDefaultSectionSize)
    Q_PROPERTY(int minimumSectionSize READ minimumSectionSize WRITE setMinimumSectionSize)
    Q_PROPERTY(Qt::Alignment defaultAlignment READ defaultAlignment WRITE setDefaultAlignment)

public:
    enum ResizeMode { Interactive = 0, Stretch = 1, Fixed = 2, ResizeToContents = 3, Custom = 2 };
    Q_ENUM(ResizeMode)
    enum ResizeState { ResizeStart = 0, Resizing = 1, ResizeEnd = 2 };
    Q_ENUM(ResizeState)

    explicit CorvaneHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~CorvaneHeaderView() override;

    Qt::Orientation orientation() const;

    // The hooks subclasses replace, declared together in one fixed order (a slot and a
    // protected one among them) so that their layout in the class stays stable.
    virtual int offset() const;
    virtual int length() const;
    // The thickness the owning table gives the header.
    virtual int drawWidth() const;
    virtual void resizeSection(int logicalIndex, int size, bool notify = true,
                               bool isManual = false);
    virtual void resizeSections(ResizeMode mode);
    virtual int count() const;
    virtual void setFixedSectionCount(int count);
public slots:
    virtual void setOffset(int offset);

public:
    virtual void hideSectionsFrom(int) {}

protected:
    virtual void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const;

public:
    virtual QSize sectionSizeFromContents(int logicalIndex) const;

    int sectionCount() const;
    int hiddenSectionCount() const;
    int visualIndex(int logicalIndex) const;
    int logicalIndex(int visualIndex) const;
    bool isSectionHidden(int logicalIndex) const;
    ResizeMode sectionResizeMode(int logicalIndex) const;
    bool sectionsMoved() const;
    bool sectionsHidden() const;
    int visualSectionSize(int visualIndex) const;
    int visualSectionPosition(int visualIndex) const;
    int sectionSize(int logicalIndex) const;
    int sectionPosition(int logicalIndex) const;
    int sectionViewportPosition(int logicalIndex) const;
    int visualIndexAt(int position) const;
    // The visual index at a viewport position where the sections are placed: unlike
    // visualIndexAt, a horizontal header in a right-to-left layout does not mirror it.
    int placedVisualIndexAt(int position) const;
    int logicalIndexAt(int position) const;
    int logicalIndexAt(int x, int y) const;
    int logicalIndexAt(const QPoint &pos) const;
    int sectionHandleAt(int position) const;
    int sectionVisibility(int logicalIndex) const;
    int frozenExtent() const;

    int fixedSectionCount() const;
    bool isTreeMode() const;
    void setTreeMode(bool on);
    bool showSectionNumbers() const;
    void setShowSectionNumbers(bool on);
    bool sectionsMovable() const;
    void setSectionsMovable(bool movable);
    bool sectionsClickable() const;
    void setSectionsClickable(bool clickable);
    bool highlightSections() const;
    void setHighlightSections(bool highlight);
    bool stretchLastSection() const;
    void setStretchLastSection(bool stretch);
    bool cascadingSectionResizes() const;
    void setCascadingSectionResizes(bool enable);
    int defaultSectionSize() const;
    void setDefaultSectionSize(int size);
    int minimumSectionSize() const;
    void setMinimumSectionSize(int size);
    Qt::Alignment defaultAlignment() const;
    void setDefaultAlignment(Qt::Alignment alignment);
    bool isSortIndicatorShown() const;
    void setSortIndicatorShown(bool show);
    int sortIndicatorSection() const;
    void setSortIndicatorSection(int section);
    Qt::SortOrder sortIndicatorOrder() const;
    void setSortIndicatorOrder(Qt::SortOrder order);
    void setSortIndicator(int logicalIndex, Qt::SortOrder order);
    void flipSortIndicator(int logicalIndex);
    int stretchSectionCount() const;
    bool reportAllResizes() const;
    void setReportAllResizes(bool on);
    bool drawSectionFrame() const;
    void setDrawSectionFrame(bool on);
    bool doubleClickEnabled() const;
    void setDoubleClickEnabled(bool on);
    bool boldHighlight() const;
    void setBoldHighlight(bool on);
    void setOneSpanPerSection(bool on);
    QPoint resizePosition() const;
    void setResizePosition(const QPoint &position);
    bool deferredSectionResize() const;
    void setDeferredSectionResize(bool on);
    int gridLineWidth() const;
    void setGridLineWidth(int width);
    QColor gridLineColor() const;
    void setGridLineColor(const QColor &color);
    bool gradient() const;
    void setGradient(bool on);
    // Section lines in the owning table's grid colour and width.
    bool useTableGrid() const;
    void setUseTableGrid(bool on);
    // The background of a section while the table's grid is used (-1: every section); an
    // invalid colour paints none.
    void setSectionColor(const QColor &color, int logicalIndex);
    bool isMoveIndicatorShown() const;

    QSize sizeHint() const override;
    int sectionSizeHint(int logicalIndex) const;

    void setSectionResizeMode(ResizeMode mode);
    void setSectionResizeMode(int logicalIndex, ResizeMode mode);
    void setVisualSectionResizeMode(int visualIndex, ResizeMode mode);
    void setSectionHidden(int logicalIndex, bool hide, bool keepSize = false);
    // Hides or shows many sections at once: one position rebuild and one geometry change
    // instead of a resize signal per section (trees expand and collapse thousands of rows).
    void setSectionsHidden(const QVector<int> &logicalIndexes, bool hide);
    void hideSection(int logicalIndex) { setSectionHidden(logicalIndex, true); }
    void showSection(int logicalIndex) { setSectionHidden(logicalIndex, false); }
    void moveSection(int from, int to);
    void swapSections(int first, int second);
    // Back to the model's order: the sizes, modes and hidden marks stay where they are shown.
    // Nothing is repainted and no signal is sent.
    void resetSectionOrder();
    // Gives the sections at the visual positions first to last sizes adding up to totalSize.
    void setSectionRangeSize(int first, int last, int totalSize);
    void setZooming(bool on);
    void zoom(double factor);

    QByteArray saveState() const;
    bool restoreState(const QByteArray &state);

    void setModel(QAbstractItemModel *model) override;
    void doReset() override;
    void doItemsLayout() override;
    void resetSections();
    void initializeSections();
    void initializeSections(int start, int end);
    void setTreeSections(const QVector<int> &rows);
    void syncSectionCount();
    void resetSectionsShowing(const QVector<int> &sections);
    bool isSectionSelected(int section) const;
    bool sectionIntersectsSelection(int section) const;

    QRect visualRect(const QModelIndex &) const override { return QRect(); }
    void scrollTo(const QModelIndex &, ScrollHint) override {}
    QModelIndex indexAt(const QPoint &) const override { return QModelIndex(); }

public slots:
    void setOffsetToSectionPosition(int visualIndex);
    void setOffsetToLastSection();
    void headerDataChanged(Qt::Orientation orientation, int logicalFirst, int logicalLast);
    void setDrawWidth(int drawWidth);

signals:
    void sectionMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void sectionResized(int logicalIndex, int oldSize, int newSize, bool isManual = false);
    void sectionPressed(int logicalIndex);
    void sectionClicked(int logicalIndex);
    void sectionEntered(int logicalIndex);
    void sectionDoubleClicked(int logicalIndex);
    void sectionCountChanged(int oldCount, int newCount);
    void sectionHandleDoubleClicked(int logicalIndex);
    void sectionAutoResize(int logicalIndex, CorvaneHeaderView::ResizeMode mode);
    void geometriesChanged();
    void sortIndicatorChanged(int logicalIndex, Qt::SortOrder order);
    void scrolled(int offset);
    void drawWidthChanged(int newWidth);
    void canSectionMove(int from, int to, bool &canMove);
    void sectionResizing(QPoint &mousePosition, Qt::Orientation direction,
                         CorvaneHeaderView::ResizeState state);

protected slots:
    // Repaints the section's own band (the table repaints a row's or column's section with its
    // cells).
    void updateSection(int logicalIndex);
    void resizeSections();
    void sectionsInserted(const QModelIndex &parent, int logicalFirst, int logicalLast);
    void sectionsAboutToBeRemoved(const QModelIndex &, int, int) {}
    void updateGeometries() override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;
    void rowsInserted(const QModelIndex &, int, int) override {}
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private slots:
    void _q_sectionsRemoved(const QModelIndex &parent, int logicalFirst, int logicalLast);
    void _q_layoutAboutToBeChanged();

protected:
    CorvaneHeaderView(CorvaneHeaderViewPrivate *d, Qt::Orientation orientation,
                      QWidget *parent = nullptr);
    CorvaneHeaderViewPrivate *headerPrivate() const;

    void initStyleOption(QStyleOptionHeader *option) const;

    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

    QModelIndex moveCursor(CursorAction, Qt::KeyboardModifiers) override { return QModelIndex(); }
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &) const override { return true; }
    void setSelection(const QRect &, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void layoutChangedHandler() override;

    // Shared with the multi-row header.
    bool hasAutoResizeSections() const;
    void doDelayedResizeSections();
    void executePendingResize() const;
    int lastVisibleVisualIndex() const;
    bool allSectionsHidden() const;
    int modelSectionCount() const;
    int headerSectionPosition(int visual) const;
    int headerSectionSize(int visual) const;
    int pressPosition(const QMouseEvent *event) const;
    void clearSections();
    QRect frozenScrollArea() const;
    void paintHighlightedLabel(QPainter *painter, const QStyleOptionHeader &option,
                               int logicalIndex) const;
    // Left and right inset of a section's label inside the style's label rectangle.
    int labelMargin() const;
    // Icon, text colour and background of a section from the model's header data; the
    // option's rectangle must be set, the painter's brush origin follows it.
    void applySectionData(QStyleOptionHeader *option, QPainter *painter, int logicalIndex) const;
    // The same from any source of a section's roles.
    static void applySectionRoles(QStyleOptionHeader *option, QPainter *painter,
                                  const std::function<QVariant(int)> &data);
    void clearCascadingSections();

private:
    // The table repaints the section of a changed row or column.
    friend class CorvaneTableView;
    void initialize(Qt::Orientation orientation);
    int indexAtPosition(int position, bool mirrored) const;
    void resizeSectionsWith(ResizeMode globalMode, bool useGlobalMode);
    void cascadingResize(int visual, int newSize, bool isManual);
    // The steps before a section takes a new size; false when the size does not change.
    bool beginResize(int visual, int oldSize, int size);
    void resizeVisual(int visual, int size, bool isManual);
    void emitResizedRange(int logicalIndex, int oldSize, int size, bool notify, bool isManual);
    void setHiddenBit(int visual, bool hidden);
    void insertSectionRange(int first, int count);
    void removeLogicalSections(int first, int last);
    void shrinkToCount(int newCount);
    void growToCount(int newCount);
    void updateDropTarget(int pos);
    void setupSectionIndicator(int section, int position);
    void updateSectionIndicator(int section, int position);
    void scrollOwnerWhileMoving(const QMouseEvent *event);
    void paintSectionColor(QPainter *painter, const QStyleOptionHeader &option,
                           int logicalIndex) const;
    void prepareSectionSelected() const;
};
