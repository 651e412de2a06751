#include "SubModel.h"

#include "Database.h"
#include "EngineErrors.h"
#include "FieldSchema.h"
#include "FilterMatcher.h"
#include "Model.h"
#include "Record.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "Table.h"
#include "TableSchema.h"
#include "XKQTr.h"

#include <QSet>
#include <QXmlStreamReader>

namespace tvqe {

namespace {

const QStringList dataTypeNames = {"dtString",  "dtBoolean",  "dtLongInt", "dtShortInt",
                                   "dtByte",    "dtSmallInt", "dtWord",    "dtDouble",
                                   "dtDecimal", "dtDateTime", "dtText",    "dtBlob",
                                   "dtTable",   "dtInt64",    "dtGUID",    "dtUInt64"};
const QStringList fieldKindNames = {"fkPrimaryKey",   "fkForeignKey", "fkNormalData",
                                    "fkEnum",         "fkExpr",       "fkCalc",
                                    "fkNullExprData", "fkNestedTable"};

QStringList splitNames(const QString &text, QChar separator)
{
    QStringList names;
    for (const QString &name : text.split(separator, Qt::SkipEmptyParts))
        names << name.trimmed();
    return names;
}

void readField(QXmlStreamReader &xml, SubModelTable &table)
{
    const QStringList names =
        splitNames(xml.attributes().value(QLatin1String("FieldName")).toString(), QLatin1Char(';'));
    SubModelField field;
    field.isNew = xml.attributes().value(QLatin1String("IsNewField")) == QLatin1String("True");
    while (xml.readNextStartElement()) {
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
    for (const QString &name : names) {
        field.name = name;
        if (name == QLatin1String("*"))
            table.allFields = true;
        else
            table.fields.append(field);
    }
}

void readTable(QXmlStreamReader &xml, SubModelTable &table)
{
    while (xml.readNextStartElement()) {
        const QString name = xml.qualifiedName().toString();
        if (name == QLatin1String("c:FieldInfos")) {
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
        else if (name == QLatin1String("a:Filter"))
            table.filter = text;
        else if (name == QLatin1String("a:FilterByMasterFieldNames"))
            table.byMasterFields = splitNames(text, QLatin1Char(','));
        else if (name == QLatin1String("a:FilterMasterFieldNames"))
            table.masterFields = splitNames(text, QLatin1Char(','));
    }
    if (table.result.isEmpty())
        table.result = table.source;
}

QString databasePart(const QString &fullName)
{
    const int dot = fullName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fullName.left(dot);
}

QString tablePart(const QString &fullName)
{
    return fullName.mid(fullName.lastIndexOf(QLatin1Char('.')) + 1);
}

// A field the source table does not have; its records start without a value in it.
void addNewField(TableSchema &schema, const SubModelField &def)
{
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
        for (int i = to->fieldCount() - 1; i >= 0; --i) {
            bool chosen = false;
            for (const SubModelField &f : def.fields)
                chosen = chosen || (!f.isNew && f.name.compare(to->fieldAt(i)->fieldName(),
                                                               Qt::CaseInsensitive) == 0);
            if (!chosen)
                to->removeField(i);
        }
    }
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
    for (int i = 0; i < to->fieldCount(); ++i)
        mapping.append({from->indexOfField(to->fieldAt(i)->fieldName()), i});
    return mapping;
}

} // namespace

void SubModelInfo::setXMLText(const QString &text)
{
    QXmlStreamReader xml(text);
    // The description uses its "o:", "c:" and "a:" prefixes without declaring them.
    xml.setNamespaceProcessing(false);
    if (!xml.readNextStartElement() || xml.qualifiedName() != QLatin1String("o:SubModelInfo"))
        throw TVQException(TVQ::tr("Not a sub-model description"));
    QVector<SubModelTable> tables;
    const QString id = xml.attributes().value(QLatin1String("ID")).toString().trimmed();
    while (xml.readNextStartElement()) {
        if (xml.qualifiedName() != QLatin1String("c:TableInfos")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            SubModelTable table;
            readTable(xml, table);
            tables.append(table);
        }
    }
    if (xml.hasError())
        throw TVQException(TVQ::tr("Invalid sub-model description: %1").arg(xml.errorString()));
    m_id = id;
    m_text = text;
    m_tables = tables;
}

Model *buildSubModel(Model &source, const SubModelInfo &info)
{
    Ref<Model> sub(new Model);
    sub->setModeSilently(tvq::mmDesign);
    struct Built
    {
        Ref<Table> table;
        QVector<QPair<int, int>> mapping;
        const SubModelTable *def;
    };
    QVector<Built> built;
    for (const SubModelTable &def : info.tables()) {
        Table *from = source.resolveTable(def.source);
        if (!from)
            throwNoTable(def.source);
        QString dbName = databasePart(def.result);
        if (dbName.isEmpty())
            dbName = from->databaseImpl() ? from->databaseImpl()->name() : QStringLiteral("DB");
        Database *db = nullptr;
        for (const Ref<Database> &existing : sub->databases())
            db = existing->name().compare(dbName, Qt::CaseInsensitive) == 0 ? existing.get() : db;
        if (!db)
            db = sub->appendDatabase(dbName, QString());
        Ref<Table> to(db->createTable(from->kind()));
        const QVector<QPair<int, int>> mapping = copyFields(*from, *to, def);
        to->setName(tablePart(def.result));
        db->addTable(to.get());
        built.append({to, mapping, &def});
    }
    sub->setModeSilently(tvq::mmLoading);
    for (int t = 0; t < built.size(); ++t) {
        const SubModelTable &def = *built[t].def;
        Table *from = source.resolveTable(def.source);
        const FilterMatcher filter(from, def.filter);
        // Master values: the named fields of the records already taken of the master table.
        QSet<QString> masterKeys;
        QVector<int> detailFields;
        if (!def.byMasterFields.isEmpty() && t > 0) {
            Table *master = built[t - 1].table.get();
            for (const QString &name : def.byMasterFields)
                detailFields.append(from->schema()->indexOfField(name));
            for (const Ref<Record> &record : master->records()) {
                QString key;
                for (const QString &name : def.masterFields)
                    key += record->valueAt(qMax(0, master->schema()->indexOfField(name)))
                               .data.toString() +
                           QChar(0x1F);
                masterKeys.insert(key);
            }
        }
        for (const Ref<Record> &record : from->records()) {
            if (!filter.matches(record.get()))
                continue;
            if (!detailFields.isEmpty()) {
                QString key;
                for (int field : qAsConst(detailFields))
                    key += (field >= 0 ? record->valueAt(field).data.toString() : QString()) +
                           QChar(0x1F);
                if (!masterKeys.contains(key))
                    continue;
            }
            Ref<Record> copy(new Record(built[t].table.get()));
            copy->setIds(record->id(), record->uniqueId());
            copy->setTagValue(record->tag());
            for (const auto &[fromIndex, toIndex] : built[t].mapping) {
                if (fromIndex < 0)
                    continue;
                FieldValue value = record->valueAt(fromIndex);
                value.nested = Ref<Table>();
                const int dataType = built[t].table->schema()->fieldAt(toIndex)->dataType();
                if (value.data.isValid() && dataType != tvq::dtTable) {
                    try {
                        value.data = values::toStorage(dataType, value.data, QString());
                    } catch (const TVQException &) {
                        value.data = values::toStorage(tvq::dtString, value.data, QString());
                    }
                }
                copy->restoreValue(toIndex, value);
            }
            built[t].table->appendUnrecorded(copy.get());
        }
    }
    sub->setModeSilently(source.mode());
    sub->setModified(false);
    return sub.give();
}

} // namespace tvqe
