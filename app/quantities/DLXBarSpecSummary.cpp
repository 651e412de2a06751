/*
 * Adds up rebar details into one row per combination of five texts and keeps the rows in a table
 * that a window can show, search and export. The sums are built in memory first, then replace the
 * table's contents in one transaction. A search text becomes a filter string over the same table,
 * and the sheet is written from the records such a filter selects, so the grid and the export can
 * share one filter.
 */
#include "DLXBarSpecSummary.h"

#include "DLXQuantityExcelExport.h"
#include "DLXQuantityFilters.h"
#include "DLXQuantityModel.h"
#include "DLXRebarCodeTexts.h"
#include "DLXRebarRows.h"
#include "TVQEnums.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"

#include <QCoreApplication>

namespace {

// Gives this code, which has no QObject, a tr() whose translations are looked up in the context
// DLXEDOBarQuantityWnd. Another context name would lose those translations.
struct BarQuantityTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXEDOBarQuantityWnd)
};

// The texts one row shows. Together they also form its key, so details that agree in all five
// share a row.
struct SummaryTexts
{
    QString type, barClass, level, diameter, joint;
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
    const DLXRebarCodeTexts codes;
    DLXRebarRows<SummaryTexts> rows;
    forEachRebarDetail(details, manager, [&](const DLXEdoBarDetail &bar) {
        // Format 'g' with 6 digits drops trailing zeros: 12.0 becomes "12" and 6.5 stays "6.5".
        // Diameters that differ only past the sixth significant digit fall into one row.
        const SummaryTexts texts{codes.type(bar.m_type), codes.barClass(bar.m_barLb),
                             QString::number(bar.m_level), QString::number(bar.m_barDiam, 'g', 6),
                             codes.joint(bar.m_jointType)};
        // The separator keeps neighbouring texts apart in the key: without it, level 1 with
        // diameter 12 and level 11 with diameter 2 would both read "112".
        rows.add(
            QStringList{texts.type, texts.barClass, texts.level, texts.diameter, texts.joint}.join(
                QLatin1Char(';')),
            texts, bar);
    });
    const QString unit = BarQuantityTexts::tr("kg");
    // The details have all been read by now, so an exception while adding them up comes before the
    // table is touched.
    writeInTransaction(m_model, [&] {
        m_table.clear();
        for (const auto &row : rows.rows()) {
            const TVQRecord record = m_table.newRecord();
            record.setAsString(QStringLiteral("BarType"), row.texts.type);
            record.setAsString(QStringLiteral("BarClasscition"), row.texts.barClass);
            record.setAsString(QStringLiteral("LeveL"), row.texts.level);
            record.setAsString(QStringLiteral("Diam"), row.texts.diameter);
            record.setAsFloat(QStringLiteral("Weight"), row.weight);
            record.setAsString(QStringLiteral("Unit"), unit);
            record.setAsInteger(QStringLiteral("JointNum"), row.joints);
            record.setAsString(QStringLiteral("JointType"), row.texts.joint);
            m_table.appendRecord(record);
        }
        // Runs once the rows are complete, so rounding applies to each row's total and not to the
        // single bars added to it.
        roundDecimalFields(m_table);
    });
}

void DLXBarSpecSummary::clear()
{
    writeInTransaction(m_model, [this] { m_table.clear(); });
}

// The diameter is compared as a whole while the other fields match on a part, so "12" does not
// bring up a diameter of "125".
QString DLXBarSpecSummary::searchFilter(const QString &text)
{
    return anyOf({containsFilter(QStringLiteral("BarClasscition"), text),
                  containsFilter(QStringLiteral("LeveL"), text),
                  equalsFilter(QStringLiteral("Diam"), text),
                  containsFilter(QStringLiteral("JointType"), text)});
}

void DLXBarSpecSummary::writeSheet(DLXQuantitySheet &sheet, const QString &filter) const
{
    sheet.setTitle(BarQuantityTexts::tr("Element Quantity"));
    sheet.setHeaders({BarQuantityTexts::tr("BarType"), BarQuantityTexts::tr("BarClasstion"),
                      BarQuantityTexts::tr("BarLevel"), BarQuantityTexts::tr("Diam"),
                      BarQuantityTexts::tr("Weight"), BarQuantityTexts::tr("Unit"),
                      BarQuantityTexts::tr("JoinCount"), BarQuantityTexts::tr("Joint")});
    const TVQRecordList records = m_table.selectRecords(filter);
    for (int i = 0; i < records.count(); ++i) {
        const TVQRecord record = records.record(i);
        // Record 0 goes to sheet row 2, record 1 to row 3; sheet columns count from 1.
        const int row = i + 2;
        sheet.setCell(row, 1, record.asString(QStringLiteral("BarType")));
        sheet.setCell(row, 2, record.asString(QStringLiteral("BarClasscition")));
        sheet.setCell(row, 3, record.asString(QStringLiteral("LeveL")));
        sheet.setCell(row, 4, record.asString(QStringLiteral("Diam")));
        // Weight and joint count go in as numbers, the other cells as text, the diameter included.
        sheet.setCell(row, 5, record.asFloat(QStringLiteral("Weight")));
        sheet.setCell(row, 6, record.asString(QStringLiteral("Unit")));
        sheet.setCell(row, 7, record.asInteger(QStringLiteral("JointNum")));
        sheet.setCell(row, 8, record.asString(QStringLiteral("JointType")));
    }
}
