// The "ElementQuantity" tab of the element information panel: the quantities of the selected
// EDOs of every specialty but the rebar one, summed by element type, segment, floor or key
// properties.
#pragma once

#include "DLXElementMeterage.h"
#include "DLXModelMeterageBaseWidget.h"

class DLXModelElementQuantityWidget : public DLXModelMeterageBaseWidget
{
    Q_OBJECT
public:
    explicit DLXModelElementQuantityWidget(QWidget *parent = nullptr);
    ~DLXModelElementQuantityWidget() override;

    // Shows a progress window while more than one entry is handled. A failure leaves the
    // previous rows and goes on to the caller.
    void calcQuantity(const EdoDetailMap &details, const EdoDetailFilter &filter) override;
    // Also forgets the key properties of the previous project.
    void projectChanged() override;
    TVQTableView *tableView() const override { return gridView(); }

    const DLXElementMeterage &meterage() const { return m_meterage; }

public slots:
    void onCurrentIndexChanged(int sumType) override;

private:
    DLXElementMeterage m_meterage;
};
