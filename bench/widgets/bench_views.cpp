// What the headers and the filter view cost on 100,000 rows: painting one viewport of a
// tree-mode row header, the position queries the grid asks on every paint and mouse move, and
// building the filter boxes.
#include "CorvaneHeaderView.h"
#include "CorvaneSpanCollection.h"
#include "CorvaneTableView.h"
#include "GFilterView.h"

#include <QAbstractTableModel>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Rows and columns computed on demand: the cost measured is the view's, not the model's.
class GeneratedModel : public QAbstractTableModel
{
public:
    GeneratedModel(int rows, int columns, int distinct, bool mergeKeys = false)
        : m_rows(rows)
        , m_columns(columns)
        , m_distinct(distinct)
        , m_mergeKeys(mergeKeys)
    {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == CorvaneTableView::MergeKeyRole && m_mergeKeys) {
            // One cell in ten: blocks of three rows in every tenth column, shifting down.
            const int block = index.row() / 3;
            return (block + index.column()) % 10 == 0 ? block * 100 + index.column() + 1 : 0;
        }
        if (role != Qt::DisplayRole)
            return QVariant();
        return QStringLiteral("value %1").arg((index.row() * 7919 + index.column()) % m_distinct);
    }
    QVariant headerData(int section, Qt::Orientation, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }

private:
    int m_rows;
    int m_columns;
    int m_distinct;
    bool m_mergeKeys;
};

constexpr int rows = 100000;

// The visible rows of a tree whose every tenth row is collapsed with its next four rows.
QVector<int> treeRows()
{
    QVector<int> visible;
    for (int r = 0; r < rows; ++r)
        if (r % 10 < 6)
            visible << r;
    return visible;
}

void BM_TreeHeaderPaintsOneViewport(benchmark::State &state)
{
    GeneratedModel model(rows, 1, 10);
    CorvaneHeaderView header(Qt::Vertical);
    header.setModel(&model);
    header.setTreeMode(true);
    header.setTreeSections(treeRows());
    header.resize(60, 900);
    header.setOffset(header.length() / 2);
    QImage image(header.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        header.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    // The figure means something only if sections were drawn: count the grid lines.
    int lines = 0;
    for (int y = 1; y < image.height(); ++y)
        lines += image.pixel(30, y) != image.pixel(30, y - 1);
    state.counters["edges"] = lines;
}

void BM_VisualIndexAt(benchmark::State &state)
{
    GeneratedModel model(rows, 1, 10);
    CorvaneHeaderView header(Qt::Vertical);
    header.setModel(&model);
    header.setTreeSections(treeRows());
    header.resize(60, 900);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> offsets(0, header.length() - 900);
    int sink = 0;
    for (auto _ : state) {
        header.setOffset(offsets(random));
        sink += header.visualIndexAt(450);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}

void BM_SectionViewportPosition(benchmark::State &state)
{
    GeneratedModel model(rows, 1, 10);
    CorvaneHeaderView header(Qt::Vertical);
    header.setModel(&model);
    header.setFixedSectionCount(2);
    header.moveSection(rows - 1, 5);
    header.setOffset(12345);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sections(0, rows - 1);
    int sink = 0;
    for (auto _ : state)
        sink += header.sectionViewportPosition(sections(random));
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
}

void BM_FilterViewBuilds(benchmark::State &state)
{
    GeneratedModel model(rows, 10, 1000);
    for (auto _ : state) {
        GFilterView filter;
        filter.resize(1200, 24);
        filter.setModel(&model);
        benchmark::DoNotOptimize(filter.filterBox(9));
    }
}

} // namespace

// One full repaint of a 1920 x 1080 grid over 100,000 x 30 cells with two frozen rows and
// columns, scrolled to the middle; and a repaint after one scroll step. Variants: merge keys on
// one cell in ten; three columns whose text sets the row heights.
struct TableSetup
{
    bool scrollEachTime = false;
    bool mergeKeys = false;
    bool autoHeights = false;
};

void paintTableViewport(benchmark::State &state, TableSetup setup)
{
    GeneratedModel model(rows, 30, 1000, setup.mergeKeys);
    CorvaneTableView view;
    view.resize(1920, 1080);
    view.setModel(&model);
    view.setFixedRowCount(2);
    view.setFixedColCount(2);
    if (setup.autoHeights)
        view.setAutoHeightColumns(new GIntList{3, 4, 5});
    view.verticalScrollBar()->setValue(rows / 2);
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        if (setup.scrollEachTime)
            view.verticalScrollBar()->setValue(rows / 2 + (++step % 100));
        QPainter painter(&image);
        view.paintTo(painter, QRegion(view.viewport()->rect()));
    }
    state.counters["spans"] = view.spans().spans().size();
}

void BM_TablePaintsOneViewport(benchmark::State &state)
{
    paintTableViewport(state, {});
}

void BM_TableScrollsOneStep(benchmark::State &state)
{
    paintTableViewport(state, {true, false, false});
}

void BM_TablePaintsOneViewportWithMergeKeys(benchmark::State &state)
{
    paintTableViewport(state, {false, true, false});
}

void BM_TableScrollsOneStepWithAutoHeights(benchmark::State &state)
{
    paintTableViewport(state, {true, false, true});
}

// Copying a block of 10,000 x 20 cells to the clipboard.
void BM_TableCopiesABlock(benchmark::State &state)
{
    GeneratedModel model(rows, 30, 1000);
    CorvaneTableView view;
    view.resize(1920, 1080);
    view.setModel(&model);
    view.setAllowCopy(true);
    view.selectionModel()->select(QItemSelection(model.index(0, 0), model.index(9999, 19)),
                                  QItemSelectionModel::ClearAndSelect);
    int length = 0;
    for (auto _ : state)
        length = view.copy().size();
    state.counters["characters"] = length;
}

BENCHMARK(BM_TablePaintsOneViewport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableScrollsOneStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablePaintsOneViewportWithMergeKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableScrollsOneStepWithAutoHeights)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableCopiesABlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeHeaderPaintsOneViewport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisualIndexAt)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SectionViewportPosition)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FilterViewBuilds)->Unit(benchmark::kMillisecond);
