// Project files whose own files are damaged, opened as the program opens a project file: the
// element details or one model file's geometry cut short, emptied, zeroed, flipped or
// overwritten are named to the user, what can be read opens, and a save keeps the damaged file as
// it was and says so. Damage to the container or the project database is refused with a clear
// error, and no entry lands outside the project's folder.
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXEdoData.h"
#include "DLXEdoDetailInfo.h"
#include "DLXModelDataManager.h"
#include "DLXModuleRegistry.h"
#include "DLXProject.h"
#include "DLXProjectTables.h"
#include "DLXProjectWindow.h"
#include "DLXStatusBar.h"
#include "DataTestEnvironment.h"
#include "IDLXDataProxy.h"
#include "IXKQZipFile.h"
#include "SampleProjectFiles.h"
#include "ShellTestModule.h"
#include "XKQException.h"
#include "XKQMessageBoxRecorder.h"
#include "XKQZipFunctions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace datatest;

namespace {

constexpr quint64 kProjectId = 5601;
constexpr int kEdosPerModel = 60;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The bytes of the container's entry of that name; empty when it has none.
QByteArray entryBytes(const QString &container, const QString &name)
{
    IXKQZipFile *zip = openZipFile(container, QString());
    QByteArray bytes;
    for (int i = 0; i < zip->entryCount(); ++i) {
        IXKQZipFileEntry *entry = zip->entryAt(i);
        if (entry->name() == name)
            bytes = entry->data();
        entry->Release();
    }
    zip->Release();
    return bytes;
}

class DamagedProjectFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetEnvironment();
        QDir().mkpath(QFileInfo(historyDatabasePath()).path());
        moduleRegistry().clear();
        registerModuleFactory(QStringLiteral("ModelBrowser"),
                              new ShellTestModuleFactory(QStringLiteral("Model browser")),
                              QString());
        m_context.openSystemDatabase();
        m_window = std::make_unique<DLXProjectWindow>(nullptr, &m_statusBar);
        m_project = writeTwoModelProject(kProjectId, kEdosPerModel);
        m_files = folderContents(m_project.folder());
    }
    void TearDown() override
    {
        m_window.reset();
        moduleRegistry().clear();
    }

    // A project file of the sample project's files, the one named replaced by the bytes given
    // (none: as they are), with the extra entries (bytes that are no database) and under the
    // comment given; the project's folder goes afterwards, so that opening the file unpacks it.
    QString
    writeProjectFile(const QString &name, const QString &damagedFile = QString(),
                     const QByteArray &damagedBytes = QByteArray(),
                     const QStringList &extraEntries = {},
                     const QString &comment = QStringLiteral("ProjectID=%1").arg(kProjectId))
    {
        closeProject();
        QDir(m_project.folder()).removeRecursively();
        for (auto file = m_files.cbegin(); file != m_files.cend(); ++file)
            writeBytes(QDir(m_project.folder()).filePath(file.key()),
                       file.key() == damagedFile ? damagedBytes : file.value());
        IXKQZipFile *zip = createZipFile(QString());
        zip->addFolder(m_project.folder(), QString(), true, QString(), 0);
        for (const QString &entry : extraEntries)
            zip->addEntryFromBuffer(entry, "not a database", 14)->Release();
        zip->setComment(comment);
        const QString path = m_work.filePath(name + QStringLiteral(".ZPJ"));
        zip->saveToFile(path);
        zip->Release();
        QDir(m_project.folder()).removeRecursively();
        return path;
    }

    void closeProject() { m_window->openProjectById(0, QString(), 0); }

    // Opens the file as the program does; the texts said, in order.
    QStringList open(const QString &path)
    {
        XKQMessageBoxRecorder boxes;
        EXPECT_TRUE(m_window->openProjectFile(path));
        return texts(boxes);
    }

    // Saves the open project to its file; the texts said.
    QStringList save()
    {
        XKQMessageBoxRecorder boxes;
        EXPECT_TRUE(m_window->saveProjectFile(false));
        return texts(boxes);
    }

    // Loads the floor of both model files, as the 3D view does; the texts said.
    QStringList loadGeometry()
    {
        XKQMessageBoxRecorder boxes;
        m_window->project()->modelDataManager()->loadFloors({TwoModelProject::kFloor});
        return texts(boxes);
    }

    static QStringList texts(const XKQMessageBoxRecorder &boxes)
    {
        QStringList said;
        for (const XKQMessageBoxRequest &request : boxes.requests())
            said << request.text;
        return said;
    }

    int edoRecords() const
    {
        return findProjectTable(m_window->project()->model(), QStringLiteral("EDO")).recordCount();
    }

    // The EDOs of the list whose every body was built.
    int edosWithBodies(const QList<quint64> &edoIds) const
    {
        const DLXModelDataManager *manager = m_window->project()->modelDataManager();
        int built = 0;
        for (const quint64 id : edoIds) {
            const DLXEdoData *edo = manager->edo(id);
            const bool whole =
                edo && !edo->m_bodies.empty() &&
                std::all_of(edo->m_bodies.begin(), edo->m_bodies.end(), [](const DLXEdoBody &body) {
                    return !body.m_geometries.empty() && body.m_geometries[0].get() != nullptr;
                });
            built += whole ? 1 : 0;
        }
        return built;
    }

    // The properties of the EDOs read through the data proxy, as the property panel reads them.
    int propertiesRead(const QList<quint64> &edoIds) const
    {
        int read = 0;
        for (const quint64 id : edoIds) {
            std::vector<DLXEdoDetailInfo *> details;
            IDLXDataProxy::instance()->getEdoDetailList(kProjectId, id, 0, nullptr, &details,
                                                        DLXEdoPropLocalPersistence::Properties);
            read += int(details.size());
            qDeleteAll(details);
        }
        return read;
    }

    DLXAppContext m_context;
    DLXStatusBar m_statusBar;
    std::unique_ptr<DLXProjectWindow> m_window;
    TwoModelProject m_project;
    QMap<QString, QByteArray> m_files;
    QTemporaryDir m_work;
    // What is said outside an open, a load or a save (a read of the details).
    XKQMessageBoxRecorder m_otherBoxes;
};

QString detailsPart()
{
    return QStringLiteral("The element details (properties, quantities and rebar details)");
}

QString geometryPart(const char *modelFile)
{
    return QStringLiteral("The geometry of the model file \"%1\"").arg(QLatin1String(modelFile));
}

} // namespace

// Each damaged file is named when the project opens (or, for bytes only a decoding finds,
// when its geometry loads); the records and the other model file's bodies are all there; the
// save keeps the damaged file byte for byte and says so, and the saved file opens the same way.
// A whole project opens, loads and saves without a word.
TEST_F(DamagedProjectFileTest, DamagedPartsAreNamedWhatCanBeReadOpensAndASaveKeepsThem)
{
    const QString details = TwoModelProject::detailStoreName();
    const QString tower = TwoModelProject::chunkName(TwoModelProject::kTowerChunk);
    const QByteArray db = m_files.value(details);
    const QByteArray geo = m_files.value(tower);
    ASSERT_GT(db.size(), 8 * 4096);
    struct Case
    {
        const char *name;
        QString file;
        QByteArray bytes;
    } cases[] = {
        {"whole", QString(), QByteArray()},
        {"db-truncated-half", details, cutTo(db, db.size() / 2)},
        {"db-truncated-100", details, cutTo(db, 100)},
        {"db-empty", details, QByteArray()},
        {"db-header-flipped", details, flipped(db, 12, 1, 16)},
        {"db-page2-zeroed", details, zeroed(db, 4096, 4096)},
        {"db-pages-zeroed-all-but-1", details, zeroed(db, 4096, db.size())},
        {"db-bytes-flipped", details, flipped(db, 200, 2, 100)},
        {"db-garbage", details, noise(db.size(), 3)},
        {"geo-truncated-half", tower, cutTo(geo, geo.size() / 2)},
        {"geo-truncated-10", tower, cutTo(geo, 10)},
        {"geo-empty", tower, QByteArray()},
        {"geo-bytes-flipped", tower, flipped(geo, 300, 5)},
        {"geo-page-zeroed", tower, zeroed(geo, geo.size() / 2, 8192)},
        {"geo-garbage", tower, noise(geo.size(), 6)},
    };
    const QList<quint64> all = m_project.towerEdos + m_project.annexEdos;
    const int properties = 2 * kEdosPerModel * TwoModelProject::kPropertiesPerEdo;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool geometry = c.file == tower;
        const bool damaged = !c.file.isEmpty();
        const QString part = geometry ? geometryPart("Tower") : detailsPart();
        // Named once: when the project opens, or when the damaged geometry loads.
        const auto expectNamed = [&](const QStringList &said) {
            ASSERT_EQ(said.size(), damaged ? 1 : 0) << said.join('|').toStdString();
            if (damaged) {
                EXPECT_TRUE(said[0].contains(part)) << said[0].toStdString();
                EXPECT_FALSE(said[0].contains(geometryPart("Annex"))) << said[0].toStdString();
            }
        };
        const QString path = writeProjectFile(QLatin1String(c.name), c.file, c.bytes);

        QStringList said = open(path);
        ASSERT_NE(m_window->project(), nullptr);
        said += loadGeometry();
        expectNamed(said);
        EXPECT_EQ(edoRecords(), 2 * kEdosPerModel);
        EXPECT_EQ(edosWithBodies(m_project.annexEdos), kEdosPerModel);
        if (geometry) {
            EXPECT_LT(edosWithBodies(m_project.towerEdos), kEdosPerModel);
            EXPECT_EQ(propertiesRead(all), properties);
        } else {
            EXPECT_EQ(edosWithBodies(m_project.towerEdos), kEdosPerModel);
            EXPECT_EQ(propertiesRead(all) < properties, damaged);
        }

        // Saved whole or kept as it was, never emptied, and said so.
        expectNamed(save());
        if (damaged) {
            EXPECT_EQ(entryBytes(path, c.file), c.bytes);
        }
        closeProject();
        QDir(m_project.folder()).removeRecursively();
        said = open(path);
        ASSERT_NE(m_window->project(), nullptr);
        said += loadGeometry();
        expectNamed(said);
        EXPECT_EQ(edoRecords(), 2 * kEdosPerModel);
        EXPECT_EQ(texts(m_otherBoxes), QStringList());
    }
}

// Damage to the container, its comment, its names or the project database is refused with a
// clear error (a box, or the project database's error for the caller to show); nothing crashes
// and no entry lands outside the project's folder. The IFC code names are read by an IFC
// import, which a damaged table stops with its reason; a second detail store entry is what the
// unpacked folder keeps.
TEST_F(DamagedProjectFileTest, DamagedContainersAndDatabasesAreRefusedClearly)
{
    const QString whole = writeProjectFile(QStringLiteral("whole"));
    const QByteArray raw = fileBytes(whole);
    const QString database = QStringLiteral("DLXProjectTemplate.TVQ");
    const QString codeNames = QStringLiteral("IFCCode2Name.TVQ");
    const QByteArray tvq = m_files.value(database);
    const QString outside = m_work.filePath(QStringLiteral("escaped-absolute.txt"));
    const auto rawFile = [&](const char *name, const QByteArray &bytes) {
        const QString path = m_work.filePath(QLatin1String(name) + QStringLiteral(".ZPJ"));
        writeBytes(path, bytes);
        return path;
    };
    const auto replaced = [&](const char *name, const QString &file, const QByteArray &bytes) {
        return writeProjectFile(QLatin1String(name), file, bytes);
    };
    const auto added = [&](const char *name, const QString &entry) {
        return writeProjectFile(QLatin1String(name), QString(), QByteArray(), {entry});
    };
    const auto commented = [&](const char *name, const char *comment) {
        return writeProjectFile(QLatin1String(name), QString(), QByteArray(), {},
                                QLatin1String(comment));
    };
    enum Outcome { Refused, DatabaseRefused, Opens, OpensWithDamagedDetails };
    const struct
    {
        const char *name;
        QString path;
        Outcome outcome;
    } cases[] = {
        {"zip-truncated-half", rawFile("zip-truncated-half", cutTo(raw, raw.size() / 2)), Refused},
        {"zip-no-end-record", rawFile("zip-no-end-record", cutTo(raw, raw.size() - 30)), Refused},
        {"zip-flipped-data",
         rawFile("zip-flipped-data",
                 flipped(cutTo(raw, raw.size() - 600), 50, 6, 200) + raw.right(600)),
         Refused},
        {"zip-page-zeroed", rawFile("zip-page-zeroed", zeroed(raw, raw.size() / 2, 4096)), Refused},
        {"zip-empty", rawFile("zip-empty", QByteArray()), Refused},
        {"tvq-truncated-half", replaced("tvq-truncated-half", database, cutTo(tvq, tvq.size() / 2)),
         DatabaseRefused},
        {"tvq-empty", replaced("tvq-empty", database, QByteArray()), DatabaseRefused},
        {"tvq-bytes-flipped", replaced("tvq-bytes-flipped", database, flipped(tvq, 40, 3, 200)),
         DatabaseRefused},
        {"tvq-page-zeroed",
         replaced("tvq-page-zeroed", database, zeroed(tvq, tvq.size() / 2, 4096)), DatabaseRefused},
        {"tvq-tail-flipped",
         replaced("tvq-tail-flipped", database, flipped(tvq, 40, 4, tvq.size() - 4000)),
         DatabaseRefused},
        {"code2name-truncated",
         replaced("code2name-truncated", codeNames, cutTo(m_files.value(codeNames), 100)), Opens},
        {"name-dotdot", added("name-dotdot", QStringLiteral("../../../escaped-dotdot.txt")),
         Refused},
        {"name-absolute", added("name-absolute", outside), Refused},
        {"name-backslash",
         added("name-backslash", QStringLiteral("..\\..\\..\\escaped-backslash.txt")), Refused},
        {"name-duplicate-db", added("name-duplicate-db", TwoModelProject::detailStoreName()),
         OpensWithDamagedDetails},
        {"comment-id-zero", commented("comment-id-zero", "ProjectID=0"), Refused},
        {"comment-id-huge", commented("comment-id-huge", "ProjectID=99999999999999999999999"),
         Refused},
        {"comment-id-dotdot", commented("comment-id-dotdot", "ProjectID=../../5601"), Refused},
        {"comment-id-history", commented("comment-id-history", "ProjectID=-1"), Refused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        closeProject();
        XKQMessageBoxRecorder boxes;
        bool opened = false;
        QString thrown;
        try {
            opened = m_window->openProjectFile(c.path);
        } catch (const XKQException &error) {
            thrown = error.message();
        }
        const QStringList said = texts(boxes);
        EXPECT_EQ(opened, c.outcome == Opens || c.outcome == OpensWithDamagedDetails);
        EXPECT_EQ(thrown.contains(database), c.outcome == DatabaseRefused) << thrown.toStdString();
        EXPECT_EQ(said.size(),
                  c.outcome == Refused || c.outcome == OpensWithDamagedDetails ? 1 : 0);
        if (c.outcome == OpensWithDamagedDetails && !said.isEmpty()) {
            EXPECT_TRUE(said[0].contains(detailsPart())) << said[0].toStdString();
        }
        EXPECT_FALSE(QFile::exists(outside));
        for (const char *name : {"escaped-dotdot.txt", "escaped-backslash.txt"})
            EXPECT_FALSE(QFile::exists(
                QDir(m_project.folder()).filePath(QStringLiteral("../../../") + name)));
    }
}
