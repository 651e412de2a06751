/*
 * Connects the tab's grid and sum type box to the element meterage. Each change runs with the grid
 * detached from its rows, and the columns are then set for the sum type in use.
 */
#include "DLXModelElementQuantityWidget.h"

#include "DLXProgressBar.h"

#include <memory>

// The labels follow the order of DLXElementMeterage::SumType, because the combo box index is
// passed on as the sum type.
DLXModelElementQuantityWidget::DLXModelElementQuantityWidget(QWidget *parent)
    : DLXModelMeterageBaseWidget(
          parent, QStringLiteral("ElementQuantity.TVF"),
          {tr("SumByElementType"), tr("SumBySement"), tr("SumByFloor"), tr("SumByProperty")}, false)
{
    bindDisplayTable(m_meterage.displayTable());
    // The base connects the combo box after filling it, so no signal has set up the first sum
    // type.
    onCurrentIndexChanged(sumType());
}

DLXModelElementQuantityWidget::~DLXModelElementQuantityWidget() = default;

void DLXModelElementQuantityWidget::calcQuantity(const EdoDetailMap &details,
                                                 const EdoDetailFilter &filter)
{
    std::unique_ptr<DLXProgressBar> progress;
    DLXElementMeterage::Progress step;
    if (details.size() > 1) {
        progress = std::make_unique<DLXProgressBar>(nullptr, 0, 30, 450, 30);
        progress->setProgressText(tr("calc Quantity"));
        progress->resetProgress(int(details.size()));
        progress->showProgress();
        // Holds a reference to the local progress pointer, so it must not be kept beyond this
        // call.
        step = [&progress](int done, int) { progress->step(done); };
    }
    withGridDetached([&] { m_meterage.rebuild(details, filter, project(), sumType(), step); });
    showColumnsExcept(DLXElementMeterage::hiddenColumns(sumType()));
}

void DLXModelElementQuantityWidget::projectChanged()
{
    withGridDetached([this] { m_meterage.projectChanged(sumType()); });
    showColumnsExcept(DLXElementMeterage::hiddenColumns(sumType()));
}

void DLXModelElementQuantityWidget::onCurrentIndexChanged(int sumType)
{
    withGridDetached([&] { m_meterage.sum(sumType); });
    showColumnsExcept(DLXElementMeterage::hiddenColumns(sumType));
}
