// IFC files imported through the importer plug-in: a Tekla file with a rule of the project, one
// in a folder the program cannot write to, a file of an application no converter handles refused
// with nothing written, the project window's "Add Model" command and where its picker starts,
// broken files, imports that fail after a matching added systems, and files whose only wall has
// no geometry and a full disk met through that command.
#include "DLXAppPaths.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXIfcSystemSetting.h"
#include "DLXIntaker.h"
#include "DLXModelImport.h"
#include "DLXProgressBar.h"
#include "DLXProjectInfoModule.h"
#include "FileSystemFaults.h"
#include "IfcEdits.h"
#include "ImportTestSupport.h"
#include "PackageBuilder.h"
#include "ReadOnlyFolder.h"
#include "ScratchHome.h"

#include "TVQRecordList.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace importtest;

namespace {

const QString kSamples = QStringLiteral(LOFTWISE_IFC_SAMPLES);

class IfcImportTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        registerModelImportOperations();
        // The matching dialog is answered as a user continues; a Tekla file has nothing to
        // match.
        m_dialogs.onExec([this](QDialog &dialog) {
            auto *matching = qobject_cast<DLXIfcSystemSetting *>(&dialog);
            if (!matching)
                return int(QDialog::Rejected);
            ++m_matchingShown;
            matching->slotContinue();
            return matching->result();
        });
    }

    // A copy of the sample in the work folder: the conversion writes its package beside it.
    QString sample(const QString &name) const
    {
        const QString copy = m_work.filePath(name);
        QFile::copy(kSamples + QLatin1Char('/') + name, copy);
        return copy;
    }

    QString messages() const { return prompts().join(QLatin1Char('\n')); }

    QTemporaryDir m_work;
    int m_matchingShown = 0;
};

TEST_F(IfcImportTest, ATeklaFileTakesTheTypeOfItsRule)
{
    // Beams whose name begins with "BEKISTING" become beams (1015) of the project.
    importtest::addNamePrefixRule(*m_project, 1015, 3, "Formwork", "BEKISTING");

    QString path = sample("carwash-tekla.ifc");
    QString name = "carwash";
    m_project->executeOperation(dlxop::ImportModel, {quint64(&path), quint64(&name), 0});
    ASSERT_EQ(table("ModelFile").recordCount(), 1) << messages().toStdString();
    // The caller's strings now name the package the conversion wrote.
    EXPECT_EQ(path, m_work.filePath("carwash-tekla.ifc.ikat"));
    EXPECT_EQ(name, "carwash-tekla");
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(table("ModelFile").recordAt(0).asInteger("FileType"), 3 + 4);
    EXPECT_EQ(m_matchingShown, 1);

    const TVQTable edos = table("EDO");
    EXPECT_GT(edos.recordCount(), 1000);
    EXPECT_GT(table("Floor").recordCount(), 0);
    // Elements come from element rules, of which the project has none here.
    EXPECT_EQ(table("Element").recordCount(), 0);
    EXPECT_EQ(table("ModelFileFloor").recordCount(), table("Floor").recordCount());
    const TVQRecordList formwork = edos.selectRecords("ElementTypeID = 1015");
    ASSERT_GT(formwork.count(), 0);
    for (int i = 0; i < edos.recordCount(); ++i) {
        const TVQRecord edo = edos.recordAt(i);
        if (edo.asString("Name").startsWith("BEKISTING")) {
            EXPECT_EQ(edo.asInteger("ElementTypeID"), 1015) << edo.asString("Name").toStdString();
        }
    }
    EXPECT_EQ(QDir(projectGeoFolderPath(m_project->projectId())).entryList(QDir::Files).size(), 1);
}

// A file in a folder the program cannot write to (a read-only share, another user's folder) is
// converted in a temporary folder and imported all the same; its folder gains nothing, and the
// temporary package goes with the import.
TEST_F(IfcImportTest, AFileInAFolderThatCannotBeWrittenIsConvertedElsewhere)
{
    const QString folder = m_work.filePath("share");
    ASSERT_TRUE(QDir().mkpath(folder));
    QString path = folder + "/carwash-tekla.ifc";
    ASSERT_TRUE(QFile::copy(kSamples + "/carwash-tekla.ifc", path));
    const ReadOnlyFolder locked(folder.toStdString());
    if (!locked.isReadOnly())
        GTEST_SKIP() << "this file system cannot make a folder read-only";

    QString name = "carwash";
    m_project->executeOperation(dlxop::ImportModel, {quint64(&path), quint64(&name), 0});
    ASSERT_EQ(table("ModelFile").recordCount(), 1) << messages().toStdString();
    EXPECT_EQ(table("ModelFile").recordAt(0).asString("FileName"), "carwash-tekla.ifc.ikat");
    EXPECT_EQ(name, "carwash-tekla");
    EXPECT_EQ(QFileInfo(path).fileName(), "carwash-tekla.ifc.ikat");
    EXPECT_NE(QFileInfo(path).absolutePath(), folder);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath()));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"carwash-tekla.ifc"});
    EXPECT_EQ(QDir(projectGeoFolderPath(m_project->projectId())).entryList(QDir::Files).size(), 1);
}

// An upper-case suffix is an IFC file as well (the model picker offers "*.IFC"): it is loaded
// and refused for its application, not read as a package.
TEST_F(IfcImportTest, AFileNoConverterHandlesIsRefusedWithNothingWritten)
{
    const QString before = dumpTables(
        *m_project, {"ModelFile", "ModelFileRevision", "Building", "Floor", "EDO", "Element"});
    for (const QString fileName : {"sample-entities.ifc", "sample-entities.IFC"}) {
        SCOPED_TRACE(fileName.toStdString());
        QDir(m_work.path()).removeRecursively();
        QDir().mkpath(m_work.path());
        QString path = m_work.filePath(fileName);
        ASSERT_TRUE(QFile::copy(kSamples + "/sample-entities.ifc", path));
        QString name = "entities";
        const int shownBefore = prompts().size();
        m_project->executeOperation(dlxop::ImportModel, {quint64(&path), quint64(&name), 0});
        ASSERT_EQ(prompts().size(), shownBefore + 1);
        const QString message = prompts().last();
        EXPECT_TRUE(message.startsWith(fileName + " ")) << message.toStdString();
        EXPECT_TRUE(message.contains("written by \"")) << message.toStdString();
        EXPECT_TRUE(message.endsWith("nothing was imported.")) << message.toStdString();
        EXPECT_EQ(dumpTables(*m_project, {"ModelFile", "ModelFileRevision", "Building", "Floor",
                                          "EDO", "Element"}),
                  before);
        EXPECT_EQ(QDir(m_work.path()).entryList(QDir::Files), QStringList{fileName});
        EXPECT_TRUE(
            QDir(projectGeoFolderPath(m_project->projectId())).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(IfcImportTest, TheProjectWindowAddsAPickedModel)
{
    // As the model browser's import: its filter, the file's base name, the first group.
    const QString package = writeTwoBuildingPackage(m_work.path(), "tower.v2");
    QStringList asked;
    m_dialogs.onFileDialog([&](const XKQFileDialogRequest &request) {
        asked << request.filter;
        return QStringList{package};
    });
    m_module->addModelAction()->trigger();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), "Modle file(*.iKAT);;IFC File(*.ifc)");
    ASSERT_EQ(table("ModelFile").recordCount(), 1) << messages().toStdString();
    const TVQRecord modelFile = table("ModelFile").recordAt(0);
    EXPECT_EQ(modelFile.asString("Name"), "tower");
    EXPECT_EQ(modelFile.asUInt64("ModelFileGroupID"),
              table("ModelFileGroup").recordAt(0).asUInt64("ModelFileGroupID"));
    EXPECT_NE(modelFile.asUInt64("ModelFileGroupID"), 0u);
    // The module's completion of user-inserted buildings leaves the model's alone.
    ASSERT_EQ(table("Building").recordCount(), 2);
    // In floor-group id order, which the package library chooses.
    QStringList names{table("Building").recordAt(0).asString("Name"),
                      table("Building").recordAt(1).asString("Name")};
    names.sort();
    EXPECT_EQ(names, QStringList({"North", "South"}));
    EXPECT_EQ(table("Floor").recordCount(), 3);
    savePicture(m_module.get(), "add-model-imported");
}

// A first import starts its picker in the user's documents folder (nothing remembers a folder
// yet, and the working folder is the program's own); later ones where the last model came from.
TEST_F(IfcImportTest, TheModelPickerStartsInTheDocumentsThenWhereTheLastModelCameFrom)
{
    const ScratchHome home(ScratchHome::WithDocuments);
    const QString package = writeTwoBuildingPackage(m_work.path(), "tower.v2");
    QStringList asked;
    m_dialogs.onFileDialog([&](const XKQFileDialogRequest &request) {
        asked << request.directory;
        return asked.size() == 1 ? QStringList{package} : QStringList();
    });
    m_module->addModelAction()->trigger();
    ASSERT_EQ(table("ModelFile").recordCount(), 1) << messages().toStdString();
    m_module->addModelAction()->trigger();
    EXPECT_EQ(asked, QStringList({home.documentsPath(), QFileInfo(package).absolutePath()}));
}

// The module names the systems a user inserts; those the matching dialog adds for a model keep the
// model's names.
TEST_F(IfcImportTest, SystemsMatchedDuringAnImportKeepTheModelsNames)
{
    QStringList matched;
    m_dialogs.onExec([&](QDialog &dialog) {
        auto *systems = qobject_cast<DLXIfcSystemSetting *>(&dialog);
        if (!systems)
            return int(QDialog::Rejected);
        matched = matchEverySystem(*systems);
        return systems->result();
    });
    IfcCopy duplex(sample("duplex-revit.ifc"));
    ASSERT_TRUE(duplex.addProperty("IFCWALLSTANDARDCASE", "机械", "系统类型", "送风 S1"));
    const QString path = m_work.filePath("duplex-system.ifc");
    ASSERT_TRUE(duplex.save(path));
    m_dialogs.onFileDialog([&](const XKQFileDialogRequest &) { return QStringList{path}; });
    const TVQRecordList before = table("System").selectRecords(QString());

    m_module->addModelAction()->trigger();

    ASSERT_EQ(table("ModelFile").recordCount(), 1) << messages().toStdString();
    ASSERT_FALSE(matched.isEmpty());
    QStringList added;
    const TVQRecordList systems = table("System").selectRecords(QString());
    for (int i = before.count(); i < systems.count(); ++i)
        added << systems.record(i).asString("Name");
    added.sort();
    matched.sort();
    EXPECT_EQ(added, matched);
}

// Element types the project lacks come in cyan (0x1ECCFF) and opaque (100 %); every EDO carries
// its type's colour with the type's opacity as alpha (100 % gives 254).
TEST_F(IfcImportTest, ImportedElementTypesAndTheirEdosTakeTheTypesColour)
{
    std::set<int> known;
    const TVQTable types = table("ElementType");
    for (int i = 0; i < types.recordCount(); ++i)
        known.insert(types.recordAt(i).asInteger("ElementTypeID"));
    m_dialogs.onExec([&](QDialog &dialog) {
        auto *systems = qobject_cast<DLXIfcSystemSetting *>(&dialog);
        if (!systems)
            return int(QDialog::Rejected);
        matchEverySystem(*systems);
        return systems->result();
    });
    const QString path = sample("duplex-revit.ifc");
    m_dialogs.onFileDialog([&](const XKQFileDialogRequest &) { return QStringList{path}; });
    m_module->addModelAction()->trigger();
    ASSERT_EQ(table("ModelFile").recordCount(), 1) << messages().toStdString();

    const TVQTable edos = table("EDO");
    ASSERT_GT(edos.recordCount(), 0);
    std::set<int> added;
    for (int i = 0; i < edos.recordCount(); ++i) {
        const TVQRecord edo = edos.recordAt(i);
        const int typeId = edo.asInteger("ElementTypeID");
        const TVQRecord type = types.locate(QStringLiteral("ElementTypeID"), typeId);
        ASSERT_TRUE(bool(type)) << typeId;
        if (!known.count(typeId))
            added.insert(typeId);
        const quint32 alpha = quint32(type.asInteger("Transparency") * 2.55) & 0xFF;
        EXPECT_EQ(quint32(edo.asInteger("SolidColor")),
                  quint32(type.asInteger("SolidColor")) | (alpha << 24))
            << typeId;
    }
    ASSERT_FALSE(added.empty());
    for (int typeId : added) {
        const TVQRecord type = types.locate(QStringLiteral("ElementTypeID"), typeId);
        EXPECT_EQ(type.asInteger("SolidColor"), 0x1ECCFF) << typeId;
        EXPECT_EQ(type.asInteger("Transparency"), 100) << typeId;
        const TVQRecord edo = edos.locate(QStringLiteral("ElementTypeID"), typeId);
        EXPECT_EQ(quint32(edo.asInteger("SolidColor")), 0xFE1ECCFFu) << typeId;
    }
}

TEST_F(IfcImportTest, AProjectWithoutModelFileGroupIsAskedNothing)
{
    const TVQTable groups = table("ModelFileGroup");
    while (groups.recordCount() > 0)
        groups.deleteRecord(groups.recordAt(0));
    int asked = 0;
    m_dialogs.onFileDialog([&](const XKQFileDialogRequest &) {
        ++asked;
        return QStringList{writeTwoBuildingPackage(m_work.path())};
    });
    m_module->addModelAction()->trigger();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(prompts(), QStringList{});
    EXPECT_EQ(table("ModelFile").recordCount(), 0);
}

// Files a user may pick by mistake, each made from the samples in the work folder; the message
// says what failed and the reason the IFC engine or the package library gave.
struct BadModelFile
{
    const char *label;
    const char *fileName;
    const char *says;   // part of the message shown
    const char *reason; // another part of it
    std::function<void(const QString &work, const QString &target)> make;
};

QByteArray sampleBytes(const QString &name)
{
    QFile file(kSamples + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Pseudo-random but the same on every run.
QByteArray noise(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 0x9e3779b9u;
    for (char &byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    return bytes;
}

const BadModelFile kBadModelFiles[] = {
    {"truncated IFC", "duplex-cut.ifc", "IFC file load failed.",
     "syntax error(s), the first at line",
     [](const QString &, const QString &target) {
         const QByteArray whole = sampleBytes("duplex-revit.ifc");
         writeBytes(target, whole.left(whole.size() * 2 / 5));
     }},
    {"IFC cut after its first 5000 bytes", "duplex-5000.ifc", "IFC file load failed.",
     "syntax error(s), the first at line 100, column 22",
     [](const QString &, const QString &target) {
         writeBytes(target, sampleBytes("duplex-revit.ifc").left(5000));
     }},
    {"empty IFC", "empty.ifc", "IFC file load failed.", "syntax error(s)",
     [](const QString &, const QString &target) { writeBytes(target, {}); }},
    {"text named IFC", "notes.ifc", "IFC file load failed.", "syntax error(s)",
     [](const QString &, const QString &target) {
         writeBytes(target, "meeting notes, not a model\n");
     }},
    {"random bytes named IFC", "random.ifc", "IFC file load failed.", "syntax error(s)",
     [](const QString &, const QString &target) { writeBytes(target, noise(64 * 1024)); }},
    {"IFC4 file", "ifc4-wall.ifc", "ifc4-wall.ifc is an IFC file of schema IFC4",
     "only IFC2X3 files are read",
     [](const QString &, const QString &target) {
         writeBytes(target, sampleBytes("ifc4-wall.ifc"));
     }},
    {"IFC of an application no converter handles", "entities.ifc", "no converter handles",
     "\"Not Defined\"",
     [](const QString &, const QString &target) {
         writeBytes(target, sampleBytes("sample-entities.ifc"));
     }},
    {"random bytes named IKAT", "random.ikat", "open ikat file error", "not a readable package",
     [](const QString &, const QString &target) { writeBytes(target, noise(64 * 1024)); }},
    {"empty file named IKAT", "empty.ikat", "open ikat file error", "not a readable package",
     [](const QString &, const QString &target) { writeBytes(target, {}); }},
    {"ZIP header then noise named IKAT", "zipnoise.ikat", "open ikat file error",
     "not a readable package",
     [](const QString &, const QString &target) {
         writeBytes(target, "PK\x03\x04" + noise(4096));
     }},
    {"truncated package", "tower-cut.ikat", "open ikat file error", "not a readable package",
     [](const QString &work, const QString &target) {
         QFile package(writeTwoBuildingPackage(work, "tower"));
         ASSERT_TRUE(package.open(QIODevice::ReadOnly));
         const QByteArray whole = package.readAll();
         package.close();
         package.remove();
         writeBytes(target, whole.left(whole.size() / 2));
     }},
};

// What the project holds that an import could touch.
const QStringList kImportTables = {
    "ModelFile", "ModelFileRevision", "ModelFileBuilding", "ModelFileFloor", "Building",   "Floor",
    "EDO",       "AxisEdo",           "Element",           "FloorElement",   "ElementProp"};

TEST_F(IfcImportTest, BrokenFilesPickedInTheProjectWindowAreRefusedWithNothingChanged)
{
    for (const BadModelFile &bad : kBadModelFiles) {
        SCOPED_TRACE(bad.label);
        QTemporaryDir work;
        const QString target = work.filePath(bad.fileName);
        bad.make(work.path(), target);
        const QString before = dumpTables(*m_project, kImportTables);
        const int promptsBefore = prompts().size();
        m_dialogs.onFileDialog([&](const XKQFileDialogRequest &) { return QStringList{target}; });

        m_module->addModelAction()->trigger();

        ASSERT_EQ(prompts().size(), promptsBefore + 1) << messages().toStdString();
        const QString message = prompts().last();
        EXPECT_TRUE(message.contains(bad.says)) << message.toStdString();
        EXPECT_TRUE(message.contains(bad.reason)) << message.toStdString();
        EXPECT_EQ(dumpTables(*m_project, kImportTables), before);
        EXPECT_TRUE(
            QDir(projectGeoFolderPath(m_project->projectId())).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList{bad.fileName});
    }
}

// The bar is busy (no range) while the file loads, as long as the plug-in reports no step; a
// conversion the plug-in refuses imports nothing and says so instead of going on with no package.
TEST_F(IfcImportTest, ThePluginsRefusedConversionImportsNothingAfterABusyBar)
{
    DLXIntaker stub(QStringLiteral(LOFTWISE_STUB_INTAKER));
    DLXModelImport::setIntaker(&stub);
    QList<int> barMaxima;
    m_dialogs.onExec([&barMaxima](QDialog &dialog) {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *bar = qobject_cast<DLXProgressBar *>(widget))
                barMaxima << bar->maximum();
        }
        // The user goes on without matching the file's systems.
        return qobject_cast<DLXIfcSystemSetting *>(&dialog) ? 1 : int(QDialog::Rejected);
    });
    const QString before = dumpTables(*m_project, {"ModelFile", "Building", "Floor", "EDO"});
    QString path = m_work.filePath("quiet.ifc");
    writeBytes(path, "ISO-10303-21;\n");
    QString name = "quiet";
    const int shownBefore = prompts().size();
    m_project->executeOperation(dlxop::ImportModel, {quint64(&path), quint64(&name), 0});
    DLXModelImport::setIntaker(nullptr);

    EXPECT_EQ(barMaxima, QList<int>{0});
    ASSERT_EQ(prompts().size(), shownBefore + 1);
    EXPECT_EQ(prompts().last(), "quiet.ifc could not be converted: nothing was imported.");
    EXPECT_EQ(dumpTables(*m_project, {"ModelFile", "Building", "Floor", "EDO"}), before);
    EXPECT_EQ(QDir(m_work.path()).entryList(QDir::Files), QStringList{"quiet.ifc"});
}

// The systems a user matches belong to the import: one that fails before its records are kept
// takes them away again, and leaves the project's other records and its unsaved mark as they
// were. The stand-in plug-in lists "Supply" and converts nothing; the duplex with a system on a
// wall converts, and its import is cancelled where its buildings are placed.
TEST_F(IfcImportTest, AnImportThatFailsAfterTheMatchingTakesBackItsSystems)
{
    DLXIntaker stub(QStringLiteral(LOFTWISE_STUB_INTAKER));
    struct Case
    {
        const char *label;
        DLXIntaker *intaker;
        std::function<QString()> file;
        QStringList says;
    };
    const Case cases[] = {
        {"a conversion the plug-in refuses",
         &stub,
         [this] {
             const QString path = m_work.filePath("plant.ifc");
             writeBytes(path, "ISO-10303-21;\n");
             return path;
         },
         {"plant.ifc could not be converted: nothing was imported."}},
        {"a package import cancelled at the building placement",
         nullptr,
         [this] {
             IfcCopy duplex(sample("duplex-revit.ifc"));
             const QString path = m_work.filePath("duplex-system.ifc");
             EXPECT_TRUE(duplex.addProperty("IFCWALLSTANDARDCASE", "机械", "系统类型", "送风 S1"));
             EXPECT_TRUE(duplex.save(path));
             addBuilding("B1", "B1"); // the placement is asked for
             return path;
         },
         {}},
    };
    const QStringList tables = QStringList(kImportTables) << "System";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QString path = c.file();
        m_project->commandLog(); // journals the pending edits, which a save takes
        m_project->clearCommandLog();
        const QString before = dumpTables(*m_project, tables);
        QStringList matched;
        int systemsAfterMatching = -1;
        m_dialogs.onExec([&](QDialog &dialog) {
            auto *systems = qobject_cast<DLXIfcSystemSetting *>(&dialog);
            if (!systems)
                return int(QDialog::Rejected);
            matched = matchEverySystem(*systems);
            systemsAfterMatching = table("System").recordCount();
            return systems->result();
        });
        const int systemsBefore = table("System").recordCount();
        const int promptsBefore = prompts().size();
        DLXModelImport::setIntaker(c.intaker);
        QString name = QFileInfo(path).baseName();
        m_project->executeOperation(dlxop::ImportModel, {quint64(&path), quint64(&name), 0});
        DLXModelImport::setIntaker(nullptr);

        ASSERT_FALSE(matched.isEmpty());
        EXPECT_EQ(systemsAfterMatching, systemsBefore + matched.size());
        EXPECT_EQ(prompts().mid(promptsBefore), c.says);
        EXPECT_EQ(dumpTables(*m_project, tables).toStdString(), before.toStdString());
        EXPECT_FALSE(m_project->hasUnsavedEdits());
    }
}

// Files whose only wall has a profile of polylines none of whose points resolves, picked at the
// import prompt: the program goes on and says why nothing was imported. The Revit file converts
// without that wall's body, which leaves its package without objects: the message names the file
// the user picked, not the package converted from it. Its twin that names no authoring
// application is refused as any such file.
TEST_F(IfcImportTest, AWallWhosePolylinesHaveNoPointsIsLeftOutWithTheProgramRunning)
{
    m_dialogs.onExec([](QDialog &dialog) {
        auto *matching = qobject_cast<DLXIfcSystemSetting *>(&dialog);
        if (!matching)
            return int(QDialog::Rejected);
        matching->slotSkip();
        return matching->result();
    });
    const QString before = dumpTables(*m_project, kImportTables);
    const std::pair<const char *, const char *> files[] = {
        {"ifc-polyline-without-points-revit.ifc",
         "ifc-polyline-without-points-revit.ifc holds no objects; nothing was imported."},
        {"ifc-polyline-without-points.ifc", "names no authoring application"}};
    for (const auto &[file, says] : files) {
        SCOPED_TRACE(file);
        const QString picked = sample(file);
        m_dialogs.onFileDialog([&](const XKQFileDialogRequest &) { return QStringList{picked}; });
        const int promptsBefore = prompts().size();
        m_module->addModelAction()->trigger();
        ASSERT_EQ(prompts().size(), promptsBefore + 1);
        EXPECT_TRUE(prompts().last().contains(says)) << prompts().last().toStdString();
        EXPECT_EQ(dumpTables(*m_project, kImportTables), before);
    }
}

TEST_F(IfcImportTest, AFullDiskDuringTheImportIsSaidAndChangesNothing)
{
    const QString path = sample("carwash-tekla.ifc");
    const QString before = dumpTables(*m_project, kImportTables);
    m_dialogs.onFileDialog([&](const XKQFileDialogRequest &) { return QStringList{path}; });
    {
        const datatest::FileSizeLimit full(16 * 1024);
        m_module->addModelAction()->trigger();
    }
    ASSERT_EQ(prompts().size(), 1) << messages().toStdString();
    EXPECT_TRUE(prompts().first().contains("carwash")) << prompts().first().toStdString();
    EXPECT_EQ(dumpTables(*m_project, kImportTables), before);
    EXPECT_TRUE(
        QDir(projectGeoFolderPath(m_project->projectId())).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(QDir(m_work.path()).entryList(QDir::Files), QStringList{"carwash-tekla.ifc"});

    // With room again the same file imports.
    m_module->addModelAction()->trigger();
    EXPECT_EQ(table("ModelFile").recordCount(), 1) << messages().toStdString();
}

} // namespace
