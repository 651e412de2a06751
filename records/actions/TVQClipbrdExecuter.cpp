/*
 * Turns selected records into a self-contained model and rule payload, and feeds such a payload
 * back into a table through a data transfer. The copy entry points reduce records to a key filter
 * and meet in copy, which extracts the sub-model, rebuilds it as plain data and writes it. A paste
 * reads the payload in the same order and hands it to the transfer, which calls back into this
 * object; the callbacks pass events on to optional handlers. The state they need sits in members,
 * so one object serves one paste at a time.
 */
#include "TVQClipbrdExecuter.h"

#include "CTVQSubModelInfo.h"
#include "GIStreamImpl.h"
#include "TVQClipboardStream.h"
#include "TVQClipbrdRule.h"
#include "TVQDataTransferRule.h"
#include "TVQDatabase.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQField.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQKeyMacro.h"
#include "TVQMacroDefs.h"
#include "TVQNestedTableFieldSchema.h"
#include "TVQPersist.h"
#include "TVQSubModelDef.h"
#include "TVQTableSchema.h"
#include "TVQTables.h"
#include "TVQUtils.h"
#include "XKQTr.h"

#include <QBuffer>
#include <QScopeGuard>

namespace {

// Database Sales and table Orders give "TVQ_Sales_Orders". Both names are substituted in one pass,
// so a "%2" inside a database name stays text.
QString formatName(const QString &databaseName, const QString &tableName)
{
    return QStringLiteral("TVQ_%1_%2").arg(databaseName, tableName);
}

// Clipboard data is read from its start, wherever a caller's open device stands; a sequential
// device cannot go back and is read from where it is.
bool rewindForReading(QIODevice *device)
{
    return device->isReadable() && (device->isSequential() || device->seek(0));
}

// Computed fields become plain data in the clipboard model, so that the paste gets values
// (an expression's text) rather than formulas over tables the clipboard does not hold; the
// key macro, the macro definitions and the third long text belong to the source project.
void stripSchema(const TVQTableSchema &schema)
{
    const TVQKeyMacro keyMacro = schema.keyMacro();
    keyMacro.setCode(QString());
    keyMacro.setCodeFieldName(QString());
    keyMacro.setDescriptionFieldName(QString());
    schema.macroDefs().clear();
    schema.setLongText(2, QString());
    const TVQFieldSchemas fields = schema.fieldSchemas();
    for (int i = 0; i < fields.count(); ++i) {
        const TVQFieldSchema field = fields.item(i);
        // Expression fields also get the text type, because copyFieldValue stores the expression's
        // text in them; calculated fields keep the data type they have.
        switch (field.fieldKind()) {
        case tvq::fkExpr:
            field.setDataType(tvq::dtText);
            fields.setFieldKind(i, tvq::fkNormalData);
            break;
        case tvq::fkCalc:
            fields.setFieldKind(i, tvq::fkNormalData);
            break;
        case tvq::fkNestedTable:
            stripSchema(TVQNestedTableFieldSchema::from(field).nestedTableSchema());
            break;
        default:
            break;
        }
    }
}

// The kind is asked of the source field, since stripSchema has already turned the target into
// plain data. Null is tested before the value is read, so it is carried over as null.
void copyFieldValue(const TVQField &from, const TVQField &to)
{
    if (from.fieldKind() == tvq::fkExpr)
        to.setAsString(from.expression());
    else if (from.isNull())
        to.setIsNull(true);
    else
        to.setValue(from.value());
}

// Fields are paired by index. That holds because the target's structure was cloned from the
// source, and stripSchema changes field kinds without adding or removing fields.
void copyTableRecords(const TVQTable &source, const TVQTable &target)
{
    for (int r = 0; r < source.recordCount(); ++r) {
        const TVQRecord from = source.record(r);
        const TVQRecord to = target.newRecord();
        // Keys stay as they are: the details in the clipboard refer to their masters by them.
        to.setId(from.id());
        target.appendRecord(to);
        for (int f = 0; f < from.fieldCount(); ++f) {
            const TVQField field = from.field(f);
            if (field.fieldKind() == tvq::fkNestedTable)
                copyTableRecords(field.nestedTable(), to.field(f).nestedTable());
            else
                copyFieldValue(field, to.field(f));
        }
    }
}

// A self-contained copy of the sub-model. Unlike a partial model, a failure here aborts the
// copy: a half-built model on the clipboard would paste as a silent loss of records.
TVQModel makeClipboardModel(const TVQModel &source)
{
    const TVQModel model = source.cloneStructure(false, true);
    model.setMode(tvq::mmDesign);
    for (int d = 0; d < model.databaseCount(); ++d) {
        const TVQTables tables = model.database(d).tables();
        for (int t = 0; t < tables.count(); ++t)
            stripSchema(tables.tableAt(t).tableSchema());
    }
    // Schemas are stripped before records arrive, because copyFieldValue writes into fields that
    // the source computes. Tables are paired by position, so nothing may reorder or drop tables
    // between the clone and this loop.
    model.setMode(tvq::mmLoading);
    for (int d = 0; d < model.databaseCount(); ++d) {
        const TVQTables from = source.database(d).tables();
        const TVQTables to = model.database(d).tables();
        for (int t = 0; t < to.count(); ++t)
            copyTableRecords(from.tableAt(t), to.tableAt(t));
    }
    return model;
}

// The listed integer types are written bare. Unsigned ones have their own branch, so that a key
// above 9223372036854775807 does not turn negative. Other types are quoted as strings.
QString keyLiteral(const QVariant &key)
{
    switch (key.userType()) {
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return QString::number(key.toULongLong());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return QString::number(key.toLongLong());
    default:
        return tvq::quotedValue(key.toString());
    }
}

} // namespace

TVQClipbrdExecuter::TVQClipbrdExecuter()
{
    m_transfer.setBeforeInsertEvent(this);
    m_transfer.setAfterInsertEvent(this);
    m_transfer.setMatchRecordEvent(this);
    m_transfer.setExecuteInsertEvent(this);
}

TVQClipbrdExecuter::~TVQClipbrdExecuter() = default;

// Keys 3 and 7 of a field ID give "[ID] in [3,7]"; a lone 3 gives "[ID] = 3". An empty list would
// produce the list form with nothing in it, and copyRecords refuses one beforehand.
QString TVQClipbrdExecuter::keyFilter(const TVQTableSchema &schema, const QVector<QVariant> &keys)
{
    const QString field = tvq::bracketText(schema.primaryKeyFieldName());
    if (keys.size() == 1)
        return QStringLiteral("%1 = %2").arg(field, keyLiteral(keys.first()));
    QStringList literals;
    literals.reserve(keys.size());
    for (const QVariant &key : keys)
        literals << keyLiteral(key);
    return QStringLiteral("%1 in [%2]").arg(field, literals.join(QLatin1Char(',')));
}

void TVQClipbrdExecuter::announceFormatName(int format, QString name)
{
    if (m_queryFmtStr)
        m_queryFmtStr->queryClipbrdFmtStr(format, name);
}

bool TVQClipbrdExecuter::queryFormatName(int format, const QString &databaseName,
                                         const QString &tableName)
{
    announceFormatName(format, formatName(databaseName, tableName));
    return true;
}

bool TVQClipbrdExecuter::queryTableFormatName(int format, const TVQTable &table)
{
    const TVQDatabase database = table.database();
    if (database.isEmpty())
        return false;
    return queryFormatName(format, database.name(), table.tableName());
}

void TVQClipbrdExecuter::copyRecord(int format, const TVQRecord &record, TVQClipbrdRule *rule,
                                    QIODevice *device)
{
    const TVQTable table = record.table();
    copy(format, keyFilter(table.tableSchema(), {record.primaryKeyValue()}), table.model(), rule,
         device);
}

// The first record sets the table and the others are compared with it while the keys are
// collected. A filter addresses the key field of one table, so a mixed list raises before the rule
// is touched.
void TVQClipbrdExecuter::copyRecords(int format, const TVQRecordList &records, TVQClipbrdRule *rule,
                                     QIODevice *device)
{
    if (records.count() == 0)
        raiseTVQException(QStringLiteral("No Record Selected; Unable to Copy"));
    const TVQTable table = records.record(0).table();
    QVector<QVariant> keys;
    keys.reserve(records.count());
    for (int i = 0; i < records.count(); ++i) {
        const TVQRecord record = records.record(i);
        if (!(record.table() == table))
            raiseTVQException(TVQ::tr("can't copy multiple table's data once"));
        keys << record.primaryKeyValue();
    }
    copy(format, keyFilter(table.tableSchema(), keys), table.model(), rule, device);
}

void TVQClipbrdExecuter::copy(int format, const QString &filter, const TVQModel &model,
                              TVQClipbrdRule *rule, QIODevice *device)
{
    // The caller's rule is changed by a copy: the trimmed filter and the source model stay set in
    // it afterwards. Both must be in place before the sub-model description is built from the
    // rule.
    rule->mainTable()->setFilter(filter.trimmed());
    rule->setRefModel(model);
    const CTVQSubModelInfoPtr info = rule->buildSubModelInfo();
    const TVQSubModelDef definition = tvq::getEngine().createSubModelInfo();
    definition.setXMLText(info->xmlText());
    const TVQModel clipboardModel =
        makeClipboardModel(model.getSubModel(definition, false, false, 1));
    if (m_beforeCopy)
        m_beforeCopy->beforeCopyToClipbrd(rule, clipboardModel);
    if (device) {
        writePayload(clipboardModel, *rule, device);
        return;
    }
    // The payload is completed in memory before copyDeviceToClipboard runs, so an exception while
    // writing never reaches the system clipboard.
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    writePayload(clipboardModel, *rule, &buffer);
    buffer.close();
    announceFormatName(format, rule->clipbrdName().isEmpty()
                                   ? formatName(rule->mainDatabaseName(), rule->mainTableName())
                                   : rule->clipbrdName());
    tvq::copyDeviceToClipboard(&buffer);
}

void TVQClipbrdExecuter::writePayload(const TVQModel &clipboardModel, const TVQClipbrdRule &rule,
                                      QIODevice *device)
{
    if (!device->isOpen() && !device->open(QIODevice::ReadWrite))
        raiseTVQException(
            TVQ::tr("Cannot write the clipboard data: %1").arg(device->errorString()));
    // Closed afterwards, so a paste from the same device opens it anew at its start.
    const auto closeDevice = qScopeGuard([device] { device->close(); });
    {
        // The inner block ends the stream wrapper's life before the rule is written to the same
        // device.
        const GDeviceIStream stream(device);
        TVQPersist::of(clipboardModel.intf()).saveToStream(stream.stream(), false, 0);
    }
    // The rule must come second, since readPayload loads the model block first and the rule from
    // what follows it.
    rule.saveToDevice(device);
}

void TVQClipbrdExecuter::paste(int format, const TVQTable &table, int insertIndex,
                               QIODevice *device)
{
    if (!queryTableFormatName(format, table))
        return;
    m_pasteTable = table;
    m_nextInsertIndex = insertIndex;
    QBuffer buffer;
    if (!device) {
        queryTableFormatName(format, table);
        tvq::pasteClipboardToDevice(&buffer);
        device = &buffer;
    }
    TVQClipbrdRule rule;
    m_currentRule = &rule;
    m_executeInsertTable = table;
    // Declared after the rule, so on leaving it runs first and m_currentRule is cleared before the
    // local rule it points to is destroyed. This holds on an exception too.
    const auto endPaste = qScopeGuard([this] {
        m_currentRule = nullptr;
        m_executeInsertTable = TVQTable();
    });
    TVQModel clipboardModel;
    readPayload(device, clipboardModel, rule);
    bool proceed = true;
    // The handler runs before the transfer rule is built, so its changes to the clipboard rule
    // take effect in this paste.
    if (m_beforePaste)
        m_beforePaste->beforePasteFromClipbrd(&rule, clipboardModel, proceed);
    if (proceed)
        transferInto(clipboardModel, rule, table);
}

// The model block carries its own length, so data copied by another process (or another
// program's "text/csv") is read by what it says, and refused when it is no model and rule.
void TVQClipbrdExecuter::readPayload(QIODevice *device, TVQModel &clipboardModel,
                                     TVQClipbrdRule &rule)
{
    // Remembers who opened the device: one that arrives closed is opened and closed again here,
    // while one that arrives open is rewound and left open.
    const bool opened = !device->isOpen();
    if (opened ? !device->open(QIODevice::ReadOnly) : !rewindForReading(device))
        raiseTVQException(TVQ::tr("Invalid Clipboard Data"));
    const auto closeOpened = qScopeGuard([device, opened] {
        if (opened)
            device->close();
    });
    // An XKQException from either half surfaces as the same message. The model stays in a local
    // until the rule has loaded too, so clipboardModel is not assigned on failure.
    try {
        const TVQModel model = tvq::getEngine().createModel(false);
        model.setMode(tvq::mmDesign);
        {
            const GDeviceIStream stream(device);
            TVQPersist::of(model.intf()).loadFromStream(stream.stream(), false, false);
        }
        model.setMode(tvq::mmOperating);
        rule.loadFromDevice(device);
        rule.setRefModel(model);
        clipboardModel = model;
    } catch (const XKQException &) {
        raiseTVQException(TVQ::tr("Invalid Clipboard Data"));
    }
}

void TVQClipbrdExecuter::transferInto(const TVQModel &clipboardModel, TVQClipbrdRule &rule,
                                      const TVQTable &table)
{
    const std::unique_ptr<TVQDataTransferRule> transferRule = rule.buildDataTransferRule();
    if (m_afterBuild)
        m_afterBuild->afterBuildDataTransferRule(&rule, clipboardModel, transferRule.get());
    m_transfer.setRule(transferRule.get());
    // The transfer holds only a raw pointer to a rule owned by this function. The guard is
    // declared after the owner, so the pointer is cleared before the rule is freed, also when
    // execute raises.
    const auto endTransfer = qScopeGuard([this, &transferRule] {
        transferRule->clearTables();
        m_transfer.setRule(nullptr);
    });
    m_transfer.execute(clipboardModel, table.model(), false, true, true);
}

void TVQClipbrdExecuter::matchRecord(TVQRecord sourceRecord, TVQTable targetTable,
                                     TVQRecord &matchedRecord, bool &match, bool &apply)
{
    // Without a handler the three results keep the values the transfer passed in.
    if (m_matchRecord)
        m_matchRecord->matchRecord(&m_transfer, m_currentRule, sourceRecord, targetTable,
                                   matchedRecord, match, apply);
}

void TVQClipbrdExecuter::beforeInsert(TVQRecord targetRecord, TVQDataTransferContext context,
                                      int &insertIndex, bool &insert)
{
    // With a start of 5, records of the pasted table get 5, 6, 7 in the order they arrive here.
    // Records of other tables keep the index the transfer proposed. The handler runs afterwards,
    // so an index it sets has the last word.
    if (targetRecord.table() == m_pasteTable && m_nextInsertIndex != -1)
        insertIndex = m_nextInsertIndex++;
    if (m_beforeInsert)
        m_beforeInsert->clipbrdBeforeInsert(m_currentRule, targetRecord, &context, insertIndex,
                                            insert);
}

void TVQClipbrdExecuter::afterInsert(TVQRecord targetRecord, TVQDataTransferContext context)
{
    // The context is this call's own copy, so a handler must not keep the pointer beyond the call.
    if (m_afterInsert)
        m_afterInsert->clipbrdAfterInsert(m_currentRule, targetRecord, &context);
}

void TVQClipbrdExecuter::executeInsert(TVQRecord targetRecord, TVQDataTransferContext context,
                                       bool &handled)
{
    // Only records of the table being pasted are offered to the handler; for those of other tables
    // handled stays as it came.
    if (m_executeInsert && targetRecord.table() == m_executeInsertTable)
        m_executeInsert->executeInsert(m_currentRule, targetRecord, &context, handled);
}
