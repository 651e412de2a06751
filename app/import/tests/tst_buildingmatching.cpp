// Where a model file's buildings go: the rows of the automatic matching dialog guess a project
// building whose floors lie at the same elevations (else a new building), check the names of
// new buildings, and the dialog's Upload creates, ties and drops buildings.
#include "DLXAddModelDLG.h"
#include "DLXAutoMatchBuildingDlg.h"
#include "DLXFileBuildingDetail.h"
#include "ImportTestSupport.h"
#include "WheelTurn.h"

#include "TVQRecordList.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace importtest;

namespace {

// Builds one building of a model file for the dialogs to place. Floor ids follow from the building
// id, id * 100 + 1 upwards, so building 2 with three levels gets floors 201, 202 and 203; the
// upload tests look these numbers up in the floor map. Fewer than a hundred levels per building
// keep the ids of neighbouring buildings apart.
DLXFileBuilding fileBuildingAt(quint64 id, const QString &name, const std::vector<double> &levels)
{
    DLXFileBuilding building;
    building.fileBuildingId = id;
    building.name = name;
    quint64 floorId = id * 100;
    for (const double level : levels) {
        DLXFileFloor floor;
        floor.id = ++floorId;
        floor.name = QStringLiteral("F%1").arg(level);
        // Both elevations get the same value, so a test gives the same result whichever elevation
        // system its dialog compares by.
        floor.architecturalElevation = level;
        floor.structuralElevation = level;
        floor.height = 3.0;
        // An exact comparison is enough here, as the levels are literals: a floor is first when
        // its level is written as 0.0. A building listed without that level, such as {3.0, 3.005},
        // has no first floor.
        floor.isFirst = level == 0.0;
        building.floors.append(floor);
    }
    return building;
}

// The rows' types, as they read.
std::string shownTypes(const DLXAutoMatchBuildingDlg &dialog)
{
    // The texts are joined into one std::string so that a failed comparison prints them readably,
    // and one comparison covers the number of rows, their order and what each shows.
    QStringList shown;
    for (const DLXFileBuildingDetail *row : dialog.rows())
        shown << row->typeCombo()->currentText();
    return shown.join(QStringLiteral(", ")).toStdString();
}

// Fixture for both matching dialogs and for a single row on its own. The helpers write straight to
// the project's Building and Floor tables, and the tests compare by elevation, so a test decides
// what matches through the levels it passes.
class BuildingMatchingTest : public ProjectFixture
{
protected:
    // A project building with floors at the elevations (both systems).
    TVQRecord addBuildingWithFloors(const QString &name, const std::vector<double> &levels)
    {
        // The returned record stays tied to its table row: the tests write further fields through
        // it, const or not, and the dialogs see them.
        const TVQRecord building = addBuilding(name, name.left(1));
        int order = 0;
        for (const double level : levels) {
            const TVQRecord floor =
                addFloor(building, QStringLiteral("L%1").arg(order), 3, order, 3.0);
            // The elevations are written after the floor exists, into both fields, because the
            // levels of a test are free values such as 3.011 that need not follow from the floor's
            // order and its height of 3.0.
            floor.setAsFloat(QStringLiteral("BuildingElevation"), level);
            floor.setAsFloat(QStringLiteral("StructureElevation"), level);
            ++order;
        }
        return building;
    }
    // A project of only these buildings, each with floors at 0 and 3.
    void projectOfBuildings(const QStringList &names)
    {
        // The fixture's own rows and those of an earlier case would otherwise offer extra
        // buildings to match and take up names, which changes both the guesses and the "(n)"
        // numbers the tests expect.
        table("Floor").clear();
        table("Building").clear();
        for (const QString &name : names)
            addBuildingWithFloors(name, {0.0, 3.0});
    }
    QList<quint64> floorIdsOf(const TVQRecord &building) const
    {
        QList<quint64> ids;
        // The ids come from the table at the time of the call, so after an upload they include the
        // floors the upload has just created.
        const TVQRecordList floors = table("Floor").selectRecords(
            QStringLiteral("BuildingID = %1").arg(building.uniqueId()));
        for (int i = 0; i < floors.count(); ++i)
            ids << floors.record(i).uniqueId();
        return ids;
    }

    // Copies the project's buildings and floors into the map that a row takes when a test builds
    // it without a dialog. Later changes to the tables do not reach the copy, so it has to be
    // taken after the buildings are added.
    DLXProjectBuildingMap snapshot() const;
};

// Pins the floor tolerance of a row from both sides: a gap of 0.009 still pairs, one of 0.011 does
// not. The matching cases use the name "Annex" against a project building "Existing", so the
// floors alone decide there.
TEST_F(BuildingMatchingTest, ARowGuessesAMatchingBuildingElseANewOne)
{
    const struct
    {
        const char *what;
        const char *fileName;
        std::vector<double> fileFloors;
        std::vector<double> projectFloors;
        // The expected match type, which is not the same as the entry chosen in the type combo: a
        // row set to New with an unusable name reports NotReady.
        int type;
        const char *status;
        const char *shownName;
    } cases[] = {
        {"3.009 pairs with 3.000",
         "Annex",
         {0.0, 3.0},
         {0.0, 3.009},
         DLXFileBuildingDetail::Match,
         "Match",
         "Annex"},
        {"3.011 does not",
         "Annex",
         {0.0, 3.0},
         {0.0, 3.011},
         DLXFileBuildingDetail::New,
         "",
         "Annex"},
        {"a new building under a used name gets the next free one",
         "Existing",
         {0.0, 3.0},
         {0.0, 3.011},
         DLXFileBuildingDetail::New,
         "",
         "Existing (2)"},
        {"no floors match any building",
         "Annex",
         {},
         {7.0},
         DLXFileBuildingDetail::Match,
         "Match",
         "Annex"},
        {"two file floors on one project floor",
         "Annex",
         {3.0, 3.005},
         {3.002},
         DLXFileBuildingDetail::Match,
         "Match",
         "Annex"},
    };
    // Two cases sit at the edges of the rule. A file building without floors has nothing that
    // fails to pair, so it matches even a building at 7.0. And floors at 3.0 and 3.005 both lie
    // within the tolerance of the one project floor at 3.002, so two file floors may share a
    // project floor.
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        table("Floor").clear();
        table("Building").clear();
        addBuildingWithFloors("Existing", entry.projectFloors);
        const DLXProjectBuildingMap buildings = snapshot();
        DLXFileBuilding file = fileBuildingAt(1, entry.fileName, entry.fileFloors);
        // The row works on the caller's objects through these pointers: it writes the name it
        // offers back into the file building. Both the file building and the snapshot must
        // therefore outlive the row.
        DLXFileBuildingDetail row(m_project.get(), StructuralElevation, &file, &buildings);
        EXPECT_EQ(row.matchType(), entry.type);
        EXPECT_EQ(row.statusLabel()->text(), QString::fromUtf8(entry.status));
        EXPECT_EQ(row.nameEdit()->text(), QString::fromUtf8(entry.shownName));
        // Entry 1 of the type combo is New. The name can be edited for that entry alone, since a
        // matched or ignored building needs no new name.
        EXPECT_EQ(row.nameEdit()->isEnabled(), row.typeCombo()->currentIndex() == 1);
        DLXFloorMap pairs;
        row.copyFloorMatches(pairs);
        // The pairs are keyed by file floor, so the case of two file floors on one project floor
        // yields two pairs, not one. A new building yields none, as its floors have no partners
        // yet.
        EXPECT_EQ(pairs.size(),
                  entry.type == DLXFileBuildingDetail::Match ? int(entry.fileFloors.size()) : 0);
    }
}

// Drives one row through a series of typed names. It starts as New because 3.0 and 3.011 lie too
// far apart, and since "Existing" is taken it is offered "Existing (2)", which also lands in the
// file building at once.
TEST_F(BuildingMatchingTest, ANewBuildingNeedsAnUnusedNameQuotesAndAll)
{
    addBuildingWithFloors("Existing", {0.0, 3.011});
    addBuildingWithFloors("O'Brien", {50.0});
    const DLXProjectBuildingMap buildings = snapshot();
    DLXFileBuilding file = fileBuildingAt(1, "Existing", {0.0, 3.0});
    DLXFileBuildingDetail row(m_project.get(), StructuralElevation, &file, &buildings);
    int readinessChecks = 0;
    // Connected after the row is built, so signals from its construction are not counted; what is
    // counted later comes from the typed names.
    QObject::connect(&row, &DLXFileBuildingDetail::sigNeedCheckReady,
                     [&readinessChecks] { ++readinessChecks; });
    ASSERT_EQ(row.matchType(), DLXFileBuildingDetail::New);
    EXPECT_EQ(file.name, "Existing (2)");

    // The names are set in turn on the same row, and each differs from the one before it. That
    // matters for the signal count below, as a line edit reports no change when it is given the
    // text it already holds.
    const struct
    {
        QString name;
        int type;
        QString status;
    } names[] = {
        {"Annex", DLXFileBuildingDetail::New, ""},
        {"", DLXFileBuildingDetail::NotReady, "Empty name."},
        {"O'Brien", DLXFileBuildingDetail::NotReady, "Name used."},
        // Unquoted, this would be a filter every building passes.
        {"x' or Name <> '", DLXFileBuildingDetail::New, ""},
    };
    for (const auto &entry : names) {
        SCOPED_TRACE(entry.name.toStdString());
        row.nameEdit()->setText(entry.name);
        EXPECT_EQ(row.matchType(), entry.type);
        EXPECT_EQ(row.statusLabel()->text(), entry.status);
    }
    // The name arrives with its quotes unaltered; whatever escaping the check needs for its filter
    // must not leak into the stored name.
    EXPECT_EQ(file.name, "x' or Name <> '");
    // One signal for each of the four names, accepted or not: a name that turns out to be unusable
    // must make the dialog check again too. A name added to the table raises this number.
    EXPECT_EQ(readinessChecks, 4);

    // A failed match, then Ignore: ready, nothing said.
    row.typeCombo()->setCurrentIndex(2);
    // Entry 2 is the first project building. Whichever of the two stands there, its floors do not
    // fit the file's 0.0 and 3.0: one has 3.011, the other only 50.0.
    EXPECT_EQ(row.matchType(), DLXFileBuildingDetail::NotReady);
    EXPECT_EQ(row.statusLabel()->text(), "Not match");
    row.typeCombo()->setCurrentIndex(0);
    EXPECT_EQ(row.matchType(), DLXFileBuildingDetail::Ignore);
    EXPECT_TRUE(row.statusLabel()->text().isEmpty());
}

// Goes through the Building table and collects the floors of each record by its BuildingID. The
// entry is created before the floors are read, so a building without floors is still in the map,
// with an empty list.
DLXProjectBuildingMap BuildingMatchingTest::snapshot() const
{
    DLXProjectBuildingMap buildings;
    const TVQTable records = table("Building");
    for (int i = 0; i < records.recordCount(); ++i) {
        const TVQRecord record = records.record(i);
        // A reference into the map: the name and the floors that follow are filled in place,
        // without a second lookup or a copy back.
        DLXProjectBuilding &building = buildings[record.uniqueId()];
        building.name = record.asString("Name");
        const TVQRecordList floors =
            table("Floor").selectRecords(QStringLiteral("BuildingID = %1").arg(record.uniqueId()));
        for (int k = 0; k < floors.count(); ++k) {
            DLXProjectFloor floor;
            floor.id = floors.record(k).uniqueId();
            floor.architecturalElevation = floors.record(k).asFloat("BuildingElevation");
            floor.structuralElevation = floors.record(k).asFloat("StructureElevation");
            building.floors.append(floor);
        }
    }
    return buildings;
}

// Walks the dialog's status through its states: nothing to upload, ready, a name clash between
// rows, a row that is not ready itself, and all ignored. The order of the steps matters, as each
// starts from the state the previous one left.
TEST_F(BuildingMatchingTest, TheDialogIsReadyOnlyWhenEveryRowIsAndNotAllAreIgnored)
{
    addBuildingWithFloors("Existing", {0.0, 3.0});
    DLXFloorMap floorMap;
    {
        // With no buildings at all there are no rows, and the dialog treats this like a file whose
        // buildings are all ignored: the upload stays disabled.
        DLXFileBuildingMap none;
        DLXAutoMatchBuildingDlg dialog(nullptr, m_project.get(), 2, none, floorMap, "empty.ikat");
        EXPECT_TRUE(dialog.rows().isEmpty());
        EXPECT_EQ(dialog.statusLabel()->text(), "All buildings are ignored");
        EXPECT_FALSE(dialog.uploadButton()->isEnabled());
        EXPECT_EQ(dialog.pages()->currentIndex(), 1);
    }
    // Two rows that each pass the name check with one name would make two buildings of it.
    DLXFileBuildingMap twins;
    // Levels 20 and 40 are far from the project's 0 and 3, so both rows start as New. The dialog
    // has already given the second one a name of its own, which is why it begins ready despite the
    // equal names.
    twins.insert(1, fileBuildingAt(1, "Annex", {20.0}));
    twins.insert(2, fileBuildingAt(2, "Annex", {40.0}));
    DLXAutoMatchBuildingDlg dialog(nullptr, m_project.get(), 0, twins, floorMap, "twins.ikat");
    EXPECT_EQ(dialog.elevationSystem(), StructuralElevation);
    EXPECT_EQ(dialog.statusLabel()->text(), "Ready to be uploaded.");
    // Typing the first row's name into the second creates a clash that neither row can see by
    // itself, because no project building is called "Annex". Only the dialog, which knows all
    // rows, can refuse it.
    dialog.rows()[1]->nameEdit()->setText("Annex");
    EXPECT_EQ(dialog.statusLabel()->text(), "Name used.");
    EXPECT_FALSE(dialog.uploadButton()->isEnabled());
    dialog.rows()[1]->nameEdit()->setText("Annex 2");
    EXPECT_EQ(dialog.statusLabel()->text(), "Ready to be uploaded.");
    EXPECT_TRUE(dialog.uploadButton()->isEnabled());
    // Here the project already has the name, so the row's own check fails and the dialog reports
    // an unready building instead of a clash between rows.
    dialog.rows()[1]->nameEdit()->setText("Existing");
    EXPECT_EQ(dialog.statusLabel()->text(), "Some building isn't ready.");
    dialog.rows()[0]->typeCombo()->setCurrentIndex(0);
    dialog.rows()[1]->typeCombo()->setCurrentIndex(0);
    EXPECT_EQ(dialog.statusLabel()->text(), "All buildings are ignored");
}

// The first guess of each row as the dialog shows it: a building of the file's own name before
// any other whose floors match, and a project building offered to one row only.
TEST_F(BuildingMatchingTest, TheDialogGuessesTheSameNameFirstAndEachBuildingOnce)
{
    struct Building
    {
        const char *name;
        std::vector<double> floors;
    };
    // Both buildings have the same floors, so the elevations cannot tell them apart and the name
    // or the order of the rows has to decide.
    const std::vector<Building> northAndSouth = {{"North", {0.0, 3.0}}, {"South", {0.0, 3.0}}};
    const struct
    {
        const char *what;
        std::vector<Building> project;
        std::vector<Building> file;
        QStringList guesses;
    } cases[] = {
        {"a file building on its namesake", northAndSouth, {{"South", {0.0, 3.0}}}, {"South"}},
        {"two file buildings, one project building",
         {{"North", {0.0, 3.0}}},
         {{"Left", {0.0, 3.0}}, {"Right", {0.0, 3.0}}},
         {"North", "New"}},
        {"a namesake later in the file keeps its building",
         northAndSouth,
         {{"Annex", {0.0, 3.0}}, {"North", {0.0, 3.0}}},
         {"South", "North"}},
        {"a namesake whose floors differ is passed over",
         {{"North", {0.0, 3.0}}, {"East", {0.0, 6.0}}},
         {{"North", {0.0, 6.0}}},
         {"East"}},
        {"the same name twice",
         northAndSouth,
         {{"North", {0.0, 3.0}}, {"North", {0.0, 3.0}}},
         {"North", "South"}},
    };
    // In the third case "Annex" comes first and would fit "North" by its floors, but the row named
    // "North" has the prior claim, which leaves "South" for "Annex". In the fourth, the project's
    // "North" has 3.0 where the file has 6.0, so "East" is taken on its floors.
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        table("Floor").clear();
        table("Building").clear();
        for (const Building &building : entry.project)
            addBuildingWithFloors(QString::fromUtf8(building.name), building.floors);
        DLXFileBuildingMap buildings;
        quint64 id = 0;
        for (const Building &building : entry.file) {
            ++id;
            buildings.insert(id,
                             fileBuildingAt(id, QString::fromUtf8(building.name), building.floors));
        }
        DLXFloorMap floorMap;
        DLXAutoMatchBuildingDlg dialog(nullptr, m_project.get(), 2, buildings, floorMap,
                                       "guess.ikat");
        QStringList shown;
        // The type combo shows the name of the matched project building, or "New", so its text
        // alone tells what was guessed for the row.
        for (const DLXFileBuildingDetail *row : dialog.rows())
            shown << row->typeCombo()->currentText();
        EXPECT_EQ(shown, entry.guesses);
    }
}

// A new building is offered under a name the dialog accepts: its own where no project
// building and no other new building has it, else the first free "name (n)"; an unnamed one is
// named. Upload takes the offers as they stand.
TEST_F(BuildingMatchingTest, TheOfferedNamesAreFreeSoTheDefaultsUpload)
{
    // A file building lies as the project's buildings do (and is matched) or apart (and is new).
    struct FileBuilding
    {
        const char *name;
        // Decides the upper level given to the building below, and with it whether the row starts
        // as a match or as New.
        bool matches;
    };
    const struct
    {
        const char *what;
        QStringList project;
        std::vector<FileBuilding> file;
        QStringList shownNames;
        QStringList created;
    } cases[] = {
        {"taken by the project and by each other",
         {"Building", "Building (2)"},
         {{"Building", false}, {"Building", false}, {"", false}},
         {"Building (3)", "Building (4)", "Building (5)"},
         {"Building (3)", "Building (4)", "Building (5)"}},
        {"a match keeps its name, the next namesake is new",
         {"North"},
         {{"North", true}, {"North", false}},
         {"North", "North (2)"},
         {"North (2)"}},
        {"free names stay as they are",
         {"North"},
         {{"Annex", false}, {"Annex", false}, {"North (2)", false}},
         {"Annex", "Annex (2)", "North (2)"},
         {"Annex", "Annex (2)", "North (2)"}},
    };
    // In the first case the project holds "Building" and "Building (2)", so the numbering goes on
    // at 3, and each row counts the names offered to the rows before it. The unnamed building
    // joins the same series and becomes "Building (5)".
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        projectOfBuildings(entry.project);
        DLXFileBuildingMap buildings;
        quint64 id = 0;
        for (const FileBuilding &building : entry.file) {
            ++id;
            // Project buildings lie at 0 and 3. A building meant to match gets 3.0; the others get
            // 4.0 + id, so 5.0 for the first and 6.0 for the second, well outside the tolerance.
            buildings.insert(id, fileBuildingAt(id, QString::fromUtf8(building.name),
                                                {0.0, building.matches ? 3.0 : 4.0 + id}));
        }
        DLXFloorMap floorMap;
        DLXAutoMatchBuildingDlg dialog(nullptr, m_project.get(), 2, buildings, floorMap,
                                       "names.ikat");
        QStringList shown;
        for (const DLXFileBuildingDetail *row : dialog.rows())
            shown << row->nameEdit()->text();
        EXPECT_EQ(shown, entry.shownNames);
        // The slot is called directly below and not through the button, so the button has to be
        // checked here to prove that a user could upload these defaults without changing them.
        ASSERT_TRUE(dialog.uploadButton()->isEnabled())
            << dialog.statusLabel()->text().toStdString();
        dialog.slotUpload();
        QStringList created;
        const TVQTable records = table("Building");
        // The project had entry.project.size() buildings before the upload and new records follow
        // them, so starting there leaves just the created ones. A matched building adds no record
        // and is absent from the list.
        for (int i = entry.project.size(); i < records.recordCount(); ++i)
            created << records.record(i).asString("Name");
        EXPECT_EQ(created, entry.created);
    }
}

// Many buildings: the rows keep their height in a list that scrolls inside a dialog the screen
// holds, every row is where a click finds it, and the type combo shows its texts whole.
TEST_F(BuildingMatchingTest, ManyBuildingsScrollInRowsThatTakeClicks)
{
    addBuildingWithFloors("Building", {0.0, 3.0});
    addBuildingWithFloors("Example Tower", {0.0, 4.0});
    DLXFileBuildingMap buildings;
    // The upper levels run from 6.0 to 80.0 and so miss both project buildings: all 75 rows are
    // New. As "Building" is taken, they are offered "Building (2)" to "Building (76)", the longest
    // names being the last.
    for (quint64 id = 1; id <= 75; ++id)
        buildings.insert(id, fileBuildingAt(id, "Building", {0.0, 5.0 + id}));
    DLXFloorMap floorMap;
    DLXAutoMatchBuildingDlg dialog(nullptr, m_project.get(), 2, buildings, floorMap, "many.ifc");
    dialog.show();
    // Keyboard focus belongs to the active window, so without this the focus checks would depend
    // on the platform. Processing the events then lets the dialog finish its layout before any
    // geometry is read.
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    // The keys reach the rows as before: the first row's name field has the focus.
    EXPECT_EQ(QApplication::focusWidget(), dialog.rows().first()->nameEdit());
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_LE(dialog.frameGeometry().height(), screen.height());
    // A maximum above zero means that the rows are taller than the visible part of the list.
    // Together with the fixed row height checked below, it shows that the list scrolls and does
    // not squeeze its rows.
    EXPECT_GT(dialog.buildingList()->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(dialog.uploadButton()->isEnabled());

    for (DLXFileBuildingDetail *row : dialog.rows()) {
        SCOPED_TRACE(row->nameEdit()->text().toStdString());
        EXPECT_EQ(row->height(), 60);
        // A row has to be scrolled into view first: a field outside the visible part of the list
        // is clipped, and looking it up by its position in the dialog would find another widget.
        dialog.buildingList()->ensureWidgetVisible(row);
        for (QWidget *field :
             {static_cast<QWidget *>(row->nameEdit()), static_cast<QWidget *>(row->typeCombo())}) {
            const QPoint centre = field->mapTo(&dialog, field->rect().center());
            // The lookup goes through the dialog as a click does, so it fails if a neighbouring
            // row or a label overlaps the middle of the field.
            EXPECT_EQ(dialog.childAt(centre), field);
        }
        QComboBox *type = row->typeCombo();
        // The size hint covers the longest entry, here a project building's name, and not just the
        // text now shown.
        EXPECT_GE(type->width(), type->sizeHint().width());
        EXPECT_GT(row->nameEdit()->width(),
                  row->nameEdit()->fontMetrics().horizontalAdvance(row->nameEdit()->text()));
    }
    // A click into the last row: its name edit takes the focus and the typing.
    QLineEdit *last = dialog.rows().last()->nameEdit();
    // 75 rows numbered from 2 end at 76. The loop above stopped at this row, so it is still
    // scrolled into view for the click.
    EXPECT_EQ(last->text(), "Building (76)");
    QTest::mouseClick(last, Qt::LeftButton);
    EXPECT_TRUE(last->hasFocus());
    savePicture(&dialog, "auto-match-many-buildings");
}

// Twenty towers the project has, all on the same floors, so that any of them matches any row and
// a row the wheel changed would still look ready: the wheel turned over the type column scrolls
// the list and changes no row, until a click has given a row's type the focus.
TEST_F(BuildingMatchingTest, TheWheelScrollsTheListAndChangesOnlyAClickedType)
{
    QStringList towers;
    DLXFileBuildingMap buildings;
    for (quint64 id = 1; id <= 20; ++id) {
        towers << QStringLiteral("Tower %1").arg(id);
        buildings.insert(id, fileBuildingAt(id, towers.last(), {0.0, 3.0}));
    }
    projectOfBuildings(towers);
    DLXFloorMap floorMap;
    DLXAutoMatchBuildingDlg dialog(nullptr, m_project.get(), 2, buildings, floorMap, "towers.ifc");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    // Each tower finds its namesake, so the rows read "Tower 1, Tower 2, ..." in the order of the
    // file. The tests of the wheel compare against this text because the dialog's status could not
    // reveal a changed row.
    const std::string matched = towers.join(QStringLiteral(", ")).toStdString();
    ASSERT_EQ(shownTypes(dialog), matched);

    // The pointer rests where the first row's type was (to which the dialog may have given the
    // focus), as the user turns the wheel.
    QWidget *list = dialog.buildingList()->viewport();
    const QComboBox *firstType = dialog.rows().first()->typeCombo();
    // Taken once, in the coordinates of the list's viewport, and kept while the list moves: with
    // every notch a different row's combo may come to lie under the resting pointer, and none of
    // them may take the wheel.
    const QPoint pointer = firstType->mapTo(list, firstType->rect().center());
    for (int notch = 0; notch < 15; ++notch)
        turnWheelDown(list, pointer);
    EXPECT_EQ(shownTypes(dialog), matched);
    // Unchanged rows alone would also be seen if the wheel did nothing at all; the scroll position
    // shows that the notches reached the list.
    EXPECT_GT(dialog.buildingList()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(dialog.statusLabel()->text(), "Ready to be uploaded.");

    // A type the list shows whole, clicked: the wheel now chooses its entry.
    QComboBox *clicked = nullptr;
    // After the scrolling a row may be cut off at the edge of the list. The whole combo has to lie
    // within the viewport, so that its centre can be clicked and the wheel turned over it without
    // the list moving.
    for (DLXFileBuildingDetail *row : dialog.rows()) {
        QComboBox *type = row->typeCombo();
        if (!clicked && list->rect().contains(QRect(type->mapTo(list, QPoint()), type->size())))
            clicked = type;
    }
    ASSERT_TRUE(clicked);
    QTest::mouseClick(clicked, Qt::LeftButton);
    // The click opens the combo's list, which would receive the wheel itself. Closing it leaves
    // the focus on the combo, and that focus is what allows the wheel to change it.
    clicked->hidePopup();
    ASSERT_TRUE(clicked->hasFocus());
    // On a slow machine the click's release can come late enough to choose the entry under the
    // pointer in the list it opened, maybe the last; the wheel then starts from the first.
    if (clicked->currentIndex() == clicked->count() - 1)
        clicked->setCurrentIndex(0);
    // Read after the click has settled, so the check holds for whichever entry the combo stands
    // on: one notch down moves it by exactly one.
    const int entry = clicked->currentIndex();
    turnWheelDown(list, clicked->mapTo(list, clicked->rect().center()));
    EXPECT_EQ(clicked->currentIndex(), entry + 1);
}

// A matched row turned to New shows its file building's name, which the matched building has:
// it is offered the next name that no project building and no other new building has, and is
// ready to upload under it.
TEST_F(BuildingMatchingTest, AMatchTurnedNewIsOfferedAFreeName)
{
    const struct
    {
        const char *what;
        QStringList project;
        // The file's buildings, all named "Tower 14": the first lies as the project's buildings
        // do and is matched, the others lie apart and are new.
        int newTowers;
        const char *offered;
    } cases[] = {
        {"the matched building has the name", {"Tower 14"}, 0, "Tower 14 (2)"},
        {"so has another project building", {"Tower 14", "Tower 14 (2)"}, 0, "Tower 14 (3)"},
        {"another new building was offered it", {"Tower 14"}, 1, "Tower 14 (3)"},
    };
    // In the third case the second file building is new and already holds "Tower 14 (2)", so the
    // first row, once turned to New, has to go on to "Tower 14 (3)", although the project has no
    // building under the name it skips.
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.what);
        projectOfBuildings(entry.project);
        DLXFileBuildingMap buildings;
        for (quint64 id = 1; id <= quint64(1 + entry.newTowers); ++id)
            buildings.insert(id, fileBuildingAt(id, "Tower 14", {0.0, id == 1 ? 3.0 : 4.0 + id}));
        DLXFloorMap floorMap;
        DLXAutoMatchBuildingDlg dialog(nullptr, m_project.get(), 2, buildings, floorMap,
                                       "towers.ifc");
        DLXFileBuildingDetail *row = dialog.rows().first();
        // The rest of the case is about leaving a match, so it has no meaning unless the row
        // starts as one.
        ASSERT_EQ(row->matchType(), DLXFileBuildingDetail::Match);

        row->typeCombo()->setCurrentIndex(DLXFileBuildingDetail::New);
        EXPECT_EQ(row->nameEdit()->text().toStdString(), entry.offered);
        EXPECT_TRUE(row->nameEdit()->isEnabled());
        EXPECT_EQ(row->matchType(), DLXFileBuildingDetail::New);
        EXPECT_TRUE(row->statusLabel()->text().isEmpty());
        ASSERT_TRUE(dialog.uploadButton()->isEnabled())
            << dialog.statusLabel()->text().toStdString();
        dialog.slotUpload();
        // The offered name has to survive the upload, not just be shown: the project must now hold
        // a building under it.
        EXPECT_FALSE(table("Building")
                         .findFirst(QStringLiteral("Name = '%1'").arg(entry.offered))
                         .isEmpty());
    }
}

// Only a match's name is replaced on the way to New: a name the user typed, checked and left
// through Ignore, is checked again as typed when the row comes back to New.
TEST_F(BuildingMatchingTest, ARowBackToNewFromIgnoreKeepsTheTypedName)
{
    const TVQRecord existing = addBuildingWithFloors("Existing", {0.0, 3.0});
    const DLXProjectBuildingMap buildings = snapshot();
    DLXFileBuilding file = fileBuildingAt(1, "Existing", {0.0, 3.0});
    DLXFileBuildingDetail row(m_project.get(), StructuralElevation, &file, &buildings);
    ASSERT_EQ(row.matchType(), DLXFileBuildingDetail::Match);
    // Makes a step that chooses an entry of the type combo. The index is captured by value because
    // the step runs long after pick has returned; the row is captured by reference and outlives
    // the steps.
    const auto pick = [&row](int index) {
        return [&row, index] { row.typeCombo()->setCurrentIndex(index); };
    };
    // Does what the floor page does on confirmation: it pairs the floors with the project building
    // and hands the pairs to the row's slot. This second way into a match must prepare the row for
    // New just as the combo does.
    const auto confirmOnFloorPage = [&] {
        DLXFloorMap pairs;
        ASSERT_TRUE(row.matchFloors(existing.uniqueId(), pairs));
        row.slotMatchedByDetail(DLXFileBuildingDetail::Match, existing.uniqueId(),
                                pairs.toStdMap());
    };
    const struct
    {
        const char *what;
        std::function<void()> act;
        const char *name;
        int type;
        const char *status;
    } steps[] = {
        {"a match turned New", pick(DLXFileBuildingDetail::New), "Existing (2)",
         DLXFileBuildingDetail::New, ""},
        {"the user types a used name", [&row] { row.nameEdit()->setText("Existing"); }, "Existing",
         DLXFileBuildingDetail::NotReady, "Name used."},
        {"Ignore", pick(DLXFileBuildingDetail::Ignore), "Existing", DLXFileBuildingDetail::Ignore,
         ""},
        {"back to New from Ignore", pick(DLXFileBuildingDetail::New), "Existing",
         DLXFileBuildingDetail::NotReady, "Name used."},
        {"matched again", pick(2), "Existing", DLXFileBuildingDetail::Match, "Match"},
        {"New from that match", pick(DLXFileBuildingDetail::New), "Existing (2)",
         DLXFileBuildingDetail::New, ""},
        {"typed again, then Ignore",
         [&] {
             row.nameEdit()->setText("Existing");
             row.typeCombo()->setCurrentIndex(DLXFileBuildingDetail::Ignore);
         },
         "Existing", DLXFileBuildingDetail::Ignore, ""},
        {"confirmed on the floor page", confirmOnFloorPage, "Existing",
         DLXFileBuildingDetail::Match, "Match"},
        {"New from the confirmed match", pick(DLXFileBuildingDetail::New), "Existing (2)",
         DLXFileBuildingDetail::New, ""},
    };
    // The steps share one row and build on each other, so they cannot be reordered. The typed
    // "Existing" stays through Ignore and is refused on the return to New, while coming from a
    // match, by either way, replaces the same text with "Existing (2)".
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(row.nameEdit()->text().toStdString(), step.name);
        EXPECT_EQ(row.matchType(), step.type);
        EXPECT_EQ(row.statusLabel()->text().toStdString(), step.status);
    }
    EXPECT_EQ(file.name, "Existing (2)");
}

// "North" starts matched to "Existing" and "South", with a floor at 9.0, starts as New. From each
// row the floor page is opened and a building chosen whose floors do not fit, which must not be
// confirmable.
TEST_F(BuildingMatchingTest, TheFloorPageConfirmsOnlyAMatch)
{
    const TVQRecord existing = addBuildingWithFloors("Existing", {0.0, 3.0});
    const TVQRecord other = addBuildingWithFloors("Other", {0.0, 4.0});
    DLXFileBuildingMap buildings;
    buildings.insert(1, fileBuildingAt(1, "North", {0.0, 3.0}));
    buildings.insert(2, fileBuildingAt(2, "South", {0.0, 9.0}));
    DLXFloorMap floorMap;
    DLXAutoMatchBuildingDlg dialog(nullptr, m_project.get(), 2, buildings, floorMap, "site.ikat");
    DLXFileBuildingDetail *matched = dialog.rows()[0];
    DLXFileBuildingDetail *created = dialog.rows()[1];
    ASSERT_EQ(matched->matchType(), DLXFileBuildingDetail::Match);
    ASSERT_EQ(created->matchType(), DLXFileBuildingDetail::New);

    matched->slotShowDetail();
    EXPECT_EQ(dialog.pages()->currentIndex(), 2);
    EXPECT_EQ(dialog.fileFloors()->rowCount(), 2);
    EXPECT_EQ(dialog.fileFloors()->item(0, 1)->text(), "3.00"); // highest first
    EXPECT_TRUE(dialog.confirmAndReturnButton()->isEnabled());
    // The entry is found by the building's id, which the combo keeps as its data, so the test does
    // not rely on the order of the entries. "Other" has 4.0 where "North" has 3.0.
    dialog.projectBuildingCombo()->setCurrentIndex(
        dialog.projectBuildingCombo()->findData(QVariant::fromValue(other.uniqueId())));
    EXPECT_FALSE(dialog.confirmAndReturnButton()->isEnabled());
    dialog.slotReturn();
    EXPECT_EQ(dialog.pages()->currentIndex(), 1);
    // Choosing another building on the page and going back without confirming must leave the row's
    // match as it was.
    EXPECT_EQ(matched->projectBuildingId(), existing.uniqueId());

    created->slotShowDetail();
    dialog.projectBuildingCombo()->setCurrentIndex(
        dialog.projectBuildingCombo()->findData(QVariant::fromValue(existing.uniqueId())));
    EXPECT_FALSE(dialog.confirmAndReturnButton()->isEnabled());
    savePicture(&dialog, "auto-match-floor-page");
}

// Covers the three outcomes in one upload: "North" is tied to "Existing", "East" is created with
// its three floors, and "West", set to Ignore, is dropped. Results come back through the caller's
// building map and floor map as well as the project's tables.
TEST_F(BuildingMatchingTest, UploadCreatesTiesAndDropsBuildings)
{
    const TVQRecord existing = addBuildingWithFloors("Existing", {0.0, 3.0});
    DLXFileBuildingMap buildings;
    buildings.insert(1, fileBuildingAt(1, "North", {0.0, 3.0}));
    buildings.insert(2, fileBuildingAt(2, "East", {0.0, 5.0, 10.0}));
    buildings.insert(3, fileBuildingAt(3, "West", {0.0, 7.0}));
    DLXFloorMap floorMap;
    DLXAutoMatchBuildingDlg dialog(nullptr, m_project.get(), 2, buildings, floorMap, "site.ikat");
    dialog.rows()[2]->typeCombo()->setCurrentIndex(0);
    savePicture(&dialog, "auto-match-buildings");
    ASSERT_TRUE(dialog.uploadButton()->isEnabled());
    dialog.slotUpload();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // The upload removes the ignored building from the caller's own map, so whoever goes on with
    // the map sees just the buildings to import.
    EXPECT_EQ(buildings.keys(), (QList<quint64>{1, 2}));
    EXPECT_EQ(buildings[1].projectBuildingId, existing.uniqueId());
    const TVQRecord east = table("Building").findFirst("Name = 'East'");
    ASSERT_FALSE(east.isEmpty());
    EXPECT_EQ(buildings[2].projectBuildingId, east.uniqueId());
    // This dialog leaves the order number of a created building empty, unlike the add-model
    // dialog, which numbers it after the last one.
    EXPECT_TRUE(east.isNull("OrderNo"));
    EXPECT_EQ(table("Building").recordCount(), 2);
    // Matched floors are the project's own; the new building's floors are new; the ignored
    // building's floors map to nothing.
    const QList<quint64> existingFloors = floorIdsOf(existing);
    EXPECT_TRUE(existingFloors.contains(floorMap.value(101)));
    EXPECT_TRUE(existingFloors.contains(floorMap.value(102)));
    const QList<quint64> eastFloors = floorIdsOf(east);
    EXPECT_EQ(eastFloors.size(), 3);
    for (const quint64 fileFloor : {201, 202, 203})
        EXPECT_TRUE(eastFloors.contains(floorMap.value(fileFloor)));
    EXPECT_FALSE(floorMap.contains(301));
}

// Checks the tolerance of the other dialog with a file floor at 3.0: gaps of 0.008 and 0.010 can
// be confirmed, 0.012 cannot, and 2.992 shows that a project floor below the file's counts the
// same way.
TEST_F(BuildingMatchingTest, TheAddModelDialogMatchesWithinAHundredthInclusive)
{
    const struct
    {
        double projectLevel;
        bool matches;
    } cases[] = {{3.008, true}, {3.010, true}, {3.012, false}, {2.992, true}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.projectLevel);
        table("Floor").clear();
        table("Building").clear();
        const TVQRecord building = addBuildingWithFloors("Existing", {entry.projectLevel});
        // The tests that choose Match in this dialog give the building its own id as BuildingID;
        // those of the automatic dialog run without it.
        building.setAsUInt64("BuildingID", building.uniqueId());
        DLXFileBuildingMap buildings;
        buildings.insert(1, fileBuildingAt(1, "North", {3.0}));
        DLXFloorMap floorMap;
        DLXAddModelDLG dialog(nullptr, m_project.get(), buildings, floorMap, "site.ikat", true);
        // The entries here are Ignore, Match, New, in that order. This differs from the type combo
        // of the automatic dialog, where entry 1 is New and the project's buildings follow.
        dialog.actionCombo()->setCurrentIndex(1); // Match
        EXPECT_EQ(dialog.confirmButton()->isEnabled(), entry.matches);
        EXPECT_EQ(dialog.statusLine()->text().isEmpty(), entry.matches);
    }
}

// The actions are chosen one after another in the same dialog, so returning to Match after New
// also shows that the project side is enabled again and not just switched off once.
TEST_F(BuildingMatchingTest, TheAddModelDialogOffersTheProjectSideForMatchOnly)
{
    const TVQRecord existing = addBuildingWithFloors("Existing", {0.0, 3.0});
    existing.setAsUInt64("BuildingID", existing.uniqueId());
    DLXFileBuildingMap buildings;
    buildings.insert(1, fileBuildingAt(1, "North", {0.0, 3.0}));
    DLXFloorMap floorMap;
    DLXAddModelDLG dialog(nullptr, m_project.get(), buildings, floorMap, "site.ikat", true);
    EXPECT_FALSE(dialog.projectBuildingCombo()->isEnabled());
    EXPECT_FALSE(dialog.projectFloorTable()->isEnabled());
    const struct
    {
        const char *action;
        int entry;
        bool offered;
    } cases[] = {
        {"Match", 1, true}, {"New", 2, false}, {"Match again", 1, true}, {"Ignore", 0, false}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.action);
        dialog.actionCombo()->setCurrentIndex(entry.entry);
        EXPECT_EQ(dialog.projectBuildingCombo()->isEnabled(), entry.offered);
        EXPECT_EQ(dialog.projectFloorTable()->isEnabled(), entry.offered);
    }
}

TEST_F(BuildingMatchingTest, TheAddModelDialogWritesTheFloorMapOnUploadOnly)
{
    const TVQRecord existing = addBuildingWithFloors("Existing", {0.0, 3.0});
    existing.setAsUInt64("BuildingID", existing.uniqueId());
    existing.setAsInteger("OrderNo", 4);
    {
        DLXFileBuildingMap none;
        DLXFloorMap floorMap;
        // The last argument decides whether new buildings may be created. With false the action
        // combo has just Ignore and Match.
        DLXAddModelDLG dialog(nullptr, m_project.get(), none, floorMap, "empty.ikat", false);
        EXPECT_EQ(dialog.statusLine()->text(), "All regions are ignored.");
        EXPECT_FALSE(dialog.uploadButton()->isEnabled());
        EXPECT_EQ(dialog.actionCombo()->count(), 2); // no "New"
    }
    DLXFileBuildingMap buildings;
    buildings.insert(1, fileBuildingAt(1, "North", {0.0, 3.0}));
    buildings.insert(2, fileBuildingAt(2, "East", {0.0, 5.0}));
    buildings.insert(3, fileBuildingAt(3, "West", {0.0, 7.0}));
    DLXFloorMap floorMap;
    DLXAddModelDLG dialog(nullptr, m_project.get(), buildings, floorMap, "site.ikat", true);
    // North matched, then confirmed again as Ignore: its pairs go with the first confirmation.
    dialog.actionCombo()->setCurrentIndex(1);
    dialog.slotConfirm();
    // A confirmation is held inside the dialog. The caller's floor map stays untouched until the
    // upload, so a changed mind or a cancelled dialog leaves nothing behind in it.
    EXPECT_TRUE(floorMap.isEmpty());
    EXPECT_EQ(dialog.statusLine()->text(), "Not all regions are set.");
    // Confirming moves on to the next region, so "North" has to be selected again before its
    // action can be changed.
    dialog.buildingList()->setCurrentIndex(dialog.buildings()->index(0, 0));
    dialog.actionCombo()->setCurrentIndex(0);
    dialog.slotConfirm(); // North: Ignore; East is current now
    dialog.actionCombo()->setCurrentIndex(2);
    dialog.slotConfirm(); // East: New
    dialog.actionCombo()->setCurrentIndex(2);
    dialog.slotConfirm(); // West: New
    savePicture(&dialog, "add-model");
    ASSERT_TRUE(dialog.uploadButton()->isEnabled());
    dialog.slotOK();

    EXPECT_EQ(buildings.keys(), (QList<quint64>{2, 3}));
    // Two floors each of "East" and "West": 201, 202, 301 and 302. Pairs left over from the first
    // confirmation of "North" would make it six.
    EXPECT_EQ(floorMap.size(), 4);
    EXPECT_FALSE(floorMap.contains(101));
    // "Existing" has order number 4, so the created buildings go on with 5 and 6, in the order of
    // the file.
    EXPECT_EQ(table("Building").findFirst("Name = 'East'").asInteger("OrderNo"), 5);
    EXPECT_EQ(table("Building").findFirst("Name = 'West'").asInteger("OrderNo"), 6);
}

// A new building gets the highest order number plus one: 4, empty and 2 give 5. Two empty numbers
// give 1, as they count as 0, while a project without buildings starts at 0.
TEST_F(BuildingMatchingTest, TheAddModelDialogNumbersANewBuildingAfterTheLastInOrder)
{
    // An order number left empty (as the model import leaves it) counts as 0.
    const std::optional<int> none;
    const struct
    {
        const char *name;
        std::vector<std::optional<int>> existing;
        int expected;
    } cases[] = {{"no building", {}, 0},
                 {"only empty numbers", {none, none}, 1},
                 {"numbers and an empty one", {4, none, 2}, 5}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        table("Floor").clear();
        table("Building").clear();
        int n = 0;
        for (const std::optional<int> &order : entry.existing) {
            const TVQRecord building =
                addBuildingWithFloors(QStringLiteral("Existing %1").arg(++n), {0.0, 3.0});
            // The number is emptied explicitly, so that the case does not depend on what the
            // helper puts into a new building.
            if (order)
                building.setAsInteger("OrderNo", *order);
            else
                building.setIsNull("OrderNo", true);
        }
        DLXFileBuildingMap buildings;
        buildings.insert(1, fileBuildingAt(1, "Annex", {0.0, 9.0}));
        DLXFloorMap floorMap;
        DLXAddModelDLG dialog(nullptr, m_project.get(), buildings, floorMap, "annex.ikat", true);
        // With creation allowed, New is the last entry of the combo. The file has a single region,
        // so one confirmation is enough to enable the upload.
        dialog.actionCombo()->setCurrentIndex(dialog.actionCombo()->count() - 1); // New
        dialog.slotConfirm();
        ASSERT_TRUE(dialog.uploadButton()->isEnabled());
        dialog.slotOK();
        EXPECT_EQ(table("Building").findFirst("Name = 'Annex'").asInteger("OrderNo"),
                  entry.expected);
    }
}

} // namespace
