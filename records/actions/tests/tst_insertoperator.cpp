// Inserting floors and rooms at rows of a floor tree: next to a row at a level, as a child, as a
// new parent, appended and as a detail, with the keys, table positions and order numbers that
// result, and the checks that refuse.
#include "ActionModels.h"

#include "TVQEnums.h"
#include "TVQExpandRowNode.h"
#include "TVQInsertOperator.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace actionmodels;

namespace {

// Names every record it is told about "N", so the tree shows where it went.
class Namer : public ITVQDataSourceBeforeInsertEvent
{
public:
    void beforeInsertEvent(TVQRecord record, TVQCustomRowNode *) override
    {
        record.setAsString(QStringLiteral("Name"), QStringLiteral("N"));
    }
};

enum class Entry { AtRow, Child, Parent };

struct Fixture
{
    Fixture()
    {
        showFloors(source, model, true);
        floors = table(model, "Floor");
        rooms = table(model, "Room");
        op.setDataSource(&source);
        op.setBeforeInsertEvent(&namer);
    }
    TVQView floorView() const { return source.viewNodeAt(0)->view(); }
    TVQView roomView() const { return source.viewNodeAt(1)->view(); }
    TVQCustomRowNode *row(const char *name) const { return rowNamed(source, QLatin1String(name)); }
    // The tree of floor rows only.
    QString floorTree()
    {
        TVQDataSource floorsOnly;
        showFloors(floorsOnly, model, false);
        return treeText(floorsOnly);
    }

    TVQModel model = siteModel();
    TVQDataSource source;
    TVQTable floors;
    TVQTable rooms;
    TVQInsertOperator op;
    Namer namer;
};

} // namespace

TEST(InsertOperator, FloorInsertsGiveTheExpectedTreeAndOrderNumbers)
{
    struct Case
    {
        Entry entry;
        const char *row;
        bool before;
        int level;
        const char *rows;   // the floor tree afterwards, or the refusal
        const char *orders; // the floors in table order with their FloorType afterwards
    };
    const char *const unchanged = "A=0 A1=0 A1a=0 A2=0 B=0";
    const Case cases[] = {
        // Next to the row at its own level: a brother, numbered among its brothers.
        {Entry::AtRow, "A1", false, -1, "A (A1 (A1a), N, A2), B", "A=0 A1=1 N=2 A1a=0 A2=3 B=0"},
        {Entry::AtRow, "A1", true, -1, "A (N, A1 (A1a), A2), B", "A=0 N=1 A1=2 A1a=0 A2=3 B=0"},
        {Entry::AtRow, "B", false, -1, "A (A1 (A1a), A2), B, N", "A=1 A1=0 A1a=0 A2=0 B=2 N=3"},
        // One level deeper: the row's first child.
        {Entry::AtRow, "A1", false, 2, "A (A1 (N, A1a), A2), B", "A=0 A1=0 N=1 A1a=2 A2=0 B=0"},
        // Only the row's own level and one deeper are allowed.
        {Entry::AtRow, "A1a", false, 1,
         "Insert Only at Same and Lower Level, But Not at Higher Level and Cross-Level", unchanged},
        {Entry::AtRow, "A1", false, 3,
         "Insert Only at Same and Lower Level, But Not at Higher Level and Cross-Level", unchanged},
        {Entry::Child, "A1", false, -1, "A (A1 (A1a, N), A2), B", "A=0 A1=0 A1a=1 N=2 A2=0 B=0"},
        {Entry::Child, "A", true, -1, "A (N, A1 (A1a), A2), B", "A=0 N=1 A1=2 A1a=0 A2=3 B=0"},
        // A new parent above a child of a top-level row is a top-level row: null parent key.
        {Entry::Parent, "A1", true, -1, "A, N (A1 (A1a), A2), B", "A=1 N=2 A1=0 A1a=0 A2=0 B=3"},
        {Entry::Parent, "A1", false, -1, "A (A1 (A1a)), N (A2), B", "A=1 N=2 A1=0 A1a=0 A2=0 B=3"},
        {Entry::Parent, "A1a", false, -1, "A (A1 (A1a), N, A2), B", "A=0 A1=1 N=2 A1a=0 A2=3 B=0"},
        {Entry::Parent, "A", true, -1, "Current Row Is Root Node, Parent Cannot Be Inserted",
         unchanged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2 level %3")
                         .arg(int(c.entry))
                         .arg(QLatin1String(c.row))
                         .arg(c.level)
                         .toStdString());
        Fixture f;
        const QByteArray before = modelBytes(f.model);
        const QString order = QStringLiteral("FloorType");
        const QString error = errorOf([&] {
            if (c.entry == Entry::AtRow)
                f.op.insert(f.floorView(), f.row(c.row), c.before, false, c.level, order);
            else if (c.entry == Entry::Child)
                f.op.insertChildRow(f.row(c.row), c.before, false, -1, order);
            else
                f.op.insertParentRow(f.row(c.row), c.before, false, order);
        });
        if (error.isEmpty()) {
            EXPECT_EQ(f.floorTree(), QLatin1String(c.rows));
            EXPECT_EQ(f.source.currentRecord().asString(QStringLiteral("Name")),
                      QStringLiteral("N"));
            EXPECT_TRUE(orphanKeys(f.model).isEmpty())
                << orphanKeys(f.model).join(' ').toStdString();
        } else {
            EXPECT_EQ(error, QLatin1String(c.rows));
            EXPECT_EQ(modelBytes(f.model), before);
        }
        EXPECT_EQ(fieldValues(f.floors, order), QLatin1String(c.orders));
    }
}

// Area stands in for the order field of the flat room table: rA 10, rA1 11, rA1a 12, rB 13, or
// fractional numbers, which the order field's float type keeps.
TEST(InsertOperator, DetailInsertsTakeTheMasterKeyAndShiftFlatOrderNumbers)
{
    struct Case
    {
        const char *master;
        bool before;
        bool fractional;   // rA 1.5, rA1 2, rA1a 2.5, rB 3.25
        const char *rooms; // rooms in table order with their Area afterwards
    };
    const Case cases[] = {
        // In the middle: the new room takes the number of the room it displaced.
        {"A1", false, false, "rA=10 rA1=11 N=12 rA1a=13 rB=14"},
        // At position 0 every number from 0 on moves up and the new room gets 0.
        {"A", true, false, "N=0 rA=11 rA1=12 rA1a=13 rB=14"},
        // Appended: the last number + 1.
        {"B", false, false, "rA=10 rA1=11 rA1a=12 rB=13 N=14"},
        // Only the numbers from the freed 2.5 on move, each by exactly one; rA1's 2 stays.
        {"A1", false, true, "rA=1.5 rA1=2 N=2.5 rA1a=3.5 rB=4.25"},
        {"B", false, true, "rA=1.5 rA1=2 rA1a=2.5 rB=3.25 N=4.25"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 fractional %2").arg(c.master).arg(c.fractional).toStdString());
        Fixture f;
        const double fractions[] = {1.5, 2, 2.5, 3.25};
        for (int i = 0; c.fractional && i < f.rooms.recordCount(); ++i)
            f.rooms.record(i).setAsFloat(QStringLiteral("Area"), fractions[i]);
        const TVQRecord room =
            f.op.insert(f.roomView(), f.row(c.master), c.before, false, -1, QStringLiteral("Area"));
        EXPECT_EQ(fieldValues(f.rooms, QStringLiteral("Area")), QLatin1String(c.rooms));
        EXPECT_EQ(room.value(QStringLiteral("FloorID")),
                  recordNamed(f.floors, QLatin1String(c.master)).value(QStringLiteral("ID")));
    }
}

TEST(InsertOperator, ChecksAnswerWithoutARowAndRefuseBadFieldValues)
{
    Fixture f;
    // No row: nothing to compare a level with, so the check allows and the record is appended.
    EXPECT_EQ(f.op.insertError(f.floorView(), nullptr, 2, false, false), QString());
    f.op.insert(f.floorView(), nullptr, false, false, 2, QString());
    EXPECT_EQ(f.floorTree(), QStringLiteral("A (A1 (A1a), A2), B, N"));
    EXPECT_TRUE(recordNamed(f.floors, QStringLiteral("N")).isNull(QStringLiteral("ParentID")));
    // Without a row a level is refused only by a view without a parent key, and the insert
    // refuses it the same way; anything else is appended.
    struct NoRowCase
    {
        bool rooms; // the room view, which has no parent key, else the floor view
        int level;
        const char *error;
    };
    const NoRowCase noRowCases[] = {
        {true, 1, "There Is No Parent Key; Unable to Move at Cross Level"},
        {true, -1, ""},
        {false, 0, ""},
    };
    for (const NoRowCase &c : noRowCases) {
        SCOPED_TRACE(QStringLiteral("rooms %1 level %2").arg(c.rooms).arg(c.level).toStdString());
        Fixture g;
        const TVQView view = c.rooms ? g.roomView() : g.floorView();
        const TVQTable target = c.rooms ? g.rooms : g.floors;
        EXPECT_EQ(g.op.insertError(view, nullptr, c.level, false, false), QLatin1String(c.error));
        EXPECT_EQ(g.op.canInsert(view, nullptr, c.level, false, false), !*c.error);
        const QByteArray before = modelBytes(g.model);
        EXPECT_EQ(errorOf([&] { g.op.insert(view, nullptr, false, false, c.level); }),
                  QLatin1String(c.error));
        if (*c.error)
            EXPECT_EQ(modelBytes(g.model), before);
        else
            EXPECT_EQ(names(target).constLast(), QStringLiteral("N"));
    }

    EXPECT_EQ(f.op.insertChildError(f.roomView(), f.row("rA1")),
              QStringLiteral("There Is No Parent Key at the Current View; Unable to Insert Child"));
    EXPECT_EQ(f.op.insertParentError(f.row("rA1")),
              QStringLiteral("There Is No Parent Key at the Current View; Unable to Insert Child"));
    EXPECT_EQ(f.op.insertError(f.roomView(), f.row("A1"), 1, false, false),
              QStringLiteral("There Is No Parent Key; Unable to Move at Cross Level"));
    EXPECT_EQ(f.op.insertChildError(f.floorView(), nullptr),
              QStringLiteral("The current node illegal"));

    // A bad field value stops the insert inside the edit: nothing is left behind.
    struct Case
    {
        const char *field;
        QString expression;
        const char *error;
    };
    const Case cases[] = {
        {"Nope", QStringLiteral("1"), "The field name [Nope] is invalid"},
        {"Elevation", QString(), "[Floor.FieldValues] Field name [Elevation] is null value."},
    };
    for (const Case &c : cases) {
        Fixture g;
        g.op.addFieldValue(QLatin1String(c.field), c.expression);
        const QByteArray before = modelBytes(g.model);
        EXPECT_EQ(errorOf([&] { g.op.insert(g.floorView(), g.row("A1"), false, false, -1); }),
                  QLatin1String(c.error));
        EXPECT_EQ(modelBytes(g.model), before);
    }
    Fixture h;
    h.op.addFieldValue(QStringLiteral("Elevation"), QStringLiteral("1 + 2"));
    const TVQRecord floor = h.op.insert(h.floorView(), h.row("A1"), false, false, -1);
    EXPECT_EQ(floor.asString(QStringLiteral("Elevation")), QStringLiteral("3"));
}

// A floor inserted at a room row follows the room's floor and takes over the room (when inserted
// before it) and the room's later brothers. A1 has two rooms here: rA1, then rA1b.
TEST(InsertOperator, AMasterInsertAtADetailRowTakesOverTheFollowingRooms)
{
    struct Case
    {
        const char *room;
        bool before;
        const char *roomFloors; // every room with the name of its floor afterwards
    };
    const Case cases[] = {
        {"rA1", true, "rA=A rA1=N rA1a=A1a rB=B rA1b=N"},
        {"rA1", false, "rA=A rA1=A1 rA1a=A1a rB=B rA1b=N"},
        {"rA1b", true, "rA=A rA1=A1 rA1a=A1a rB=B rA1b=N"},
        {"rA1b", false, "rA=A rA1=A1 rA1a=A1a rB=B rA1b=A1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 before %2").arg(QLatin1String(c.room)).arg(c.before).toStdString());
        Fixture f;
        testmodel::addRoom(f.rooms, QStringLiteral("rA1b"),
                           recordNamed(f.floors, QStringLiteral("A1")).id(), 14);
        f.source.setActive(false);
        showFloors(f.source, f.model, true);
        ASSERT_NE(f.row(c.room), nullptr);
        const QString order = QStringLiteral("FloorType");
        const TVQRecord floor =
            f.op.insert(f.floorView(), f.row(c.room), c.before, false, -1, order);
        EXPECT_EQ(floor.asString(QStringLiteral("Name")), QStringLiteral("N"));
        EXPECT_EQ(f.floorTree(), QStringLiteral("A (A1 (A1a), N, A2), B"));
        EXPECT_EQ(fieldValues(f.floors, order), QStringLiteral("A=0 A1=1 N=2 A1a=0 A2=3 B=0"));
        QStringList roomFloors;
        for (int i = 0; i < f.rooms.recordCount(); ++i) {
            const TVQRecord room = f.rooms.record(i);
            roomFloors << room.asString(QStringLiteral("Name")) + QLatin1Char('=') +
                              room.masterRecord(QStringLiteral("FloorID"))
                                  .asString(QStringLiteral("Name"));
        }
        EXPECT_EQ(roomFloors.join(QLatin1Char(' ')), QLatin1String(c.roomFloors));
        EXPECT_TRUE(orphanKeys(f.model).isEmpty()) << orphanKeys(f.model).join(' ').toStdString();
    }
}

// A master record inserted at a room row is placed at the requested level: beside the room's
// floor, or beside that floor's ancestor at a higher level, or under the floor one deeper.
TEST(InsertOperator, AMasterInsertAtADetailRowTakesItsLevel)
{
    struct Case
    {
        int level;
        const char *rows; // the floor tree afterwards
    };
    const Case cases[] = {
        {-1, "A (A1 (A1a), N, A2), B"},
        {1, "A (A1 (A1a), N, A2), B"},
        {0, "A (A1 (A1a), A2), N, B"},
        {2, "A (A1 (N, A1a), A2), B"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        Fixture f;
        f.op.insert(f.floorView(), f.row("rA1"), false, false, c.level,
                    QStringLiteral("FloorType"));
        EXPECT_EQ(f.floorTree(), QLatin1String(c.rows));
        EXPECT_TRUE(orphanKeys(f.model).isEmpty()) << orphanKeys(f.model).join(' ').toStdString();
    }
}

// Rooms shown under their floors through the expression "FloorID.ID" rather than a foreign-key
// link: a new room takes the floor of the room it is inserted at, or of its neighbour detail.
TEST(InsertOperator, RoomsLinkedByAnExpressionGoWhereTheirNeighbourGoes)
{
    const TVQModel model = siteModel();
    const TVQTable floors = table(model, "Floor");
    const TVQTable rooms = table(model, "Room");
    TVQDataSourceNodeDef floorNode;
    floorNode.autoLink = false;
    floorNode.view = floors.createView(QString());
    floorNode.parentKeyName = QStringLiteral("ParentID");
    floorNode.ownKeyName = QStringLiteral("ID");
    TVQDataSourceNodeDef roomNode;
    roomNode.autoLink = false;
    roomNode.parentIndex = 0;
    roomNode.view = rooms.createView(QString());
    roomNode.detailKeyName = QStringLiteral("FloorID.ID");
    roomNode.masterKeyName = QStringLiteral("ID");
    TVQDataSource source;
    source.setNodeDefs({floorNode, roomNode});
    source.setActive(true);
    TVQInsertOperator op;
    op.setDataSource(&source);
    Namer namer;
    op.setBeforeInsertEvent(&namer);
    const TVQView roomView = source.viewNodeAt(1)->view();
    ASSERT_EQ(source.viewNodeAt(1)->detailKeyField(), -1);

    op.insert(roomView, rowNamed(source, QStringLiteral("A1")), false, false, -1);
    op.insert(roomView, rowNamed(source, QStringLiteral("rB")), true, false, -1);
    QStringList roomFloors;
    for (int i = 0; i < rooms.recordCount(); ++i) {
        const TVQRecord room = rooms.record(i);
        roomFloors
            << room.asString(QStringLiteral("Name")) + QLatin1Char('=') +
                   room.masterRecord(QStringLiteral("FloorID")).asString(QStringLiteral("Name"));
    }
    EXPECT_EQ(roomFloors.join(QLatin1Char(' ')),
              QStringLiteral("rA=A rA1=A1 N=A1 rA1a=A1a N=B rB=B"));
}

namespace {

struct SiteTables
{
    TVQTable sites;
    TVQTable floors;
};

// Sites and a floor tree on them, added to a model in design mode.
SiteTables addSitesAndFloors(const TVQModel &model)
{
    using testmodel::addTable;
    using namespace tvq;
    return {addTable(model, QStringLiteral("Site"),
                     {{"ID", fkPrimaryKey, dtLongInt}, {"Name", fkNormalData, dtString}}),
            addTable(model, QStringLiteral("Floor"),
                     {{"ID", fkPrimaryKey, dtLongInt},
                      {"Name", fkNormalData, dtString},
                      {"SiteID", fkForeignKey, dtLongInt, "Site"},
                      {"ParentID", fkForeignKey, dtLongInt, "Floor"}})};
}

// Appends a record of that name with the integer fields set; returns its ID.
int add(const TVQTable &table, const char *name,
        std::initializer_list<std::pair<const char *, int>> values)
{
    TVQRecord record = table.newRecord();
    record.setAsString(QStringLiteral("Name"), QLatin1String(name));
    for (const auto &value : values)
        record.setAsInteger(QLatin1String(value.first), value.second);
    table.appendRecord(record);
    return record.id();
}

} // namespace

// A new room takes over its floor's link to the sites, into its first key to the sites only: a
// second key to the sites, a key to the floors and a key already set keep their values.
TEST(InsertOperator, ADetailRecordTakesOverItsMastersLinksToOtherTables)
{
    using namespace tvq;
    TVQModel model = testmodel::engine().createModel(false);
    model.setMode(mmDesign);
    const auto [sites, floors] = addSitesAndFloors(model);
    const TVQTable rooms = testmodel::addTable(model, QStringLiteral("Room"),
                                               {{"ID", fkPrimaryKey, dtLongInt},
                                                {"FloorID", fkForeignKey, dtLongInt, "Floor"},
                                                {"Name", fkNormalData, dtString},
                                                {"SiteID", fkForeignKey, dtLongInt, "Site"},
                                                {"SpareSiteID", fkForeignKey, dtLongInt, "Site"},
                                                {"NextFloorID", fkForeignKey, dtLongInt, "Floor"}});
    model.setMode(mmOperating);
    const int s1 = add(sites, "S1", {});
    const int s2 = add(sites, "S2", {});
    const int p = add(floors, "P", {{"SiteID", s2}});
    add(floors, "F", {{"SiteID", s1}, {"ParentID", p}});
    TVQDataSource source;
    source.setViews({floors.createView(QString()), rooms.createView(QString())});
    source.setActive(true);
    TVQInsertOperator op;
    op.setDataSource(&source);

    struct Case
    {
        const char *preset; // a key set to S2 before the insert, or none
        const char *links;  // the new room's keys afterwards, by the names of their records
    };
    const Case cases[] = {
        {"", "SiteID=S1 SpareSiteID= NextFloorID="},
        {"SiteID", "SiteID=S2 SpareSiteID= NextFloorID="},
        {"SpareSiteID", "SiteID=S1 SpareSiteID=S2 NextFloorID="},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.preset);
        TVQRecord room = rooms.newRecord();
        if (*c.preset)
            room.setAsInteger(QLatin1String(c.preset), s2);
        op.insertRecord(source.viewNodeAt(1)->view(), rowNamed(source, QStringLiteral("F")), room,
                        false, false, QString(), -1);
        QStringList links;
        for (const char *key : {"SiteID", "SpareSiteID", "NextFloorID"}) {
            const TVQRecord linked = room.masterRecord(QLatin1String(key));
            links << QLatin1String(key) + QLatin1Char('=') +
                         (linked.isEmpty() ? QString() : linked.asString(QStringLiteral("Name")));
        }
        EXPECT_EQ(links.join(QLatin1Char(' ')), QLatin1String(c.links));
    }
}

namespace {

// The floors as a tree by their codes (see keyFloorsByType), each with the rooms of its code.
void showCodedFloors(TVQDataSource &source, const TVQModel &model)
{
    TVQDataSourceNodeDef floorNode;
    floorNode.autoLink = false;
    floorNode.view = table(model, "Floor").createView(QString());
    floorNode.parentKeyName = QStringLiteral("ParentID");
    floorNode.ownKeyName = QStringLiteral("FloorType");
    TVQDataSourceNodeDef roomNode;
    roomNode.autoLink = false;
    roomNode.parentIndex = 0;
    roomNode.view = table(model, "Room").createView(QString());
    roomNode.detailKeyName = QStringLiteral("FloorID");
    roomNode.masterKeyName = QStringLiteral("FloorType");
    source.setNodeDefs({floorNode, roomNode});
    source.setActive(true);
}

struct CodedFixture
{
    CodedFixture()
    {
        keyFloorsByType(model);
        showCodedFloors(source, model);
        op.setDataSource(&source);
    }
    TVQModel model = siteModel();
    TVQDataSource source;
    TVQInsertOperator op;
};

} // namespace

// Floors keyed for the tree by their own code (FloorType, 100 for A, 200 for A1, ...) rather
// than by ID, with the rooms linked by that code: new rows link through the code, or they would
// leave the tree or show under no floor.
TEST(InsertOperator, InsertsLinkThroughTheViewsOwnAndMasterKeys)
{
    struct Case
    {
        Entry entry;
        const char *rows; // the tree of floors and rooms afterwards
    };
    const Case cases[] = {
        {Entry::Child, "A (rA, A1 (rA1, A1a (rA1a), N), A2), B (rB)"},
        {Entry::Parent, "A (rA), N (A1 (rA1, A1a (rA1a)), A2), B (rB)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.entry));
        CodedFixture f;
        Namer namer;
        f.op.setBeforeInsertEvent(&namer);
        f.op.addFieldValue(QStringLiteral("FloorType"), QStringLiteral("900"));
        TVQCustomRowNode *a1 = rowNamed(f.source, QStringLiteral("A1"));
        if (c.entry == Entry::Child)
            f.op.insertChildRow(a1, false, false, -1);
        else
            f.op.insertParentRow(a1, true, false);
        TVQDataSource after;
        showCodedFloors(after, f.model);
        EXPECT_EQ(treeText(after), QLatin1String(c.rows));
    }

    // A room inserted at a floor row takes the floor's code, the value its rooms are matched by.
    CodedFixture f;
    const TVQRecord room = f.op.insert(f.source.viewNodeAt(1)->view(),
                                       rowNamed(f.source, QStringLiteral("A1")), false, false, -1);
    EXPECT_EQ(room.asString(QStringLiteral("FloorID")), QStringLiteral("200"));
}

// A missing row is refused in the user's language; a header row by the insert checks, whose
// texts are handed out as written.
TEST(InsertOperator, AMissingRowIsRefusedTranslatedAHeaderRowAsWritten)
{
    Fixture f;
    TVQCustomRowNode *a = f.row("A");
    auto *header = new TVQExpandRowNode(a, a->viewNode(), TVQExpandRowNode::HeaderRow, 0);
    a->insertChild(0, header);
    for (TVQCustomRowNode *row : std::initializer_list<TVQCustomRowNode *>{nullptr, header}) {
        SCOPED_TRACE(row ? "header row" : "no row");
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        const QString childError = errorOf([&] { f.op.insertChildRow(row, false, false, -1); });
        const QString parentError = errorOf([&] { f.op.insertParentRow(row, false, false); });
        QCoreApplication::removeTranslator(&translator);
        const QString expected = row ? QStringLiteral("The current node illegal")
                                     : QStringLiteral("translated The current node illegal");
        EXPECT_EQ(childError, expected);
        EXPECT_EQ(parentError, expected);
    }
    EXPECT_EQ(names(f.floors).size(), 5);
}

// A node definition may name a parent key that its table lacks: the view then shows its rows
// flat. A new parent is refused as in any view without a parent key, and a new record goes
// next to its row without touching that field.
TEST(InsertOperator, AParentKeyTheTableLacksGivesAFlatView)
{
    const TVQModel model = siteModel();
    const TVQTable floors = table(model, "Floor");
    TVQDataSource source;
    showFloorsByKeys(source, model, QStringLiteral("Nope"), QStringLiteral("ID"));
    ASSERT_EQ(treeText(source), QStringLiteral("A, A1, A1a, A2, B"));
    TVQInsertOperator op;
    op.setDataSource(&source);
    Namer namer;
    op.setBeforeInsertEvent(&namer);
    TVQCustomRowNode *a1 = rowNamed(source, QStringLiteral("A1"));
    const QString noParentKey =
        QStringLiteral("There Is No Parent Key at the Current View; Unable to Insert Child");
    const QByteArray before = modelBytes(model);
    EXPECT_EQ(op.insertParentError(a1), noParentKey);
    EXPECT_FALSE(op.canInsertParent(a1, true));
    EXPECT_EQ(errorOf([&] { op.checkInsertParent(a1); }), noParentKey);
    EXPECT_EQ(errorOf([&] { op.insertParentRow(a1, true, false); }), noParentKey);
    EXPECT_EQ(modelBytes(model), before);

    op.insert(source.viewNodeAt(0)->view(), a1, false, false, -1);
    EXPECT_EQ(names(floors), QStringList({"A", "A1", "N", "A1a", "A2", "B"}));
}

// Sites whose node names a parent key the site table lacks, over a floor tree: a site inserted
// at a child floor's row follows that floor's site and takes over nothing from its keys.
TEST(InsertOperator, AMasterInsertIntoAViewWithoutItsParentKeyFieldFollowsTheMaster)
{
    TVQModel model = testmodel::engine().createModel(false);
    model.setMode(tvq::mmDesign);
    const auto [sites, floors] = addSitesAndFloors(model);
    model.setMode(tvq::mmOperating);
    const int s1 = add(sites, "S1", {});
    add(sites, "S2", {});
    const int p = add(floors, "P", {{"SiteID", s1}});
    add(floors, "F", {{"SiteID", s1}, {"ParentID", p}});
    TVQDataSourceNodeDef siteNode;
    siteNode.autoLink = false;
    siteNode.view = sites.createView(QString());
    siteNode.parentKeyName = QStringLiteral("Nope");
    siteNode.ownKeyName = QStringLiteral("ID");
    TVQDataSourceNodeDef floorNode;
    floorNode.autoLink = false;
    floorNode.parentIndex = 0;
    floorNode.view = floors.createView(QString());
    floorNode.detailKeyName = QStringLiteral("SiteID");
    floorNode.masterKeyName = QStringLiteral("ID");
    floorNode.parentKeyName = QStringLiteral("ParentID");
    floorNode.ownKeyName = QStringLiteral("ID");
    TVQDataSource source;
    source.setNodeDefs({siteNode, floorNode});
    source.setActive(true);
    ASSERT_EQ(treeText(source), QStringLiteral("S1 (P (F)), S2"));
    TVQInsertOperator op;
    op.setDataSource(&source);
    Namer namer;
    op.setBeforeInsertEvent(&namer);

    op.insert(source.viewNodeAt(0)->view(), rowNamed(source, QStringLiteral("F")), true, false, -1);
    EXPECT_EQ(names(sites), QStringList({"S1", "N", "S2"}));
    EXPECT_EQ(recordNamed(floors, QStringLiteral("F"))
                  .masterRecord(QStringLiteral("SiteID"))
                  .asString(QStringLiteral("Name")),
              QStringLiteral("N"));
}
