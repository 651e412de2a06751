/*
 * Turns the project's import rule tables into the IntakerConversionParameters the importer takes.
 * gatherIfcImportRules() runs the gatherers for one kind in turn, and they fill separate members
 * of the same rules object. EDO rules and property names are appended, so passing one object
 * through twice would list them twice. gatherIfcCodeNames() stands apart: it loads its table from
 * a file in the project folder or the template folder.
 */
#include "DLXIfcImportRules.h"

#include "DLXAppPaths.h"
#include "DLXProject.h"
#include "TVQDatabase.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQPersist.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// The table's records matching the filter, in the order of the numeric field.
std::vector<TVQRecord> importRuleRecords(const TVQTable &table, const QString &filter,
                                         const char *orderField)
{
    const TVQRecordList list = table.selectRecords(filter);
    std::vector<TVQRecord> records;
    for (int i = 0; i < list.count(); ++i)
        records.push_back(list.record(i));
    const QString order = QLatin1String(orderField);
    // Stable, so records with the same order value keep the order of selectRecords(). This matters
    // for EDO rule types, which are sorted by ElementTypeID, where several rules can name one
    // element type.
    std::stable_sort(records.begin(), records.end(),
                     [&order](const TVQRecord &a, const TVQRecord &b) {
                         return a.asUInt64(order) < b.asUInt64(order);
                     });
    return records;
}

std::string localText(const QString &text)
{
    return text.toStdString();
}

// Joins one ImportEDORuleType record with its ImportEDORule rows, found by the record's unique id.
// A rule type without rows still yields a rule, with an empty condition list.
IntakerRule edoRuleOf(DLXProject &project, const TVQRecord &ruleType)
{
    IntakerRule rule;
    rule.elementTypeId = ruleType.asInteger(QStringLiteral("ElementTypeID"));
    const TVQRecordList conditions =
        project.table(QStringLiteral("ImportEDORule"))
            .selectRecords(QStringLiteral("ImportEDORuleTypeID = %1").arg(ruleType.uniqueId()));
    for (int i = 0; i < conditions.count(); ++i) {
        const TVQRecord record = conditions.record(i);
        IntakerCondition condition;
        condition.action = record.asInteger(QStringLiteral("Action"));
        condition.object = record.asInteger(QStringLiteral("Object"));
        condition.property = localText(record.asString(QStringLiteral("Property")));
        condition.relation = record.asInteger(QStringLiteral("Relation"));
        condition.value = localText(record.asString(QStringLiteral("Value")));
        rule.conditions.push_back(condition);
    }
    return rule;
}

// Kind 3 gets one flat list in ElementTypeID order. Kinds 1 and 2 get a list per specialty, the
// specialty being looked up through the rule's element type. For another kind nothing is added.
void gatherEdoRules(DLXProject &project, int kind, IntakerConversionParameters &rules)
{
    const std::vector<TVQRecord> ruleTypes =
        importRuleRecords(project.table(QStringLiteral("ImportEDORuleType")),
                          QStringLiteral("ImportModelTypeID = %1").arg(kind), "ElementTypeID");
    const TVQTable elementTypes = project.table(QStringLiteral("ElementType"));
    for (const TVQRecord &ruleType : ruleTypes) {
        if (kind == 3) {
            rules.rules.push_back(edoRuleOf(project, ruleType));
        } else if (kind == 1 || kind == 2) {
            const TVQRecord type =
                elementTypes.locate(QStringLiteral("ElementTypeID"),
                                    ruleType.asInteger(QStringLiteral("ElementTypeID")));
            // A rule whose element type is not in the ElementType table lands in group 0, which
            // has no row in kDefaults and so keeps the default 0.
            const quint64 specialty = type ? type.asUInt64(QStringLiteral("SpecialtyID")) : 0;
            IntakerRuleGroup &group = rules.ruleGroups[specialty];
            group.defaultElementTypeId = 0;
            group.rules.push_back(edoRuleOf(project, ruleType));
        }
    }
    // The element type that takes what no rule of the specialty matched.
    static const struct
    {
        int kind;
        quint64 specialty;
        int elementType;
    } kDefaults[] = {{1, 10, 10178}, {2, 6, 6154},   {2, 7, 7160},  {2, 8, 8166},
                     {2, 9, 9177},   {2, 10, 10182}, {2, 11, 11185}};
    // Looked up with find() so that a specialty without rules does not gain an empty group. For
    // kind 2 with rules in specialties 7 and 10, group 7 gets 7160 and group 10 gets 10182; for
    // kind 1 group 10 gets 10178 instead.
    for (const auto &entry : kDefaults) {
        const auto group = rules.ruleGroups.find(entry.specialty);
        if (entry.kind == kind && group != rules.ruleGroups.end())
            group->second.defaultElementTypeId = entry.elementType;
    }
}

// Collects the PropName values per element type. The records are sorted before they are split up,
// so each list follows the order field: rules 1, 2 and 3 for element types 7160, 8166 and 7160
// give 7160 the names of rules 1 and 3, in that order.
void gatherPropertyRules(DLXProject &project, int kind, const char *table, const char *order,
                         std::map<int32_t, std::vector<std::string>> &out)
{
    for (const TVQRecord &record :
         importRuleRecords(project.table(QLatin1String(table)),
                           QStringLiteral("ImportModelTypeID = %1").arg(kind), order))
        out[record.asInteger(QStringLiteral("ElementTypeID"))].push_back(
            localText(record.asString(QStringLiteral("PropName"))));
}

void gatherElementTypeNames(DLXProject &project, int kind, IntakerConversionParameters &rules)
{
    const TVQRecord modelType =
        project.table(QStringLiteral("ImportModelType")).recordByUniqueId(quint64(kind));
    // A kind without an ImportModelType record has no specialty list, so no names are gathered for
    // it.
    if (!modelType)
        return;
    const TVQTable elementTypes = project.table(QStringLiteral("ElementType"));
    for (const QString &part :
         modelType.asString(QStringLiteral("SpecialtyIDList")).split(QLatin1Char(','))) {
        // One query per listed specialty: "6, 7" asks for 6 and then for 7. A part that is not a
        // number, as well as the single empty part of an empty list, asks for specialty 0.
        const TVQRecordList types = elementTypes.selectRecords(
            QStringLiteral("(SpecialtyID = %1) and (NodeType = 2) and (ModelUsedFlag)")
                .arg(part.trimmed().toULongLong()));
        for (int i = 0; i < types.count(); ++i) {
            const TVQRecord type = types.record(i);
            rules.elementTypeNames.emplace(type.asInteger(QStringLiteral("ElementTypeID")),
                                           localText(type.asString(QStringLiteral("Name"))));
        }
    }
}

} // namespace

void gatherIfcImportRules(DLXProject &project, int kind, IntakerConversionParameters &rules)
{
    gatherEdoRules(project, kind, rules);
    gatherPropertyRules(project, kind, "ImportElementRule", "ImportElementRuleID",
                        rules.elementRuleProperties);
    gatherElementTypeNames(project, kind, rules);
    // Unlike the rules, the systems are not filtered by kind: the whole System table goes in, each
    // name with its specialty.
    const TVQTable systems = project.table(QStringLiteral("System"));
    for (int i = 0; i < systems.recordCount(); ++i) {
        const TVQRecord system = systems.recordAt(i);
        rules.systemSpecialties.emplace(localText(system.asString(QStringLiteral("Name"))),
                                        system.asUInt64(QStringLiteral("SpecialtyID")));
    }
    gatherPropertyRules(project, kind, "ImportQuantityRule", "ImportQuantityRuleID",
                        rules.quantityRuleProperties);
}

// Picks the file, loads it into a model of its own and copies the rows into rules.ifcCodeNames.
// The warning is given before the fallback is loaded, so it is heard even if that load then fails;
// the pointer is called unchecked and must name a function.
void gatherIfcCodeNames(DLXProject &project, IntakerConversionParameters &rules,
                        void (*warning)(const QString &))
{
    const QString fileName = QStringLiteral("IFCCode2Name.TVQ");
    QString path = projectFolderPath(project.projectId()) + fileName;
    if (!QFileInfo::exists(path)) {
        const QString fallback = templateFolderPath() + fileName;
        warning(QCoreApplication::translate("DLXCentralProcessingUnit",
                                            "The project has no %1; the program's is used.")
                    .arg(fileName));
        path = fallback;
    }
    const TVQModel names = tvq::getEngine().createModel(false);
    TVQPersist::of(names.intf()).loadFromFile(path, false, false);
    // The table is named after the file up to its first dot, here "IFCCode2Name".
    const TVQTable table =
        names.findTable(fileName.section(QLatin1Char('.'), 0, 0), QStringLiteral("DB"));
    // A loaded file without that table is no error here: the loop does not run and the names stay
    // as they were.
    for (int i = 0; table && i < table.recordCount(); ++i) {
        const TVQRecord record = table.recordAt(i);
        // A path listed twice keeps its first row.
        rules.ifcCodeNames.emplace(
            record.asString(QStringLiteral("ProptyCode")).toStdString(),
            std::vector<std::u16string>{record.asString(QStringLiteral("Code")).toStdU16String(),
                                        record.asString(QStringLiteral("DisplayName"))
                                            .toStdU16String()});
    }
}
