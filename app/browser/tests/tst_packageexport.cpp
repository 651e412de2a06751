// The package export of the checked containment tree, read back as its users read it: the ZIP
// unpacked and both databases opened with Qt's SQLite driver. Failures name their step, keep
// the old target file whole and leave no connection behind.
#include "BrowserFixture.h"

#include "DLXModelPackageExport.h"
#include "DLXProject.h"
#include "IDLXDataProxy.h"
#include "XKQException.h"
#include "XKQZipFunctions.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace browsertest {
namespace {

using Rows = QStringList;

// Every row of a query as "a|b|c", in the order asked.
Rows readRows(const QString &databasePath, const QString &select)
{
    Rows rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(databasePath);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(select)) << qPrintable(select);
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.value(i).isNull() ? QStringLiteral("NULL") : query.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return rows;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PackageExportTest : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        ASSERT_TRUE(m_work.isValid());
        m_model.bindTables(project());
        m_model.addModelFile(kDuplex);
        // F1 only partially checked: its door type is left out.
        m_model.findItem(kDoorType, m_model.findItem(kFloor1, m_model.rootItem()))
            ->setCheckState(Qt::Unchecked);
    }
    DLXModelPackageExport exporter(const QString &templates = QStringLiteral(LOFTWISE_PROGRAM_DIR))
    {
        return DLXModelPackageExport(project(), &m_model, templates,
                                     IDLXDataProxy::instance()->geoFolderPath(kProjectId));
    }
    QString path(const QString &name) const { return m_work.filePath(name); }

    QTemporaryDir m_work;
    DLXContainmentModel m_model;
};

TEST_F(PackageExportTest, ThePackageHoldsWhatIsChecked)
{
    DLXModelPackageExport exportJob = exporter();
    ASSERT_TRUE(exportJob.hasSelection());
    std::vector<int> progress;
    exportJob.setProgressHandler([&progress](int value) { progress.push_back(value); });
    exportJob.exportTo(path("out.ikat"));
    EXPECT_EQ(progress.back(), 100);
    EXPECT_FALSE(QSqlDatabase::contains(DLXModelPackageExport::connectionName()));

    const QString unpacked = path("unpacked");
    ASSERT_EQ(unzipToFolder(path("out.ikat"), unpacked, QString()), 3);
    EXPECT_EQ(QDir(unpacked).entryList(QDir::Files, QDir::Name),
              (QStringList{"9001.geo", "info.db", "model.db"}));
    const QString model = QDir(unpacked).filePath("model.db");
    const QString info = QDir(unpacked).filePath("info.db");

    struct Case
    {
        QString database;
        const char *select;
        Rows rows;
    };
    const Case cases[] = {
        // The partially checked floor gives its checked types' EDOs, child EDOs included.
        {model, "SELECT id, name, model_key, element_type, source_file_id, floor_id, p_id FROM edo ORDER BY id",
         {"1001|EDO 1001|key-1001|301|9001|11|0", "1002|EDO 1002|key-1002|301|9001|11|0",
          "1003|EDO 1003|key-1003|302|9001|11|0", "1005|EDO 1005|key-1005|302|9001|11|1001",
          "2001|EDO 2001|key-2001|301|9001|12|0"}},
        {model, "SELECT element_id, edo_id FROM rel_element_edo ORDER BY edo_id",
         {"1001001|1001", "1001002|1002", "0|1003", "0|1005", "1002001|2001"}},
        {model, "SELECT id, name, model_key, element_type, source_file_id, floor_id FROM element ORDER BY id",
         {"1001001|W1|element-1001001|301|NULL|11", "1001002|W2|element-1001002|301|NULL|11",
          "1002001|W3|element-1002001|301|NULL|12"}},
        {model, "SELECT ele_id, name, value, order_num FROM element_property ORDER BY ele_id",
         {"1001001|Mark|W1|1", "1001002|Mark|W2|1", "1002001|Mark|W3|1"}},
        {info, "SELECT current_version FROM kat_info", {"3"}},
        {info, "SELECT id, name FROM file", {"9001|Viewer"}},
        {info, "SELECT id, name, p_id, source_file_id FROM floor_group", {"100|Tower|NULL|NULL"}},
        {info, "SELECT id, group_id, name, height, is_first, floor_index FROM floor ORDER BY id",
         {"11|100|F1|3|1|11", "12|100|F2|3|0|12"}},
        // The architecture specialty holds only the unchecked door: not written.
        {info, "SELECT id, name, display_name FROM trade", {"1|ST|Structure"}},
        {info, "SELECT id, trade_id, name, display_name, category FROM element_type ORDER BY id",
         {"301|1|WALL|Wall|NULL", "302|1|SLAB|Slab|NULL"}},
        {info, "SELECT file_id, floor_id, trade FROM file_floor_trade ORDER BY floor_id",
         {"9001|11|1", "9001|12|1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.select);
        EXPECT_EQ(readRows(c.database, QLatin1String(c.select)), c.rows);
    }
    EXPECT_EQ(fileBytes(QDir(unpacked).filePath("9001.geo")),
              fileBytes(QDir(IDLXDataProxy::instance()->geoFolderPath(kProjectId)).filePath("9001.geo")));
}

TEST_F(PackageExportTest, NothingCheckedIsNoSelection)
{
    m_model.rootItem()->child(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(exporter().hasSelection());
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
        {"a missing chunk file", [chunk] { QFile::remove(chunk); }, QStringLiteral(LOFTWISE_PROGRAM_DIR),
         target, "9001.geo"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        DLXModelPackageExport exportJob = exporter(c.templates);
        try {
            exportJob.exportTo(c.target);
            ADD_FAILURE() << "no error";
        } catch (const XKQException &error) {
            EXPECT_TRUE(error.message().contains(c.named)) << qPrintable(error.message());
        }
        EXPECT_EQ(fileBytes(target), QByteArray("the package of yesterday"));
        EXPECT_FALSE(QSqlDatabase::contains(DLXModelPackageExport::connectionName()));
    }
}

} // namespace
} // namespace browsertest
