/*
 * Converts a sub-model definition to and from a DOM tree, and such a tree to text.
 * writeDefinitionXml and readDefinitionXml drive the work, passing each parameter, statement,
 * table, rule and property list to its own pair of helpers. Writing uses the current element names
 * only; reading works out the document's version first and passes it down, because older versions
 * used other names and layouts. Fields can have a version of their own, which the table list holds
 * while its tables are read. Names or defaults changed on one side have to be changed on the
 * other.
 */
#include "TVQSubModelXml.h"

#include "CTVQSubModelInfo.h"
#include "TVQEnumNames.h"
#include "TVQSubModelFieldXml.h"
#include "TVQUtils.h"
#include "XKQXml.h"

#include <QXmlStreamWriter>

namespace tvqsubmodel {

namespace {

// The higher version parts sit in the higher bytes, so the readers can order versions with a plain
// <.
constexpr unsigned version203 = 0x020003;
constexpr unsigned version206 = 0x020006;
constexpr unsigned version208 = 0x020008;
constexpr unsigned version209 = 0x020009;

QString text(const QDomElement &element, const char *name)
{
    return readChildText(element, QLatin1String(name), QString());
}

void writeText(QDomElement &element, const char *name, const QString &value)
{
    writeChildText(element, QLatin1String(name), value, QString());
}

unsigned versionAttribute(const QDomElement &element, const QString &name)
{
    return unsigned(tvq::versionToNumber(element.attribute(name)));
}

// Appends the collection element and fills one member element per item; nothing for no items.
template<typename Write>
void writeCollection(QDomElement &parent, const char *collection, const char *member, int count,
                     Write write)
{
    // An empty list leaves no collection element behind. The readers cope with that, since they
    // clear their list first and a null element has no children to visit.
    if (count == 0)
        return;
    QDomElement list = appendChildElement(parent, QLatin1String(collection));
    for (int i = 0; i < count; ++i) {
        QDomElement element = appendChildElement(list, QLatin1String(member));
        write(element, i);
    }
}

template<typename Read>
void readMembers(const QDomElement &collection, Read read)
{
    // Child element names are not checked: each child element counts as a member, whatever its
    // tag. Text and comments between them are skipped.
    for (QDomElement child = collection.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        read(child);
}

void writeSQLInfos(QDomElement &parent, const char *collection, const TVQSubModelSQLInfos &list)
{
    writeCollection(parent, collection, "o:SQLInfo", list.count(),
                    [&](QDomElement &e, int i) { writeSQLInfoXml(e, *list.at(i)); });
}

void readSQLInfos(const QDomElement &collection, TVQSubModelSQLInfos &list)
{
    // Clearing first makes the read replace the statements instead of adding to them, also when
    // the collection is absent.
    list.clear();
    readMembers(collection, [&](const QDomElement &e) { readSQLInfoXml(e, *list.add()); });
}

void writeParameters(QDomElement &parent, const TVQSubModelParameters &list)
{
    writeCollection(parent, "c:Parameters", "o:Parameter", list.count(),
                    [&](QDomElement &e, int i) {
                        const TVQSubModelParameter *parameter = list.at(i);
                        writeAttribute(e, QStringLiteral("Code"), parameter->code(), QString());
                        writeAttribute(e, QStringLiteral("DataType"),
                                       tvq::expressionTypeName(parameter->dataType()), QString());
                        // The presence of Value tells an empty text from a null, so readParameters
                        // tests for the attribute and not for an empty text.
                        if (!parameter->isNull())
                            e.setAttribute(QStringLiteral("Value"), parameter->asString());
                    });
}

void readParameters(const QDomElement &collection, TVQSubModelParameters &list, unsigned version)
{
    list.clear();
    // Documents before version203 hold a parameter's parts as child elements, a:Code and so on,
    // unless the collection has a SubModelCfgVersion attribute; then, as in later versions, they
    // are attributes. A document without a version counts as 0 and so falls under the same test.
    const bool childForm =
        version < version203 && !collection.hasAttribute(QStringLiteral("SubModelCfgVersion"));
    readMembers(collection, [&](const QDomElement &e) {
        // Hides the two layouts from the code below, which asks for a bare name such as Code.
        const auto item = [&](const char *name) {
            return childForm ? readChildText(e, QStringLiteral("a:") + QLatin1String(name), {})
                             : e.attribute(QLatin1String(name));
        };
        const QString code = item("Code");
        // A parameter without a code is dropped, and the remaining ones are still read.
        if (code.isEmpty())
            return;
        // The data type has to be known before the value is set, because the text is converted to
        // that type. A text that does not fit raises and ends the whole read.
        TVQSubModelParameter *parameter =
            list.add(code, tvq::expressionTypeFromName(item("DataType")));
        const bool hasValue = childForm ? !findChildElement(e, QStringLiteral("a:Value")).isNull()
                                        : e.hasAttribute(QStringLiteral("Value"));
        if (hasValue)
            parameter->setAsString(item("Value"));
    });
}

void writeRules(QDomElement &parent, const char *collection, const TVQSubModelRuleDefs &rules)
{
    writeCollection(parent, collection, "o:RuleDef", rules.count(),
                    [&](QDomElement &e, int i) { rules.at(i)->writeXml(e); });
}

void readRules(const QDomElement &table, const char *collection, TVQSubModelRuleDefs &rules)
{
    // The five rule lists of a table share this reader; the collection name alone decides which
    // rules land in which list.
    rules.clear();
    readMembers(findChildElement(table, QLatin1String(collection)),
                [&](const QDomElement &e) { rules.add()->readXml(e); });
}

void writeExtPropDefs(QDomElement &parent, const CXKQExtPropDefs &defs)
{
    writeCollection(
        parent, "c:ExtPropDefs", "o:ExtPropDef", defs.count(), [&](QDomElement &e, int i) {
            writeAttribute(e, QStringLiteral("Code"), defs.item(i)->code(), QString());
            writeAttribute(e, QStringLiteral("Value"), defs.item(i)->value(), QString());
        });
}

void readExtPropDefs(const QDomElement &collection, CXKQExtPropDefs &defs)
{
    defs.clear();
    readMembers(collection, [&](const QDomElement &e) {
        CXKQExtPropDef *def = defs.add();
        def->setCode(e.attribute(QStringLiteral("Code")));
        def->setValue(e.attribute(QStringLiteral("Value")));
    });
    // Runs once, after all members have both code and value, and also for an empty collection.
    defs.validate();
}

// The counterpart of splitNameList in readTableXml; a list goes into one element as a single text.
QString joinNames(const QStringList &names)
{
    return names.join(nameListSeparator());
}

} // namespace

QString documentText(const QDomDocument &document, int indent)
{
    // Holds the elements without a declaration. It is trimmed before the declaration is put in
    // front, so line breaks the writer left at either end vanish and the result ends in exactly
    // one newline.
    QString body;
    QXmlStreamWriter writer(&body);
    writer.setAutoFormatting(indent >= 0);
    writer.setAutoFormattingIndent(indent);
    writeNodeSorted(writer, document.documentElement());
    writer.writeEndDocument();
    // The writer's own declaration would name the encoding in capitals.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + body.trimmed() +
           QLatin1Char('\n');
}

void writeSQLInfoXml(QDomElement &element, const TVQSubModelSQLInfo &info)
{
    writeAttribute(element, QStringLiteral("Description"), info.description(), QString());
    // A text node leaves the escaping of characters such as < in a statement to the XML writer.
    element.appendChild(element.ownerDocument().createTextNode(info.selectSQLText()));
}

void readSQLInfoXml(const QDomElement &element, TVQSubModelSQLInfo &info)
{
    const QDomElement select = findChildElement(element, QStringLiteral("a:SelectSQLText"));
    // The select text goes in first and is then fetched from the statement again, so setTexts gets
    // it in the form the statement stored. In the reverse order setTexts would be given the
    // previous text.
    info.setSelectSQLText(select.isNull() ? element.text() : select.text());
    info.setTexts(element.attribute(QStringLiteral("Description")), info.selectSQLText());
}

void writeTableXml(QDomElement &element, const TVQSubModelTableInfo &table)
{
    const QString source = table.sourceFullName();
    writeText(element, "a:SourceTableName", source);
    // The source name is the default here, unlike the empty text that the other names use. When
    // the element is absent, readTableXml hands setResultFullName an empty text.
    writeChildText(element, QStringLiteral("a:ResultTableName"), table.resultFullName(), source);
    writeText(element, "a:FromSelect", table.fromSelect());
    writeText(element, "a:DisplayName", table.displayName());
    writeText(element, "a:AliasName", table.aliasName());
    writeText(element, "a:Catalog", table.catalog());
    // Handled as a 64-bit number on both sides, with 1 as the shared default.
    writeChildInt64(element, QStringLiteral("a:PrimaryKeyMinVal"),
                    table.primaryKeyMinVal().toLongLong(), 1);
    writeText(element, "a:ExtData", table.extData());
    writeText(element, "a:ExtPropDefs", table.extPropDefs().text());
    writeChildBool(element, QStringLiteral("a:CommandEnable"), table.commandEnable(), true);
    writeChildBool(element, QStringLiteral("a:ApplyUpdateEnable"), table.applyUpdateEnable(), true);
    writeChildBool(element, QStringLiteral("a:IsPropTable"), table.isPropTable(), false);
    writeText(element, "a:SortFieldNames", joinNames(table.sortFieldNames()));
    writeChildBool(element, QStringLiteral("a:DiscardMacroDefs"), table.discardMacroDefs(), false);
    writeChildBool(element, QStringLiteral("a:IsIntersectionSet"), table.isIntersectionSet(),
                   false);
    // Filters belong to tables with a name; readTableXml makes the same test, so a nameless table
    // neither writes nor reads them.
    if (!table.tableName().isEmpty()) {
        writeText(element, "a:Filter", table.filter());
        writeText(element, "a:FilterByMasterFieldNames",
                  joinNames(table.filterByMasterFieldNames()));
        writeText(element, "a:FilterMasterFieldNames", joinNames(table.filterMasterFieldNames()));
    }
    // Like writeCollection, this creates the collection element only when there is something to
    // put in it.
    if (table.fieldInfos().count() > 0) {
        QDomElement fields = appendChildElement(element, QStringLiteral("c:FieldInfos"));
        writeFieldInfos(fields, table.fieldInfos());
    }
    writeRules(element, "c:InsertRuleDefs", table.insertRuleDefs());
    writeRules(element, "c:DeleteRuleDefs", table.deleteRuleDefs());
    writeRules(element, "c:MoveRuleDefs", table.moveRuleDefs());
    writeRules(element, "c:ModifyRuleDefs", table.modifyRuleDefs());
    writeRules(element, "c:ReadonlyRuleDefs", table.readonlyRuleDefs());
}

// The names of a table's elements changed at several versions, so each group below makes its own
// test. At 0x020007, for example, the source is one full name, the display name is still in
// a:TableDisplayName and the master filter fields are still in a:FilterByDetailFieldNames.
void readTableXml(const QDomElement &element, TVQSubModelTableInfo &table, unsigned version,
                  unsigned fieldVersion)
{
    // Older documents keep database and table in separate elements. a:ResultTableName occurs in
    // both layouts, with a bare table name in the old one and a full name in the new one, so only
    // the version tells how to read it.
    if (version < version206) {
        table.setDatabaseName(text(element, "a:DatabaseName"));
        table.setResultDatabaseName(text(element, "a:ResultDatabaseName"));
        table.setTableName(text(element, "a:TableName"));
        table.setResultTableName(text(element, "a:ResultTableName"));
    } else {
        table.setSourceFullName(text(element, "a:SourceTableName"));
        table.setResultFullName(text(element, "a:ResultTableName"));
    }
    // From version208 on these elements lose their Table prefix, and a:GetSubModelExtProps becomes
    // a:ExtPropDefs.
    const bool old = version < version208;
    table.setDisplayName(text(element, old ? "a:TableDisplayName" : "a:DisplayName"));
    table.setAliasName(text(element, old ? "a:TableAliasName" : "a:AliasName"));
    table.setCatalog(text(element, old ? "a:TableCatalog" : "a:Catalog"));
    // The old element is read as an int and the new one as a 64-bit number; the QVariant carries
    // either.
    table.setPrimaryKeyMinVal(
        old ? QVariant(readChildInt(element, QStringLiteral("a:TablePrimaryKeyMinVal"), 1))
            : QVariant(readChildInt64(element, QStringLiteral("a:PrimaryKeyMinVal"), 1)));
    table.setExtData(text(element, old ? "a:TableExtData" : "a:ExtData"));
    table.extPropDefs().setText(text(element, old ? "a:GetSubModelExtProps" : "a:ExtPropDefs"));
    table.setFromSelect(text(element, "a:FromSelect"));
    table.setCommandEnable(readChildBool(element, QStringLiteral("a:CommandEnable"), true));
    table.setApplyUpdateEnable(readChildBool(element, QStringLiteral("a:ApplyUpdateEnable"), true));
    table.setIsPropTable(readChildBool(element, QStringLiteral("a:IsPropTable"), false));
    table.setSortFieldNames(splitNameList(text(element, "a:SortFieldNames")));
    table.setDiscardMacroDefs(readChildBool(element, QStringLiteral("a:DiscardMacroDefs"), false));
    table.setIsIntersectionSet(
        readChildBool(element, QStringLiteral("a:IsIntersectionSet"), false));
    // Depends on the names set above, so this block has to stay below them. The filters of a
    // nameless table are ignored even if the document has them.
    if (!table.tableName().isEmpty()) {
        table.setFilter(text(element, "a:Filter"));
        table.setFilterByMasterFieldNames(
            splitNameList(text(element, "a:FilterByMasterFieldNames")));
        table.setFilterMasterFieldNames(
            splitNameList(text(element, version < version209 ? "a:FilterByDetailFieldNames"
                                                             : "a:FilterMasterFieldNames")));
    }
    // The fields follow fieldVersion, which can differ from the version used for the table's own
    // elements.
    readFieldInfos(findChildElement(element, QStringLiteral("c:FieldInfos")), table.fieldInfos(),
                   fieldVersion);
    readRules(element, "c:InsertRuleDefs", table.insertRuleDefs());
    readRules(element, "c:DeleteRuleDefs", table.deleteRuleDefs());
    readRules(element, "c:MoveRuleDefs", table.moveRuleDefs());
    readRules(element, "c:ModifyRuleDefs", table.modifyRuleDefs());
    readRules(element, "c:ReadonlyRuleDefs", table.readonlyRuleDefs());
}

void writeDefinitionXml(QDomElement &element, const CTVQSubModelInfo &info)
{
    // Without this, writing twice into the same element would leave every collection in it twice.
    removeChildElements(element);
    // The current version is stated whatever version the definition was read from, because the
    // helpers write only the current names.
    element.setAttribute(QStringLiteral("Version"), currentVersionText());
    writeAttribute(element, QStringLiteral("ID"), info.definitionId(), QString());
    writeParameters(element, info.parameters());
    writeSQLInfos(element, "c:PreSQLInfos", info.preSQLInfos());
    const TVQSubModelTableInfos &tables = info.tableInfos();
    // ForceForeignKey is an attribute of c:TableInfos, so it is written only along with at least
    // one table.
    if (tables.count() > 0) {
        QDomElement list = appendChildElement(element, QStringLiteral("c:TableInfos"));
        if (tables.forceForeignKey())
            list.setAttribute(QStringLiteral("ForceForeignKey"), QStringLiteral("True"));
        for (int i = 0; i < tables.count(); ++i) {
            QDomElement table = appendChildElement(list, QStringLiteral("o:TableInfo"));
            writeTableXml(table, *tables.at(i));
        }
    }
    writeSQLInfos(element, "c:PostSQLInfos", info.postSQLInfos());
    writeExtPropDefs(element, info.extPropDefs());
}

void readDefinitionXml(const QDomElement &element, CTVQSubModelInfo &info)
{
    // Everything is emptied before the null test, so a null element leaves an empty definition and
    // nothing of an earlier read survives.
    info.setID(QString());
    info.extPropDefs().clear();
    info.parameters().clear();
    info.preSQLInfos().clear();
    info.tableInfos().clear();
    info.postSQLInfos().clear();
    if (element.isNull())
        return;
    const QString versionName = QStringLiteral("Version");
    // A missing attribute gives 0, which lies below all the thresholds and so selects the oldest
    // layout.
    const unsigned version =
        element.hasAttribute(versionName) ? versionAttribute(element, versionName) : 0;
    info.setVersion(version);
    if (element.hasAttribute(QStringLiteral("ID")))
        info.setID(element.attribute(QStringLiteral("ID")));
    const QDomElement parameters = findChildElement(element, QStringLiteral("c:Parameters"));
    if (!parameters.isNull())
        readParameters(parameters, info.parameters(), version);
    // Documents without a version keep these statements in c:SQLInfos; the later name sets them
    // apart from c:PostSQLInfos.
    readSQLInfos(findChildElement(element, version == 0 ? QStringLiteral("c:SQLInfos")
                                                        : QStringLiteral("c:PreSQLInfos")),
                 info.preSQLInfos());
    const QDomElement tables = findChildElement(element, QStringLiteral("c:TableInfos"));
    if (!tables.isNull()) {
        TVQSubModelTableInfos &list = info.tableInfos();
        const QString cfgName = QStringLiteral("SubModelCfgVersion");
        // The nearest statement wins: SubModelCfgVersion of the table list, then its Version, then
        // that of the document. With 0x020009 on the document and 0x020005 on the list, the table
        // elements are read as 0x020009 and the fields as 0x020005.
        list.setCfgVersion(tables.hasAttribute(cfgName) ? versionAttribute(tables, cfgName)
                           : tables.hasAttribute(versionName)
                               ? versionAttribute(tables, versionName)
                               : version);
        list.setForceForeignKey(
            readAttributeBool(tables, QStringLiteral("ForceForeignKey"), false));
        // Each table joins the list with blank names and is filled in place, so a raise midway
        // leaves the tables read so far in the list, the last one perhaps incomplete.
        readMembers(tables, [&](const QDomElement &e) {
            readTableXml(e, *list.add(QString(), QString()), version, list.cfgVersion());
        });
        // Back to the current version once the last table is read, since the list's version
        // applies to this read alone.
        list.setCfgVersion(currentVersion);
    }
    readSQLInfos(findChildElement(element, QStringLiteral("c:PostSQLInfos")), info.postSQLInfos());
    readExtPropDefs(findChildElement(element, QStringLiteral("c:ExtPropDefs")), info.extPropDefs());
    // Only a read that got to the end is current; a failed one keeps the versions it had read.
    info.setVersion(currentVersion);
}

} // namespace tvqsubmodel
