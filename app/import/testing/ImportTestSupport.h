// What the tests of the project structure and the import rules share: a fresh project opened
// from the template, the project information module on it, floors and buildings made in code,
// record dumps and pictures.
#pragma once

#include "DLXAppContext.h"
#include "DLXProject.h"
#include "FloorAutoCreateSettings.h"
#include "ProjectLifecycle.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQDialogs.h"
#include "XKQMessageBoxRecorder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class DLXIfcSystemSetting;
class DLXProjectInfoModule;
class TVQTableView;
class QWidget;

namespace importtest {

// A project of its own, opened from the template the program ships.
class ProjectFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // New unless a suite over both lifecycles says otherwise.
    virtual businesstest::ProjectLifecycle lifecycle() const
    {
        return businesstest::ProjectLifecycle::New;
    }

    TVQTable table(const QString &name) const { return m_project->table(name); }
    // A building record without the module's help.
    TVQRecord addBuilding(const QString &name, const QString &code);
    TVQRecord addFloor(const TVQRecord &building, const QString &code, int floorType, int orderNo,
                       double height);
    // A model file placed in the building: floor changes are locked from then on.
    void placeModelIn(const TVQRecord &building);
    // The building's floor of the code; null when it has none.
    TVQRecord floorWithCode(const TVQRecord &building, const QString &code) const;
    // The building's floors top first, as "code:BuildingElevation".
    QStringList floorsOf(const TVQRecord &building) const;

    std::unique_ptr<DLXProject> m_project;
};

// The project information module on the fixture's project, active (its record events attached),
// with the new-floor reminder switched off and every message box recorded.
class ModuleFixture : public ProjectFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    void selectFloorRows(const QVector<TVQRecord> &records);
    // Adds a building through the buildings grid's action, as the user does; answers it.
    TVQRecord insertBuilding();
    // Creates the building's floors through the module's action, answering its dialog.
    void autoCreate(const TVQRecord &building, const FloorAutoCreateSettings &settings);
    QStringList prompts() const;

    DLXAppContext m_context;
    std::unique_ptr<DLXProjectInfoModule> m_module;
    XKQMessageBoxRecorder m_boxes;
    XKQDialogAnswers m_dialogs;
};

// Drags every system the dialog lists as unmatched onto the first specialty, then Ok; returns
// their names.
QStringList matchEverySystem(DLXIfcSystemSetting &systems);

// Makes the first record's row of the grid current and selects the rows of all.
void selectRows(TVQTableView *view, const QVector<TVQRecord> &records);

// An import rule of the model type: objects whose name begins with the prefix become elements of
// the element type, listed under the rule type's name.
void addNamePrefixRule(const DLXProject &project, int elementTypeId, quint64 importModelTypeId,
                       const QString &ruleTypeName, const QString &prefix);

// The records of the tables as text, field by field: equal dumps mean equal contents.
QString dumpTables(const DLXProject &project, const QStringList &tables);

// The rows that name a model file, revision, element or EDO the project no longer has, as
// "table.field=value": what a model file or revision leaves behind when it goes.
QStringList orphanRows(const DLXProject &project);

// The rows the statement selects from the project's EDO detail store, as "a|b|c" texts of their
// first three columns (an id, then two texts).
QStringList detailStoreRows(quint64 projectId, const QString &statement);

// Renders the widget to <build>/pictures/import/<name>.png.
void savePicture(QWidget *widget, const QString &name);

} // namespace importtest
