// Each way of describing a data source, printed as an indented tree of its rows.
#include "SiteModel.h"

#include "TVQDataSource.h"
#include "TVQDatabase.h"
#include "TVQView.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Setup = std::function<void(const TVQDatabase &, TVQDataSource &)>;

// Views made here cover the table directly, while viewOf goes through createView. The index cases
// use the first kind and the hash cases the second, and both must print the same tree.
TVQView wholeTable(const TVQDatabase &db, const char *name)
{
    return TVQView::ofTable(db.tableByName(QLatin1String(name)));
}

TVQView viewOf(const TVQDatabase &db, const char *name, const char *filter = "")
{
    return db.tableByName(QLatin1String(name)).createView(QLatin1String(filter));
}

// Describes a link by hand: with autoLink off, the detail rows are matched by comparing detailKey
// with masterKey. parentIndex is the position of the master in the list of definitions, and -1
// marks a top view, whose keys are left blank.
TVQDataSourceNodeDef manualNode(const TVQView &view, int parentIndex, const char *detailKey,
                                const char *masterKey)
{
    TVQDataSourceNodeDef def;
    def.autoLink = false;
    def.parentIndex = parentIndex;
    def.view = view;
    def.detailKeyName = QLatin1String(detailKey);
    def.masterKeyName = QLatin1String(masterKey);
    return def;
}

// One way of describing a source together with the text its rows must print, two blanks of
// indentation per level.
struct TreeCase
{
    const char *name;
    Setup setup;
    const char *expected;
};

// Shared by the index and hash cases, so the two ways of linking cannot drift apart. Floor FX,
// which the flat case lists, is absent here because it belongs to no building.
const char *const buildingsFloorsElements = "Building:B1\n"
                                            "  Floor:F1\n"
                                            "    Element:E1\n"
                                            "    Element:E2\n"
                                            "  Floor:F2\n"
                                            "Building:B2\n"
                                            "  Floor:F3\n"
                                            "    Element:E3\n";

const char *const levelTreeByHash = "Level:L1\n"
                                    "  Level:L1a\n"
                                    "    Level:L1a1\n"
                                    "  Level:L1b\n"
                                    "Level:L2\n";

const TreeCase treeCases[] = {
    {"flat", [](const TVQDatabase &db, TVQDataSource &ds) { ds.setViews({viewOf(db, "Floor")}); },
     "Floor:F1\nFloor:F2\nFloor:F3\nFloor:FX\n"},
    {"index",
     [](const TVQDatabase &db, TVQDataSource &ds) {
         ds.setViews(
             {wholeTable(db, "Building"), wholeTable(db, "Floor"), wholeTable(db, "Element")});
     },
     buildingsFloorsElements},
    {"hash",
     [](const TVQDatabase &db, TVQDataSource &ds) {
         ds.setViews({viewOf(db, "Building"), viewOf(db, "Floor"), viewOf(db, "Element")});
     },
     buildingsFloorsElements},
    {"expression path",
     [](const TVQDatabase &db, TVQDataSource &ds) {
         // The detail key is a path: an element's floor is followed to that floor's building, and
         // the result is compared with the building's ID. Elements therefore hang directly under
         // buildings, with no floor level between; E1 and E2 reach B1 through F1, and E3 reaches
         // B2 through F3.
         ds.setNodeDefs({manualNode(viewOf(db, "Building"), -1, "", ""),
                         manualNode(viewOf(db, "Element"), 0, "FloorID.BuildingID", "ID")});
     },
     "Building:B1\n  Element:E1\n  Element:E2\nBuilding:B2\n  Element:E3\n"},
    {"index level tree",
     [](const TVQDatabase &db, TVQDataSource &ds) { ds.setViews({wholeTable(db, "Level")}); },
     levelTreeByHash},
    {"hash level tree",
     [](const TVQDatabase &db, TVQDataSource &ds) { ds.setViews({viewOf(db, "Level")}); },
     levelTreeByHash},
    {"level tree whose parent is filtered out",
     [](const TVQDatabase &db, TVQDataSource &ds) {
         // With L1 filtered out, its children L1a and L1b move up to the top instead of vanishing,
         // and L1a1 stays below L1a.
         ds.setViews({viewOf(db, "Level", "Name <> 'L1'")});
     },
     "Level:L1a\n  Level:L1a1\nLevel:L1b\nLevel:L2\n"},
    {"property master",
     [](const TVQDatabase &db, TVQDataSource &ds) {
         ds.setViews({viewOf(db, "Settings"), viewOf(db, "Option")});
     },
     "Settings:S\n  Option:O1\n  Option:O2\n"},
    {"property table as a detail by hash: no detail rows",
     [](const TVQDatabase &db, TVQDataSource &ds) {
         // The roles of the property master case are swapped: options are the masters and Settings
         // the detail. The options still appear, but without children.
         ds.setNodeDefs({manualNode(viewOf(db, "Option"), -1, "", ""),
                         manualNode(viewOf(db, "Settings"), 0, "ID", "SettingsID")});
     },
     "Option:O1\nOption:O2\n"},
    {"null keys as master rows",
     [](const TVQDatabase &db, TVQDataSource &ds) {
         // FX is the only master row and attracts no element, although the Element view is not
         // filtered.
         ds.setViews({viewOf(db, "Floor", "Name = 'FX'"), viewOf(db, "Element")});
     },
     "Floor:FX\n"},
    {"empty views",
     [](const TVQDatabase &db, TVQDataSource &ds) {
         // Without a master row there is nothing to hang details on; the floors do not rise to the
         // top level.
         ds.setViews({viewOf(db, "Building", "Name = 'none'"), viewOf(db, "Floor")});
     },
     ""},
    {"no views", [](const TVQDatabase &, TVQDataSource &) {}, ""},
};

class RowTrees : public ::testing::TestWithParam<TreeCase>
{};

// Setup describes the source while it is closed, and opening it then builds the rows. The model
// and database are declared before the source, so they outlive it.
TEST_P(RowTrees, PrintsTheExpectedTree)
{
    const TVQModel model = sitemodel::build();
    const TVQDatabase db = model.databaseByName(QStringLiteral("DB"));
    TVQDataSource source;
    GetParam().setup(db, source);
    source.setActive(true);
    EXPECT_TRUE(source.isActive());
    EXPECT_EQ(sitemodel::printRows(source), QString::fromLatin1(GetParam().expected));
    // Closing must drop the rows, not only clear the active flag.
    source.setActive(false);
    EXPECT_EQ(source.firstNode(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(DataSource, RowTrees, ::testing::ValuesIn(treeCases),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "expression path" becomes "expression_path". The cast
                             // keeps a negative char from reaching isalnum, where it would be
                             // undefined. Names that differ only in punctuation would collide.
                             for (char &c : name)
                                 c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
