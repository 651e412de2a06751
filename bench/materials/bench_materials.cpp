// First listings and paints over large texture photographs: pictures are decoded once, small.
#include "DLXMaterialSelect.h"
#include "DLXTextureMenu.h"
#include "DLXTextureWidget.h"
#include "MaterialTestProject.h"
#include "ShellBenchMain.h"
#include "TVQRecord.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QPainter>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using materialtest::MaterialTestProject;

// A 2048 x 2048 photograph-sized JPEG, distinct per number.
void writeLargeJpeg(const QString &path, int number)
{
    QImage image(2048, 2048, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, 2048, 2048);
    gradient.setColorAt(0, QColor::fromHsv((number * 37) % 360, 180, 220));
    gradient.setColorAt(1, QColor::fromHsv((number * 91) % 360, 220, 90));
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, 24));
    for (int line = 0; line < 16; ++line)
        painter.drawLine(0, line * 128 + number % 128, 2048, 2048 - line * 128);
    painter.end();
    QDir().mkpath(QFileInfo(path).path());
    image.save(path, "JPG", 90);
}

MaterialTestProject &libraryProject()
{
    static std::unique_ptr<MaterialTestProject> project = [] {
        auto made = std::make_unique<MaterialTestProject>(201);
        const TVQRecord library = made->addLibrary(QStringLiteral("Photographs"));
        const TVQRecord group = made->addGroup(library, QStringLiteral("All"));
        for (int picture = 0; picture < 200; ++picture)
            writeLargeJpeg(made->projectFolder() + QStringLiteral("UserMaterial/p%1.jpg").arg(picture),
                           picture);
        for (int i = 0; i < 2000; ++i)
            made->addTextureMaterial(group, QStringLiteral("M%1").arg(i),
                                     QStringLiteral("UserMaterial/p%1.jpg").arg(i % 200));
        return made;
    }();
    return *project;
}

// Fifty texture materials over fifty distinct large pictures, numbered from `first`.
std::unique_ptr<MaterialTestProject> makeMenuProject(int seed, int first)
{
    auto made = std::make_unique<MaterialTestProject>(seed);
    const TVQRecord group =
        made->addGroup(made->addLibrary(QStringLiteral("L")), QStringLiteral("G"));
    for (int i = 0; i < 50; ++i) {
        const QString image = QStringLiteral("UserMaterial/m%1.jpg").arg(first + i);
        writeLargeJpeg(made->projectFolder() + image, first + i);
        made->addTextureMaterial(group, QStringLiteral("T%1").arg(i), image);
    }
    return made;
}

MaterialTestProject &menuProject()
{
    static std::unique_ptr<MaterialTestProject> project = makeMenuProject(202, 1000);
    return *project;
}

// Other pictures than menuProject's: none decoded before.
MaterialTestProject &secondMenuProject()
{
    static std::unique_ptr<MaterialTestProject> project = makeMenuProject(203, 2000);
    return *project;
}

void waitForTexturePictures(const DLXTextureMenu &menu)
{
    while (menu.textureWidget()->hasPendingPictures())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// The dialog built, every material listed and the dialog painted as a user first sees it: the
// icons of the rows on screen decode their pictures.
void BM_MaterialLibraryFirstListing(benchmark::State &state)
{
    MaterialTestProject &project = libraryProject();
    for (auto _ : state) {
        DLXMaterialSelect dialog(nullptr);
        dialog.setProject(project.project());
        dialog.initUI(true);
        const QPixmap painted = dialog.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        if (dialog.materialModel()->rowCount() != 2000)
            state.SkipWithError("not every material is listed");
    }
}
BENCHMARK(BM_MaterialLibraryFirstListing)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every row's icon asked for (as scrolling through the whole list does): 200 pictures decoded.
void BM_MaterialLibraryAllIcons(benchmark::State &state)
{
    MaterialTestProject &project = libraryProject();
    for (auto _ : state) {
        DLXMaterialSelect dialog(nullptr);
        dialog.setProject(project.project());
        dialog.initUI(true);
        for (int row = 0; row < dialog.materialModel()->rowCount(); ++row)
            benchmark::DoNotOptimize(dialog.materialModel()->item(row, 0)->icon().cacheKey());
    }
}
BENCHMARK(BM_MaterialLibraryAllIcons)->Unit(benchmark::kMillisecond);

// The menu built and painted for the first time: 50 buttons over 50 large pictures, each still
// showing its placeholder while the pictures are decoded.
void BM_TextureMenuFirstPaint(benchmark::State &state)
{
    MaterialTestProject &project = menuProject();
    for (auto _ : state) {
        DLXTextureMenu menu(0, 0, true, project.project(), nullptr);
        menu.adjustSize();
        const QPixmap painted = menu.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        waitForTexturePictures(menu);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TextureMenuFirstPaint)->Iterations(1)->Unit(benchmark::kMillisecond);

// The menu built and painted again once all its 50 pictures arrived (none decoded before).
void BM_TextureMenuAllPictures(benchmark::State &state)
{
    MaterialTestProject &project = secondMenuProject();
    for (auto _ : state) {
        DLXTextureMenu menu(0, 0, true, project.project(), nullptr);
        menu.adjustSize();
        benchmark::DoNotOptimize(menu.grab().cacheKey());
        waitForTexturePictures(menu);
        benchmark::DoNotOptimize(menu.grab().cacheKey());
    }
}
BENCHMARK(BM_TextureMenuAllPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The pictures are written before anything is timed.
    return runShellBenchmarks(argc, argv, {true, [] {
                                               libraryProject();
                                               menuProject();
                                               secondMenuProject();
                                           }, {}});
}
