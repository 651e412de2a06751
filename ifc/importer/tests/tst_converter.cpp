// The three converters on small files of their applications, read back from the package.
#include "IfcFixture.h"
#include "PackageRows.h"
#include "text/IntakerText.h"

#include <intaker/Intaker.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

namespace {

std::string utf8(const std::u16string &text)
{
    return IntakerText::fromWide(text);
}

std::string number(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// What one conversion wrote, as text lines per EDO name (names repeat: lines are appended).
struct Converted
{
    std::vector<std::string> edos;                              // name|type|parent name
    std::map<std::string, std::vector<std::string>> properties; // name|shown|type|value|order
    std::map<std::string, std::vector<std::string>> quantities; // code|description|value|unit
    PackageRows::Package rows;
};

Converted convert(const char *file, int32_t type, const IntakerConversionParameters *parameters)
{
    Converted result;
    void *document = IfcLoadFile((std::string(LOFTWISE_TEST_DATA_DIR "/") + file).c_str(), nullptr);
    EXPECT_TRUE(document) << file;
    if (!document)
        return result;
    EXPECT_EQ(IfcGetFileType(document), type);
    const std::string path = IfcFixture::freshFolder() + "/out.ikat";
    EXPECT_TRUE(IfcConvert2IKAT(type, document, path.c_str(), parameters, nullptr));
    IfcUnloadFile(document);
    result.rows = PackageRows::read(path);
    std::map<uint64_t, std::string> names;
    for (const auto &edo : result.rows.edos)
        names[edo.id] = utf8(edo.name);
    for (const auto &edo : result.rows.edos)
        result.edos.push_back(utf8(edo.name) + "|" + std::to_string(edo.elementType) + "|" +
                              (edo.parent ? names[edo.parent] : ""));
    for (const auto &a : result.rows.edoAttributes)
        if (a.name != u"QRCode" && a.name != u"Name")
            result.properties[names[a.owner]].push_back(
                utf8(a.name) + "|" + utf8(a.displayName) + "|" + std::to_string(a.valueType) + "|" +
                utf8(a.value) + "|" + std::to_string(a.order));
    for (const auto &q : result.rows.quantities)
        result.quantities[names[q.edo]].push_back(utf8(q.code) + "|" + utf8(q.description) + "|" +
                                                  number(q.quantity) + "|" + utf8(q.unit));
    return result;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(TeklaConverter, AssembliesPartsAndPartsFoundByPosition)
{
    IntakerConversionParameters parameters;
    parameters.elementRuleProperties[20015] = {"Tekla Common.ASSEMBLY_POS"};
    parameters.elementTypeNames[20015] = "Column";
    const Converted out = convert("tekla-parts.ifc", IntakerFileTekla, &parameters);
    // Parts lying in the storey come after the walk, attached to the assembly by position; the
    // plate listed under its assembly and in the storey is converted once.
    EXPECT_EQ(out.edos, (Lines{"COLUMN|20015|", "PLATE|20001|COLUMN", "COLUMN|20015|",
                               "PLATE-PL10*200-S235JR|20001|COLUMN",
                               "BEAM-HEA200-S355|20058|COLUMN", "BOLT--|20001|COLUMN"}));
    EXPECT_EQ(out.quantities.at("COLUMN"),
              (Lines{"ZL|重量 [kg]|120.5|kg", "BMJ|表面积(m2)|3.2|m2", "ZL|重量 [kg]|120.5|kg",
                     "BMJ|表面积(m2)|3.2|m2"}));
    EXPECT_EQ(out.properties.at("COLUMN"),
              (Lines{"ASSEMBLY_POS|构件位置|0|A1|101", "WEIGHT|重量 [kg]|2|120.500000|107",
                     "AREA|表面积(m2)|2|3.200000|106", "ASSEMBLY_POS|构件位置|0|A1|101",
                     "WEIGHT|重量 [kg]|2|120.500000|107", "AREA|表面积(m2)|2|3.200000|106"}));
    // Table keys ignore the case of ASCII letters; property paths do not.
    EXPECT_EQ(out.properties.at("PLATE"),
              (Lines{"profile|截面型材|0|PL20*300|101", "weight|重量 [kg]|2|7.250000|112"}));
    EXPECT_EQ(out.quantities.at("PLATE"), (Lines{"ZL|重量 [kg]|7.25|kg"}));
    // After the walk only the bolt count becomes a quantity.
    EXPECT_EQ(out.quantities.count("PLATE-PL10*200-S235JR"), 0u);
    EXPECT_EQ(out.quantities.count("BEAM-HEA200-S355"), 0u);
    EXPECT_EQ(out.properties.at("BEAM-HEA200-S355").size(), 5u);
    EXPECT_EQ(out.quantities.at("BOLT--"), (Lines{"LSSL|螺栓数量|4|个"}));
    EXPECT_EQ(out.properties.at("BOLT--"),
              (Lines{"MODEL_TOTAL|螺栓数量|1|4|102", "Nut type|螺母标准|0|DIN934|105"}));
    ASSERT_EQ(out.rows.floorRows.size(), 1u);
    const PackageRows::Floor &floor = out.rows.floorRows[0];
    EXPECT_EQ(floor.name, u"Level 0");
    EXPECT_EQ(floor.group, u"Hall");
    EXPECT_DOUBLE_EQ(floor.structuralElevation, 3.0);
    EXPECT_DOUBLE_EQ(floor.architecturalElevation, 3.0);
    EXPECT_EQ(floor.height, 0.0);
    EXPECT_EQ(floor.index, 0);
    EXPECT_FALSE(floor.first);
    // Both assemblies share one package element, and the types come once under trade 13.
    EXPECT_EQ(out.rows.elements, 1u);
    for (int32_t type : {20001, 20015, 20058})
        EXPECT_EQ(std::count_if(out.rows.elementTypes.begin(), out.rows.elementTypes.end(),
                                [&](const auto &t) { return t.first == type; }),
                  1)
            << type;
}

TEST(TeklaConverter, ABoltListedUnderItsAssemblyAndInItsStoreyIsCountedOnce)
{
    // Entered twice by the walk; two EDOs of one bolt would count its 4 bolts twice in the
    // assembly's package element.
    IntakerConversionParameters parameters;
    parameters.elementRuleProperties[20001] = {"Tekla Common.ASSEMBLY_POS"};
    const Converted out = convert("tekla-bolt-listed-twice.ifc", IntakerFileTekla, &parameters);
    EXPECT_EQ(out.edos, (Lines{"COLUMN|20015|", "BOLT--|20001|COLUMN"}));
    EXPECT_EQ(out.quantities.at("BOLT--"), (Lines{"LSSL|螺栓数量|4|个"}));
    EXPECT_EQ(out.rows.elements, 1u);
}

TEST(TeklaConverter, OneSetSharedByAssemblyWalkedPartAndLaterPart)
{
    // One set defines the assembly, its beam and a plate found after the walk (through a
    // second relation): each reads it through its own table and pass.
    const IntakerConversionParameters parameters;
    const Converted out = convert("tekla-shared-sets.ifc", IntakerFileTekla, &parameters);
    EXPECT_EQ(out.edos, (Lines{"TRUSS|20015|", "CHORD|20001|TRUSS", "GUSSET|20001|TRUSS"}));
    EXPECT_EQ(out.properties.at("TRUSS"),
              (Lines{"ASSEMBLY_POS|构件位置|0|T1|101", "WEIGHT|重量 [kg]|2|42.500000|107"}));
    const Lines partProperties = {"ASSEMBLY_POS|构件位置  |0|T1|104", "PART_POS|零件位置|0|P7|105",
                                  "WEIGHT|重量 [kg]|2|42.500000|112"};
    EXPECT_EQ(out.properties.at("CHORD"), partProperties);
    EXPECT_EQ(out.properties.at("GUSSET"), partProperties);
    EXPECT_EQ(out.quantities.at("TRUSS"), (Lines{"ZL|重量 [kg]|42.5|kg"}));
    EXPECT_EQ(out.quantities.at("CHORD"), (Lines{"ZL|重量 [kg]|42.5|kg"}));
    EXPECT_EQ(out.quantities.count("GUSSET"), 0u);
}

TEST(MagiCADConverter, SystemRulesPropertyNamesAndConnectionSizes)
{
    IntakerConversionParameters parameters;
    parameters.systemSpecialties = {{"Supply air", 10}};
    parameters.ruleGroups[10] = {10178, {{10001, {{0, 1, "Name", 1, "Nothing"}}}}};
    parameters.ifcCodeNames["MagiCAD Pset_Duct.ConnectionSize_mm"] = {u"LJCC", u"连接尺寸"};
    parameters.ifcCodeNames["MagiCAD Pset_Duct.Length_mm"] = {u"CD", u"长度"};
    const Converted out = convert("magicad-ducts.ifc", IntakerFileMagiCAD, &parameters);
    EXPECT_EQ(out.edos, (Lines{"Duct|10178|", "Bend|10178|", "Valve|20001|", "Damper|20001|",
                               "Hood|20001|", "Grille|20001|"}));
    EXPECT_EQ(
        out.properties.at("Duct"),
        (Lines{"System|系统|0|Supply air 1|100", "ConnectionSize_mm|连接尺寸[mm]|0|500x300|200",
               "ptot_sizingflow_kpa|ptot[kPa]|2|0.120000|201", "Material|材料|0|Steel|106",
               "PartType|部件类型|0|Duct|101", "Length_mm|长度[mm]|2|1250.000000|202",
               "Foo|Foo|0|f|203", "Bar|Bar|1|3|204"}));
    EXPECT_EQ(out.quantities.at("Duct"),
              (Lines{"KD|宽度|500|mm", "GD|高度|300|mm", "CD|长度|1250|mm", "GS|个数|1|个"}));
    // A size split at "X" or "×" still gives both; one without a separator gives no height; a
    // part that is no number gives 0.
    const std::map<std::string, Lines> sizes = {
        {"Bend", {"KD|宽度|500|mm", "GD|高度|300|mm", "GS|个数|1|个"}},    // 500×300
        {"Valve", {"KD|宽度|0|mm", "GS|个数|1|个"}},                       // DN100
        {"Damper", {"KD|宽度|0|mm", "GD|高度|300|mm", "GS|个数|1|个"}},    // DNx300
        {"Hood", {"KD|宽度|0|mm", "GD|高度|0|mm", "GS|个数|1|个"}},        // axb
        {"Grille", {"KD|宽度|600|mm", "GD|高度|250|mm", "GS|个数|1|个"}}}; // 600X250
    for (const auto &size : sizes)
        EXPECT_EQ(out.quantities.at(size.first), size.second) << size.first;
    EXPECT_EQ(out.rows.elements, 0u);
}

TEST(MagiCADConverter, WithoutParametersEveryNameStaysAndNoCodeQuantities)
{
    const Converted out = convert("magicad-ducts.ifc", IntakerFileMagiCAD, nullptr);
    EXPECT_EQ(out.edos, (Lines{"Duct|20001|", "Bend|20001|", "Valve|20001|", "Damper|20001|",
                               "Hood|20001|", "Grille|20001|"}));
    EXPECT_EQ(out.properties.at("Duct")[2],
              "ptot_sizingflow_kpa|ptot_sizingflow_kpa|2|0.120000|201");
    EXPECT_EQ(out.quantities.at("Duct"), (Lines{"GS|个数|1|个"}));
}

TEST(RevitMEPConverter, SegmentSizesDimensionAndIdentitySets)
{
    IntakerConversionParameters parameters;
    parameters.systemSpecialties = {{"送风", 6}, {"回水", 7}};
    parameters.ruleGroups[6] = {6154, {}};
    parameters.ruleGroups[7] = {7160, {}};
    const Converted out = convert("revit-mep-segments.ifc", IntakerFileRevit, &parameters);
    EXPECT_EQ(out.edos, (Lines{"Rect duct|6154|", "Pipe|7160|", "Tray|20084|", "Oval duct|20086|",
                               "Elbow|20081|", "Grille|20001|"}));
    EXPECT_EQ(out.properties.at("Rect duct"),
              (Lines{"System|系统|0|送风|100", "Width|宽度|0|400|101", "Height|高度|0|200|102",
                     "Lenght|长度|2|1500.000000|103", "注释|注释|0|C1|200", "标记|标记|0|T1|201"}));
    EXPECT_EQ(out.quantities.at("Rect duct"),
              (Lines{"KD|宽度|400|mm", "GD|高度|200|mm", "CD|长度|1500|mm"}));
    // The system property takes the empty system type that exists; the rules skip it.
    EXPECT_EQ(out.properties.at("Pipe"),
              (Lines{"System|系统|0||100", "Material|材质|0|PVC|101", "Diameter|直径|0|100|102",
                     "Lenght|长度|2|2000.000000|103", "注释|注释|0|C1|200", "标记|标记|0|T1|201"}));
    EXPECT_EQ(out.quantities.at("Pipe"), (Lines{"ZJ|直径|100|mm", "CD|长度|2000|mm"}));
    // A tray has no elliptic sizes; an oval duct has.
    EXPECT_EQ(out.quantities.at("Tray"), (Lines{"ZJ|直径|300|mm"}));
    EXPECT_EQ(out.quantities.at("Oval duct"),
              (Lines{"TYKD|椭圆宽度|400|mm", "TYGD|椭圆高度|200|mm"}));
    // Other elements: their and their type's dimension sets, then a count.
    EXPECT_EQ(out.properties.at("Elbow"),
              (Lines{"System|系统|0|C1|100", "尺寸|尺寸|0|400x200|101", "角度|角度|2|90.000000|102",
                     "注释|注释|0|C1|200", "标记|标记|0|T1|201"}));
    EXPECT_EQ(out.quantities.at("Elbow"), (Lines{"SL|数量|1|个"}));
    EXPECT_EQ(out.properties.count("Grille"), 0u);
    EXPECT_EQ(out.quantities.at("Grille"), (Lines{"SL|数量|1|个"}));
}

TEST(ConverterProgress, OneStepPerObjectEnteredThenTheWalkAndTheSave)
{
    using Calls = std::vector<std::array<int, 3>>;
    Calls calls;
    IntakerProgress progress;
    progress.context = &calls;
    progress.function = [](void *context, int position, int maximum, int step, void *, void *) {
        static_cast<Calls *>(context)->push_back({position, maximum, step});
    };
    void *document = IfcLoadFile(LOFTWISE_TEST_DATA_DIR "/tekla-parts.ifc", nullptr);
    ASSERT_TRUE(document);
    const IntakerConversionParameters parameters;
    const std::string path = IfcFixture::freshFolder() + "/out.ikat";
    ASSERT_TRUE(IfcConvert2IKAT(IntakerFileTekla, document, path.c_str(), &parameters, &progress));
    IfcUnloadFile(document);
    // Document, project, site, building, storey; assembly, its two plates; then the storey's
    // other members: plate (a second time), beam, bolt and the second assembly.
    const int entered = 12;
    ASSERT_EQ(calls.size(), static_cast<size_t>(entered + 4));
    for (int i = 0; i < entered; ++i)
        EXPECT_EQ(calls[i][0], i + 1) << i;
    // The maximum is the number of objects the document holds (the document itself is none).
    EXPECT_EQ(calls[0][1], entered - 2);
    EXPECT_EQ(calls[0][2], IntakerStepConvert);
    const Calls tail = {{50, 100, 10}, {100, 100, 10}, {50, 100, 11}, {100, 100, 11}};
    EXPECT_EQ(Calls(calls.end() - 4, calls.end()), tail);
}
