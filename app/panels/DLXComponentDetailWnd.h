// One component on its own: the EDO selected alone in the 3D view (bus id 1024) with its child
// EDOs, in a small viewer with select, navigate and pan buttons; the left dock "Component"
// lists the children by their element's name, a check box each to show or hide it, a click
// selecting it in the viewer; the right dock "Property" shows the properties of the part last
// selected or deselected. Rows of selected parts are green. Bus commands reload the window
// only while its refreshing is on (its creator turns it on while the window is visible).
#pragma once

#include "DLXBusinessManagerBase.h"

#include <QMainWindow>

class DLXEdoPropertyPanel;
class DLXSimpleViewer;
class QAction;
class QModelIndex;
class QStandardItemModel;
class QTableView;

class DLXComponentDetailWnd : public QMainWindow, public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    explicit DLXComponentDetailWnd(QWidget *parent = nullptr);
    ~DLXComponentDetailWnd() override;

    // The window constructed last, while it lives.
    static DLXComponentDetailWnd *instance;

    void handleCommand(int commandId, std::vector<quint64> *params) override;
    // Rebuilds the rows and the viewer for the component named last (while refreshing is on).
    void reloadComponent();
    // Hands the window's project to the viewer and the property panel.
    void applyProject();

    DLXEdoPropertyPanel *propertyPanel() const { return m_propertyPanel; }
    DLXSimpleViewer *simpleViewer() const { return m_viewer; }
    QTableView *componentTable() const { return m_table; }
    QStandardItemModel *componentModel() const { return m_model; }
    quint64 componentEdoId() const { return m_componentEdoId; }
    QAction *selectAction() const { return m_selectAction; }
    QAction *navigationAction() const { return m_navigationAction; }
    QAction *panAction() const { return m_panAction; }

    // Paints the rows of the id (green when selected, white when not) and shows its properties.
    static void selectionCallback(quint64 edoId, bool selected);

public slots:
    void SetRefreshFlag(bool on);
    void slotSelect();
    void slotNavigate();
    void slotPan();
    void slotClicked(const QModelIndex &index);

private:
    void checkMode(QAction *mode);
    QString elementName(quint64 elementId) const;

    DLXSimpleViewer *m_viewer;
    QTableView *m_table;
    DLXEdoPropertyPanel *m_propertyPanel;
    QStandardItemModel *m_model; // owned: it has no parent object
    QAction *m_selectAction;
    QAction *m_navigationAction;
    QAction *m_panAction;
    bool m_refresh = false;
    int m_lastClickedRow = -1;
    quint64 m_componentEdoId = 0;
};
