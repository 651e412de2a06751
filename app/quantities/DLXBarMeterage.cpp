/*
 * Turns the rebar details of a project into quantity tables and sheet rows. rebuild() filters the
 * bars, gathers them into rows and stores these in the table BarQuantity; sum() runs a grouped
 * query over that table and copies the result to BarQuantitySum, from which writeSheet() fills a
 * sheet. The summed table does not follow by itself: after rebuild() or clear(), sum() has to run
 * again, with the sum type that writeSheet() is then given.
 */
#include "DLXBarMeterage.h"

#include "DLXFloorNames.h"
#include "DLXProject.h"
#include "DLXQuantityExcelExport.h"
#include "DLXQuantityModel.h"
#include "DLXRebarCodeTexts.h"
#include "DLXRebarRows.h"
#include "TVQEnums.h"
#include "TVQFieldSchemas.h"
#include "TVQRecord.h"
#include "TVQTableSchema.h"

#include <QCoreApplication>
#include <iterator>

namespace {

// Provides tr() under the context that the QT_TRANSLATE_NOOP marks below use. With a different
// context the lookup would miss and the untranslated source text would appear.
struct BarWidgetTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXBarQuantityWidget)
};

// The field names are also the column headers of the sheets, translated.
std::vector<DLXQuantityField> barFields(int weightType, int weightDecimals)
{
    return {{QT_TRANSLATE_NOOP("DLXBarQuantityWidget", "SegmentName"), tvq::dtString},
            {QT_TRANSLATE_NOOP("DLXBarQuantityWidget", "BuildingFloor"), tvq::dtString},
            {QT_TRANSLATE_NOOP("DLXBarQuantityWidget", "BarType"), tvq::dtString},
            {QT_TRANSLATE_NOOP("DLXBarQuantityWidget", "BarClasscition"), tvq::dtString},
            {QT_TRANSLATE_NOOP("DLXBarQuantityWidget", "Diam"), tvq::dtDouble},
            {QT_TRANSLATE_NOOP("DLXBarQuantityWidget", "Level"), tvq::dtString},
            {QT_TRANSLATE_NOOP("DLXBarQuantityWidget", "Weight"), weightType, tvq::fkNormalData,
             weightDecimals},
            {QT_TRANSLATE_NOOP("DLXBarQuantityWidget", "Unit"), tvq::dtString},
            {QT_TRANSLATE_NOOP("DLXBarQuantityWidget", "JoinType"), tvq::dtString},
            {QT_TRANSLATE_NOOP("DLXBarQuantityWidget", "JoinInt"), tvq::dtLongInt}};
}

struct BarSumType
{
    const char *groupBy;
    // Column numbers here and in hiddenColumns fit the select list of sum(), where 0 is
    // SegmentName, 1 BuildingFloor, 4 Level and 5 Diam. The entry by Level hides 0, 1 and 5, the
    // same three fields that its sheet leaves out.
    QList<int> sortColumns;
    QList<int> hiddenColumns;
    const char *sheetTitle;
    // Display-table fields; the header of each is its translated name.
    std::vector<const char *> sheetColumns;
};

// The position of an entry is its sum type, so reordering the entries changes what callers get for
// a given number.
const BarSumType barSumTypes[] = {
    {"group by Diam,JoinType ,BarClasscition ,Level",
     {5},
     {0, 1},
     QT_TRANSLATE_NOOP("DLXBarQuantityWidget", "BarQuantity-SumByDiam"),
     {"BarType", "BarClasscition", "Level", "Diam", "Weight", "Unit", "JoinType", "JoinInt"}},
    {"group by Level,JoinType ,BarClasscition",
     {},
     {0, 1, 5},
     QT_TRANSLATE_NOOP("DLXBarQuantityWidget", "BarQuantity-SumByLevel"),
     {"BarType", "BarClasscition", "Level", "Weight", "Unit", "JoinType", "JoinInt"}},
    {"group by SegmentName, JoinType , BarClasscition, Level, Diam",
     {5, 0},
     {1},
     QT_TRANSLATE_NOOP("DLXBarQuantityWidget", "BarQuantity-SumBySegDiam"),
     {"SegmentName", "BarType", "BarClasscition", "Diam", "Level", "Weight", "Unit", "JoinType",
      "JoinInt"}},
    {"group by BuildingFloor,BarClasscition, Level, Diam, JoinType",
     {5, 1},
     {0},
     QT_TRANSLATE_NOOP("DLXBarQuantityWidget", "BarQuantity-SumByFloorDiam"),
     {"BuildingFloor", "BarType", "BarClasscition", "Diam", "Level", "Weight", "Unit", "JoinType",
      "JoinInt"}},
};

bool isBarSumType(int sumType)
{
    return sumType >= 0 && sumType < int(std::size(barSumTypes));
}

// Gives six significant digits without trailing zeros: 12.0 becomes 12, and 12.5 stays 12.5. The
// filter, the row key and the sheet share this text, so a diameter with tiny rounding noise still
// meets the same filter value and row key.
QString diameterText(double diameter)
{
    return QString::number(diameter, 'g', 6);
}

// The values of one rebar-detail column that the "BarCode" filter accepts; empty accepts all.
QStringList accepted(const EdoDetailFilter &filter, const char *column)
{
    return filter.barCode ? filter.barCode->values(QLatin1String(column)) : QStringList();
}

bool passes(const QStringList &accepted, const QString &value)
{
    return accepted.isEmpty() || accepted.contains(value);
}

struct BarTexts
{
    QString floor, type, barClass, level, joint;
    double diameter = 0;
};

} // namespace

// Both tables have the same ten fields; only Weight differs, a double for the details and a
// decimal with 3 places for the sums. The two table members are taken from m_model, so it must be
// initialised before them.
DLXBarMeterage::DLXBarMeterage()
    : m_model(createQuantityModel(QStringLiteral("db"), QStringLiteral("mydb"),
                                  {{"BarQuantity", barFields(tvq::dtDouble, -1)},
                                   {"BarQuantitySum", barFields(tvq::dtDecimal, 3)}}))
    , m_details(quantityTable(m_model, QStringLiteral("BarQuantity")))
    , m_display(quantityTable(m_model, QStringLiteral("BarQuantitySum")))
{}

void DLXBarMeterage::rebuild(const EdoDetailMap &details, const EdoDetailFilter &filter,
                             const DLXProject *project)
{
    const QStringList barLbs = accepted(filter, "bar_lb");
    const QStringList levels = accepted(filter, "level_name");
    const QStringList diameters = accepted(filter, "bar_diam");
    const QStringList joints = accepted(filter, "joint_type");
    const DLXRebarCodeTexts codes;
    DLXFloorNames floors(project);
    DLXRebarRows<BarTexts> rows;
    forEachRebarDetail(
        details, project ? project->modelDataManager() : nullptr, [&](const DLXEdoBarDetail &bar) {
            const QString diameter = diameterText(bar.m_barDiam);
            // A bar must pass all four filters, and returning skips just this bar. Class and joint
            // are compared by their numeric codes, not by the texts stored later.
            if (!passes(barLbs, QString::number(bar.m_barLb)) || !passes(levels, bar.m_levelName) ||
                !passes(diameters, diameter) || !passes(joints, QString::number(bar.m_jointType)))
                return;
            // The diameter is read back from its text, so the stored number is the rounded one
            // used in the key. The key joins the values that describe a row, and the separator
            // keeps neighbours apart: 1 and 12 would otherwise read like 11 and 2.
            const BarTexts texts{floors.ofEdoWithBuilding(bar.m_edoId), codes.type(bar.m_type),
                                 codes.barClass(bar.m_barLb),           bar.m_levelName,
                                 codes.joint(bar.m_jointType),          diameter.toDouble()};
            // The segment (always empty) stands before the floor.
            rows.add(QStringList{texts.type, texts.barClass, texts.level, diameter, texts.joint,
                                 QString(), texts.floor}
                         .join(QLatin1Char(';')),
                     texts, bar);
        });
    const QString unit = BarWidgetTexts::tr("kg");
    // The rows are complete before the transaction opens, so it covers only the writing. Clearing
    // and refilling belong to the same transaction, so the old rows are replaced in one step.
    writeInTransaction(m_model, [&] {
        m_details.clear();
        for (const auto &row : rows.rows()) {
            const TVQRecord record = m_details.newRecord();
            // Each row gets the same value here, so grouping by SegmentName does not split the
            // sums any further.
            record.setAsString(QStringLiteral("SegmentName"), QString());
            record.setAsString(QStringLiteral("BuildingFloor"), row.texts.floor);
            record.setAsString(QStringLiteral("BarType"), row.texts.type);
            record.setAsString(QStringLiteral("BarClasscition"), row.texts.barClass);
            record.setAsFloat(QStringLiteral("Diam"), row.texts.diameter);
            record.setAsString(QStringLiteral("Level"), row.texts.level);
            record.setAsFloat(QStringLiteral("Weight"), row.weight);
            record.setAsString(QStringLiteral("Unit"), unit);
            record.setAsString(QStringLiteral("JoinType"), row.texts.joint);
            record.setAsInteger(QStringLiteral("JoinInt"), row.joints);
            m_details.appendRecord(record);
        }
    });
}

void DLXBarMeterage::clear()
{
    writeInTransaction(m_model, [this] { m_details.clear(); });
}

bool DLXBarMeterage::sum(int sumType)
{
    if (!isBarSumType(sumType))
        return false;
    // The aliases keep the names Weight and JoinInt, by which writeSheet() finds its columns. Two
    // detail rows that differ only in floor and weigh 1.5 and 2 give one row of 3.5 for type 0,
    // but two rows for type 3, which groups by floor. The space after BarQuantity separates it
    // from the appended clause.
    copyQueryResult(m_model,
                    QStringLiteral("select SegmentName, BuildingFloor, BarType, BarClasscition, "
                                   "Level, Diam, sum(Weight) as Weight, Unit, JoinType, "
                                   "sum(JoinInt) as JoinInt FROM BarQuantity ") +
                        QLatin1String(barSumTypes[sumType].groupBy),
                    m_display);
    return true;
}

QList<int> DLXBarMeterage::hiddenColumns(int sumType)
{
    // An unknown type gives an empty list, so no column is hidden.
    return isBarSumType(sumType) ? barSumTypes[sumType].hiddenColumns : QList<int>();
}

QList<int> DLXBarMeterage::sortColumns(int sumType)
{
    return isBarSumType(sumType) ? barSumTypes[sumType].sortColumns : QList<int>();
}

void DLXBarMeterage::writeSheet(DLXQuantitySheet &sheet, int sumType) const
{
    // An unknown type falls back to the entry at SumTypeCount - 1, whereas sum() refuses it.
    // SumTypeCount must not exceed the number of entries, or this reads past the array.
    const BarSumType &spec = barSumTypes[isBarSumType(sumType) ? sumType : SumTypeCount - 1];
    sheet.setTitle(BarWidgetTexts::tr(spec.sheetTitle));
    QStringList headers;
    for (const char *field : spec.sheetColumns)
        headers.append(BarWidgetTexts::tr(field));
    sheet.setHeaders(headers);
    // Weight as a number, JoinInt as an integer, every other field (Diam included) as its text.
    enum Kind { Text, Number, Count, Diameter };
    struct Column
    {
        int field;
        Kind kind;
    };
    // Fields are looked up by name once, before the records are read, because a sheet leaves some
    // out: by Level, Weight is the fourth sheet column.
    const TVQFieldSchemas fields = m_display.tableSchema().fieldSchemas();
    QVector<Column> columns;
    for (const char *name : spec.sheetColumns) {
        const QLatin1String field(name);
        const Kind kind = field == QLatin1String("Weight")    ? Number
                          : field == QLatin1String("JoinInt") ? Count
                          : field == QLatin1String("Diam")    ? Diameter
                                                              : Text;
        columns.append({fields.indexOf(field), kind});
    }
    for (int i = 0; i < m_display.recordCount(); ++i) {
        const TVQRecord record = m_display.record(i);
        for (int c = 0; c < columns.size(); ++c) {
            const Column &column = columns[c];
            QVariant value;
            switch (column.kind) {
            case Number:
                value = record.asFloatAt(column.field);
                break;
            case Count:
                value = record.asIntegerAt(column.field);
                break;
            case Diameter:
                value = diameterText(record.asFloatAt(column.field));
                break;
            case Text:
                value = record.asStringAt(column.field);
                break;
            }
            // Cells count from 1 and the first row is left to the headers, so record 0 goes to row
            // 2.
            sheet.setCell(i + 2, c + 1, value);
        }
    }
}
