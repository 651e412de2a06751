// Tree mode and the filter row on 100,000 rows: installing a tree model, collapsing and
// expanding everything, expanding one node of 10,000 children, and one filter keystroke.
#include "CorvaneFilterTableView.h"
#include "CorvaneTableView.h"
#include "CorvaneTreeDrawInfo.h"
#include "GFilterView.h"

#include <QComboBox>
#include <QStandardItemModel>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

// Top-level nodes with the given numbers of children, in one column of ten.
std::unique_ptr<QStandardItemModel> tree(const QVector<int> &childCounts)
{
    auto model = std::make_unique<QStandardItemModel>(0, 10);
    for (int i = 0; i < childCounts.size(); ++i) {
        auto *node = new QStandardItem(QStringLiteral("Storey %1").arg(i + 1));
        QList<QStandardItem *> children;
        for (int c = 0; c < childCounts[i]; ++c)
            children << new QStandardItem(QStringLiteral("Element %1.%2").arg(i + 1).arg(c + 1));
        node->appendColumn(children);
        model->appendRow(node);
    }
    return model;
}

// 1,000 nodes of 99 children: 100,000 nodes in all.
std::unique_ptr<QStandardItemModel> storeys()
{
    return tree(QVector<int>(1000, 99));
}

void BM_TreeSetModel(benchmark::State &state)
{
    const auto model = storeys();
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<CorvaneTableView>();
        view->resize(1920, 1080);
        view->setTreeMode(true);
        state.ResumeTiming();
        view->setModel(model.get());
        benchmark::DoNotOptimize(view->treeDrawInfo()->rowCount());
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}

void treeView(CorvaneTableView &view, QAbstractItemModel *model)
{
    view.resize(1920, 1080);
    view.setTreeMode(true);
    view.setModel(model);
}

// Times collapsing or expanding everything; the other direction runs untimed in between.
void changeEverything(benchmark::State &state, bool expand)
{
    const auto model = storeys();
    CorvaneTableView view;
    treeView(view, model.get());
    const auto change = [&view](bool on) { on ? view.expandAll() : view.collapseAll(); };
    for (auto _ : state) {
        state.PauseTiming();
        change(!expand);
        state.ResumeTiming();
        change(expand);
    }
}

void BM_TreeCollapseAll(benchmark::State &state)
{
    changeEverything(state, false);
}

void BM_TreeExpandAll(benchmark::State &state)
{
    changeEverything(state, true);
}

void BM_TreeExpandsANodeOf10000Children(benchmark::State &state)
{
    QVector<int> children(901, 99);
    children[0] = 10000;
    const auto model = tree(children);
    CorvaneTableView view;
    treeView(view, model.get());
    for (auto _ : state) {
        state.PauseTiming();
        view.collapseRow(0);
        state.ResumeTiming();
        view.expandRow(0);
    }
}

// 100,000 flat rows of 20 columns; each keystroke narrows or widens the first column's filter
// (only filtered columns are read, so only the first one holds texts).
void BM_FilterKeystroke(benchmark::State &state)
{
    QStandardItemModel model(100000, 20);
    for (int r = 0; r < model.rowCount(); ++r)
        model.setItem(r, 0, new QStandardItem(QStringLiteral("Total %1").arg(r + 1)));
    CorvaneFilterTableView view;
    view.resize(1920, 1080);
    view.setModel(&model);
    view.setShowFilter(true);
    QComboBox *box = view.filterView()->filterBox(0);
    const QString texts[] = {QStringLiteral("Total 1"), QStringLiteral("Total 12")};
    int step = 0;
    for (auto _ : state) {
        box->blockSignals(true);
        box->setCurrentText(texts[++step % 2]);
        box->blockSignals(false);
        view.changeViewItemsForFilter(0);
    }
}

} // namespace

BENCHMARK(BM_TreeSetModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeCollapseAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeExpandAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeExpandsANodeOf10000Children)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);
