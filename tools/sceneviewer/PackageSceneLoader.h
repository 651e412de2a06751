#pragma once

#include <CGroupNode.h>

#include <QString>

#include <cstdint>

namespace sceneviewer {

// Reads the bodies of a model package (".ikat") into scene nodes: one batch node per body
// placement, tagged with its EDO id; placements of one stored body share one mesh, so the
// viewer draws them instanced.
class PackageSceneLoader
{
public:
    struct Result
    {
        bool ok = false;
        QString error;
        int sourceFiles = 0;
        int edos = 0;
        int placements = 0;
        int meshes = 0;
        std::size_t triangles = 0;
        int skippedBodies = 0;
    };

    // Adds the nodes under target.
    Result load(const QString &packagePath, vmk::CGroupNode &target);
};

} // namespace sceneviewer
