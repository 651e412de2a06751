// What the start page pays for a long history: loading 500 entries from the project list into
// the recent file model, building and painting the grid, and painting all 500 tiles.
#include "DLXRecentFileDelegate.h"
#include "DLXRecentFileModel.h"
#include "IDLXDataProxy.h"
#include "ShellBenchMain.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QDateTime>
#include <QImage>
#include <QListView>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 500;

TVQModel historyOf500()
{
    const TVQModel list = IDLXDataProxy::instance()->getProjectList();
    const TVQTable table = list.tableByName(QStringLiteral("DB"), QStringLiteral("Projects"));
    if (table.recordCount() == 0) {
        const QDateTime base(QDate(2026, 1, 1), QTime(8, 0));
        for (int i = 1; i <= kEntries; ++i) {
            const TVQRecord record =
                table.addRecordWithValues(QStringLiteral("ProjectID"), QVariant(quint64(i)));
            record.setAsString(QStringLiteral("ProjectName"),
                               QStringLiteral("/home/u/Projects/Project %1.zpj").arg(i));
            record.setValue(QStringLiteral("RecentlyOpenDate"), QVariant(base.addSecs(i * 600)));
        }
    }
    return list;
}

void BM_LoadRecentFiles(benchmark::State &state)
{
    const TVQModel list = historyOf500();
    for (auto _ : state) {
        DLXRecentFileModel model;
        model.loadFrom(list);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// What the start page does for its history on a refresh: build the model and the grid view, lay
// out all 500 tiles and paint one 1920 x 1080 screen of them.
void BM_BuildAndPaintScreen(benchmark::State &state)
{
    const TVQModel list = historyOf500();
    QImage screen(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        DLXRecentFileModel model;
        model.loadFrom(list);
        DLXRecentFileDelegate delegate;
        QListView view;
        view.setViewMode(QListView::IconMode);
        view.setGridSize(QSize(330, 240));
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.resize(screen.size());
        view.doItemsLayout();
        QPainter painter(&screen);
        view.render(&painter);
    }
}

// Painting every one of the 500 tiles once (thumbnail, name, date of the hovered one).
void BM_PaintAllTiles(benchmark::State &state)
{
    DLXRecentFileModel model;
    model.loadFrom(historyOf500());
    DLXRecentFileDelegate delegate;
    QImage tile(330, 240, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionViewItem option;
    option.rect = tile.rect();
    for (auto _ : state) {
        QPainter painter(&tile);
        for (int row = 0; row < model.rowCount(); ++row)
            delegate.paint(&painter, option, model.index(row));
    }
}

} // namespace

BENCHMARK(BM_LoadRecentFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndPaintScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintAllTiles)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runShellBenchmarks(argc, argv);
}
