/*
 * Checks the XML form of a sub-model definition in three steps: writing it, reading it back, and
 * letting the engine act on it. Most checks compare through dumpSubModel, so that two definitions
 * count as equal by content and not by object. Each test builds its own definitions, and failed
 * reads are followed by checks of what the object still holds. The last two tests pass only the
 * text from the definition to the engine, then look at the records, schemas and rules of the
 * resulting sub-model.
 */
#include "CTVQSubModelInfo.h"
#include "SubModelDump.h"
#include "SubModelFixture.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQSubModelDef.h"
#include "TestModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Joins the name to the directory fixed at build time by SUBMODEL_TEST_DATA. Nothing tests here
// whether the file exists, which matters when a golden is about to be written.
QString dataFile(const char *name)
{
    return QDir(QStringLiteral(SUBMODEL_TEST_DATA)).filePath(QLatin1String(name));
}

QString readData(const char *name)
{
    QFile file(dataFile(name));
    // An ASSERT would not compile in a function that returns a value, so a missing file is
    // recorded as a failure and the empty text goes on to the caller.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(SubModelXml, AnEmptyDefinitionCarriesOnlyItsVersion)
{
    SubModelRef info;
    // The whole text is compared, down to the final line break, so an empty collection element or
    // an extra attribute on the root would fail here.
    EXPECT_EQ(info->xmlText(), QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                              "<o:SubModelInfo Version=\"2.0.9\"/>\n"));
}

TEST(SubModelXml, TheFullDefinitionMatchesItsGoldenAndReadsBackWhole)
{
    SubModelRef info;
    fillFullDefinition(*info);
    const QString text = info->xmlText();
    // With the variable set, the golden is replaced by the present output before the comparison,
    // which therefore says nothing about the former golden in that run. The file object ends with
    // this block and is thereby flushed and closed before readData opens the same path.
    if (qEnvironmentVariableIsSet("SUBMODEL_WRITE_GOLDENS")) {
        QFile golden(dataFile("full.xml"));
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(text.toUtf8());
    }
    EXPECT_EQ(text, readData("full.xml"));
    // A second object filled in the same way must give the same characters, so the order of the
    // output may not depend on the single object, for example on addresses.
    SubModelRef again;
    fillFullDefinition(*again);
    EXPECT_EQ(again->xmlText(), text) << "two writes differ";

    SubModelRef read;
    // Content is compared first and text last: the dump shows what was lost in reading, while
    // writing again shows whether the read definition still gives the same document.
    read->setXMLText(text);
    EXPECT_EQ(dumpSubModel(*read), dumpSubModel(*info));
    EXPECT_EQ(read->version(), tvqsubmodel::currentVersion);
    EXPECT_EQ(read->xmlText(), text);
}

TEST(SubModelXml, DefaultsAndEmptyTableNamesLeaveTheirElementsOut)
{
    SubModelRef info;
    TVQSubModelTableInfo *plain = info->tableInfos().add(QStringLiteral("DB"), QStringLiteral("T"));
    // Result names equal to the source names count as defaults, so the writer must leave them out
    // although they were set explicitly.
    plain->setResultDatabaseName(QStringLiteral("DB"));
    plain->setResultTableName(QStringLiteral("T"));
    // A table without names is written as a bare element, and even its filter is dropped. The
    // search for "a:Filter" below relies on this, as no other table here has a filter.
    info->tableInfos().add(QString(), QString())->setFilter(QStringLiteral("X = 1"));
    QString text = info->xmlText();
    for (const char *absent : {"a:ResultTableName", "a:PrimaryKeyMinVal", "a:CommandEnable",
                               "a:ApplyUpdateEnable", "a:Filter"})
        EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;

    SubModelRef read;
    // Puts a filter into the nameless table by hand, because the writer never gives one there. The
    // reader must ignore it as well: the second table in the dump below shows no filter.
    read->setXMLText(
        text.replace(QStringLiteral("<o:TableInfo/>"),
                     QStringLiteral("<o:TableInfo><a:Filter>X</a:Filter></o:TableInfo>")));
    EXPECT_EQ(dumpSubModel(*read), QStringLiteral("id=\n"
                                                  "table DB.T -> DB.T pk=1 flags=11000\n"
                                                  "table  ->  pk=1 flags=11000\n"));
    // The dump shows DB.T as the result table, yet the stored result name is empty. The fallback
    // to the source name is thus not written into the definition by reading.
    EXPECT_TRUE(read->tableInfos().at(0)->resultTableName().isEmpty());
}

// A stored document and the exact dump its definition must give.
struct VersionCase
{
    const char *file;
    const char *expected;
};

// One document of each format version, each using the element names of its time.
TEST(SubModelXml, DocumentsOfEveryVersionReadAsExpected)
{
    // The key minimum -5000000000 lies below -2147483648, the smallest 32-bit integer, so the
    // 2.0.8 and 2.0.9 rows fail if the value passes through 32 bits anywhere on its way.
    const VersionCase cases[] = {
        {"v0.xml", "id=Old\nparam Level edtInteger 2\npre [] [select 1]\n"
                   "table Store.Floor -> Store.Levels pk=1 flags=11000\n"
                   "  field Name new TrimSpace=True\n"},
        {"v2.0.2.xml", "id=\nparam Level edtInteger 2\n"
                       "table DB.Floor -> DB.Floor display=Floors pk=7 flags=11000\n"
                       "  field Name used=FieldKind FieldKind=fkNormalData\n"},
        {"v2.0.3.xml", "id=\nparam Level edtInteger 3\nparam Name edtString null\n"
                       "pre [first] [select 2]\n"
                       "table DB.Floor -> DB.Floor pk=1 flags=11000 filter=Level > 0 master=ID\n"
                       "  field Name new TrimSpace=True\n"},
        {"v2.0.4.xml", "id=\ntable Floor -> Floor pk=1 flags=11000\n"
                       "  field Name used=Required Required=True\n"
                       "  field Level used=Required Required=True\n"},
        {"v2.0.5.xml", "id=\ntable Floor -> Floor pk=1 flags=11000\n"
                       "  field Name new DataType=dtInt64 FieldKind=fkNormalData\n"
                       "  field Level used=AliasName AliasName=L\n"},
        {"v2.0.6.xml", "id=\ntable DB.Floor -> Sub.Levels catalog=Old pk=1 flags=11000\n"
                       "  field Name new FieldKind=fkNormalData TrimSpace=True\n"},
        {"v2.0.7.xml", "id=\ntable DB.Floor -> Sub.Floor display=Old pk=9 props= | A=1 "
                       "flags=11000 master=ID\n"
                       "  field Name used=Required Required=True\n"},
        {"v2.0.8.xml", "id=\ntable DB.Floor -> DB.Floor display=New pk=-5000000000 "
                       "props= | B=2 flags=11000 master=ID\n"},
        {"v2.0.9.xml", "id=\ntable DB.Floor -> DB.Floor display=New pk=-5000000000 "
                       "flags=01000 byMaster=BuildingID master=ID\n"
                       "  field *\n  field Name new TrimSpace=True\n"
                       "  readonly R [Level > 1] [] [] [Name]\n"},
    };
    for (const VersionCase &c : cases) {
        // The loop goes on after a failed expectation, so each failure has to carry the name of
        // its document.
        SCOPED_TRACE(c.file);
        SubModelRef info;
        info->loadFromFile(dataFile(c.file));
        EXPECT_EQ(dumpSubModel(*info), QString::fromUtf8(c.expected));
        // The version stated in the document does not outlive a successful load; the definition
        // then counts as one of the current version.
        EXPECT_EQ(info->version(), tvqsubmodel::currentVersion);
    }
}

// A text that must be refused, with a fragment of the message expected; the name only labels
// failures.
struct BadCase
{
    const char *name;
    const char *text;
    const char *message;
};

TEST(SubModelXml, BadTextsRaiseAndLeaveNoHalfDefinition)
{
    // The first text ends before its elements are closed. The second has a third version number
    // one above 255, the largest value of a byte. The third is well formed but uses the code A
    // twice, so it fails only while its content is read.
    const BadCase cases[] = {
        {"not XML", "<o:SubModelInfo><c:TableInfos>", "line"},
        {"third number 256", "<o:SubModelInfo Version='2.0.256'/>", "Invalid version number"},
        {"repeated code",
         "<o:SubModelInfo Version='2.0.9'><c:ExtPropDefs><o:ExtPropDef Code='A'/>"
         "<o:ExtPropDef Code='A'/></c:ExtPropDefs></o:SubModelInfo>",
         "repeated"},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.name);
        SubModelRef info;
        // The object starts out full, so that the count of 0 below proves two things: nothing of
        // the refused text stays, and the earlier tables are gone too, even when the text could
        // not be parsed.
        fillFullDefinition(*info);
        try {
            info->setXMLText(QString::fromUtf8(c.text));
            ADD_FAILURE() << "no exception";
        } catch (const XKQException &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message)))
                << e.message().toStdString();
        }
        EXPECT_EQ(info->tableInfos().count(), 0);
        // The variant entry point raises the same error instead of keeping a half-read definition.
        SubModelRef viaVariant;
        try {
            viaVariant->setXMLVariant(QString::fromUtf8(c.text));
            ADD_FAILURE() << "no exception from setXMLVariant";
        } catch (const XKQException &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message)))
                << e.message().toStdString();
        }
    }
}

TEST(SubModelXml, FailedReadKeepsTheVersionsItRead)
{
    SubModelRef info;
    // The root says 2.0.5 and the table list 2.0.4, so the two versions can be told apart after
    // the repeated code has raised.
    EXPECT_THROW(info->setXMLText(QStringLiteral(
                     "<o:SubModelInfo Version='2.0.5'>"
                     "<c:TableInfos SubModelCfgVersion='2.0.4'><o:TableInfo/></c:TableInfos>"
                     "<c:ExtPropDefs><o:ExtPropDef Code='A'/><o:ExtPropDef Code='A'/>"
                     "</c:ExtPropDefs></o:SubModelInfo>")),
                 XKQException);
    // The root version stays that of the refused document: 2.0.5 packs to 2 * 65536 + 5 = 131077.
    // The table list does not keep its 2.0.4 but stands at the current version.
    EXPECT_EQ(info->version(), (2u << 16) | 5u);
    EXPECT_EQ(info->tableInfos().cfgVersion(), tvqsubmodel::currentVersion);

    // This time the list's own version is refused. The root's 2.0.6 has been taken by then, while
    // the list again ends at the current version.
    EXPECT_THROW(info->setXMLText(QStringLiteral(
                     "<o:SubModelInfo Version='2.0.6'>"
                     "<c:TableInfos SubModelCfgVersion='2.0.256'/></o:SubModelInfo>")),
                 XKQException);
    EXPECT_EQ(info->version(), (2u << 16) | 6u);
    EXPECT_EQ(info->tableInfos().cfgVersion(), tvqsubmodel::currentVersion);

    // The same object can be read into again, and a success replaces the version left by the
    // failure.
    info->setXMLText(QStringLiteral("<o:SubModelInfo Version='2.0.5'/>"));
    EXPECT_EQ(info->version(), tvqsubmodel::currentVersion);
}

TEST(SubModelXml, FilesAreReadOnlyAndSavedWhole)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.xml"));
    SubModelRef info;
    try {
        info->loadFromFile(missing);
        ADD_FAILURE() << "no exception";
    } catch (const TVQException &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("SubModelInfo configuration file %1 does not exist").arg(missing));
    }
    EXPECT_FALSE(QFile::exists(missing)) << "a missing file was created";

    const QString broken = dir.filePath(QStringLiteral("broken.xml"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<o:SubModelInfo>\n<c:TableInfos>\n");
    // Closing flushes the buffered bytes; without it the load could see an empty or shorter file.
    file.close();
    try {
        info->loadFromFile(broken);
        ADD_FAILURE() << "no exception";
    } catch (const TVQException &e) {
        EXPECT_TRUE(e.message().contains(broken));
        EXPECT_TRUE(e.message().contains(QStringLiteral("line 3")));
    }

    // Reuses the object that went through two failed loads, so the comparison also shows that it
    // can still be filled and saved.
    fillFullDefinition(*info);
    const QString saved = dir.filePath(QStringLiteral("saved.xml"));
    info->saveToFile(saved);
    SubModelRef read;
    read->loadFromFile(saved);
    EXPECT_EQ(dumpSubModel(*read), dumpSubModel(*info));
    // Takes away the write permission, which sets up both the load and the refused save below.
    QFile::setPermissions(saved, QFile::ReadOwner);
    // Reading never writes, so a read-only file loads.
    SubModelRef fromReadOnly;
    fromReadOnly->loadFromFile(saved);
    EXPECT_EQ(dumpSubModel(*fromReadOnly), dumpSubModel(*info));
    // An administrator may write any file; the check holds for everyone else.
    if (!QFileInfo(saved).isWritable()) {
        EXPECT_THROW(info->saveToFile(saved), TVQException);
    }
    // The parent folder does not exist, and saving must raise instead of creating it.
    EXPECT_THROW(info->saveToFile(dir.filePath(QStringLiteral("no/such/folder.xml"))),
                 XKQException);

    // The variant form must carry the definition as completely as the file does.
    SubModelRef viaVariant;
    viaVariant->setXMLVariant(info->xmlVariant());
    EXPECT_EQ(dumpSubModel(*viaVariant), dumpSubModel(*info));
}

namespace {

// A floor model with the ground floor (type 1) and the roof (type 3).
TVQModel groundAndRoof()
{
    const TVQModel model = testmodel::floorModel();
    // The table is a handle onto the model's own data, so the rows added through it are in the
    // model that is returned.
    const TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    testmodel::addFloor(floors, QStringLiteral("Ground"), 1, 0.0);
    testmodel::addFloor(floors, QStringLiteral("Roof"), 3, 9.0);
    return model;
}

} // namespace

// The text the clipboard hands to the engine selects what the definition names.
TEST(SubModelXml, TheEngineBuildsTheSubModelTheTextDescribes)
{
    const TVQModel model = groundAndRoof();

    SubModelRef info;
    TVQSubModelTableInfo *table =
        info->tableInfos().add(QStringLiteral("DB"), QStringLiteral("Floor"));
    // Keeps the ground floor of type 1 and drops the roof of type 3, which gives the one record
    // expected below. FloorType is not among the listed fields, so filtering must work on a field
    // that is not copied.
    table->setFilter(QStringLiteral("FloorType = 1"));
    table->setDiscardMacroDefs(true);
    table->fieldInfos().add(QStringLiteral("ID"));
    table->fieldInfos().add(QStringLiteral("Name"))->setDataType(tvq::dtText);
    // Index 1 is Name, the second field added. Name exists in the source table, so the changed
    // property is listed by name; Note is marked as new and lists none.
    table->fieldInfos().at(1)->usePropNames().add(QStringLiteral("DataType"));
    TVQSubModelFieldInfo *note = table->fieldInfos().add(QStringLiteral("Note"));
    note->setIsNewField(true);
    note->setFieldKind(tvq::fkNormalData);

    const TVQSubModelDef def = testmodel::engine().createSubModelDef();
    def.setXMLText(info->xmlText());
    const TVQModel sub = model.getSubModel(def);
    const TVQTable subFloors = sub.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    // An ASSERT, because record(0) is read next and needs at least one record.
    ASSERT_EQ(subFloors.recordCount(), 1);
    EXPECT_EQ(subFloors.record(0).asString(QStringLiteral("Name")), QStringLiteral("Ground"));
    const TVQFieldSchemas schemas = subFloors.tableSchema().fieldSchemas();
    // ID, Name and Note: the listed fields and no others.
    EXPECT_EQ(schemas.count(), 3);
    EXPECT_EQ(schemas.itemByName(QStringLiteral("Name")).dataType(), tvq::dtText);
    EXPECT_GE(schemas.indexOf(QStringLiteral("Note")), 0);
}

// The parameters, statements and rules a definition writes are those the engine applies.
TEST(SubModelXml, TheEngineAppliesTheParametersStatementsAndRulesOfTheText)
{
    const TVQModel model = groundAndRoof();

    SubModelRef info;
    // The value 3 is used twice, in the table filter and in the statement run afterwards, so both
    // must see the parameter.
    info->parameters().add(QStringLiteral("Kind"), tvq::edtInteger)->setAsInteger(3);
    TVQSubModelTableInfo *table =
        info->tableInfos().add(QStringLiteral("DB"), QStringLiteral("Floor"));
    table->setFilter(QStringLiteral("FloorType = &Kind"));
    // Brings over all fields; the later statement needs Elevation and the rule needs Name in the
    // sub-model.
    table->fieldInfos().add(QStringLiteral("*"));
    TVQSubModelRuleDef *rule = table->insertRuleDefs().add();
    rule->setName(QStringLiteral("named"));
    rule->setConstraint(QStringLiteral("Name <> ''"));
    rule->setConstraintErrMsg(QStringLiteral("A floor needs a name"));
    info->postSQLInfos().add()->setSelectSQLText(
        QStringLiteral("update Floor set Elevation = Elevation + &Kind"));

    const TVQSubModelDef def = testmodel::engine().createSubModelDef();
    def.setXMLText(info->xmlText());
    const TVQModel sub = model.getSubModel(def);
    const TVQTable subFloors = sub.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    ASSERT_EQ(subFloors.recordCount(), 1);
    EXPECT_EQ(subFloors.record(0).asString(QStringLiteral("Name")), QStringLiteral("Roof"));
    // The roof stands at 9.0 and the statement adds Kind, 3, which gives 12.0. These values are
    // exact in binary, so plain equality is enough.
    EXPECT_EQ(subFloors.record(0).asFloat(QStringLiteral("Elevation")), 12.0);
    const TVQRecord unnamed = subFloors.newRecord();
    // Without a name the record breaks the rule, and the error must carry the rule's own message
    // unchanged.
    unnamed.setAsString(QStringLiteral("Name"), QString());
    try {
        subFloors.appendRecord(unnamed);
        ADD_FAILURE() << "an unnamed floor was inserted";
    } catch (const TVQException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("A floor needs a name"));
    }
    // The refused record must not remain in the table.
    EXPECT_EQ(subFloors.recordCount(), 1);
}
