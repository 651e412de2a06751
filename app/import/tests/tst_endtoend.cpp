// The import road end to end with the program's own converter: the duplex and office Revit
// samples into one project (the office's building named through the matching dialog), the duplex
// again as a package (matched to its building, nothing added), a file no converter handles
// refused, the duplex updated to a second revision; after each step the project agrees with its
// packages. Saved, closed and opened again in the program window, the records are as they were
// and the duplex is drawn in the 3D view. The progress bar is drawn throughout a conversion.
#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXAutoMatchBuildingDlg.h"
#include "DLXCentralProcessingUnit.h"
#include "DLXCustomUIEvent.h"
#include "DLXFileBuildingDetail.h"
#include "DLXIfcSystemSetting.h"
#include "DLXIntaker.h"
#include "DLXMainWindow.h"
#include "DLXModelViewerUI.h"
#include "DLXModuleRegistry.h"
#include "DLXPackageRows.h"
#include "DLXProgressBar.h"
#include "ModelImportFixture.h"
#include "ViewerTestModule.h"

#include "TVQRecordList.h"

#include <CViewer.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVector>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace importtest;

namespace {

const QString kSamples = QStringLiteral(LOFTWISE_IFC_SAMPLES);
const QStringList kCheckedTables = {
    "ModelFile", "ModelFileRevision", "ModelFileBuilding", "ModelFileFloor", "Building", "Floor",
    "Element",   "FloorElement",      "EDO",               "AxisEdo",        "ElementProp",
    "FloorElementType", "ModelFileSpecialty"};

int packageEdoCount(const QString &packagePath)
{
    QTemporaryDir staging;
    IRPackage *package = irOpenModel(packagePathText(packagePath).c_str(),
                                     packagePathText(staging.path()).c_str(), nullptr);
    if (!package)
        return -1;
    int count = 0;
    {
        const DLXPackageIterator rows(package, IR_EDO);
        count = rows.rowCount();
    }
    irCloseModel(package);
    return count;
}

// The values the bar paints while it says the plug-in converts, from its installation on.
class ConversionPaints : public QObject
{
public:
    explicit ConversionPaints(DLXProgressBar *bar)
        : m_bar(bar)
    {
        bar->installEventFilter(this);
    }
    std::vector<int> values;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A busy bar (no range yet) is recorded as -1.
        if (event->type() == QEvent::Paint &&
            m_bar->format() == DLXIntaker::stepText(IntakerStepConvert))
            values.push_back(m_bar->maximum() > 0 ? std::max(m_bar->value(), 0) : -1);
        return false;
    }

private:
    DLXProgressBar *m_bar;
};

class EndToEndTest : public ModelImportFixture
{
protected:
    QString sample(const QString &name) const
    {
        const QString copy = m_work.filePath(name);
        QFile::copy(kSamples + QLatin1Char('/') + name, copy);
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return copy;
    }
    std::set<quint64> values(const char *table, const char *field,
                             const QString &filter = QStringLiteral("(true)")) const
    {
        std::set<quint64> found;
        const TVQRecordList rows = table_(table).selectRecords(filter);
        for (int i = 0; i < rows.count(); ++i)
            found.insert(rows.record(i).asUInt64(QLatin1String(field)));
        return found;
    }

    // The project agrees with its packages: one geometry file per live revision and nothing
    // else; each live revision's EDOs are its package's, on floors linked to the revision; every
    // EDO, axis EDO and floor element belongs to a live revision or an existing floor.
    void checkAgainstPackages(const std::map<quint64, QString> &livePackages) const
    {
        QStringList expectedFiles;
        std::set<quint64> live;
        for (const auto &[revision, package] : livePackages) {
            expectedFiles << QString("%1.geo").arg(revision);
            live.insert(revision);
            const QString byChunk = QString("ChunkID = %1").arg(revision);
            EXPECT_EQ(count("EDO", byChunk), packageEdoCount(package)) << package.toStdString();
            const std::set<quint64> linked =
                values("ModelFileFloor", "FloorID", QString("ModelFileRevisionID = %1").arg(revision));
            for (const quint64 floor : values("EDO", "FloorID", byChunk))
                EXPECT_TRUE(linked.count(floor)) << floor;
        }
        expectedFiles.sort();
        EXPECT_EQ(geometryFolder(), expectedFiles);
        EXPECT_EQ(values("EDO", "ChunkID"), live);
        for (const quint64 chunk : values("AxisEdo", "ChunkID"))
            EXPECT_TRUE(live.count(chunk)) << chunk;
        const std::set<quint64> floors = values("Floor", "FloorID");
        for (const quint64 floor : values("FloorElement", "FloorID"))
            EXPECT_TRUE(floors.count(floor)) << floor;
        for (const quint64 revision : values("ModelFileFloor", "ModelFileRevisionID"))
            EXPECT_TRUE(live.count(revision)) << revision;
    }
    quint64 onlyRevision(quint64 modelFile) const { return revisionsOf(modelFile).back(); }
};

TEST_F(EndToEndTest, RevitModelsImportedUpdatedSavedAndOpenedAgain)
{
    std::map<quint64, QString> live;
    const quint64 duplex = importModel(sample("duplex-revit.ifc"), "duplex");
    ASSERT_NE(duplex, 0u) << warnings().join('\n').toStdString();
    const QString duplexPackage = m_path;
    EXPECT_EQ(m_matchingShown, 0);
    live[onlyRevision(duplex)] = duplexPackage;
    checkAgainstPackages(live);
    const int duplexBuildings = count("Building");

    // The office's rows guess New; a name the project has is changed through the seam.
    m_answer = [](DLXAutoMatchBuildingDlg &dialog) {
        int renamed = 0;
        for (DLXFileBuildingDetail *row : dialog.rows()) {
            EXPECT_NE(row->matchType(), DLXFileBuildingDetail::Match);
            if (row->matchType() == DLXFileBuildingDetail::NotReady)
                row->nameEdit()->setText(QString("Office %1").arg(++renamed));
        }
        dialog.slotUpload();
        return dialog.result();
    };
    const quint64 office = importModel(sample("office-a-revit.ifc"), "office");
    ASSERT_NE(office, 0u) << warnings().join('\n').toStdString();
    EXPECT_EQ(m_matchingShown, 1);
    EXPECT_GT(count("Building"), duplexBuildings);
    live[onlyRevision(office)] = m_path;
    checkAgainstPackages(live);

    // The duplex converted beforehand to a package, imported as a model of its own: its row
    // matches the duplex's building and nothing is added.
    m_answer = nullptr;
    const QString before = dumpTables(*m_project, {"Building", "Floor"});
    const QString converted = m_work.filePath("duplex-beforehand.ikat");
    {
        DLXIntaker &intaker = DLXIntaker::instance();
        ASSERT_TRUE(intaker.loadFile(sample("duplex-revit.ifc")));
        ASSERT_TRUE(intaker.convertToPackage(intaker.fileType(), {}, converted));
        intaker.unloadFile();
    }
    const int shownBefore = m_matchingShown;
    const quint64 again = importModel(converted, "duplex again");
    ASSERT_NE(again, 0u) << warnings().join('\n').toStdString();
    EXPECT_EQ(m_matchingShown, shownBefore + 1);
    EXPECT_EQ(m_rowsShown, duplexBuildings);
    EXPECT_EQ(dumpTables(*m_project, {"Building", "Floor"}), before);
    live[onlyRevision(again)] = converted;
    checkAgainstPackages(live);
    const int buildingsBefore = count("Building");
    const int floorsBefore = count("Floor");

    // A file no converter handles changes nothing.
    const QString unchanged = dumpTables(*m_project, kCheckedTables);
    EXPECT_EQ(importModel(sample("sample-entities.ifc"), "entities"), 0u);
    EXPECT_TRUE(warnings().last().endsWith("nothing was imported.")) << warnings().last().toStdString();
    EXPECT_EQ(dumpTables(*m_project, kCheckedTables), unchanged);

    // The duplex updated from its IFC file: revision 2 on the same floors, revision 1 gone.
    const quint64 first = onlyRevision(duplex);
    const std::set<quint64> firstFloors =
        values("ModelFileFloor", "FloorID", QString("ModelFileRevisionID = %1").arg(first));
    const std::set<quint64> firstEdos = values("EDO", "EDOID", QString("ChunkID = %1").arg(first));
    const size_t removalsBefore = m_receiver.removals.size();
    const QString error = updateModel(duplex, sample("duplex-revit.ifc"), {"C-1"}, "again");
    if (error.isEmpty() && onlyRevision(duplex) != first) {
        const quint64 second = onlyRevision(duplex);
        EXPECT_EQ(values("ModelFileFloor", "FloorID", QString("ModelFileRevisionID = %1").arg(second)),
                  firstFloors);
        ASSERT_EQ(m_receiver.removals.size(), removalsBefore + 1);
        const auto &switched = m_receiver.removals.back().edoIds;
        EXPECT_EQ(std::set<quint64>(switched.begin(), switched.end()), firstEdos);
        live.erase(first);
        live[second] = m_path;
    } else {
        ADD_FAILURE() << "update: " << error.toStdString();
    }
    EXPECT_EQ(count("Building"), buildingsBefore);
    EXPECT_EQ(count("Floor"), floorsBefore);
    checkAgainstPackages(live);

    // Saved, closed and opened in the program window: the same records, every floor loads.
    const QString file = QDir(dataFolderPath()).filePath("imported.ZPJ");
    ASSERT_TRUE(m_project->save(file));
    const QString saved = dumpTables(*m_project, kCheckedTables);
    const std::set<quint64> duplexFloorIds =
        values("ModelFileFloor", "FloorID", QString("ModelFileRevisionID = %1").arg(onlyRevision(duplex)));
    QHash<quint64, QVector<quint64>> floorTypes;
    for (const quint64 floor : duplexFloorIds) {
        for (const quint64 type : values("EDO", "ElementTypeID", QString("FloorID = %1").arg(floor)))
            floorTypes[floor].append(type);
    }
    m_project.reset();

    QDir().mkpath(QFileInfo(historyDatabasePath()).path());
    viewertest::registerAsModelBrowser();
    DLXAppContext context;
    context.openSystemDatabase();
    {
        DLXMainWindow window;
        viewertest::ViewerTestModule *module =
            viewertest::openInWindow(window, file, QSize(1280, 800));
        ASSERT_NE(module, nullptr);
        DLXProject *reopened = module->project();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(dumpTables(*reopened, kCheckedTables), saved);
        module->send(281, {busPointer(&floorTypes)});
        module->send(328, {});
        QCoreApplication::processEvents();
        const QImage frame = module->view()->viewer()->GrabFrame();
        ASSERT_FALSE(frame.isNull());
        QDir().mkpath(QStringLiteral(LOFTWISE_PICTURES_DIR));
        frame.save(QStringLiteral(LOFTWISE_PICTURES_DIR "/duplex-3d-view.png"));
        window.grab().save(QStringLiteral(LOFTWISE_PICTURES_DIR "/duplex-project-window.png"));
        // The model covers a good part of the view: many pixels differ from the corner's.
        const QRgb background = frame.pixel(2, 2);
        int drawn = 0;
        for (int y = 0; y < frame.height(); y += 2) {
            for (int x = 0; x < frame.width(); x += 2)
                drawn += frame.pixel(x, y) != background;
        }
        EXPECT_GT(drawn, frame.width() * frame.height() / 40);
    }
    moduleRegistry().clear();
}

// After the system matching dialog the bar says the file is converted and is drawn, busy until
// the plug-in gives its range, then stepping, although the conversion lets no event through.
TEST_F(EndToEndTest, TheBarIsDrawnAndSteppedThroughoutTheConversion)
{
    std::unique_ptr<ConversionPaints> paints;
    m_dialogs.onExec([&](QDialog &dialog) {
        auto *systems = qobject_cast<DLXIfcSystemSetting *>(&dialog);
        if (!systems)
            return int(QDialog::Rejected);
        paints =
            std::make_unique<ConversionPaints>(m_project->centralProcessingUnit()->progressBar());
        systems->slotSkip();
        return systems->result();
    });
    ASSERT_NE(importModel(sample("duplex-revit.ifc"), "duplex"), 0u)
        << warnings().join('\n').toStdString();
    ASSERT_TRUE(paints);
    ASSERT_GE(paints->values.size(), 3u);
    EXPECT_EQ(paints->values.front(), -1);
    EXPECT_GT(*std::max_element(paints->values.begin(), paints->values.end()), 0);
}

} // namespace
