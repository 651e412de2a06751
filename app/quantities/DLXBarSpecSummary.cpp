#include "DLXBarSpecSummary.h"

#include "DLXEdoBarDetail.h"
#include "DLXQuantityExcelExport.h"
#include "DLXQuantityFilters.h"
#include "DLXQuantityModel.h"
#include "DLXRebarCodeTexts.h"
#include "DLXTopLevelEdos.h"
#include "TVQEnums.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"

#include <QCoreApplication>
#include <QHash>
#include <QVector>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DLXEDOBarQuantityWnd", text);
}

struct BarRow
{
    QString type, barClass, level, diameter, joint;
    double weight = 0;
    int joints = 0;
};

} // namespace

DLXBarSpecSummary::DLXBarSpecSummary()
    : m_model(createQuantityModel(QStringLiteral("db"), QStringLiteral("mydb"),
                                  {{"BarSpecTemp",
                                    {{"BarType", tvq::dtString},
                                     {"BarClasscition", tvq::dtString},
                                     {"LeveL", tvq::dtString},
                                     {"Diam", tvq::dtString},
                                     {"Weight", tvq::dtDecimal, tvq::fkNormalData, 3},
                                     {"Unit", tvq::dtString},
                                     {"JointNum", tvq::dtLongInt},
                                     {"JointType", tvq::dtString}}}}))
    , m_table(quantityTable(m_model, QStringLiteral("BarSpecTemp")))
{}

void DLXBarSpecSummary::fill(const EdoDetailMap &details, const DLXModelDataManager *manager)
{
    QVector<DLXTopLevelEdo> edos = topLevelEdos(details, manager);
    edos.erase(std::remove_if(
                   edos.begin(), edos.end(),
                   [](const DLXTopLevelEdo &edo) { return edo.specialtyId != kRebarSpecialtyId; }),
               edos.end());
    const DLXRebarCodeTexts codes;
    QVector<BarRow> rows;
    QHash<QString, int> rowOfKey;
    for (const auto &lists : listsByElementType(edos)) {
        for (const EdoDetailList *list : lists) {
            for (const DLXEdoDetailInfo *info : *list) {
                const auto *bar = dynamic_cast<const DLXEdoBarDetail *>(info);
                if (!bar)
                    continue;
                BarRow row{codes.type(bar->m_type), codes.barClass(bar->m_barLb),
                           QString::number(bar->m_level), QString::number(bar->m_barDiam, 'g', 6),
                           codes.joint(bar->m_jointType)};
                const QString key =
                    QStringList{row.type, row.barClass, row.level, row.diameter, row.joint}.join(
                        QLatin1Char(';'));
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
        m_table.clear();
        for (const BarRow &row : qAsConst(rows)) {
            const TVQRecord record = m_table.newRecord();
            record.setAsString(QStringLiteral("BarType"), row.type);
            record.setAsString(QStringLiteral("BarClasscition"), row.barClass);
            record.setAsString(QStringLiteral("LeveL"), row.level);
            record.setAsString(QStringLiteral("Diam"), row.diameter);
            record.setAsFloat(QStringLiteral("Weight"), row.weight);
            record.setAsString(QStringLiteral("Unit"), unit);
            record.setAsInteger(QStringLiteral("JointNum"), row.joints);
            record.setAsString(QStringLiteral("JointType"), row.joint);
            m_table.appendRecord(record);
        }
        roundDecimalFields(m_table);
    });
}

void DLXBarSpecSummary::clear()
{
    writeInTransaction(m_model, [this] { m_table.clear(); });
}

QString DLXBarSpecSummary::searchFilter(const QString &text)
{
    return anyOf({containsFilter(QStringLiteral("BarClasscition"), text),
                  containsFilter(QStringLiteral("LeveL"), text),
                  equalsFilter(QStringLiteral("Diam"), text),
                  containsFilter(QStringLiteral("JointType"), text)});
}

void DLXBarSpecSummary::writeSheet(DLXQuantitySheet &sheet, const QString &filter) const
{
    sheet.setTitle(tr("Element Quantity"));
    sheet.setHeaders({tr("BarType"), tr("BarClasstion"), tr("BarLevel"), tr("Diam"), tr("Weight"),
                      tr("Unit"), tr("JoinCount"), tr("Joint")});
    const TVQRecordList records = m_table.selectRecords(filter);
    for (int i = 0; i < records.count(); ++i) {
        const TVQRecord record = records.record(i);
        const int row = i + 2;
        sheet.setCell(row, 1, record.asString(QStringLiteral("BarType")));
        sheet.setCell(row, 2, record.asString(QStringLiteral("BarClasscition")));
        sheet.setCell(row, 3, record.asString(QStringLiteral("LeveL")));
        sheet.setCell(row, 4, record.asString(QStringLiteral("Diam")));
        sheet.setCell(row, 5, record.asFloat(QStringLiteral("Weight")));
        sheet.setCell(row, 6, record.asString(QStringLiteral("Unit")));
        sheet.setCell(row, 7, record.asInteger(QStringLiteral("JointNum")));
        sheet.setCell(row, 8, record.asString(QStringLiteral("JointType")));
    }
}
