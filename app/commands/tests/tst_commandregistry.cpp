// The command names the program starts, each creating its own class from the one factory.
#include "DLXBuildingTransformResetCommamd.h"
#include "DLXCommandRegistration.h"
#include "DLXCreateLabelCommand.h"
#include "DLXCreateRectangleCommand.h"
#include "DLXDeleteRedLinesCommand.h"
#include "DLXMeasure1ToNDistanceCommand.h"
#include "DLXMeasureAngleCommand.h"
#include "DLXMeasureAreaCommand.h"
#include "DLXMeasureDeleteCmd.h"
#include "DLXMeasureSumDistanceCommand.h"
#include "DLXCreateHoriPlaneCommamd.h"
#include "DLXCreatePolylineWalkPathCommand.h"
#include "DLXCreateVertPlaneCommand.h"
#include "DLXDeletePlaneCommand.h"
#include "DLXEditPlaneCommand.h"
#include "DLXNullCommand.h"
#include "DLXPanCommand.h"
#include "DLXRotateCommand.h"
#include "DLXSelectCommand.h"
#include "DLXWalkCmd.h"
#include "DLXWalkExCmd.h"
#include "DLXZoomCommand.h"
#include "DLXZoomWinCommand.h"

#include <GObjectFactory.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Checks the process-wide command factory against a table of expected names, kinds and classes.
// The first test looks up each row's name, compares the kind stored with the registration, then
// creates the command and hands it to the row's class check. The other two cover lookups that
// differ only in case and a name registered twice. They all use the one factory that
// CCommand::GetFactory returns, so a test that changes an entry has to put it back.
struct Registered
{
    const wchar_t *name;
    int kind;
    std::function<bool(vmk::CCommand *)> isItsClass;
};

// Wraps a dynamic_cast to T so that the table can hold one check per class. It accepts T and
// classes derived from T, and answers false for a null command.
template<class T>
std::function<bool(vmk::CCommand *)> isA()
{
    return [](vmk::CCommand *command) { return dynamic_cast<T *>(command) != nullptr; };
}

// The kind must equal the one in the registration key: "Null" has 3 here, as in the key
// DLXCommandKey{L"Null", 3} used further down.
const Registered kRegistered[] = {
    {L"Null", 3, isA<DLXNullCommand>()},
    {L"Pan", 2, isA<DLXPanCommand>()},
    {L"Rotate", 3, isA<DLXRotateCommand>()},
    {L"Select", 5, isA<DLXSelectCommand>()},
    {L"Zoom", 2, isA<DLXZoomCommand>()},
    {L"ZoomWin", 2, isA<DLXZoomWinCommand>()},
    {L"CreateHoriPlane", 3, isA<DLXCreateHoriPlaneCommamd>()},
    {L"CreateVertPlane", 3, isA<DLXCreateVertPlaneCommand>()},
    {L"EditPlane", 2, isA<DLXEditPlaneCommand>()},
    {L"DeletePlane", 3, isA<DLXDeletePlaneCommand>()},
    {L"Walk", 2, isA<vmk::DLXWalkCmd>()},
    {L"WalkEx", 2, isA<DLXWalkExCmd>()},
    {L"TransformBuilding", 5, isA<DLXBuildingTransformCommamd>()},
    {L"TransformBuildingReset", 5, isA<DLXBuildingTransformResetCommamd>()},
    {L"CreatePolyPath", 3, isA<DLXCreatePolylineWalkPathCommand>()},
    {L"CreatePolyline", 3, isA<DLXCreatePolylineCommand>()},
    {L"CreateRectangle", 3, isA<DLXCreateRectangleCommand>()},
    {L"CreateLabel", 3, isA<DLXCreateLabelCommand>()},
    {L"DeleteRedLines", 3, isA<DLXDeleteRedLinesCommand>()},
    {L"MeasureDistance", 3, isA<DLXMeasureDistanceCommand>()},
    {L"Measure1ToNDistance", 3, isA<DLXMeasure1ToNDistanceCommand>()},
    {L"MeasurePolyDistance", 3, isA<DLXMeasurePolyDistanceCommand>()},
    {L"MeasureSumDistance", 3, isA<DLXMeasureSumDistanceCommand>()},
    {L"MeasureAngle", 3, isA<DLXMeasureAngleCommand>()},
    {L"MeasureArea", 3, isA<DLXMeasureAreaCommand>()},
    {L"MeasureDelete", 3, isA<DLXMeasureDeleteCmd>()},
};

TEST(CommandRegistryTest, EveryNameCreatesItsClassWithItsKind)
{
    const vmk::GObjectFactory &factory = vmk::CCommand::GetFactory();
    for (const Registered &entry : kRegistered) {
        // Narrows the name character by character, which is enough for these plain ASCII names, so
        // that a failure says which row it came from.
        SCOPED_TRACE(std::string(entry.name, entry.name + std::wcslen(entry.name)));
        const vmk::GRegObjInfo *info = factory.Find(entry.name);
        // Fatal, because info is dereferenced next; the rows after a missing name are then not
        // checked.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->kind, entry.kind);
        EXPECT_EQ(info->reserved, 0);
        const std::unique_ptr<vmk::CCommand> command = factory.Create(entry.name);
        EXPECT_TRUE(entry.isItsClass(command.get()));
    }
}

// Names are case-sensitive: the viewer's own "pan" is not the program's "Pan".
TEST(CommandRegistryTest, NamesDifferingInCaseFindOtherCommandsOrNone)
{
    const vmk::GObjectFactory &factory = vmk::CCommand::GetFactory();
    EXPECT_EQ(factory.Find(L"zoom"), nullptr);
    EXPECT_EQ(factory.Find(L"SELECT"), nullptr);
    const std::unique_ptr<vmk::CCommand> pan = factory.Create(L"pan");
    // Holds for a command of another class and for null alike.
    EXPECT_EQ(dynamic_cast<DLXPanCommand *>(pan.get()), nullptr);
}

// A type of its own, so that a dynamic_cast can tell it from the DLXNullCommand it derives from.
struct LaterNull : DLXNullCommand
{};

TEST(CommandRegistryTest, ALaterRegistrationOfANameDecides)
{
    vmk::GObjectFactory &factory = vmk::CCommand::GetFactory();
    // Copied by value, so that the entry can be put back after the registration below replaces it.
    const vmk::GRegObjInfo before = *factory.Find(L"Null");
    {
        const vmk::GRegHelper<DLXCommandKey> again(DLXCommandKey{L"Null", 3},
                                                   &createDLXCommand<LaterNull>, &factory);
        const std::unique_ptr<vmk::CCommand> command = factory.Create(L"Null");
        EXPECT_NE(dynamic_cast<LaterNull *>(command.get()), nullptr);
    }
    // A null factory registers nothing.
    const vmk::GRegHelper<DLXCommandKey> none(DLXCommandKey{L"Nowhere", 3},
                                              &createDLXCommand<LaterNull>, nullptr);
    EXPECT_EQ(factory.Find(L"Nowhere"), nullptr);
    // Puts the saved entry back for whatever uses the factory next. A LaterNull left behind would
    // still pass the "Null" row's class check, being a DLXNullCommand too.
    factory.Register(L"Null", before);
}

} // namespace
