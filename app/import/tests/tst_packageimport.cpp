// The model import of packages made in code: the records of one package, its geometry file
// placed beside the project's chunks, and refusals that leave the project and its folder as they
// were.
#include "DLXAppPaths.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXIKATFileProcessor.h"
#include "DLXModelImport.h"
#include "ModelImportFixture.h"
#include "PackageBuilder.h"

#include "TVQEngineUtils.h"
#include "TVQPersist.h"
#include "TVQRecordList.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProgressBar>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>

using namespace importtest;

namespace {

const QStringList kImportTables = {"ModelFile",
                                   "ModelFileRevision",
                                   "ModelFileBuilding",
                                   "ModelFileFloor",
                                   "Building",
                                   "Floor",
                                   "Specialty",
                                   "ElementType",
                                   "ElementTypeProp",
                                   "ElementProp",
                                   "Element",
                                   "FloorElement",
                                   "EDO",
                                   "AxisEdo",
                                   "FloorElementType",
                                   "ModelFileSpecialty",
                                   "ElementTypePropValue",
                                   "ElementQuantityCode"};

class PackageImportTest : public ModelImportFixture
{};

TEST_F(PackageImportTest, WritesTheRevisionStructureElementsAndEdosOfAPackage)
{
    const QString package = writeTwoBuildingPackage(m_work.path());
    const quint64 modelFileId = importModel(package);
    ASSERT_NE(modelFileId, 0u) << warnings().join('\n').toStdString();
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();

    const TVQRecord revision = table_("ModelFileRevision").recordAt(0);
    const quint64 revisionId = revision.asUInt64("ModelFileRevisionID");
    EXPECT_EQ(revision.asInteger("Revision"), 1);
    EXPECT_EQ(revision.asUInt64("ModelFileID"), modelFileId);
    EXPECT_GT(revision.asInteger("BodyPoolOffset"), 0);
    // One building per floor group (in floor-group id order, which the package library
    // chooses), each with its floors.
    ASSERT_EQ(count("Building"), 2);
    EXPECT_EQ(count("Building", "Name = 'North'"), 1);
    EXPECT_EQ(count("Building", "Name = 'South'"), 1);
    EXPECT_EQ(count("Floor"), 3);
    EXPECT_EQ(count("ModelFileBuilding"), 2);
    EXPECT_EQ(count("ModelFileFloor", QString("ModelFileRevisionID = %1").arg(revisionId)), 3);
    const TVQRecord modelFile = table_("ModelFile").recordByUniqueId(modelFileId);
    EXPECT_EQ(modelFile.asUInt64("BuildingID"),
              table_("ModelFileBuilding").recordAt(0).asUInt64("BuildingID"));
    EXPECT_EQ(modelFile.asInteger("FileType"), DLXIKATFileProcessor::KRW);
    // The element without EDOs is left out; the loose EDO is still imported.
    EXPECT_EQ(count("Element"), 3);
    EXPECT_EQ(count("FloorElement"), 3);
    EXPECT_EQ(count("EDO"), 5);
    EXPECT_EQ(count("EDO", "ElementID = 0"), 1);
    EXPECT_EQ(count("EDO", QString("(ChunkID = %1) and (BodyNum = 1)").arg(revisionId)), 5);
    // One definition of Width for each of the two types; the Type value is enumerated once.
    EXPECT_EQ(count("ElementTypeProp", "Name = 'Width'"), 2);
    EXPECT_EQ(count("ElementProp"), 2);
    EXPECT_EQ(count("ElementTypePropValue"), 1);
    EXPECT_EQ(count("ElementQuantityCode"), 1);
    EXPECT_EQ(count("ElementType", "ElementTypeID = 7001"), 1);
    EXPECT_GE(count("ModelFileSpecialty"), 2);

    // The geometry file lies beside the project's chunks under the revision's id, its floor
    // table naming project floors; no staging folder is left.
    EXPECT_EQ(geometryFolder(), QStringList{QString("%1.geo").arg(revisionId)});
    EXPECT_EQ(m_receiver.imported.back().size(), 4u);
}

TEST_F(PackageImportTest, TheDetailStoreHoldsTheShownPropertiesQuantitiesAndBars)
{
    ASSERT_NE(importModel(writeTwoBuildingPackage(m_work.path())), 0u);
    const auto edoNamed = [this](const char *name) {
        return table_("EDO").locate("Name", name).asUInt64("EDOID");
    };
    const quint64 wall = edoNamed("Wall-1");
    ASSERT_NE(wall, 0u);
    const quint64 projectId = m_project->projectId();
    // The hidden property stays out; the bell character empties its value.
    EXPECT_EQ(detailStoreRows(projectId, "SELECT edo_id, name, value FROM edo_property WHERE "
                                         "name <> 'QRCode' ORDER BY edo_prop_id"),
              (QStringList{QString("%1|Type|Brick").arg(wall), QString("%1|Note|").arg(wall)}));
    EXPECT_EQ(detailStoreRows(projectId, "SELECT edo_id, code, quantity FROM edo_quantity"),
              QStringList{QString("%1|V|1.5").arg(wall)});
    EXPECT_EQ(detailStoreRows(projectId, "SELECT edo_id, bar_num, total_weight FROM "
                                         "edo_bar_detail"),
              QStringList{QString("%1|1|3.552").arg(wall)});
}

// An EDO outside the project's floors is not imported and neither are its quantities, but every
// bar of the package keeps its detail row; a bar without a level gets "Invalid".
TEST_F(PackageImportTest, EveryBarOfThePackageKeepsItsDetailRow)
{
    PackageBuilder package;
    _IW_STRUCT *floor = package.addFloor(package.addFloorGroup(u"North"), u"Ground", 0, 3, true);
    _IW_STRUCT *kept = package.addEdo(floor, nullptr, 1001, u"Kept");
    _IW_STRUCT *floorless = package.addEdo(nullptr, nullptr, 1001, u"Floorless");
    for (_IW_STRUCT *edo : {kept, floorless})
        iwEDOSetQuantity(edo, u"V", u"Volume", 1.5, u"m3", 0, u"", true);
    const auto addBar = [&package](_IW_STRUCT *edo, const char16_t *number) {
        _IW_STRUCT *bar = iwCreateBar(package.model());
        iwBarSet(bar, number, 1, 12.0, u"", u"", 1000, 4, u"", 0, u"", 0.0, false, u"", u"", u"", 1,
                 1, false, 0.888, 3.552, u"", 0, u"", edo, package.sourceFile());
        return bar;
    };
    iwSetExtensionData(addBar(kept, u"1"), u"BarLevel", u"HRB400");
    addBar(floorless, u"2");
    ASSERT_NE(importModel(package.save(m_work.path(), "floorless")), 0u);

    ASSERT_EQ(count("EDO"), 1);
    const quint64 keptId = table_("EDO").recordAt(0).asUInt64("EDOID");
    const quint64 projectId = m_project->projectId();
    EXPECT_EQ(detailStoreRows(projectId, "SELECT edo_id, code, quantity FROM edo_quantity"),
              QStringList{QString("%1|V|1.5").arg(keptId)});
    // Ids are compared here: the store keeps them as signed 64-bit numbers.
    const QStringList bars = detailStoreRows(
        projectId, "SELECT edo_id, level_name, bar_num FROM edo_bar_detail ORDER BY bar_num");
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0], QString("%1|HRB400|1").arg(keptId));
    EXPECT_TRUE(bars[1].endsWith("|Invalid|2")) << bars[1].toStdString();
    EXPECT_FALSE(bars[1].startsWith(QString("%1|").arg(keptId)));
}

// The values the operation's progress bar takes, by its text at the time, in order, with the
// bar's range in that phase.
class ProgressRecorder : public QObject
{
public:
    ProgressRecorder() { qApp->installEventFilter(this); }
    ~ProgressRecorder() override { qApp->removeEventFilter(this); }

    std::vector<std::pair<QString, std::vector<int>>> phases;
    std::vector<int> maxima;
    // Per phase, the bar's maximum at each of its values.
    std::vector<std::vector<int>> maximaAtValues;
    // Called with the bar's text when a phase shows its first value.
    std::function<void(const QString &)> onPhase;

protected:
    bool eventFilter(QObject *watched, QEvent *) override
    {
        auto *bar = qobject_cast<QProgressBar *>(watched);
        if (bar && !m_bars.contains(bar)) {
            m_bars.insert(bar);
            // A later bar may be made at a gone one's address.
            connect(bar, &QObject::destroyed, this, [this, bar] { m_bars.remove(bar); });
            connect(bar, &QProgressBar::valueChanged, this, [this, bar](int value) {
                if (phases.empty() || phases.back().first != bar->format()) {
                    // A phase's range can be set after its last value (a reset shows no
                    // progress until the first step): it is read again when the next begins.
                    if (!maxima.empty())
                        maxima.back() = bar->maximum();
                    phases.emplace_back(bar->format(), std::vector<int>());
                    maximaAtValues.emplace_back();
                    maxima.push_back(bar->maximum());
                    if (onPhase)
                        onPhase(bar->format());
                }
                phases.back().second.push_back(value);
                maximaAtValues.back().push_back(bar->maximum());
                maxima.back() = bar->maximum();
            });
        }
        return false;
    }

private:
    QSet<QProgressBar *> m_bars;
};

// While it lives, the package library unpacks the databases of the package being imported into
// a folder of its own (under TMPDIR), where a test changes them before the import reads them.
class UnpackedPackage
{
public:
    UnpackedPackage()
        : m_tmpDir(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(m_folder.path()));
    }
    ~UnpackedPackage() { m_tmpDir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", m_tmpDir); }
    UnpackedPackage(const UnpackedPackage &) = delete;
    UnpackedPackage &operator=(const UnpackedPackage &) = delete;

    // Runs the statements on the unpacked database of that name ("model.db", "info.db").
    void change(const QString &database, const QStringList &statements) const
    {
        QDirIterator files(m_folder.path(), {database}, QDir::Files, QDirIterator::Subdirectories);
        const QString connection = QStringLiteral("unpackedPackage");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            ASSERT_TRUE(files.hasNext()) << database.toStdString();
            db.setDatabaseName(files.next());
            ASSERT_TRUE(db.open()) << db.databaseName().toStdString();
            QSqlQuery query(db);
            for (const QString &statement : statements)
                EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
        }
        QSqlDatabase::removeDatabase(connection);
    }

private:
    const QTemporaryDir m_folder;
    const QByteArray m_tmpDir;
};

TEST_F(PackageImportTest, ProgressMovesForwardInEveryPhase)
{
    PackageBuilder package;
    _IW_STRUCT *group = package.addFloorGroup(u"Tower");
    _IW_STRUCT *floors[] = {package.addFloor(group, u"1F", 0, 3, true),
                            package.addFloor(group, u"2F", 3, 3, false)};
    for (int i = 0; i < 1200; ++i) {
        _IW_STRUCT *floor = floors[i % 2];
        _IW_STRUCT *element = package.addElement(floor, 1001, u"Wall");
        _IW_STRUCT *edo = package.addEdo(floor, element, 1001, u"Wall");
        const std::u16string width = QString::number(100 + i).toStdU16String();
        iwElementSetAttribute(element, u"Width", u"Width", u"Size", 2, width.c_str(), true, 1);
        iwEDOSetAttribute(edo, u"Width", u"Width", u"Size", 2, width.c_str(), width.c_str(), true,
                          1);
        iwEDOSetQuantity(edo, u"V", u"Volume", 0.5 * i, u"m3", 0, u"L*W*H", true);
    }
    const QString path = package.save(m_work.path(), "walls");
    ProgressRecorder recorder;
    ASSERT_NE(importModel(path), 0u);
    const auto &phases = recorder.phases;

    QStringList heard;
    for (const auto &[phase, values] : phases) {
        heard << phase;
        for (size_t i = 2; i < values.size(); ++i)
            EXPECT_GT(values[i], values[i - 1]) << phase.toStdString();
    }
    const auto valuesOf = [&](const QString &phase) {
        for (const auto &entry : phases)
            if (entry.first == phase)
                return entry.second.size();
        return size_t(0);
    };
    // Each phase with many rows moves the bar more than a few times on its way.
    for (int step : {2, 3, 4, 5, 6, 7, 8, 10})
        EXPECT_GE(valuesOf(QString("Write project data step %1 Of 10").arg(step)), 10u)
            << step << "\n"
            << heard.join('\n').toStdString();
    EXPECT_GE(valuesOf("Saving model details..."), 2u) << heard.join('\n').toStdString();

    // No phase stands still for long: between two values the bar shows, a phase advances by at
    // most one report of the work (a hundredth of its range) past the bar's repaint unit (a
    // fiftieth of it), or one unit more at its end, where it is set to its maximum. The unpacking
    // is left out: this package is one small entry (the package library's own test unpacks a large
    // one in small steps).
    ASSERT_EQ(phases.size(), recorder.maxima.size());
    for (size_t p = 0; p < phases.size(); ++p) {
        const auto &[phase, values] = phases[p];
        const int maximum = recorder.maxima[p];
        if (phase == "UnZip File......" || phase == "Finished" || maximum <= 0)
            continue;
        const int bound = 2 * (maximum / 50 + 1) + (maximum / 100 + 1);
        int previous = 0;
        for (const int value : values) {
            EXPECT_LE(value - previous, bound) << phase.toStdString() << ": from " << previous
                                               << " to " << value << " of " << maximum;
            previous = std::max(previous, value);
        }
        EXPECT_EQ(previous, maximum) << phase.toStdString();
    }
    for (const char *phase : {"UnZip File......", "Preprocessing file...", "Saving project file...",
                              "Saving model details..."})
        EXPECT_TRUE(heard.contains(phase)) << phase << "\n" << heard.join('\n').toStdString();

    // The unpacking, seconds long for a large model, shows the package library's percentages on
    // a bar of 100 rather than standing at its first step until it is done.
    ASSERT_EQ(phases.front().first, "UnZip File......");
    const std::vector<int> &unpacking = phases.front().second;
    EXPECT_EQ(recorder.maxima.front(), 100);
    EXPECT_TRUE(std::any_of(unpacking.begin(), unpacking.end(), [&](int value) {
        return value > unpacking.front() && value < 100;
    })) << unpacking.size();
}

// The geometry step resets its bar to the EDO count and then shows it at 0 before the first EDO
// is read; the steps before it are set to 0 first and show no progress until their first row.
TEST_F(PackageImportTest, TheGeometryStepShowsZeroOfItsNewRange)
{
    PackageBuilder package;
    _IW_STRUCT *floor = package.addFloor(package.addFloorGroup(u"Tower"), u"1F", 0, 3, true);
    constexpr int kElements = 40;
    for (int i = 0; i < kElements; ++i) {
        _IW_STRUCT *element = package.addElement(floor, 1001, u"Wall");
        for (int part = 0; part < 3; ++part)
            package.addEdo(floor, element, 1001, u"Wall");
    }
    const QString path = package.save(m_work.path(), "walls");
    ProgressRecorder recorder;
    ASSERT_NE(importModel(path), 0u) << warnings().join('\n').toStdString();

    const auto zeroOfItsRange = [&](int step, int range) {
        const QString phase = QString("Write project data step %1 Of 10").arg(step);
        for (size_t p = 0; p < recorder.phases.size(); ++p) {
            if (recorder.phases[p].first != phase)
                continue;
            const std::vector<int> &values = recorder.phases[p].second;
            for (size_t i = 0; i < values.size(); ++i)
                if (values[i] == 0 && recorder.maximaAtValues[p][i] == range)
                    return true;
        }
        return false;
    };
    EXPECT_TRUE(zeroOfItsRange(5, 3 * kElements));
    EXPECT_FALSE(zeroOfItsRange(4, kElements));
}

// Rows of elements and EDOs the import leaves out (an element without EDOs, an EDO outside the
// project's floors) do not move the bar: the element property, EDO property and quantity phases
// count only the rows they import, so they end short of their range.
TEST_F(PackageImportTest, RowsOfLeftOutElementsAndEdosDoNotMoveTheBar)
{
    PackageBuilder package;
    _IW_STRUCT *floor = package.addFloor(package.addFloorGroup(u"Tower"), u"1F", 0, 3, true);
    for (int i = 0; i < 2; ++i) {
        _IW_STRUCT *kept = package.addElement(floor, 1001, u"Kept");
        _IW_STRUCT *withoutEdos = package.addElement(floor, 1001, u"Without EDOs");
        for (_IW_STRUCT *element : {kept, withoutEdos})
            iwElementSetAttribute(element, u"Width", u"Width", u"Size", 2, u"100", true, 1);
        _IW_STRUCT *keptEdo = package.addEdo(floor, kept, 1001, u"Kept");
        // An element whose only EDO is left out keeps its record but links nothing.
        _IW_STRUCT *owner = package.addElement(floor, 1001, u"Owner of a floorless EDO");
        _IW_STRUCT *floorless = package.addEdo(nullptr, owner, 1001, u"Floorless");
        for (_IW_STRUCT *edo : {keptEdo, floorless}) {
            iwEDOSetAttribute(edo, u"Width", u"Width", u"Size", 2, u"100", u"100", true, 1);
            iwEDOSetQuantity(edo, u"V", u"Volume", 1.5, u"m3", 0, u"", true);
        }
    }
    const QString path = package.save(m_work.path(), "leftout");
    ProgressRecorder recorder;
    ASSERT_NE(importModel(path), 0u) << warnings().join('\n').toStdString();
    ASSERT_EQ(count("Element"), 4);
    ASSERT_EQ(count("EDO"), 2);

    // Every EDO also carries the package library's own "QRCode" property.
    const struct
    {
        int step;
        int handled;
        int rows;
    } cases[] = {{3, 2, 4}, {6, 2, 4}, {7, 2, 4}, {8, 4, 8}, {10, 2, 4}};
    for (const auto &c : cases) {
        const QString phase = QString("Write project data step %1 Of 10").arg(c.step);
        const auto found =
            std::find_if(recorder.phases.begin(), recorder.phases.end(),
                         [&phase](const auto &entry) { return entry.first == phase; });
        ASSERT_NE(found, recorder.phases.end()) << c.step;
        std::vector<int> shown;
        std::copy_if(found->second.begin(), found->second.end(), std::back_inserter(shown),
                     [](int value) { return value > 0; });
        std::vector<int> expected(size_t(c.handled));
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(shown, expected) << c.step;
        EXPECT_EQ(recorder.maxima[size_t(found - recorder.phases.begin())], c.rows) << c.step;
    }
}

// A package without bars still hands its revision to the rebar summary: the pass runs ("Morphing
// bar details") over the revision's EDOs of the item's scopes, so rows left for them go, while
// the rows of another revision's EDOs on the same floor stay.
TEST_F(PackageImportTest, APackageWithoutBarsRunsTheRebarSummaryOfItsRevision)
{
    const auto packageNamed = [this](const QString &name) {
        PackageBuilder package;
        _IW_STRUCT *floor = package.addFloor(package.addFloorGroup(u"B"), u"1F", 0, 3, true);
        package.addEdo(floor, nullptr, 1001, u"Wall");
        return package.save(m_work.path(), name);
    };
    ASSERT_NE(importModel(packageNamed("first")), 0u);
    const TVQRecord firstEdo = table_("EDO").recordAt(0);
    const quint64 firstEdoId = firstEdo.asUInt64("EDOID");
    const quint64 floorId = firstEdo.asUInt64("FloorID");
    const auto addRow = [this](const char *name,
                               std::initializer_list<std::pair<const char *, quint64>> values) {
        const TVQTable rows = table_(name);
        TVQRecord record = rows.newRecord();
        for (const auto &value : values)
            record.setAsUInt64(QLatin1String(value.first), value.second);
        rows.appendRecord(record);
        return record;
    };
    addRow("BarSummary", {{"BarSummaryID", 400}});
    TVQRecord item = addRow("BarSummaryItem", {{"BarSummaryItemID", 401}, {"BarSummaryID", 400}});
    item.setAsString("FloorScope", QString::number(floorId));
    item.setAsString("ElementTypeScope", "1001");
    addRow("BarSummaryItemEDO", {{"BarSummaryItemID", 401}, {"EDOID", firstEdoId}});

    // A row for the second revision's EDO, there before its summary pass.
    ProgressRecorder recorder;
    quint64 secondEdo = 0;
    recorder.onPhase = [&](const QString &phase) {
        if (phase != "Write project data step 9 Of 10")
            return;
        const TVQTable edos = table_("EDO");
        for (int i = 0; i < edos.recordCount(); ++i)
            if (edos.recordAt(i).asUInt64("EDOID") != firstEdoId)
                secondEdo = edos.recordAt(i).asUInt64("EDOID");
        addRow("BarSummaryItemEDO", {{"BarSummaryItemID", 401}, {"EDOID", secondEdo}});
    };
    ASSERT_NE(importModel(packageNamed("second")), 0u) << warnings().join('\n').toStdString();
    ASSERT_NE(secondEdo, 0u);
    ASSERT_EQ(count("EDO", QString("FloorID = %1").arg(floorId)), 2);

    QStringList heard;
    for (const auto &phase : recorder.phases)
        heard << phase.first;
    EXPECT_TRUE(heard.contains("Morphing bar details")) << heard.join('\n').toStdString();
    EXPECT_EQ(count("BarSummaryItemEDO", QString("EDOID = %1").arg(secondEdo)), 0);
    EXPECT_EQ(count("BarSummaryItemEDO", QString("EDOID = %1").arg(firstEdoId)), 1);
}

// A bar table the package lacks or cannot read out fails the import as the other readers do,
// rather than passing for a package without bars. The unpacked model database is changed while
// the import runs, before the bars are read.
TEST_F(PackageImportTest, AMissingOrUnreadableBarTableFailsTheImport)
{
    const QString package = writeTwoBuildingPackage(m_work.path());
    const UnpackedPackage unpacked;
    const struct
    {
        const char *barTable;
        QStringList statements;
    } cases[] = {{"missing", {"DROP TABLE bar"}},
                 {"unreadable", {"DROP TABLE bar", "CREATE TABLE bar (id INTEGER)"}}};
    for (const auto &c : cases) {
        ProgressRecorder recorder;
        recorder.onPhase = [&unpacked, &c](const QString &phase) {
            if (phase == "Write project data step 9 Of 10")
                unpacked.change("model.db", c.statements);
        };
        m_boxes.setAnswer(QMessageBox::Ok);
        const int shown = m_boxes.requests().size();
        EXPECT_EQ(importModel(package), 0u) << c.barTable;
        ASSERT_EQ(m_boxes.requests().size(), shown + 1) << c.barTable;
        EXPECT_EQ(m_boxes.requests().last().text.split(QLatin1Char('\n')).first(),
                  "read source file error")
            << c.barTable;
        EXPECT_EQ(count("ModelFileRevision"), 0) << c.barTable;
    }
}

TEST_F(PackageImportTest, AFileTypeMarkLaterInTheListWins)
{
    const struct
    {
        const char16_t *mark;
        int fileType;
    } cases[] = {{u"KMP krw", DLXIKATFileProcessor::KRW},
                 {u"kmp", DLXIKATFileProcessor::KMP},
                 {u"ksv", DLXIKATFileProcessor::KSV},
                 {nullptr, DLXIKATFileProcessor::NoFileType}};
    int index = 0;
    for (const auto &entry : cases) {
        PackageBuilder package;
        _IW_STRUCT *floor = package.addFloor(package.addFloorGroup(u"B"), u"1F", 0, 3, true);
        package.addEdo(floor, nullptr, 1001, u"E");
        if (entry.mark)
            package.setFileType(entry.mark);
        const quint64 id = importModel(package.save(m_work.path(), QString("t%1").arg(index++)));
        ASSERT_NE(id, 0u) << warnings().join('\n').toStdString();
        const TVQRecord modelFile = table_("ModelFile").recordByUniqueId(id);
        EXPECT_EQ(modelFile.asInteger("FileType"), entry.fileType);
        EXPECT_EQ(modelFile.asInteger("ElevationSystem"),
                  entry.fileType == DLXIKATFileProcessor::KMP ? 1 : 2);
    }
}

TEST_F(PackageImportTest, RefusedPackagesLeaveNoRecordAndNoFile)
{
    const QString live = writeTwoBuildingPackage(m_work.path(), "live");
    ASSERT_NE(importModel(live), 0u);
    const QStringList liveFiles = geometryFolder();
    QFile liveChunk(projectGeoFolderPath(m_project->projectId()) + '/' + liveFiles.value(0));
    ASSERT_TRUE(liveChunk.open(QIODevice::ReadOnly));
    const QByteArray liveBytes = liveChunk.readAll();
    liveChunk.close();
    const QString before = dumpTables(*m_project, kImportTables);

    PackageBuilder empty;
    empty.addFloor(empty.addFloorGroup(u"B"), u"1F", 0, 3, true);
    PackageBuilder twoSources;
    twoSources.addSourceFile(u"second.ifc");
    twoSources.addEdo(twoSources.addFloor(nullptr, u"1F", 0, 3, true), nullptr, 1001, u"E");
    // The package library's refusal follows on a line of its own, naming the file. A package
    // writer gives its source file an id; a damaged or foreign package may carry 0, which is
    // written into the unpacked package as the import starts.
    const struct
    {
        QString package;
        QString message;
        QString reason;
        QStringList infoChanges;
    } refusals[] = {
        {empty.save(m_work.path(), "empty"),
         "empty.ikat holds no objects; nothing was imported.",
         {},
         {}},
        {twoSources.save(m_work.path(), "two"), "multi source file", {}, {}},
        {writeTwoBuildingPackage(m_work.path(), "zero"),
         "source file id is 0",
         {},
         {"UPDATE file SET id = 0"}},
        {live, "This file has  existed", {}, {}},
        {m_work.filePath("missing.ikat"), "open ikat file error", "missing.ikat", {}},
    };
    const UnpackedPackage unpacked;
    ProgressRecorder recorder;
    for (const auto &refusal : refusals) {
        recorder.onPhase = [&unpacked, &refusal](const QString &phase) {
            if (phase == "Preprocessing file..." && !refusal.infoChanges.isEmpty())
                unpacked.change("info.db", refusal.infoChanges);
        };
        m_boxes.setAnswer(QMessageBox::Ok);
        const int shown = m_boxes.requests().size();
        EXPECT_EQ(importModel(refusal.package), 0u);
        ASSERT_EQ(m_boxes.requests().size(), shown + 1) << refusal.message.toStdString();
        const QStringList lines = m_boxes.requests().last().text.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.first(), refusal.message);
        EXPECT_EQ(lines.size(), refusal.reason.isEmpty() ? 1 : 2);
        EXPECT_TRUE(lines.last().contains(refusal.reason)) << lines.last().toStdString();
        EXPECT_EQ(dumpTables(*m_project, kImportTables), before) << refusal.message.toStdString();
        EXPECT_EQ(geometryFolder(), liveFiles) << refusal.message.toStdString();
    }
    ASSERT_TRUE(liveChunk.open(QIODevice::ReadOnly));
    EXPECT_EQ(liveChunk.readAll(), liveBytes);
}

// A program folder whose EDO detail template (the tables the detail rows are saved as) is missing
// or holds no database refuses the import before it writes anything.
TEST_F(PackageImportTest, WithoutTheDetailTemplateNothingIsImported)
{
    const QString package = writeTwoBuildingPackage(m_work.path());
    const QString before = dumpTables(*m_project, kImportTables);
    const QString programFolder = programFolderPath();
    for (const bool emptyTemplate : {false, true}) {
        const QTemporaryDir otherProgramFolder;
        const QString templatePath = otherProgramFolder.filePath("DLXEDOTemplate.TVQ");
        if (emptyTemplate)
            TVQPersist::of(tvq::getEngine().createModel(false).intf())
                .saveToFile(templatePath, false, false);
        setProgramFolderPath(otherProgramFolder.path());
        m_boxes.setAnswer(QMessageBox::Ok);
        const int shown = m_boxes.requests().size();
        const quint64 imported = importModel(package);
        setProgramFolderPath(programFolder);
        EXPECT_EQ(imported, 0u);
        ASSERT_EQ(m_boxes.requests().size(), shown + 1);
        const QString message = m_boxes.requests().last().text;
        if (emptyTemplate)
            EXPECT_EQ(message, QStringLiteral("can not find database in edo detail tvq"));
        else
            EXPECT_TRUE(message.contains(templatePath)) << message.toStdString();
        EXPECT_EQ(dumpTables(*m_project, kImportTables), before) << emptyTemplate;
        EXPECT_TRUE(geometryFolder().isEmpty()) << geometryFolder().join(' ').toStdString();
    }
}

// Writes a value of the type at the byte offset of a geometry file's header.
template<typename T>
void putAt(QFile &file, qint64 offset, T value)
{
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(reinterpret_cast<const char *>(&value), sizeof value),
              qint64(sizeof value));
}

// An unpacked geometry file the import cannot keep, changed while the import runs, fails it and
// leaves nothing: a body pool beyond 2 GiB (its offset is a 32-bit field of the revision), and a
// floor table that cannot be written back with project floor ids (the file's floors would name no
// project floor).
TEST_F(PackageImportTest, GeometryFilesTheImportCannotKeepFailItAndLeaveNothing)
{
    const QString package = writeTwoBuildingPackage(m_work.path());
    const struct
    {
        const char *phase;
        std::function<void(QFile &)> change;
        const char *message;
    } cases[] = {
        {"Preprocessing file...",
         [](QFile &geometry) {
             // A sparse EDO section of 3 GiB: section size at byte 12, data size at 24, floor
             // count at 32, the section after the header and 20 bytes per floor.
             ASSERT_TRUE(geometry.seek(24));
             qint64 dataSize = 0;
             ASSERT_EQ(geometry.read(reinterpret_cast<char *>(&dataSize), 8), 8);
             qint32 floors = 0;
             ASSERT_EQ(geometry.read(reinterpret_cast<char *>(&floors), 4), 4);
             const qint64 size = qint64(3) << 30;
             ASSERT_TRUE(geometry.resize(size));
             putAt<qint64>(geometry, 12, size - (36 + 20 * qint64(floors)) - dataSize);
         },
         "The geometry of site.ikat is too large to import: its body data starts beyond 2 GiB."},
        {"Write project data step 8 Of 10",
         [](QFile &geometry) { putAt<qint32>(geometry, 32, 999); }, "write geo file error"},
    };
    for (const auto &c : cases) {
        ProgressRecorder recorder;
        recorder.onPhase = [this, &c](const QString &phase) {
            if (phase != c.phase)
                return;
            const QStringList unpacked = geometryFolder().filter(QStringLiteral(".geo"));
            ASSERT_EQ(unpacked.size(), 1);
            QFile geometry(projectGeoFolderPath(m_project->projectId()) + '/' + unpacked.first());
            ASSERT_TRUE(geometry.open(QIODevice::ReadWrite));
            c.change(geometry);
        };
        m_boxes.setAnswer(QMessageBox::Ok);
        const int shown = m_boxes.requests().size();
        EXPECT_EQ(importModel(package), 0u) << c.message;
        ASSERT_EQ(m_boxes.requests().size(), shown + 1) << c.message;
        EXPECT_EQ(m_boxes.requests().last().text.split(QLatin1Char('\n')).first(), c.message);
        EXPECT_EQ(count("ModelFileRevision"), 0) << c.message;
        EXPECT_EQ(count("EDO"), 0) << c.message;
        EXPECT_TRUE(geometryFolder().isEmpty()) << c.message;
    }
}

TEST(PackageImportText, ControlCharactersButTabsAndLineBreaksAreNotPlainText)
{
    const struct
    {
        QString text;
        bool plain;
    } cases[] = {{"a\tb\nc\rd", true},
                 {QString("bell") + QChar(7), false},
                 {QString(QChar(31)), false},
                 {"", true},
                 {QString(QChar(127)), true}};
    for (const auto &entry : cases)
        EXPECT_EQ(DLXIKATFileProcessor::isPlainText(entry.text), entry.plain)
            << entry.text.toStdString();
}

} // namespace
