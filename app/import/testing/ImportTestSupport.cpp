/*
 * Gives each test a freshly opened project, writes records straight into its tables, drives the
 * project information module with its dialogs answered in code, and turns stored data into text
 * that tests can compare. Records are linked by id: a row is made, filled and appended, and its
 * unique id then serves as the key in the rows that belong to it. The module fixture builds on the
 * project fixture and takes its parts down in reverse order. The free functions work on the
 * project, dialog or grid passed to them, so suites with other fixtures can use them too.
 */
#include "ImportTestSupport.h"

#include "DLXAppPaths.h"
#include "DLXEdoPropLocalPersistence.h"
#include "DLXFloorAutoCreateSettingForm.h"
#include "DLXIfcSystemSetting.h"
#include "DLXInsertBuildingAction.h"
#include "DLXProjectInfoModule.h"
#include "DataTestEnvironment.h"
#include "TVQDataSource.h"
#include "TVQDataSourceModel.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQGridDataSource.h"
#include "TVQTableSchema.h"
#include "TVQTableView.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSet>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QWidget>

namespace importtest {

namespace {

constexpr quint64 kProjectId = 5601;

} // namespace

void ProjectFixture::SetUp()
{
    datatest::resetEnvironment();
    m_project = businesstest::openProject(kProjectId, QStringLiteral("Tower"), lifecycle());
    // A fatal failure in SetUp makes GoogleTest skip the test body, so tests may use m_project
    // without a check. TearDown still runs then, and resetting an empty pointer does nothing.
    ASSERT_TRUE(m_project);
}

void ProjectFixture::TearDown()
{
    m_project.reset();
}

TVQRecord ProjectFixture::addBuilding(const QString &name, const QString &code)
{
    const TVQTable buildings = table(QStringLiteral("Building"));
    const TVQRecord building = buildings.newRecord();
    building.setAsString(QStringLiteral("Name"), name);
    building.setAsString(QStringLiteral("Code"), code);
    buildings.appendRecord(building);
    return building;
}

// The code doubles as the floor's name. The building must already have its unique id, since
// BuildingID is the only link between the two, and orderNo decides the place floorsOf gives the
// floor.
TVQRecord ProjectFixture::addFloor(const TVQRecord &building, const QString &code, int floorType,
                                   int orderNo, double height)
{
    const TVQTable floors = table(QStringLiteral("Floor"));
    const TVQRecord floor = floors.newRecord();
    floor.setAsUInt64(QStringLiteral("BuildingID"), building.uniqueId());
    floor.setAsString(QStringLiteral("Code"), code);
    floor.setAsString(QStringLiteral("Name"), code);
    floor.setAsInteger(QStringLiteral("FloorType"), floorType);
    floor.setAsInteger(QStringLiteral("OrderNo"), orderNo);
    floor.setAsFloat(QStringLiteral("Height"), height);
    floors.appendRecord(floor);
    return floor;
}

// Only the link row is written, with its building set; no ModelFile row is made for it.
void ProjectFixture::placeModelIn(const TVQRecord &building)
{
    const TVQTable placed = table(QStringLiteral("ModelFileBuilding"));
    const TVQRecord link = placed.newRecord();
    link.setAsUInt64(QStringLiteral("BuildingID"), building.uniqueId());
    placed.appendRecord(link);
}

// For building 12 and code F1 the filter reads (BuildingID = 12) and (Code = 'F1'). Both parts are
// needed, because floors of different buildings may share a code.
TVQRecord ProjectFixture::floorWithCode(const TVQRecord &building, const QString &code) const
{
    return table(QStringLiteral("Floor"))
        .findFirst(QStringLiteral("(BuildingID = %1) and (Code = '%2')")
                       .arg(building.uniqueId())
                       .arg(code));
}

// Floors are sorted by ascending OrderNo, so the smallest number comes first. A floor with code F1
// and BuildingElevation 3.5 gives "F1:3.5"; the number has at most six significant digits, the
// default of QString::number.
QStringList ProjectFixture::floorsOf(const TVQRecord &building) const
{
    QVector<TVQRecord> floors;
    // The local name hides the fixture's table() method, which is why the project is asked
    // directly.
    const TVQTable table = m_project->table(QStringLiteral("Floor"));
    for (int i = 0; i < table.recordCount(); ++i) {
        if (table.record(i).asUInt64(QStringLiteral("BuildingID")) == building.uniqueId())
            floors.append(table.record(i));
    }
    // The sort is stable: floors with equal OrderNo keep their order in the table, so the result
    // stays predictable.
    std::stable_sort(floors.begin(), floors.end(), [](const TVQRecord &a, const TVQRecord &b) {
        return a.asInteger(QStringLiteral("OrderNo")) < b.asInteger(QStringLiteral("OrderNo"));
    });
    QStringList texts;
    for (const TVQRecord &floor : floors)
        texts << floor.asString(QStringLiteral("Code")) + QLatin1Char(':') +
                     QString::number(floor.asFloat(QStringLiteral("BuildingElevation")));
    return texts;
}

void ModuleFixture::SetUp()
{
    ProjectFixture::SetUp();
    m_context.openSystemDatabase();
    // The option is switched off before the module exists, so the module never runs with the
    // reminder on. The Option table must hold at least one row, as record 0 is used without a
    // check.
    const TVQTable options =
        m_context.systemModel().findTable(QStringLiteral("Option"), QStringLiteral("DB"));
    options.record(0).setAsBoolean(QStringLiteral("ShowAddFloorPrompt"), false);
    m_module = std::make_unique<DLXProjectInfoModule>();
    m_module->resize(1200, 640);
    // The project is handed over before activation, because activation attaches the module to the
    // project's record events.
    m_module->setProject(m_project.get());
    m_module->activate(nullptr);
}

void ModuleFixture::TearDown()
{
    // The module was given a bare pointer to the project, so it has to go before the base class
    // destroys the project.
    m_module.reset();
    ProjectFixture::TearDown();
}

void ModuleFixture::selectFloorRows(const QVector<TVQRecord> &records)
{
    selectRows(m_module->floorView(), records);
}

// Continue is pressed before the two models are read. The names come back in the order the dialog
// listed them; without a first specialty the expectation fails and an empty list returns, with Ok
// never pressed.
QStringList matchEverySystem(DLXIfcSystemSetting &systems)
{
    systems.slotContinue();
    QStandardItem *specialty = systems.specialtyModel()->item(0);
    QStringList names;
    // ASSERT macros cannot be used in a function that returns a value, hence the expectation
    // followed by an explicit return.
    EXPECT_NE(specialty, nullptr);
    if (!specialty)
        return names;
    while (systems.unmatchedModel()->rowCount() > 0) {
        names << systems.unmatchedModel()->item(0)->text();
        // takeRow removes the row from the unmatched list and passes its items on to the
        // specialty, so the list shrinks by one each pass and the loop ends. Reading row 0 again
        // is therefore right.
        specialty->appendRow(systems.unmatchedModel()->takeRow(0));
    }
    systems.slotOk();
    return names;
}

// An empty list of records just clears the selection. A record without a row in the grid fails the
// test and stops here, leaving the rows before it selected.
void selectRows(TVQTableView *view, const QVector<TVQRecord> &records)
{
    TVQDataSourceModel *model = view->dataSourceModel();
    view->selectionModel()->clearSelection();
    for (int i = 0; i < records.size(); ++i) {
        TVQCustomRowNode *node = model->dataSource()->rowNodeOfRecord(records[i]);
        ASSERT_NE(node, nullptr);
        // The data source's index is translated to the view's own, which is what the selection
        // model expects.
        const QModelIndex index = view->viewIndexOf(model->indexOfNode(node, 0));
        // Setting the current index can itself replace the selection, so it is done once, before
        // any row is added. The later calls use Select without Clear and so accumulate.
        if (i == 0)
            view->setCurrentIndex(index);
        view->selectionModel()->select(index,
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// The new building is taken to be the last record of the table. If the action added none, the
// expectation fails and the last existing record is returned instead.
TVQRecord ModuleFixture::insertBuilding()
{
    const TVQTable buildings = table(QStringLiteral("Building"));
    const int before = buildings.recordCount();
    m_module->insertBuildingAction()->executeTarget();
    EXPECT_EQ(buildings.recordCount(), before + 1);
    return buildings.record(buildings.recordCount() - 1);
}

void ModuleFixture::autoCreate(const TVQRecord &building, const FloorAutoCreateSettings &settings)
{
    // The building is made current first, since autoCreateFloor is called without an argument
    // saying which building is meant.
    m_module->floorSource()->setCurrentRecord(building);
    // The handler runs while autoCreateFloor shows its dialog. It holds the settings by reference,
    // so it must not outlive this call; a dialog of another type is rejected.
    m_dialogs.onExec([&settings](QDialog &dialog) {
        auto *form = qobject_cast<DLXFloorAutoCreateSettingForm *>(&dialog);
        if (!form)
            return int(QDialog::Rejected);
        // Seventeen significant digits bring a double back unchanged when the text is parsed: 3.3
        // is typed as 3.2999999999999998 and reads as the same value.
        const auto text = [](double value) { return QString::number(value, 'g', 17); };
        form->firstFloorHeight()->setText(text(settings.FirstFloorHeight));
        form->firstBuildingHeight()->setText(text(settings.FirstBuildingHeight));
        form->firstFloorStructureHeight()->setText(text(settings.FirstFloorStructureHeight));
        form->overGroundHeight()->setText(text(settings.OverGroundHeight));
        form->underGroundHeight()->setText(text(settings.UnderGroundHeight));
        form->overGroundStart()->setValue(settings.OverGroundStart);
        form->overGroundEnd()->setValue(settings.OverGroundEnd);
        form->underGroundStart()->setValue(settings.UnderGroundStart);
        form->underGroundEnd()->setValue(settings.UnderGroundEnd);
        form->doOk();
        // The form's own result is passed on, so input the form does not accept is not reported as
        // accepted.
        return form->result();
    });
    m_module->autoCreateFloor();
    // Removes the handler before the settings it refers to go out of scope.
    m_dialogs.onExec(nullptr);
}

QStringList ModuleFixture::prompts() const
{
    QStringList texts;
    for (const XKQMessageBoxRequest &request : m_boxes.requests())
        texts << request.text;
    return texts;
}

// Writes two linked rows: the rule type, carrying the element type and model type, and one rule
// under it that holds the condition on the name. The rule type comes first because the rule stores
// its unique id.
void addNamePrefixRule(const DLXProject &project, int elementTypeId, quint64 importModelTypeId,
                       const QString &ruleTypeName, const QString &prefix)
{
    const TVQTable ruleTypes = project.table(QStringLiteral("ImportEDORuleType"));
    const TVQRecord ruleType = ruleTypes.newRecord();
    ruleType.setAsInteger(QStringLiteral("ElementTypeID"), elementTypeId);
    ruleType.setAsUInt64(QStringLiteral("ImportModelTypeID"), importModelTypeId);
    ruleType.setAsString(QStringLiteral("Name"), ruleTypeName);
    ruleTypes.appendRecord(ruleType);
    const TVQTable rules = project.table(QStringLiteral("ImportEDORule"));
    const TVQRecord rule = rules.newRecord();
    rule.setAsUInt64(QStringLiteral("ImportEDORuleTypeID"), ruleType.uniqueId());
    rule.setAsInteger(QStringLiteral("Action"), 1);
    rule.setAsInteger(QStringLiteral("Object"), 1);
    rule.setAsString(QStringLiteral("Property"), QStringLiteral("Name"));
    rule.setAsInteger(QStringLiteral("Relation"), 6); // begins with
    rule.setAsString(QStringLiteral("Value"), prefix);
    rules.appendRecord(rule);
}

// Each table gives its name on a line, then one line per record with a bar after every value, so a
// record of 5 and A reads "5|A|". Rows are in table order, so the same records in another order
// give a different dump.
QString dumpTables(const DLXProject &project, const QStringList &tables)
{
    QString dump;
    for (const QString &name : tables) {
        const TVQTable table = project.table(name);
        dump += name + QLatin1Char('\n');
        for (int i = 0; i < table.recordCount(); ++i) {
            const TVQRecord record = table.record(i);
            for (int f = 0; f < record.fieldCount(); ++f)
                dump += record.valueAt(f).toString() + QLatin1Char('|');
            dump += QLatin1Char('\n');
        }
    }
    return dump;
}

// Each entry of the list is checked by collecting the owner's keys and then looking up the
// reference of every row. A FloorElement row with ElementID 42 and no Element 42 gives
// "FloorElement.ElementID=42"; two such rows give the text twice.
QStringList orphanRows(const DLXProject &project)
{
    struct Reference
    {
        const char *table;
        const char *field;
        const char *owner;
        const char *ownerKey;
    };
    // ChunkID holds a revision's id, so it is compared with ModelFileRevisionID although the names
    // differ. Tables that refer to both a model file and an element have an entry for each
    // reference. A new table with such a reference is only checked once it is listed here.
    static const Reference kReferences[] = {
        {"ModelFileRevision", "ModelFileID", "ModelFile", "ModelFileID"},
        {"ModelFileBuilding", "ModelFileID", "ModelFile", "ModelFileID"},
        {"ViewPointModelFileElement", "ModelFileID", "ModelFile", "ModelFileID"},
        {"AccessoryModelFileElement", "ModelFileID", "ModelFile", "ModelFileID"},
        {"ModelFileFloor", "ModelFileRevisionID", "ModelFileRevision", "ModelFileRevisionID"},
        {"ModelFileSpecialty", "ModelFileRevisionID", "ModelFileRevision", "ModelFileRevisionID"},
        {"Element", "ChunkID", "ModelFileRevision", "ModelFileRevisionID"},
        {"EDO", "ChunkID", "ModelFileRevision", "ModelFileRevisionID"},
        {"AxisEdo", "ChunkID", "ModelFileRevision", "ModelFileRevisionID"},
        {"EDOPropFilterCondition", "ChunkID", "ModelFileRevision", "ModelFileRevisionID"},
        {"FloorElement", "ElementID", "Element", "ElementID"},
        {"ElementProp", "ElementID", "Element", "ElementID"},
        {"ElementBQ", "ElementID", "Element", "ElementID"},
        {"ViewPointModelFileElement", "ElementID", "Element", "ElementID"},
        {"AccessoryModelFileElement", "ElementID", "Element", "ElementID"},
        {"SlicedEDO", "EDOID", "EDO", "EDOID"},
        {"SegmentEDO", "EDOID", "EDO", "EDOID"},
        {"ScheduleEDO", "EDOID", "EDO", "EDOID"},
        {"EDOAccessoryFilter", "EDOID", "EDO", "EDOID"},
        {"BarSummaryItemEDO", "EDOID", "EDO", "EDOID"},
    };
    QStringList orphans;
    for (const Reference &reference : kReferences) {
        const TVQTable owners = project.table(QLatin1String(reference.owner));
        const TVQTable rows = project.table(QLatin1String(reference.table));
        QSet<quint64> keys;
        for (int i = 0; i < owners.recordCount(); ++i)
            keys.insert(owners.record(i).asUInt64(QLatin1String(reference.ownerKey)));
        for (int i = 0; i < rows.recordCount(); ++i) {
            const quint64 value = rows.record(i).asUInt64(QLatin1String(reference.field));
            // Zero means the row refers to nothing, so it is not an orphan.
            if (value != 0 && !keys.contains(value))
                orphans << QStringLiteral("%1.%2=%3")
                               .arg(QLatin1String(reference.table),
                                    QLatin1String(reference.field))
                               .arg(value);
        }
    }
    return orphans;
}

// A failed open or statement fails the test but does not stop the function; it then returns no
// rows. SQLite creates a missing file when opening, so a missing store tends to show up as a
// failed statement.
QStringList detailStoreRows(quint64 projectId, const QString &statement)
{
    const QString folder = projectFolderPath(projectId);
    // The application's own hold on the store's files is released before a second connection opens
    // the database.
    DLXEdoPropLocalPersistence::releaseFilesIn(folder);
    const QString connection = QStringLiteral("importDetailDump");
    QStringList rows;
    {
        // The named connection leaves the default one alone. The inner block destroys the query
        // and the database handle before removeDatabase, which Qt requires; otherwise it warns
        // that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("DLXEdoDetailInfo.db")));
        EXPECT_TRUE(db.open()) << db.databaseName().toStdString();
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
        while (query.next())
            rows << QStringLiteral("%1|%2|%3")
                        .arg(query.value(0).toULongLong())
                        .arg(query.value(1).toString(), query.value(2).toString());
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

// The folder is created when needed, and a picture of the same name is overwritten.
void savePicture(QWidget *widget, const QString &name)
{
    const QString folder = QStringLiteral(LOFTWISE_PICTURES_DIR);
    QDir().mkpath(folder);
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace importtest
