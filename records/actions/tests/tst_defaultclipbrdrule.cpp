// Where the copy rule comes from: the default rule over the schema, rule files and rule text.
#include "ActionModels.h"

#include "TVQClipbrdExecuter.h"
#include "TVQClipbrdRule.h"
#include "TVQClipbrdRuleSource.h"
#include "TVQEnums.h"
#include "TVQForeignKeyFieldSchema.h"
#include "XKQException.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <typeinfo>

using namespace actionmodels;

namespace {

// Building <- Floor (a tree) <- Room <- Fitting, the rooms being details of their floor and the
// fittings of their room.
TVQModel buildingModel()
{
    using namespace tvq;
    // The tables and the aggregate flags are set up in design mode, and the model is switched to
    // operating mode before it is handed out, so callers add their records to an operating model.
    const TVQModel model = testmodel::engine().createModel(false);
    model.setMode(mmDesign);
    testmodel::addTable(model, QStringLiteral("Building"),
                        {{"ID", fkPrimaryKey, dtLongInt}, {"Name", fkNormalData, dtString}});
    // Floor has two foreign keys, one to its building and one to Floor itself. The self-reference
    // makes floors a tree, and the default rule is expected to list ParentID neither among the
    // masters nor among the filter fields.
    testmodel::addTable(model, QStringLiteral("Floor"),
                        {{"ID", fkPrimaryKey, dtLongInt},
                         {"BuildingID", fkForeignKey, dtLongInt, "Building"},
                         {"ParentID", fkForeignKey, dtLongInt, "Floor"},
                         {"Name", fkNormalData, dtString}});
    const TVQTable rooms = testmodel::addTable(model, QStringLiteral("Room"),
                                               {{"ID", fkPrimaryKey, dtLongInt},
                                                {"FloorID", fkForeignKey, dtLongInt, "Floor"},
                                                {"Name", fkNormalData, dtString}});
    const TVQTable fittings = testmodel::addTable(model, QStringLiteral("Fitting"),
                                                  {{"ID", fkPrimaryKey, dtLongInt},
                                                   {"RoomID", fkForeignKey, dtLongInt, "Room"},
                                                   {"Name", fkNormalData, dtString}});
    // Marking these two keys as aggregate makes rooms details of their floor and fittings details
    // of their room. BuildingID stays unmarked, so Building counts as a master of Floor, not as
    // its owner by aggregation. The expected rule text below depends on this difference.
    for (const auto &[detail, key] : {std::pair(rooms, "FloorID"), std::pair(fittings, "RoomID")})
        TVQForeignKeyFieldSchema::from(
            detail.tableSchema().fieldSchemas().itemByName(QLatin1String(key)))
            .setIsAggregate(true);
    model.setMode(mmOperating);
    return model;
}

// Appends a record named `name` whose field `key` (when given) holds `master`; answers it.
TVQRecord addNamed(const TVQModel &model, const char *tableName, const char *name,
                   const char *key = nullptr, const TVQRecord &master = TVQRecord())
{
    // The master's id is read at once, so a master has to be added before the records that point
    // to it. Without a key the master argument is ignored, which is why its empty default does no
    // harm.
    const TVQTable target = table(model, tableName);
    const TVQRecord record = target.newRecord();
    record.setAsString(QStringLiteral("Name"), QLatin1String(name));
    if (key)
        record.setAsInteger(QLatin1String(key), master.id());
    target.appendRecord(record);
    return record;
}

// Prints one table of a rule as a single line, so that a whole rule can be compared as a list of
// strings. After a field name, "=" stands for a match key, "+" for an imported field and "!" for
// an overriding one: "ID=+" is matched on and imported but does not override.
QString describe(const TVQClipbrdTable &table)
{
    QStringList fields;
    for (int i = 0; i < table.fields()->count(); ++i) {
        const TVQClipbrdField *field = table.fields()->item(i);
        fields << QStringLiteral("%1%2%3%4")
                      .arg(field->fieldName(), field->isMatchKey() ? "=" : "",
                           field->isImportField() ? "+" : "", field->isOverrideField() ? "!" : "");
    }
    // The call with three strings fills the lowest markers still open, %3 to %5, in one pass,
    // which leaves %6 for the builder mark. Reordering the calls would shift the values into the
    // wrong places.
    return QStringLiteral("%1 mode %2 fields %3 by [%4] masters [%5] mark %6")
        .arg(table.tableName())
        .arg(table.transferMode())
        .arg(fields.join(QLatin1Char(' ')), table.filterByMasterFieldNamesText(),
             table.filterMasterFieldNamesText())
        .arg(table.builderMark());
}

} // namespace

// Starting from Floor, the rule must list the floor table itself, then its master Building, then
// the details Room and Fitting. The lists are compared in order, so the sequence counts as well as
// the content. Room points back to Floor, yet Floor must not appear a second time.
TEST(DefaultClipbrdRule, TheTableTakesItsMastersAndDetailsOnce)
{
    const TVQModel model = buildingModel();
    TVQClipbrdRule rule;
    TVQClipbrdRuleSource::buildDefaultRule(rule, table(model, "Floor"));
    QStringList tables;
    for (int i = 0; i < rule.tables()->count(); ++i)
        tables << describe(*rule.tables()->item(i));
    EXPECT_EQ(tables, QStringList({
                          "Floor mode 0 fields *+! by [] masters [BuildingID] mark 0",
                          "Building mode 2 fields *+ ID=+ by [] masters [] mark 0",
                          "Room mode 0 fields *=+! by [FloorID] masters [] mark 0",
                          "Fitting mode 0 fields *=+! by [RoomID] masters [] mark 0",
                      }));
    EXPECT_EQ(rule.refModel(), model);
}

// A floor copied under the default rule takes its building, its rooms and their fittings along,
// and none of the other floors' records.
TEST(DefaultClipbrdRule, ACopyCarriesTheMastersAndDetailsOfItsRecords)
{
    // Two separate chains are built, North to Lamp and South to Skylight, so that a record of the
    // second chain turning up in the target would show that the copy took too much. The nested
    // calls run first, so the room exists before its fitting takes the room's id.
    const TVQModel source = buildingModel();
    const TVQRecord north = addNamed(source, "Building", "North");
    const TVQRecord south = addNamed(source, "Building", "South");
    const TVQRecord ground = addNamed(source, "Floor", "Ground", "BuildingID", north);
    const TVQRecord roof = addNamed(source, "Floor", "Roof", "BuildingID", south);
    addNamed(source, "Fitting", "Lamp", "RoomID",
             addNamed(source, "Room", "Hall", "FloorID", ground));
    addNamed(source, "Fitting", "Skylight", "RoomID",
             addNamed(source, "Room", "Attic", "FloorID", roof));

    TVQClipbrdRuleSource rules;
    rules.prepareRule(ground);
    TVQClipbrdExecuter executer;
    // Copy and paste share this buffer, which is neither opened nor rewound here, so the two calls
    // have to see to its state and position themselves.
    QBuffer device;
    executer.copyRecord(0, ground, rules.clipbrdRule(), &device);
    // The target has the same tables but no records, so whatever is found in it after the paste
    // came through the buffer.
    const TVQModel target = buildingModel();
    executer.paste(0, table(target, "Floor"), -1, &device);
    QStringList pasted;
    for (const char *name : {"Building", "Floor", "Room", "Fitting"})
        pasted << QLatin1String(name) + QLatin1Char(':') + names(table(target, name)).join(',');
    EXPECT_EQ(pasted, QStringList({"Building:North", "Floor:Ground", "Room:Hall", "Fitting:Lamp"}));
    EXPECT_EQ(orphanKeys(target), QStringList());
}

// A rule source that keeps its rule files in a folder of its own.
class RuleFolderSource : public TVQClipbrdRuleSource
{
public:
    explicit RuleFolderSource(QString folder)
        : m_folder(std::move(folder))
    {}
    // Puts the folder in front of the source text even when that text is already a full path. The
    // kind 0 test relies on this: the joined path names no existing file, so a successful load
    // proves that it was not used.
    QString ruleFileName() const override { return m_folder + QLatin1Char('/') + ruleSource(); }

private:
    QString m_folder;
};

// A source whose rule file name is given as it is.
class NamedFileSource : public TVQClipbrdRuleSource
{
public:
    explicit NamedFileSource(QString name)
        : m_name(std::move(name))
    {}
    // An empty name is returned as it is, which lets a test reach the check for a missing file
    // name although a rule source is set.
    QString ruleFileName() const override { return m_name; }

private:
    QString m_name;
};

// The checks before a rule file is loaded raise the general exception, not the framework's.
TEST(DefaultClipbrdRule, AMissingRuleFileNameOrFileRaisesAGeneralException)
{
    const TVQModel model = buildingModel();
    const TVQRecord floor = table(model, "Floor").newRecord();
    const QString missing = QStringLiteral("/nonexistent/rule.xml");
    const struct
    {
        QString fileName;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("Error property, file name is not specified")},
        {missing, QStringLiteral("[] property set error, file [%1] not exist").arg(missing)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        NamedFileSource source(c.fileName);
        // The source text must not be empty, or the default rule would be built and the file name
        // would not be checked.
        source.setRuleSource(QStringLiteral("Storeys"));
        try {
            source.prepareRule(floor);
            ADD_FAILURE() << "no exception";
        } catch (const XKQException &e) {
            // The catch clause would accept a derived exception too, so the exact class is
            // compared.
            EXPECT_EQ(typeid(e), typeid(XKQException));
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.code(), -1);
        }
    }
}

TEST(DefaultClipbrdRule, RuleSourcesNameRuleFilesAndCheckedOnesMustExist)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Working inside the temporary folder means that a file created under a relative name would
    // land there and show up in the file listing below.
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const TVQModel model = buildingModel();
    const TVQRecord floor = table(model, "Floor").newRecord();

    TVQClipbrdRule written;
    written.setClipbrdName(QStringLiteral("Storeys"));
    written.saveToFile(dir.filePath(QStringLiteral("rule.xml")));
    // Kind 0 loads the file the source names, not the one ruleFileName makes of it, and checks
    // nothing first: a missing file fails as its load does.
    RuleFolderSource kindZero(dir.filePath(QStringLiteral("rules")));
    kindZero.setRuleIsFile(0);
    kindZero.setRuleSource(dir.filePath(QStringLiteral("rule.xml")));
    kindZero.prepareRule(floor);
    EXPECT_EQ(kindZero.clipbrdRule()->clipbrdName(), QStringLiteral("Storeys"));
    kindZero.setRuleSource(dir.filePath(QStringLiteral("missing.xml")));
    const QString loadError = errorOf([&] { kindZero.prepareRule(floor); });
    // The error has to name the file but must lack the words "not exist", which belong to the
    // check made before loading. That tells a failed load from a failed check.
    EXPECT_TRUE(loadError.contains(dir.filePath(QStringLiteral("missing.xml")))) << loadError.toStdString();
    EXPECT_FALSE(loadError.contains(QStringLiteral("not exist"))) << loadError.toStdString();
    // ensureRule passes the load's error on and keeps no rule.
    TVQClipbrdRuleSource unloadable;
    unloadable.setRuleIsFile(0);
    unloadable.setRuleSource(dir.filePath(QStringLiteral("missing.xml")));
    EXPECT_FALSE(errorOf([&] { unloadable.ensureRule(floor); }).isEmpty());
    EXPECT_EQ(unloadable.clipbrdRule(), nullptr);
    // Loading never made a file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"rule.xml"});

    TVQClipbrdRuleSource source;
    source.setRuleSource(dir.filePath(QStringLiteral("missing.xml")));
    EXPECT_EQ(errorOf([&] { source.prepareRule(floor); }),
              QStringLiteral("[] property set error, file [%1] not exist")
                  .arg(dir.filePath(QStringLiteral("missing.xml"))));
    // Here the kind is left at its default, and ensureRule meets the missing file quietly: it
    // raises nothing and leaves no rule, where prepareRule raised an error just above.
    TVQClipbrdRuleSource missingFile;
    missingFile.setRuleSource(dir.filePath(QStringLiteral("missing.xml")));
    missingFile.ensureRule(floor);
    EXPECT_EQ(missingFile.clipbrdRule(), nullptr);
    written.saveToFile(dir.filePath(QStringLiteral("rule.xml")));
    source.setRuleSource(dir.filePath(QStringLiteral("rule.xml")));
    source.ensureRule(floor);
    // The pointer is kept to show by identity that the same rule object survives the next two
    // setters. It must not be read after the change to kind 2, which drops the rule.
    const TVQClipbrdRule *loaded = source.clipbrdRule();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->clipbrdName(), QStringLiteral("Storeys"));
    // The same source (in any letter case) and the same kind keep the rule; a change drops it.
    source.setRuleSource(dir.filePath(QStringLiteral("RULE.XML")));
    source.setRuleIsFile(1);
    EXPECT_EQ(source.clipbrdRule(), loaded);
    // The rule is gone as soon as the kind changes, before another prepareRule or ensureRule call.
    source.setRuleIsFile(2);
    EXPECT_EQ(source.clipbrdRule(), nullptr);

    // Without a source the default rule is built, unless it is not allowed.
    source.setRuleSource(QString());
    // The kind is still 2 at this point, so it is the empty source that leads to the default rule,
    // built for the table of the given record.
    source.ensureRule(floor);
    EXPECT_EQ(source.clipbrdRule()->mainTableName(), QStringLiteral("Floor"));
    TVQClipbrdRuleSource withoutDefault;
    withoutDefault.setDefaultRuleAllowed(false);
    withoutDefault.ensureRule(floor);
    EXPECT_EQ(withoutDefault.clipbrdRule(), nullptr);
    // The old folder is restored before the temporary one is removed at the end of the scope.
    QDir::setCurrent(oldCurrent);
}
