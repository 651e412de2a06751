// The project the model browser's tests share: two model files, three floors, two specialties,
// element types listed twice or without record, EDOs with and without elements, a child EDO.
#pragma once

#include "BrowserTestProject.h"
#include "DLXBusinessManagerBase.h"
#include "DLXContainmentModel.h"
#include "ProjectLifecycle.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <memory>
#include <vector>

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace browsertest {

enum : quint64 {
    kProjectId = 5858,
    kDuplex = 1,  // model file of the tower
    kAnnex = 2,   // model file of the annex
    kTower = 100, // linked to the duplex twice
    kAnnexBuilding = 200,
    kFloor1 = 11,
    kFloor2 = 12,
    kAnnexFloor = 21, // lists only an element type without record
    kStructure = 1,
    kArchitecture = 2,
    kWall1 = 1001, // element "W1", with the child EDO
    kWall2 = 1002, // element "W2"
    kSlab = 1003,  // no element: named after its element type
    kDoor = 1004,  // element "D1"
    kChild = 1005, // child of kWall1, slab type, no element
    kUpperWall = 2001
};
enum : int { kWallType = 301, kSlabType = 302, kDoorType = 401, kMissingType = 999 };

// Records the bus commands, and lets a test read parameter blocks while they are alive.
class BusRecorder : public DLXBusinessManagerBase
{
public:
    struct Command
    {
        int id;
        std::vector<quint64> params;
    };
    void handleCommand(int commandId, std::vector<quint64> *params) override
    {
        const std::vector<quint64> copy = params ? *params : std::vector<quint64>();
        commands.push_back({commandId, copy});
        if (onCommand)
            onCommand(commandId, copy);
    }
    std::vector<int> ids() const
    {
        std::vector<int> seen;
        for (const Command &command : commands)
            seen.push_back(command.id);
        return seen;
    }
    std::vector<Command> commands;
    std::function<void(int, const std::vector<quint64> &)> onCommand;
};

// A right click on the row, as the view's viewport hands it on.
void rightClick(QAbstractItemView *view, const QModelIndex &index);

class BrowserFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // New unless a suite over both lifecycles says otherwise.
    virtual businesstest::ProjectLifecycle lifecycle() const
    {
        return businesstest::ProjectLifecycle::New;
    }

    DLXProject *project() const { return m_project->project(); }
    // The first row with that key at that level, fetching on the way.
    DLXTreeItemModel::TreeItem *row(DLXEdoTreeModel &model, int level, quint64 key);
    // Every row below the item, fetched whole, as "indent text [check state]".
    static QStringList dump(DLXEdoTreeModel &model, DLXTreeItemModel::TreeItem *item,
                            int depth = 0);

    std::unique_ptr<BrowserTestProject> m_project;
};

} // namespace browsertest
