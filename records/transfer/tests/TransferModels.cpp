/*
 * Builds a small model in code, fills its tables with records and sets up transfer rules for
 * tests. billModel comes first; the add functions then find their table in database "DB", append
 * one record and return it, so that its id can serve as the reference in a later call.
 * addTableRule and addFieldRule work in the same chain: the first returns the record rule to which
 * the second adds fields.
 */
#include "TransferModels.h"

#include "GIStreamImpl.h"
#include "TVQEnums.h"
#include "TVQNestedTableFieldSchema.h"
#include "TVQPersist.h"

#include <QBuffer>

using namespace tvq;

namespace transfermodels {

TVQModel billModel()
{
    TVQModel model = testmodel::engine().createModel(false);
    // Tables and fields are defined in design mode; the switch to operating mode at the end comes
    // before a caller gets the model and adds records.
    model.setMode(mmDesign);
    const TVQTable bills = testmodel::addTable(model, QStringLiteral("Bill"),
                                               {{"ID", fkPrimaryKey, dtLongInt},
                                                {"Code", fkNormalData, dtString},
                                                {"Name", fkNormalData, dtString},
                                                {"Amount", fkNormalData, dtDouble},
                                                {"Qty", fkNormalData, dtLongInt},
                                                {"Big", fkNormalData, dtInt64},
                                                {"Ex", fkExpr, dtText},
                                                {"Ca", fkCalc, dtDouble},
                                                {"Lines", fkNestedTable, dtTable}});
    // The nested table has a schema of its own, reached through the field that holds it, so Part
    // and Cost can be added only after Bill and its field Lines exist.
    const TVQFieldSchemas lines =
        TVQNestedTableFieldSchema::from(
            bills.tableSchema().fieldSchemas().itemByName(QStringLiteral("Lines")))
            .nestedTableSchema()
            .fieldSchemas();
    TVQFieldSchema part = lines.createFieldSchema(fkNormalData);
    part.setFieldName(QStringLiteral("Part"));
    part.setDataType(dtString);
    TVQFieldSchema cost = lines.createFieldSchema(fkNormalData);
    cost.setFieldName(QStringLiteral("Cost"));
    cost.setDataType(dtDouble);
    testmodel::addTable(model, QStringLiteral("Item"),
                        {{"ID", fkPrimaryKey, dtLongInt},
                         {"BillID", fkForeignKey, dtLongInt, "Bill"},
                         {"Name", fkNormalData, dtString},
                         {"Price", fkNormalData, dtDouble}});
    // ParentID points back to the same table, which gives tests a tree of records and a table that
    // is its own master.
    testmodel::addTable(model, QStringLiteral("Node"),
                        {{"ID", fkPrimaryKey, dtLongInt},
                         {"ParentID", fkForeignKey, dtLongInt, "Node"},
                         {"Name", fkNormalData, dtString}});
    testmodel::addTable(model, QStringLiteral("Folder"),
                        {{"ID", fkPrimaryKey, dtUInt64},
                         {"ParentID", fkForeignKey, dtUInt64, "Folder"},
                         {"Name", fkNormalData, dtString}});
    testmodel::addTable(model, QStringLiteral("Info"),
                        {{"ID", fkPrimaryKey, dtLongInt}, {"Title", fkNormalData, dtString}},
                        tkPropTable);
    model.setMode(mmOperating);
    return model;
}

TVQTable table(const TVQModel &model, const QString &name)
{
    return model.tableByName(QStringLiteral("DB"), name);
}

TVQRecord addBill(const TVQModel &model, const QString &code, const QString &name, double amount,
                  int qty)
{
    const TVQTable bills = table(model, QStringLiteral("Bill"));
    TVQRecord bill = bills.newRecord();
    bill.setAsString(QStringLiteral("Code"), code);
    bill.setAsString(QStringLiteral("Name"), name);
    bill.setAsFloat(QStringLiteral("Amount"), amount);
    bill.setAsInteger(QStringLiteral("Qty"), qty);
    bills.appendRecord(bill);
    return bill;
}

// billId is the id of a bill in the same model, as read from the record that addBill returns.
TVQRecord addItem(const TVQModel &model, int billId, const QString &name, double price)
{
    const TVQTable items = table(model, QStringLiteral("Item"));
    TVQRecord item = items.newRecord();
    item.setAsInteger(QStringLiteral("BillID"), billId);
    item.setAsString(QStringLiteral("Name"), name);
    item.setAsFloat(QStringLiteral("Price"), price);
    items.appendRecord(item);
    return item;
}

TVQRecord addNode(const TVQModel &model, const QString &name, int parentId)
{
    const TVQTable nodes = table(model, QStringLiteral("Node"));
    TVQRecord node = nodes.newRecord();
    node.setAsString(QStringLiteral("Name"), name);
    // A parentId of 0 means no parent: the field is left unset, so the node becomes a root instead
    // of referring to a record 0.
    if (parentId)
        node.setAsInteger(QStringLiteral("ParentID"), parentId);
    nodes.appendRecord(node);
    return node;
}

TVQRecord addFolder(const TVQModel &model, const QString &name, quint64 id, quint64 parentId)
{
    const TVQTable folders = table(model, QStringLiteral("Folder"));
    TVQRecord folder = folders.newRecord();
    // The caller chooses the key here, unlike in the other add functions, so a test can use ids
    // that need more than 32 bits, such as 4294967296.
    folder.setAsUInt64(QStringLiteral("ID"), id);
    folder.setAsString(QStringLiteral("Name"), name);
    if (parentId)
        folder.setAsUInt64(QStringLiteral("ParentID"), parentId);
    folders.appendRecord(folder);
    return folder;
}

QStringList names(const TVQTable &table, const QString &field)
{
    QStringList result;
    for (int i = 0; i < table.recordCount(); ++i)
        result << table.record(i).asString(field);
    return result;
}

QByteArray modelBytes(const TVQModel &model)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    GIStreamImpl *stream = new GIStreamImpl(&buffer);
    // The stream counts its references, so it is held with AddRef and given back with Release
    // instead of delete. It writes through the buffer into bytes, so both have to exist until the
    // save is done.
    stream->AddRef();
    TVQPersist::of(model.intf()).saveToStream(stream->stream(), false, 0);
    stream->Release();
    return bytes;
}

TVQRecordRule *addTableRule(TVQDataTransferRule &rule, const QString &source, const QString &target,
                            int transferMode)
{
    TVQSourceTable *sourceTable = rule.findSourceTable(QStringLiteral("DB"), source);
    if (!sourceTable) {
        sourceTable = rule.sourceTables()->insertTable(-1);
        sourceTable->setTableName(source);
    }
    TVQTargetTable *targetTable = rule.findTargetTable(QStringLiteral("DB"), target);
    if (!targetTable) {
        targetTable = rule.targetTables()->insertTable(-1);
        targetTable->setTableName(target);
        // The mode is set only on a target entry created here. When the target is found in the
        // rule, transferMode is ignored and the entry keeps the mode it has.
        targetTable->setTransferMode(transferMode);
    }
    // The table rule and its record rule are new on each call, even when both table entries were
    // found.
    TVQTableRule *tableRule = rule.tableRules()->insertRule(-1);
    tableRule->setSourceTable(sourceTable);
    tableRule->setTargetTable(targetTable);
    return tableRule->recordRules()->insertRule(-1);
}

TVQFieldRule *addFieldRule(TVQRecordRule *recordRule, const QString &source, const QString &target,
                           bool isMatchKey)
{
    TVQFieldRule *field = recordRule->fieldRules()->insertRule(-1);
    field->sourceExpression = source;
    field->targetFieldName = target;
    field->isMatchKey = isMatchKey;
    // Set for each field rule made here; a test that needs it false changes the returned rule.
    field->isOverride = true;
    return field;
}

} // namespace transfermodels
