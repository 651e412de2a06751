/*
 * Ties the rebar meterage to the grid of its tab. New details and a changed project first change
 * the detail rows, then go through resum into onCurrentIndexChanged, the step a newly chosen sum
 * type also takes. That step fills the display table bound in the constructor, sorts the grid and
 * then sets the columns shown.
 */
#include "DLXBarQuantityWidget.h"

#include "CorvaneHeaderView.h"
#include "DLXQuantityExcelExport.h"
#include "TVQGridDataSource.h"
#include "TVQTableView.h"

DLXBarQuantityWidget::DLXBarQuantityWidget(QWidget *parent)
    : DLXModelMeterageBaseWidget(
          parent, QStringLiteral("BarQuantity.TVF"),
          {tr("SumByDiam"), tr("SumByLevel"), tr("SumBySegmentDiam"), tr("SumByFloorDiam")}, true)
{
    bindDisplayTable(m_meterage.displayTable());
    onCurrentIndexChanged(sumType());
}

DLXBarQuantityWidget::~DLXBarQuantityWidget() = default;

void DLXBarQuantityWidget::calcQuantity(const EdoDetailMap &details, const EdoDetailFilter &filter)
{
    try {
        m_meterage.rebuild(details, filter, project());
    } catch (...) {
        resum();
        throw;
    }
    resum();
}

void DLXBarQuantityWidget::projectChanged()
{
    m_meterage.clear();
    resum();
}

void DLXBarQuantityWidget::resum()
{
    onCurrentIndexChanged(sumType());
}

void DLXBarQuantityWidget::onCurrentIndexChanged(int sumType)
{
    // An index out of range, such as -1, leaves the rows, the sorting and the columns as they are.
    if (sumType < 0 || sumType >= DLXBarMeterage::SumTypeCount)
        return;
    withGridDetached([&] { m_meterage.sum(sumType); });
    // One reorder of the grid for all sort columns, in the order sorting by each gives.
    const QList<int> columns = DLXBarMeterage::sortColumns(sumType);
    // The sort direction comes from the header's indicator and holds for every sort column alike.
    if (!columns.isEmpty() && tableView()->model())
        dataSource()->sortByColumns(columns.toVector(),
                                    tableView()->horizontalHeader()->sortIndicatorOrder() ==
                                        Qt::AscendingOrder);
    showColumnsExcept(DLXBarMeterage::hiddenColumns(sumType));
}

void DLXBarQuantityWidget::onExportExcel()
{
    exportQuantitySheet(
        this, [this](DLXQuantitySheet &sheet) { m_meterage.writeSheet(sheet, sumType()); });
}
