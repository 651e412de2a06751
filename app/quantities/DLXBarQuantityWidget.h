// The "BarQuantity" tab of the element information panel: the rebar of the selected EDOs of the
// rebar specialty, summed by diameter, grade, segment and diameter, or floor and diameter.
#pragma once

#include "DLXBarMeterage.h"
#include "DLXModelMeterageBaseWidget.h"

class DLXBarQuantityWidget : public DLXModelMeterageBaseWidget
{
    Q_OBJECT
public:
    explicit DLXBarQuantityWidget(QWidget *parent = nullptr);
    ~DLXBarQuantityWidget() override;

    // A failure leaves the previous rows, summed again, and goes on to the caller.
    void calcQuantity(const EdoDetailMap &details, const EdoDetailFilter &filter) override;
    void projectChanged() override;
    TVQTableView *tableView() const override { return gridView(); }

    const DLXBarMeterage &meterage() const { return m_meterage; }

public slots:
    void onCurrentIndexChanged(int sumType) override;
    // Writes the display rows to a workbook, in the sheet layout of the current sum type.
    void onExportExcel();

private:
    void resum();

    DLXBarMeterage m_meterage;
};
