// The document store and the handles of the C interface over it.
#include "InterpSupport.h"
#include "TestSupport.h"
#include "api/Handles.h"

#include "step/DocumentOpener.h"
#include "step/StreamedFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace StepweaveTest;

namespace {

// Numbers in the order of the list, repeats included. Each entity handle lives only for its own
// line and is closed as soon as its number has been read.
std::vector<int> ids(StepweaveHandle list)
{
    std::vector<int> out;
    for (int i = 0; i < IfcEntities_GetCount(list); ++i)
        out.push_back(IfcEntity_GetId(Handle(IfcEntities_GetEntityByIndex(list, i)).get()));
    return out;
}

// Six instances chosen for their irregularities: wall keywords in two spellings, numbers out of
// order, #3 defined first as a wall and again as a slab, and #9 referring to #42, which does not
// exist. By type in file order that is walls 5, 3, 9, slabs 4, 3 and beam 6; the tests below
// expect these lists.
const std::string kWalls =
    exchangeFile("#5=IFCWALL('a',$,$,$,$,$,$,$);\n#3=IfcWall('b',$,$,$,$,$,$,$);\n"
                 "#4=IFCSLAB('c',$,$,$,$,$,$,$,.FLOOR.);\n#9=IFCWALL('d',#42,$,$,$,$,$,$);\n"
                 "#3=IFCSLAB('e',$,$,$,$,$,$,$,$);\n#6=IFCBEAM('f',$,$,$,$,$,$,$);\n");

} // namespace

TEST(DocumentTest, TypeListsKeepFileOrderAndFirstSpelling)
{
    Opened opened(kWalls);
    ASSERT_TRUE(opened.document()) << opened.error;
    Handle walls(IfcDocument_FindEntities(opened.document(), "ifcwall"));
    EXPECT_EQ(ids(walls.get()), (std::vector<int>{5, 3, 9}));
    Handle first(IfcEntities_GetEntityByIndex(walls.get(), 0));
    EXPECT_EQ(typeOf(first.get()), "IfcWall") << "the schema's spelling";
    // Both instances numbered 3 are in the document, but the lookup by number must reach the wall
    // named 'b' and not the later slab named 'e'.
    Handle byId(IfcDocument_FindEntityByID(opened.document(), 3));
    EXPECT_EQ(attributeText(Handle(IfcEntity_GetAttributeByIndex(byId.get(), 0)).get()), "b")
        << "a repeated number stays with its first instance";
}

TEST(DocumentTest, FindEntitiesBySupertypeAndStar)
{
    Opened opened(kWalls);
    StepweaveHandle doc = opened.document();
    // The supertype gathers the lists of its subtypes one after the other: beam 6, slabs 4 and 3,
    // walls 5, 3 and 9. Order in the file counts only within a type, and the repeated #3 appears
    // once as a slab and once as a wall.
    Handle elements(IfcDocument_FindEntities(doc, "IfcBuildingElement"));
    EXPECT_EQ(ids(elements.get()), (std::vector<int>{6, 4, 3, 5, 3, 9}))
        << "beams, slabs, walls: type lists in name order";
    Handle all(IfcDocument_FindEntities(doc, "*"));
    EXPECT_EQ(ids(all.get()), (std::vector<int>{6, 4, 3, 5, 3, 9}));
    // A type without instances gives an open, empty list and not a null handle, so a caller can
    // count it without a special case.
    Handle none(IfcDocument_FindEntities(doc, "IfcDoor"));
    ASSERT_TRUE(none);
    EXPECT_EQ(IfcEntities_GetCount(none.get()), 0);
    // Type names must match as a whole; the beginning of IfcWall finds nothing.
    Handle prefix(IfcDocument_FindEntities(doc, "IfcWal"));
    EXPECT_EQ(IfcEntities_GetCount(prefix.get()), 0);
}

TEST(DocumentTest, OneMatchingTypeListIsSharedNotCopied)
{
    Opened opened(kWalls);
    Handle a(IfcDocument_FindEntities(opened.document(), "IfcSlab"));
    Handle b(IfcDocument_FindEntities(opened.document(), "IFCSLAB"));
    // The same handle value comes back for both spellings, yet each call hands out a reference of
    // its own that its caller has to close.
    EXPECT_EQ(a.get(), b.get());
    // Takes a third reference and gives it back at once. If the call handed out the list without
    // counting a reference, this close would take away one that a and b still hold, and the read
    // below would fail.
    Stepweave_CloseHandle(IfcDocument_FindEntities(opened.document(), "IfcSlab"));
    EXPECT_EQ(ids(a.get()), (std::vector<int>{4, 3}));
}

// A caller that let its document go asks by type name; the answers must be the entity's own,
// for a type the schema knows and for one it does not.
TEST(DocumentTest, TypeTestByNameAnswersAsTheEntity)
{
    Opened opened(exchangeFile("#1=IFCWALLSTANDARDCASE('a',$,$,$,$,$,$,$);\n"
                               "#2=IFCSLAB('c',$,$,$,$,$,$,$,.FLOOR.);\n#3=IFCFANCYTHING('x');\n"));
    ASSERT_TRUE(opened.document()) << opened.error;
    // Covers the type itself, supertypes near and far, other letter case, a mere prefix, unrelated
    // types, a name outside the schema and an empty name. Each is asked of all three entities,
    // once by type name and once through the entity.
    const char *const wanted[] = {"IfcWallStandardCase",
                                  "ifcwall",
                                  "IfcBuildingElement",
                                  "IFCROOT",
                                  "IfcWal",
                                  "IfcSlab",
                                  "IfcFancyThing",
                                  "IfcBuildingStorey",
                                  ""};
    for (int id : {1, 2, 3}) {
        Handle entity(IfcDocument_FindEntityByID(opened.document(), id));
        ASSERT_TRUE(entity) << id;
        const std::string type = typeOf(entity.get());
        for (const char *name : wanted)
            EXPECT_EQ(Stepweave_IsTypeOf(type.c_str(), name),
                      IfcEntity_InstanceOf(entity.get(), name))
                << type << " as " << name;
    }
    // The loop above only proves that the two answers agree, and they could agree on a wrong one.
    // These fixed expectations settle what the answer has to be; a null on either side counts as
    // no match.
    EXPECT_TRUE(Stepweave_IsTypeOf("IfcWallStandardCase", "IfcProduct"));
    EXPECT_FALSE(Stepweave_IsTypeOf("IfcSlab", "IfcWall"));
    EXPECT_FALSE(Stepweave_IsTypeOf(nullptr, "IfcWall"));
    EXPECT_FALSE(Stepweave_IsTypeOf("IfcWall", nullptr));
}

TEST(DocumentTest, EntityQueries)
{
    Opened opened(kWalls);
    Handle wall(IfcDocument_FindEntityByID(opened.document(), 5));
    char buffer[32] = "untouched";
    // The result is the length without the closing zero, 7 for IfcWall. No buffer size is passed,
    // so the caller must supply enough room.
    EXPECT_EQ(IfcEntity_GetType(wall.get(), buffer), 7);
    EXPECT_STREQ(buffer, "IfcWall");
    EXPECT_TRUE(IfcEntity_InstanceOf(wall.get(), "ifcbuildingelement"));
    EXPECT_TRUE(IfcEntity_InstanceOf(wall.get(), "IFCWALL"));
    EXPECT_FALSE(IfcEntity_InstanceOf(wall.get(), "IfcWal"));
    EXPECT_FALSE(IfcEntity_InstanceOf(wall.get(), "IfcWallStandardCase"));
    // Valid indices run from 0 to 7, so 8 and -1 are the nearest ones outside and must both give a
    // null handle.
    EXPECT_EQ(IfcEntity_GetAttributeCount(wall.get()), 8);
    EXPECT_FALSE(Handle(IfcEntity_GetAttributeByIndex(wall.get(), 8)));
    EXPECT_FALSE(Handle(IfcEntity_GetAttributeByIndex(wall.get(), -1)));
    // PredefinedType is an attribute of the slab in this schema and not of the wall, so the name
    // must be looked up in the entity's own type.
    EXPECT_FALSE(Handle(IfcEntity_GetAttributeByName(wall.get(), "PredefinedType")));
    Handle name(IfcEntity_GetAttributeByName(wall.get(), "globalid"));
    EXPECT_EQ(attributeText(name.get()), "a");

    // The inner handle is a temporary that lasts until the end of this statement, so the entity is
    // still open while its attribute is fetched. The attribute must remain usable after that.
    Handle dangling(IfcEntity_GetAttributeByName(
        Handle(IfcDocument_FindEntityByID(opened.document(), 9)).get(), "OwnerHistory"));
    // The kind follows from what is written in the file, a reference, even though its target is
    // missing. Callers therefore have to check the entity they get and not rely on the kind.
    EXPECT_EQ(IfcAttribute_GetType(dangling.get()), STEPWEAVE_KIND_ENTITY);
    EXPECT_FALSE(Handle(IfcAttribute_AsEntity(dangling.get()))) << "#42 is never defined";
    EXPECT_FALSE(Handle(IfcDocument_FindEntityByID(opened.document(), 42)));

    Handle list(IfcDocument_FindEntities(opened.document(), "IfcWall"));
    // There are three walls, so index 3 is the first one past the end.
    EXPECT_FALSE(Handle(IfcEntities_GetEntityByIndex(list.get(), 3)));
    EXPECT_FALSE(Handle(IfcEntities_GetEntityByIndex(list.get(), -1)));
}

// The store's readers by attribute name and list index clear their out value, then tell whether
// the type has the attribute or the index lies in the list.
TEST(DocumentTest, ReadersByAttributeNameAndListIndex)
{
    StoreDocument doc(exchangeFile("#1=IFCFACEBOUND(#2,.T.);\n#2=IFCPOLYLOOP((#3,#4));\n"
                                   "#3=IFCCARTESIANPOINT((1.5,2,-3.));\n"
                                   "#4=IFCCARTESIANPOINT((0.,0.,0.));\n#5=IFCFACEBOUND(#2,$);\n"
                                   "#6=IFCSHAPEREPRESENTATION($,'Body','Brep',());\n"));
    using Stepweave::IfcEntity;
    // Joins the returned flag and the out value into one text, so that "yes null" (the attribute
    // or item exists but is no entity) stays distinct from "no null" (there is no such attribute
    // or item).
    const auto describe = [](bool found, const IfcEntity *entity) {
        return std::string(found ? "yes " : "no ") +
               (entity ? '#' + std::to_string(entity->id()) : std::string("null"));
    };
    // A real entity placed in the out value before each read. A reader that forgets to clear it
    // would show up as #6 in the result.
    IfcEntity *const stale = doc.entity(6);
    const auto byName = [&](int id, const char *name) {
        IfcEntity *out = stale;
        const bool found = doc.entity(id)->attributeEntity(name, out);
        return describe(found, out);
    };
    const auto textByName = [&](int id, const char *name) {
        // Filled beforehand for the same reason: the word must be gone after the read, even when
        // the attribute is unknown.
        std::string_view out = "stale";
        const bool found = doc.entity(id)->attributeText(name, out);
        return std::string(found ? "yes " : "no ") + std::string(out);
    };
    const auto listOf = [&](int id, const char *name) {
        // The found attribute is dereferenced without a check, so the name must belong to the type
        // of that instance.
        const Stepweave::Value *list =
            doc.entity(id)->parameter(doc.entity(id)->definition()->findAttribute(name)->index);
        return std::make_unique<Stepweave::IfcList>(&doc.document(), list);
    };
    const auto polygon = listOf(2, "Polygon");
    const auto coordinates = listOf(3, "Coordinates");
    const auto atIndex = [&](const Stepweave::IfcList &list, int index) {
        IfcEntity *out = stale;
        const bool found = list.entityAt(index, out);
        return describe(found, out);
    };
    const auto realAt = [](const Stepweave::IfcList &list, int index) {
        // 7.0 is the fallback handed to the reader; seeing 7.000000 means that the index was
        // refused. The conversion to text writes six decimals, hence 1.500000 for 1.5.
        return std::to_string(list.doubleAt(index, 7.0));
    };
    // An unset value and one of another kind still count as found, with a null entity or an empty
    // text; only a name the type does not have gives "no". The logical value keeps its dots when
    // read as text. Item 0 of the polygon is a reference, so read as a number it gives 0 and not
    // the fallback 7, which is kept for indices outside the list, such as 3 in a list of three
    // coordinates.
    const struct
    {
        std::string read;
        const char *expected;
    } cases[] = {
        {byName(1, "bound"), "yes #2"},
        {byName(1, "Orientation"), "yes null"},
        {byName(5, "Orientation"), "yes null"},
        {byName(1, "Polygon"), "no null"},
        {textByName(1, "orientation"), "yes .T."},
        {textByName(5, "Orientation"), "yes "},
        {textByName(6, "RepresentationType"), "yes Brep"},
        {textByName(1, "Bound"), "yes "},
        {textByName(1, "Polygon"), "no "},
        {atIndex(*polygon, 1), "yes #4"},
        {atIndex(*coordinates, 0), "yes null"},
        {atIndex(*polygon, 2), "no null"},
        {atIndex(*polygon, -1), "no null"},
        {realAt(*coordinates, 0), "1.500000"},
        {realAt(*coordinates, 1), "2.000000"},
        {realAt(*polygon, 0), "0.000000"},
        {realAt(*coordinates, 3), "7.000000"},
        {realAt(*coordinates, -1), "7.000000"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].read, cases[i].expected) << "case " << i;
}

TEST(DocumentTest, ValueConversionsByKind)
{
    Opened opened(exchangeFile("#1=IFCMEASUREWITHUNIT(3,$);\n#2=IFCMEASUREWITHUNIT(3.7,$);\n"
                               "#3=IFCPROPERTYSINGLEVALUE('p',$,IFCPOSITIVELENGTHMEASURE(5.0),$);\n"
                               "#4=IFCPROPERTYSINGLEVALUE('p',$,IFCLENGTHMEASURE(5.0),$);\n"
                               "#5=IFCPROPERTYSINGLEVALUE('p',$,IFCVOLUMEMEASURE(1.0),$);\n"
                               "#6=IFCPROPERTYSINGLEVALUE('p',$,IFCAREAMEASURE(2.0),$);\n"
                               "#7=IFCPROPERTYSINGLEVALUE('p',$,IFCMASSMEASURE(3),$);\n"
                               "#8=IFCPROPERTYSINGLEVALUE('p',$,IFCLABEL('x'),$);\n"
                               "#9=IFCPROPERTYSINGLEVALUE('p',$,IFCCOMPLEXNUMBER((1.,2.)),$);\n"));
    ASSERT_TRUE(opened.document()) << opened.error;
    // The entity handle closes when this returns, so every check below also relies on an attribute
    // staying valid without its entity's handle.
    auto valueOf = [&](int id, int index) {
        Handle entity(IfcDocument_FindEntityByID(opened.document(), id));
        return Handle(IfcEntity_GetAttributeByIndex(entity.get(), index));
    };
    Handle integer = valueOf(1, 0);
    // Asking an integer for its text must empty the buffer, not leave the old "xx" in it.
    char text[8] = "xx";
    EXPECT_EQ(IfcAttribute_AsString(integer.get(), text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_DOUBLE_EQ(IfcAttribute_AsDouble(integer.get()), 3.0);
    // The real number 3.7 is not truncated to 3: reading it as an integer gives 0. The other way
    // round, the integer 3 reads as the double 3.0.
    EXPECT_EQ(IfcAttribute_AsInteger(valueOf(2, 0).get()), 0);
    EXPECT_FALSE(Handle(IfcAttribute_AsList(integer.get())));
    EXPECT_FALSE(Handle(IfcAttribute_AsEntity(integer.get())));

    struct Case
    {
        int id;
        int kind;
        double value;
        int measure;
    };
    // Length gives measure 1, area 2 and mass 3, while positive length, volume, label and complex
    // number all give 0. The kind is that of the value inside the type name: the mass is written
    // as 3 without a point and so is an integer. Text and lists read as the number 0.
    for (const Case &c :
         {Case{3, STEPWEAVE_KIND_REAL, 5.0, 0}, Case{4, STEPWEAVE_KIND_REAL, 5.0, 1},
          Case{5, STEPWEAVE_KIND_REAL, 1.0, 0}, Case{6, STEPWEAVE_KIND_REAL, 2.0, 2},
          Case{7, STEPWEAVE_KIND_INTEGER, 3.0, 3}, Case{8, STEPWEAVE_KIND_STRING, 0.0, 0},
          Case{9, STEPWEAVE_KIND_LIST, 0.0, 0}}) {
        Handle v = valueOf(c.id, 2);
        // Starts at a value that no row expects, which proves that the call writes it even when
        // the measure is 0.
        int measure = -1;
        EXPECT_EQ(IfcAttribute_GetType(v.get()), c.kind) << "#" << c.id;
        EXPECT_DOUBLE_EQ(IfcAttribute_AsDoubleEx(v.get(), &measure), c.value) << "#" << c.id;
        EXPECT_EQ(measure, c.measure) << "#" << c.id;
    }
    // Attribute 1 is written as $ in the file. The handle itself is valid; the value has no kind,
    // reads as 0 and as empty text, and the measure is reset to 0.
    Handle unset = valueOf(3, 1);
    int measure = -1;
    EXPECT_EQ(IfcAttribute_GetType(unset.get()), STEPWEAVE_KIND_NONE);
    EXPECT_EQ(IfcAttribute_AsDoubleEx(unset.get(), &measure), 0.0);
    EXPECT_EQ(measure, 0);
    EXPECT_EQ(attributeText(unset.get()), "");

    // The attribute handle behind the list closes at the end of this statement, and the list must
    // go on working without it.
    Handle list(IfcAttribute_AsList(valueOf(9, 2).get()));
    EXPECT_EQ(IfcList_GetCount(list.get()), 2);
    EXPECT_FALSE(Handle(IfcList_GetItemByIndex(list.get(), -1)));
    EXPECT_FALSE(Handle(IfcList_GetItemByIndex(list.get(), 2)));
    EXPECT_DOUBLE_EQ(IfcListItem_AsDouble(Handle(IfcList_GetItemByIndex(list.get(), 1)).get()), 2.);
}

TEST(DocumentTest, NullAndForeignHandles)
{
    char buffer[8] = "keep";
    // A null entity has the number -1, since 0 could be mistaken for an instance number.
    EXPECT_EQ(IfcEntity_GetId(nullptr), -1);
    EXPECT_EQ(IfcEntity_GetType(nullptr, buffer), 0);
    // With a null handle the buffer is left as it was, unlike the read of a value of the wrong
    // kind, which empties it.
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(IfcAttribute_GetType(nullptr), 0);
    EXPECT_EQ(IfcAttribute_AsString(nullptr, buffer), 0);
    EXPECT_EQ(IfcList_GetCount(nullptr), 0);
    EXPECT_EQ(IfcEntities_GetCount(nullptr), 0);
    EXPECT_FALSE(IfcDocument_FindEntities(nullptr, "*"));
    EXPECT_FALSE(IfcSvr_OpenDocument(nullptr, "x.ifc"));
    Stepweave_CloseHandle(nullptr);

    Opened opened(kWalls);
    // A valid handle of another kind must be told apart at run time and answered in the same way
    // as a null one.
    EXPECT_EQ(IfcEntity_GetId(opened.document()), -1) << "a document is no entity";
    EXPECT_EQ(IfcList_GetCount(opened.document()), 0);
}

TEST(DocumentTest, HandlesKeepTheirDocumentAlive)
{
    Handle server(Stepweave_CreateServer());
    // The document and the wall are held as plain handles because the test closes them itself at
    // chosen moments; a scoped handle would close them once more at the end.
    StepweaveHandle doc = IfcSvr_OpenDocumentFromMemory(server.get(), kWalls.data(), kWalls.size());
    ASSERT_TRUE(doc);
    Handle walls(IfcDocument_FindEntities(doc, "IfcWall"));
    StepweaveHandle wall = IfcDocument_FindEntityByID(doc, 9);
    Handle name(IfcEntity_GetAttributeByIndex(wall, 0));
    // From here on only the list, the entity and the attribute remain open. All of them read from
    // the document, so each must keep its contents alive by itself.
    Stepweave_CloseHandle(doc);
    EXPECT_EQ(attributeText(name.get()), "d");
    EXPECT_EQ(ids(walls.get()), (std::vector<int>{5, 3, 9}));
    // A second close of the one reference received is ignored: the entity stays.
    Stepweave_CloseHandle(wall);
    Stepweave_CloseHandle(wall);
    EXPECT_EQ(IfcEntity_GetId(wall), 9);
}

TEST(DocumentTest, ServerMayCloseBeforeItsDocument)
{
    StepweaveHandle server = Stepweave_CreateServer();
    Handle doc(IfcSvr_OpenDocumentFromMemory(server, kWalls.data(), kWalls.size()));
    // The document holds nothing that ends with the server: a search after this close must still
    // find all three walls.
    Stepweave_CloseHandle(server);
    Handle walls(IfcDocument_FindEntities(doc.get(), "IfcWall"));
    EXPECT_EQ(IfcEntities_GetCount(walls.get()), 3);
}

// A folder of this test run's own under the temporary folder: runs side by side (other
// checkouts, a second ctest) must not rewrite each other's files while they are read.
std::filesystem::path ownTempFolder(const std::string &name)
{
    // The name gets the current count of the steady clock as its suffix, which differs from run to
    // run. The caller owns the folder and removes it at the end of its test.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (name + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The data lines of `count` points, about 45 bytes each.
std::string pointLines(int count)
{
    // Numbers run from 1 to the count without gaps and x is the number plus a half, so the right
    // coordinate can be told from the number alone: #125000 has x = 125000.5.
    std::string points;
    for (int i = 1; i <= count; ++i)
        points +=
            "#" + std::to_string(i) + "=IFCCARTESIANPOINT((" + std::to_string(i) + ".5,0.,0.));\n";
    return points;
}

// A file read by path arrives in stretches and gives back the pages the read has passed; what it
// built from them stays, and an error found later still names its line and the text there.
TEST(DocumentTest, LargeFileReadByPathKeepsWhatItBuilt)
{
    const std::filesystem::path dir = ownTempFolder("stepweave-large");
    constexpr int kPoints = 250000; // about 12 MB: several read and released stretches
    const std::string points = pointLines(kPoints);
    const std::string good = exchangeFile(points);
    // The added line closes only one of its two parentheses. It stands behind all the good points,
    // so the error is met after the early text has been given back.
    const std::string bad = exchangeFile(points + "#0=IFCCARTESIANPOINT((1.,2.);\n");
    Handle server(Stepweave_CreateServer());
    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // file is complete on disk before it is opened below.
    std::ofstream(dir / "good.ifc", std::ios::binary) << good;
    std::ofstream(dir / "bad.ifc", std::ios::binary) << bad;
    {
        Handle doc(IfcSvr_OpenDocument(server.get(), (dir / "good.ifc").c_str()));
        ASSERT_TRUE(doc);
        // The first, middle and last point lie in different stretches of the file; what was built
        // from the first must have survived the reading of the rest.
        for (const int id : {1, kPoints / 2, kPoints}) {
            Handle point(IfcDocument_FindEntityByID(doc.get(), id));
            Handle coordinates(IfcEntity_GetAttributeByName(point.get(), "Coordinates"));
            Handle list(IfcAttribute_AsList(coordinates.get()));
            Handle x(IfcList_GetItemByIndex(list.get(), 0));
            // An exact comparison is possible because a whole number of this size plus a half has
            // an exact double value.
            EXPECT_EQ(IfcListItem_AsDouble(x.get()), id + 0.5) << id;
        }
    }
    EXPECT_FALSE(Handle(IfcSvr_OpenDocument(server.get(), (dir / "bad.ifc").c_str())));
    char error[256] = "";
    Stepweave_GetLastError(error, sizeof error);
    const std::string expected = "line " + std::to_string(kPoints + 8) + ", column 29";
    EXPECT_NE(std::string(error).find(expected), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// Another program cuts the file short while it is read: the open fails and says why (a mapped
// file killed the process when the read reached the lost pages).
TEST(DocumentTest, AFileCutShortDuringTheReadIsRefused)
{
    const std::filesystem::path dir = ownTempFolder("stepweave-cut-short");
    const std::filesystem::path path = dir / "model.ifc";
    const std::string text = exchangeFile(pointLines(250000));
    std::ofstream(path, std::ios::binary) << text;
    // The test uses the file reader directly, not the C interface, because it has to change the
    // file between opening it and reading it, which a single call to open a document leaves no
    // room for.
    Stepweave::QVIFC::StreamedFile file;
    ASSERT_TRUE(file.open(path.string().c_str()));
    // Half of the roughly 12 MB is cut away after the file was opened, so the reading must run
    // into the missing part.
    std::filesystem::resize_file(path, text.size() / 2);
    std::string error;
    Stepweave::IfcDocument *document = Stepweave::openDocumentFile(file, nullptr, error);
    EXPECT_EQ(document, nullptr);
    EXPECT_EQ(error, "The file became shorter while it was read (changed by another program?)");
    std::filesystem::remove_all(dir);
}

TEST(DocumentTest, OpeningFilesByPath)
{
    // Both folder names contain a dot. The file named only "model" then shows that the extension
    // is taken from the file name and not from the last dot of the whole path, which would yield
    // "dir/model".
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "stepweave-test.d" / "plain.dir";
    std::filesystem::create_directories(dir);
    struct Case
    {
        std::string name;
        bool opens;
        std::string error;
    };
    // All three files hold the same valid text, so the name alone decides. No extension and .IFC
    // in capitals both open, while .QDX is refused with a message that gives the extension in
    // lower case.
    const Case cases[] = {
        {"model", true, ""},
        {"model.IFC", true, ""},
        {"model.QDX", false, "Files of type .qdx are not supported"},
    };
    Handle server(Stepweave_CreateServer());
    for (const Case &c : cases) {
        const std::string path = (dir / c.name).string();
        std::ofstream(path, std::ios::binary) << kWalls;
        Handle doc(IfcSvr_OpenDocument(server.get(), path.c_str()));
        EXPECT_EQ(static_cast<bool>(doc), c.opens) << path;
        char error[256] = "";
        Stepweave_GetLastError(error, sizeof error);
        // Only the beginning of the message is compared, up to the length of the expected text.
        // For the rows that open, the expected text is empty and nothing of the message is tested.
        EXPECT_EQ(std::string(error).substr(0, c.error.size()), c.error) << path;
    }
    // A file that does not exist gives a null document and a message of its own, different from
    // the one for an unsupported type.
    EXPECT_FALSE(Handle(IfcSvr_OpenDocument(server.get(), (dir / "missing.ifc").c_str())));
    char error[256] = "";
    Stepweave_GetLastError(error, sizeof error);
    EXPECT_NE(std::string(error).find("Cannot read"), std::string::npos);
    // Removes the outer folder, and with it the inner one and the files written by the rows.
    std::filesystem::remove_all(dir.parent_path());
}
