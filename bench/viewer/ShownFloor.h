// A floor of a project made in code, shown in a view of its own as the model browser shows it,
// for the viewer's benchmarks (run under xvfb-run with Mesa).
#pragma once

#include "DLXDisplayStyleManager.h"
#include "DLXMaterialManager.h"
#include "DLXModelDataManager.h"
#include "DLXModelViewerUI.h"
#include "DLXProject.h"
#include "ViewerTestModule.h"
#include "ViewerTestProject.h"

#include <CViewer.h>

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>

#include <memory>

// Draws one frame and waits until the GPU has drawn it.
inline void drawFrame(vmk::CViewer &viewer)
{
    viewer.repaint();
    viewer.makeCurrent();
    viewer.context()->functions()->glFinish();
    viewer.doneCurrent();
}

// The project, its model data of one floor loaded, and a module binding a view and its manager.
class ShownFloor
{
public:
    ShownFloor(std::unique_ptr<viewertest::ViewerTestProject> shown, quint64 floorId)
        : project(std::move(shown))
    {
        const TVQModel model = project->project()->model();
        DLXMaterialManager::instance()->loadProject(model);
        DLXDisplayStyleManager::instance()->loadProject(model);
        project->project()->modelDataManager()->loadFloors({floorId});
        module = std::make_unique<viewertest::ViewerTestModule>(nullptr);
        module->setProject(project->project());
        module->resize(1024, 768);
        module->show();
        if (!QTest::qWaitForWindowExposed(module.get()))
            qFatal("the benchmark needs a display: run it under xvfb-run");
    }
    ~ShownFloor()
    {
        module.reset();
        DLXDisplayStyleManager::instance()->loadProject(TVQModel());
        DLXMaterialManager::instance()->loadProject(TVQModel());
    }
    DLXModelViewerUI &view() const { return *module->view(); }
    vmk::CViewer &viewer() const { return *view().viewer(); }

    std::unique_ptr<viewertest::ViewerTestProject> project;
    std::unique_ptr<viewertest::ViewerTestModule> module;
};
