// The information panel: the quantities and rebar details of the 3D view's selection (bus id
// 1024). One EDO is shown alone; several only while "Summary Quantity" is ticked. Beside the
// tabs, "Element Quantities" and "Rebar Quantities" open the quantity windows over the whole
// selection.
#pragma once

#include "DLXBusinessManagerBase.h"

#include <QList>
#include <QWidget>

class DLXEdoInfoTab;
class DLXQuantityWindowActions;
class DLXUIEventDispatcher;
class QCheckBox;

class DLXEdoInfoWnd : public QWidget, public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    // Registers the panel for bus id 1024 with the dispatcher (when there is one).
    DLXEdoInfoWnd(QWidget *parent, DLXUIEventDispatcher *dispatcher);
    ~DLXEdoInfoWnd() override;

    void handleCommand(int commandId, std::vector<quint64> *params) override;
    void setProject(DLXProject *project) override;

    DLXEdoInfoTab *tabs() const { return m_tabs; }
    QCheckBox *summaryBox() const { return m_summary; }
    DLXQuantityWindowActions *quantityWindows() const { return m_quantityWindows; }

public slots:
    void IsSummaryChanged();

private:
    // A failing data proxy leaves empty tabs and one warning; the selection stays remembered.
    void showEdos(const QList<quint64> &edoIds);

    DLXEdoInfoTab *m_tabs;
    QCheckBox *m_summary;
    DLXQuantityWindowActions *m_quantityWindows;
    QList<quint64> m_selectedIds;
};
