// The write calls and the built-in catalogue, checked on the in-memory model they fill.

#include "LastError.h"
#include "Model.h"
#include "PackageTestSupport.h"
#include "TextUtil.h"

#include <functional>
#include <map>

using namespace ikattest;

namespace {

// Fills a model through the C write calls and then looks at the result directly in memory, without
// a save or load between. Calls go in through m_handle, or through the entity handles that the
// create calls return; checks go through m_model, the same model seen as a C++ object, with
// entityAs turning a handle into the entity it stands for. Failed calls are told apart by
// lastError(), which keeps only the latest failure, so a code has to be read before another call
// can replace it. Exact counts and body ids starting at 1 hold only on a model that nothing else
// has filled.
class WriteCallsTest : public ModelTest
{};

TEST_F(WriteCallsTest, NewModelHoldsTheBuiltInCatalogue)
{
    const ikat::Catalogue &catalogue = m_model->catalogue;
    EXPECT_EQ(catalogue.trades().size(), 13u);
    EXPECT_EQ(catalogue.elementTypes().size(), 301u);
    // The counts add up to the 301 types expected above, so a type moved between trades fails here
    // although the total stays right. A type added to the built-in catalogue changes both numbers.
    const std::map<int32_t, std::size_t> typesPerTrade = {
        {100, 3}, {1, 94}, {2, 105}, {3, 16}, {4, 1},  {5, 30}, {6, 7},
        {7, 8},   {8, 10}, {9, 13},  {10, 8}, {11, 6}, {12, 0}};
    for (const auto &entry : typesPerTrade)
        EXPECT_EQ(catalogue.trade(entry.first)->elementTypes.size(), entry.second)
            << "trade " << entry.first;
    EXPECT_EQ(catalogue.trade(12)->name, u"RefinedDecoration");

    const ikat::CatalogueElementType *wall = catalogue.elementType(1000);
    EXPECT_EQ(wall->name, u"Wall");
    EXPECT_EQ(wall->displayName, u"墙");
    EXPECT_EQ(wall->category, u"墙");
    EXPECT_EQ(catalogue.elementType(5027)->displayName, u"梁");
    EXPECT_TRUE(catalogue.elementType(5027)->category.empty());
    EXPECT_EQ(catalogue.elementType(200)->trade->id, 100);
    // An id that no type is registered under is answered with trade 100 instead of an error.
    EXPECT_EQ(catalogue.tradeOfElementType(424242), 100);
}

TEST_F(WriteCallsTest, CatalogueRegistrationChecksTradeBeforeType)
{
    struct Case
    {
        const char *what;
        bool trade;
        int32_t id, tradeId;
        bool ok;
        int32_t code;
    };
    // The cases run in order on one model: type 13001 can be registered only because the case
    // before it added trade 13. Type id 1000 is already taken, so with the missing trade 77 both
    // checks would fail, and code 3 shows that the trade is looked at first; with the existing
    // trade 1 the same id gives 4.
    const Case cases[] = {
        {"built-in trade again", true, 3, 0, false, 2},
        {"new trade", true, 13, 0, true, 0},
        {"type under the new trade", false, 13001, 13, true, 0},
        {"missing trade wins over used type id", false, 1000, 77, false, 3},
        {"used type id", false, 1000, 1, false, 4},
    };
    for (const Case &c : cases) {
        // Cleared for each case, since the successful ones expect code 0 and could otherwise be
        // judged by the failure of the case before.
        ikat::setLastError(0, u"");
        const bool ok = c.trade
                            ? iwRegisterElementTrade(m_handle, c.id, u"N", u"D")
                            : iwRegisterElementType(m_handle, c.id, u"N", u"D", u"C", c.tradeId);
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(lastError().code, c.code) << c.what;
    }
    // Still the message of the last case, the used type id, so a case added to the end of the
    // table changes what is read here.
    EXPECT_EQ(lastError().message, u"构件类型已经存在");
    EXPECT_EQ(m_model->catalogue.elementType(13001)->trade->id, 13);
}

TEST_F(WriteCallsTest, RegisteredTextsAreTrimmed)
{
    ASSERT_TRUE(iwRegisterElementTrade(m_handle, 20, u" Pipes\t", u"\t管道 "));
    // Spaces and tabs go from both ends, and a category of nothing but blanks ends up empty
    // instead of being refused.
    ASSERT_TRUE(iwRegisterElementType(m_handle, 20001, u"\tPipe ", u" 管\t", u" \t", 20));
    EXPECT_EQ(m_model->catalogue.trade(20)->name, u"Pipes");
    EXPECT_EQ(m_model->catalogue.trade(20)->displayName, u"管道");
    EXPECT_EQ(m_model->catalogue.elementType(20001)->name, u"Pipe");
    EXPECT_EQ(m_model->catalogue.elementType(20001)->displayName, u"管");
    EXPECT_TRUE(m_model->catalogue.elementType(20001)->category.empty());
}

TEST_F(WriteCallsTest, CreateCallsNeedAModel)
{
    // The braced list deduces one function pointer type, so only create calls with this same
    // signature can join it.
    for (auto create : {iwCreateFloorGroup, iwCreateFloor, iwCreateSourceFile, iwCreateElement,
                        iwCreateEDO, iwCreateCost, iwCreateBar}) {
        ikat::setLastError(0, u"");
        EXPECT_EQ(create(nullptr), nullptr);
        EXPECT_EQ(lastError().code, 5);
    }
}

TEST_F(WriteCallsTest, EntitiesAreListedInCreationOrderWithUniqueIds)
{
    _IW_STRUCT *first = iwCreateElement(m_handle);
    _IW_STRUCT *second = iwCreateElement(m_handle);
    ASSERT_EQ(m_model->elements.size(), 2u);
    // The list holds owning pointers in order of creation, and a handle leads to the very object
    // in the list, not to a copy.
    EXPECT_EQ(m_model->elements[0].get(), ikat::entityAs<ikat::Element>(first));
    EXPECT_EQ(m_model->elements[1].get(), ikat::entityAs<ikat::Element>(second));
    EXPECT_NE(m_model->elements[0]->id, m_model->elements[1]->id);
}

TEST_F(WriteCallsTest, NewEdoCarriesItsQrCodeProperty)
{
    const auto *edo = ikat::entityAs<ikat::EDO>(iwCreateEDO(m_handle));
    ASSERT_EQ(edo->properties.size(), 1u);
    const ikat::EntityProperty &p = edo->properties[0];
    EXPECT_EQ(p.label->name, u"QRCode");
    EXPECT_EQ(p.label->displayName, u"二维码");
    // The value is the decimal text of the EDO's own id. The property exists from creation on, so
    // attributes set later start at index 1.
    EXPECT_EQ(p.value, ikat::decimal(edo->id));
    EXPECT_TRUE(p.isDisplay);
    EXPECT_EQ(p.valueType, 0);
}

// Labels are pooled per model: equal texts share one label (a null text reads as empty); a
// difference in any one of the three texts keeps two labels apart.
TEST_F(WriteCallsTest, PropertyLabelsArePooledByAllThreeTexts)
{
    struct Case
    {
        const char16_t *name;
        const char16_t *displayName;
        const char16_t *displayCategory;
        size_t sharesLabelOf; // an earlier case, or itself for a new label
    };
    // Case 6 has a null category where case 5 has an empty one, and so shares its label; cases 7
    // and 8 do the same with all three texts. Case 9 repeats case 0 after other labels have been
    // added, so the pool must find an old label and not just compare with the latest.
    const Case cases[] = {
        {u"Weight", u"重量", u"Tekla", 0},
        {u"Weight", u"重量", u"Revit", 1},
        {u"Weight", u"质量", u"Tekla", 2},
        {u"Height", u"重量", u"Tekla", 3},
        {u"WeightTekla", u"重量", u"", 4},
        {u"Weight", u"重量", u"", 5},
        {u"Weight", u"重量", nullptr, 5},
        {nullptr, nullptr, nullptr, 7},
        {u"", u"", u"", 7},
        {u"Weight", u"重量", u"Tekla", 0},
    };
    _IW_STRUCT *edoHandle = iwCreateEDO(m_handle);
    _IW_STRUCT *elementHandle = iwCreateElement(m_handle);
    for (const Case &c : cases) {
        // The EDO and the element get the same texts but different values and value types, which
        // must not affect which label is used.
        iwEDOSetAttribute(edoHandle, c.name, c.displayName, c.displayCategory, 1, u"7", u"", false,
                          2);
        iwElementSetAttribute(elementHandle, c.name, c.displayName, c.displayCategory, 0, u"x",
                              true, 3);
    }
    const auto &edoProperties = ikat::entityAs<ikat::EDO>(edoHandle)->properties;
    const auto &elementProperties = ikat::entityAs<ikat::Element>(elementHandle)->properties;
    // Eleven properties less the ten cases gives 1, the index just after the QR code.
    const size_t first = edoProperties.size() - std::size(cases); // after the QR code
    ASSERT_EQ(elementProperties.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        const ikat::EntityProperty &p = edoProperties[first + i];
        // Each pair is checked both ways: cases 9 and 0 both name 0 and must have the same label
        // pointer, while cases 1 and 0 name different ones and must not.
        for (size_t j = 0; j < i; ++j)
            EXPECT_EQ(p.label == edoProperties[first + j].label,
                      cases[j].sharesLabelOf == c.sharesLabelOf)
                << i << " against " << j;
        // One pool serves EDOs and elements alike, so this compares pointers, not texts.
        EXPECT_EQ(elementProperties[i].label, p.label) << i;
        EXPECT_EQ(p.label->name, ikat::fromC(c.name)) << i;
        EXPECT_EQ(p.label->displayName, ikat::fromC(c.displayName)) << i;
        EXPECT_EQ(p.label->displayCategory, ikat::fromC(c.displayCategory)) << i;
        EXPECT_EQ(p.value, u"7") << i;
    }
}

TEST_F(WriteCallsTest, QuantityFlagNotTypeChoosesTheList)
{
    _IW_STRUCT *handle = iwCreateEDO(m_handle);
    // The last argument picks the list: false sends V to secondQuantities and true sends A to
    // firstQuantities. The quantity type is only stored, and a null expression is kept as empty
    // text.
    iwEDOSetQuantity(handle, u"V", u"volume", 2.5, u"m3", 0, u"a*b", false);
    iwEDOSetQuantity(handle, u"A", u"area", 1.5, u"m2", 1, nullptr, true);
    const auto *edo = ikat::entityAs<ikat::EDO>(handle);
    ASSERT_EQ(edo->secondQuantities.size(), 1u);
    ASSERT_EQ(edo->firstQuantities.size(), 1u);
    EXPECT_EQ(edo->secondQuantities[0].code, u"V");
    EXPECT_EQ(edo->firstQuantities[0].quantityType, 1);
    EXPECT_TRUE(edo->firstQuantities[0].expression.empty());
}

TEST_F(WriteCallsTest, FloorGroupParentFromAnotherModelKeepsTheNewName)
{
    _IW_STRUCT *other = iwInitializeModel();
    _IW_STRUCT *foreign = iwCreateFloorGroup(other);
    _IW_STRUCT *group = iwCreateFloorGroup(m_handle);
    _IW_STRUCT *parent = iwCreateFloorGroup(m_handle);
    ASSERT_TRUE(iwFloorGroupSet(group, u"old", parent));

    // The call fails because of the parent, yet the name has already been replaced; only the
    // parent link keeps its earlier value. A caller can't take false to mean that nothing changed.
    EXPECT_FALSE(iwFloorGroupSet(group, u"new", foreign));
    EXPECT_EQ(lastError().code, 6);
    const auto *stored = ikat::entityAs<ikat::FloorGroup>(group);
    EXPECT_EQ(stored->name, u"new");
    EXPECT_EQ(stored->parent, ikat::entityAs<ikat::FloorGroup>(parent));
    EXPECT_FALSE(iwFloorGroupSet(nullptr, u"x", nullptr));
    // This second model is the test's own to destroy, after the last use of the handle that came
    // from it.
    iwDestroyModel(other);
}

TEST_F(WriteCallsTest, LinksCheckTheModelAndMayRepeat)
{
    _IW_STRUCT *other = iwInitializeModel();
    _IW_STRUCT *element = iwCreateElement(m_handle);
    _IW_STRUCT *edo = iwCreateEDO(m_handle);
    EXPECT_TRUE(iwAddElementEDO(element, edo));
    EXPECT_TRUE(iwAddElementEDO(element, edo));
    EXPECT_FALSE(iwAddElementEDO(element, iwCreateEDO(other)));
    EXPECT_EQ(lastError().code, 6);
    EXPECT_FALSE(iwAddElementCost(element, iwCreateCost(other), u"q"));
    EXPECT_EQ(lastError().code, 6);
    // The repeated link is stored twice, and the refused one from the other model adds nothing,
    // which leaves two.
    EXPECT_EQ(ikat::entityAs<ikat::Element>(element)->edos.size(), 2u);
    iwDestroyModel(other);
}

TEST_F(WriteCallsTest, ExtensionDataKeepsTheLastValuePerKey)
{
    _IW_STRUCT *cost = iwCreateCost(m_handle);
    EXPECT_TRUE(iwSetExtensionData(cost, u"k", u"first"));
    EXPECT_TRUE(iwSetExtensionData(cost, u"k", u"second"));
    // The model has an id of its own, so its data sits in the same map as that of its entities. A
    // null value is stored as empty text, whereas a null key is refused.
    EXPECT_TRUE(iwSetExtensionData(m_handle, u"K", nullptr));
    EXPECT_FALSE(iwSetExtensionData(cost, nullptr, u"v"));
    EXPECT_EQ(lastError().code, 5);
    const auto &data = m_model->extensionData;
    EXPECT_EQ(data.at(ikat::entityAs<ikat::Cost>(cost)->id).at(u"k"), u"second");
    EXPECT_EQ(data.at(m_model->id).at(u"K"), u"");
}

TEST_F(WriteCallsTest, BarPictureIsCopiedOrLeftAlone)
{
    writeFile(m_work / "pic.png", "PNGDATA");
    _IW_STRUCT *handle = iwCreateBar(m_handle);
    // Only the picture path varies between calls, so a change in bar_pic_filename can come from
    // nothing else.
    auto setPicture = [&](const std::u16string &path) {
        iwBarSet(handle, u"1", 3, 12.0, u"", u"", 1000, 2, u"", 0, u"", 0.05, false, u"", u"", u"",
                 0, 0, false, 0.888, 1.776, u"", 0, path.c_str(), nullptr, nullptr);
    };
    const auto *bar = ikat::entityAs<ikat::Bar>(handle);

    setPicture(u16((m_work / "pic.png").string()));
    const uint64_t picture = bar->bar_pic_filename;
    ASSERT_NE(picture, 0u);
    // The stored number is also the name of the copy in the model's temp folder; 0 means that the
    // bar has no picture.
    EXPECT_EQ(readFile(fs::path(m_model->tempFolder) / std::to_string(picture)), "PNGDATA");

    // An empty path leaves the earlier picture in place, but a path that can't be read drops it
    // and sets the number back to 0.
    setPicture(u"");
    EXPECT_EQ(bar->bar_pic_filename, picture);
    setPicture(u16((m_work / "missing.png").string()));
    EXPECT_EQ(bar->bar_pic_filename, 0u);
}

TEST_F(WriteCallsTest, DestroyRemovesCopiedPictures)
{
    writeFile(m_work / "pic.png", "PNG");
    iwBarSet(iwCreateBar(m_handle), u"", 0, 0, u"", u"", 0, 0, u"", 0, u"", 0, false, u"", u"", u"",
             0, 0, false, 0, 0, u"", 0, u16((m_work / "pic.png").string()).c_str(), nullptr,
             nullptr);
    // Makes sure that a copy was there to remove; without this the last check would also pass if
    // no picture had been copied.
    ASSERT_FALSE(treeOf(m_tmp).empty());
    iwDestroyModel(m_handle);
    // The handle no longer refers to a live model, so it must not stay set for whatever uses the
    // fixture next.
    m_handle = nullptr;
    EXPECT_TRUE(treeOf(m_tmp).empty());
}

TEST_F(WriteCallsTest, BodiesStoredWithoutAnalysisAreNumberedAndReferenced)
{
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const double moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    const uint8_t first[] = {1, 2, 3};
    const uint8_t second[] = {4, 5, 6, 7};
    _IW_STRUCT *handle = iwCreateEDO(m_handle);
    EXPECT_EQ(iwEDOSetGeometryWithOutAnalyseSameBody(handle, first, 3, identity), 1u);
    EXPECT_EQ(iwEDOSetGeometryWithOutAnalyseSameBody(handle, second, 4, identity), 2u);
    // Returns the length of the body referred to, 4 bytes for body 2, and 0 for an id that no body
    // has.
    EXPECT_EQ(iwEDOSetGeometryRef(handle, 2, moved), 4);
    EXPECT_EQ(iwEDOSetGeometryRef(handle, 99, moved), 0);

    const auto *edo = ikat::entityAs<ikat::EDO>(handle);
    ASSERT_EQ(edo->instances.size(), 3u);
    // The first body takes bytes 0 to 2, so the second starts at 3. The reference points at those
    // same bytes with its own matrix and writes none, which keeps the total at 3 + 4 = 7.
    EXPECT_EQ(edo->instances[2].offset, 3u);
    EXPECT_EQ(edo->instances[2].length, 4);
    EXPECT_EQ(edo->instances[2].matrix[12], 5.0);
    EXPECT_EQ(m_model->geometryDataSize, 7);
}

// A body that could not be stored uses up no id: the next one stored gets the id it would have had.
TEST_F(WriteCallsTest, ABodyNotStoredUsesUpNoBodyId)
{
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const uint8_t body[] = {1, 2, 3};
    const std::string geometryPath = m_model->geometryDataPath;
    struct Case
    {
        const char *what;
        const uint8_t *data;
        int32_t length;
        // Stands in for the model's geometry file during the call, when set.
        std::function<ikat::RawFile()> geometryFile;
        int32_t code;
    };
    // The first two cases fail on their arguments. The other two pass good data but swap the
    // geometry file: a default RawFile is no open file, and one opened only for reading makes the
    // write itself fail.
    const Case cases[] = {
        {"no data", nullptr, 3, nullptr, IKAT_ERR_INVALID_ARGUMENT},
        {"negative length", body, -1, nullptr, IKAT_ERR_INVALID_ARGUMENT},
        {"no geometry file", body, 3, [] { return ikat::RawFile(); },
         IKAT_ERR_MODEL_NOT_INITIALIZED},
        {"failed write", body, 3,
         [&] { return ikat::RawFile::open(geometryPath, ikat::RawFile::Mode::Read); },
         IKAT_ERR_GEO_TEMP_WRITE},
    };
    _IW_STRUCT *handle = iwCreateEDO(m_handle);
    uint32_t expected = 1;
    ASSERT_EQ(iwEDOSetGeometryWithOutAnalyseSameBody(handle, body, 3, identity), expected);
    for (const Case &c : cases) {
        ikat::RawFile kept;
        if (c.geometryFile) {
            kept = std::move(m_model->geometryData);
            m_model->geometryData = c.geometryFile();
        }
        EXPECT_EQ(iwEDOSetGeometryWithOutAnalyseSameBody(handle, c.data, c.length, identity), 0u)
            << c.what;
        EXPECT_EQ(lastError().code, c.code) << c.what;
        if (c.geometryFile)
            m_model->geometryData = std::move(kept);
        // A good body follows each failure and must get the very next id: 2 after the first case,
        // 5 after the fourth.
        EXPECT_EQ(iwEDOSetGeometryWithOutAnalyseSameBody(handle, body, 3, identity), ++expected)
            << c.what;
    }
    EXPECT_EQ(ikat::entityAs<ikat::EDO>(handle)->instances.size(), std::size_t(expected));
    // With five bodies stored this is 15 bytes, so the failed calls added neither an instance nor
    // any length.
    EXPECT_EQ(m_model->geometryDataSize, int64_t(3 * expected));
}

TEST_F(WriteCallsTest, RebarGeometryOffsetsAreRecordedPerSourceFile)
{
    _IW_STRUCT *file = iwCreateSourceFile(m_handle);
    _IW_STRUCT *a = iwCreateEDO(m_handle);
    _IW_STRUCT *b = iwCreateEDO(m_handle);
    _IW_STRUCT *orphan = iwCreateEDO(m_handle);
    // The source file has to be set before the rebar geometry, as the offset is counted within
    // that file. The orphan is left without one on purpose.
    iwEDOSet(a, u"a", u"", 2015, nullptr, nullptr, file);
    iwEDOSet(b, u"b", u"", 2015, nullptr, nullptr, file);
    const std::vector<unsigned char> ten(10, 1), twenty(20, 2);
    iwEDOSetBarGeometry(a, ten.data(), 10);
    iwEDOSetBarGeometry(b, twenty.data(), 20);
    iwEDOSetBarGeometry(orphan, ten.data(), 10);
    EXPECT_EQ(lastError().code, 5);

    auto recorded = [&](_IW_STRUCT *edo) {
        return m_model->extensionData.at(ikat::entityAs<ikat::EDO>(edo)->id).at(u"__BarGeo");
    };
    EXPECT_EQ(recorded(a), u"0");
    // The ten bytes of a move the next offset on by 14, four more than its data.
    EXPECT_EQ(recorded(b), u"14");
    // This is the largest unsigned 64-bit value, 2^64 - 1. It is recorded even though the call
    // reported an error, so the key being present doesn't mean that the geometry was stored.
    EXPECT_EQ(recorded(orphan), u"18446744073709551615");
}

TEST_F(WriteCallsTest, TexturePathsAreComparedExactly)
{
    const uint64_t first = iwAddTextureFileName(m_handle, u"/t/Brick.png");
    // An EDO's handle serves as well as the model's: the path is looked up in the model the EDO
    // belongs to and gives the same id.
    EXPECT_EQ(iwAddTextureFileName(iwCreateEDO(m_handle), u"/t/Brick.png"), first);
    EXPECT_NE(iwAddTextureFileName(m_handle, u"/t/brick.png"), first);
    // A null path is the empty text, registered like any other.
    const uint64_t empty = iwAddTextureFileName(m_handle, nullptr);
    EXPECT_NE(empty, 0u);
    EXPECT_EQ(iwAddTextureFileName(m_handle, u""), empty);
}

} // namespace
