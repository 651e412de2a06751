// The rebar quantity window of a set of EDOs: the rebar of the rebar specialty's EDOs summed by
// rebar type, classification, grade, diameter and joint type, with a search and an export of
// the rows shown. A host fills it with the detail map the element information panel builds.
#pragma once

#include "DLXBarSpecSummary.h"
#include "DLXEdoDetailMap.h"
#include "DLXQuantityWindow.h"

class DLXEDOBarQuantityWnd : public DLXQuantityWindow
{
    Q_OBJECT
public:
    explicit DLXEDOBarQuantityWnd(QWidget *parent = nullptr);
    ~DLXEDOBarQuantityWnd() override;

    // Refills the rows; the current filter stays in force.
    void loadBarDetails(const EdoDetailMap &details);

    const DLXBarSpecSummary &summary() const { return m_summary; }

public slots:
    // Shows the rows whose classification, grade or joint type contains the text, or whose
    // diameter is the text.
    void onFilter() override;

protected:
    void clearRows() override;
    void writeSheet(DLXQuantitySheet &sheet, const QString &filter) const override;

private:
    DLXBarSpecSummary m_summary;
};
