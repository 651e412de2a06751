// Shows the bodies of a model package in the 3D viewer:
//   sceneviewer model.ikat            a window with the model (drag to orbit, wheel to zoom)
//   sceneviewer --grid 100 ...        a grid of 100 x 100 repeated bodies instead of a package
//   sceneviewer --thumbnail out.png   writes a 300 x 190 picture and quits
//   sceneviewer --size 1200x800 --view 7 --thumbnail out.png ...   a larger picture, another view
#include "PackageSceneLoader.h"
#include "ToolEdge.h"
#include "ToolHelp.h"

#include <CCameraHelper.h>
#include <CScreenshoter.h>
#include <CViewer.h>
#include <SyntheticScene.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

int run(int argc, char **argv)
{
    // Qt's parser prints the help from a plain application: it needs no display.
    const std::unique_ptr<QCoreApplication> app(
        asksForHelp(argc, argv) ? new QCoreApplication(argc, argv) : new QApplication(argc, argv));
    QCommandLineParser parser;
    parser.setApplicationDescription("Shows the bodies of a model package in the 3D viewer.");
    parser.addHelpOption();
    parser.addPositionalArgument("package", "The model package (.ikat) to show.");
    const QCommandLineOption grid("grid", "Show a grid of n x n repeated bodies.", "n");
    const QCommandLineOption thumbnail("thumbnail", "Write a 300 x 190 picture and quit.", "file");
    const QCommandLineOption size("size", "Size of the picture (default 300x190).", "WxH",
                                  "300x190");
    const QCommandLineOption view(
        "view",
        "View point: 0 front, 1 back, 2 left, 3 right, 4 top, 5 bottom, 6-9 from the "
        "north-east, south-east, north-west, south-west (default 9).",
        "n", "9");
    parser.addOption(grid);
    parser.addOption(thumbnail);
    parser.addOption(size);
    parser.addOption(view);
    parser.process(*app);
    const QStringList sizeParts = parser.value(size).split('x');
    const int width = qBound(16, sizeParts.value(0).toInt(), 8192);
    const int height = qBound(16, sizeParts.value(1).toInt(), 8192);

    vmk::CViewer viewer;
    viewer.setWindowTitle("Scene viewer");
    viewer.resize(1024, 768);
    vmk::CGroupNode &model = *viewer.Scene()->GetRootOcttreeNode();
    if (parser.isSet(grid)) {
        const int n = qBound(1, parser.value(grid).toInt(), 1000);
        scenesamples::addBodyGrid(model, n);
        std::printf("%d bodies of %d triangles\n", n * n, scenesamples::kGridBodyTriangles);
    } else if (parser.positionalArguments().size() == 1) {
        const sceneviewer::PackageSceneLoader::Result loaded =
            sceneviewer::PackageSceneLoader().load(parser.positionalArguments().front(), model);
        if (!loaded.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(loaded.error));
            return 1;
        }
        std::printf("%d source files, %d EDOs, %d placements of %d meshes, %zu triangles, "
                    "%d bodies not shown\n",
                    loaded.sourceFiles, loaded.edos, loaded.placements, loaded.meshes,
                    loaded.triangles, loaded.skippedBodies);
    } else {
        parser.showHelp(2);
    }
    viewer.SetViewPoint(qBound(0, parser.value(view).toInt(), int(vmk::CViewport::eViewWestSouth)));
    viewer.show();
    if (!parser.isSet(thumbnail))
        return app->exec();

    // Once the window has its OpenGL context, render the picture off screen and quit.
    int status = 1;
    QTimer::singleShot(0, [&] {
        vmk::CRefPtr<vmk::CCamera> camera(new vmk::CCamera);
        camera->CopyFrom(*viewer.ActiveCamera());
        vmk::CCameraHelper::ZoomToBox(*camera, vmk::CBox3(viewer.Scene()->GetSafeBoundingBox()),
                                      width, height);
        vmk::CScreenshoter shooter(&viewer);
        status = shooter.CreateOffScreenThumbnailToFile(
                     *camera, parser.value(thumbnail).toStdWString(), width, height)
                     ? 0
                     : 1;
        app->quit();
    });
    app->exec();
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    return runAtToolEdge("sceneviewer", [&] { return run(argc, argv); });
}
