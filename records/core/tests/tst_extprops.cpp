/*
 * Exercises the lists of coded definitions kept by models, table schemas and field schemas, and
 * the look-up items of a field. Two helpers read and write a numeric definition by its code, and
 * the tests build on them to show that each owner has its own list and that handles fetched
 * separately see the same content. The last test walks through the list's text form, ordering,
 * removal and tags, each step working on what the previous one left.
 */
#include "TestModel.h"

#include "TVQLookupItem.h"
#include "TVQLookupItems.h"

#include <gtest/gtest.h>

using namespace testmodel;

namespace {

// Reads a numeric definition the way the upgrade checks do: -1 when absent.
int readNumber(const TVQExtPropDefs &defs, const QString &code)
{
    // Text that is no number would read as 0, so -1 is left to mean that the definition is absent.
    const TVQExtPropDef def = defs.findByCode(code);
    return def.isEmpty() ? -1 : def.value().toInt();
}

// Finds the definition or adds it, so writing a code twice changes one entry instead of adding a
// second.
void writeNumber(const TVQExtPropDefs &defs, const QString &code, int value)
{
    TVQExtPropDef def = defs.findByCode(code);
    if (def.isEmpty()) {
        def = defs.add();
        def.setCode(code);
    }
    def.setValue(QString::number(value));
}

} // namespace

TEST(ExtPropDefs, RevisionIsMinusOneUntilWrittenAndWrittenOnce)
{
    const TVQModel model = floorModel();
    const TVQExtPropDefs defs = model.extPropDefs();
    EXPECT_EQ(readNumber(defs, QStringLiteral("Revision")), -1);
    writeNumber(defs, QStringLiteral("Revision"), 3);
    writeNumber(defs, QStringLiteral("Revision"), 4);
    EXPECT_EQ(defs.count(), 1);
    // Asks the model for the list again: the change was made in the model, not in a copy held by
    // defs.
    EXPECT_EQ(readNumber(model.extPropDefs(), QStringLiteral("Revision")), 4);
}

TEST(ExtPropDefs, InsertKeepsOrderAndRejectsBadIndexes)
{
    // The model handle is a temporary, so the list has to stay usable after that handle is gone.
    const TVQExtPropDefs defs = floorModel().extPropDefs();
    // Index -1 appends and 0 puts in front: the list grows from B to A, B and then to A, B, C.
    defs.insert(-1).setCode(QStringLiteral("B"));
    defs.insert(0).setCode(QStringLiteral("A"));
    defs.insert(-1).setCode(QStringLiteral("C"));
    ASSERT_EQ(defs.count(), 3);
    EXPECT_EQ(defs.item(0).code(), QStringLiteral("A"));
    EXPECT_EQ(defs.itemAt(2).code(), QStringLiteral("C"));
    // With three entries, 7 is beyond the end for inserting, and 3 is already one too far for
    // reading.
    EXPECT_THROW(defs.insert(7), TVQException);
    EXPECT_THROW(defs.item(3), TVQException);
    defs.clear();
    EXPECT_EQ(defs.count(), 0);
}

TEST(ExtPropDefs, TableAndFieldSchemasKeepTheirOwn)
{
    const TVQModel model = floorModel();
    const TVQTableSchema schema =
        model.tableByName(QString(), QStringLiteral("Floor")).tableSchema();
    writeNumber(schema.extPropDefs(), QStringLiteral("Revision"), 1);
    const TVQFieldSchema field = schema.fieldSchemaByName(QStringLiteral("EDOID"));
    field.extPropDefs().add().setCode(QStringLiteral("DataType"));
    field.extPropDefs().findByCode(QStringLiteral("DataType")).setValue(QStringLiteral("Int64"));
    // The model's own list has no Revision although the table's has one.
    EXPECT_EQ(readNumber(model.extPropDefs(), QStringLiteral("Revision")), -1);
    EXPECT_EQ(field.extPropDefs().findByCode(QStringLiteral("DataType")).value(),
              QStringLiteral("Int64"));
}

TEST(LookupItems, FieldsAnswerTheSchemasItemsInOrder)
{
    const TVQModel model = floorModel();
    const TVQTable floors = model.tableByName(QString(), QStringLiteral("Floor"));
    const TVQLookupItems items =
        floors.tableSchema().fieldSchemaByName(QStringLiteral("FloorType")).lookupItems();
    items.add(QStringLiteral("Standard"), QStringLiteral("1"));
    items.add(QStringLiteral("Roof"), QStringLiteral("3"));
    // The items were added to the schema and are read back through a field of a new record.
    const TVQLookupItems seen = addFloor(floors, QStringLiteral("G"), 1, 0)
                                    .fieldByName(QStringLiteral("FloorType"))
                                    .lookupItems();
    ASSERT_EQ(seen.count(), 2);
    EXPECT_EQ(seen.item(1).displayText(), QStringLiteral("Roof"));
    EXPECT_EQ(seen.item(1).valueText(), QStringLiteral("3"));
    EXPECT_TRUE(
        floors.tableSchema().fieldSchemaByName(QStringLiteral("FloorType")).isLookupField());
}

TEST(ExtPropDefs, AbsentDefinitionAnswersEmptyTexts)
{
    const TVQExtPropDef absent = floorModel().extPropDefs().findByCode(QStringLiteral("Missing"));
    ASSERT_TRUE(absent.isEmpty());
    // Reading from an absent definition gives null texts and does not throw.
    EXPECT_TRUE(absent.value().isNull());
    EXPECT_TRUE(absent.code().isNull());
}

TEST(ExtPropDefs, TheListAnswersEveryOperationOfItsInterface)
{
    const TVQExtPropDefs defs = floorModel().extPropDefs();
    // Parts are trimmed, the empty one between the two bars is dropped, and each is split at its
    // first "=", so C keeps "x=y". The text read back begins with a separator.
    defs.setText(QStringLiteral("A=1 | B=2|| C=x=y"));
    EXPECT_EQ(defs.text(), QStringLiteral(" | A=1 | B=2 | C=x=y"));
    EXPECT_EQ(defs.indexOf(QStringLiteral("B")), 1);
    EXPECT_EQ(defs.indexOf(QStringLiteral("b")), -1);

    // A, B, C becomes C, A, B. Removing A leaves C, B, and the unknown code and the indexes
    // outside the list are passed over silently.
    defs.move(2, 0);
    defs.remove(QStringLiteral("A"));
    defs.remove(QStringLiteral("Missing"));
    defs.removeAt(7);
    defs.removeAt(-1);
    EXPECT_EQ(defs.text(), QStringLiteral(" | C=x=y | B=2"));
    // Unlike removeAt, move throws for an index outside the list; with two entries, 2 is already
    // outside.
    EXPECT_THROW(defs.move(0, 2), TVQException);
    EXPECT_THROW(defs.move(-1, 0), TVQException);

    const TVQExtPropDef byCode = defs.itemByCode(QStringLiteral("C"));
    EXPECT_EQ(byCode, defs.item(0));
    EXPECT_TRUE(defs.itemByCode(QStringLiteral("Missing")).isEmpty());
    EXPECT_EQ(byCode.value(), QStringLiteral("x=y"));
    EXPECT_EQ(byCode.text(), QStringLiteral("C=x=y"));
    byCode.setText(QStringLiteral("D=4"));
    EXPECT_EQ(defs.findByCode(QStringLiteral("D")).value(), QStringLiteral("4"));
    // Text without "=" empties both code and value, so D and 4 are gone and only the separator is
    // left.
    byCode.setText(QStringLiteral("no separator"));
    EXPECT_EQ(byCode.text(), QStringLiteral("="));

    int marker = 0;
    defs.setTag(&marker);
    // The list and each entry have a tag of their own. byCode is the entry at index 0, so index 1
    // still answers nullptr.
    byCode.setTag(&marker);
    EXPECT_EQ(defs.tag(), &marker);
    EXPECT_EQ(defs.item(0).tag(), &marker);
    EXPECT_EQ(defs.item(1).tag(), nullptr);
    defs.removeAt(0);
    EXPECT_EQ(defs.count(), 1);
    defs.setText(QString());
    EXPECT_EQ(defs.count(), 0);
    // An empty list has no leading separator in its text.
    EXPECT_EQ(defs.text(), QString());
}
