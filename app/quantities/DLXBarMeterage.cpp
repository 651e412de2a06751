#include "DLXBarMeterage.h"

#include "DLXEdoBarDetail.h"
#include "DLXFloorNames.h"
#include "DLXProject.h"
#include "DLXQuantityExcelExport.h"
#include "DLXQuantityModel.h"
#include "DLXRebarCodeTexts.h"
#include "DLXTopLevelEdos.h"
#include "TVQEnums.h"
#include "TVQRecord.h"

#include <QCoreApplication>
#include <QHash>
#include <QVector>

#include <algorithm>
#include <iterator>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DLXBarQuantityWidget", text);
}

std::vector<DLXQuantityField> barFields(int weightType, int weightDecimals)
{
    return {{"SegmentName", tvq::dtString},
            {"BuildingFloor", tvq::dtString},
            {"BarType", tvq::dtString},
            {"BarClasscition", tvq::dtString},
            {"Diam", tvq::dtDouble},
            {"Level", tvq::dtString},
            {"Weight", weightType, tvq::fkNormalData, weightDecimals},
            {"Unit", tvq::dtString},
            {"JoinType", tvq::dtString},
            {"JoinInt", tvq::dtLongInt}};
}

struct SumTypeSpec
{
    const char *groupBy;
    QList<int> sortColumns;
    QList<int> hiddenColumns;
    const char *sheetTitle;
    // Display-table fields; the header of each is its translated name.
    std::vector<const char *> sheetColumns;
};

const SumTypeSpec sumTypes[] = {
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

bool isSumType(int sumType)
{
    return sumType >= 0 && sumType < int(std::size(sumTypes));
}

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

struct BarRow
{
    QString floor, type, barClass, level, joint;
    double diameter = 0;
    double weight = 0;
    int joints = 0;
};

} // namespace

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
    QVector<DLXTopLevelEdo> edos =
        topLevelEdos(details, project ? project->modelDataManager() : nullptr);
    edos.erase(std::remove_if(
                   edos.begin(), edos.end(),
                   [](const DLXTopLevelEdo &edo) { return edo.specialtyId != kRebarSpecialtyId; }),
               edos.end());
    const DLXRebarCodeTexts codes;
    DLXFloorNames floors(project);
    QVector<BarRow> rows;
    QHash<QString, int> rowOfKey;
    for (const auto &lists : listsByElementType(edos)) {
        for (const EdoDetailList *list : lists) {
            for (const DLXEdoDetailInfo *info : *list) {
                const auto *bar = dynamic_cast<const DLXEdoBarDetail *>(info);
                if (!bar)
                    continue;
                const QString diameter = diameterText(bar->m_barDiam);
                if (!passes(barLbs, QString::number(bar->m_barLb)) ||
                    !passes(levels, bar->m_levelName) || !passes(diameters, diameter) ||
                    !passes(joints, QString::number(bar->m_jointType)))
                    continue;
                BarRow row{floors.ofEdoWithBuilding(bar->m_edoId), codes.type(bar->m_type),
                           codes.barClass(bar->m_barLb),           bar->m_levelName,
                           codes.joint(bar->m_jointType),          diameter.toDouble()};
                // The segment (always empty) stands before the floor.
                const QString key = QStringList{row.type,  row.barClass, row.level, diameter,
                                                row.joint, QString(),    row.floor}
                                        .join(QLatin1Char(';'));
                auto found = rowOfKey.find(key);
                if (found == rowOfKey.end()) {
                    found = rowOfKey.insert(key, rows.size());
                    rows.append(row);
                }
                rows[*found].weight += bar->m_totalWeight;
                rows[*found].joints += bar->m_joint;
            }
        }
    }
    const QString unit = tr("kg");
    writeInTransaction(m_model, [&] {
        m_details.clear();
        for (const BarRow &row : qAsConst(rows)) {
            const TVQRecord record = m_details.newRecord();
            record.setAsString(QStringLiteral("SegmentName"), QString());
            record.setAsString(QStringLiteral("BuildingFloor"), row.floor);
            record.setAsString(QStringLiteral("BarType"), row.type);
            record.setAsString(QStringLiteral("BarClasscition"), row.barClass);
            record.setAsFloat(QStringLiteral("Diam"), row.diameter);
            record.setAsString(QStringLiteral("Level"), row.level);
            record.setAsFloat(QStringLiteral("Weight"), row.weight);
            record.setAsString(QStringLiteral("Unit"), unit);
            record.setAsString(QStringLiteral("JoinType"), row.joint);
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
    if (!isSumType(sumType))
        return false;
    copyQueryResult(m_model,
                    QStringLiteral("select SegmentName, BuildingFloor, BarType, BarClasscition, "
                                   "Level, Diam, sum(Weight) as Weight, Unit, JoinType, "
                                   "sum(JoinInt) as JoinInt FROM BarQuantity ") +
                        QLatin1String(sumTypes[sumType].groupBy),
                    m_display);
    return true;
}

QList<int> DLXBarMeterage::hiddenColumns(int sumType)
{
    return isSumType(sumType) ? sumTypes[sumType].hiddenColumns : QList<int>();
}

QList<int> DLXBarMeterage::sortColumns(int sumType)
{
    return isSumType(sumType) ? sumTypes[sumType].sortColumns : QList<int>();
}

void DLXBarMeterage::writeSheet(DLXQuantitySheet &sheet, int sumType) const
{
    const SumTypeSpec &spec = sumTypes[isSumType(sumType) ? sumType : SumTypeCount - 1];
    sheet.setTitle(tr(spec.sheetTitle));
    QStringList headers;
    for (const char *field : spec.sheetColumns)
        headers.append(tr(field));
    sheet.setHeaders(headers);
    for (int i = 0; i < m_display.recordCount(); ++i) {
        const TVQRecord record = m_display.record(i);
        for (int column = 0; column < int(spec.sheetColumns.size()); ++column) {
            const QString field = QLatin1String(spec.sheetColumns[column]);
            QVariant value;
            if (field == QLatin1String("Weight"))
                value = record.asFloat(field);
            else if (field == QLatin1String("JoinInt"))
                value = record.asInteger(field);
            else if (field == QLatin1String("Diam"))
                value = diameterText(record.asFloat(field));
            else
                value = record.asString(field);
            sheet.setCell(i + 2, column + 1, value);
        }
    }
}
