// Saving a model as a package: archive layout, database schemas and rows, geo files, and
// failures that must leave nothing behind.

#include "LastError.h"
#include "Model.h"
#include "PackageSaver.h"
#include "PackageTestSupport.h"
#include "SampleModel.h"

#include <csignal>
#include <cstring>
#include <map>
#include <random>
#include <sqlite3.h>

using namespace ikattest;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every value of a query's rows as text (NULL as "NULL").
Rows query(const fs::path &db, const std::string &sql)
{
    Rows rows;
    sqlite3 *handle = nullptr;
    sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto *text = sqlite3_column_text(stmt, i);
            row.push_back(text ? reinterpret_cast<const char *>(text) : "NULL");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return rows;
}

std::string signedText(uint64_t id)
{
    return std::to_string(static_cast<int64_t>(id));
}

class SaveTest : public ModelTest
{
protected:
    template<class T>
    uint64_t idOf(_IW_STRUCT *handle)
    {
        return ikat::entityAs<T>(handle)->id;
    }

    fs::path save(const std::string &name)
    {
        const fs::path target = m_work / name;
        EXPECT_TRUE(iwModelSaveToFile(m_handle, u16(target.string()).c_str()))
            << utf8(lastError().message);
        return utf8(ikat::PackageSaver::withPackageExtension(u16(target.string())));
    }

    fs::path extract(const fs::path &archive, const std::string &entry)
    {
        const fs::path target = m_root / ("x-" + std::to_string(m_extracted++));
        EXPECT_TRUE(extractEntry(archive, entry, target)) << entry;
        return target;
    }

    std::vector<fs::path> tmpBefore() { return treeOf(m_tmp); }

    int m_extracted = 0;
};

// A model touching every table, with two source files, two floors and three trades.
class FullModelTest : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        m_sample.build(m_handle, m_work);
    }
    SampleModel m_sample;
};

TEST_F(FullModelTest, ArchiveHoldsEntriesInTheFixedOrder)
{
    const fs::path package = save("full");
    ASSERT_TRUE(fs::exists(m_work / "full.ikat"));
    const auto picture = ikat::entityAs<ikat::Bar>(m_sample.bar)->bar_pic_filename;
    const std::vector<std::string> expected = {
        "model.db",
        "info.db",
        "barpic/",
        "barpic/" + std::to_string(picture),
        "7.geo",
        "9223372036854775809.geo",
        "texturePic/" + std::to_string(m_sample.texture) + ".jpg",
        "7.bargeo",
        "9223372036854775809.bargeo",
    };
    EXPECT_EQ(archiveEntries(m_work / "full.ikat"), expected);
    EXPECT_EQ(readFile(extract(m_work / "full.ikat", expected[3])), "bar picture");
}

TEST_F(FullModelTest, SaveLeavesNoTemporaryFilesBehind)
{
    const auto before = tmpBefore();
    save("full.ikat");
    EXPECT_EQ(treeOf(m_tmp), before);
    EXPECT_EQ(treeOf(m_work).size(), 3u); // the package and the two input files
}

// The declared tables and columns, as `sqlite3 .schema` reports them.
using Schema = std::map<std::string, std::vector<std::string>>;

Schema schemaOf(const fs::path &db)
{
    Schema schema;
    for (const auto &table : query(db, "SELECT name FROM sqlite_master WHERE type='table'"))
        for (const auto &column : query(db, "PRAGMA table_info('" + table[0] + "')"))
            schema[table[0]].push_back(column[1] + " " + column[2]);
    return schema;
}

TEST_F(FullModelTest, DatabaseSchemasFollowThePackageFormat)
{
    const fs::path package = save("schema.ikat");
    const fs::path model = extract(package, "model.db");
    const fs::path info = extract(package, "info.db");
    const Schema expectedModel = {
        {"bar",
         {"id INT64",
          "bar_num VARCHAR",
          "level INT",
          "bar_diam DOUBLE",
          "expr VARCHAR",
          "formula VARCHAR",
          "length INT",
          "count INT",
          "count_expr VARCHAR",
          "joint INT",
          "joint_expr VARCHAR",
          "wastage DOUBLE",
          "is_hoop BOOL",
          "params VARCHAR",
          "scpj VARCHAR",
          "amount_info VARCHAR",
          "type INT",
          "bar_lb INT",
          "is_nmbar BOOL",
          "unit_weight DOUBLE",
          "total_weight DOUBLE",
          "expr_explain VARCHAR",
          "joint_type INT",
          "bar_pic_filename INT64",
          "source_file_id INT64",
          "edo_id INT64"}},
        {"cost",
         {"id INT64", "p_id INT64", "type INT", "code VARCHAR", "name VARCHAR", "unit VARCHAR",
          "spec VARCHAR", "rate DOUBLE", "coefficient DOUBLE", "usage DOUBLE",
          "source_file_id INT64"}},
        {"edo",
         {"id INT64", "name VARCHAR", "model_key VARCHAR", "element_type INT",
          "source_file_id INT64", "floor_id INT64", "p_id INT64"}},
        {"edo_property",
         {"name VARCHAR", "display_name VARCHAR", "display_category VARCHAR", "value_type INT",
          "value VARCHAR", "display_value VARCHAR", "is_display BOOL", "order_num INT",
          "edo_id INT64"}},
        {"edo_quantity",
         {"code VARCHAR", "description VARCHAR", "quantity DOUBLE", "unit VARCHAR",
          "expression VARCHAR", "quantity_type INT", "edo_id INT64"}},
        {"element",
         {"id INT64", "name VARCHAR", "model_key VARCHAR", "element_type INT",
          "source_file_id INT64", "floor_id INT64"}},
        {"element_property",
         {"name VARCHAR", "display_name VARCHAR", "display_category VARCHAR", "value_type INT",
          "value VARCHAR", "is_display BOOL", "order_num INT", "ele_id INT64"}},
        {"extension_data", {"entity_id INT64", "key VARCHAR", "value VARCHAR"}},
        {"rel_element_cost", {"element_id INT64", "cost_id INT64", "qty_expr VARCHAR"}},
        {"rel_element_edo", {"element_id INT64", "edo_id INT64"}},
    };
    const Schema expectedInfo = {
        {"element_type",
         {"id INT", "trade_id INT", "name VARCHAR", "display_name VARCHAR", "category VARCHAR"}},
        {"file", {"id INTEGER", "name VARCHAR"}},
        {"file_floor_trade", {"file_id INT64", "floor_id INT64", "trade INT"}},
        {"floor",
         {"id INT64", "group_id INT64", "name VARCHAR", "arch_elev DOUBLE", "struct_elev DOUBLE",
          "height DOUBLE", "is_first BOOL", "floor_index INT", "source_file_id INT64"}},
        {"floor_group", {"id INT64", "name VARCHAR", "p_id INT64", "source_file_id INT64"}},
        {"kat_info", {"current_version INTEGER"}},
        {"trade", {"id INT", "name VARCHAR", "display_name VARCHAR"}},
        {"viewpoint",
         {"id TEXT", "name TEXT", "isNew TEXT", "createTime TEXT", "vpDate BLOB",
          "previewImage BLOB", "redLine BLOB", "tag INT"}},
    };
    EXPECT_EQ(schemaOf(model), expectedModel);
    EXPECT_EQ(schemaOf(info), expectedInfo);

    const Rows expectedModelIndexes = {
        {"index_edo_id", "edo", "id"},
        {"index_edo_property_edo_id", "edo_property", "edo_id"},
        {"index_edo_property_is_display", "edo_property", "is_display"},
        {"index_edo_property_value", "edo_property", "value"},
        {"index_edo_property_name", "edo_property", "name"},
        {"index_edo_quantity_edo_id", "edo_quantity", "edo_id"}};
    const Rows expectedInfoIndexes = {
        {"index_floor_group_id", "floor", "group_id"},
        {"index_floor_id", "floor", "id"},
        {"index_viewpoint_id", "viewpoint", "id"},
        {"index_element_type_id", "element_type", "id"},
        {"index_file_floor_trade_floor_id", "file_floor_trade", "floor_id"},
        {"index_file_floor_trade_trade", "file_floor_trade", "trade"}};
    const std::string indexes = "SELECT m.name, m.tbl_name, i.name FROM sqlite_master m, "
                                "pragma_index_info(m.name) i WHERE m.type='index' ORDER BY m.rowid";
    EXPECT_EQ(query(model, indexes), expectedModelIndexes);
    EXPECT_EQ(query(info, indexes), expectedInfoIndexes);

    // Names in brackets, extension_data in double quotes, no constraints; UTF-16 text.
    EXPECT_EQ(query(model, "SELECT sql FROM sqlite_master WHERE name='rel_element_edo'"),
              Rows{{"CREATE TABLE [rel_element_edo]([element_id] INT64, [edo_id] INT64)"}});
    EXPECT_EQ(query(model, "SELECT sql FROM sqlite_master WHERE name='extension_data'"),
              Rows{{"CREATE TABLE \"extension_data\"([entity_id] INT64, [key] VARCHAR, [value] "
                    "VARCHAR)"}});
    EXPECT_EQ(query(info, "SELECT sql FROM sqlite_master WHERE name='index_floor_id'"),
              Rows{{"CREATE INDEX [index_floor_id] ON [floor]([id])"}});
    EXPECT_EQ(query(model, "PRAGMA encoding"), Rows{{"UTF-16le"}});
}

TEST_F(FullModelTest, ModelDatabaseRowsCarryTheWrittenValues)
{
    const fs::path model = extract(save("rows"), "model.db");
    const std::string wall = signedText(idOf<ikat::EDO>(m_sample.wall));
    const std::string file1 = signedText(idOf<ikat::SourceFile>(m_sample.file1));
    const std::string element = signedText(idOf<ikat::Element>(m_sample.element));

    EXPECT_EQ(query(model, "SELECT id, name, model_key, element_type, source_file_id, floor_id, "
                           "p_id FROM edo WHERE name IN ('wall', 'beam', 'loose') ORDER BY rowid"),
              (Rows{{wall, "wall", "k1", "1000", file1, "100", "0"},
                    {signedText(idOf<ikat::EDO>(m_sample.beam)), "beam", "k2", "1015", file1, "100",
                     wall},
                    {signedText(idOf<ikat::EDO>(m_sample.loose)), "loose", "k5", "1000", "0", "100",
                     "0"}}));
    EXPECT_EQ(query(model, "SELECT name, value, display_value, is_display, order_num FROM "
                           "edo_property WHERE edo_id = " +
                               wall + " ORDER BY rowid"),
              (Rows{{"QRCode", m_sample.wallQrCode, "", "1", "0"},
                    {"Mat", "C30", "C30混凝土", "0", "1"},
                    {"Mat", "C35", "", "0", "2"}}));
    EXPECT_EQ(
        query(model, "SELECT code, quantity, unit, expression, quantity_type, edo_id FROM "
                     "edo_quantity ORDER BY rowid"),
        (Rows{{"V", "2.5", "m3", "L*H*T", "0", wall}, {"A", "10.0", "m2", "L*H", "1", wall}}));
    EXPECT_EQ(query(model, "SELECT name, display_name, display_category, value_type, value, "
                           "is_display, order_num, ele_id FROM element_property"),
              (Rows{{"Thick", "厚度", "几何", "1", "200", "1", "2", element}}));
    EXPECT_EQ(query(model, "SELECT element_id, edo_id FROM rel_element_edo"),
              (Rows{{element, wall}}));
    EXPECT_EQ(query(model, "SELECT element_id, cost_id, qty_expr FROM rel_element_cost"),
              (Rows{{element, signedText(idOf<ikat::Cost>(m_sample.cost)), "V"}}));
    EXPECT_EQ(query(model, "SELECT p_id, type, code, name, unit, spec, rate, coefficient, usage, "
                           "source_file_id FROM cost ORDER BY rowid"),
              (Rows{{"0", "1", "01", "土建", "", "", "0.0", "0.0", "0.0", file1},
                    {signedText(idOf<ikat::Cost>(m_sample.parentCost)), "2", "010101", "砌墙", "m3",
                     "M5", "350.5", "1.1", "2.0", file1}}));

    const auto picture = ikat::entityAs<ikat::Bar>(m_sample.bar)->bar_pic_filename;
    EXPECT_EQ(query(model, "SELECT bar_num, level, bar_diam, expr, length, count, is_hoop, "
                           "type, bar_lb, is_nmbar, total_weight, expr_explain, joint_type, "
                           "bar_pic_filename, source_file_id, edo_id FROM bar"),
              (Rows{{"①", "3", "12.0", "L+2*6.25d", "3600", "4", "1", "5", "6", "1", "12.79",
                     "explain", "7", signedText(picture), file1, wall}}));
    // Grouped by ascending unsigned entity id, whatever the ids' top bits.
    std::map<uint64_t, std::vector<std::string>> byId = {
        {idOf<ikat::Element>(m_sample.element), {element, "guid", "3xYz"}},
        {idOf<ikat::EDO>(m_sample.extra),
         {signedText(idOf<ikat::EDO>(m_sample.extra)), "__BarGeo", "0"}},
        {idOf<ikat::EDO>(m_sample.wall), {wall, "__BarGeo", "0"}}};
    Rows expected;
    for (const auto &entry : byId)
        expected.push_back(entry.second);
    EXPECT_EQ(query(model, "SELECT entity_id, key, value FROM extension_data ORDER BY rowid"),
              expected);
}

TEST_F(FullModelTest, InfoDatabaseHoldsCatalogueAndStructure)
{
    const fs::path info = extract(save("info"), "info.db");
    const std::string file1 = signedText(idOf<ikat::SourceFile>(m_sample.file1));
    const std::string group = signedText(idOf<ikat::FloorGroup>(m_sample.group));

    EXPECT_EQ(query(info, "SELECT * FROM kat_info"), (Rows{{"3"}}));
    EXPECT_EQ(query(info, "SELECT count(*) FROM trade"), (Rows{{"14"}}));
    EXPECT_EQ(query(info, "SELECT count(*) FROM element_type"), (Rows{{"302"}}));
    EXPECT_EQ(
        query(info, "SELECT id, trade_id, name, display_name, category FROM element_type "
                    "WHERE id IN (1000, 13001) ORDER BY id"),
        (Rows{{"1000", "1", "Wall", "墙", "墙"}, {"13001", "13", "ExtraPart", "附件", "其他"}}));
    EXPECT_EQ(query(info, "SELECT id, name FROM file ORDER BY rowid"),
              (Rows{{file1, "a.ifc"}, {"7", "b.ifc"}}));
    EXPECT_EQ(query(info, "SELECT id, group_id, name, arch_elev, struct_elev, height, is_first, "
                          "floor_index, source_file_id FROM floor ORDER BY rowid"),
              (Rows{{"100", group, "1F", "0.0", "-0.05", "3.3", "1", "1", "NULL"},
                    {"200",
                     signedText(idOf<ikat::FloorGroup>(
                         ikat::entityAs<ikat::Model>(m_handle)->floorGroups[1]->handle())),
                     "2F", "3.3", "3.25", "3.0", "0", "2", "NULL"}}));
    EXPECT_EQ(query(info, "SELECT name, p_id, source_file_id FROM floor_group ORDER BY rowid"),
              (Rows{{"塔楼", "0", "NULL"}, {"sub", group, "NULL"}}));
    // Ascending unsigned file id, then floor, then trade; unknown types go under trade 100.
    EXPECT_EQ(query(info, "SELECT file_id, floor_id, trade FROM file_floor_trade ORDER BY rowid"),
              (Rows{{"7", "100", "13"}, {file1, "100", "1"}, {file1, "200", "100"}}));
    EXPECT_EQ(query(info, "SELECT count(*) FROM viewpoint"), (Rows{{"0"}}));
}

TEST_F(FullModelTest, GeoFileListsEdosFloorByFloorThenAllBodies)
{
    const std::string geo = readFile(extract(save("geo"), "9223372036854775809.geo"));
    auto at = [&](std::size_t offset, auto value) {
        std::memcpy(&value, geo.data() + offset, sizeof value);
        return value;
    };
    ASSERT_GE(geo.size(), 36u);
    EXPECT_EQ(geo.substr(0, 4), "KATB");
    EXPECT_EQ(at(4, int32_t()), 3);
    EXPECT_EQ(at(8, int32_t()), 3);           // wall, beam, odd
    const int64_t section = 24 * 3 + 140 * 3; // wall 2 instances, beam 1, odd 0
    EXPECT_EQ(at(12, int64_t()), section);
    EXPECT_EQ(at(20, int32_t()), 2); // bodies of the whole model
    EXPECT_EQ(at(24, int64_t()), 7);
    EXPECT_EQ(at(32, int32_t()), 2);
    EXPECT_EQ(at(36, uint64_t()), 100u); // floor 1: wall and beam
    EXPECT_EQ(at(44, uint64_t()), 0u);
    EXPECT_EQ(at(52, int32_t()), 2);
    EXPECT_EQ(at(56, uint64_t()), 200u);
    EXPECT_EQ(at(64, uint64_t()), uint64_t(24 * 2 + 140 * 3));
    EXPECT_EQ(at(72, int32_t()), 1);
    const std::size_t edos = 36 + 40;
    EXPECT_EQ(at(edos, uint64_t()), idOf<ikat::EDO>(m_sample.wall));
    EXPECT_EQ(at(edos + 20, int32_t()), 2);
    const std::size_t beam = edos + 24 + 280;
    EXPECT_EQ(at(beam + 8, uint64_t()), idOf<ikat::EDO>(m_sample.wall)); // parent
    EXPECT_EQ(at(beam + 24, uint64_t()), 0u);                            // body 1 at offset 0
    EXPECT_EQ(at(beam + 32, int32_t()), 5);
    EXPECT_EQ(at(beam + 36 + 12 * 8, double()), 10.0);
    ASSERT_EQ(geo.size(), std::size_t(36 + 40 + section + 7));
    EXPECT_EQ(geo.substr(geo.size() - 7), std::string("\1\2\3\4\5\x9\x9", 7));
}

TEST_F(FullModelTest, SecondSaveIncludesGeometryAddedAfterTheFirst)
{
    save("first");
    const std::vector<unsigned char> more(6, 0x33);
    iwEDOSetBarGeometry(m_sample.beam, more.data(), 6);
    const uint8_t body[] = {8, 8, 8};
    iwEDOSetGeometryWithOutAnalyseSameBody(m_sample.odd, body, 3, kIdentity);
    const fs::path second = save("second");

    const std::string rebar =
        readFile(extract(m_work / "second.ikat", "9223372036854775809.bargeo"));
    EXPECT_EQ(rebar.size(), 14u + 10u);
    EXPECT_EQ(rebar.substr(14),
              std::string(4, '\x06').substr(0, 1) + std::string(3, '\0') + std::string(6, '\x33'));
    const std::string geo = readFile(extract(m_work / "second.ikat", "7.geo"));
    EXPECT_EQ(geo.substr(geo.size() - 3), "\x8\x8\x8");
}

TEST_F(SaveTest, EmptyModelHasDatabasesAndPictureFolderOnly)
{
    const fs::path package = save("empty.ikat");
    EXPECT_EQ(archiveEntries(package),
              (std::vector<std::string>{"model.db", "info.db", "barpic/"}));
    const fs::path model = extract(package, "model.db");
    for (const char *table :
         {"bar", "cost", "edo", "edo_property", "edo_quantity", "element", "element_property",
          "extension_data", "rel_element_cost", "rel_element_edo"})
        EXPECT_EQ(query(model, std::string("SELECT count(*) FROM ") + table), (Rows{{"0"}}))
            << table;
    const fs::path info = extract(package, "info.db");
    EXPECT_EQ(query(info, "SELECT count(*) FROM trade"), (Rows{{"13"}}));
    EXPECT_EQ(query(info, "SELECT count(*) FROM element_type"), (Rows{{"301"}}));
    EXPECT_EQ(query(info, "SELECT count(*) FROM floor"), (Rows{{"0"}}));
    EXPECT_EQ(query(info, "SELECT count(*) FROM file"), (Rows{{"0"}}));
}

TEST_F(SaveTest, LongTablesKeepEveryRowInItsPlace)
{
    // Rows are written several to a statement; totals that fill none, some or many statements
    // exactly or with a remainder must all come out whole and in order.
    for (const int total : {1, 31, 64, 100, 257}) {
        _IW_STRUCT *model = iwInitializeModel();
        ASSERT_TRUE(model);
        _IW_STRUCT *edo = iwCreateEDO(model);
        Rows properties;
        Rows firstList;
        Rows secondList;
        for (int i = 0; i < total; ++i) {
            const std::string text = "v" + std::to_string(i);
            iwEDOSetAttribute(edo, u"P", u"", u"", 0, u16(text).c_str(), u"", false, i);
            iwEDOSetQuantity(edo, u16(text).c_str(), u"", i, u"m", 0, u"", i % 3 != 0);
            properties.push_back({text, std::to_string(i)});
            (i % 3 != 0 ? firstList : secondList).push_back({text, i % 3 != 0 ? "0" : "1"});
        }
        const fs::path target = m_work / ("long" + std::to_string(total) + ".ikat");
        EXPECT_TRUE(iwModelSaveToFile(model, u16(target.string()).c_str())) << total;
        iwDestroyModel(model);
        const fs::path db = extract(target, "model.db");
        EXPECT_EQ(query(db, "SELECT value, order_num FROM edo_property WHERE name = 'P' "
                            "ORDER BY rowid"),
                  properties)
            << total;
        Rows quantities = firstList;
        quantities.insert(quantities.end(), secondList.begin(), secondList.end());
        EXPECT_EQ(query(db, "SELECT code, quantity_type FROM edo_quantity ORDER BY rowid"),
                  quantities)
            << total;
    }
}

TEST_F(SaveTest, PictureSubfoldersBecomeFolderEntries)
{
    fs::create_directory(fs::path(m_model->tempFolder) / "sub");
    writeFile(fs::path(m_model->tempFolder) / "sub" / "17", "x");
    EXPECT_EQ(archiveEntries(save("pics")),
              (std::vector<std::string>{"model.db", "info.db", "barpic/", "barpic/sub/",
                                        "barpic/sub/17"}));
}

// Without a path there is nothing to save to: the extension alone would name ".ikat" in
// whatever folder the process runs in.
TEST_F(SaveTest, NoPathIsRefused)
{
    const fs::path here = fs::current_path();
    fs::current_path(m_work);
    for (const char16_t *path : {static_cast<const char16_t *>(nullptr), u""}) {
        ikat::setLastError(0, u"");
        EXPECT_FALSE(iwModelSaveToFile(m_handle, path));
        EXPECT_EQ(lastError().code, IKAT_ERR_INVALID_ARGUMENT);
    }
    fs::current_path(here);
    EXPECT_TRUE(treeOf(m_work).empty());
}

TEST(PackageExtensionTest, IkatIsAppendedUnlessPresentInAnyCase)
{
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"a.b", u"a.b.ikat"},
        {u"/p/model", u"/p/model.ikat"},
        {u"/p/model.zip", u"/p/model.zip.ikat"},
        {u"/p/model.IKat", u"/p/model.IKat"},
        {u".ikat", u".ikat"},
        {u"ikat", u"ikat.ikat"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ikat::PackageSaver::withPackageExtension(c.first), c.second);
}

// Makes a folder refuse new files, also for root (through the immutable flag).
bool makeReadOnly(const fs::path &folder)
{
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (geteuid() == 0)
        std::system(("chattr +i '" + folder.string() + "' 2>/dev/null").c_str());
    writeFile(folder / "probe", "x");
    return !fs::exists(folder / "probe");
}

void makeWritable(const fs::path &folder)
{
    if (geteuid() == 0)
        std::system(("chattr -i '" + folder.string() + "' 2>/dev/null").c_str());
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(FullModelTest, SaveIntoReadOnlyFolderFailsAndLeavesNothing)
{
    const fs::path folder = m_work / "locked";
    fs::create_directory(folder);
    if (!makeReadOnly(folder)) {
        makeWritable(folder);
        GTEST_SKIP() << "this file system cannot make a folder read-only";
    }
    const auto before = tmpBefore();
    const bool saved = iwModelSaveToFile(m_handle, u16((folder / "m").string()).c_str());
    const LastError error = lastError();
    makeWritable(folder);
    EXPECT_FALSE(saved);
    EXPECT_EQ(error.code, 14);
    // The system's reason follows the library's text: the folder refuses the new archive.
    EXPECT_TRUE(error.message == u"添加压缩文件失败: Permission denied" ||
                error.message == u"添加压缩文件失败: Operation not permitted");
    EXPECT_TRUE(treeOf(folder).empty());
    EXPECT_EQ(treeOf(m_tmp), before);
}

// The databases' temporary files are made by the library before SQLite opens them: a temporary
// folder that takes no file fails there, naming the system's reason, and the target stays away.
TEST_F(FullModelTest, SaveWithoutItsTemporaryFolderNamesTheSystemsReason)
{
    setenv("TMPDIR", (m_root / "absent").c_str(), 1);
    const bool saved = iwModelSaveToFile(m_handle, u16((m_work / "m").string()).c_str());
    const LastError error = lastError();
    setenv("TMPDIR", m_tmp.c_str(), 1);
    EXPECT_FALSE(saved);
    EXPECT_EQ(error.code, IKAT_ERR_TEMP_FILE);
    EXPECT_EQ(error.message, u"创建临时文件失败: No such file or directory");
    EXPECT_FALSE(fs::exists(m_work / "m.ikat"));
}

// A file size limit makes every write past it fail as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
        : m_oldHandler(std::signal(SIGXFSZ, SIG_IGN))
        , m_limit(RLIMIT_FSIZE, bytes)
    {}
    ~FileSizeLimit() { std::signal(SIGXFSZ, m_oldHandler); }

private:
    void (*m_oldHandler)(int);
    ScopedResourceLimit m_limit;
};

// A body that the model's geometry file cannot take says why, as the system words it.
TEST_F(FullModelTest, ABodyPastTheFileSizeLimitNamesTheSystemsReason)
{
    const std::vector<uint8_t> body(64 * 1024, 0x5a);
    uint32_t stored = 0;
    {
        FileSizeLimit limit(16 * 1024);
        stored = iwEDOSetGeometryWithOutAnalyseSameBody(m_sample.odd, body.data(),
                                                        int32_t(body.size()), kIdentity);
    }
    EXPECT_EQ(stored, 0u);
    EXPECT_EQ(lastError().code, IKAT_ERR_GEO_TEMP_WRITE);
    EXPECT_EQ(lastError().message, u"Geo临时文件写入出错: File too large");
}

// Rebar geometry that cannot be kept says why, as the system words it: the first record of a
// source file finds no temporary folder for its file, or a file cannot take a record.
TEST_F(FullModelTest, RebarGeometryThatCannotBeKeptNamesTheSystemsReason)
{
    const std::vector<unsigned char> rebar(64 * 1024, 0x5a);
    _IW_STRUCT *firstOfItsFile = iwCreateEDO(m_handle);
    iwEDOSet(firstOfItsFile, u"new", u"", 2015, nullptr, nullptr, iwCreateSourceFile(m_handle));

    setenv("TMPDIR", (m_root / "absent").c_str(), 1);
    iwEDOSetBarGeometry(firstOfItsFile, rebar.data(), uint32_t(rebar.size()));
    const LastError noFolder = lastError();
    setenv("TMPDIR", m_tmp.c_str(), 1);
    EXPECT_EQ(noFolder.code, IKAT_ERR_TEMP_FILE);
    EXPECT_EQ(noFolder.message, u"创建临时文件失败: No such file or directory");

    {
        FileSizeLimit limit(16 * 1024);
        iwEDOSetBarGeometry(m_sample.wall, rebar.data(), uint32_t(rebar.size()));
    }
    EXPECT_EQ(lastError().code, IKAT_ERR_GEO_TEMP_WRITE);
    EXPECT_EQ(lastError().message, u"Geo临时文件写入出错: File too large");
}

TEST_F(FullModelTest, SaveOnAFullDiskFailsAndLeavesNothing)
{
    // A large incompressible body makes the geo files and the archive the biggest files.
    std::vector<uint8_t> noise(300 * 1024);
    std::mt19937 random(7);
    for (auto &byte : noise)
        byte = static_cast<uint8_t>(random());
    iwEDOSetGeometryWithOutAnalyseSameBody(m_sample.odd, noise.data(), int32_t(noise.size()),
                                           kIdentity);
    const auto before = tmpBefore();

    struct Case
    {
        rlim_t limit;
        std::vector<int32_t> codes;
    };
    const Case cases[] = {
        {4 * 1024, {1000}},    // the databases
        {200 * 1024, {8, 18}}, // the geo files
        {500 * 1024, {14}},    // the archive
    };
    for (const Case &c : cases) {
        bool saved;
        {
            FileSizeLimit limit(c.limit);
            saved = iwModelSaveToFile(m_handle, u16((m_work / "full").string()).c_str());
        }
        const LastError error = lastError();
        const int32_t code = error.code;
        EXPECT_FALSE(saved) << c.limit;
        if (code == 14) {
            EXPECT_EQ(error.message, u"添加压缩文件失败: File too large");
        }
        EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), code), c.codes.end())
            << "limit " << c.limit << " gave code " << code;
        EXPECT_FALSE(fs::exists(m_work / "full.ikat"));
        EXPECT_EQ(treeOf(m_work).size(), 2u) << c.limit;
        EXPECT_EQ(treeOf(m_tmp), before) << c.limit;
    }
    EXPECT_TRUE(iwModelSaveToFile(m_handle, u16((m_work / "full").string()).c_str()));
}

} // namespace
