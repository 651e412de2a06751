/*
 * Reads an XML description of a sub-model and builds a new model from a source model by it.
 * setXMLText turns the description into lists of parameters, statements and table definitions.
 * buildSubModel first runs the leading selects on the source, then creates the tables, has the
 * records for them chosen together, copies these, adds the select results and runs the closing
 * statements on the new model. Structure is changed in design mode and records are added in
 * loading mode, so the build switches between the two. Rules are attached last, and the new model
 * then takes the source's mode.
 */
#include "SubModel.h"

#include "DataValue.h"
#include "Database.h"
#include "EngineErrors.h"
#include "FieldSchema.h"
#include "FilterMatcher.h"
#include "Model.h"
#include "Record.h"
#include "SqlQuery.h"
#include "SubModelRules.h"
#include "SubModelSelection.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "Table.h"
#include "TableSchema.h"
#include "XKQTr.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <deque>
#include <vector>

namespace tvqe {

namespace {

// A name's position in these two lists is the number stored for it, so their order has to match
// the values of the dt and fk constants.
const QStringList dataTypeNames = {"dtString",  "dtBoolean",  "dtLongInt", "dtShortInt",
                                   "dtByte",    "dtSmallInt", "dtWord",    "dtDouble",
                                   "dtDecimal", "dtDateTime", "dtText",    "dtBlob",
                                   "dtTable",   "dtInt64",    "dtGUID",    "dtUInt64"};
const QStringList fieldKindNames = {"fkPrimaryKey",   "fkForeignKey", "fkNormalData",
                                    "fkEnum",         "fkExpr",       "fkCalc",
                                    "fkNullExprData", "fkNestedTable"};

// Empty parts are dropped: "A;;B" gives A and B.
QStringList splitNames(const QString &text, QChar separator)
{
    QStringList names;
    for (const QString &name : text.split(separator, Qt::SkipEmptyParts))
        names << name.trimmed();
    return names;
}

// One definition can serve several fields: FieldName="A;B" gives two fields with the same kind,
// type and expression. The attribute wins over an "a:FieldName" child. A kind or data type that
// stays negative means the description gave none, and copyFields then leaves the source field's
// own.
void readField(QXmlStreamReader &xml, SubModelTable &table)
{
    const QStringList names =
        splitNames(xml.attributes().value(QLatin1String("FieldName")).toString(), QLatin1Char(';'));
    SubModelField field;
    field.isNew = xml.attributes().value(QLatin1String("IsNewField")) == QLatin1String("True");
    while (xml.readNextStartElement()) {
        // The name must be taken before readElementText, which moves the reader on to the end of
        // the element.
        const QString name = xml.qualifiedName().toString();
        const QString text = xml.readElementText().trimmed();
        if (name == QLatin1String("a:FieldKind"))
            field.kind = qMax(0, fieldKindNames.indexOf(text));
        else if (name == QLatin1String("a:DataType"))
            field.dataType = qMax(0, dataTypeNames.indexOf(text));
        else if (name == QLatin1String("a:FieldName") && names.isEmpty())
            field.name = text;
        else if (name == QLatin1String("a:IsNewField"))
            field.isNew = text == QLatin1String("True");
        else if (name == QLatin1String("a:Expression"))
            field.expression = text;
        else if (name == QLatin1String("a:MasterTableName"))
            field.masterTableName = text;
    }
    // What a new field's definition leaves out takes the written form's defaults.
    if (field.isNew) {
        field.kind = field.kind < 0 ? tvq::fkNormalData : field.kind;
        field.dataType = qMax(0, field.dataType);
    }
    if (names.isEmpty() && !field.name.isEmpty()) {
        table.fields.append(field);
        return;
    }
    // Each name adds a copy of the definition, while * asks for the source's whole field list and
    // adds no entry of its own.
    for (const QString &name : names) {
        field.name = name;
        if (name == QLatin1String("*"))
            table.allFields = true;
        else
            table.fields.append(field);
    }
}

// A rule of any of the five lists; "a:Remark" is the writer's note and is not kept.
SubModelRule readRule(QXmlStreamReader &xml)
{
    SubModelRule rule;
    while (xml.readNextStartElement()) {
        const QString name = xml.qualifiedName().toString();
        const QString text = xml.readElementText().trimmed();
        if (name == QLatin1String("a:Name"))
            rule.name = text;
        else if (name == QLatin1String("a:Constraint"))
            rule.constraint = text;
        else if (name == QLatin1String("a:ConstraintErrMsg"))
            rule.message = text;
        else if (name == QLatin1String("a:FieldConstraint"))
            rule.fieldConstraint = text;
    }
    return rule;
}

// The rule lists of a table by their collection's name.
QVector<SubModelRule> *ruleList(SubModelTable &table, const QString &name)
{
    static const QHash<QString, QVector<SubModelRule> SubModelTable::*> lists = {
        {QStringLiteral("c:InsertRuleDefs"), &SubModelTable::insertRules},
        {QStringLiteral("c:DeleteRuleDefs"), &SubModelTable::deleteRules},
        {QStringLiteral("c:MoveRuleDefs"), &SubModelTable::moveRules},
        {QStringLiteral("c:ModifyRuleDefs"), &SubModelTable::modifyRules},
        {QStringLiteral("c:ReadonlyRuleDefs"), &SubModelTable::readonlyRules},
    };
    const auto found = lists.constFind(name);
    return found == lists.constEnd() ? nullptr : &(table.*found.value());
}

// Lists are recognised first because they have child elements, on which readElementText would
// raise an error. Elements with plain text are read whether or not their name is known, so unknown
// ones are passed over.
void readTable(QXmlStreamReader &xml, SubModelTable &table)
{
    while (xml.readNextStartElement()) {
        const QString name = xml.qualifiedName().toString();
        if (QVector<SubModelRule> *rules = ruleList(table, name)) {
            while (xml.readNextStartElement())
                rules->append(readRule(xml));
            continue;
        }
        if (name == QLatin1String("c:FieldInfos")) {
            // Combined with the earlier value, so a missing attribute doesn't undo a * or an
            // earlier list.
            table.allFields =
                table.allFields ||
                xml.attributes().value(QLatin1String("AllFields")) == QLatin1String("True");
            while (xml.readNextStartElement())
                readField(xml, table);
            continue;
        }
        const QString text = xml.readElementText().trimmed();
        if (name == QLatin1String("a:SourceTableName"))
            table.source = text;
        else if (name == QLatin1String("a:ResultTableName"))
            table.result = text;
        else if (name == QLatin1String("a:FromSelect"))
            table.fromSelect = text;
        else if (name == QLatin1String("a:SortFieldNames"))
            table.sortFields = text;
        else if (name == QLatin1String("a:Filter"))
            table.filter = text;
        else if (name == QLatin1String("a:FilterByMasterFieldNames"))
            table.byMasterFields = splitNames(text, QLatin1Char(','));
        else if (name == QLatin1String("a:FilterMasterFieldNames"))
            table.masterFields = splitNames(text, QLatin1Char(','));
    }
    // A definition by select may name neither source nor result; its name then stays empty and
    // buildSubModel numbers it.
    if (table.result.isEmpty())
        table.result = table.source;
}

// The expression data types a parameter may name, without regard to case; others give 0.
int expressionTypeOf(const QString &name)
{
    // The keys are in lower case because the name looked up is lowered first.
    static const QHash<QString, int> types = {
        {QStringLiteral("edtinteger"), 10},  {QStringLiteral("edtfloat"), 11},
        {QStringLiteral("edtstring"), 12},   {QStringLiteral("edtboolean"), 13},
        {QStringLiteral("edtdatetime"), 14}, {QStringLiteral("edtint64"), 17},
        {QStringLiteral("edtguid"), 19},     {QStringLiteral("edtuint64"), 70},
    };
    return types.value(name.trimmed().toLower(), 0);
}

// An "o:Parameter" with the attributes Code, DataType and Value, or the older child elements
// of those names; one without a code is left out.
void readParameter(QXmlStreamReader &xml, QVector<SubModelParameter> &parameters)
{
    // Copied before the loop, as the reader's attributes belong to the current element and are
    // gone once it moves on.
    const QXmlStreamAttributes attributes = xml.attributes();
    QString code = attributes.value(QLatin1String("Code")).toString();
    QString type = attributes.value(QLatin1String("DataType")).toString();
    QVariant value;
    // A missing value stays an invalid variant, which is not the same as Value="".
    if (attributes.hasAttribute(QLatin1String("Value")))
        value = attributes.value(QLatin1String("Value")).toString();
    while (xml.readNextStartElement()) {
        const QString name = xml.qualifiedName().toString();
        // Not trimmed, so that blanks in a string value are kept; the code is trimmed further
        // down.
        const QString text = xml.readElementText();
        if (name == QLatin1String("a:Code"))
            code = text;
        else if (name == QLatin1String("a:DataType"))
            type = text;
        else if (name == QLatin1String("a:Value"))
            value = text;
    }
    if (code.trimmed().isEmpty())
        return;
    const int dataType = expressionTypeOf(type);
    parameters.append({code.trimmed(), dataType, DataValue::converted(value, dataType)});
}

// An "o:SQLInfo": the statement is its text, or the text of an older "a:SelectSQLText" child,
// which wins.
SubModelStatement readStatement(QXmlStreamReader &xml)
{
    SubModelStatement statement;
    statement.description =
        xml.attributes().value(QLatin1String("Description")).toString().trimmed();
    QString own;
    QString child;
    bool hasChild = false;
    // Goes token by token because the statement's text may stand beside child elements, and
    // readNextStartElement would pass over it. Also ends when the reader meets an error, which
    // setXMLText reports.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Both branches for children consume the child's own end, so an end seen here closes the
        // statement itself.
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token == QXmlStreamReader::Characters) {
            // Text can arrive in several pieces, for example around a comment, so it is appended.
            own += xml.text();
        } else if (token == QXmlStreamReader::StartElement) {
            if (xml.qualifiedName() == QLatin1String("a:SelectSQLText")) {
                child = xml.readElementText();
                hasChild = true;
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    statement.text = (hasChild ? child : own).trimmed();
    return statement;
}

// "A.B.C" divides at the last dot into the database "A.B" and the table "C". Without a dot the
// database is empty.
QString databasePart(const QString &fullName)
{
    const int dot = fullName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fullName.left(dot);
}

QString tablePart(const QString &fullName)
{
    // With no dot lastIndexOf gives -1, so the text is taken from 0, that is, whole.
    return fullName.mid(fullName.lastIndexOf(QLatin1Char('.')) + 1);
}

// A field the source table does not have; its records start without a value in it.
void addNewField(TableSchema &schema, const SubModelField &def)
{
    // Checked against the result's schema, from which copyFields has already removed the fields
    // that weren't chosen.
    if (schema.indexOfField(def.name) >= 0)
        throwEngineError(TVQ::tr("New field %1 is already a field of the table").arg(def.name));
    FieldSchema *field = schema.insertField(-1, def.kind);
    field->setFieldName(def.name);
    if (def.kind != tvq::fkNestedTable)
        field->setDataType(def.dataType);
    if (!def.expression.isEmpty())
        field->setExpression(def.expression);
    if (!def.masterTableName.isEmpty())
        field->setMasterTableName(def.masterTableName);
}

// Copies the chosen fields' schemas of the source table into the result table.
QVector<QPair<int, int>> copyFields(Table &source, Table &result, const SubModelTable &def)
{
    QVector<QPair<int, int>> mapping; // source index, result index
    TableSchema *from = source.schema();
    TableSchema *to = result.schema();
    to->assignFrom(*from);
    if (!def.allFields) {
        // Runs backwards because a removal shifts the fields after it.
        for (int i = to->fieldCount() - 1; i >= 0; --i) {
            bool chosen = false;
            for (const SubModelField &f : def.fields)
                chosen = chosen || (!f.isNew && f.name.compare(to->fieldAt(i)->fieldName(),
                                                               Qt::CaseInsensitive) == 0);
            if (!chosen)
                to->removeField(i);
        }
    }
    // Runs for whole field lists too, as listed fields may change type or kind there. Naming a
    // field the source lacks, without marking it new, throws.
    for (const SubModelField &f : def.fields) {
        if (f.isNew) {
            addNewField(*to, f);
            continue;
        }
        const int index = to->indexOfField(f.name);
        if (index < 0)
            throwNoField(f.name);
        if (f.dataType >= 0)
            to->fieldAt(index)->setDataType(f.dataType);
        if (f.kind >= 0)
            to->setFieldKind(index, f.kind);
    }
    // Built at the end, when removals and additions can no longer shift the result's indexes.
    for (int i = 0; i < to->fieldCount(); ++i)
        mapping.append({from->indexOfField(to->fieldAt(i)->fieldName()), i});
    return mapping;
}

} // namespace

// Parses into local lists and assigns the members at the end, so a description that fails leaves
// the previous one in place.
void SubModelInfo::setXMLText(const QString &text)
{
    QXmlStreamReader xml(text);
    // The description uses its "o:", "c:" and "a:" prefixes without declaring them.
    xml.setNamespaceProcessing(false);
    if (!xml.readNextStartElement() || xml.qualifiedName() != QLatin1String("o:SubModelInfo"))
        throw TVQException(TVQ::tr("Not a sub-model description"));
    QVector<SubModelParameter> parameters;
    QVector<SubModelStatement> preStatements;
    QVector<SubModelTable> tables;
    QVector<SubModelStatement> postStatements;
    const QString id = xml.attributes().value(QLatin1String("ID")).toString().trimmed();
    // Descriptions without a version keep the statements before the copy under an older name.
    const QLatin1String preName(
        xml.attributes().hasAttribute(QLatin1String("Version")) ? "c:PreSQLInfos" : "c:SQLInfos");
    while (xml.readNextStartElement()) {
        const QString name = xml.qualifiedName().toString();
        if (name == QLatin1String("c:Parameters")) {
            while (xml.readNextStartElement())
                readParameter(xml, parameters);
        } else if (name == preName || name == QLatin1String("c:PostSQLInfos")) {
            // Both statement lists have the same form; the collection's name alone decides whether
            // they run before or after the copy.
            QVector<SubModelStatement> &list = name == preName ? preStatements : postStatements;
            while (xml.readNextStartElement())
                list.append(readStatement(xml));
        } else if (name == QLatin1String("c:TableInfos")) {
            while (xml.readNextStartElement()) {
                SubModelTable table;
                readTable(xml, table);
                tables.append(table);
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // The loops end in the same way at the end of an element and at an error, so one check here
    // covers the reading functions above.
    if (xml.hasError())
        throw TVQException(TVQ::tr("Invalid sub-model description: %1").arg(xml.errorString()));
    m_id = id;
    m_text = text;
    m_parameters = parameters;
    m_preStatements = preStatements;
    m_tables = tables;
    m_postStatements = postStatements;
}

namespace {

// A table of the sub-model being built: its source (a table of the model or a query's result),
// the field mapping and what of the definition selects its records.
struct BuiltTable
{
    Ref<Table> table;
    // Not owned: the source model or the results of buildSubModel must hold it.
    Table *from;
    QVector<QPair<int, int>> mapping;
    // Not owned either. copyRecords and the attaching of rules still read it, so the definition
    // has to outlive the build.
    const SubModelTable *def;
};

// Compares without regard to case, so tables whose names give the same database in different case
// share one.
Database *databaseNamed(Model &sub, const QString &name)
{
    for (const Ref<Database> &existing : sub.databases()) {
        if (existing->name().compare(name, Qt::CaseInsensitive) == 0)
            return existing.get();
    }
    return sub.appendDatabase(name, QString());
}

// The sub-model's table for a definition, named `result`: the source's kind and chosen fields,
// in the database the result name gives (else the source's, else "DB"). Design mode only.
BuiltTable addSubModelTable(Model &sub, Table &from, const SubModelTable &def,
                            const QString &result)
{
    // "Sales.Orders" puts the table Orders into the database Sales. A select's result belongs to
    // no database and so falls back to "DB".
    QString dbName = databasePart(result);
    if (dbName.isEmpty())
        dbName = from.databaseImpl() ? from.databaseImpl()->name() : QStringLiteral("DB");
    Database *db = databaseNamed(sub, dbName);
    // A select's result is a temporary table, but its copy becomes a normal one.
    const int kind = from.databaseImpl() ? from.kind() : int(tvq::tkNormalTable);
    Ref<Table> to(db->createTable(kind));
    QVector<QPair<int, int>> mapping = copyFields(from, *to, def);
    to->setName(tablePart(result));
    db->addTable(to.get());
    return {to, &from, mapping, &def};
}

// Copies the records taken of the source, then orders them as the definition says. Loading
// mode only.
void copyRecords(BuiltTable &built, const QVector<Record *> &taken)
{
    for (Record *record : taken) {
        Ref<Record> copy(new Record(built.table.get()));
        // The copy keeps the source record's ids, so the two can be matched later.
        copy->setIds(record->id(), record->uniqueId());
        copy->setTagValue(record->tag());
        for (const auto &[fromIndex, toIndex] : built.mapping) {
            // The source has no such field, so there is nothing to copy.
            if (fromIndex < 0)
                continue;
            FieldValue value = record->valueAt(fromIndex);
            // Drops the reference to the nested table, which would otherwise be shared between
            // both models.
            value.nested = Ref<Table>();
            // The definition may give the field another type than the source, so the value is
            // converted to the result's type, or to a string where that fails.
            const int dataType = built.table->schema()->fieldAt(toIndex)->dataType();
            if (value.data.isValid() && dataType != tvq::dtTable) {
                try {
                    value.data = values::toStorage(dataType, value.data, QString());
                } catch (const TVQException &) {
                    value.data = values::toStorage(tvq::dtString, value.data, QString());
                }
            }
            copy->restoreValue(toIndex, value);
        }
        built.table->appendUnrecorded(copy.get());
    }
    // Sorts once after the last record, by fields of the sub-model's table.
    if (!built.def->sortFields.isEmpty())
        built.table->sortUnrecorded(built.def->sortFields);
}

// The pointers stay valid while the table holds its records.
QVector<Record *> allRecords(Table &table)
{
    QVector<Record *> records;
    for (const Ref<Record> &record : table.records())
        records.append(record.get());
    return records;
}

// The definition of a select's result table: all its fields and records, named by the
// statement's description.
SubModelTable queryTableDef(const SubModelStatement &statement)
{
    SubModelTable def;
    def.result = statement.description;
    def.allFields = true;
    return def;
}

bool isUpdate(const QString &statement)
{
    return statement.trimmed().startsWith(QLatin1String("update"), Qt::CaseInsensitive);
}

// Runs an update on the sub-model table it names.
void runUpdate(Model &sub, const QString &statement, const FilterMatcher::Variables &parameters)
{
    static const QRegularExpression target(QStringLiteral("^\\s*update\\s+(\\S+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString name = target.match(statement).captured(1);
    Table *table = sub.resolveTable(name);
    if (!table)
        throwNoTable(name);
    sql::update(table, statement, parameters);
}

} // namespace

// The caller receives one reference to the new model. If a statement or definition fails, the
// exception frees what was built so far.
Model *buildSubModel(Model &source, const SubModelInfo &info)
{
    const FilterMatcher::Variables parameters = parameterVariables(info.parameters());
    // Select results, and their definitions, live until their records are copied.
    std::vector<Ref<Table>> results;
    // A deque, because its elements stay in place when more are appended; built tables keep
    // pointers to them.
    std::deque<SubModelTable> queryDefs;
    const auto select = [&](Model &model, const QString &statement) -> Table & {
        // sql::select hands over a reference, and adopt takes it without adding another. The
        // returned table isn't affected when the vector grows.
        results.push_back(Ref<Table>::adopt(sql::select(&model, statement, parameters)));
        return *results.back();
    };
    // Tables that no name names are the queries, numbered in the order they are added.
    int queries = 0;
    // The counter moves for unnamed tables and not for named ones: two without a name become
    // Query1 and Query2, even with a named one between them.
    const auto resultName = [&](const QString &name) {
        return name.isEmpty() ? QStringLiteral("Query%1").arg(++queries) : name;
    };
    // These selects read the source before the sub-model exists. Their results are added after the
    // defined tables, matched by position.
    QVector<Table *> preResults;
    for (const SubModelStatement &statement : info.preStatements())
        preResults.append(&select(source, statement.text));
    Ref<Model> sub(new Model);
    QVector<BuiltTable> tables;
    const auto addResult = [&](const SubModelStatement &statement, Table &result) {
        queryDefs.push_back(queryTableDef(statement));
        // Each result needs a new table in design mode and then its records in loading mode; the
        // model is left in loading mode for the next step.
        sub->setModeSilently(tvq::mmDesign);
        BuiltTable built =
            addSubModelTable(*sub, result, queryDefs.back(), resultName(statement.description));
        sub->setModeSilently(tvq::mmLoading);
        copyRecords(built, allRecords(result));
        tables.append(built);
    };

    sub->setModeSilently(tvq::mmDesign);
    QVector<SubModelSource> sources;
    for (const SubModelTable &def : info.tables()) {
        // A select in the definition wins over a source table name. It returns a table or throws,
        // so the null check below concerns the name lookup.
        Table *from = def.fromSelect.isEmpty() ? source.resolveTable(def.source)
                                               : &select(source, def.fromSelect);
        if (!from)
            throwNoTable(def.source);
        tables.append(addSubModelTable(*sub, *from, def, resultName(def.result)));
        sources.append({from, &def});
    }
    sub->setModeSilently(tvq::mmLoading);
    // Gets the sources together, after the last definition is read, and answers one record list
    // per source in the same order.
    const QVector<QVector<Record *>> taken = selectSubModelRecords(source, sources, parameters);
    // Must run before addResult, which appends to tables; until then tables and taken have
    // matching indexes.
    for (int i = 0; i < tables.size(); ++i)
        copyRecords(tables[i], taken[i]);
    for (int i = 0; i < info.preStatements().size(); ++i)
        addResult(info.preStatements()[i], *preResults[i]);
    // Runs in the written order on the sub-model, so a select sees the updates and the query
    // tables of the statements before it.
    for (const SubModelStatement &statement : info.postStatements()) {
        if (isUpdate(statement.text))
            runUpdate(*sub, statement.text, parameters);
        else
            addResult(statement, select(*sub, statement.text));
    }
    // Done after the copies and updates, so that the rules don't apply to the build itself.
    for (const BuiltTable &built : tables)
        attachSubModelRules(*built.table, *built.def, info.parameters());
    sub->setModeSilently(source.mode());
    // Building isn't a change by the user, so the finished model starts as unmodified.
    sub->setModified(false);
    return sub.give();
}

} // namespace tvqe
