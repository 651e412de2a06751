// A user's journey through the model files of a project, driven through the X server on the
// built program (its Chinese texts): a model deleted from the model tree and imported again, a
// second model added into the same building, a model updated to a new revision and its
// revisions listed; a model file of many buildings matched by clicks into a list that scrolls,
// and one of towers the project has, whose matches the wheel over that list leaves as they are.
// Rows of the tree are found where a key put the selection (the highlight is what changed on the
// screen), so the journey does not depend on the tree's row heights; what the project keeps is
// read from its saved database with tvqtool.
#include "ProjectJourney.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>

#include <cstring>

namespace {

using namespace journey;

// The update dialog's and the revision window's titles.
const QString kUpdateModel = QStringLiteral("^更新模型$");
const QString kRevisions = QStringLiteral("的修订记录$");

// Places in the main window, from its layout: below the start page's buttons, where the recent
// projects show.
const QRect kRecentProjects(0, 70, 1600, 900);
// The model tree at the left (an empty place low in it takes the focus without selecting).
const QRect kModelTree(24, 140, 250, 800);
const QPoint kEmptyTreePlace(150, 900);

// The building matching dialog's "Upload" button, from the dialog's bottom right corner.
constexpr int kUploadFromRight = 138;
constexpr int kUploadFromBottom = 26;
// Its list of buildings: the first row's type combo from the dialog's top right corner, the list's
// scroll bar from the right, and the last row's name field (once scrolled to the end) from the
// bottom left corner.
const QPoint kFirstRowTypeFromTopRight(334, 108);
constexpr int kScrollBarFromRight = 33;
constexpr int kScrollBarFromTop = 250;
const QPoint kLastRowNameFromBottomLeft(120, 260);
// The size of the file of many buildings, in copies of the duplex (about 2.4 MB each), and the
// fewest buildings it must hold: a user met the list's faults from 17 on.
constexpr int kManyMegabytes = 50;
constexpr int kManyBuildings = 17;
// The towers of a generated file, and the notches of the wheel a user turned over the list of
// their rows.
constexpr int kTowers = 20;
constexpr int kWheelNotches = 15;

// A saved project's records, read through tvqtool's JSON form of its database.
class SavedRecords
{
public:
    explicit SavedRecords(const QString &database)
    {
        const QString json = database + QStringLiteral(".json");
        QProcess tool;
        tool.start(QStringLiteral(LOFTWISE_TVQTOOL), {QStringLiteral("to-json"), database, json});
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
            throw std::runtime_error("tvqtool cannot read " + database.toStdString() + ": " +
                                     tool.readAllStandardError().toStdString());
        QFile file(json);
        file.open(QIODevice::ReadOnly);
        collectTables(QJsonDocument::fromJson(file.readAll()).object());
    }

    // The values of `field` in the rows of `table` whose `key` is one of `keys` (all rows
    // without keys).
    QStringList values(const QString &table, const QString &field, const QString &key = {},
                       const QSet<QString> &keys = {}) const
    {
        QStringList found;
        for (const QJsonValue &row : m_tables.value(table)) {
            const QJsonObject values = row.toObject().value(QLatin1String("values")).toObject();
            if (key.isEmpty() || keys.contains(text(values.value(key))))
                found << text(values.value(field));
        }
        return found;
    }
    // The model files whose file name starts with `name`.
    QSet<QString> modelFilesNamed(const QString &name) const
    {
        const QStringList ids = values(QStringLiteral("ModelFile"), QStringLiteral("ModelFileID"));
        const QStringList names = values(QStringLiteral("ModelFile"), QStringLiteral("FileName"));
        QSet<QString> found;
        for (int i = 0; i < ids.size(); ++i) {
            if (names.value(i).startsWith(name))
                found.insert(ids[i]);
        }
        return found;
    }
    int count(const QString &table, const QString &key, const QSet<QString> &keys) const
    {
        return values(table, key, key, keys).size();
    }

private:
    static QString text(const QJsonValue &value)
    {
        return value.isDouble() ? QString::number(qint64(value.toDouble()))
                                : value.toVariant().toString();
    }
    void collectTables(const QJsonValue &value)
    {
        if (value.isArray()) {
            for (const QJsonValue &item : value.toArray())
                collectTables(item);
            return;
        }
        const QJsonObject object = value.toObject();
        if (object.contains(QLatin1String("records")) && object.contains(QLatin1String("name")))
            m_tables.insert(object.value(QLatin1String("name")).toString(),
                            object.value(QLatin1String("records")).toArray());
        for (const QJsonValue &child : object)
            collectTables(child);
    }

    QHash<QString, QJsonArray> m_tables;
};

// An exchange file of `count` towers "Tower 1", "Tower 2", ... in rows of five, each of two
// storeys at 0 and 3 m holding a block each: every tower's floors match every other's. Written
// as by Revit, whose files the importer converts.
QByteArray towersIfc(int count)
{
    QByteArray text =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition "
        "[CoordinationView]'),'2;1');\nFILE_NAME('towers.ifc','2026-01-01T00:00:00',"
        "(''),(''),'','','');\nFILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n"
        "#1=IFCPERSON($,'',$,$,$,$,$,$);\n#2=IFCORGANIZATION($,'Loftwise',$,$,$);\n"
        "#3=IFCPERSONANDORGANIZATION(#1,#2,$);\n"
        "#4=IFCAPPLICATION(#2,'2021','Autodesk Revit 2021','Revit');\n"
        "#5=IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$,0);\n"
        "#6=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n#7=IFCUNITASSIGNMENT((#6));\n"
        "#8=IFCCARTESIANPOINT((0.,0.,0.));\n#9=IFCAXIS2PLACEMENT3D(#8,$,$);\n"
        "#10=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#9,$);\n"
        "#11=IFCPROJECT('0000000000000000000011',#5,'Towers',$,$,$,$,(#10),#7);\n"
        "#12=IFCLOCALPLACEMENT($,#9);\n"
        "#13=IFCSITE('0000000000000000000013',#5,'Site',$,$,#12,$,$,.ELEMENT.,$,$,$,$,"
        "$);\n#14=IFCRELAGGREGATES('0000000000000000000014',#5,$,$,#11,(#13));\n"
        "#15=IFCDIRECTION((0.,0.,1.));\n"
        "#16=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,3.,3.);\n";
    const auto line = [&text](int id, const QString &entity) {
        text += QStringLiteral("#%1=%2;\n").arg(id).arg(entity).toUtf8();
    };
    const auto guid = [](int id) {
        return QStringLiteral("'%1'").arg(id, 22, 10, QLatin1Char('0'));
    };
    QStringList towers;
    for (int tower = 1; tower <= count; ++tower) {
        const int id = 100 * tower;
        towers << QStringLiteral("#%1").arg(id + 3);
        line(id, QStringLiteral("IFCCARTESIANPOINT((%1.,%2.,0.))")
                     .arg(5 * ((tower - 1) % 5))
                     .arg(5 * ((tower - 1) / 5)));
        line(id + 1, QStringLiteral("IFCAXIS2PLACEMENT3D(#%1,$,$)").arg(id));
        line(id + 2, QStringLiteral("IFCLOCALPLACEMENT(#12,#%1)").arg(id + 1));
        line(id + 3, QStringLiteral("IFCBUILDING(%1,#5,'Tower %2',$,$,#%3,$,$,.ELEMENT.,$,$,$)")
                         .arg(guid(id + 3))
                         .arg(tower)
                         .arg(id + 2));
        QStringList storeys;
        for (int level = 0; level < 2; ++level) {
            const int storey = id + 10 + 20 * level;
            storeys << QStringLiteral("#%1").arg(storey + 3);
            line(storey, QStringLiteral("IFCCARTESIANPOINT((0.,0.,%1.))").arg(3 * level));
            line(storey + 1, QStringLiteral("IFCAXIS2PLACEMENT3D(#%1,$,$)").arg(storey));
            line(storey + 2,
                 QStringLiteral("IFCLOCALPLACEMENT(#%1,#%2)").arg(id + 2).arg(storey + 1));
            line(storey + 3, QStringLiteral("IFCBUILDINGSTOREY(%1,#5,'Level %2',$,$,#%3,$,$,"
                                            ".ELEMENT.,%4.)")
                                 .arg(guid(storey + 3))
                                 .arg(level + 1)
                                 .arg(storey + 2)
                                 .arg(3 * level));
            line(storey + 4, QStringLiteral("IFCLOCALPLACEMENT(#%1,#9)").arg(storey + 2));
            line(storey + 5, QStringLiteral("IFCEXTRUDEDAREASOLID(#16,#9,#15,3.)"));
            line(storey + 6, QStringLiteral("IFCSHAPEREPRESENTATION(#10,'Body','SweptSolid',(#%1))")
                                 .arg(storey + 5));
            line(storey + 7,
                 QStringLiteral("IFCPRODUCTDEFINITIONSHAPE($,$,(#%1))").arg(storey + 6));
            line(storey + 8, QStringLiteral("IFCCOLUMN(%1,#5,'Block',$,$,#%2,#%3,$)")
                                 .arg(guid(storey + 8))
                                 .arg(storey + 4)
                                 .arg(storey + 7));
            line(storey + 9,
                 QStringLiteral("IFCRELCONTAINEDINSPATIALSTRUCTURE(%1,#5,$,$,(#%2),#%3)")
                     .arg(guid(storey + 9))
                     .arg(storey + 8)
                     .arg(storey + 3));
        }
        line(id + 60, QStringLiteral("IFCRELAGGREGATES(%1,#5,$,$,#%2,(%3))")
                          .arg(guid(id + 60))
                          .arg(id + 3)
                          .arg(storeys.join(QLatin1Char(','))));
    }
    line(100 * (count + 1), QStringLiteral("IFCRELAGGREGATES(%1,#5,$,$,#13,(%2))")
                                .arg(guid(100 * (count + 1)))
                                .arg(towers.join(QLatin1Char(','))));
    return text + "ENDSEC;\nEND-ISO-10303-21;\n";
}

QSet<QString> asSet(const QStringList &list)
{
    return QSet<QString>(list.cbegin(), list.cend());
}

class ModelFilesJourney : public ProjectJourney
{
protected:
    // A model through the browser's "Import Model": its path typed into the file dialog, the
    // system matching taken with its default button and, into a project with buildings, the
    // building matching uploaded as it guessed. Done once the view changed.
    void importModel(const QString &path, bool withBuildingMatching, const QString &stage)
    {
        const QImage before = driver.stillScreen();
        pickModel(path, stage);
        if (withBuildingMatching)
            upload(stage + QStringLiteral("-building-matching"));
        const QRect view = windowArea(kViewArea);
        driver.waitUntil(
            [&] {
                return PictureComparison(before, driver.grabScreen(), view).differingShare() >
                       kModelShare;
            },
            QStringLiteral("the model drawn in the view"), kImport);
        driver.screenshot(stage + QStringLiteral("-imported"));
    }

    // An import done without a drawing to wait for: its row in the tree, over what `before`
    // showed, and no window of its own left.
    void waitForTheModelFileInTheTree(const QImage &before, const QString &stage)
    {
        const QRect tree = windowArea(kModelTree);
        driver.waitUntil(
            [&] {
                return driver.shownWindowTitles().size() == 1 &&
                       PictureComparison(before, driver.grabScreen(), tree).differingPixels() > 0;
            },
            QStringLiteral("the model file in the tree, alone"), kImport);
        driver.screenshot(stage);
    }

    // A file of `count` towers (towersIfc) in the home folder.
    QString writeTowers(const QString &name, int count)
    {
        const QString path = driver.homeFolder() + QLatin1Char('/') + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(towersIfc(count)) < 0)
            driver.fail(QStringLiteral("cannot write ") + path);
        return path;
    }

    // A model file picked into a project with buildings: its building matching dialog, active,
    // pictured as it first shows.
    Window pickIntoTheMatching(const QString &path, const QString &stage)
    {
        pickModel(path, stage);
        const Window dialog = driver.waitForWindow(kBuildingMatching, kImport);
        driver.activate(dialog);
        driver.screenshot(stage + QStringLiteral("-building-matching"));
        return dialog;
    }
    // The first row's type list opened by a click, pictured, and `keys` choose from it.
    void chooseTheFirstRowsType(Window dialog, const QString &keys, const QString &stage)
    {
        const QImage before = driver.stillScreen();
        driver.clickAt(dialog,
                       QPoint(driver.geometry(dialog).width() - kFirstRowTypeFromTopRight.x(),
                              kFirstRowTypeFromTopRight.y()));
        driver.waitForChange(QRect(QPoint(0, 0), before.size()), before,
                             QStringLiteral("the first row's type list"), kReaction);
        driver.screenshot(stage);
        driver.key(keys);
    }

    // The building matching dialog's "Upload", at its bottom right (Return would show the
    // focused row's floor details).
    void upload(const QString &stage)
    {
        const Window dialog = driver.waitForWindow(kBuildingMatching, kImport);
        driver.activate(dialog);
        driver.screenshot(stage);
        const QRect area = driver.geometry(dialog);
        driver.clickAt(dialog,
                       QPoint(area.width() - kUploadFromRight, area.height() - kUploadFromBottom));
        driver.waitForNoWindow(kBuildingMatching, kReaction);
    }

    // The recent project's tile is what the start page shows more than at the program's start.
    void reopenFromTheRecentTile(const QImage &withTile)
    {
        const QRect recent = windowArea(kRecentProjects);
        const PictureComparison tile(startPage, withTile, recent);
        const std::optional<QPoint> first = tile.differingPixelNearest(recent.topLeft());
        const std::optional<QPoint> last = tile.differingPixelNearest(recent.bottomRight());
        ASSERT_TRUE(first && last) << "no recent project's tile on the start page";
        clickOnScreen((*first + *last) / 2);
        driver.waitUntil(
            [&] {
                return PictureComparison(emptyView, driver.grabScreen(), windowArea(kViewArea))
                           .differingShare() > kModelShare;
            },
            QStringLiteral("the reopened project's model drawn"), kImport);
        driver.screenshot(QStringLiteral("reopened"));
    }

    // The tree takes the focus at an empty place; `keys` move the selection to a row, which is
    // where the screen changed. Returns a point of that row, on the screen.
    QPoint selectTreeRow(const QString &keys)
    {
        const QImage before = driver.stillScreen();
        click(kEmptyTreePlace);
        driver.key(keys);
        const QRect tree = windowArea(kModelTree);
        const QImage after =
            driver.waitForChange(tree, before, QStringLiteral("a row selected"), kReaction);
        const std::optional<QPoint> row =
            PictureComparison(before, after, tree)
                .differingPixelNearest(tree.topLeft() + QPoint(120, 0));
        if (!row)
            driver.fail(QStringLiteral("no selected row in the model tree"));
        return *row;
    }
    // The context menu of a model file's row, and one of its entries by keys.
    void chooseFromRowMenu(QPoint row, const QString &keys, const QString &stage)
    {
        const QImage before = driver.stillScreen();
        clickOnScreen(row, 3);
        driver.waitForChange(QRect(row, QSize(200, 60)), before, QStringLiteral("the row's menu"),
                             kReaction);
        driver.screenshot(stage);
        driver.key(keys);
    }

    // A file of renumbered copies of the sample, `megabytes` large, made by ifcreplicate beside
    // it; `buildings` tells how many buildings it holds.
    QString replicated(const QString &sample, int megabytes, int &buildings)
    {
        const QString path = QFileInfo(sample).path() + QStringLiteral("/many.ifc");
        if (QProcess::execute(QStringLiteral(LOFTWISE_IFCREPLICATE),
                              {sample, path, QString::number(megabytes)}) != 0)
            driver.fail(QStringLiteral("ifcreplicate cannot copy ") + sample);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        buildings = file.readAll().count("IFCBUILDING(");
        return path;
    }

    QString savedDatabase()
    {
        QDirIterator found(driver.homeFolder(), {QStringLiteral("DLXProjectTemplate.TVQ")},
                           QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        if (!found.hasNext())
            driver.fail(QStringLiteral("no saved project database in the home folder"));
        return found.next();
    }
};

TEST_F(ModelFilesJourney, DeletesImportsAgainAddsUpdatesAndListsRevisions)
{
    const QString duplex =
        driver.copyIntoHome(QStringLiteral(LOFTWISE_IFC_SAMPLES "/duplex-revit.ifc"));
    const QString carwash =
        driver.copyIntoHome(QStringLiteral(LOFTWISE_IFC_SAMPLES "/carwash-tekla.ifc"));
    // The duplex with one wall renamed, as its next revision.
    const QString changed = driver.homeFolder() + QStringLiteral("/duplex-changed.ifc");
    {
        QFile source(duplex);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray text = source.readAll();
        const QByteArray wall("Basic Wall:Interior - Partition (92mm Stud):138584");
        ASSERT_TRUE(text.contains(wall));
        text.replace(wall, "Renamed Partition:138584");
        QFile target(changed);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(text);
    }

    startAtTheStartPage();
    createProjectAndDeclineTheImport();
    importModel(duplex, false, QStringLiteral("duplex"));
    saveProject(QStringLiteral("saved"), true, kImport);
    const SavedRecords first(savedDatabase());
    const QSet<QString> deletedFile =
        asSet(first.values(QStringLiteral("ModelFile"), QStringLiteral("ModelFileID")));
    ASSERT_EQ(deletedFile.size(), 1);
    const QSet<QString> deletedRevisions = asSet(
        first.values(QStringLiteral("ModelFileRevision"), QStringLiteral("ModelFileRevisionID"),
                     QStringLiteral("ModelFileID"), deletedFile));
    EXPECT_FALSE(deletedRevisions.isEmpty());
    EXPECT_GT(first.count(QStringLiteral("EDO"), QStringLiteral("ChunkID"), deletedRevisions), 0);

    closeTheProject(QStringLiteral("start-page-with-tile"));
    reopenFromTheRecentTile(driver.stillScreen());

    // Delete: the model file's row chosen, its menu seen, the tool bar's "Delete Model"
    // confirmed; the tree is as empty as a new project's.
    const QPoint firstRow = selectTreeRow(QStringLiteral("Down"));
    chooseFromRowMenu(firstRow, QStringLiteral("Escape"), QStringLiteral("row-menu"));
    click(kDeleteModelButton);
    answerDialog(kConfirm, QString(), QStringLiteral("y"), QStringLiteral("delete-confirm"),
                 kImport);
    driver.waitForPicture(windowArea(kModelTree), emptyView,
                          QStringLiteral("the deleted model's row gone"), kImport);
    driver.screenshot(QStringLiteral("deleted"));

    importModel(duplex, true, QStringLiteral("duplex-again"));
    importModel(carwash, true, QStringLiteral("carwash"));
    // Each model file's rows opened whole in turn (asterisk), then closed (Left).
    const QPoint duplexRow = selectTreeRow(QStringLiteral("Down"));
    driver.key(QStringLiteral("asterisk"));
    driver.screenshot(QStringLiteral("duplex-rows"));
    driver.key(QStringLiteral("Left Down asterisk"));
    driver.screenshot(QStringLiteral("carwash-rows"));
    driver.key(QStringLiteral("Left"));
    saveProject(QStringLiteral("saved-two-models"), false);
    const SavedRecords second(savedDatabase());
    const QSet<QString> duplexFile = second.modelFilesNamed(QStringLiteral("duplex-revit"));
    ASSERT_EQ(duplexFile.size(), 1);
    const QSet<QString> replacedRevisions = asSet(
        second.values(QStringLiteral("ModelFileRevision"), QStringLiteral("ModelFileRevisionID"),
                      QStringLiteral("ModelFileID"), duplexFile));

    // Update: the duplex's row menu, "Update Model...", the changed file picked through the
    // dialog's "..." (the tree has the focus, "..." is three back), then OK.
    chooseFromRowMenu(duplexRow, QStringLiteral("Down Return"), QStringLiteral("update-menu"));
    const Window update = driver.waitForWindow(kUpdateModel, kReaction);
    driver.activate(update);
    driver.screenshot(QStringLiteral("update-dialog"));
    driver.key(QStringLiteral("shift+Tab shift+Tab shift+Tab space"));
    driver.waitUntil([&] { return driver.windows(kUpdateModel).size() > 1; },
                     QStringLiteral("the update's file dialog"), kReaction);
    driver.type(changed);
    driver.screenshot(QStringLiteral("update-picked"));
    driver.key(QStringLiteral("Return"));
    driver.waitUntil([&] { return driver.windows(kUpdateModel).size() == 1; },
                     QStringLiteral("the update's file dialog to go"), kReaction);
    driver.key(QStringLiteral("Tab space"));
    if (driver.isShown(kSystemMatching))
        answerDialog(kSystemMatching, QString(), QStringLiteral("Return"),
                     QStringLiteral("update-system-matching"), kImport);
    driver.screenshot(QStringLiteral("updated"));
    driver.activate(update);
    driver.key(QStringLiteral("Escape"));
    driver.waitForNoWindow(kUpdateModel, kImport);

    chooseFromRowMenu(duplexRow, QStringLiteral("Down Down Return"),
                      QStringLiteral("revisions-menu"));
    const Window revisions = driver.waitForWindow(kRevisions, kReaction);
    driver.activate(revisions);
    driver.screenshot(QStringLiteral("revisions"));
    // Escape closes it, as it ends a dialog.
    driver.key(QStringLiteral("Escape"));
    driver.waitForNoWindow(kRevisions, kReaction);

    saveProject(QStringLiteral("saved-updated"), false);
    closeTheProject(QStringLiteral("closed"));

    // Nothing of the deleted model file, nor of the replaced revision's objects, is left.
    const SavedRecords last(savedDatabase());
    for (const char *table : {"ModelFile", "ModelFileRevision", "ModelFileBuilding"})
        EXPECT_EQ(last.count(QLatin1String(table), QStringLiteral("ModelFileID"), deletedFile), 0)
            << table;
    const std::pair<const char *, const char *> byRevision[] = {
        {"ModelFileFloor", "ModelFileRevisionID"},
        {"ModelFileSpecialty", "ModelFileRevisionID"},
        {"EDO", "ChunkID"},
        {"AxisEdo", "ChunkID"}};
    for (const auto &[table, key] : byRevision) {
        EXPECT_EQ(last.count(QLatin1String(table), QLatin1String(key), deletedRevisions), 0)
            << table;
        EXPECT_EQ(last.count(QLatin1String(table), QLatin1String(key), replacedRevisions), 0)
            << table;
    }
    // The updated model file lists both revisions, and its objects are the new one's.
    const QSet<QString> duplexRevisions = asSet(
        last.values(QStringLiteral("ModelFileRevision"), QStringLiteral("ModelFileRevisionID"),
                    QStringLiteral("ModelFileID"), duplexFile));
    EXPECT_EQ(duplexRevisions.size(), 2);
    EXPECT_GT(last.count(QStringLiteral("EDO"), QStringLiteral("ChunkID"),
                         duplexRevisions - replacedRevisions),
              0);
}

// Copies of the duplex into a project that has the duplex's building: the matching dialog lists
// them in rows that keep their height in a list that scrolls, offers each new building a free
// name, and takes clicks into its rows: the first, matched, row is set to Ignore through its type
// combo, the last is renamed in its name field after the list was scrolled to its end.
TEST_F(ModelFilesJourney, MatchesManyBuildingsByClicksInAListThatScrolls)
{
    const QString duplex =
        driver.copyIntoHome(QStringLiteral(LOFTWISE_IFC_SAMPLES "/duplex-revit.ifc"));
    int buildings = 0;
    const QString many = replicated(duplex, kManyMegabytes, buildings);
    ASSERT_GE(buildings, kManyBuildings);

    startAtTheStartPage();
    createProjectAndDeclineTheImport();
    importModel(duplex, false, QStringLiteral("duplex"));
    const QImage withDuplex = driver.stillScreen();
    const Window dialog = pickIntoTheMatching(many, QStringLiteral("many"));
    const QSize size = driver.geometry(dialog).size();
    chooseTheFirstRowsType(dialog, QStringLiteral("Home Return"),
                           QStringLiteral("many-first-row-types"));

    const QImage top = driver.screenshot(QStringLiteral("many-first-row-ignored"));
    for (int notch = 0; notch < 3 * buildings; ++notch)
        driver.clickAt(dialog, QPoint(size.width() - kScrollBarFromRight, kScrollBarFromTop), 5);
    driver.waitForChange(QRect(QPoint(0, 0), top.size()), top, QStringLiteral("the list scrolled"),
                         kReaction);
    driver.screenshot(QStringLiteral("many-scrolled"));
    driver.clickAt(dialog, QPoint(kLastRowNameFromBottomLeft.x(),
                                  size.height() - kLastRowNameFromBottomLeft.y()));
    driver.key(QStringLiteral("ctrl+a"));
    driver.type(QStringLiteral("Annex"));
    driver.screenshot(QStringLiteral("many-last-row-renamed"));

    driver.clickAt(dialog,
                   QPoint(size.width() - kUploadFromRight, size.height() - kUploadFromBottom));
    driver.waitForNoWindow(kBuildingMatching, kImport);
    waitForTheModelFileInTheTree(withDuplex, QStringLiteral("many-imported"));
    saveProject(QStringLiteral("many-saved"), true, kImport);

    // The duplex's building, and a new building for each copy but the ignored first one: under
    // the offered names, the last one under the typed one.
    QStringList expected = {QStringLiteral("Building")};
    for (int copy = 2; copy < buildings; ++copy)
        expected << QStringLiteral("Building (%1)").arg(copy);
    expected << QStringLiteral("Annex");
    QStringList names =
        SavedRecords(savedDatabase()).values(QStringLiteral("Building"), QStringLiteral("Name"));
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
}

// Twenty towers into a project that has them: each row is matched to its own tower, and any
// tower would match any row. The first row turned to New is offered a free name; the wheel
// turned over the type column, lower down, scrolls the list and changes no row. The project
// then ties the second model file to the towers its rows showed.
TEST_F(ModelFilesJourney, KeepsTheMatchedTowersWhileTheWheelScrollsTheList)
{
    const QString towers = writeTowers(QStringLiteral("towers.ifc"), kTowers);
    const QString again = writeTowers(QStringLiteral("towers-again.ifc"), kTowers);

    startAtTheStartPage();
    createProjectAndDeclineTheImport();
    const QImage empty = driver.stillScreen();
    pickModel(towers, QStringLiteral("towers"));
    waitForTheModelFileInTheTree(empty, QStringLiteral("towers-imported"));

    const QImage withTowers = driver.stillScreen();
    const Window dialog = pickIntoTheMatching(again, QStringLiteral("towers-again"));
    const int typeColumn = driver.geometry(dialog).width() - kFirstRowTypeFromTopRight.x();
    // "New" is the second entry of the type list.
    chooseTheFirstRowsType(dialog, QStringLiteral("Home Down Return"),
                           QStringLiteral("towers-first-row-types"));
    const QImage renamed = driver.screenshot(QStringLiteral("towers-first-row-new"));
    for (int notch = 0; notch < kWheelNotches; ++notch)
        driver.clickAt(dialog, QPoint(typeColumn, kScrollBarFromTop), 5);
    driver.waitForChange(QRect(QPoint(0, 0), renamed.size()), renamed,
                         QStringLiteral("the list scrolled"), kReaction);
    driver.screenshot(QStringLiteral("towers-wheeled"));

    upload(QStringLiteral("towers-upload"));
    waitForTheModelFileInTheTree(withTowers, QStringLiteral("towers-again-imported"));
    saveProject(QStringLiteral("towers-saved"), true, kImport);

    // The towers and one new building named after the tower the first row showed; the second
    // model file is tied to every tower but that one, and to the new building.
    const SavedRecords saved(savedDatabase());
    const QStringList ids = saved.values(QStringLiteral("Building"), QStringLiteral("BuildingID"));
    const QStringList names = saved.values(QStringLiteral("Building"), QStringLiteral("Name"));
    QStringList towerNames;
    for (int tower = 1; tower <= kTowers; ++tower)
        towerNames << QStringLiteral("Tower %1").arg(tower);
    QStringList created = names;
    for (const QString &tower : towerNames)
        created.removeOne(tower);
    ASSERT_EQ(created.size(), 1) << created.join(QStringLiteral(", ")).toStdString();
    const QString newName = created.first();
    const int turnedNew =
        towerNames.indexOf(newName.left(newName.size() - int(std::strlen(" (2)"))));
    ASSERT_GE(turnedNew, 0) << newName.toStdString();
    EXPECT_TRUE(newName.endsWith(QStringLiteral(" (2)"))) << newName.toStdString();
    QStringList expected = towerNames;
    expected[turnedNew] = newName;
    QStringList tied;
    for (const QString &id : saved.values(
             QStringLiteral("ModelFileBuilding"), QStringLiteral("BuildingID"),
             QStringLiteral("ModelFileID"), saved.modelFilesNamed(QStringLiteral("towers-again"))))
        tied << names.value(ids.indexOf(id));
    tied.sort();
    expected.sort();
    EXPECT_EQ(tied.join(QStringLiteral(", ")).toStdString(),
              expected.join(QStringLiteral(", ")).toStdString());
}

} // namespace
