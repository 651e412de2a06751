// The package export of what the containment or the component tree has checked, read back as its
// users read it: the ZIP unpacked and both databases opened with Qt's SQLite driver. Failures name
// their step, keep the old target file whole and leave no connection open.
#include "BrowserFixture.h"

#include "DLXComponentModel.h"
#include "DLXModelPackageExport.h"
#include "DLXPackageRowWriter.h"
#include "DLXPackageSelection.h"
#include "DLXProject.h"
#include "IDLXDataProxy.h"
#include "WarningLog.h"
#include "XKQException.h"
#include "XKQZipFunctions.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <string>

namespace browsertest {
namespace {

using Rows = QStringList;

// Every row of a query as "a|b|c", in the order asked.
Rows readRows(const QString &databasePath, const QString &select)
{
    Rows rows;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(databasePath);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(select)) << qPrintable(select);
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.value(i).isNull() ? QStringLiteral("NULL")
                                                   : query.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return rows;
}

// The export's connection stays registered after an export, closed, until the next one.
bool exportConnectionIsOpen()
{
    return QSqlDatabase::database(DLXModelPackageExport::connectionName(), false).isOpen();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The two trees checked alike in part: the containment tree with F1's door type left out, the
// component tree with only the wall type of the structure specialty.
class PackageExportTest : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        ASSERT_TRUE(m_work.isValid());
        m_containment.bindTables(project());
        m_containment.addModelFile(kDuplex);
        m_containment
            .findItem(kDoorType, m_containment.findItem(kFloor1, m_containment.rootItem()))
            ->setCheckState(Qt::Unchecked);
        m_components.bindTables(project());
        row(m_components, DLXComponentModel::ElementTypeLevel, kWallType)
            ->setCheckState(Qt::Checked);
    }
    struct Variant
    {
        const char *name;
        std::function<DLXPackageSelection(PackageExportTest &)> selection;
    };
    static std::vector<Variant> variants()
    {
        return {{"containment",
                 [](PackageExportTest &t) { return containmentPackageSelection(t.m_containment); }},
                {"component", [](PackageExportTest &t) {
                     return componentPackageSelection(t.m_components,
                                                      t.project()->table(QStringLiteral("Floor")));
                 }}};
    }
    DLXModelPackageExport exporter(const Variant &variant,
                                   const QString &templates = QStringLiteral(LOFTWISE_PROGRAM_DIR))
    {
        return DLXModelPackageExport(project(), variant.selection(*this), templates,
                                     IDLXDataProxy::instance()->geoFolderPath(kProjectId));
    }
    QString path(const QString &name) const { return m_work.filePath(name); }

    QTemporaryDir m_work;
    DLXContainmentModel m_containment;
    DLXComponentModel m_components;
};

TEST_F(PackageExportTest, ThePackageHoldsWhatIsChecked)
{
    struct Case
    {
        const char *database;
        const char *select;
        Rows rows;
    };
    // Both selections lie on the tower's two floors and in the structure specialty only (the
    // architecture specialty holds just the door, checked in neither).
    const Case common[] = {
        {"model.db",
         "SELECT id, name, model_key, element_type, source_file_id, floor_id FROM element ORDER BY "
         "id",
         {"1001001|W1|element-1001001|301|NULL|11", "1001002|W2|element-1001002|301|NULL|11",
          "1002001|W3|element-1002001|301|NULL|12"}},
        {"model.db",
         "SELECT ele_id, name, value, order_num FROM element_property ORDER BY ele_id",
         {"1001001|Mark|W1|1", "1001002|Mark|W2|1", "1002001|Mark|W3|1"}},
        {"info.db", "SELECT current_version FROM kat_info", {"3"}},
        {"info.db", "SELECT id, name FROM file", {"9001|Viewer"}},
        {"info.db",
         "SELECT id, name, p_id, source_file_id FROM floor_group",
         {"100|Tower|NULL|NULL"}},
        {"info.db",
         "SELECT id, group_id, name, height, is_first, floor_index FROM floor ORDER BY id",
         {"11|100|F1|3|1|11", "12|100|F2|3|0|12"}},
        {"info.db", "SELECT id, name, display_name FROM trade", {"1|ST|Structure"}},
        {"info.db",
         "SELECT file_id, floor_id, trade FROM file_floor_trade ORDER BY floor_id",
         {"9001|11|1", "9001|12|1"}},
    };
    const char *edos = "SELECT id, name, model_key, element_type, source_file_id, floor_id, p_id "
                       "FROM edo ORDER BY id";
    const char *links = "SELECT element_id, edo_id FROM rel_element_edo ORDER BY edo_id";
    const char *types =
        "SELECT id, trade_id, name, display_name, category FROM element_type ORDER BY id";
    const std::map<std::string, std::vector<Case>> byVariant = {
        // The partially checked floor gives its checked types' EDOs, child EDOs included.
        {"containment",
         {{"model.db",
           edos,
           {"1001|EDO 1001|key-1001|301|9001|11|0", "1002|EDO 1002|key-1002|301|9001|11|0",
            "1003|EDO 1003|key-1003|302|9001|11|0", "1005|EDO 1005|key-1005|302|9001|11|1001",
            "2001|EDO 2001|key-2001|301|9001|12|0"}},
          {"model.db", links, {"1001001|1001", "1001002|1002", "0|1003", "0|1005", "1002001|2001"}},
          {"info.db", types, {"301|1|WALL|Wall|NULL", "302|1|SLAB|Slab|NULL"}}}},
        // The partially checked model file gives the EDOs of its checked elements on each of
        // its floors; the slab EDOs belong to no element.
        {"component",
         {{"model.db",
           edos,
           {"1001|EDO 1001|key-1001|301|9001|11|0", "1002|EDO 1002|key-1002|301|9001|11|0",
            "2001|EDO 2001|key-2001|301|9001|12|0"}},
          {"model.db", links, {"1001001|1001", "1001002|1002", "1002001|2001"}},
          {"info.db", types, {"301|1|WALL|Wall|NULL"}}}},
    };
    // The second export replaces the connection the first one left, without Qt's warning of a
    // duplicate connection name.
    const WarningLog warnings;
    for (const Variant &variant : variants()) {
        SCOPED_TRACE(variant.name);
        DLXModelPackageExport exportJob = exporter(variant);
        ASSERT_TRUE(exportJob.hasSelection());
        std::vector<int> progress;
        exportJob.setProgressHandler([&progress](int value) { progress.push_back(value); });
        const QString target = path(QStringLiteral("%1.ikat").arg(variant.name));
        exportJob.exportTo(target);
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_EQ(progress.back(), 100);
        EXPECT_TRUE(QSqlDatabase::contains(DLXModelPackageExport::connectionName()));
        EXPECT_FALSE(exportConnectionIsOpen());
        EXPECT_EQ(WarningLog::messages().filter(DLXModelPackageExport::connectionName()),
                  QStringList{});

        const QDir unpacked(path(QStringLiteral("unpacked-%1").arg(variant.name)));
        ASSERT_EQ(unzipToFolder(target, unpacked.path(), QString()), 3);
        EXPECT_EQ(unpacked.entryList(QDir::Files, QDir::Name),
                  (QStringList{"9001.geo", "info.db", "model.db"}));
        std::vector<Case> cases(std::begin(common), std::end(common));
        const std::vector<Case> &own = byVariant.at(variant.name);
        cases.insert(cases.end(), own.begin(), own.end());
        for (const Case &c : cases) {
            SCOPED_TRACE(c.select);
            EXPECT_EQ(
                readRows(unpacked.filePath(QLatin1String(c.database)), QLatin1String(c.select)),
                c.rows);
        }
        EXPECT_EQ(
            fileBytes(unpacked.filePath("9001.geo")),
            fileBytes(
                QDir(IDLXDataProxy::instance()->geoFolderPath(kProjectId)).filePath("9001.geo")));
    }
}

// The containment export moves the bar to 30 in a step of 15 per floor, split among the
// floor's two types; the component export leaves it until the chunk files are copied.
TEST_F(PackageExportTest, TheBarMovesPerFloorAndElementType)
{
    const std::map<std::string, std::vector<int>> expected = {
        {"containment", {0, 7, 15, 22, 30, 95, 100}},
        {"component", {0, 95, 100}},
    };
    for (const Variant &variant : variants()) {
        SCOPED_TRACE(variant.name);
        DLXModelPackageExport exportJob = exporter(variant);
        std::vector<int> progress;
        exportJob.setProgressHandler([&progress](int value) { progress.push_back(value); });
        exportJob.exportTo(path(QStringLiteral("%1.ikat").arg(variant.name)));
        EXPECT_EQ(progress, expected.at(variant.name));
    }
}

TEST_F(PackageExportTest, NothingCheckedIsNoSelection)
{
    m_containment.rootItem()->child(0)->setCheckState(Qt::Unchecked);
    m_components.rootItem()->child(0)->setCheckState(Qt::Unchecked);
    for (const Variant &variant : variants())
        EXPECT_FALSE(exporter(variant).hasSelection()) << variant.name;
    // Checking the model file again checks its elements.
    m_components.rootItem()->child(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(exporter(variants().back()).hasSelection());
}

// A checked floor with no element type below it (the annex floor lists only a type without
// record) is a selection of its own: the package holds the floor and its building, and no EDO.
TEST_F(PackageExportTest, ACheckedFloorWithoutElementTypesIsExported)
{
    m_containment.rootItem()->child(0)->setCheckState(Qt::Unchecked);
    m_containment.addModelFile(kAnnex);
    DLXTreeItemModel::TreeItem *annexFloor =
        m_containment.findItem(kAnnexFloor, m_containment.rootItem());
    ASSERT_NE(annexFloor, nullptr);
    annexFloor->setCheckState(Qt::Checked);
    ASSERT_EQ(annexFloor->checkState(), Qt::Checked);

    const Variant containment = variants().front();
    DLXModelPackageExport exportJob = exporter(containment);
    ASSERT_TRUE(exportJob.hasSelection());
    const QString target = path(QStringLiteral("annex.ikat"));
    exportJob.exportTo(target);

    const QDir unpacked(path(QStringLiteral("unpacked-annex")));
    ASSERT_EQ(unzipToFolder(target, unpacked.path(), QString()), 2);
    const QString info = unpacked.filePath(QStringLiteral("info.db"));
    EXPECT_EQ(readRows(info, QStringLiteral("SELECT id, group_id, name FROM floor")),
              Rows{"21|200|A1"});
    EXPECT_EQ(readRows(info, QStringLiteral("SELECT id, name FROM floor_group")),
              Rows{"200|Annex"});
    for (const char *empty : {"file", "element_type", "trade", "file_floor_trade"})
        EXPECT_EQ(readRows(info, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(empty))),
                  Rows{}) << empty;
    EXPECT_EQ(readRows(unpacked.filePath(QStringLiteral("model.db")),
                       QStringLiteral("SELECT id FROM edo")),
              Rows{});
}

// The information rows written one table at a time into a package database: ids without a
// record are skipped, a table the database lacks answers false with the reason.
TEST_F(PackageExportTest, RowWritersSkipIdsWithoutRecordsAndReportAFailedTable)
{
    const QString info = path(QStringLiteral("info.db"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LOFTWISE_PROGRAM_DIR "/info.db"), info));
    ASSERT_TRUE(QFile::setPermissions(info, QFile::ReadOwner | QFile::WriteOwner));
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writers"));
        db.setDatabaseName(info);
        ASSERT_TRUE(db.open());
        DLXPackageRowWriter rows(project(), db);
        EXPECT_TRUE(rows.writeFloors({kFloor1, 999999}));
        EXPECT_TRUE(rows.writeElementTypes({quint64(kWallType), quint64(kMissingType)}));
        EXPECT_TRUE(rows.writeFileFloorTrades({{7, {{kFloor1, {3, 4}}}}}));
        EXPECT_FALSE(rows.writeElements({1}));
        EXPECT_FALSE(rows.lastError().isEmpty());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writers"));
    EXPECT_EQ(readRows(info, QStringLiteral("SELECT id FROM floor")), Rows{"11"});
    EXPECT_EQ(readRows(info, QStringLiteral("SELECT id FROM element_type")), Rows{"301"});
    EXPECT_EQ(readRows(info, QStringLiteral("SELECT file_id, floor_id, trade FROM file_floor_trade "
                                            "ORDER BY trade")),
              (Rows{"7|11|3", "7|11|4"}));
}

TEST_F(PackageExportTest, AFailureNamesItsStepAndKeepsTheOldFile)
{
    const QString target = path("old.ikat");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the package of yesterday");
    }
    const QString emptyTemplates = path("no-templates");
    QDir().mkpath(emptyTemplates);
    const QString chunk =
        QDir(IDLXDataProxy::instance()->geoFolderPath(kProjectId)).filePath("9001.geo");

    struct Case
    {
        const char *what;
        std::function<void()> arrange;
        QString templates;
        QString target;
        QString named;
    };
    const Case cases[] = {
        {"a missing template", [] {}, emptyTemplates, target, "info.db"},
        {"a target that cannot be written", [] {}, QStringLiteral(LOFTWISE_PROGRAM_DIR),
         target + "/inside.ikat", "writing the package"},
        {"a missing chunk file", [chunk] { QFile::remove(chunk); },
         QStringLiteral(LOFTWISE_PROGRAM_DIR), target, "9001.geo"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        for (const Variant &variant : variants()) {
            SCOPED_TRACE(variant.name);
            DLXModelPackageExport exportJob = exporter(variant, c.templates);
            try {
                exportJob.exportTo(c.target);
                ADD_FAILURE() << "no error";
            } catch (const XKQException &error) {
                EXPECT_TRUE(error.message().contains(c.named)) << qPrintable(error.message());
            }
            EXPECT_EQ(fileBytes(target), QByteArray("the package of yesterday"));
            EXPECT_FALSE(exportConnectionIsOpen());
        }
    }
}

} // namespace
} // namespace browsertest
