/*
 * Renders a sub-model definition, or a single table of it, as line-based text in a fixed order, so
 * that two definitions can be compared as strings. dumpSubModel walks the parameters, the
 * statements, the tables and the properties, and both entry points share dumpTable, which goes on
 * to the fields and rules. Many values are left out when they are empty or at their default, which
 * keeps the text down to what a definition sets. SubModelRef holds one counted reference to a
 * definition for as long as it lives.
 */
#include "SubModelDump.h"

#include "CTVQSubModelInfo.h"
#include "TVQEnumNames.h"

#include <QStringList>
#include <QTextStream>

namespace {

// The brackets show where each text begins and ends, so an empty description still appears, as [].
void dumpSQL(QTextStream &out, const char *kind, const TVQSubModelSQLInfos &list)
{
    for (int i = 0; i < list.count(); ++i)
        out << kind << " [" << list.at(i)->description() << "] [" << list.at(i)->selectSQLText()
            << "]\n";
}

void dumpRules(QTextStream &out, const char *kind, const TVQSubModelRuleDefs &rules)
{
    for (int i = 0; i < rules.count(); ++i) {
        const TVQSubModelRuleDef *rule = rules.at(i);
        out << "  " << kind << " " << rule->name() << " [" << rule->constraint() << "] ["
            << rule->constraintErrMsg() << "] [" << rule->remark() << "]";
        // Only a read-only rule has a field constraint; for the other kinds the cast gives null
        // and the line ends without it.
        if (auto readonly = dynamic_cast<const TVQSubModelReadonlyRuleDef *>(rule))
            out << " [" << readonly->fieldConstraint() << "]";
        out << "\n";
    }
}

void dumpField(QTextStream &out, const TVQSubModelFieldInfo &field)
{
    // A newly built field supplies the defaults that each property is compared with, so no list of
    // default texts has to be kept here.
    const TVQSubModelFieldInfo fresh(nullptr);
    out << "  field " << field.fieldName() << (field.isNewField() ? " new" : "");
    if (!field.usePropNames().isEmpty()) {
        QStringList names = field.usePropNames().names();
        // Sorted so that the order in which the names are held cannot make two equal fields
        // differ.
        names.sort();
        out << " used=" << names.join(QLatin1Char(';'));
    }
    for (int p = 0; p < TVQSubModelFieldInfo::PropertyCount; ++p) {
        const auto property = TVQSubModelFieldInfo::Property(p);
        const QString text = field.propertyText(property);
        // An inherited field's unused properties are no part of the definition, nor are the
        // string properties of another type.
        const bool carried =
            field.isPropertyUsed(property) &&
            (field.isStringType() || !TVQSubModelFieldInfo::isStringOnly(property));
        // A property is printed only if it is carried and differs from the default, so a field at
        // its defaults shows little more than its name.
        if (carried && text != fresh.propertyText(property))
            out << " " << TVQSubModelFieldInfo::propertyName(property) << "=" << text;
    }
    out << "\n";
}

void dumpTable(QTextStream &out, const TVQSubModelTableInfo &table)
{
    out << "table " << table.sourceFullName() << " -> " << table.resultFullName();
    // Skips empty values, so an unset text leaves no label behind.
    const auto item = [&out](const char *name, const QString &value) {
        if (!value.isEmpty())
            out << " " << name << "=" << value;
    };
    item("from", table.fromSelect());
    item("display", table.displayName());
    item("alias", table.aliasName());
    item("catalog", table.catalog());
    out << " pk=" << table.primaryKeyMinVal().toString();
    item("ext", table.extData());
    item("props", table.extPropDefs().text());
    // Five digits, 1 or 0, with no gap between them: a table with only commands and updates
    // enabled gives 11000. A new flag belongs at the end if the others are to keep their places.
    out << " flags=" << table.commandEnable() << table.applyUpdateEnable() << table.isPropTable()
        << table.discardMacroDefs() << table.isIntersectionSet();
    // Joined with a bar of its own and not with nameListSeparator, so the dump does not depend on
    // the separator used in the XML.
    item("sort", table.sortFieldNames().join(QLatin1Char('|')));
    item("filter", table.filter());
    item("byMaster", table.filterByMasterFieldNames().join(QLatin1Char('|')));
    item("master", table.filterMasterFieldNames().join(QLatin1Char('|')));
    out << "\n";
    for (int i = 0; i < table.fieldInfos().count(); ++i)
        dumpField(out, *table.fieldInfos().at(i));
    dumpRules(out, "insert", table.insertRuleDefs());
    dumpRules(out, "delete", table.deleteRuleDefs());
    dumpRules(out, "move", table.moveRuleDefs());
    dumpRules(out, "modify", table.modifyRuleDefs());
    dumpRules(out, "readonly", table.readonlyRuleDefs());
}

} // namespace

QString dumpSubModelTable(const TVQSubModelTableInfo &table)
{
    QString text;
    QTextStream out(&text);
    dumpTable(out, table);
    return text;
}

QString dumpSubModel(const CTVQSubModelInfo &info)
{
    QString text;
    QTextStream out(&text);
    out << "id=" << info.definitionId() << "\n";
    for (int i = 0; i < info.parameters().count(); ++i) {
        const TVQSubModelParameter *parameter = info.parameters().at(i);
        // A null prints as the word null, which sets it apart from an empty text, printed as
        // nothing.
        out << "param " << parameter->code() << " "
            << tvq::expressionTypeName(parameter->dataType()) << " "
            << (parameter->isNull() ? QStringLiteral("null") : parameter->asString()) << "\n";
    }
    dumpSQL(out, "pre", info.preSQLInfos());
    // The line appears only when the flag is set, ahead of the tables it applies to.
    if (info.tableInfos().forceForeignKey())
        out << "forceForeignKey\n";
    for (int i = 0; i < info.tableInfos().count(); ++i)
        dumpTable(out, *info.tableInfos().at(i));
    dumpSQL(out, "post", info.postSQLInfos());
    if (info.extPropDefs().count() > 0)
        out << "props=" << info.extPropDefs().text() << "\n";
    return text;
}

SubModelRef::SubModelRef()
    : m_info(new CTVQSubModelInfo)
{
    // Takes the one reference that this holder owns; the destructor gives back exactly that one.
    m_info->AddRef();
}

SubModelRef::~SubModelRef()
{
    // Releases instead of deleting, so a definition that others still hold a reference to lives
    // on.
    m_info->Release();
}
