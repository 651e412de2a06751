/*
 * Keeps a clipboard rule as XML and derives from it the sub-model definition and the data transfer
 * rule. The load methods meet in loadFromElement, which swaps in a new table list; the save
 * methods all take their text from xmlText. Both build methods need the reference model and
 * prepare the tables against it before they read table schemas and the flags set by binding the
 * fields. The first table in the list is the main one.
 */
#include "TVQClipbrdRule.h"

#include "CTVQSubModelInfo.h"

#include "TVQClipbrdFieldName.h"
#include "TVQDataTransferRule.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQFieldRule.h"
#include "TVQFieldSchemas.h"
#include "TVQRecordRule.h"
#include "TVQTable.h"
#include "TVQTableRule.h"
#include "TVQTransferTables.h"
#include "XKQTr.h"
#include "XKQXml.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

const QString versionText = QStringLiteral("2.0.1");

// A boolean property is true only for the exact text "True".
bool readTrue(const QDomElement &element, const QString &name)
{
    const QDomElement child = element.firstChildElement(name);
    return !child.isNull() && child.text() == QLatin1String("True");
}

QString readText(const QDomElement &element, const QString &name)
{
    // A missing child is a null element with an empty text, so a missing and an empty element read
    // alike.
    return element.firstChildElement(name).text();
}

// A missing element or a text that is no integer reads as 0.
int readInt(const QDomElement &element, const QString &name)
{
    return readText(element, name).toInt();
}

QDomDocument parseDocument(const QByteArray &bytes, const QString &origin)
{
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    // All four values go into one arg() call, which substitutes in a single pass; a "%2" inside a
    // path is therefore not taken for a place marker.
    if (!document.setContent(bytes, &error, &line, &column))
        raiseTVQException(TVQ::tr("[%1] is no clipboard rule document: %2 (line %3, column %4)")
                              .arg(origin, error, QString::number(line), QString::number(column)));
    return document;
}

void readField(TVQClipbrdField *field, const QDomElement &element)
{
    field->setFieldName(readText(element, QStringLiteral("a:FieldName")));
    field->setIsMatchKey(readTrue(element, QStringLiteral("a:IsMatchKey")));
    // A new field has its import and override flags on, so they are changed only when the element
    // is present. The match-key flag starts off, which is also what a missing element reads as.
    if (!element.firstChildElement(QStringLiteral("a:IsImportField")).isNull())
        field->setIsImportField(readTrue(element, QStringLiteral("a:IsImportField")));
    if (!element.firstChildElement(QStringLiteral("a:IsOverrideField")).isNull())
        field->setIsOverrideField(readTrue(element, QStringLiteral("a:IsOverrideField")));
}

void readTable(TVQClipbrdTable *table, const QDomElement &element, bool oldVersion)
{
    table->setDatabaseName(readText(element, QStringLiteral("a:DatabaseName")));
    table->setTableName(readText(element, QStringLiteral("a:TableName")));
    table->setFilter(readText(element, QStringLiteral("a:Filter")));
    // Before versions were written, the master-field lists were separated by ";".
    auto list = [&](const char *name) {
        // In a document without a version "ID;Code" is read as "ID,Code"; with a version the text
        // is taken as it stands.
        QString text = readText(element, QLatin1String(name));
        if (oldVersion)
            text.replace(QLatin1Char(';'), QLatin1Char(','));
        return text;
    };
    table->setFilterByMasterFieldNamesText(list("a:FilterByMasterFieldNames"));
    table->setFilterMasterFieldNamesText(list("a:FilterMasterFieldNames"));
    table->setIgnoreDetailRecordWhenOverride(
        readTrue(element, QStringLiteral("a:IgnoreDetailRecordWhenOverride")));
    table->setTransferMode(readInt(element, QStringLiteral("a:TransferMode")));
    // A new field list already holds "*". If it stayed, each table read would bring over all
    // fields besides those listed in the document. A table without a "c:Fields" element ends up
    // with no fields.
    table->fields()->clear();
    const QDomElement fields = element.firstChildElement(QStringLiteral("c:Fields"));
    for (QDomElement child = fields.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        readField(table->fields()->add(-1), child);
}

void writeTable(const TVQClipbrdTable &table, QDomElement &element)
{
    // The last argument of these calls is the property's default. It must agree with what the
    // reader assumes for a missing element, so a default has to be changed on both sides together:
    // the import and override flags below use true, the others false, 0 or an empty text.
    writeChildText(element, QStringLiteral("a:DatabaseName"), table.databaseName(), QString());
    writeChildText(element, QStringLiteral("a:TableName"), table.tableName(), QString());
    writeChildText(element, QStringLiteral("a:Filter"), table.filter(), QString());
    writeChildText(element, QStringLiteral("a:FilterByMasterFieldNames"),
                   table.filterByMasterFieldNamesText(), QString());
    writeChildText(element, QStringLiteral("a:FilterMasterFieldNames"),
                   table.filterMasterFieldNamesText(), QString());
    writeChildBool(element, QStringLiteral("a:IgnoreDetailRecordWhenOverride"),
                   table.ignoreDetailRecordWhenOverride(), false);
    writeChildInt(element, QStringLiteral("a:TransferMode"), table.transferMode(), 0);
    QDomElement fields = appendChildElement(element, QStringLiteral("c:Fields"));
    for (const auto &field : *table.fields()) {
        QDomElement item = appendChildElement(fields, QStringLiteral("o:Field"));
        writeChildText(item, QStringLiteral("a:FieldName"), field->fieldName(), QString());
        writeChildBool(item, QStringLiteral("a:IsMatchKey"), field->isMatchKey(), false);
        writeChildBool(item, QStringLiteral("a:IsImportField"), field->isImportField(), true);
        writeChildBool(item, QStringLiteral("a:IsOverrideField"), field->isOverrideField(), true);
    }
}

// A source table and a target table, only named, and a table rule with one record rule
// between them.
TVQTableRule *addTablePair(TVQDataTransferRule &rule, const QString &databaseName,
                           const QString &tableName)
{
    // Source and target get the same names, since buildSubModelInfo gives the copied tables no
    // result names of their own.
    TVQSourceTable *source = rule.sourceTables()->insertTable(-1);
    source->setDatabaseName(databaseName);
    source->setTableName(tableName);
    TVQTargetTable *target = rule.targetTables()->insertTable(-1);
    target->setDatabaseName(databaseName);
    target->setTableName(tableName);
    TVQTableRule *tableRule = rule.tableRules()->insertRule(-1);
    tableRule->setSourceTable(source);
    tableRule->setTargetTable(target);
    // Both callers fetch this record rule as at(0), so it must be there before the table rule is
    // returned.
    tableRule->recordRules()->insertRule(-1);
    return tableRule;
}

// The pair of a clipboard table carries its override and transfer settings.
TVQRecordRule *addClipbrdTablePair(TVQDataTransferRule &rule, const TVQClipbrdTable &clipbrdTable)
{
    TVQTableRule *tableRule =
        addTablePair(rule, clipbrdTable.databaseName(), clipbrdTable.tableName());
    tableRule->sourceTable()->setIgnoreDetailWhenOverride(
        clipbrdTable.ignoreDetailRecordWhenOverride());
    tableRule->targetTable()->setTransferMode(clipbrdTable.transferMode());
    return tableRule->recordRules()->at(0);
}

// The pair of a nested table keeps the defaults: the clipboard table's settings are its own.
void addNestedTablePair(TVQDataTransferRule &rule, const TVQClipbrdTable &clipbrdTable,
                        const QString &fieldName)
{
    // The nested table is named by its path: field Items of table Floor gives "Floor.Items".
    TVQTableRule *tableRule = addTablePair(rule, clipbrdTable.databaseName(),
                                           clipbrdTable.tableName() + QLatin1Char('.') + fieldName);
    // One rule for "*" stands for the whole nested table, as its fields are not listed one by one
    // in the clipboard rule.
    TVQFieldRule *all = tableRule->recordRules()->at(0)->fieldRules()->insertRule(-1);
    all->targetFieldName = QStringLiteral("*");
    all->isImport = true;
}

QString documentText(const QDomDocument &document)
{
    // Only the root element is handed to the writer below, so the XML declaration has to be put in
    // front by hand.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    writeNodeSorted(writer, document.documentElement());
    return text + QLatin1Char('\n');
}

} // namespace

TVQClipbrdRule::TVQClipbrdRule()
    : m_tables(std::make_unique<TVQClipbrdTables>())
{
    // A new rule starts with one table, so that mainTable() has something to return before
    // anything is loaded.
    m_tables->add(-1);
}

TVQClipbrdRule::~TVQClipbrdRule() = default;

TVQClipbrdTable *TVQClipbrdRule::mainTable() const
{
    // The list can be empty after loading a document that has no table list.
    if (m_tables->count() == 0)
        raiseTVQException(TVQ::tr("The clipboard rule has no main table"));
    return m_tables->at(0);
}

void TVQClipbrdRule::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raiseTVQException(TVQ::tr("Cannot open file [%1]: %2").arg(path, file.errorString()));
    loadFromDocument(parseDocument(file.readAll(), path));
}

void TVQClipbrdRule::loadFromText(const QString &text)
{
    // The text is parsed as UTF-8 bytes, which agrees with the encoding that xmlText() declares.
    loadFromDocument(parseDocument(text.toUtf8(), TVQ::tr("Clipboard rule text")));
}

void TVQClipbrdRule::loadFromDevice(QIODevice *device)
{
    // The device must already be open for reading. A parse error closes it before the error is
    // passed on; after a successful parse it is left open.
    QDomDocument document;
    try {
        document = parseDocument(device->readAll(), TVQ::tr("Clipboard data"));
    } catch (...) {
        device->close();
        throw;
    }
    loadFromDocument(document);
}

void TVQClipbrdRule::loadFromDocument(const QDomDocument &document)
{
    loadFromElement(document.documentElement());
}

void TVQClipbrdRule::loadFromElement(const QDomElement &element)
{
    // Read into a fresh list first, so that a document error leaves the rule as it was.
    auto tables = std::make_unique<TVQClipbrdTables>();
    // Only the presence of a version counts; its number is not compared with the one written here.
    const bool oldVersion = readText(element, QStringLiteral("a:Version")).isEmpty();
    const QDomElement list = element.firstChildElement(QStringLiteral("c:ClipbrdTables"));
    // The tag names of the children are not checked: each child element is read as a table, in
    // document order, and the first becomes the main table.
    for (QDomElement child = list.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        readTable(tables->add(-1), child, oldVersion);
    // An empty table list is refused, while a document without the list element passes and leaves
    // the rule with no tables.
    if (!list.isNull() && tables->count() == 0)
        raiseTVQException(TVQ::tr("The clipboard rule has no main table"));
    // The members are assigned only after the last step that can refuse the document, so the name
    // and the tables change together.
    m_clipbrdName = readText(element, QStringLiteral("a:ClipbrdName"));
    m_tables = std::move(tables);
}

void TVQClipbrdRule::saveToElement(QDomElement &element) const
{
    // The prefixes are declared as ordinary attributes. The reader looks up names such as
    // "a:Version" with the prefix as part of the text, so the prefixes must stay as they are.
    writeAttribute(element, QStringLiteral("xmlns:a"), QStringLiteral("attribute"), QString());
    writeAttribute(element, QStringLiteral("xmlns:c"), QStringLiteral("collection"), QString());
    writeAttribute(element, QStringLiteral("xmlns:o"), QStringLiteral("object"), QString());
    writeChildText(element, QStringLiteral("a:ClipbrdName"), m_clipbrdName, QString());
    // Without this element the next load would take the rule for an old one and turn each ";" in
    // the master-field lists into ",".
    writeChildText(element, QStringLiteral("a:Version"), versionText, QString());
    QDomElement tables = appendChildElement(element, QStringLiteral("c:ClipbrdTables"));
    for (const auto &table : *m_tables) {
        QDomElement item = appendChildElement(tables, QStringLiteral("o:ClipbrdTable"));
        writeTable(*table, item);
    }
}

QDomDocument TVQClipbrdRule::toDocument() const
{
    QDomDocument document = createXMLDocument();
    QDomElement root = document.createElement(QStringLiteral("ClipbrdRule"));
    document.appendChild(root);
    saveToElement(root);
    return document;
}

QString TVQClipbrdRule::xmlText() const
{
    return documentText(toDocument());
}

void TVQClipbrdRule::saveToDevice(QIODevice *device) const
{
    const bool wasOpen = device->isOpen();
    // An open device must be writable; it is written where it stands and stays open. A closed one
    // is opened for appending, so its earlier content is kept, and is closed again below.
    if (wasOpen ? !device->isWritable() : !device->open(QIODevice::WriteOnly | QIODevice::Append))
        raiseTVQException(
            TVQ::tr("Cannot write the clipboard rule: %1").arg(device->errorString()));
    const QByteArray bytes = xmlText().toUtf8();
    // A write that takes fewer bytes than given counts as failed, not only one that reports an
    // error.
    const bool written = device->write(bytes) == bytes.size();
    if (!wasOpen)
        device->close();
    if (!written)
        raiseTVQException(
            TVQ::tr("Cannot write the clipboard rule: %1").arg(device->errorString()));
}

void TVQClipbrdRule::saveToFile(const QString &path) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // on the way leaves an existing file as it was.
    QSaveFile file(path);
    const QByteArray bytes = xmlText().toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        raiseTVQException(TVQ::tr("Cannot save file [%1]: %2").arg(path, file.errorString()));
}

namespace {

// Expression and calculated fields are copied as their text or value, not recomputed.
void convertComputedKind(TVQSubModelFieldInfo *info, const TVQFieldSchema &schema)
{
    // The table has no field of this name. There is nothing to convert, and addFieldInfo hands the
    // empty schema back so that its caller can decide.
    if (schema.isEmpty())
        return;
    const int kind = schema.fieldKind();
    if (kind != tvq::fkExpr && kind != tvq::fkCalc && kind != tvq::fkNullExprData)
        return;
    // The two properties set below are also listed by name, as they replace those of an existing
    // field.
    info->usePropNames().add(QStringLiteral("FieldKind"));
    info->usePropNames().add(QStringLiteral("DataType"));
    info->setFieldKind(tvq::fkNormalData);
    // An expression field travels as its text and so needs a text type; the other two kinds hold a
    // value and keep the type of the schema.
    info->setDataType(kind == tvq::fkExpr ? tvq::dtText : schema.dataType());
}

// Answers the schema of the field named, empty when the table has none.
TVQFieldSchema addFieldInfo(TVQSubModelTableInfo *tableInfo, const TVQFieldSchemas &schemas,
                            const QString &name)
{
    TVQSubModelFieldInfo *info = tableInfo->fieldInfos().add(name);
    const TVQFieldSchema schema = schemas.itemByName(info->fieldName());
    convertComputedKind(info, schema);
    return schema;
}

void fillFieldInfos(TVQSubModelTableInfo *tableInfo, const TVQClipbrdTable &table)
{
    const TVQClipbrdFields &fields = *table.fields();
    const TVQTableSchema schema = table.tableSchema();
    const TVQFieldSchemas schemas = schema.fieldSchemas();
    QStringList named;
    for (const auto &field : fields) {
        if (field->isAllFields())
            continue;
        // Compared by the name as written and by the name the field gets, so "&&Code" and
        // "*" do not give Code twice.
        named << field->fieldName() << field->targetName();
        // "&Code" was bound as "ode" but is copied under its full name.
        if (addFieldInfo(tableInfo, schemas, field->targetName()).isEmpty())
            raiseTVQExceptionFmt(TVQ::tr("The field name [%1] is invalid"), field->fieldName());
    }
    // The remaining fields follow the named ones in schema order. Exclusions count only here: a
    // field that is both named and excluded has already been added above.
    if (fields.allFields()) {
        for (int i = 0; i < schemas.count(); ++i) {
            const QString name = schemas.item(i).fieldName();
            // Named fields are compared without regard to case, so a listed "code" keeps the
            // schema's "Code" from being added a second time.
            if (!tvq::containsIgnoringCase(named, name) && !fields.isExcluded(name))
                addFieldInfo(tableInfo, schemas, name);
        }
    }
    // The key always travels: the paste matches and links records by it.
    if (schema.primaryKeyFieldIndex() != -1) {
        const QString key = schema.primaryKeyFieldName();
        // The key is added even when the marker excludes it, as with "* - [ID]" for a key ID. The
        // lookup prevents a second entry when it is already there.
        if (!tableInfo->fieldInfos().find(key))
            tableInfo->fieldInfos().add(key);
    }
}

} // namespace

CTVQSubModelInfoPtr TVQClipbrdRule::buildSubModelInfo() const
{
    if (m_refModel.isEmpty())
        raiseTVQException(TVQ::tr("Please select Ref Model"));
    // Must come before the loop, which reads the table schemas and the binding results. A const
    // method can do this because the tables are held through a pointer.
    m_tables->prepare(m_refModel);
    CTVQSubModelInfoPtr info(new CTVQSubModelInfo);
    info->AddRef();
    for (const auto &table : *m_tables) {
        TVQSubModelTableInfo *tableInfo =
            info->tableInfos().add(table->databaseName(), table->tableName());
        tableInfo->setDiscardMacroDefs(true);
        tableInfo->setFilterByMasterFieldNames(table->filterByMasterFieldNames());
        tableInfo->setFilterMasterFieldNames(table->filterMasterFieldNames());
        tableInfo->setFilter(table->filter());
        fillFieldInfos(tableInfo, *table);
    }
    return info;
}

std::unique_ptr<TVQDataTransferRule> TVQClipbrdRule::buildDataTransferRule() const
{
    if (m_refModel.isEmpty())
        raiseTVQException(TVQ::tr("Please select Ref Model"));
    // Prepared again here, so this method does not depend on buildSubModelInfo() having run first.
    m_tables->prepare(m_refModel);
    auto rule = std::make_unique<TVQDataTransferRule>();
    for (const auto &table : *m_tables) {
        TVQRecordRule *recordRule = addClipbrdTablePair(*rule, *table);
        const TVQClipbrdFields &fields = *table->fields();
        for (const auto &field : fields) {
            // A nested table gets no field rule; it is carried by a table pair of its own, added
            // in the second pass.
            if (field->isNestedTable())
                continue;
            TVQFieldRule *fieldRule = recordRule->fieldRules()->insertRule(-1);
            // The source side keeps the name as written and the target side drops a marker at the
            // second character: "&&Code" gives "&&Code" and "Code". An all-fields marker such as
            // "* - [A]" goes into both unchanged, with its exclusions.
            fieldRule->sourceExpression = field->fieldName();
            fieldRule->targetFieldName = field->targetName();
            fieldRule->isMatchKey = field->isMatchKey();
            fieldRule->isImport = field->isImportField();
            fieldRule->isOverride = field->isOverrideField();
        }
        const TVQFieldSchemas schemas = table->tableSchema().fieldSchemas();
        // The second pass adds a pair for each nested table, whether it is named as a field or
        // covered by an all-fields marker.
        for (const auto &field : fields) {
            if (field->isNestedTable()) {
                addNestedTablePair(*rule, *table, field->fieldName());
                continue;
            }
            if (!field->isAllFields())
                continue;
            for (int i = 0; i < schemas.count(); ++i) {
                const TVQFieldSchema schema = schemas.item(i);
                // The marker's own field rule does not add table pairs, so the schema is searched
                // for nested tables. An exclusion may use either of the field's two names.
                if (schema.fieldKind() == tvq::fkNestedTable &&
                    !fields.isExcluded(schema.fieldName()) &&
                    !fields.isExcluded(schema.secondName()))
                    addNestedTablePair(*rule, *table, schema.fieldName());
            }
        }
    }
    const TVQTable main = m_refModel.tableByName(mainDatabaseName(), mainTableName());
    // When the model lacks the main table, the schema stays empty and the loop below recognises
    // the main table by its names alone.
    const TVQTableSchema mainSchema = main.isEmpty() ? TVQTableSchema() : main.tableSchema();
    const TVQSourceTables *sources = rule->sourceTables();
    // Runs after all pairs have been added, so the sources of nested tables are tested too. A
    // source counts as the main table when its names match exactly as given or when the main
    // schema accepts its table name; the second test does not look at the database name.
    for (int i = 0; i < sources->count(); ++i) {
        TVQSourceTable *source = sources->at(i);
        if (source->hasName(mainDatabaseName(), mainTableName()) ||
            (!mainSchema.isEmpty() && mainSchema.testTableName(source->tableName())))
            source->setCheckMasterOverride(false);
    }
    return rule;
}
