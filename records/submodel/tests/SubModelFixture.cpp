/*
 * Fills the caller's definition in place through its lists and setters: parameters first, then the
 * SQL statements, three tables and the definition's own extended properties. Most calls to add
 * hand back the new item, which the setters after it fill. The same calls give the same content on
 * each run, and the stream tests depend on that when they compare the bytes of two separately
 * filled definitions.
 */
#include "SubModelFixture.h"

#include "CTVQSubModelInfo.h"
#include "TVQEnums.h"

// Tests reach the results by position, such as the Floor table at index 0 and the "prepare"
// statement as the first SQL statement, so new items belong behind the existing ones. A change to
// the content also changes the stream that is compared with the golden file.
void fillFullDefinition(CTVQSubModelInfo &info)
{
    // Seven characters but nine bytes in GBK, so a length counted in characters would not fit the
    // stream.
    info.setID(QStringLiteral("Clip 剪贴"));
    info.parameters().add(QStringLiteral("Level"), tvq::edtInteger)->setAsInteger(3);
    info.parameters().add(QStringLiteral("Rate"), tvq::edtFloat)->setAsFloat(1234567.89);
    info.parameters()
        .add(QStringLiteral("名称"), tvq::edtString)
        ->setAsString(QStringLiteral("楼层"));
    // Added without a value, unlike the three parameters before it.
    info.parameters().add(QStringLiteral("Unset"), tvq::edtBoolean);
    TVQSubModelSQLInfo *pre = info.preSQLInfos().add();
    pre->setDescription(QStringLiteral("prepare"));
    pre->setSelectSQLText(QStringLiteral("select * from Floor where Level > 1"));
    info.postSQLInfos().add()->setSelectSQLText(QStringLiteral("delete from Temp"));
    info.tableInfos().setForceForeignKey(true);

    TVQSubModelTableInfo *floors =
        info.tableInfos().add(QStringLiteral("DB"), QStringLiteral("Floor"));
    floors->setResultTableName(QStringLiteral("Levels"));
    floors->setDisplayName(QStringLiteral("楼层"));
    floors->setAliasName(QStringLiteral("F"));
    floors->setCatalog(QStringLiteral("Structure"));
    // Below the 32-bit minimum of -2147483648, so the value survives only where all 64 bits are
    // kept.
    floors->setPrimaryKeyMinVal(qlonglong(-5000000000));
    floors->setExtData(QStringLiteral("extra"));
    floors->extPropDefs().setText(QStringLiteral(" | Colour=Red | 宽度=12"));
    floors->setCommandEnable(false);
    floors->setIsPropTable(true);
    // The empty name holds the middle place; a list that dropped it would move "Name" from third
    // to second.
    floors->setSortFieldNames({QStringLiteral("Level"), QString(), QStringLiteral("Name")});
    floors->setDiscardMacroDefs(true);
    floors->setFilter(QStringLiteral("FloorType = 1"));
    floors->setFilterByMasterFieldNames({QStringLiteral("BuildingID")});
    floors->setFilterMasterFieldNames({QStringLiteral("ID")});
    floors->fieldInfos().add(QStringLiteral("*"));
    // An inherited field writes a property only when its name is among the used ones, so each
    // setter here is paired with an add.
    TVQSubModelFieldInfo *name = floors->fieldInfos().add(QStringLiteral("Name"));
    name->setRequired(false);
    name->usePropNames().add(QStringLiteral("Required"));
    name->setDataType(tvq::dtText);
    name->usePropNames().add(QStringLiteral("DataType"));
    name->setStrLength(80);
    name->usePropNames().add(QStringLiteral("StrLength"));
    // ID and Level use no property and are therefore equal, so the XML form can merge them.
    floors->fieldInfos().add(QStringLiteral("ID"));
    floors->fieldInfos().add(QStringLiteral("Level"));
    TVQSubModelFieldInfo *area = floors->fieldInfos().add(QStringLiteral("Area"));
    area->setIsNewField(true);
    area->setDataType(tvq::dtDouble);
    area->setPrecision(3);
    area->setExpression(QStringLiteral("Width * Depth"));
    area->setDisplayName(QStringLiteral("面积"));
    area->extPropDefs().setText(QStringLiteral(" | Unit=m2"));
    TVQSubModelFieldInfo *note = floors->fieldInfos().add(QStringLiteral("Note"));
    note->setIsNewField(true);
    note->setFieldKind(tvq::fkNormalData);
    note->setStrLength(40);
    note->setTrimSpace(true);
    note->setLookupKind(2);
    note->setLookupList(QStringLiteral("a;b"));
    note->setRelationship(1);
    note->setRequired(true);
    note->setRequiredErrMsg(QStringLiteral("备注必填"));
    TVQSubModelRuleDef *rule = floors->insertRuleDefs().add();
    rule->setName(QStringLiteral("NoRoof"));
    rule->setConstraint(QStringLiteral("FloorType <> 3"));
    rule->setConstraintErrMsg(QStringLiteral("No roof here"));
    // The blanks at both ends would reveal a trim on the way through a written form.
    rule->setRemark(QStringLiteral(" kept as typed "));
    floors->deleteRuleDefs().add()->setName(QStringLiteral("Keep"));
    floors->moveRuleDefs().add()->setName(QStringLiteral("Fixed"));
    floors->modifyRuleDefs().add()->setName(QStringLiteral("Locked"));
    // The list's add returns a more general type, and setFieldConstraint needs the cast; the
    // object behind it is of the readonly kind.
    auto *readonly = static_cast<TVQSubModelReadonlyRuleDef *>(floors->readonlyRuleDefs().add());
    readonly->setName(QStringLiteral("Frozen"));
    readonly->setFieldConstraint(QStringLiteral("Name, Level"));

    TVQSubModelTableInfo *rooms = info.tableInfos().add(QString(), QStringLiteral("Room"));
    rooms->setFilter(QStringLiteral("Area > 10"));
    rooms->fieldInfos().add(QStringLiteral("Name"));
    // Has neither database nor table name, only a select text.
    info.tableInfos().add(QString(), QString())->setFromSelect(QStringLiteral("select 1"));

    info.extPropDefs().setText(QStringLiteral(" | Owner=Loftwise | 版本=2"));
}
