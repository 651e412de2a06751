// The actions that open the element and rebar quantity windows over the 3D view's selection:
// "Element Quantities" and "Rebar Quantities". Each window is made on first use as a window of
// its own, and filled again with the selection's details at every opening.
#pragma once

#include <QList>
#include <QObject>

class DLXEDOBarQuantityWnd;
class DLXEDOElementQuantityWnd;
class DLXProject;
class DLXQuantityWindow;
class QAction;
class QWidget;

class DLXQuantityWindowActions : public QObject
{
    Q_OBJECT
public:
    // The windows belong to owner.
    explicit DLXQuantityWindowActions(QWidget *owner);
    ~DLXQuantityWindowActions() override;

    // Another project empties the windows (without one they close) and forgets the selection.
    void setProject(DLXProject *project);
    void setSelection(const QList<quint64> &edoIds);

    QAction *elementAction() const { return m_elementAction; }
    QAction *rebarAction() const { return m_rebarAction; }
    // Null until first opened.
    DLXEDOElementQuantityWnd *elementWindow() const { return m_elementWindow; }
    DLXEDOBarQuantityWnd *rebarWindow() const { return m_rebarWindow; }

public slots:
    void openElementQuantities();
    void openRebarQuantities();

private:
    void updateActions();
    // Fills the window through fill with the selection's details and shows it. A failing
    // data proxy is told to the user; the window keeps its rows.
    template<typename Window, typename Fill>
    void open(Window *&window, const QAction *action, Fill fill);

    QWidget *m_owner;
    QAction *m_elementAction;
    QAction *m_rebarAction;
    DLXEDOElementQuantityWnd *m_elementWindow = nullptr;
    DLXEDOBarQuantityWnd *m_rebarWindow = nullptr;
    DLXProject *m_project = nullptr;
    QList<quint64> m_selection;
};
