// Tree mode and the filter row on 100,000 rows: installing a tree model, collapsing and
// expanding everything, expanding one node of 10,000 children, and one filter keystroke.
#include "CorvaneFilterTableView.h"
#include "CorvaneTableView.h"
#include "CorvaneTreeDrawInfo.h"
#include "DemoTreeModel.h"
#include "GFilterView.h"

#include <QComboBox>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

// 1,000 nodes of 99 children: 100,000 nodes in all.
DemoTreeModel *storeys()
{
    return new DemoTreeModel(QVector<int>(1000, 99), 0, 10);
}

void BM_TreeSetModel(benchmark::State &state)
{
    std::unique_ptr<DemoTreeModel> model(storeys());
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

void BM_TreeCollapseAll(benchmark::State &state)
{
    std::unique_ptr<DemoTreeModel> model(storeys());
    CorvaneTableView view;
    treeView(view, model.get());
    for (auto _ : state) {
        view.collapseAll();
        state.PauseTiming();
        view.expandAll();
        state.ResumeTiming();
    }
}

void BM_TreeExpandAll(benchmark::State &state)
{
    std::unique_ptr<DemoTreeModel> model(storeys());
    CorvaneTableView view;
    treeView(view, model.get());
    for (auto _ : state) {
        state.PauseTiming();
        view.collapseAll();
        state.ResumeTiming();
        view.expandAll();
    }
}

void BM_TreeExpandsANodeOf10000Children(benchmark::State &state)
{
    QVector<int> children(901, 99);
    children[0] = 10000;
    DemoTreeModel model(children, 0, 10);
    CorvaneTableView view;
    treeView(view, &model);
    for (auto _ : state) {
        state.PauseTiming();
        view.collapseRow(0);
        state.ResumeTiming();
        view.expandRow(0);
    }
}

// 100,000 flat rows of 20 columns; each keystroke narrows or widens the first column's filter.
void BM_FilterKeystroke(benchmark::State &state)
{
    DemoTreeModel model({}, 100000, 20);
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
