#pragma once

#include "CorvaneHeaderSpan.h"
#include "CorvaneHeaderView.h"

#include <QPointer>

#include <vector>

class QLabel;

// A header with several levels of captions: each section's header text is split at "|" into
// one caption per level, outermost first, and equal neighbouring captions merge into spanned
// cells. The grid's columns (rows of a vertical header) are visual section positions; each span
// paints with the header data of its logical section. Spans exist for the frozen and the
// visible sections only.
class CorvaneMultiHeaderView : public CorvaneHeaderView
{
    Q_OBJECT
public:
    explicit CorvaneMultiHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~CorvaneMultiHeaderView() override;

    void updateSectionCaption(int logicalIndex);
    int layoutVisibleSpans();
    // Lays the spans out again over the sections now in view after sizes changed; a span that
    // covers the same sections as before keeps its selection.
    void relayoutSpans();
    void rebuildSpans();
    void setSectionSpansSelected(int section, bool selected);
    QVector<CorvaneHeaderView *> levelHeaders() const { return m_levelHeaders; }
    void setLevelMinimumHeights(const QVector<int> &heights);
    int headerRowCount() const;
    QRect spanRect(int index) const;
    int spanIndexAt(const QPoint &point) const;
    int spanAt(int column, int row) const;
    int gridRowCount() const;
    int gridColumnCount() const;
    bool isSpanBoundary(int column) const;
    const std::vector<CorvaneHeaderSpan> &spans() const { return m_spans; }
    // The extent of a level across the sections, for painting and hit testing alike.
    int levelExtent(int level) const;

    void setModel(QAbstractItemModel *model) override;
    int drawWidth() const override;
    void resizeSection(int logicalIndex, int size, bool notify = true,
                       bool isManual = false) override;
    void resizeSections(ResizeMode mode) override;
    void setFixedSectionCount(int count) override;

public slots:
    void setOffset(int offset) override;
    void updateSection(int logicalIndex);

signals:
    void headerSpanPressed(int left, int top, int right, int bottom);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void selectionChanged(const QItemSelection &selected,
                          const QItemSelection &deselected) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;

private:
    QStringList captionParts(int logicalIndex) const;
    void addSpan(CorvaneHeaderSpan span);
    void absorbSpan(int index);
    void buildSpans(int first, int end, int levels);
    void clearLevelHeaders();
    void createLevelHeaders(int count);
    void applyLevelMinimumHeights();
    int lastLevelExtent() const;
    int firstSection(const CorvaneHeaderSpan &span) const;
    int lastSection(const CorvaneHeaderSpan &span) const;
    int firstLevel(const CorvaneHeaderSpan &span) const;
    int lastLevel(const CorvaneHeaderSpan &span) const;
    int levelAt(int across) const;
    void paintSpan(QPainter *painter, const CorvaneHeaderSpan &span, const QRect &rect) const;
    void setSpanSelected(int index, bool on, bool up, bool down);
    bool isParentOf(const CorvaneHeaderSpan &parent, const CorvaneHeaderSpan &child) const;
    bool inSameGroup(const CorvaneHeaderSpan &group, const CorvaneHeaderSpan &span) const;
    bool canMoveSpanTo(int target) const;
    QPair<int, int> visualSpanRange(const CorvaneHeaderSpan &span) const;
    void createDragLabel(int pos);
    void moveDragLabel(int pos);
    void repaintGroupOf(int logicalIndex);
    QVector<int> spanKey(const CorvaneHeaderSpan &span) const;
    QVector<QVector<int>> selectedSpanKeys() const;
    void reselectSpans(const QVector<QVector<int>> &keys);

    QVector<CorvaneHeaderView *> m_levelHeaders;
    std::vector<CorvaneHeaderSpan> m_spans;
    int m_pressedSpan = -1;
    QPointer<QLabel> m_dragLabel;
    int m_dragOffset = 0;
    int m_dragLabelTop = -1;
    int m_movingSpan = -1;
    QVector<int> m_levelMinimumHeights;
};
