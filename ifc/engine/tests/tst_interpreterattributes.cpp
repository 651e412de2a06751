// Every attribute the geometry interpreter reads exists in the embedded schema for the entity it
// is named with, and is read only from entities that have it.
#include "interp/InterpreterAttributes.h"
#include "InterpSupport.h"
#include "interp/EntityAccess.h"
#include "schema/IfcEntityDef.h"
#include "schema/IfcSchema.h"

#include <gtest/gtest.h>

using namespace Stepweave;

TEST(InterpreterAttributesTest, EveryNameExistsForItsEntity)
{
    const IfcSchema &schema = IfcSchema::ifc2x3();
    size_t count = 0;
    const AttributeName *names = attributeNames(count);
    ASSERT_GT(count, 0u);
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(std::string(names[i].entity) + "." + std::string(names[i].attribute));
        const IfcEntityDef *entity = schema.findEntity(names[i].entity);
        ASSERT_TRUE(entity);
        const IfcAttributeDef *attribute = entity->findAttribute(names[i].attribute);
        ASSERT_TRUE(attribute);
        const IfcAttributeDef &resolved = attributeDefinition(static_cast<Attr>(i));
        EXPECT_EQ(&resolved, attribute);
        EXPECT_EQ(entity->attribute(resolved.index), attribute);
    }
}

// A subtype reads an inherited attribute at its position; an entity of a type without the
// attribute reads it as absent, as an unset one does.
TEST(InterpreterAttributesTest, InheritedReadAndForeignAbsent)
{
    StepweaveTest::StoreDocument interp(
        StepweaveTest::exchangeFile("#1=IFCCARTESIANPOINT((1.,2.,3.));\n"
                                    "#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
                                    "#3=IFCDIRECTION((0.,0.,1.));\n"));
    EXPECT_EQ(attributeEntity(interp.entity(2), Attr::IfcPlacement_Location), interp.entity(1));
    EXPECT_FALSE(attributeEntity(interp.entity(2), Attr::IfcAxis2Placement3D_Axis));
    EXPECT_FALSE(attributeList(interp.entity(3), Attr::IfcCartesianPoint_Coordinates));
    EXPECT_TRUE(attributeList(interp.entity(3), Attr::IfcDirection_DirectionRatios));
}
