// The public sample files converted to packages and read back.
#include "IfcFixture.h"
#include "PackageRows.h"

#include <IfcReplicator.h>
#include <ikat/BlobDecoder.h>
#include <intaker/Intaker.h>
#include <stepweave/Stepweave.h>

#include <bodies/CBody.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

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

std::string samplePath(const char *name)
{
    return std::string(LOFTWISE_SOURCE_DIR "/ifc/engine/tests/data/") + name;
}

// The file converted by the plug-in and read back.
PackageRows::Package converted(const std::string &file)
{
    void *document = IfcLoadFile(file.c_str(), nullptr);
    EXPECT_TRUE(document) << file;
    if (!document)
        return {};
    const std::string path = IfcFixture::freshFolder() + "/sample.ikat";
    const IntakerConversionParameters parameters;
    EXPECT_TRUE(
        IfcConvert2IKAT(IfcGetFileType(document), document, path.c_str(), &parameters, nullptr));
    IfcUnloadFile(document);
    return PackageRows::read(path);
}

PackageRows::Package convertedSample(const char *name)
{
    return converted(samplePath(name));
}

Summary convertSample(const char *name, const char *namePrefix)
{
    Summary summary;
    const auto rows = convertedSample(name);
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

std::u16string text(const std::string &ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

std::u16string text(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.12g", value);
    return text(std::string(buffer));
}

std::u16string text(int64_t value)
{
    return text(std::to_string(value));
}

// What a package holds, every row as one line with the package's random ids replaced by the
// model keys (global ids) they stand for, sorted: equal for two conversions of one file.
std::vector<std::u16string> contentLines(const PackageRows::Package &rows)
{
    std::map<uint64_t, std::u16string> keys;
    for (const auto &edo : rows.edos)
        keys[edo.id] = edo.modelKey;
    const auto key = [&](uint64_t id) {
        const auto found = keys.find(id);
        return found == keys.end() ? text(id ? "?" : "-") : found->second;
    };
    // An EDO's QR code attribute is its id as text.
    std::map<std::u16string, std::u16string> keysOfIdTexts;
    for (const auto &entry : keys)
        keysOfIdTexts[text(std::to_string(entry.first))] = entry.second;
    const auto value = [&](const std::u16string &shown) {
        const auto found = keysOfIdTexts.find(shown);
        return found == keysOfIdTexts.end() ? shown : found->second;
    };
    std::vector<std::u16string> lines;
    const auto add = [&](std::initializer_list<std::u16string> fields) {
        std::u16string line;
        for (const auto &field : fields)
            line += field + u"|";
        lines.push_back(line);
    };
    for (const auto &edo : rows.edos) {
        const auto volume = rows.storedVolumes.find(edo.id);
        add({u"edo", key(edo.id), edo.name, text(int64_t(edo.elementType)), key(edo.parent),
             text(int64_t(edo.floor != 0)), text(int64_t(rows.edosWithGeometry.count(edo.id))),
             volume == rows.storedVolumes.end() ? u"-" : text(volume->second)});
    }
    for (const auto *list : {&rows.edoAttributes, &rows.elementAttributes})
        for (const auto &a : *list)
            add({list == &rows.edoAttributes ? u"attribute" : u"element attribute", key(a.owner),
                 a.name, a.displayName, a.displayCategory, text(int64_t(a.valueType)),
                 value(a.value), value(a.displayValue), text(int64_t(a.shown)),
                 text(int64_t(a.order))});
    for (const auto &q : rows.quantities)
        add({u"quantity", key(q.edo), q.code, q.description, text(q.quantity), q.unit, q.expression,
             text(int64_t(q.firstList))});
    for (const auto *list : {&rows.trades, &rows.elementTypes})
        for (const auto &entry : *list)
            add({list == &rows.trades ? u"trade" : u"type", text(int64_t(entry.first)),
                 entry.second});
    for (const auto &f : rows.floorRows)
        add({u"floor", f.name, text(int64_t(f.index)), text(f.structuralElevation),
             text(f.architecturalElevation), text(f.height), text(int64_t(f.first)), f.group});
    add({u"counts", text(int64_t(rows.storedBodies)), text(int64_t(rows.elements)),
         text(int64_t(rows.floors))});
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string readText(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct EngineWall
{
    int id = 0;
    double volume = 0.0;
};

// The engine's volume of every wall's bodies, by the wall's name (the names of the samples'
// walls are unique), from an exchange file held in memory.
std::map<std::u16string, EngineWall> engineWalls(const std::string &text)
{
    std::map<std::u16string, EngineWall> walls;
    StepweaveHandle server = Stepweave_CreateServer();
    StepweaveHandle document = IfcSvr_OpenDocumentFromMemory(server, text.data(), text.size());
    EXPECT_TRUE(document);
    EnumIfcObjects4(
        document,
        [](int id, StepweaveHandle entity, int typeCode, int, const void *blob, int length,
           const double *, const double *, void *user) {
            if (typeCode != 1 || length <= 0)
                return;
            StepweaveHandle name = IfcEntity_GetAttributeByName(entity, "Name");
            char buffer[256] = {};
            IfcAttribute_AsStringN(name, buffer, sizeof buffer);
            Stepweave_CloseHandle(name);
            ikat::MemoryDataReader reader(static_cast<const uint8_t *>(blob), length);
            double volume = 0.0;
            for (int64_t used = 0; used < length;) {
                const ikat::DecodedBody decoded = ikat::decodeBlobBody(reader);
                used += decoded.consumed;
                if (decoded.body) {
                    volume += decoded.body->Volume();
                    decoded.body->Free();
                }
            }
            const std::string utf8(buffer); // the wall names are ASCII
            (*static_cast<std::map<std::u16string, EngineWall> *>(
                user))[std::u16string(utf8.begin(), utf8.end())] = {id, volume};
        },
        nullptr, &walls);
    Stepweave_CloseHandle(document);
    Stepweave_CloseHandle(server);
    return walls;
}

// The instance numbers of the elements that openings void, and the text without those relations.
std::set<int> voidedElements(const std::string &text, std::string &withoutVoids)
{
    std::set<int> elements;
    const std::regex relation(
        R"(#\d+=IFCRELVOIDSELEMENT\([^,]*,[^,]*,[^,]*,[^,]*,#(\d+),#\d+\);\r?\n)");
    withoutVoids.clear();
    auto from = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), relation), end; it != end; ++it) {
        elements.insert(std::stoi((*it)[1]));
        withoutVoids.append(from, (*it)[0].first);
        from = (*it)[0].second;
    }
    withoutVoids.append(from, text.cend());
    return elements;
}

} // namespace

TEST(SampleConversion, TeklaAssembliesPartsAndAccessories)
{
    const Summary tekla = convertSample("carwash-tekla.ifc", "BEAM");
    EXPECT_EQ(tekla.floors, 1u);
    // Assemblies without type, then the type classes: type objects without a class of their own
    // (discrete accessories), beams, columns, members and slabs.
    const std::map<int32_t, int> expected = {{20015, 1051}, {20053, 409}, {20058, 1949},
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
    // Objects without type object are 20001; door and window styles 20054 and 20055; type
    // objects without a class of their own (furniture, sanitary terminals) 20053; electric
    // appliances 20089.
    const Case cases[] = {
        {"duplex-revit.ifc", 4, {{20001, 119}, {20053, 61}, {20054, 14}, {20055, 24}}, 11, 57, 3.1},
        {"office-a-revit.ifc",
         3,
         {{20001, 596}, {20053, 35}, {20054, 102}, {20055, 69}, {20089, 3}},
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

// Every wall with openings reaches the package cut: its stored bodies hold the engine's cut
// volume, which is less than the wall's volume without its openings.
TEST(SampleConversion, RevitWallsAreStoredCut)
{
    const std::string text = readText(samplePath("duplex-revit.ifc"));
    std::string uncutText;
    const std::set<int> voided = voidedElements(text, uncutText);
    const std::map<std::u16string, EngineWall> cut = engineWalls(text);
    const std::map<std::u16string, EngineWall> uncut = engineWalls(uncutText);
    const auto rows = convertedSample("duplex-revit.ifc");
    ASSERT_TRUE(rows.opened);
    int checked = 0;
    for (const auto &edo : rows.edos) {
        const auto wall = cut.find(edo.name);
        if (wall == cut.end() || !voided.count(wall->second.id))
            continue;
        ++checked;
        const std::string name(edo.name.begin(), edo.name.end());
        const double cutVolume = wall->second.volume;
        EXPECT_LT(cutVolume, uncut.at(edo.name).volume * (1 - 1e-3)) << name;
        ASSERT_TRUE(rows.storedVolumes.count(edo.id)) << name;
        EXPECT_NEAR(rows.storedVolumes.at(edo.id), cutVolume, 1e-6 * cutVolume) << name;
    }
    EXPECT_EQ(checked, 18);
}

// A wall whose profile is made of polylines none of whose points resolves, added to a Revit
// file in its first storey: it reaches the package without a body, and every other wall still
// reaches it with its own.
TEST(SampleConversion, AWallWithoutGeometryLeavesTheRestOfTheFileConverted)
{
    std::string text = readText(samplePath("duplex-revit.ifc"));
    text.insert(text.rfind("ENDSEC;"),
                "#9000001=IFCPOLYLINE((#9000099));\n"
                "#9000002=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#9000001);\n"
                "#9000003=IFCPOLYLINE((#9000099));\n"
                "#9000004=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#9000003);\n"
                "#9000005=IFCCOMPOSITECURVE((#9000002,#9000004),.T.);\n"
                "#9000006=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#9000005);\n"
                "#9000007=IFCEXTRUDEDAREASOLID(#9000006,#9000012,#9000013,1.);\n"
                "#9000008=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#9000007));\n"
                "#9000009=IFCPRODUCTDEFINITIONSHAPE($,$,(#9000008));\n"
                "#9000010=IFCWALLSTANDARDCASE('0broken',$,'Basic Wall:broken',$,$,$,#9000009,$);\n"
                "#9000011=IFCCARTESIANPOINT((0.,0.,0.));\n"
                "#9000012=IFCAXIS2PLACEMENT3D(#9000011,$,$);\n"
                "#9000013=IFCDIRECTION((0.,0.,1.));\n"
                "#9000020=IFCRELCONTAINEDINSPATIALSTRUCTURE('0contained',$,$,$,(#9000010),#39);\n");
    const auto rows = converted(IfcFixture::writeFile("duplex-broken-wall.ifc", text));
    ASSERT_TRUE(rows.opened);
    const auto whole = convertedSample("duplex-revit.ifc");
    EXPECT_EQ(rows.edos.size(), whole.edos.size() + 1);
    EXPECT_EQ(rows.edosWithGeometry.size(), whole.edosWithGeometry.size());
    const auto broken = std::find_if(rows.edos.begin(), rows.edos.end(), [](const auto &edo) {
        return edo.name == u"Basic Wall:broken";
    });
    ASSERT_NE(broken, rows.edos.end());
    EXPECT_FALSE(rows.edosWithGeometry.count(broken->id));
}

// Copies of a file repeat its bodies at the same places: however many copies, each body is
// stored once.
TEST(SampleConversion, RepeatedBodiesOfAReplicaAreStoredOnce)
{
    const std::string sample = readText(samplePath("carwash-tekla.ifc"));
    const std::string threeFold = IfcReplicator::replicate(sample, sample.size() * 5 / 2);
    const auto single = convertedSample("carwash-tekla.ifc");
    const auto replica = converted(IfcFixture::writeFile("carwash-3.ifc", threeFold));
    ASSERT_TRUE(replica.opened);
    EXPECT_EQ(replica.edosWithGeometry.size(), 3 * single.edosWithGeometry.size());
    EXPECT_EQ(replica.storedBodies, single.storedBodies);
    EXPECT_GT(single.storedBodies, 500u);
}

// A conversion lets each element's geometry go once the package has it; converting the same
// loaded document again reads the geometry anew and writes the same content.
TEST(SampleConversion, ConvertingOneLoadedDocumentTwiceWritesTheSameContent)
{
    for (const char *name : {"carwash-tekla.ifc", "duplex-revit.ifc"}) {
        void *document = IfcLoadFile(samplePath(name).c_str(), nullptr);
        ASSERT_TRUE(document) << name;
        const IntakerConversionParameters parameters;
        std::vector<std::u16string> contents[2];
        for (int round = 0; round < 2; ++round) {
            const std::string path = IfcFixture::freshFolder() + "/twice.ikat";
            EXPECT_TRUE(IfcConvert2IKAT(IfcGetFileType(document), document, path.c_str(),
                                        &parameters, nullptr))
                << name;
            const auto rows = PackageRows::read(path);
            ASSERT_TRUE(rows.opened) << name;
            EXPECT_FALSE(rows.storedVolumes.empty()) << name << " round " << round;
            contents[round] = contentLines(rows);
        }
        IfcUnloadFile(document);
        ASSERT_EQ(contents[0].size(), contents[1].size()) << name;
        const auto differ =
            std::mismatch(contents[0].begin(), contents[0].end(), contents[1].begin());
        EXPECT_TRUE(differ.first == contents[0].end())
            << name << ": first differing line " << differ.first - contents[0].begin();
    }
}
