/*
 * Exercises a definition in memory: the rules of its setters, the lookups in its lists, the
 * conversion of parameter values, copying, and the check against a model. Each test holds its
 * definition through a SubModelRef and works on pointers to items that stay in their lists.
 * Lookups by name ignore case and give null or -1 when nothing matches, while reading the value of
 * a missing parameter raises. Full copies are compared by their dumps.
 */
#include "CTVQSubModelInfo.h"
#include "SubModelDump.h"
#include "SubModelFixture.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TestModel.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// One row: a joined name and the two parts it has to split into.
struct NameCase
{
    const char *text;
    const char *database;
    const char *table;
};

} // namespace

TEST(SubModelTableInfo, JoinedNamesSplitAtTheLastPointAndTrim)
{
    // In " a.b .  c " only the last point splits, so the database is "a.b" and the table "c", both
    // without their outer blanks. A text without a point is a table name alone.
    const NameCase cases[] = {
        {"  Floor ", "", "Floor"},
        {"DB.Floor", "DB", "Floor"},
        {" a.b .  c ", "a.b", "c"},
        {".Floor", "", "Floor"},
        {"", "", ""},
    };
    SubModelRef info;
    TVQSubModelTableInfo *table = info->tableInfos().add(QString(), QString());
    // One table takes all the rows in turn, so a name without a database also has to clear the one
    // set before: ".Floor" follows a row that left "a.b".
    for (const NameCase &c : cases) {
        SCOPED_TRACE(c.text);
        table->setSourceFullName(QString::fromUtf8(c.text));
        EXPECT_EQ(table->databaseName(), QString::fromUtf8(c.database));
        EXPECT_EQ(table->tableName(), QString::fromUtf8(c.table));
        table->setResultFullName(QString::fromUtf8(c.text));
        EXPECT_EQ(table->resultDatabaseName(), QString::fromUtf8(c.database));
        EXPECT_EQ(table->resultTableName(), QString::fromUtf8(c.table));
    }
}

// An empty database name stands for the default database, which answers to "Business" in any case.
// The three tables cover no database at all, a source database only, and result names that differ
// from the source names.
TEST(SubModelTableInfo, DatabasesMatchTheDefaultAndIgnoreCase)
{
    SubModelRef info;
    TVQSubModelTableInfos &tables = info->tableInfos();
    TVQSubModelTableInfo *plain = tables.add(QString(), QStringLiteral("T"));
    TVQSubModelTableInfo *named = tables.add(QStringLiteral("X"), QStringLiteral("T"));
    TVQSubModelTableInfo *renamed = tables.add(QStringLiteral("X"), QStringLiteral("U"));
    renamed->setResultDatabaseName(QStringLiteral("Y"));
    renamed->setResultTableName(QStringLiteral("V"));

    EXPECT_EQ(plain->sourceFullName(), QStringLiteral("T"));
    EXPECT_TRUE(plain->isSourceDatabase(QStringLiteral("BUSINESS")));
    EXPECT_FALSE(plain->isSourceDatabase(QStringLiteral("X")));
    EXPECT_EQ(tables.findSource(QStringLiteral("business"), QStringLiteral("t")), plain);
    // Without a result database of its own, this table answers both to the default and to its
    // source database X.
    EXPECT_TRUE(named->isResultDatabase(QStringLiteral("Business")));
    EXPECT_TRUE(named->isResultDatabase(QStringLiteral("x")));
    EXPECT_EQ(named->resultFullName(), QStringLiteral("X.T"));
    EXPECT_EQ(tables.findSource(QStringLiteral("x"), QStringLiteral("T")), named);
    // Once a result database is set, the source database no longer counts as one.
    EXPECT_FALSE(renamed->isResultDatabase(QStringLiteral("X")));
    EXPECT_EQ(renamed->resultFullName(), QStringLiteral("Y.V"));
    // Positions follow the order of adding, so the third table has index 2.
    EXPECT_EQ(tables.indexOfResult(QStringLiteral("y"), QStringLiteral("v")), 2);
    // X and U are the source names of the renamed table; a lookup by result does not fall back to
    // them.
    EXPECT_EQ(tables.indexOfResult(QStringLiteral("X"), QStringLiteral("U")), -1);
    EXPECT_EQ(tables.findSource(QStringLiteral("Other"), QStringLiteral("T")), nullptr);
    EXPECT_EQ(renamed->index(), 2);
}

TEST(SubModelFieldInfo, SettersKeepTheirRules)
{
    SubModelRef info;
    TVQSubModelFieldInfos &fields =
        info->tableInfos().add(QString(), QStringLiteral("T"))->fieldInfos();
    // Blanks are taken out of a field name everywhere, not only at its ends, so "  Floor  Name "
    // is stored and found as "FloorName".
    TVQSubModelFieldInfo *field = fields.add(QStringLiteral("  Floor  Name "));
    EXPECT_EQ(field->fieldName(), QStringLiteral("FloorName"));
    EXPECT_EQ(fields.find(QStringLiteral("floorname")), field);
    EXPECT_EQ(field->fieldKind(), tvq::fkCalc);
    // The default data type does not take a length of 255 and leaves 0, while dtText keeps it. The
    // data type therefore has to be set before such a length.
    field->setStrLength(255);
    EXPECT_EQ(field->strLength(), 0);
    field->setDataType(tvq::dtText);
    field->setStrLength(255);
    EXPECT_EQ(field->strLength(), 255);
    // 0x1FF is 511 and comes back as 255: a precision stays within one byte.
    field->setPrecision(0x1FF);
    EXPECT_EQ(field->precision(), 0xFF);
    field->setAliasName(QStringLiteral("  A  "));
    EXPECT_EQ(field->aliasName(), QStringLiteral("A"));
}

// The fields start out equal in all but their names. Each step then changes one thing in b and
// puts it back before the next, so each failed comparison has a single cause.
TEST(SubModelFieldInfo, SamePropertiesIgnoresOnlyTheName)
{
    SubModelRef info;
    TVQSubModelFieldInfos &fields =
        info->tableInfos().add(QString(), QStringLiteral("T"))->fieldInfos();
    TVQSubModelFieldInfo *a = fields.add(QStringLiteral("A"));
    TVQSubModelFieldInfo *b = fields.add(QStringLiteral("B"));
    for (TVQSubModelFieldInfo *f : {a, b}) {
        f->setAliasName(QStringLiteral("Alias"));
        f->usePropNames().add(QStringLiteral("AliasName"));
        f->usePropNames().add(QStringLiteral("Required"));
    }
    // Replaces the used names by the same two in the opposite order; the order does not count in
    // the comparison.
    b->usePropNames().setText(QStringLiteral("Required;AliasName"));
    EXPECT_TRUE(a->sameProperties(*b));
    // Unlike the lookups by name, the comparison of texts respects case.
    b->setAliasName(QStringLiteral("alias"));
    EXPECT_FALSE(a->sameProperties(*b));
    b->setAliasName(QStringLiteral("Alias"));
    b->extPropDefs().setText(QStringLiteral(" | Unit=m"));
    EXPECT_FALSE(a->sameProperties(*b));
    b->extPropDefs().clear();
    b->usePropNames().remove(QStringLiteral("Required"));
    EXPECT_FALSE(a->sameProperties(*b));
    // Copies the field name as well, so b is called "A" afterwards.
    b->assign(*a);
    EXPECT_TRUE(a->sameProperties(*b));
    EXPECT_EQ(b->fieldName(), QStringLiteral("A"));
}

TEST(SubModelFieldPropNames, KeepTheOrderTheyWereAddedIn)
{
    TVQSubModelFieldPropNames names;
    // Of the six parts, the two blank ones are dropped and the second "Required" adds nothing, as
    // the first keeps its place. Three names remain, without their outer blanks.
    names.setText(QStringLiteral("Required; ;DataType;;Required; AliasName "));
    EXPECT_EQ(names.text(), QStringLiteral("Required;DataType;AliasName"));
    // A blank part names nothing, so the set reads back from its stream unchanged.
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    names.save(&stream);
    // The buffer serves for writing and reading, so it has to go back to the start first.
    stream.seek(0);
    TVQSubModelFieldPropNames loaded;
    loaded.load(&stream);
    EXPECT_EQ(loaded.names(), names.names());
    // The name asked for is trimmed, but its case has to match.
    EXPECT_TRUE(names.contains(QStringLiteral(" DataType ")));
    EXPECT_FALSE(names.contains(QStringLiteral("datatype")));
    // A name that is removed and added again goes to the end instead of back to its old place.
    names.remove(QStringLiteral("DataType"));
    names.add(QStringLiteral("DataType"));
    EXPECT_EQ(names.text(), QStringLiteral("Required;AliasName;DataType"));
}

TEST(SubModelParameters, FoundByCodeIgnoringCase)
{
    SubModelRef info;
    TVQSubModelParameters &parameters = info->parameters();
    TVQSubModelParameter *level = parameters.add(QStringLiteral(" Level "), tvq::edtInteger);
    EXPECT_EQ(level->code(), QStringLiteral("Level"));
    EXPECT_TRUE(parameters.isNull(QStringLiteral("LEVEL")));
    // The text is converted to the parameter's own type, so value() holds the number 12 and not a
    // string.
    parameters.setAsString(QStringLiteral("level"), QStringLiteral("12"));
    EXPECT_EQ(parameters.asInteger(QStringLiteral("Level")), 12);
    EXPECT_EQ(parameters.value(QStringLiteral("Level")), QVariant(12));
    EXPECT_EQ(parameters.find(QStringLiteral("Missing")), nullptr);
    // Caught by hand because the message and code are checked too; FAIL() reports the case in
    // which nothing is raised.
    try {
        parameters.asInteger(QStringLiteral("Missing"));
        FAIL() << "no exception";
    } catch (const TVQException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Parameter [Missing] does not exist"));
        EXPECT_EQ(e.code(), -1);
    }
    // A text that does not convert raises before the value changes, so the 12 from above is still
    // there.
    EXPECT_THROW(parameters.setAsString(QStringLiteral("Level"), QStringLiteral("twelve")),
                 TVQException);
    EXPECT_EQ(parameters.asInteger(QStringLiteral("Level")), 12);
    // A change of type drops the value: 12 is not carried over as 12.0.
    level->setDataType(tvq::edtFloat);
    EXPECT_TRUE(level->isNull());
}

TEST(SubModelParameters, ParametersMadeByTheCallerAreAddedOrInsertedInPlace)
{
    SubModelRef info;
    TVQSubModelParameters &parameters = info->parameters();
    parameters.add(QStringLiteral("Rate"), tvq::edtFloat);
    // The unique_ptr hands ownership to the list, and the returned plain pointer is there to work
    // with the item. The parameter is constructed with the same list that then takes it.
    TVQSubModelParameter *level = parameters.add(std::make_unique<TVQSubModelParameter>(
        &parameters, QStringLiteral("Level"), tvq::edtInteger));
    TVQSubModelParameter *name =
        parameters.insert(0, std::make_unique<TVQSubModelParameter>(
                                 &parameters, QStringLiteral("Name"), tvq::edtString));
    // Rate and Level were added in that order and Name was inserted before them. The assertion
    // ends the test on a wrong count, before the positions are read.
    ASSERT_EQ(parameters.count(), 3);
    EXPECT_EQ(parameters.at(0), name);
    EXPECT_EQ(parameters.at(1)->code(), QStringLiteral("Rate"));
    EXPECT_EQ(parameters.at(2), level);
    parameters.setAsInteger(QStringLiteral("level"), 4);
    EXPECT_EQ(level->asInteger(), 4);
}

// One row: a type, the text set and the text expected back, which can differ from it.
struct ValueCase
{
    int type;
    const char *text;
    const char *stored;
};

TEST(SubModelParameters, ValuesConvertByTypeWithoutLocale)
{
    // Numbers lose their outer blanks, while strings keep them. Booleans come back as "True" or
    // "False" whatever form was read, and GUIDs in upper case. The 64-bit rows lie outside the
    // 32-bit range, and the unsigned one is the largest value of its type.
    const ValueCase cases[] = {
        {tvq::edtInteger, " -42 ", "-42"},
        {tvq::edtFloat, "1234567.89", "1234567.89"},
        {tvq::edtFloat, "0.1", "0.1"},
        {tvq::edtBoolean, "true", "True"},
        {tvq::edtBoolean, "0", "False"},
        {tvq::edtInt64, "-9000000000", "-9000000000"},
        {tvq::edtUInt64, "18446744073709551615", "18446744073709551615"},
        {tvq::edtString, " kept ", " kept "},
        {tvq::edtDateTime, "2026-12-14T01:02:03.004", "2026-12-14T01:02:03.004"},
        {tvq::edtGUID, "{0919a807-756b-bc2a-444c-7db1d1f1b24d}",
         "{0919A807-756B-BC2A-444C-7DB1D1F1B24D}"},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.text);
        TVQSubModelValue value(c.type);
        value.setAsString(QString::fromUtf8(c.text));
        EXPECT_EQ(value.asString(), QString::fromUtf8(c.stored));
        // Passing the value on as a QVariant has to give the same text as setting it from text.
        TVQSubModelValue copy(c.type);
        copy.setValue(value.value());
        EXPECT_EQ(copy.asString(), value.asString());
    }
    TVQSubModelValue number(tvq::edtInteger);
    // An empty text makes a number null rather than 0.
    number.setAsString(QString());
    EXPECT_TRUE(number.isNull());
    number.setAsBoolean(true);
    EXPECT_EQ(number.asInteger(), 1);
}

TEST(SubModelLists, InsertAtAPositionAndRemoveOnlyTheirOwnItems)
{
    SubModelRef info;
    SubModelRef other;
    TVQSubModelSQLInfos &list = info->preSQLInfos();
    TVQSubModelSQLInfo *last = list.add();
    TVQSubModelSQLInfo *first = list.insert(0);
    // A negative position appends. The list then holds first, last and appended, in that order.
    TVQSubModelSQLInfo *appended = list.insert(-3);
    // No item stands at or past the count to insert before: the new one goes last.
    TVQSubModelSQLInfo *pastTheEnd = list.insert(7);
    EXPECT_EQ(list.indexOfItem(first), 0);
    EXPECT_EQ(list.indexOfItem(last), 1);
    EXPECT_EQ(list.indexOfItem(appended), 2);
    EXPECT_EQ(list.indexOfItem(pastTheEnd), 3);
    list.remove(pastTheEnd);
    // The item belongs to a list of another definition, so nothing is removed and the count stays
    // at the 3 left by the removal before.
    list.remove(other->preSQLInfos().add());
    EXPECT_EQ(list.count(), 3);
    list.remove(first);
    EXPECT_EQ(list.at(0), last);
    TVQSubModelReadonlyRuleDefs &rules =
        info->tableInfos().add(QString(), QStringLiteral("T"))->readonlyRuleDefs();
    // The list makes the items itself, and add has to give the readonly kind of rule although its
    // return type is more general.
    EXPECT_NE(dynamic_cast<TVQSubModelReadonlyRuleDef *>(rules.add()), nullptr);
    info->tableInfos().setForceForeignKey(true);
    // Clearing resets the foreign key flag together with the tables. The reference held in rules
    // belongs to one of those tables and is not used after this.
    info->tableInfos().clear();
    EXPECT_FALSE(info->tableInfos().forceForeignKey());
}

TEST(SubModelInfo, AnswersItsInterfaceAndCopiesTablesWhole)
{
    SubModelRef info;
    fillFullDefinition(*info);
    ITVQSubModelInfo *intf = nullptr;
    // A successful QueryInterface adds a reference, which the Release below gives back; the
    // SubModelRef keeps its own.
    ASSERT_EQ(info->QueryInterface(iidITVQSubModelInfo(), reinterpret_cast<void **>(&intf)), S_OK);
    EXPECT_EQ(intf->id(), QStringLiteral("Clip 剪贴"));
    intf->Release();

    SubModelRef copy;
    // Added with empty names, so what the dump shows has to come from the assignment.
    TVQSubModelTableInfo *table = copy->tableInfos().add(QString(), QString());
    table->assign(*info->tableInfos().at(0));
    EXPECT_EQ(dumpSubModelTable(*table), dumpSubModelTable(*info->tableInfos().at(0)));

    // A statement is copied through its XML form too: the select text arrives trimmed, the
    // description as it was.
    TVQSubModelSQLInfo *source = info->postSQLInfos().add();
    source->setTexts(QStringLiteral(" note "), QStringLiteral("  select 1\n"));
    TVQSubModelSQLInfo *statement = copy->postSQLInfos().add();
    statement->setDescription(QStringLiteral("old"));
    statement->assign(*source);
    EXPECT_EQ(statement->description(), QStringLiteral(" note "));
    EXPECT_EQ(statement->selectSQLText(), QStringLiteral("select 1"));
    // The target still holds " note " from the first copy; an empty description has to replace it,
    // not be passed over.
    source->setTexts(QString(), QStringLiteral("select 2"));
    statement->assign(*source);
    EXPECT_TRUE(statement->description().isEmpty());
}

// The definition passes once, and each step after that adds one thing that must make it fail.
TEST(SubModelInfo, CheckInModelAsksForTablesFieldsAndTheSubModel)
{
    const TVQModel model = testmodel::floorModel();
    SubModelRef info;
    TVQSubModelTableInfo *floors =
        info->tableInfos().add(QStringLiteral("DB"), QStringLiteral("Floor"));
    floors->fieldInfos().add(QStringLiteral("Name"));
    // Marked as new, this field does not make the check fail, while the unmarked "Missing" further
    // down does.
    floors->fieldInfos().add(QStringLiteral("Extra"))->setIsNewField(true);
    EXPECT_TRUE(info->checkInModel(model));
    floors->fieldInfos().add(QStringLiteral("Missing"));
    EXPECT_FALSE(info->checkInModel(model));
    // Index 2 is the "Missing" field. With it gone, the unknown table is the only reason left for
    // the check to fail.
    floors->fieldInfos().removeAt(2);
    info->tableInfos().add(QStringLiteral("DB"), QStringLiteral("NoSuchTable"));
    EXPECT_FALSE(info->checkInModel(model));
}
