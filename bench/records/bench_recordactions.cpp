// Figures for the record actions: re-checking the enabled state of every data-source action
// after a change of the data source, on a tree of 100,000 rows.
#include "TestModel.h"

#include "TVQCopyAction.h"
#include "TVQCutAction.h"
#include "TVQDataSource.h"
#include "TVQDeleteAction.h"
#include "TVQEnums.h"
#include "TVQInsertAction.h"
#include "TVQLevelDownAction.h"
#include "TVQLevelUpAction.h"
#include "TVQMoveDownAction.h"
#include "TVQMoveUpAction.h"
#include "TVQNavigationAction.h"
#include "TVQPasteAction.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// One top floor with all other floors as its children: the worst case of the cascade checks,
// whose walk covers the current row's subtree.
TVQModel flatTree(int rows)
{
    const TVQModel model = testmodel::floorModel();
    model.setMode(tvq::mmLoading);
    const TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    const int top = testmodel::addFloor(floors, QStringLiteral("Top"), 0, 0).id();
    for (int i = 1; i < rows; ++i)
        testmodel::addFloor(floors, QStringLiteral("F%1").arg(i), 1, i, top);
    model.setMode(tvq::mmOperating);
    return model;
}

// Argument 0: the current row is the top row (its subtree is the whole tree); 1: a child in
// the middle of the tree.
void BM_EnabledStateOfAllDataSourceActions(benchmark::State &state)
{
    const TVQModel model = flatTree(100000);
    auto *source = new TVQDataSource;
    source->retain();
    source->setViews(
        {model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor")).createView(QString())});
    source->setActive(true);
    TVQFirstAction first;
    TVQPriorAction prior;
    TVQNextAction next;
    TVQLastAction last;
    TVQInsertAction insert;
    insert.insertViewIndex = 0;
    TVQDeleteAction remove;
    TVQMoveUpAction moveUp;
    TVQMoveDownAction moveDown;
    TVQLevelUpAction levelUp;
    TVQLevelDownAction levelDown;
    TVQCopyAction copy;
    TVQCutAction cut;
    TVQPasteAction paste;
    const QVector<TVQDataSourceAction *> actions{&first,  &prior,  &next,     &last,    &insert,
                                                 &remove, &moveUp, &moveDown, &levelUp, &levelDown,
                                                 &copy,   &cut,    &paste};
    for (TVQDataSourceAction *action : actions)
        action->setDataSource(source);
    TVQCustomRowNode *top = source->firstNode();
    source->setCurrentNode(state.range(0) == 0 ? top : top->childAt(top->childCount() / 2));
    for (auto _ : state) {
        for (TVQDataSourceAction *action : actions)
            benchmark::DoNotOptimize(action->calcEnabled());
    }
    for (TVQDataSourceAction *action : actions)
        action->setDataSource(nullptr);
    source->release();
}
BENCHMARK(BM_EnabledStateOfAllDataSourceActions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
