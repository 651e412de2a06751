// Figures for the element panels: setCheckState on a top item holding 100,000 items with a tree
// view attached, one paint of a 40-row viewport, the property panel's showEdo of an EDO with
// 500 properties among 1,000,000 stored property rows, the EDO tree loading 100,000 EDOs, and
// the component window's small viewer showing a component of 200 parts.
#include "ComponentTestProject.h"
#include "DLXEDOTreeWnd.h"
#include "DLXEdoPropertyPanel.h"
#include "DLXModelDataManager.h"
#include "DLXProject.h"
#include "DLXSimpleViewer.h"
#include "DLXTreeItemDelegate.h"
#include "DLXTreeItemModel.h"
#include "DLXTreeView.h"
#include "QuantityTestProject.h"
#include "ShellBenchMain.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QApplication>
#include <QImage>
#include <QTableView>

namespace {

using TreeItem = DLXTreeItemModel::TreeItem;

// One building of 100 floors of 999 elements each: 100,000 checkable items below it.
TreeItem *addBuilding(DLXTreeItemModel &model)
{
    TreeItem *building = model.rootItem()->addChild(1, QStringLiteral("Building"), Qt::DisplayRole);
    building->setCheckable(true);
    for (int f = 0; f < 100; ++f) {
        TreeItem *floor = building->addChild(100 + quint64(f), QStringLiteral("Floor %1").arg(f),
                                             Qt::DisplayRole);
        floor->setCheckable(true);
        for (int e = 0; e < 999; ++e)
            floor->addChild(quint64(f) * 1000 + quint64(e), QStringLiteral("Element %1").arg(e),
                            Qt::DisplayRole)
                ->setCheckable(true);
    }
    return building;
}

void BM_SetCheckStateOnAShownTree(benchmark::State &state)
{
    DLXTreeItemModel model;
    TreeItem *building = addBuilding(model);
    DLXTreeItemDelegate delegate;
    DLXTreeView view;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.resize(400, 1200);
    view.expandAll();
    view.show();
    QApplication::processEvents();
    int state2 = Qt::Checked;
    for (auto _ : state) {
        building->setCheckState(state2);
        state2 = state2 == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    }
    state.counters["items"] = 100000;
}
BENCHMARK(BM_SetCheckStateOnAShownTree)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PaintFortyRows(benchmark::State &state)
{
    DLXTreeItemModel model;
    TreeItem *building = addBuilding(model);
    building->child(0)->setCheckState(Qt::Checked);
    DLXTreeItemDelegate delegate;
    DLXTreeView view;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.resize(400, 40 * 30 + 2);
    view.expandAll();
    view.show();
    QApplication::processEvents();
    QImage canvas(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.viewport()->render(&canvas);
    }
    state.counters["rows"] = view.viewport()->height() / 30;
}
BENCHMARK(BM_PaintFortyRows)->Unit(benchmark::kMillisecond)->Iterations(50);

// Names repeat from EDO to EDO, values do not: each shown EDO brings 500 texts not seen before.
void BM_ShowEdoAmongAMillionPropertyRows(benchmark::State &state)
{
    using namespace quantitytest;
    TestProject project(201);
    constexpr int kEdos = 2000, kPropertiesEach = 500;
    for (int e = 0; e < kEdos; ++e)
        project.addEdo(1 + quint64(e), kWall);
    project.load();
    for (int e = 0; e < kEdos; ++e) {
        for (int p = 0; p < kPropertiesEach; ++p)
            project.storeProperty(1 + quint64(e), QStringLiteral("P%1").arg(p),
                                  QStringLiteral("Property %1").arg(p),
                                  QString::number(e * kPropertiesEach + p), true,
                                  kPropertiesEach - p);
        if (e % 200 == 199)
            project.saveStoredDetails(); // in chunks, as imports store them
    }
    DLXEdoPropertyPanel panel;
    panel.setProject(project.project());
    panel.resize(300, 600);
    panel.showEdo(kEdos); // the fonts are loaded once, before the runs
    quint64 edo = 1;
    for (auto _ : state)
        panel.showEdo(edo++); // a new EDO each time
    state.counters["rows"] = panel.tableView()->model()->rowCount();
}
BENCHMARK(BM_ShowEdoAmongAMillionPropertyRows)->Unit(benchmark::kMillisecond)->Iterations(10);

// 100,000 EDOs on 10 floors in four element types of two specialties, four EDOs per element and
// one in eight without an element.
void BM_LoadAllEdos(benchmark::State &state)
{
    using namespace quantitytest;
    TestProject project(202);
    constexpr int kEdos = 100000, kFloors = 10;
    for (int f = 2; f < kFloors; ++f)
        project.addFloor(kFirstFloor + 10 + quint64(f), QStringLiteral("F%1").arg(f + 1));
    const TVQTable elements = project.project()->table(QStringLiteral("Element"));
    const TVQTable edos = project.project()->table(QStringLiteral("EDO"));
    const int types[] = {kWall, kBeam, kRebarWall, kPipe};
    for (int e = 0; e < kEdos; ++e) {
        const int f = e % kFloors;
        const quint64 floor = f == 0 ? kFirstFloor : f == 1 ? kSecondFloor : kFirstFloor + 10 + quint64(f);
        const quint64 edoId = 1 + quint64(e);
        project.addEdo(edoId, types[(e / kFloors) % 4], floor);
        const TVQRecord edo = edos.recordByUniqueId(edoId);
        edo.setAsString(QStringLiteral("Name"), QStringLiteral("EDO %1").arg(e));
        if (e % 8 == 7)
            continue;
        const quint64 elementId = 1000000 + quint64(e / 4);
        if (e % 4 == 0) {
            const TVQRecord element = elements.newRecord();
            element.setAsUInt64(QStringLiteral("ElementID"), elementId);
            element.setAsString(QStringLiteral("Name"), QStringLiteral("Element %1").arg(e / 4));
            elements.appendRecord(element);
        }
        edo.setAsUInt64(QStringLiteral("ElementID"), elementId);
    }
    DLXEDOTreeWnd tree(nullptr, nullptr);
    tree.setProject(project.project());
    tree.resize(300, 600);
    tree.show();
    for (auto _ : state)
        tree.loadAllEdos(true);
    state.counters["edos"] = kEdos;
}
BENCHMARK(BM_LoadAllEdos)->Unit(benchmark::kMillisecond)->Iterations(3);

// showComponent of a parent with 200 child cuboids: with the meshes made anew each time (as for
// a component the main view never showed), and with the model data's meshes already made.
void BM_ShowComponentOf200Children(benchmark::State &state)
{
    const bool freshMeshes = state.range(0) != 0;
    componenttest::ComponentTestProject project(200);
    DLXModelDataManager *data = project.project()->modelDataManager();
    DLXSimpleViewer viewer;
    viewer.resize(600, 400);
    viewer.setModelDataManager(data);
    viewer.showComponent(componenttest::kComponentId);
    for (auto _ : state) {
        if (freshMeshes) {
            state.PauseTiming();
            viewer.showComponent(0);
            data->meshCache().clear();
            data->edgeMeshCache().clear();
            state.ResumeTiming();
        }
        viewer.showComponent(componenttest::kComponentId);
    }
    state.counters["parts"] = double(project.parts().size());
}
BENCHMARK(BM_ShowComponentOf200Children)
    ->ArgName("freshMeshes")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return runShellBenchmarks(argc, argv);
}
