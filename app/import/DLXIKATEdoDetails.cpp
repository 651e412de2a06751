// The details of the imported EDOs: properties, the property definitions, quantities and rebar
// rows go into the EDO detail model; the project gets the definitions, enumerated values and
// quantity codes they need.
#include "DLXIKATFileProcessor.h"

#include "DLXBusinessDataProcessor.h"
#include "DLXCentralProcessingUnit.h"
#include "DLXPackageRows.h"
#include "DLXProject.h"
#include "IDLXBizObserver.h"
#include "TVQRecord.h"

#include <QSet>

namespace {

// The properties whose values the project keeps as choices.
bool isEnumeratedProperty(const QString &name)
{
    return name == QLatin1String("Type") || name == QLatin1String("Type1") ||
           name == QLatin1String("HandrailType");
}

} // namespace

void DLXIKATFileProcessor::importEdoProperties()
{
    const TVQTable valueRecords = projectTable("ElementTypePropValue");
    QHash<quint64, QSet<QString>> enumeratedValues;
    for (int i = 0; i < valueRecords.recordCount(); ++i) {
        const TVQRecord record = valueRecords.recordAt(i);
        const QString value = record.asString(QStringLiteral("Value"));
        if (!value.trimmed().isEmpty())
            enumeratedValues[record.asUInt64(QStringLiteral("ElementTypePropID"))].insert(value);
    }
    const DLXPackageIterator rows(m_package, IR_EDO_PROPERTY);
    announceStep(8, rows.rowCount());
    const TVQTable edoProperties = detailTable("EDOProp");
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
            continue;
        QString text = packageText(value);
        if (!isPlainText(text))
            text.clear();
        const QString propertyName = packageText(name);
        const QString shownName = packageText(displayName);
        const QString shownCatalog = packageText(catalog);
        const quint64 definition = ensurePropertyDefinition(
            type->second, propertyName, shownName, shownCatalog, valueType, isDisplay, orderNo);
        QSet<QString> &values = enumeratedValues[definition];
        if (isEnumeratedProperty(propertyName) && !values.contains(text)) {
            values.insert(text);
            const TVQRecord record = valueRecords.newRecord();
            record.setAsUInt64(QStringLiteral("ElementTypePropID"), definition);
            record.setAsString(QStringLiteral("Value"), text);
            valueRecords.appendRecord(record);
        }
        if (isDisplay) {
            const TVQRecord record = edoProperties.newRecord();
            record.setAsString(QStringLiteral("EDOID"), QString::number(edoId));
            record.setAsString(QStringLiteral("Name"), propertyName);
            record.setAsString(QStringLiteral("DisplayName"), shownName);
            record.setAsString(QStringLiteral("DisplayCatalog"), shownCatalog);
            record.setAsInteger(QStringLiteral("ValueType"), valueType + 1);
            record.setAsString(QStringLiteral("Value"), text);
            record.setAsBoolean(QStringLiteral("IsDisplay"), true);
            record.setAsInteger(QStringLiteral("OrderNo"), orderNo);
            record.setAsInteger(QStringLiteral("ElementTypeID"), type->second);
            record.setAsInteger(
                QStringLiteral("OrderCode"),
                m_propertyDefinitions[type->second][propertyName].value.m_propertyIndex);
            edoProperties.appendRecord(record);
        }
        m_observer->step(++handled);
    }
    failOnReadError(result);
}

void DLXIKATFileProcessor::copyPropertyDefinitions()
{
    const TVQTable definitions = projectTable("ElementTypeProp");
    announceStep(9, definitions.recordCount());
    const TVQTable copies = detailTable("ElementTypeProp");
    static const char *const kCopiedFields[] = {
        "ElementTypeID", "OrderCode", "Name",  "DisplayName",          "DisplayCatalog",
        "ValueType",     "IsEnum",    "IsDisplay", "IsSegmentFilterField", "OrderNo"};
    for (int i = 0; i < definitions.recordCount(); ++i) {
        const TVQRecord source = definitions.recordAt(i);
        const TVQRecord copy = copies.newRecord();
        copy.setAsString(QStringLiteral("ElementTypePropID_Int64Str"),
                         QString::number(source.asUInt64(QStringLiteral("ElementTypePropID"))));
        for (const char *field : kCopiedFields)
            copy.setValue(QLatin1String(field), source.value(QLatin1String(field)));
        copies.appendRecord(copy);
        m_observer->step(i + 1);
    }
}

void DLXIKATFileProcessor::importQuantities()
{
    const DLXPackageIterator rows(m_package, IR_EDO_QUANTITY);
    const bool announced = rows.rowCount() > 0;
    if (announced)
        announceStep(m_lastStep + 1, rows.rowCount());
    QHash<int, QSet<QString>> knownCodes;
    const TVQTable codes = projectTable("ElementQuantityCode");
    for (int i = 0; i < codes.recordCount(); ++i) {
        const TVQRecord record = codes.recordAt(i);
        knownCodes[record.asInteger(QStringLiteral("ElementTypeID"))].insert(
            record.asString(QStringLiteral("Code")));
    }
    const TVQTable quantities = detailTable("EDOQuantity");
    uint64_t edoId = 0;
    const char16_t *code = nullptr, *description = nullptr, *unit = nullptr, *expression = nullptr;
    double quantity = 0;
    bool isBQ = false;
    int handled = 0;
    int result;
    while ((result = irGetEDOQuantity(rows.get(), &edoId, &code, &description, &quantity, &unit,
                                      nullptr, &expression, &isBQ)) == IR_ROW) {
        const auto type = m_edoTypes.find(edoId);
        if (type == m_edoTypes.end())
            continue;
        const QString codeText = packageText(code);
        const QString descriptionText = packageText(description);
        const QString unitText = packageText(unit);
        const TVQRecord record = quantities.newRecord();
        record.setAsString(QStringLiteral("EDOID"), QString::number(edoId));
        record.setAsString(QStringLiteral("Code"), codeText);
        record.setAsString(QStringLiteral("Description"), descriptionText);
        record.setAsString(QStringLiteral("Unit"), unitText);
        record.setAsString(QStringLiteral("Expression"), packageText(expression));
        record.setAsFloat(QStringLiteral("Quantity"), quantity);
        record.setAsBoolean(QStringLiteral("IsBQQuantity"), isBQ);
        quantities.appendRecord(record);
        QSet<QString> &ofType = knownCodes[type->second];
        if (!ofType.contains(codeText)) {
            ofType.insert(codeText);
            const TVQRecord codeRecord = codes.newRecord();
            codeRecord.setAsInteger(QStringLiteral("ElementTypeID"), type->second);
            codeRecord.setAsString(QStringLiteral("Code"), codeText);
            codeRecord.setAsString(QStringLiteral("Name"), descriptionText);
            codeRecord.setAsString(QStringLiteral("Unit"), unitText);
            codes.appendRecord(codeRecord);
        }
        if (announced)
            m_observer->step(++handled);
    }
    failOnReadError(result);
}

void DLXIKATFileProcessor::importBars()
{
    const DLXPackageIterator rows(m_package, IR_BAR);
    if (rows.rowCount() <= 0)
        return;
    announceStep(m_lastStep + 1, rows.rowCount());
    const TVQTable details = detailTable("BarDetail");
    std::vector<RebarSummaryBar> summary;
    uint64_t barId = 0, edoId = 0;
    const char16_t *barNum = nullptr, *expr = nullptr, *formula = nullptr, *countExpr = nullptr,
                   *jointExpr = nullptr, *params = nullptr, *scpj = nullptr,
                   *amountInfo = nullptr, *exprExplain = nullptr, *picture = nullptr;
    int32_t level = 0, length = 0, count = 0, joint = 0, type = 0, barLb = 0, jointType = 0;
    double diameter = 0, wastage = 0, unitWeight = 0, totalWeight = 0;
    bool isHoop = false, isNmBar = false;
    int handled = 0;
    int result;
    while ((result = irGetBar(rows.get(), &barId, &barNum, &level, &diameter, &expr, &formula,
                              &length, &count, &countExpr, &joint, &jointExpr, &wastage, &isHoop,
                              &params, &scpj, &amountInfo, &type, &barLb, &isNmBar, &unitWeight,
                              &totalWeight, &exprExplain, &jointType, &picture, &edoId,
                              nullptr)) == IR_ROW) {
        // The bars of EDOs that were not imported would describe nothing in the project.
        if (!m_edoTypes.count(edoId))
            continue;
        bool hasLevel = false;
        QString levelName = extensionValue(barId, QStringLiteral("BarLevel"), &hasLevel);
        if (!hasLevel)
            levelName = QStringLiteral("Invalid");
        const TVQRecord record = details.newRecord();
        const auto setText = [&record](const char *field, const char16_t *value) {
            record.setAsString(QLatin1String(field), packageText(value));
        };
        record.setAsString(QStringLiteral("EDOID"), QString::number(edoId));
        record.setAsString(QStringLiteral("level_name"), levelName);
        setText("bar_num", barNum);
        setText("expr", expr);
        setText("expr_explain", exprExplain);
        setText("formula", formula);
        setText("count_expr", countExpr);
        setText("joint_expr", jointExpr);
        setText("params", params);
        setText("scpj", scpj);
        setText("amount_info", amountInfo);
        setText("bar_pic_filename", picture);
        record.setAsInteger(QStringLiteral("level"), level);
        record.setAsFloat(QStringLiteral("bar_diam"), diameter);
        record.setAsInteger(QStringLiteral("length"), length);
        record.setAsInteger(QStringLiteral("count"), count);
        record.setAsInteger(QStringLiteral("joint"), joint);
        record.setAsFloat(QStringLiteral("wastage"), wastage);
        record.setAsBoolean(QStringLiteral("is_hoop"), isHoop);
        record.setAsInteger(QStringLiteral("type"), type);
        record.setAsInteger(QStringLiteral("bar_lb"), barLb);
        record.setAsBoolean(QStringLiteral("is_nmbar"), isNmBar);
        record.setAsFloat(QStringLiteral("unit_weight"), unitWeight);
        record.setAsFloat(QStringLiteral("total_weight"), totalWeight);
        record.setAsInteger(QStringLiteral("joint_type"), jointType);
        details.appendRecord(record);
        summary.push_back({edoId, levelName, diameter, joint, type, barLb, jointType, totalWeight});
        m_observer->step(++handled);
    }
    failOnReadError(result);
    if (DLXCentralProcessingUnit *unit = project()->centralProcessingUnit()) {
        if (DLXBusinessDataProcessor *business = unit->businessDataProcessor())
            business->buildRebarSummary(summary, m_revisionId);
    }
}
