// The public sample files converted to packages and read back.
#include "IfcFixture.h"
#include "PackageRows.h"

#include <intaker/Intaker.h>

#include <gtest/gtest.h>

#include <map>

namespace {

struct Summary
{
    size_t floors = 0;
    std::map<std::u16string, double> elevations;
    std::map<int32_t, int> edosPerType;
    int withParent = 0;
    int named = 0;
    int namedWithGeometry = 0;
    size_t withGeometry = 0;
};

Summary convertSample(const char *name, const char *namePrefix)
{
    Summary summary;
    void *document = IfcLoadFile(
        (std::string(LOFTWISE_SOURCE_DIR "/ifc/engine/tests/data/") + name).c_str(), nullptr);
    EXPECT_TRUE(document) << name;
    if (!document)
        return summary;
    const std::string path = IfcFixture::freshFolder() + "/sample.ikat";
    const IntakerConversionParameters parameters;
    EXPECT_TRUE(
        IfcConvert2IKAT(IfcGetFileType(document), document, path.c_str(), &parameters, nullptr));
    IfcUnloadFile(document);
    const auto rows = PackageRows::read(path);
    EXPECT_TRUE(rows.opened);
    summary.floors = rows.floors;
    for (const auto &floor : rows.floorRows)
        summary.elevations[floor.name] = floor.structuralElevation;
    const std::u16string prefix(namePrefix,
                                namePrefix + std::char_traits<char>::length(namePrefix));
    for (const auto &edo : rows.edos) {
        ++summary.edosPerType[edo.elementType];
        summary.withParent += edo.parent != 0;
        const bool named = edo.name.compare(0, prefix.size(), prefix) == 0;
        summary.named += named;
        summary.namedWithGeometry += named && rows.edosWithGeometry.count(edo.id);
    }
    summary.withGeometry = rows.edosWithGeometry.size();
    return summary;
}

} // namespace

TEST(SampleConversion, TeklaAssembliesPartsAndAccessories)
{
    const Summary tekla = convertSample("carwash-tekla.ifc", "BEAM");
    EXPECT_EQ(tekla.floors, 1u);
    // Assemblies without type, then the type classes: element types (discrete accessories),
    // beams, columns, members and slabs.
    const std::map<int32_t, int> expected = {{20015, 1051}, {20056, 409}, {20058, 1949},
                                             {20060, 26},   {20063, 228}, {20067, 24}};
    EXPECT_EQ(tekla.edosPerType, expected);
    // Parts and sub-assemblies hang under their assemblies.
    EXPECT_EQ(tekla.withParent, 2743);
    // Every part has geometry; assemblies have none of their own.
    EXPECT_EQ(tekla.withGeometry, 2636u);
}

TEST(SampleConversion, RevitWallsReachThePackage)
{
    struct Case
    {
        const char *file;
        size_t floors;
        std::map<int32_t, int> edosPerType;
        int withParent;
        int walls;
        double level2;
    };
    // Objects without type object are 20001; door and window styles 20054 and 20055; furniture
    // 20056; sanitary terminals 20088 and electric appliances 20089.
    const Case cases[] = {
        {"duplex-revit.ifc", 4, {{20001, 119}, {20054, 14}, {20055, 24}, {20056, 61}}, 11, 57, 3.1},
        {"office-a-revit.ifc",
         3,
         {{20001, 596}, {20054, 102}, {20055, 69}, {20056, 7}, {20088, 28}, {20089, 3}},
         21,
         487,
         4.26722}};
    for (const Case &c : cases) {
        const Summary revit = convertSample(c.file, "Basic Wall");
        EXPECT_EQ(revit.floors, c.floors) << c.file;
        // Storey elevations in metres, whatever the file's unit.
        EXPECT_NEAR(revit.elevations.at(u"Level 2"), c.level2, 1e-5) << c.file;
        EXPECT_EQ(revit.edosPerType, c.edosPerType) << c.file;
        EXPECT_EQ(revit.withParent, c.withParent) << c.file;
        EXPECT_EQ(revit.named, c.walls) << c.file;
        EXPECT_EQ(revit.namedWithGeometry, c.walls) << c.file;
    }
}
