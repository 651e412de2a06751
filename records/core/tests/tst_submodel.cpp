/*
 * Checks how an XML definition cuts a sub-model out of a model: which tables, fields and records
 * it takes, what parameters, SQL statements and rules it brings, and how links between tables
 * limit the copy. Each test loads such a text into a TVQSubModelDef, passes it to getSubModel and
 * inspects the copy or the exception. Malformed XML fails at loading, whereas names and
 * expressions that do not fit the model fail at getSubModel. One fixture uses the ready-made floor
 * model, the other a longer chain of tables it declares itself.
 */
#include "TestModel.h"

#include "TVQEnums.h"
#include "TVQSubModelDef.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testmodel;

namespace {

// Holds two floors with one room each, so a definition that keeps one floor can be seen to drop
// the other floor's room. The third argument of addRoom is the floor's ID, which puts Hall on
// Ground.
class SubModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ground = addFloor(floors, QStringLiteral("Ground"), 1, 0.0);
        addFloor(floors, QStringLiteral("Roof"), 3, 9.0);
        addRoom(rooms, QStringLiteral("Hall"), 1, 10.0);
        addRoom(rooms, QStringLiteral("Attic"), 2, 10.0);
    }

    TVQModel model = floorModel();
    TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    TVQTable rooms = model.tableByName(QStringLiteral("DB"), QStringLiteral("Room"));
    TVQRecord ground;
};

// Floor is cut by its own filter, which keeps Ground. Room has no filter and is cut through its
// link: FloorID is matched with the master's ID, which leaves Hall, whose FloorID is 1. One
// FieldInfo may list several fields split by semicolons, so Room gets ID, FloorID and Name, three
// in all, with Name retyped as dtText.
const char *const definition = R"(<?xml version="1.0" encoding="utf-8"?>
<o:SubModelInfo Version="2.0.9" ID="clip">
    <c:TableInfos>
        <o:TableInfo>
            <a:SourceTableName>DB.Floor</a:SourceTableName>
            <a:DiscardMacroDefs>True</a:DiscardMacroDefs>
            <a:Filter>FloorType = 1</a:Filter>
            <c:FieldInfos AllFields="True"/>
        </o:TableInfo>
        <o:TableInfo>
            <a:SourceTableName>DB.Room</a:SourceTableName>
            <a:FilterByMasterFieldNames>FloorID</a:FilterByMasterFieldNames>
            <a:FilterMasterFieldNames>ID</a:FilterMasterFieldNames>
            <c:FieldInfos>
                <o:FieldInfo FieldName="ID;FloorID"/>
                <o:FieldInfo FieldName="Name">
                    <a:DataType>dtText</a:DataType>
                </o:FieldInfo>
            </c:FieldInfos>
        </o:TableInfo>
    </c:TableInfos>
</o:SubModelInfo>)";

} // namespace

TEST_F(SubModelTest, DefinitionSelectsTablesFieldsAndRecords)
{
    const TVQSubModelDef def = engine().createSubModelDef();
    def.loadFromText(QLatin1String(definition));
    EXPECT_EQ(def.id(), QStringLiteral("clip"));
    const TVQModel sub = model.getSubModel(def, false, false, 1);
    ASSERT_FALSE(sub.isEmpty());
    EXPECT_NE(sub, model);
    const TVQTable subFloors = sub.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    ASSERT_EQ(subFloors.recordCount(), 1);
    EXPECT_EQ(subFloors.record(0).uniqueId(), ground.uniqueId());
    EXPECT_EQ(subFloors.tableSchema().fieldSchemas().count(), 6);
    const TVQTable subRooms = sub.tableByName(QStringLiteral("DB"), QStringLiteral("Room"));
    ASSERT_EQ(subRooms.recordCount(), 1);
    EXPECT_EQ(subRooms.record(0).asString(QStringLiteral("Name")), QStringLiteral("Hall"));
    EXPECT_EQ(subRooms.tableSchema().fieldSchemas().count(), 3);
    EXPECT_EQ(subRooms.tableSchema().fieldSchemaByName(QStringLiteral("Name")).dataType(),
              tvq::dtText);
    // The foreign key resolves inside the sub-model: Hall's master is the copied Ground.
    EXPECT_EQ(subRooms.record(0).masterRecord(QStringLiteral("FloorID")), subFloors.record(0));
    EXPECT_EQ(floors.recordCount(), 2);
}

TEST_F(SubModelTest, BadDefinitionsAreRefused)
{
    const TVQSubModelDef def = engine().createSubModelDef();
    EXPECT_THROW(def.loadFromText(QStringLiteral("<other/>")), TVQException);
    EXPECT_THROW(def.loadFromText(QStringLiteral("<o:SubModelInfo><c:TableInfos>")), TVQException);
    // A well-formed text that names an unknown table loads without complaint, because the
    // definition meets a model only when getSubModel is called.
    def.loadFromText(QStringLiteral("<o:SubModelInfo><c:TableInfos><o:TableInfo><a:SourceTableName>"
                                    "DB.Nowhere</a:SourceTableName>"
                                    "</o:TableInfo></c:TableInfos></o:SubModelInfo>"));
    EXPECT_THROW(model.getSubModel(def), TVQException);
}

TEST_F(SubModelTest, NewFieldsAreAddedEmptyBesideTheChosenOnes)
{
    const QString text = QStringLiteral(R"(<o:SubModelInfo Version="2.0.9" ID="extended">
<c:TableInfos><o:TableInfo><a:SourceTableName>DB.Room</a:SourceTableName><c:FieldInfos>
<o:FieldInfo FieldName="ID;Name"/>
<o:FieldInfo FieldName="Note" IsNewField="True"/>
<o:FieldInfo FieldName="Volume;Height" IsNewField="True"><a:DataType>dtDouble</a:DataType>
</o:FieldInfo>
<o:FieldInfo FieldName="Owner" IsNewField="True"><a:DataType>dtLongInt</a:DataType>
<a:FieldKind>fkForeignKey</a:FieldKind><a:MasterTableName>DB.Floor</a:MasterTableName>
</o:FieldInfo>
</c:FieldInfos></o:TableInfo></c:TableInfos></o:SubModelInfo>)");
    const TVQSubModelDef def = engine().createSubModelDef();
    def.loadFromText(text);
    const TVQModel sub = model.getSubModel(def);
    const TVQTable subRooms = sub.tableByName(QStringLiteral("DB"), QStringLiteral("Room"));
    const TVQTableSchema schema = subRooms.tableSchema();
    QStringList fields;
    for (int i = 0; i < schema.fieldSchemas().count(); ++i) {
        const TVQFieldSchema field = schema.fieldSchemas().item(i);
        fields << QStringLiteral("%1:%2:%3")
                      .arg(field.fieldName())
                      .arg(field.fieldKind())
                      .arg(field.dataType());
    }
    // Each entry reads name:kind:type with the enums as numbers. Fields come in the order the
    // definition lists them, and Volume;Height makes two. Note states neither kind nor type and
    // ends up as 2:0, the same as the copied Name. Owner's 1:2 is fkForeignKey with dtLongInt, and
    // the 7 of Volume and Height is dtDouble.
    EXPECT_EQ(fields, QStringList({"ID:0:2", "Name:2:0", "Note:2:0", "Volume:2:7", "Height:2:7",
                                   "Owner:1:2"}));
    ASSERT_EQ(subRooms.recordCount(), 2);
    EXPECT_EQ(subRooms.record(1).asString(QStringLiteral("Name")), "Attic");
    // A new field starts out null, not zero, in the copied records.
    EXPECT_TRUE(subRooms.record(1).isNull(QStringLiteral("Volume")));
    EXPECT_TRUE(schema.isForeignKeyField(QStringLiteral("Owner")));

    // A new field must not shadow a field of the source.
    def.loadFromText(QString(text)
                         .replace(QStringLiteral("\"Note\""), QStringLiteral("\"Area\""))
                         .replace(QStringLiteral("ID;Name"), QStringLiteral("ID;Name;Area")));
    // Area is now both chosen from the source and declared as new. The text still loads into the
    // same def, and the clash is refused here.
    EXPECT_THROW(model.getSubModel(def), TVQException);
}

namespace {

// Floors of one kind, a count of them made before the copy, their names marked after it, and
// rules on the copied floors; the parameters come in both of their written forms.
const char *const ruledDefinition = R"(<o:SubModelInfo Version="2.0.9" ID="ruled">
    <c:Parameters>
        <o:Parameter Code="Kind" DataType="edtInteger" Value="1"/>
        <o:Parameter><a:Code>Suffix</a:Code><a:DataType>edtString</a:DataType><a:Value> (copy)</a:Value></o:Parameter>
    </c:Parameters>
    <c:PreSQLInfos>
        <o:SQLInfo Description="DB.FloorCount">select count(*) as Floors from Floor where FloorType = &amp;Kind</o:SQLInfo>
    </c:PreSQLInfos>
    <c:TableInfos>
        <o:TableInfo>
            <a:SourceTableName>DB.Floor</a:SourceTableName>
            <a:Filter>FloorType = &amp;kind</a:Filter>
            <c:FieldInfos AllFields="True"/>
            <c:InsertRuleDefs><o:RuleDef><a:Name>named</a:Name><a:Constraint>Name &lt;&gt; ''</a:Constraint>
                <a:ConstraintErrMsg>A floor needs a name</a:ConstraintErrMsg></o:RuleDef></c:InsertRuleDefs>
            <c:DeleteRuleDefs><o:RuleDef><a:Name>kept</a:Name><a:Constraint>FloorType &lt;&gt; &amp;Kind</a:Constraint>
                </o:RuleDef></c:DeleteRuleDefs>
            <c:ModifyRuleDefs><o:RuleDef><a:Name>above</a:Name><a:Constraint>Elevation &gt;= 0</a:Constraint>
                <a:ConstraintErrMsg>Below ground</a:ConstraintErrMsg></o:RuleDef></c:ModifyRuleDefs>
            <c:ReadonlyRuleDefs><o:RuleDef><a:Name>fixed</a:Name><a:Constraint>Elevation &gt; 1</a:Constraint>
                <a:FieldConstraint>FieldName = 'FloorType'</a:FieldConstraint></o:RuleDef></c:ReadonlyRuleDefs>
        </o:TableInfo>
    </c:TableInfos>
    <c:PostSQLInfos>
        <o:SQLInfo>update Floor set Name = Name + &amp;Suffix</o:SQLInfo>
    </c:PostSQLInfos>
</o:SubModelInfo>)";

// Runs the change and gives the message of the TVQException it raised, or a null string when it
// went through. QString compares null and empty as equal, so an expected "" means that the change
// was made. Exceptions of other types pass on to the test.
QString refusalOf(const std::function<void()> &change)
{
    try {
        change();
    } catch (const TVQException &error) {
        return error.message();
    }
    return QString();
}

} // namespace

TEST_F(SubModelTest, ParametersStatementsAndRulesOfTheDefinitionApply)
{
    addFloor(floors, QStringLiteral("Mezzanine"), 1, 4.5);
    const TVQSubModelDef def = engine().createSubModelDef();
    def.loadFromText(QLatin1String(ruledDefinition));
    const TVQModel sub = model.getSubModel(def);
    const TVQTable subFloors = sub.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    // The filter says &kind while the parameter is coded Kind, so parameter names must match
    // whatever their case. With the value 1 the filter keeps Ground and Mezzanine and leaves out
    // Roof, of type 3.
    ASSERT_EQ(subFloors.recordCount(), 2);
    EXPECT_EQ(subFloors.record(0).asString(QStringLiteral("Name")),
              QStringLiteral("Ground (copy)"));
    EXPECT_EQ(subFloors.record(1).asString(QStringLiteral("Name")),
              QStringLiteral("Mezzanine (copy)"));
    EXPECT_EQ(ground.asString(QStringLiteral("Name")), QStringLiteral("Ground")); // the source
    // The result of the pre statement becomes a table of the sub-model, named by the statement's
    // Description, with the count in its single row.
    const TVQTable counts = sub.tableByName(QStringLiteral("DB"), QStringLiteral("FloorCount"));
    ASSERT_EQ(counts.recordCount(), 1);
    EXPECT_EQ(counts.record(0).asInteger(QStringLiteral("Floors")), 2);

    const TVQRecord subGround = subFloors.record(0);
    const TVQRecord mezzanine = subFloors.record(1);
    // Type 3 matters: the rule kept refuses to delete floors of type 1, so a floor inserted with 3
    // can be removed again by a later case.
    const auto insert = [&](const QString &name) {
        const TVQRecord record = subFloors.newRecord();
        record.setAsString(QStringLiteral("Name"), name);
        record.setAsInteger(QStringLiteral("FloorType"), 3);
        subFloors.appendRecord(record);
    };
    struct Case
    {
        const char *name;
        std::function<void()> change;
        QString refusal; // empty when the change is made
    };
    // The cases run in this order on the same records, and later ones build on earlier ones. The
    // refused insert leaves no record, so Attic lands at index 2, where the fourth case deletes
    // it. Ground stands at 0 until it is raised to 2; from then on the rule fixed, Elevation > 1,
    // locks its FloorType but not its Name. The rules kept and fixed define no ConstraintErrMsg,
    // so their expected texts are default messages.
    const Case cases[] = {
        {"insert without a name", [&] { insert(QString()); }, "A floor needs a name"},
        {"insert with a name", [&] { insert(QStringLiteral("Attic")); }, ""},
        {"delete a floor of the kind", [&] { mezzanine.remove(); },
         "The rule kept of table Floor refuses the change"},
        {"delete a floor of another kind", [&] { subFloors.record(2).remove(); }, ""},
        {"elevation below ground", [&] { subGround.setAsFloat(QStringLiteral("Elevation"), -1); },
         "Below ground"},
        {"elevation above ground", [&] { subGround.setAsFloat(QStringLiteral("Elevation"), 2); },
         ""},
        {"kind of a floor above 1", [&] { subGround.setAsInteger(QStringLiteral("FloorType"), 3); },
         "Field FloorType is read-only by the rule fixed"},
        {"name of a floor above 1", [&] { subGround.setAsString(QStringLiteral("Name"), "G"); },
         ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(refusalOf(c.change), c.refusal) << c.name;
    // Attic came and went, which leaves Ground and Mezzanine. Ground has the accepted elevation 2,
    // not the refused -1, and its type is still 1.
    EXPECT_EQ(subFloors.recordCount(), 2);
    EXPECT_EQ(subGround.asFloat(QStringLiteral("Elevation")), 2.0);
    EXPECT_EQ(subGround.asInteger(QStringLiteral("FloorType")), 1);
}

// Texts of a definition that cannot be used refuse the sub-model, and the source stays as it was.
TEST_F(SubModelTest, DefinitionsThatCannotBeUsedAreRefused)
{
    const QString text = QLatin1String(ruledDefinition);
    // Each case spoils one text of a definition that otherwise works: an unknown parameter in the
    // filter, an update where a select is expected, an unfinished constraint, an unknown table in
    // the post statement, and an unknown name in a field constraint. The replacement is
    // case-sensitive, so the first one hits &kind in the filter and leaves the &Kind of the other
    // texts alone.
    const QString cases[] = {
        QString(text).replace(QStringLiteral("&amp;kind"), QStringLiteral("&amp;Missing")),
        QString(text).replace(QStringLiteral("select count(*) as Floors from Floor"),
                              QStringLiteral("update Floor set Name = 'x'")),
        QString(text).replace(QStringLiteral("Elevation &gt;= 0"),
                              QStringLiteral("Elevation &gt;=")),
        QString(text).replace(QStringLiteral("update Floor set"),
                              QStringLiteral("update Nowhere set")),
        QString(text).replace(QStringLiteral("FieldName = 'FloorType'"),
                              QStringLiteral("Colour = 1")),
    };
    for (const QString &definition : cases) {
        const TVQSubModelDef def = engine().createSubModelDef();
        // Stands outside EXPECT_THROW on purpose: all five texts must load, and the refusal has to
        // come from getSubModel.
        def.loadFromText(definition);
        EXPECT_THROW(model.getSubModel(def), TVQException) << definition.toStdString();
        // Matters above all for the second case: its update keeps the where clause for type 1, so
        // running it against the source would rename Ground to x.
        EXPECT_EQ(ground.asString(QStringLiteral("Name")), QStringLiteral("Ground"));
    }
}

namespace {

// Building <- Floor <- Room <- Fitting, and an Annex that refers to its floor by unique id.
class LinkedSubModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace tvq;
        // The tables are declared in design mode, masters ahead of the details that refer to them,
        // and the records are added after the switch to operating mode. A master may be named with
        // or without its database, as Building and DB.Floor show.
        model.setMode(mmDesign);
        testmodel::addTable(model, QStringLiteral("Building"),
                            {{"ID", fkPrimaryKey, dtLongInt}, {"Name", fkNormalData, dtString}});
        testmodel::addTable(model, QStringLiteral("Floor"),
                            {{"ID", fkPrimaryKey, dtLongInt},
                             {"BuildingID", fkForeignKey, dtLongInt, "Building"},
                             {"Name", fkNormalData, dtString}});
        testmodel::addTable(model, QStringLiteral("Room"),
                            {{"ID", fkPrimaryKey, dtLongInt},
                             {"FloorID", fkForeignKey, dtLongInt, "DB.Floor"},
                             {"Name", fkNormalData, dtString}});
        testmodel::addTable(model, QStringLiteral("Fitting"),
                            {{"ID", fkPrimaryKey, dtLongInt},
                             {"RoomID", fkForeignKey, dtLongInt, "Room"},
                             {"Name", fkNormalData, dtString}});
        testmodel::addTable(model, QStringLiteral("Annex"),
                            {{"ID", fkPrimaryKey, dtLongInt},
                             {"FloorID", fkForeignKey, dtUInt64, "Floor"},
                             {"Name", fkNormalData, dtString}});
        model.setMode(mmOperating);
        // The links below count on ids that go up by one: north + 1 has to be South and hall + 1
        // Attic. This gives two separate chains, North, Ground, Hall, Lamp and South, Roof, Attic,
        // Skylight, with Porch on no floor at all.
        const int north = add("Building", "North");
        add("Building", "South");
        const int ground = add("Floor", "Ground", {{"BuildingID", north}});
        const int roof = add("Floor", "Roof", {{"BuildingID", north + 1}});
        const int hall = add("Room", "Hall", {{"FloorID", ground}});
        add("Room", "Attic", {{"FloorID", roof}});
        add("Room", "Porch");
        add("Fitting", "Lamp", {{"RoomID", hall}});
        add("Fitting", "Skylight", {{"RoomID", hall + 1}});
        // Annex holds the floor's uniqueId in a dtUInt64 field, where the other details hold an
        // ID, so links have to follow both sorts of key.
        add("Annex", "Shed", {{"FloorID", quint64(table("Floor").record(0).uniqueId())}});
        add("Annex", "Loft", {{"FloorID", quint64(table("Floor").record(1).uniqueId())}});
    }

    TVQTable table(const char *name) const
    {
        return model.tableByName(QStringLiteral("DB"), QLatin1String(name));
    }
    int add(const char *tableName, const char *name, const QVariantMap &values = {})
    {
        const TVQTable target = table(tableName);
        const TVQRecord record = target.newRecord();
        record.setAsString(QStringLiteral("Name"), QLatin1String(name));
        for (auto it = values.begin(); it != values.end(); ++it)
            record.setValue(it.key(), it.value());
        target.appendRecord(record);
        return record.id();
    }

    // The records of every table of the sub-model: "Table: name, name; ...".
    QString copied(const QString &tableInfos) const
    {
        const TVQSubModelDef def = engine().createSubModelDef();
        def.loadFromText(QStringLiteral("<o:SubModelInfo Version=\"2.0.9\"><c:TableInfos>%1"
                                        "</c:TableInfos></o:SubModelInfo>")
                             .arg(tableInfos));
        // An exception from here or from loadFromText is left to the caller; the test of refused
        // links relies on that.
        const TVQModel sub = model.getSubModel(def, false, false, 1);
        QStringList tables;
        const TVQTables list = sub.databaseByName(QStringLiteral("DB")).tables();
        for (int t = 0; t < list.count(); ++t) {
            QStringList records;
            for (int r = 0; r < list.tableAt(t).recordCount(); ++r)
                records << list.tableAt(t).record(r).asString(QStringLiteral("Name"));
            tables << list.tableAt(t).name() + QStringLiteral(": ") +
                          records.join(QStringLiteral(", "));
        }
        return tables.join(QStringLiteral("; "));
    }

    TVQModel model = engine().createModel(false);
};

// Builds one TableInfo that copies all fields. The text in more goes in as raw XML ahead of
// FieldInfos, so special characters in a filter have to be escaped by the caller.
QString tableInfo(const char *name, const char *more = "")
{
    return QStringLiteral("<o:TableInfo><a:SourceTableName>DB.%1</a:SourceTableName>%2"
                          "<c:FieldInfos AllFields=\"True\"/></o:TableInfo>")
        .arg(QLatin1String(name), QLatin1String(more));
}

} // namespace

// The copy rule the program builds for a floor: the floor, the masters its keys name, and the
// details of every record taken, however far away; each table's links name its own keys.
TEST_F(LinkedSubModelTest, DetailsFollowTheKeysThatNameTheirMasters)
{
    // BuildingID is a foreign key of Floor itself, so as FilterMasterFieldNames it works upwards
    // and limits Building to North. FilterByMasterFieldNames works downwards: Hall by Ground, Lamp
    // by Hall, Shed by Ground's unique id. In the second call the filter sits on Room, in the
    // middle: Attic brings in Skylight below it, and Roof and then South above it. Fitting is
    // listed first yet depends on Room, so the order of the infos sets the order of the result,
    // not that of the selection.
    EXPECT_EQ(
        copied(
            tableInfo("Floor", "<a:Filter>Name = 'Ground'</a:Filter>"
                               "<a:FilterMasterFieldNames>BuildingID</a:FilterMasterFieldNames>") +
            tableInfo("Building") +
            tableInfo("Room", "<a:FilterByMasterFieldNames>FloorID</a:FilterByMasterFieldNames>") +
            tableInfo("Fitting",
                      "<a:FilterByMasterFieldNames>RoomID</a:FilterByMasterFieldNames>") +
            tableInfo("Annex", "<a:FilterByMasterFieldNames>FloorID</a:FilterByMasterFieldNames>")),
        QStringLiteral("Floor: Ground; Building: North; Room: Hall; Fitting: Lamp; Annex: Shed"));
    // A detail before its master, and masters limited by a detail taken through a link.
    EXPECT_EQ(
        copied(
            tableInfo("Fitting",
                      "<a:FilterByMasterFieldNames>RoomID</a:FilterByMasterFieldNames>") +
            tableInfo("Room", "<a:Filter>Name = 'Attic'</a:Filter>"
                              "<a:FilterMasterFieldNames>FloorID</a:FilterMasterFieldNames>") +
            tableInfo("Floor", "<a:FilterMasterFieldNames>BuildingID</a:FilterMasterFieldNames>") +
            tableInfo("Building")),
        QStringLiteral("Fitting: Skylight; Room: Attic; Floor: Roof; Building: South"));
}

TEST_F(LinkedSubModelTest, TablesComeFromTheirSelectInTheirSortOrder)
{
    // The records were added as Hall, Attic, Porch, so the sort has to reorder them. The comma
    // after Name must not be taken for a further, empty field.
    EXPECT_EQ(copied(tableInfo("Room", "<a:SortFieldNames>Name,</a:SortFieldNames>")),
              QStringLiteral("Room: Attic, Hall, Porch"));
    // Here a FromSelect stands in for SourceTableName, and ResultTableName names the table. Porch
    // falls out for its null FloorID, and descending order puts Hall ahead of Attic.
    EXPECT_EQ(copied(QStringLiteral(
                  "<o:TableInfo><a:ResultTableName>DB.Upper</a:ResultTableName><a:FromSelect>"
                  "select Name from Room where FloorID is not null order by Name desc"
                  "</a:FromSelect><c:FieldInfos AllFields=\"True\"/></o:TableInfo>")),
              QStringLiteral("Upper: Hall, Attic"));
}

// Links that link nothing refuse the sub-model rather than leave records out without a word.
TEST_F(LinkedSubModelTest, LinksThatLinkNothingAreRefused)
{
    const QString room =
        QStringLiteral("<a:FilterByMasterFieldNames>%1</a:FilterByMasterFieldNames>");
    struct Case
    {
        QString tableInfos;
        QString refusal;
    };
    // In turn: a field that Room lacks, a proper key whose master Floor is not in the definition,
    // a field that exists but is no key, and an upward link from Floor through Name, which is no
    // foreign key either.
    const Case cases[] = {
        {tableInfo("Floor") + tableInfo("Room", qPrintable(room.arg("Level"))),
         "Field Level not found"},
        {tableInfo("Room", qPrintable(room.arg("FloorID"))),
         "Field FloorID of table DB.Room refers to no table of the sub-model"},
        {tableInfo("Floor") + tableInfo("Room", qPrintable(room.arg("Name"))),
         "Field Name of table DB.Room refers to no table of the sub-model"},
        {tableInfo("Floor", "<a:FilterMasterFieldNames>Name</a:FilterMasterFieldNames>") +
             tableInfo("Building"),
         "Name is neither a foreign key of table DB.Floor to a table of the sub-model nor a "
         "field of its master"},
    };
    for (const Case &c : cases) {
        // Stays empty when copied succeeds; as each case expects a message, the comparison then
        // fails.
        QString refusal;
        try {
            copied(c.tableInfos);
        } catch (const TVQException &error) {
            refusal = error.message();
        }
        EXPECT_EQ(refusal, c.refusal) << c.tableInfos.toStdString();
    }
}
