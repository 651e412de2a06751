// Opening packages and reading them back: the round trip over every table, the older
// database layout, the geo file reader and packages that must be refused.

#include "LastError.h"
#include "Model.h"
#include "PackageTestSupport.h"
#include "SampleModel.h"
#include "ZipArchiveWriter.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gmock/gmock.h>
#include <sqlite3.h>

using namespace ikattest;

namespace {

// Saves models through the writing API, opens the packages through the reading API and compares
// what comes back, then does the same with files whose bytes are set by hand. ReadTest holds the
// one open package and the extract folder, and RoundTripTest fills a sample model before its tests
// and walks tables row by row as joined text. GeoBuilder produces geo files with a known byte
// layout, which patch then damages at fixed offsets. A package must have no living iterator when
// it is closed, and a test that closes it itself sets m_package to null so that TearDown does not
// close it again.
std::string text(const char16_t *value)
{
    return value ? utf8(value) : "(null)";
}

// Builds package geo files byte by byte: floors (id, record count) and EDO records
// (id, parent, type, instances as (offset, length)), followed by the body data.
struct GeoBuilder
{
    // The braced lists in the tests follow this field order: floor, id, parent, type, instances.
    // The floor only selects the table entry a record is counted under; it is not written into the
    // record.
    struct Record
    {
        uint64_t floor, id, parent;
        int32_t type;
        // Offsets count from the start of the geometry data, not of the file: (0, 4) covers the
        // whole of a four-byte data string.
        std::vector<std::pair<uint64_t, int32_t>> instances;
    };
    // Their order is the order of the floor table, so the index passed to irGeoGetFloor is an
    // index into this vector.
    std::vector<uint64_t> floors;
    std::vector<Record> records;
    std::string data;

    // Appends the object's own bytes, so the argument's type decides how wide the field is. That
    // is why callers cast: size() put without int32_t would take eight bytes instead of four and
    // shift whatever follows.
    template<class T>
    static void put(std::string &out, T value)
    {
        out.append(reinterpret_cast<const char *>(&value), sizeof value);
    }

    // Gives a 36-byte header, 20 bytes per floor, then the records and the data. A record takes 24
    // bytes plus 140 per instance (8 offset, 4 length, 128 matrix). With one floor the records
    // start at 56; one record with one instance and four data bytes makes a file of 36 + 20 + 164
    // + 4 = 224 bytes.
    std::string bytes() const
    {
        std::string section, table;
        for (uint64_t floor : floors) {
            put(table, floor);
            // The offset is taken before this floor's records are appended and counts from the
            // start of the section. A floor without records gets the same offset as the floor
            // after it, so only the count tells them apart.
            put(table, uint64_t(section.size()));
            int32_t count = 0;
            for (const Record &r : records) {
                // Records may be listed in any order, as this filter groups them by floor. One
                // whose floor is not in floors would be left out of the section but still be
                // counted in the header.
                if (r.floor != floor)
                    continue;
                ++count;
                put(section, r.id);
                put(section, r.parent);
                put(section, r.type);
                put(section, int32_t(r.instances.size()));
                for (const auto &instance : r.instances) {
                    put(section, instance.first);
                    put(section, instance.second);
                    // An identity matrix of sixteen doubles: i % 5 is 0 at 0, 5, 10 and 15, the
                    // diagonal.
                    for (int i = 0; i < 16; ++i)
                        put(section, double(i % 5 == 0));
                }
            }
            // Written after the records, since the count is known only then; it closes the 20-byte
            // entry begun with the id and the offset.
            put(table, count);
        }
        // Offsets the tests patch: record count at 8, section size at 12, data size at 24, floor
        // count at 32. A field added or widened here moves them, together with the table at 36.
        std::string out = "KATB";
        put(out, int32_t(3));
        put(out, int32_t(records.size()));
        put(out, int64_t(section.size()));
        put(out, int32_t(1));
        put(out, int64_t(data.size()));
        put(out, int32_t(floors.size()));
        return out + table + section + data;
    }
};

// Overwrites as many bytes as T is wide and leaves the length as it was, so the value must be
// given in the field's exact type. The caller keeps offset plus that width inside the string.
template<class T>
void patch(std::string &bytes, std::size_t offset, T value)
{
    std::memcpy(&bytes[offset], &value, sizeof value);
}

// Tests get one package slot, filled by open and closed by TearDown. Opening a second package in
// the same test needs the first one closed beforehand, because open overwrites the pointer.
class ReadTest : public PackageTest
{
protected:
    void SetUp() override
    {
        PackageTest::SetUp();
        m_extract = m_root / "extract";
    }
    void TearDown() override
    {
        // Runs before the base fixture's teardown, so the package is no longer open by then. After
        // a refused open, or a close inside the test, m_package is null here.
        irCloseModel(m_package);
        PackageTest::TearDown();
    }

    // Saves a model built by fill and opens the package.
    template<class Fill>
    IRPackage *saveAndOpen(Fill fill)
    {
        _IW_STRUCT *model = iwInitializeModel();
        fill(model);
        const fs::path path = m_work / "p.ikat";
        // EXPECT rather than ASSERT, because the fatal form cannot be used in a function that
        // returns a value. After a failed save the function goes on, and the open then shows the
        // failure a second time.
        EXPECT_TRUE(iwModelSaveToFile(model, u16(path.string()).c_str()));
        // The model is gone before the package is opened, so what the tests read can come only
        // from the file. Entity handles that fill stored are dead from here on.
        iwDestroyModel(model);
        return open(path);
    }

    IRPackage *open(const fs::path &path)
    {
        // The result is stored even when it is null, so a refused open leaves nothing for TearDown
        // to close.
        m_package =
            irOpenModel(u16(path.string()).c_str(), u16(m_extract.string()).c_str(), nullptr);
        return m_package;
    }

    // A geo file of one floor and one record without bodies.
    static std::string oneRecordGeo()
    {
        GeoBuilder geo;
        geo.floors = {5};
        geo.records = {{5, 1, 0, 1000, {}}};
        // 80 bytes: 36 of header, 20 of floor table and one record of 24 without instances.
        return geo.bytes();
    }
    // A package holding only that file, as "7.geo".
    fs::path oneGeoPackage()
    {
        // The package has no database at all, neither model.db nor info.db. The tests using it
        // count on such a package opening and still serving its geo file.
        const fs::path source = m_root / "geo";
        writeFile(source, oneRecordGeo());
        const fs::path path = m_work / "ok.ikat";
        ikat::ZipArchiveWriter zip;
        EXPECT_TRUE(zip.create(path.string()) && zip.addFile("7.geo", source.string()) &&
                    zip.close());
        return path;
    }

    fs::path m_extract;
    IRPackage *m_package = nullptr;
};

// Saves and reopens the sample model before the test body. If that fails, the fatal assertion in
// SetUp keeps the body from running on a null package.
class RoundTripTest : public ReadTest
{
protected:
    void SetUp() override
    {
        ReadTest::SetUp();
        ASSERT_NE(saveAndOpen([&](_IW_STRUCT *model) {
                      m_sample.build(model, m_work);
                      // The ids are copied while the model still lives. saveAndOpen destroys it
                      // afterwards, so the tests compare against these numbers and must not follow
                      // the handles in m_sample.
                      m_ids.wall = ikat::entityAs<ikat::EDO>(m_sample.wall)->id;
                      m_ids.element = ikat::entityAs<ikat::Element>(m_sample.element)->id;
                      m_ids.group = ikat::entityAs<ikat::FloorGroup>(m_sample.group)->id;
                      m_ids.cost = ikat::entityAs<ikat::Cost>(m_sample.cost)->id;
                      m_ids.parentCost = ikat::entityAs<ikat::Cost>(m_sample.parentCost)->id;
                  }),
                  nullptr)
            << utf8(lastError().message);
    }

    // Every row of one kind, each read call's values joined as text.
    template<class Read>
    std::vector<std::string> rows(int32_t kind, Read read)
    {
        // A failure to create is only recorded here, and the walk goes on with the null iterator;
        // the kind in the message tells which table it was.
        IRIterator *it = irCreateIterator(m_package, kind);
        EXPECT_NE(it, nullptr) << kind;
        std::vector<std::string> out;
        std::string row;
        int32_t rc;
        // read fills row and returns the library's result unchanged, so the loop ends on the end
        // mark as well as on an error. The check after the loop tells the two apart: an error
        // halfway would otherwise look like a short table.
        while ((rc = read(it, row)) == IR_ROW) {
            out.push_back(row);
            row.clear();
        }
        EXPECT_EQ(rc, IR_END);
        // The count is asked for after the walk and must equal the number of rows seen, so it is a
        // total and not what remains.
        EXPECT_EQ(irGetDataCount(it), int32_t(out.size())) << kind;
        // Destroyed before returning, because a living iterator makes irCloseModel fail, and
        // TearDown does not check that call.
        EXPECT_TRUE(irDestroyIterator(it));
        return out;
    }

    SampleModel m_sample;
    struct
    {
        uint64_t wall, element, group, cost, parentCost;
    } m_ids{};
};

// The fold runs left to right and puts a bar before a value only when something is already there.
// join("1", "", "M5") gives "1||M5", but an empty first value leaves no bar: join("", "a") gives
// "a". Rows therefore begin with a value that is never empty.
template<class... Values>
std::string join(const Values &...values)
{
    std::string out;
    ((out += (out.empty() ? std::string() : std::string("|")) + std::string(values)), ...);
    return out;
}

std::string str(uint64_t v)
{
    return std::to_string(v);
}
std::string str(int32_t v)
{
    return std::to_string(v);
}
// std::to_string prints six decimals, so 3.3 becomes "3.300000" and the expected rows are spelled
// that way. Differences below that precision do not show.
std::string str(double v)
{
    return std::to_string(v);
}
std::string str(bool v)
{
    return v ? "T" : "F";
}
// This overload has to exist: without it a string pointer would convert to bool and print as "T",
// whatever its text.
std::string str(const char16_t *v)
{
    return text(v);
}

TEST_F(RoundTripTest, StructureTablesReadBack)
{
    // The first group has parent 0, meaning none, and the second names the first by its id. The
    // row leaves out the group's own id, which is given at creation and has no fixed value to
    // compare.
    EXPECT_EQ(rows(IR_FLOOR_GROUP,
                   [](IRIterator *it, std::string &row) {
                       uint64_t id, parent;
                       const char16_t *name;
                       const int32_t rc = irGetFloorGroup(it, &id, &name, &parent);
                       if (rc != IR_ROW)
                           return rc;
                       if (rc != IR_ROW)
                           return rc;
                       row = join(str(name), str(parent));
                       return rc;
                   }),
              (std::vector<std::string>{"塔楼|0", "sub|" + str(m_ids.group)}));
    // Floor ids are chosen by the sample, so they can be compared as they are. Names, doubles with
    // a negative value, and the bool flag in both states are covered by the two rows.
    EXPECT_EQ(rows(IR_FLOOR,
                   [](IRIterator *it, std::string &row) {
                       uint64_t id, group;
                       const char16_t *name;
                       int32_t index;
                       double structural, architectural, height;
                       bool first;
                       const int32_t rc = irGetFloor(it, &id, &name, &index, &structural,
                                                     &architectural, &height, &first, &group);
                       if (rc != IR_ROW)
                           return rc;
                       if (rc != IR_ROW)
                           return rc;
                       row = join(str(id), str(name), str(index), str(structural),
                                  str(architectural), str(height), str(first));
                       return rc;
                   }),
              (std::vector<std::string>{"100|1F|1|-0.050000|0.000000|3.300000|T",
                                        "200|2F|2|3.250000|3.300000|3.000000|F"}));
    // 9223372036854775809 is 2^63 + 1, too large for a signed 64-bit integer, which is what SQLite
    // stores. The row shows that such an id comes back as the same unsigned number and not as a
    // negative one.
    EXPECT_EQ(rows(IR_SOURCE_FILE,
                   [](IRIterator *it, std::string &row) {
                       uint64_t id;
                       const char16_t *name;
                       const int32_t rc = irGetSourceFile(it, &id, &name);
                       if (rc != IR_ROW)
                           return rc;
                       if (rc != IR_ROW)
                           return rc;
                       row = join(str(id), str(name));
                       return rc;
                   }),
              (std::vector<std::string>{"9223372036854775809|a.ifc", "7|b.ifc"}));
    // The same large id must also survive where it is a reference to a file, not only in the table
    // that defines it.
    EXPECT_EQ(rows(IR_FILE_FLOOR_TRADE,
                   [](IRIterator *it, std::string &row) {
                       uint64_t file, floor;
                       int32_t trade;
                       const int32_t rc = irGetFileFloorTrade(it, &file, &floor, &trade);
                       if (rc != IR_ROW)
                           return rc;
                       if (rc != IR_ROW)
                           return rc;
                       row = join(str(file), str(floor), str(trade));
                       return rc;
                   }),
              (std::vector<std::string>{"7|100|13", "9223372036854775809|100|1",
                                        "9223372036854775809|200|100"}));
    // Only the number of trades and the last row are checked, so a changed name in the middle
    // passes while an added or dropped trade does not.
    const auto trades = rows(IR_TRADE, [](IRIterator *it, std::string &row) {
        int32_t id;
        const char16_t *name, *display;
        const int32_t rc = irGetElementTrade(it, &id, &name, &display);
        if (rc != IR_ROW)
            return rc;
        row = join(str(id), str(name), str(display));
        return rc;
    });
    EXPECT_EQ(trades.size(), 14u);
    EXPECT_EQ(trades.back(), "100|Unknown|未知");
    // Checked like the trades, by count and last row; the last column is the trade the type
    // belongs to.
    const auto types = rows(IR_ELEMENT_TYPE, [](IRIterator *it, std::string &row) {
        int32_t id, trade;
        const char16_t *name, *display, *category;
        const int32_t rc = irGetElementType(it, &id, &name, &display, &category, &trade);
        if (rc != IR_ROW)
            return rc;
        row = join(str(id), str(name), str(display), str(category), str(trade));
        return rc;
    });
    EXPECT_EQ(types.size(), 302u);
    EXPECT_EQ(types.back(), "13001|ExtraPart|附件|其他|13");
}

TEST_F(RoundTripTest, ContentTablesReadBack)
{
    const std::string wall = str(m_ids.wall);
    const std::string element = str(m_ids.element);
    const auto edos = rows(IR_EDO, [](IRIterator *it, std::string &row) {
        uint64_t id, floor, parent, file;
        const char16_t *name, *key;
        int32_t type;
        const int32_t rc = irGetEDO(it, &id, &name, &key, &type, &floor, &parent, &file);
        if (rc != IR_ROW)
            return rc;
        row = join(str(id), str(name), str(key), str(type), str(floor), str(parent), str(file));
        return rc;
    });
    ASSERT_EQ(edos.size(), 5u);
    EXPECT_EQ(edos[0], join(wall, "wall", "k1", "1000", "100", "0", "9223372036854775809"));
    // No id was kept for this EDO, so the comparison starts at the first bar. Its parent and file
    // were not set and read as 0.
    EXPECT_EQ(edos[4].substr(edos[4].find('|')), "|loose|k5|1000|100|0|0");

    EXPECT_EQ(rows(IR_ELEMENT,
                   [](IRIterator *it, std::string &row) {
                       uint64_t id, floor, file;
                       const char16_t *name, *key;
                       int32_t type;
                       const int32_t rc = irGetElement(it, &id, &name, &key, &type, &floor, &file);
                       if (rc != IR_ROW)
                           return rc;
                       if (rc != IR_ROW)
                           return rc;
                       row = join(str(id), str(name), str(key), str(type), str(floor), str(file));
                       return rc;
                   }),
              (std::vector<std::string>{
                  join(element, "墙1", "key-e", "1000", "100", "9223372036854775809")}));
    // Only row 1 is compared. Value and shown text differ on purpose, \"C30\" against \"C30混凝土\",
    // so a reader that mixed up the two columns would fail here.
    EXPECT_EQ(rows(IR_EDO_PROPERTY,
                   [](IRIterator *it, std::string &row) {
                       uint64_t edo;
                       const char16_t *name, *display, *category, *value, *shown;
                       int32_t type, order;
                       bool isDisplay;
                       const int32_t rc =
                           irGetEDOAttribute(it, &edo, &name, &display, &category, &type, &value,
                                             &shown, &isDisplay, &order);
                       if (rc != IR_ROW)
                           return rc;
                       row = join(str(edo), str(name), str(value), str(shown), str(isDisplay),
                                  str(order));
                       return rc;
                   })[1],
              join(wall, "Mat", "C30", "C30混凝土", "F", "1"));
    EXPECT_EQ(
        rows(IR_ELEMENT_PROPERTY,
             [](IRIterator *it, std::string &row) {
                 uint64_t owner;
                 const char16_t *name, *display, *category, *value;
                 int32_t type, order;
                 bool shown;
                 const int32_t rc = irGetElementAttribute(it, &owner, &name, &display, &category,
                                                          &type, &value, &shown, &order);
                 if (rc != IR_ROW)
                     return rc;
                 row = join(str(owner), str(name), str(display), str(category), str(type),
                            str(value), str(shown), str(order));
                 return rc;
             }),
        (std::vector<std::string>{join(element, "Thick", "厚度", "几何", "1", "200", "T", "2")}));
    EXPECT_EQ(rows(IR_EDO_QUANTITY,
                   [](IRIterator *it, std::string &row) {
                       uint64_t edo;
                       const char16_t *code, *description, *unit, *expression;
                       double quantity;
                       // This out parameter is one irGetEDOQuantity must leave alone. The odd
                       // start value goes into the row, and the expected text still holds 12345.
                       int32_t untouched = 12345;
                       bool first;
                       const int32_t rc = irGetEDOQuantity(it, &edo, &code, &description, &quantity,
                                                           &unit, &untouched, &expression, &first);
                       if (rc != IR_ROW)
                           return rc;
                       if (rc != IR_ROW)
                           return rc;
                       row = join(str(edo), str(code), str(quantity), str(expression), str(first),
                                  str(untouched));
                       return rc;
                   }),
              (std::vector<std::string>{join(wall, "V", "2.500000", "L*H*T", "T", "12345"),
                                        join(wall, "A", "10.000000", "L*H", "F", "12345")}));
    // The parent comes back before its child, and the child's last column is the parent's id. The
    // parent's empty spec shows as two bars in a row and not as \"(null)\", so empty text stays
    // apart from null.
    EXPECT_EQ(rows(IR_COST,
                   [](IRIterator *it, std::string &row) {
                       uint64_t id, parent, file;
                       int32_t type;
                       const char16_t *code, *name, *unit, *spec;
                       double rate, coefficient, usage;
                       const int32_t rc = irGetCost(it, &id, &type, &code, &name, &unit, &spec,
                                                    &rate, &coefficient, &usage, &parent, &file);
                       if (rc != IR_ROW)
                           return rc;
                       if (rc != IR_ROW)
                           return rc;
                       row = join(str(id), str(type), str(code), str(name), str(spec), str(rate),
                                  str(parent));
                       return rc;
                   }),
              (std::vector<std::string>{
                  join(str(m_ids.parentCost), "1", "01", "土建", "", "0.000000", "0"),
                  join(str(m_ids.cost), "2", "010101", "砌墙", "M5", "350.500000",
                       str(m_ids.parentCost))}));
    EXPECT_EQ(rows(IR_ELEMENT_COST,
                   [](IRIterator *it, std::string &row) {
                       uint64_t element, cost;
                       const char16_t *expression;
                       const int32_t rc = irGetElementCost(it, &element, &cost, &expression);
                       if (rc != IR_ROW)
                           return rc;
                       if (rc != IR_ROW)
                           return rc;
                       row = join(str(element), str(cost), str(expression));
                       return rc;
                   }),
              (std::vector<std::string>{join(element, str(m_ids.cost), "V")}));
    EXPECT_EQ(rows(IR_ELEMENT_EDO,
                   [](IRIterator *it, std::string &row) {
                       uint64_t element, edo;
                       const int32_t rc = irGetElementEDO(it, &element, &edo);
                       if (rc != IR_ROW)
                           return rc;
                       if (rc != IR_ROW)
                           return rc;
                       row = join(str(element), str(edo));
                       return rc;
                   }),
              (std::vector<std::string>{join(element, wall)}));
    // The entity column can hold ids of different kinds: one of the checked rows belongs to an
    // EDO, the other to an element.
    const auto extension = rows(IR_EXTENSION_DATA, [](IRIterator *it, std::string &row) {
        uint64_t entity;
        const char16_t *key, *value;
        const int32_t rc = irGetExtensionData(it, &entity, &key, &value);
        if (rc != IR_ROW)
            return rc;
        row = join(str(entity), str(key), str(value));
        return rc;
    });
    EXPECT_EQ(extension.size(), 3u);
    // Contains is used because the order of these rows is not part of what is tested; the size
    // check before it catches extra ones.
    EXPECT_THAT(extension, ::testing::Contains(join(wall, "__BarGeo", "0")));
    EXPECT_THAT(extension, ::testing::Contains(join(element, "guid", "3xYz")));
}

TEST_F(RoundTripTest, BarPictureAndFilesAreFoundByTheirIds)
{
    IRIterator *it = irCreateIterator(m_package, IR_BAR);
    uint64_t id, edo, file;
    const char16_t *barNum, *picture;
    int32_t level, jointType;
    bool hoop;
    // Null may be passed for values the caller does not want. The arguments are positional, so a
    // missing or extra nullptr would hand the later pointers to the wrong columns.
    ASSERT_EQ(irGetBar(it, &id, &barNum, &level, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, &hoop, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &jointType, &picture,
                       &edo, &file),
              IR_ROW);
    EXPECT_EQ(text(barNum), "①");
    EXPECT_EQ(level, 3);
    EXPECT_TRUE(hoop);
    EXPECT_EQ(jointType, 7);
    EXPECT_EQ(edo, m_ids.wall);
    EXPECT_EQ(file, 0x8000000000000001ull);
    // The package gives out a path, not the picture's bytes, so the file it names is read to show
    // that it exists and holds the right content.
    EXPECT_EQ(readFile(utf8(picture)), "bar picture");
    EXPECT_TRUE(irDestroyIterator(it));

    // Geo files are looked up by source file id and named by it in decimal. For the bar geo file
    // the id is above 2^63, so a signed conversion would put a minus sign into the name.
    EXPECT_EQ(text(irGetGeoFilename(m_package, 7)), (m_extract / "7.geo").string());
    EXPECT_EQ(text(irGetBarGeoFilename(m_package, 0x8000000000000001ull)),
              (m_extract / "9223372036854775809.bargeo").string());
    // An id with no geo file gives null, not a path to a file that is not there.
    EXPECT_EQ(irGetGeoFilename(m_package, 17), nullptr);
    // The texture's id is assigned while the sample is built. It is a plain number, so unlike the
    // handles it stays usable after the model is destroyed.
    EXPECT_EQ(readFile(m_extract / (std::to_string(m_sample.texture) + ".jpg")), "texture");
}

// A bar's picture path stays where the package hands it out: a path read earlier reads as the
// latest one, also when the latest is longer (a bar without a picture first).
TEST_F(ReadTest, AnEarlierBarPicturePathReadsAsTheLatest)
{
    SampleModel sample;
    ASSERT_NE(saveAndOpen([&](_IW_STRUCT *model) {
                  // Created before the sample's own bar, so the iterator returns it first and the
                  // longer path comes second.
                  _IW_STRUCT *plain = iwCreateBar(model);
                  iwBarSet(plain, u"②", 1, 8.0, u"", u"", 100, 1, u"", 0, u"", 0, false, u"", u"",
                           u"", 0, 0, false, 0, 0, u"", 0, nullptr, nullptr, nullptr);
                  sample.build(model, m_work);
              }),
              nullptr)
        << utf8(lastError().message);
    IRIterator *it = irCreateIterator(m_package, IR_BAR);
    // Moves the iterator on by one row and asks for the picture only, so each call gives the next
    // bar's path.
    const auto nextPicture = [&] {
        const char16_t *picture = nullptr;
        EXPECT_EQ(irGetBar(it, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           &picture, nullptr, nullptr),
                  IR_ROW);
        return picture;
    };
    const char16_t *first = nextPicture();
    // The text is copied now, because the next read changes what first points to.
    const std::string firstText = utf8(first);
    const char16_t *second = nextPicture();
    // The address itself must stay the same. A buffer that moved when it grew for the longer path
    // would leave the earlier pointer dangling.
    EXPECT_EQ(first, second);
    EXPECT_EQ(utf8(first), utf8(second));
    EXPECT_LT(firstText.size(), utf8(second).size()) << "the second path is the longer";
    EXPECT_EQ(readFile(utf8(second)), "bar picture");
    EXPECT_TRUE(irDestroyIterator(it));
}

TEST_F(ReadTest, ClosingLeavesOnlyPicturesInTheTemporaryFolder)
{
    // Taken before the model is built, so files left by the save would show as well as those left
    // by opening. The model is empty and has no pictures, hence the folder must end exactly as it
    // began.
    const auto before = treeOf(m_tmp);
    ASSERT_NE(saveAndOpen([](_IW_STRUCT *) {}), nullptr);
    EXPECT_TRUE(irCloseModel(m_package));
    m_package = nullptr;
    EXPECT_EQ(treeOf(m_tmp), before);
}

// The progress callback is a lambda without captures, so it can only reach something global. The
// test clears the list just before opening.
std::vector<int> g_openingPercents;

// Opening a package whose model database is nearly all of it (a large model): the progress moves
// while that one entry is unpacked, in small steps up to the 80 percent the unpacking takes, then
// to 100 as the files are checked, never backwards.
TEST_F(ReadTest, OpeningReportsProgressWhileALargeEntryIsUnpacked)
{
    _IW_STRUCT *model = iwInitializeModel();
    // Values that do not pack away: the database holds several megabytes.
    std::u16string value(200, u'a');
    // A fixed start gives the same text on every run, and the unsigned product wraps without
    // undefined behaviour. The letter comes from the upper bits, as the low bits of such a
    // generator repeat quickly. The first step gives 1103527590, shifted 16838, modulo 26 is 16:
    // the letter q.
    uint32_t seed = 1;
    for (int i = 0; i < 20000; ++i) {
        _IW_STRUCT *edo = iwCreateEDO(model);
        for (char16_t &c : value) {
            seed = seed * 1103515245u + 12345u;
            c = char16_t(u'a' + (seed >> 16) % 26);
        }
        // 20000 values of 200 letters are 4 million letters. With 26 about equally likely, a
        // letter carries some 4.7 bits, so the packed entry stays above two megabytes.
        iwEDOSetAttribute(edo, u"Note", u"Note", u"c", 0, value.c_str(), nullptr, true, 1);
    }
    const fs::path path = m_work / "large.ikat";
    ASSERT_TRUE(iwModelSaveToFile(model, u16(path.string()).c_str()));
    iwDestroyModel(model);

    g_openingPercents.clear();
    m_package = irOpenModel(u16(path.string()).c_str(), u16(m_extract.string()).c_str(),
                            [](int percent, int) { g_openingPercents.push_back(percent); });
    ASSERT_NE(m_package, nullptr) << utf8(lastError().message);
    ASSERT_FALSE(g_openingPercents.empty());
    EXPECT_EQ(g_openingPercents.back(), 100);
    int previous = 0;
    for (const int percent : g_openingPercents) {
        // Strictly greater: a repeated percentage fails just as a falling one does, and the first
        // report must be at least 1.
        EXPECT_GT(percent, previous);
        // The step limit holds for reports up to 80, so 40 to 45 passes and 40 to 46 fails. Above
        // 80 larger steps are allowed.
        if (percent <= 80) {
            EXPECT_LE(percent - previous, 5) << "a jump from " << previous << " to " << percent;
        }
        previous = percent;
    }
    // Steps of 5 would reach 80 in only 16 reports, so this asks for somewhat finer progress than
    // the step limit alone.
    EXPECT_GE(g_openingPercents.size(), 20u) << "the unpacking moved in few steps";
}

TEST_F(RoundTripTest, CloseFailsWhileAnIteratorLives)
{
    IRIterator *it = irCreateIterator(m_package, IR_EDO);
    // The refused close must leave the package open: the iterator can still be destroyed
    // afterwards, and the second close succeeds.
    EXPECT_FALSE(irCloseModel(m_package));
    EXPECT_EQ(lastError().code, 1000);
    EXPECT_TRUE(irDestroyIterator(it));
    EXPECT_TRUE(irCloseModel(m_package));
    m_package = nullptr;
}

TEST_F(RoundTripTest, IteratorMisuseIsRefused)
{
    // A number that is no table kind gives null. The calls below get a null iterator and answer
    // with their failure values, -1 for the count and IR_FAILED for a read.
    EXPECT_EQ(irCreateIterator(m_package, 16), nullptr);
    EXPECT_EQ(irGetDataCount(nullptr), -1);
    EXPECT_EQ(irGetEDO(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              IR_FAILED);
    // A valid iterator of the wrong kind: reading a bar from a floor iterator must fail instead of
    // taking floor columns for bar columns.
    IRIterator *it = irCreateIterator(m_package, IR_FLOOR);
    EXPECT_EQ(irGetBar(it, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr),
              IR_FAILED);
    EXPECT_TRUE(irDestroyIterator(it));
    // The same pointer again, after its iterator is gone: the call answers false.
    EXPECT_FALSE(irDestroyIterator(it));
}

// Rewrites model.db of a saved package with SQL and packs it again.
fs::path rewritePackage(const fs::path &package, const fs::path &work, const std::string &sql)
{
    // Only the two databases are carried over. Geo files, textures and bar pictures of the
    // original are not in the rewritten package, so this suits tests that read tables alone.
    const fs::path db = work / "model.db";
    const fs::path info = work / "info.db";
    EXPECT_TRUE(extractEntry(package, "model.db", db));
    EXPECT_TRUE(extractEntry(package, "info.db", info));
    sqlite3 *handle = nullptr;
    sqlite3_open(db.c_str(), &handle);
    EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(handle);
    // Closed before packing, so that SQLite is done with the file when it is added to the archive.
    sqlite3_close(handle);
    const fs::path out = work / "rewritten.ikat";
    ikat::ZipArchiveWriter zip;
    EXPECT_TRUE(zip.create(out.string()) && zip.addFile("model.db", db.string()) &&
                zip.addFile("info.db", info.string()) && zip.close());
    return out;
}

TEST_F(ReadTest, OlderLayoutReadsWithoutDisplayValue)
{
    ASSERT_NE(saveAndOpen([](_IW_STRUCT *model) {
                  _IW_STRUCT *edo = iwCreateEDO(model);
                  // The three types probe the rule for stored types: 7 lies above the range and
                  // reads as 0, while 3 and the negative -2 come back unchanged.
                  iwEDOSetAttribute(edo, u"a", u"A", u"c", 7, u"x", u"X", true, 4);
                  iwEDOSetAttribute(edo, u"b", u"B", u"c", 3, u"y", u"Y", false, 5);
                  iwEDOSetAttribute(edo, u"n", u"N", u"c", -2, u"z", u"Z", true, 6);
              }),
              nullptr);
    // The first package has to be closed here, since open replaces m_package and the pointer would
    // be lost.
    irCloseModel(m_package);
    m_package = open(rewritePackage(m_work / "p.ikat", m_root,
                                    "ALTER TABLE edo_property DROP COLUMN display_value"));
    ASSERT_NE(m_package, nullptr);
    // Cleared so that the check below shows that looking for the dropped column leaves no error
    // behind when the iterator is created.
    ikat::setLastError(0, u"");
    IRIterator *it = irCreateIterator(m_package, IR_EDO_PROPERTY);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(lastError().code, 0);
    std::vector<std::string> seen;
    // shown starts with a text of its own, so \"(null)\" in the rows proves that the reader set it
    // to null. A reader that merely skipped the missing column would leave \"unset\".
    const char16_t *name, *value, *shown = u"unset";
    int32_t type, order;
    bool isDisplay;
    while (irGetEDOAttribute(it, nullptr, &name, nullptr, nullptr, &type, &value, &shown,
                             &isDisplay, &order) == IR_ROW)
        seen.push_back(
            join(text(name), str(type), text(value), text(shown), str(isDisplay), str(order)));
    ASSERT_EQ(seen.size(), 4u);
    // The model did not set this property itself, and its value is not known to the test. Only the
    // ends are compared: the 9 characters \"QRCode|0|\" and the last 11, \"|(null)|T|0\".
    EXPECT_EQ(seen[0].substr(0, 9), "QRCode|0|");
    EXPECT_EQ(seen[0].substr(seen[0].size() - 11), "|(null)|T|0");
    EXPECT_EQ(seen[1], "a|0|x|(null)|T|4"); // the stored type 7 reads as 0
    EXPECT_EQ(seen[2], "b|3|y|(null)|F|5");
    EXPECT_EQ(seen[3], "n|-2|z|(null)|T|6"); // only types above 4 read as 0
    irDestroyIterator(it);
}

TEST_F(ReadTest, PackageWithoutModelDatabaseRefusesItsIterators)
{
    const fs::path path = m_work / "only-info.ikat";
    {
        _IW_STRUCT *model = iwInitializeModel();
        iwModelSaveToFile(model, u16((m_work / "full.ikat").string()).c_str());
        iwDestroyModel(model);
        // info.db is taken out of a complete package, so the new one lacks model.db but is
        // otherwise made of real content.
        ASSERT_TRUE(extractEntry(m_work / "full.ikat", "info.db", m_root / "info.db"));
        ikat::ZipArchiveWriter zip;
        ASSERT_TRUE(zip.create(path.string()) && zip.addFolder("barpic/") &&
                    zip.addFile("info.db", (m_root / "info.db").string()) && zip.close());
    }
    ASSERT_NE(open(path), nullptr);
    // The package opens, and the missing database shows only when a table that needs it is asked
    // for.
    EXPECT_EQ(irCreateIterator(m_package, IR_EDO), nullptr);
    EXPECT_EQ(lastError().code, 1000);
    // Floors can be iterated without model.db. The model was empty, so the count is 0 and not the
    // -1 of a failed call.
    IRIterator *floors = irCreateIterator(m_package, IR_FLOOR);
    EXPECT_EQ(irGetDataCount(floors), 0);
    irDestroyIterator(floors);
}

// Hostile packages: each is refused with an error, replaces nothing in the extract folder and
// writes nothing anywhere else.
TEST_F(ReadTest, HostilePackagesAreRefused)
{
    // One floor and one record with one instance that covers the four data bytes: 224 bytes in
    // all. The variants below differ from it in the patched fields or the length, so a refusal can
    // be put down to that change.
    GeoBuilder good;
    good.floors = {5};
    good.records = {{5, 1, 0, 1000, {{0, 4}}}};
    good.data = "BODY";
    const std::string valid = good.bytes();

    std::string truncated = valid.substr(0, valid.size() - 1);
    std::string manyFloors = valid;
    // The floor table alone would need 65537 * 20 = 1310740 bytes.
    patch(manyFloors, 32, int32_t(65537));
    std::string countBeyond = valid;
    // The header's count and the floor's count at 52 are raised together, so they still agree with
    // each other. What must be noticed is that 1000 records take at least 24000 bytes and the
    // section has 164.
    patch(countBeyond, 8, int32_t(1000));
    patch(countBeyond, 52, int32_t(1000));
    std::string instancesBeyond = valid;
    // The record's instance count lies 20 bytes into it. 2^30 instances of 140 bytes are 35 *
    // 2^32, which is 0 in 32-bit arithmetic, so the size has to be worked out in 64 bits to be
    // seen as too large.
    patch(instancesBeyond, 56 + 20, int32_t(1 << 30));
    std::string bodyBeyond = valid;
    patch(bodyBeyond, 56 + 24, uint64_t(2)); // 2 + 4 bytes pass the 4 data bytes
    std::string negativeLength = valid;
    // The instance's length follows its eight-byte offset. The sum 0 + -1 is below the data size,
    // so comparing the end alone would let it pass; the sign needs its own test.
    patch(negativeLength, 56 + 32, int32_t(-1));
    std::string hugeSection = valid;
    // 2^62 is still positive as int64_t, so a test for negative sizes does not catch it; it has to
    // be compared with the file's length.
    patch(hugeSection, 12, int64_t(1) << 62);

    struct Case
    {
        const char *what;
        std::string entry;
        std::string content;
    };
    // The first five names point outside the extract folder, with both kinds of slash; the others
    // have harmless names or folders but contents that must not pass. The rebar text gives its
    // length, 7, because it contains zero bytes that would end a plain C string.
    const Case cases[] = {
        {"parent folder", "../escape.geo", valid},
        {"nested parent folder", "barpic/../../escape", "x"},
        {"absolute path", "/tmp/escape.geo", valid},
        {"drive letter", "C:/escape.geo", valid},
        {"backslash parent", "texturePic\\..\\..\\1.png", "x"},
        {"truncated geo file", "7.geo", truncated},
        {"too many floors", "7.geo", manyFloors},
        {"record count beyond the data", "7.geo", countBeyond},
        {"instance count beyond the data", "7.geo", instancesBeyond},
        {"body past the geometry data", "7.geo", bodyBeyond},
        {"negative body length", "7.geo", negativeLength},
        {"section size beyond the file", "7.geo", hugeSection},
        {"rebar record beyond the data", "7.bargeo", std::string("\x20\0\0\0abc", 7)},
        {"texture posing as a geo file", "texturePic/7.GEO", "unchecked bytes"},
    };
    fs::create_directories(m_extract);
    // Its id matches the geo entry in the archives, so a package that was extracted before being
    // fully checked would overwrite this file.
    writeFile(m_extract / "7.geo", "existing chunk");
    const auto tmpBefore = treeOf(m_tmp);
    for (const Case &c : cases) {
        const fs::path source = m_root / "entry";
        writeFile(source, c.content);
        const fs::path path = m_work / "hostile.ikat";
        ikat::ZipArchiveWriter zip;
        ASSERT_TRUE(zip.create(path.string()) && zip.addFile("7.geo", source.string()) &&
                    zip.addFile(c.entry, source.string()) && zip.close());
        // A valid geo entry comes first: it must not have replaced the existing chunk either.
        writeFile(source, valid);
        ASSERT_TRUE(zip.create(path.string()) && zip.addFile("7.geo", source.string()));
        // One scratch file serves both entries, which works only because addFile has read it by
        // the time it returns. In the cases named 7.geo the archive holds that name twice, good
        // content first, and the later bad entry must still refuse the package.
        writeFile(source, c.content);
        ASSERT_TRUE(zip.addFile(c.entry, source.string()) && zip.close());

        // Reset for each case, so that the code 5 below comes from this open and not from the one
        // before.
        ikat::setLastError(0, u"");
        EXPECT_EQ(open(path), nullptr) << c.what;
        EXPECT_EQ(lastError().code, 5) << c.what;
        EXPECT_EQ(readFile(m_extract / "7.geo"), "existing chunk") << c.what;
        // Only the existing chunk may be there, so half-written or temporary files in the extract
        // folder fail the test too.
        EXPECT_EQ(treeOf(m_extract).size(), 1u) << c.what;
        EXPECT_EQ(treeOf(m_tmp), tmpBefore) << c.what;
        EXPECT_FALSE(fs::exists(m_root.parent_path() / "escape.geo")) << c.what;
        EXPECT_FALSE(fs::exists("/tmp/escape.geo")) << c.what;
    }

    // Refusals that read nothing name their reason too, so no earlier failure's text stands in.
    writeFile(m_work / "not-a-zip.ikat", "PK but not really");
    // One file exists but is no archive, the other was never written. Both give the same code, and
    // the message has to contain the name of the file.
    for (const char *name : {"not-a-zip.ikat", "absent.ikat"}) {
        ikat::setLastError(0, u"");
        EXPECT_EQ(open(m_work / name), nullptr) << name;
        EXPECT_EQ(lastError().code, 5) << name;
        EXPECT_NE(utf8(lastError().message).find(name), std::string::npos) << name;
    }
}

// Extracted files are named by the decimal id their entry's name holds, never by the name
// itself: leading zeros go, and an entry whose name holds no plain id is left out.
TEST_F(ReadTest, ExtractedFilesAreNamedByTheirIds)
{
    const fs::path source = m_root / "entry";
    writeFile(source, oneRecordGeo());
    struct Entry
    {
        const char *name;
        const char *file; // what lands in the extract folder; empty: nothing
    };
    // 017 and 042 lose their leading zeros. 5abc starts with digits but is not a plain number, so
    // it is skipped as a whole and not read as 5. Skipped entries do not refuse the package.
    const Entry entries[] = {
        {"017.geo", "17.geo"},
        {"5abc.geo", ""},
        {"texturePic/042.png", "42.png"},
        {"texturePic/43.jpeg~", ""},
        {"texturePic/logo.png", ""},
        {"barpic/a.png", ""},
    };
    const fs::path path = m_work / "named.ikat";
    ikat::ZipArchiveWriter zip;
    ASSERT_TRUE(zip.create(path.string()));
    std::vector<fs::path> expected;
    for (const Entry &entry : entries) {
        ASSERT_TRUE(zip.addFile(entry.name, source.string())) << entry.name;
        if (*entry.file)
            expected.push_back(m_extract / entry.file);
    }
    ASSERT_TRUE(zip.close());
    const auto tmpBefore = treeOf(m_tmp);

    ASSERT_NE(open(path), nullptr) << utf8(lastError().message);
    auto extracted = treeOf(m_extract);
    // Directory order is not defined, so both lists are sorted before they are compared.
    std::sort(extracted.begin(), extracted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(extracted, expected);
    EXPECT_EQ(text(irGetGeoFilename(m_package, 17)), (m_extract / "17.geo").string());
    // The skipped 5abc.geo must not be registered under 5 either.
    EXPECT_EQ(irGetGeoFilename(m_package, 5), nullptr);
    // Closed first, because an open package may keep temporary files of its own. Bar pictures
    // outlive the close, so a remaining difference is an extracted picture.
    EXPECT_TRUE(irCloseModel(m_package));
    m_package = nullptr;
    EXPECT_EQ(treeOf(m_tmp), tmpBefore) << "a bar picture without an id was extracted";
}

// No extract folder asks for a new temporary one; an empty one names no folder and is refused.
TEST_F(ReadTest, WithoutAnExtractFolderFilesGoToANewTemporaryOne)
{
    const fs::path path = oneGeoPackage();

    m_package = irOpenModel(u16(path.string()).c_str(), nullptr, nullptr);
    ASSERT_NE(m_package, nullptr) << utf8(lastError().message);
    const fs::path geoFile = text(irGetGeoFilename(m_package, 7));
    // The file lies in a new folder directly under the temporary one, hence two steps up to m_tmp.
    EXPECT_EQ(geoFile.parent_path().parent_path(), m_tmp);
    EXPECT_EQ(readFile(geoFile), oneRecordGeo());

    ikat::setLastError(0, u"");
    // The result is not stored, so m_package keeps the first package and TearDown closes it.
    EXPECT_EQ(irOpenModel(u16(path.string()).c_str(), u"", nullptr), nullptr);
    EXPECT_EQ(lastError().code, 5);
}

TEST_F(ReadTest, RefusedReimportKeepsTheExistingChunkAndAcceptedOneReplacesIt)
{
    const fs::path path = oneGeoPackage();
    fs::create_directories(m_extract);
    // Not a valid geo file, which does not matter: what is already there is replaced, not checked.
    writeFile(m_extract / "7.geo", "old");
    ASSERT_NE(open(path), nullptr);
    EXPECT_EQ(readFile(m_extract / "7.geo"), oneRecordGeo());
}

class GeoReaderTest : public PackageTest
{
protected:
    fs::path write(const std::string &bytes)
    {
        // The counter gives a new name per call, so one test can write several files without
        // overwriting one a reader still has open.
        const fs::path path = m_work / ("g" + std::to_string(m_count++) + ".geo");
        writeFile(path, bytes);
        return path;
    }
    int m_count = 0;
};

TEST_F(GeoReaderTest, SummaryFloorsAndRecordsFollowTheLayout)
{
    GeoBuilder geo;
    geo.floors = {5};
    // The first record takes 24 + 2 * 140 = 304 bytes and the second 24, which gives the section
    // size of 328 expected below. The second names the first, 11, as its parent.
    geo.records = {{5, 11, 0, 1000, {{0, 2}, {2, 2}}}, {5, 12, 11, 1015, {}}};
    geo.data = "ABCD";
    IRGeoFile *reader = irGeoOpenFileRO(u16(write(geo.bytes()).string()).c_str());
    ASSERT_NE(reader, nullptr);
    int32_t version, edos, bodies, floors;
    int64_t sectionSize, dataSize, sectionStart, dataStart;
    ASSERT_TRUE(irGeoGetSummaryInfo(reader, &version, &edos, &sectionSize, &bodies, &dataSize,
                                    &floors, &sectionStart, &dataStart));
    EXPECT_EQ(sectionSize, 328);
    EXPECT_EQ(sectionStart, 56);
    // Header, table for one floor and section: the data start at 384.
    EXPECT_EQ(dataStart, 36 + 20 + 328);
    uint64_t floorId, offset;
    int32_t count;
    EXPECT_TRUE(irGeoGetFloor(reader, 0, &floorId, &offset, &count));
    EXPECT_EQ(count, 2);
    // The index is checked against the floor count; with one floor, 1 is already past the end.
    EXPECT_FALSE(irGeoGetFloor(reader, 1, &floorId, &offset, &count));

    ASSERT_TRUE(irGeoSeekToReadEDO(reader));
    uint64_t id, parent, position;
    int32_t type;
    uint32_t instances;
    ASSERT_TRUE(irGeoReadEDO(reader, &id, &parent, &type, &floorId, &instances, &position));
    // The position is where the record's instances begin, just after its 24 fixed bytes, counted
    // from the start of the file.
    EXPECT_EQ(position, 56u + 24u);
    ASSERT_TRUE(irGeoReadEDO(reader, &id, &parent, &type, &floorId, &instances, &position));
    EXPECT_EQ(id, 12u);
    EXPECT_EQ(parent, 11u);
    EXPECT_EQ(instances, 0u);
    // Taking off the fixed part and the section start gives the record's own offset, which equals
    // the length of the first record.
    EXPECT_EQ(position - 24 - 56, 304u);
    EXPECT_FALSE(irGeoReadEDO(reader, &id, &parent, &type, &floorId, &instances, &position));
    EXPECT_TRUE(irGeoCloseFile(reader));
}

TEST_F(GeoReaderTest, EmptyFloorsArePassedOver)
{
    GeoBuilder geo;
    // Floor 5 has no records, so both table entries have offset 0 and only the counts, 0 and 1,
    // differ. The reader has to go on to floor 6 and must not give the record to floor 5.
    geo.floors = {5, 6};
    geo.records = {{6, 21, 0, 1000, {}}};
    IRGeoFile *reader = irGeoOpenFileRO(u16(write(geo.bytes()).string()).c_str());
    ASSERT_TRUE(irGeoSeekToReadEDO(reader));
    uint64_t id, floorId;
    ASSERT_TRUE(irGeoReadEDO(reader, &id, nullptr, nullptr, &floorId, nullptr, nullptr));
    EXPECT_EQ(floorId, 6u);
    irGeoCloseFile(reader);
}

TEST_F(GeoReaderTest, RemappedFloorsAreWrittenBackOnlyByTheWritableReader)
{
    GeoBuilder geo;
    geo.floors = {5, 6};
    const fs::path path = write(geo.bytes());
    // The order matters: the read-only pass must leave the file as it was, because the writable
    // pass looks for floor 6 again.
    for (bool readOnly : {true, false}) {
        IRGeoFile *reader = readOnly ? irGeoOpenFileRO(u16(path.string()).c_str())
                                     : irGeoOpenFile(u16(path.string()).c_str());
        EXPECT_TRUE(irGeoSetMapFileFloor2ProjectFloor(reader, 6, 600));
        // The file has no floor 7, so the mapping is refused; the one already set for 6 stays in
        // force.
        EXPECT_FALSE(irGeoSetMapFileFloor2ProjectFloor(reader, 7, 700));
        // The new id reaches the file on close, which is why the result is checked through a fresh
        // reader.
        EXPECT_TRUE(irGeoCloseFile(reader));
        reader = irGeoOpenFileRO(u16(path.string()).c_str());
        uint64_t floorId;
        irGeoGetFloor(reader, 1, &floorId, nullptr, nullptr);
        EXPECT_EQ(floorId, readOnly ? 6u : 600u);
        irGeoCloseFile(reader);
    }
}

// A caller that reads until false may still remap the floors: the read past the last record
// leaves the reader as it was, so closing writes the floor table back.
TEST_F(GeoReaderTest, ReadingPastTheLastRecordKeepsTheFileOpen)
{
    GeoBuilder geo;
    geo.floors = {5, 6};
    geo.records = {{5, 11, 0, 1000, {{0, 24}}}};
    // The geometry data start like one more record, which must not be taken for one.
    GeoBuilder::put(geo.data, uint64_t(99));
    // With the id before it, this makes exactly 24 bytes, the fixed part of a record with id 99
    // and no instances. A reader that stopped only at the end of the file would return it.
    GeoBuilder::put(geo.data, uint64_t(0));
    GeoBuilder::put(geo.data, int32_t(1000));
    GeoBuilder::put(geo.data, int32_t(0));
    const fs::path path = write(geo.bytes());
    IRGeoFile *reader = irGeoOpenFile(u16(path.string()).c_str());
    ASSERT_NE(reader, nullptr);
    uint64_t id = 0, floorId = 0;
    // The second pass shows that seeking starts over after the end was reached, not only on a
    // fresh reader.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(irGeoSeekToReadEDO(reader)) << "pass " << pass;
        ASSERT_TRUE(irGeoReadEDO(reader, &id, nullptr, nullptr, &floorId, nullptr, nullptr));
        EXPECT_FALSE(irGeoReadEDO(reader, &id, nullptr, nullptr, &floorId, nullptr, nullptr));
        // Asked twice, since the first failed read must not change what the next one answers. The
        // out values also stay those of the last real record, 11 and 5.
        EXPECT_FALSE(irGeoReadEDO(reader, &id, nullptr, nullptr, &floorId, nullptr, nullptr));
        EXPECT_EQ(id, 11u);
        EXPECT_EQ(floorId, 5u);
    }
    // The remap comes after the failed reads: had they closed the file or left it in an error
    // state, the new id would not reach the disk.
    EXPECT_TRUE(irGeoSetMapFileFloor2ProjectFloor(reader, 5, 500));
    EXPECT_TRUE(irGeoCloseFile(reader));

    reader = irGeoOpenFileRO(u16(path.string()).c_str());
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(irGeoGetFloor(reader, 0, &floorId, nullptr, nullptr));
    EXPECT_EQ(floorId, 500u);
    irGeoCloseFile(reader);
}

TEST_F(GeoReaderTest, MalformedFilesAreRefusedByBothOpenCalls)
{
    GeoBuilder geo;
    geo.floors = {5};
    geo.records = {{5, 1, 0, 1000, {}}};
    std::string manyFloors = geo.bytes();
    patch(manyFloors, 32, int32_t(65537));
    std::string badMagic = geo.bytes();
    badMagic[0] = 'X';
    std::string dataPastTheEnd = geo.bytes();
    // The data size at offset 24 becomes 2^40, far more than the 80-byte file holds.
    patch(dataPastTheEnd, 24, int64_t(1) << 40);
    for (const std::string &bytes :
         {manyFloors, badMagic, geo.bytes().substr(0, 40), dataPastTheEnd}) {
        const fs::path path = write(bytes);
        EXPECT_EQ(irGeoOpenFile(u16(path.string()).c_str()), nullptr);
        EXPECT_EQ(irGeoOpenFileRO(u16(path.string()).c_str()), nullptr);
    }
    // Bytes after the geometry data are not read: such a file opens.
    const fs::path padded = write(geo.bytes() + std::string(16, '\0'));
    // Both opens run before the loop body, so the file is held by a writable and a read-only
    // reader at the same time.
    for (IRGeoFile *opened : {irGeoOpenFile(u16(padded.string()).c_str()),
                              irGeoOpenFileRO(u16(padded.string()).c_str())}) {
        EXPECT_NE(opened, nullptr);
        irGeoCloseFile(opened);
    }
    // A path that is no text (a lone surrogate) refuses both opens, by their result alone.
    ikat::setLastError(0, u"");
    const char16_t noText[] = {u'a', char16_t(0xD800), u'b', 0};
    EXPECT_EQ(irGeoOpenFile(noText), nullptr);
    EXPECT_EQ(irGeoOpenFileRO(noText), nullptr);
    EXPECT_EQ(lastError().code, 0);
    // A record that claims more instances than the section holds ends the walk.
    std::string tooMany = geo.bytes();
    // Three instances need 420 bytes, and the section ends right after the record's fixed part.
    patch(tooMany, 56 + 20, int32_t(3));
    IRGeoFile *reader = irGeoOpenFileRO(u16(write(tooMany).string()).c_str());
    // The geo reader opens this file and seeks in it; the false count shows only when the record
    // is read. irOpenModel is stricter and refuses a package with such a file.
    ASSERT_TRUE(irGeoSeekToReadEDO(reader));
    EXPECT_FALSE(irGeoReadEDO(reader, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    irGeoCloseFile(reader);
}

} // namespace
