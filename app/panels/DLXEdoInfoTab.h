// The two quantity tabs of the information panel: the element quantities and the rebar details
// of a list of EDOs (and of their child EDOs), summed by each tab's first sum type.
#pragma once

#include "DLXBusinessManagerBase.h"
#include "DLXEdoDetails.h"

#include <QList>
#include <QTabWidget>

class DLXBarQuantityWidget;
class DLXModelElementQuantityWidget;
class DLXUIEventDispatcher;

class DLXEdoInfoTab : public QTabWidget, public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    DLXEdoInfoTab(QWidget *parent, DLXUIEventDispatcher *dispatcher);
    ~DLXEdoInfoTab() override;

    // Fetches the EDOs' details and hands them to both tabs; an empty list empties them. A
    // failing data proxy empties both tabs and throws on.
    void refresh(const QList<quint64> &edoIds);
    void setProject(DLXProject *project) override;

    DLXModelElementQuantityWidget *elementWidget() const { return m_elementWidget; }
    DLXBarQuantityWidget *barWidget() const { return m_barWidget; }
    // The details the tabs show; they belong to the tab.
    const EdoDetailMap &details() const { return m_details.map(); }

private:
    void showDetails();

    DLXModelElementQuantityWidget *m_elementWidget;
    DLXBarQuantityWidget *m_barWidget;
    DLXEdoDetails m_details;
};
