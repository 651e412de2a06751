// A fresh project opened from the program's template with a material library made in code, for
// the material dialogs' tests and benchmarks. The caller prepares the program and data folders
// (datatest::resetEnvironment).
#pragma once

#include "DLXProject.h"
#include "ProjectLifecycle.h"
#include "TVQRecord.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <memory>

namespace materialtest {

class MaterialTestProject
{
public:
    // Throws when the project cannot be made.
    explicit MaterialTestProject(
        quint64 projectId = 6101,
        businesstest::ProjectLifecycle lifecycle = businesstest::ProjectLifecycle::New);

    DLXProject *project() const { return m_project.get(); }
    TVQTable table(const QString &name) const { return m_project->table(name); }
    QString projectFolder() const;

    TVQRecord addLibrary(const QString &name, bool editable = true);
    TVQRecord addGroup(const TVQRecord &library, const QString &name, bool editable = true);
    TVQRecord addColorMaterial(const TVQRecord &group, const QString &name, QRgb color,
                               const QString &keyWord = QString());
    // A texture material whose picture lies at ImageName in the folder its Editable names.
    TVQRecord addTextureMaterial(const TVQRecord &group, const QString &name,
                                 const QString &imageName, bool editable = true);

private:
    std::unique_ptr<DLXProject> m_project;
};

// Writes a picture of one colour (with a darker cross, so pictures differ in more than colour).
void writePicture(const QString &path, const QColor &color, QSize size = QSize(64, 64));

} // namespace materialtest
