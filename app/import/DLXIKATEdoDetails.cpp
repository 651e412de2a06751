// The details of the imported EDOs: properties, the property definitions, quantities and the
// package's rebar rows go into the compact detail rows (the EDO detail model's tables and
// fields); the project gets the definitions, enumerated values and quantity codes they need.
#include "DLXIKATFileProcessor.h"

#include "DLXBusinessDataProcessor.h"
#include "DLXCentralProcessingUnit.h"
#include "DLXEdoDetailRows.h"
#include "DLXPackageRows.h"
#include "DLXProject.h"
#include "IDLXBizObserver.h"
#include "TVQRecord.h"

#include <QSet>

namespace {

// The properties whose values the project keeps as choices.
bool isEnumeratedProperty(const QString &name)
{
    // The comparison is exact and case-sensitive: "Type1" is kept as a choice, "type1" and "Type2"
    // are not.
    return name == QLatin1String("Type") || name == QLatin1String("Type1") ||
           name == QLatin1String("HandrailType");
}

} // namespace

// Runs after importEdos, since m_edoTypes tells which EDOs were imported and gives the element
// type each property definition belongs to. One pass over the rows feeds three places: the
// definitions, the enumerated values in the project and the displayed properties in the detail
// rows.
void DLXIKATFileProcessor::importEdoProperties()
{
    const TVQTable valueRecords = projectTable("ElementTypePropValue");
    // The values the project already holds, by definition id. Seeding the set from the table lets
    // the loop below test a value without searching the table for every row, and keeps a stored
    // choice from being added again.
    QHash<quint64, QSet<QString>> enumeratedValues;
    for (int i = 0; i < valueRecords.recordCount(); ++i) {
        const TVQRecord record = valueRecords.recordAt(i);
        const QString value = record.asString(QStringLiteral("Value"));
        if (!value.trimmed().isEmpty())
            enumeratedValues[record.asUInt64(QStringLiteral("ElementTypePropID"))].insert(value);
    }
    const DLXPackageIterator rows(m_package, IR_EDO_PROPERTY);
    announceStep(8, rows.rowCount());
    DLXEdoDetailRowTable &edoProperties = m_details->table(
        QStringLiteral("EDOProp"),
        {"EDOPropID", "EDOID", "Name", "DisplayName", "DisplayCatalog", "ValueType", "Value",
         "IsDisplay", "OrderNo", "ElementTypeID", "OrderCode"});
    // The table may already hold rows, so the new ones are counted on top. The figure is an upper
    // bound, as rows of skipped EDOs and hidden properties add nothing.
    edoProperties.reserve(edoProperties.rowCount() + rows.rowCount());
    uint64_t edoId = 0;
    const char16_t *name = nullptr, *displayName = nullptr, *catalog = nullptr, *value = nullptr;
    int32_t valueType = 0, orderNo = 0;
    bool isDisplay = false;
    int handled = 0;
    int result;
    while ((result = irGetEDOAttribute(rows.get(), &edoId, &name, &displayName, &catalog,
                                       &valueType, &value, nullptr, &isDisplay, &orderNo)) ==
           IR_ROW) {
        const auto type = m_edoTypes.find(edoId);
        if (type == m_edoTypes.end())
            continue; // a skipped EDO's row: no step
        m_observer->step(++handled);
        // A value that does not pass isPlainText is emptied, but its row goes on: the definition
        // is still ensured, and a displayed property is still listed with an empty value.
        QString text = packageText(value);
        if (!isPlainText(text))
            text.clear();
        const QString propertyName = m_details->shared(packageText(name));
        const QString shownName = m_details->shared(packageText(displayName));
        const QString shownCatalog = m_details->shared(packageText(catalog));
        // Called before the display test, so a hidden property gets its definition too, though no
        // detail row.
        const PropertyDefinition &definition = ensurePropertyDefinition(
            type->second, propertyName, shownName, shownCatalog, valueType, isDisplay, orderNo);
        if (isEnumeratedProperty(propertyName)) {
            // Choices are kept per definition: the value "A" met twice under one definition gives
            // one record, and under two definitions two. The reference is used only within this
            // row, because a later insertion into the hash may move the sets.
            QSet<QString> &values = enumeratedValues[definition.elementTypePropId];
            if (!values.contains(text)) {
                values.insert(text);
                const TVQRecord record = valueRecords.newRecord();
                record.setAsUInt64(QStringLiteral("ElementTypePropID"),
                                   definition.elementTypePropId);
                record.setAsString(QStringLiteral("Value"), text);
                valueRecords.appendRecord(record);
            }
        }
        if (isDisplay) {
            // Numbered from 1 in the order of the rows, as the detail model's key counts.
            edoProperties.append({edoProperties.rowCount() + 1, quint64(edoId), propertyName,
                                  shownName, shownCatalog, valueType + 1, text, true, orderNo,
                                  type->second, definition.value.m_propertyIndex});
        }
    }
    // The last result tells a normal end of the rows from a failed read, which the loop condition
    // alone does not.
    failOnReadError(result);
}

// Copies every definition in the project's table, not just those this package uses. It belongs
// after importEdoProperties, so that definitions ensured there are part of the copy.
void DLXIKATFileProcessor::copyPropertyDefinitions()
{
    const TVQTable definitions = projectTable("ElementTypeProp");
    announceStep(9, definitions.recordCount());
    // The copy's columns are the id followed by these names in this order, and field(0) to
    // field(9) below pick them by position. A name added or moved here needs the same change in
    // the appended row.
    static const QStringList kCopiedFields = {
        "ElementTypeID", "OrderCode", "Name",      "DisplayName",          "DisplayCatalog",
        "ValueType",     "IsEnum",    "IsDisplay", "IsSegmentFilterField", "OrderNo"};
    DLXEdoDetailRowTable &copies =
        m_details->table(QStringLiteral("ElementTypeProp"),
                         QStringList{QStringLiteral("ElementTypePropID_Int64Str")} + kCopiedFields);
    for (int i = 0; i < definitions.recordCount(); ++i) {
        const TVQRecord source = definitions.recordAt(i);
        const auto field = [&source](int index) { return source.value(kCopiedFields[index]); };
        // The 64-bit id goes in as decimal text, while the other values are passed on as the
        // project record gives them.
        copies.append({QString::number(source.asUInt64(QStringLiteral("ElementTypePropID"))),
                       field(0), field(1), field(2), field(3), field(4), field(5), field(6),
                       field(7), field(8), field(9)});
        m_observer->step(i + 1);
    }
}

// Each quantity row of an imported EDO becomes a detail row, and a code that is new for the EDO's
// element type is also added to the project's quantity codes. Like the properties, it depends on
// m_edoTypes having been filled by importEdos.
void DLXIKATFileProcessor::importQuantities()
{
    const DLXPackageIterator rows(m_package, IR_EDO_QUANTITY);
    // A package without quantities announces no step, so the step number is taken from the last
    // one announced rather than fixed.
    const bool announced = rows.rowCount() > 0;
    if (announced)
        announceStep(m_lastStep + 1, rows.rowCount());
    // Codes are known per element type, so the same code under two types makes two records.
    QHash<int, QSet<QString>> knownCodes;
    const TVQTable codes = projectTable("ElementQuantityCode");
    for (int i = 0; i < codes.recordCount(); ++i) {
        const TVQRecord record = codes.recordAt(i);
        knownCodes[record.asInteger(QStringLiteral("ElementTypeID"))].insert(
            record.asString(QStringLiteral("Code")));
    }
    DLXEdoDetailRowTable &quantities =
        m_details->table(QStringLiteral("EDOQuantity"), {"EDOID", "Code", "Description", "Unit",
                                                         "Expression", "Quantity", "IsBQQuantity"});
    quantities.reserve(quantities.rowCount() + rows.rowCount());
    uint64_t edoId = 0;
    const char16_t *code = nullptr, *description = nullptr, *unit = nullptr, *expression = nullptr;
    double quantity = 0;
    bool isBQ = false;
    int handled = 0;
    int result;
    while ((result = irGetEDOQuantity(rows.get(), &edoId, &code, &description, &quantity, &unit,
                                      nullptr, &expression, &isBQ)) == IR_ROW) {
        const auto type = m_edoTypes.find(edoId);
        // The EDO was skipped by importEdos, so its quantities are left out and take no progress
        // step.
        if (type == m_edoTypes.end())
            continue;
        if (announced)
            m_observer->step(++handled);
        const QString codeText = m_details->shared(packageText(code));
        const QString descriptionText = m_details->shared(packageText(description));
        const QString unitText = m_details->shared(packageText(unit));
        quantities.append({quint64(edoId), codeText, descriptionText, unitText,
                           m_details->shared(packageText(expression)), quantity, isBQ});
        // For a type without any codes so far, operator[] makes an empty set, so its first code
        // counts as new.
        QSet<QString> &ofType = knownCodes[type->second];
        if (!ofType.contains(codeText)) {
            // The first row with a code decides the name and unit stored for it. A later row with
            // the same type and code but another description changes only its own detail row, not
            // the code record.
            ofType.insert(codeText);
            const TVQRecord codeRecord = codes.newRecord();
            codeRecord.setAsInteger(QStringLiteral("ElementTypeID"), type->second);
            codeRecord.setAsString(QStringLiteral("Code"), codeText);
            codeRecord.setAsString(QStringLiteral("Name"), descriptionText);
            codeRecord.setAsString(QStringLiteral("Unit"), unitText);
            codes.appendRecord(codeRecord);
        }
    }
    failOnReadError(result);
}

// Every bar goes two ways: in full into the BarDetail rows, and as a short entry into the list
// from which the revision's rebar summary is built once all bars are read.
void DLXIKATFileProcessor::importBars()
{
    // A package without bars still hands its (empty) list over: the revision's summary pass runs.
    const DLXPackageIterator rows(m_package, IR_BAR);
    const bool announced = rows.rowCount() > 0;
    if (announced)
        announceStep(m_lastStep + 1, rows.rowCount());
    // The appended values follow these 25 columns by position, and this is not the order in which
    // irGetBar returns them: level is its third output but the thirteenth column. A change to the
    // columns must be made in the append below as well.
    DLXEdoDetailRowTable &details = m_details->table(
        QStringLiteral("BarDetail"),
        {"EDOID",      "level_name", "bar_num", "expr",     "expr_explain", "formula",
         "count_expr", "joint_expr", "params",  "scpj",     "amount_info",  "bar_pic_filename",
         "level",      "bar_diam",   "length",  "count",    "joint",        "wastage",
         "is_hoop",    "type",       "bar_lb",  "is_nmbar", "unit_weight",  "total_weight",
         "joint_type"});
    std::vector<RebarSummaryBar> summary;
    uint64_t barId = 0, edoId = 0;
    const char16_t *barNum = nullptr, *expr = nullptr, *formula = nullptr, *countExpr = nullptr,
                   *jointExpr = nullptr, *params = nullptr, *scpj = nullptr, *amountInfo = nullptr,
                   *exprExplain = nullptr, *picture = nullptr;
    int32_t level = 0, length = 0, count = 0, joint = 0, type = 0, barLb = 0, jointType = 0;
    double diameter = 0, wastage = 0, unitWeight = 0, totalWeight = 0;
    bool isHoop = false, isNmBar = false;
    int read = 0;
    int result;
    while ((result = irGetBar(rows.get(), &barId, &barNum, &level, &diameter, &expr, &formula,
                              &length, &count, &countExpr, &joint, &jointExpr, &wastage, &isHoop,
                              &params, &scpj, &amountInfo, &type, &barLb, &isNmBar, &unitWeight,
                              &totalWeight, &exprExplain, &jointType, &picture, &edoId, nullptr)) ==
           IR_ROW) {
        m_observer->step(++read);
        bool hasLevel = false;
        // The level's name is not in the bar row itself. It is looked up as the "BarLevel"
        // extension value under the bar's id, and a bar without one is filed under "Invalid". The
        // numeric level is stored separately.
        QString levelName = extensionValue(barId, QStringLiteral("BarLevel"), &hasLevel);
        if (!hasLevel)
            levelName = QStringLiteral("Invalid");
        const auto text = [this](const char16_t *value) {
            return m_details->shared(packageText(value));
        };
        details.append({quint64(edoId),
                        levelName,
                        text(barNum),
                        text(expr),
                        text(exprExplain),
                        text(formula),
                        text(countExpr),
                        text(jointExpr),
                        text(params),
                        text(scpj),
                        text(amountInfo),
                        text(picture),
                        level,
                        diameter,
                        length,
                        count,
                        joint,
                        wastage,
                        isHoop,
                        type,
                        barLb,
                        isNmBar,
                        unitWeight,
                        totalWeight,
                        jointType});
        // The summary takes the level name and the total weight, not the numeric level or the
        // weight per unit.
        summary.push_back({edoId, levelName, diameter, joint, type, barLb, jointType, totalWeight});
    }
    // The read result is checked before the list is handed over, so that a failed read is dealt
    // with ahead of the summary.
    failOnReadError(result);
    // Without a processing unit or a business data processor the summary is left out, while the
    // detail rows stay as appended.
    if (DLXCentralProcessingUnit *unit = project()->centralProcessingUnit()) {
        if (DLXBusinessDataProcessor *business = unit->businessDataProcessor())
            business->buildRebarSummary(summary, m_revisionId);
    }
}
