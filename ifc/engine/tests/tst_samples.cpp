// The four sample files: they open, their instances per type match a line census of the file,
// every reference finds its instance, and the header reads back.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

using namespace StepweaveTest;

namespace {

std::string upper(std::string s)
{
    // The cast to unsigned char matters: toupper is undefined for a negative char, which a byte
    // above 0x7F can be.
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string readSample(const std::string &name)
{
    // Binary mode keeps the line ends as they are on disk. A file that cannot be opened leaves the
    // text empty, which the parameterised test checks for before it reads on.
    std::ifstream in(std::string(LOFTWISE_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What `grep -E '^#[0-9]+ *= *[A-Z0-9_]+'` would count per type name.
std::map<std::string, int> lineCensus(const std::string &text)
{
    std::map<std::string, int> census;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        size_t p = 0;
        // The increment steps past the number sign. In "#2 = IFCWALL(" the digits then end at
        // index 2, the equals sign is at 3 and the name starts at 5. A line that starts otherwise,
        // such as the rest of a record broken over several lines, is not counted.
        if (line.empty() || line[p++] != '#')
            continue;
        while (p < line.size() && std::isdigit(static_cast<unsigned char>(line[p])))
            ++p;
        while (p < line.size() && line[p] == ' ')
            ++p;
        if (p >= line.size() || line[p++] != '=')
            continue;
        while (p < line.size() && line[p] == ' ')
            ++p;
        const size_t start = p;
        while (p < line.size() &&
               (std::isalnum(static_cast<unsigned char>(line[p])) || line[p] == '_'))
            ++p;
        // Names are put in upper case here and in walkDocument, so the two maps compare whatever
        // the spelling in the file.
        ++census[upper(line.substr(start, p - start))];
    }
    return census;
}

struct Walk
{
    std::map<std::string, int> census;
    // Occurrences are counted, so an instance that is named twice counts twice.
    int references = 0;
    int unresolved = 0;
};

void countReferences(StepweaveHandle value, Walk &walk)
{
    const int kind = IfcAttribute_GetType(value);
    if (kind == STEPWEAVE_KIND_ENTITY) {
        ++walk.references;
        Handle target(IfcAttribute_AsEntity(value));
        walk.unresolved += target ? 0 : 1;
    } else if (kind == STEPWEAVE_KIND_LIST) {
        Handle list(IfcAttribute_AsList(value));
        // List items go through the same function as attributes, so lists inside lists are
        // followed however deep they are. The temporary handle lives until the inner call returns.
        for (int i = 0; i < IfcList_GetCount(list.get()); ++i)
            countReferences(Handle(IfcList_GetItemByIndex(list.get(), i)).get(), walk);
    }
}

Walk walkDocument(StepweaveHandle document)
{
    Walk walk;
    // The asterisk selects the instances of every type.
    Handle all(IfcDocument_FindEntities(document, "*"));
    for (int i = 0; i < IfcEntities_GetCount(all.get()); ++i) {
        Handle entity(IfcEntities_GetEntityByIndex(all.get(), i));
        ++walk.census[upper(typeOf(entity.get()))];
        for (int a = 0; a < IfcEntity_GetAttributeCount(entity.get()); ++a)
            countReferences(Handle(IfcEntity_GetAttributeByIndex(entity.get(), a)).get(), walk);
    }
    return walk;
}

// What one file must yield. The description holds just the first 33 characters, the length to
// which the test cuts the header's value.
struct Sample
{
    const char *file;
    int instances;
    const char *name;
    const char *originatingSystem;
    const char *description;
};

class SamplesTest : public ::testing::TestWithParam<Sample>
{};

} // namespace

TEST_P(SamplesTest, OpensWithCensusReferencesAndHeader)
{
    const Sample &sample = GetParam();
    const std::string text = readSample(sample.file);
    // Without this check a file that is not there would show up as a reading error.
    ASSERT_FALSE(text.empty()) << sample.file;
    Opened opened(text);
    ASSERT_TRUE(opened.document()) << opened.error;
    EXPECT_TRUE(opened.messages.empty());

    const std::map<std::string, int> expected = lineCensus(text);
    const Walk walk = walkDocument(opened.document());
    int total = 0;
    for (const auto &entry : expected)
        total += entry.second;
    // The census comes from the text, apart from the reader, and this fixed total guards the
    // census itself: two maps that agree on too few records still fail here.
    EXPECT_EQ(total, sample.instances);
    EXPECT_EQ(walk.census, expected);
    // A walk that found no references would have none unresolved either, so their number must
    // first exceed that of the instances.
    EXPECT_GT(walk.references, sample.instances);
    EXPECT_EQ(walk.unresolved, 0);

    EXPECT_EQ(header(opened.document(), "FILE_NAME", "name"), sample.name);
    EXPECT_EQ(header(opened.document(), "FILE_NAME", "originating_system"),
              sample.originatingSystem);
    EXPECT_EQ(header(opened.document(), "FILE_DESCRIPTION", "description").substr(0, 33),
              sample.description);
    EXPECT_EQ(header(opened.document(), "FILE_SCHEMA", "schema_name"), "IFC2X3");
}

INSTANTIATE_TEST_SUITE_P(
    Files, SamplesTest,
    ::testing::Values(
        Sample{"carwash-tekla.ifc", 49044, "Carwash-WM.ifc",
               "Tekla Structures 2019i Service Pack 6, IFC Export Version: 4.0.0.0 Jun 11 2020",
               "ViewDefinition[CoordinationView_V"},
        Sample{"duplex-revit.ifc", 38898, "0001", "20100326_1700",
               "ViewDefinition [CoordinationView]"},
        Sample{"office-a-revit.ifc", 62930, "Project Number",
               "20100326_1700 (Solibri IFC Optimizer)", "ViewDefinition [CoordinationView]"},
        Sample{"sample-entities.ifc", 466, "Sample.ifc (Edited by Simplebim 9.1 SR6)",
               "21.0.0.383 - Exporter 21.0.0.383 - Alternativ-UI 21.0.0.383",
               "ViewDefinition [CoordinationView]"}),
    [](const ::testing::TestParamInfo<Sample> &info) {
        std::string name = info.param.file;
        // The part before the first hyphen names the test, carwash for carwash-tekla.ifc.
        // GoogleTest accepts letters, digits and underscores there and wants each name once, so a
        // second file starting with "office-" would clash.
        return name.substr(0, name.find('-'));
    });

TEST(SamplesDamaged, TruncatedOrCorruptedSampleIsRefused)
{
    const std::string text = readSample("sample-entities.ifc");
    // The cut falls in whatever record stands at half the size, so the test fixes the start of the
    // message but not its position.
    Opened truncated(text.substr(0, text.size() / 2));
    EXPECT_FALSE(truncated.document());
    ASSERT_FALSE(truncated.messages.empty());
    EXPECT_EQ(truncated.messages.front().substr(0, 8), "-- line ");

    std::string corrupted = text;
    const size_t at = corrupted.find("#2 = ");
    ASSERT_NE(at, std::string::npos);
    // The replacement is as long as what it replaces, so one character differs, at column 4, and
    // no other position in the file moves.
    corrupted.replace(at, 5, "#2 : ");
    Opened opened(corrupted);
    EXPECT_FALSE(opened.document());
    // A single message shows that the rest of the file raises no follow-on errors.
    ASSERT_EQ(opened.messages.size(), 1u);
    EXPECT_EQ(opened.messages.front(), "-- line 9 col 4: \"=\" expected");
}
