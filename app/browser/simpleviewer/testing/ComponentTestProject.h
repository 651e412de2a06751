// A project made in code holding one component: a parent EDO without bodies and child cuboids
// in a row, each with a named element record and stored properties, its floor loaded into the
// project's model data manager and the project's display styles loaded.
#pragma once

#include <QRgb>
#include <QString>

#include <values/CVec3.h>

#include <memory>
#include <vector>

class DLXProject;

namespace viewertest {
class ViewerTestProject;
}

namespace componenttest {

constexpr quint64 kComponentId = 500;
// An EDO that has no child.
constexpr quint64 kLoneEdoId = 499;

struct Part
{
    quint64 edoId;
    QString name;
    vmk::CVec3 min, max;
    QRgb colour;
    vmk::CVec3 centre() const { return (min + max) * 0.5; }
};

class ComponentTestProject
{
public:
    // The first three parts are a red column, an amber beam and a green slab; further parts
    // (for benchmarks) are grey blocks in the same row.
    explicit ComponentTestProject(int partCount = 3);
    ~ComponentTestProject();

    DLXProject *project() const;
    const std::vector<Part> &parts() const { return m_parts; }

private:
    std::unique_ptr<viewertest::ViewerTestProject> m_project;
    std::vector<Part> m_parts;
};

} // namespace componenttest
