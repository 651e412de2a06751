// The material tests' project: an editable library "Stone" with the group "Granite", pictures in
// a folder of their own, every box recorded and every dialog answered by the test.
#pragma once

#include "DataTestEnvironment.h"
#include "MaterialTestProject.h"
#include "ProjectLifecycle.h"
#include "XKQDialogs.h"
#include "XKQMessageBoxRecorder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class MaterialFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        datatest::resetEnvironment();
        // A project folder per lifecycle: pickers keep decoded pictures per path for the run.
        m_materials = std::make_unique<materialtest::MaterialTestProject>(
            6101 + quint64(lifecycle()), lifecycle());
        m_library = m_materials->addLibrary(QStringLiteral("Stone"));
        m_group = m_materials->addGroup(m_library, QStringLiteral("Granite"));
    }
    void TearDown() override { m_materials.reset(); }
    // New unless a suite over both lifecycles says otherwise.
    virtual businesstest::ProjectLifecycle lifecycle() const
    {
        return businesstest::ProjectLifecycle::New;
    }

    DLXProject *project() const { return m_materials->project(); }
    TVQTable table(const QString &name) const { return m_materials->table(name); }
    quint64 groupId() const { return m_group.asUInt64(QStringLiteral("MaterialGroupID")); }
    QString picture(const QString &name, const QColor &color)
    {
        const QString path = m_pictures.filePath(name);
        materialtest::writePicture(path, color);
        return path;
    }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto &request : m_boxes.requests())
            texts << request.text;
        return texts;
    }

    std::unique_ptr<materialtest::MaterialTestProject> m_materials;
    TVQRecord m_library;
    TVQRecord m_group;
    QTemporaryDir m_pictures;
    XKQMessageBoxRecorder m_boxes;
    XKQDialogAnswers m_dialogs;
};

// Renders the widget to <build>/pictures/materials/<name>.png.
inline void saveMaterialPicture(QWidget *widget, const QString &name)
{
    const QString folder = QStringLiteral(LOFTWISE_PICTURES_DIR);
    QDir().mkpath(folder);
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
