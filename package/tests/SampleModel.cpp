/*
 * Fills a model through the C interface with linked entities that cover ordinary and odd cases,
 * and keeps their handles for the tests to compare against. Parents are set up before what refers
 * to them, and some ids are then overwritten directly in the entities. It expects a fresh model
 * and an existing work folder, where it writes the pictures it names.
 */
#include "SampleModel.h"

#include "Model.h"

namespace ikattest {

const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void SampleModel::build(_IW_STRUCT *model, const fs::path &work)
{
    EXPECT_TRUE(iwRegisterElementTrade(model, 13, u"Extra", u"附加"));
    EXPECT_TRUE(iwRegisterElementType(model, 13001, u"ExtraPart", u"附件", u"其他", 13));
    file1 = iwCreateSourceFile(model);
    file2 = iwCreateSourceFile(model);
    iwSourceFileSet(file1, u"a.ifc");
    iwSourceFileSet(file2, u"b.ifc");
    // The archive lists geo files by ascending id; give them a known order.
    ikat::entityAs<ikat::SourceFile>(file1)->id = 0x8000000000000001ull;
    // As an unsigned number 7 comes before the id of file1; read as signed, that id would be
    // negative and come first.
    ikat::entityAs<ikat::SourceFile>(file2)->id = 7;

    group = iwCreateFloorGroup(model);
    // Not kept as a member: it is reached through floor2, which lies in it, or as a child of
    // group.
    _IW_STRUCT *subGroup = iwCreateFloorGroup(model);
    EXPECT_TRUE(iwFloorGroupSet(group, u"塔楼", nullptr));
    EXPECT_TRUE(iwFloorGroupSet(subGroup, u"sub", group));
    floor1 = iwCreateFloor(model);
    floor2 = iwCreateFloor(model);
    iwFloorSet(floor1, u"1F", 1, -0.05, 0.0, 3.3, true, group);
    iwFloorSet(floor2, u"2F", 2, 3.25, 3.3, 3.0, false, subGroup);
    ikat::entityAs<ikat::Floor>(floor1)->id = 100;
    ikat::entityAs<ikat::Floor>(floor2)->id = 200;

    element = iwCreateElement(model);
    iwElementSet(element, u"墙1", u"key-e", 1000, floor1, file1);
    iwElementSetAttribute(element, u"Thick", u"厚度", u"几何", 1, u"200", true, 2);

    wall = iwCreateEDO(model);
    beam = iwCreateEDO(model);
    odd = iwCreateEDO(model);
    extra = iwCreateEDO(model);
    loose = iwCreateEDO(model);
    iwEDOSet(wall, u"wall", u"k1", 1000, floor1, nullptr, file1);
    iwEDOSet(beam, u"beam", u"k2", 1015, floor1, wall, file1);
    // Differs from the others by its type number and by standing on floor2; extra below uses the
    // type registered above and file2, and loose has no source file.
    iwEDOSet(odd, u"odd", u"k3", 999999, floor2, nullptr, file1);
    iwEDOSet(extra, u"extra", u"k4", 13001, floor1, nullptr, file2);
    iwEDOSet(loose, u"loose", u"k5", 1000, floor1, nullptr, nullptr);
    // Taken before the next line replaces the id, since the entity no longer holds the first one
    // afterwards.
    wallQrCode = std::to_string(ikat::entityAs<ikat::EDO>(wall)->id);
    ikat::entityAs<ikat::EDO>(wall)->id = 0xF000000000000001ull;
    iwEDOSetAttribute(wall, u"Mat", u"材质", u"", 0, u"C30", u"C30混凝土", false, 1);
    // The same name a second time, with another value and an empty text after it.
    iwEDOSetAttribute(wall, u"Mat", u"材质", u"", 0, u"C35", u"", false, 2);
    iwEDOSetQuantity(wall, u"V", u"体积", 2.5, u"m3", 9, u"L*H*T", true);
    iwEDOSetQuantity(wall, u"A", u"面积", 10.0, u"m2", 9, u"L*H", false);
    EXPECT_TRUE(iwAddElementEDO(element, wall));

    parentCost = iwCreateCost(model);
    cost = iwCreateCost(model);
    iwCostSet(parentCost, 1, u"01", u"土建", u"", u"", 0, 0, 0, nullptr, file1);
    iwCostSet(cost, 2, u"010101", u"砌墙", u"m3", u"M5", 350.5, 1.1, 2.0, parentCost, file1);
    EXPECT_TRUE(iwAddElementCost(element, cost, u"V"));

    const uint8_t body1[] = {1, 2, 3, 4, 5};
    const uint8_t body2[] = {9, 9};
    EXPECT_EQ(iwEDOSetGeometryWithOutAnalyseSameBody(wall, body1, 5, kIdentity), 1u);
    EXPECT_EQ(iwEDOSetGeometryWithOutAnalyseSameBody(wall, body2, 2, kIdentity), 2u);
    const double moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};
    // Body 1 is the five bytes of body1 given to wall, and the expected 5 equals that length. The
    // matrix is the identity except for the 10 at index 12, so beam's placement can be told from
    // wall's.
    EXPECT_EQ(iwEDOSetGeometryRef(beam, 1, moved), 5);

    writeFile(work / "bar.png", "bar picture");
    bar = iwCreateBar(model);
    iwBarSet(bar, u"①", 3, 12.0, u"L+2*6.25d", u"f", 3600, 4, u"n", 1, u"j", 0.03, true, u"p", u"s",
             u"a", 5, 6, true, 0.888, 12.79, u"explain", 7,
             u16((work / "bar.png").string()).c_str(), wall, file1);
    const std::vector<unsigned char> rebar(10, 0x5A);
    iwEDOSetBarGeometry(wall, rebar.data(), 10);
    // The same ten bytes as for wall, but on an EDO of the other source file.
    iwEDOSetBarGeometry(extra, rebar.data(), 10);

    writeFile(work / "brick.jpg", "texture");
    texture = iwAddTextureFileName(wall, u16((work / "brick.jpg").string()).c_str());
    // This picture is never written, so the sample also holds a texture path with no file behind
    // it.
    iwAddTextureFileName(wall, u16((work / "gone.png").string()).c_str());
    EXPECT_TRUE(iwSetExtensionData(element, u"guid", u"3xYz"));
}

} // namespace ikattest
