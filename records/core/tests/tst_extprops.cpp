#include "TestModel.h"

#include "TVQLookupItem.h"
#include "TVQLookupItems.h"

#include <gtest/gtest.h>

using namespace testmodel;

namespace {

// Reads a numeric definition the way the upgrade checks do: -1 when absent.
int readNumber(const TVQExtPropDefs &defs, const QString &code)
{
    const TVQExtPropDef def = defs.findByCode(code);
    return def.isEmpty() ? -1 : def.value().toInt();
}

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
    EXPECT_EQ(readNumber(model.extPropDefs(), QStringLiteral("Revision")), 4);
}

TEST(ExtPropDefs, InsertKeepsOrderAndRejectsBadIndexes)
{
    const TVQExtPropDefs defs = floorModel().extPropDefs();
    defs.insert(-1).setCode(QStringLiteral("B"));
    defs.insert(0).setCode(QStringLiteral("A"));
    defs.insert(-1).setCode(QStringLiteral("C"));
    ASSERT_EQ(defs.count(), 3);
    EXPECT_EQ(defs.item(0).code(), QStringLiteral("A"));
    EXPECT_EQ(defs.itemAt(2).code(), QStringLiteral("C"));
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
    EXPECT_TRUE(absent.value().isNull());
    EXPECT_TRUE(absent.code().isNull());
}

TEST(ExtPropDefs, TheEngineListAnswersEveryOperationOfItsInterface)
{
    const TVQExtPropDefs defs = floorModel().extPropDefs();
    ITVQExtPropDefs *list = defs.intf();
    list->setText(QStringLiteral("A=1 | B=2|| C=x=y"));
    EXPECT_EQ(list->text(), QStringLiteral(" | A=1 | B=2 | C=x=y"));
    EXPECT_EQ(list->indexOf(QStringLiteral("B")), 1);
    EXPECT_EQ(list->indexOf(QStringLiteral("b")), -1);

    list->move(2, 0);
    list->remove(QStringLiteral("A"));
    list->removeAt(7);
    EXPECT_EQ(list->text(), QStringLiteral(" | C=x=y | B=2"));
    EXPECT_THROW(list->move(0, 2), TVQException);

    const TVQExtPropDef byCode(list->itemByCode(QStringLiteral("C")));
    const TVQExtPropDef byItem(list->item(0));
    EXPECT_EQ(byCode.intf(), byItem.intf());
    ITVQExtPropDef *definition = byCode.intf();
    EXPECT_EQ(definition->value(), QStringLiteral("x=y"));
    definition->setText(QStringLiteral("no separator"));
    EXPECT_EQ(definition->text(), QStringLiteral("="));

    int marker = 0;
    list->setTag(&marker);
    definition->setTag(&marker);
    EXPECT_EQ(list->tag(), &marker);
    EXPECT_EQ(definition->tag(), &marker);
    list->removeAt(0);
    EXPECT_EQ(list->count(), 1);
}
