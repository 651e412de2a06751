// Base of the windows that show one record grid laid out by a grid layout file: the grid view as
// central widget under a fixed tool bar, bound to the open project as a receiver of the UI bus.
// Subclasses put their entries on the tool bar, fill the data source and handle bus commands.
#pragma once

#include "DLXBusinessManagerBase.h"

#include <QMainWindow>
#include <QVector>

#include <array>

class DLXCustomTableView;
class QToolBar;
class TVQDataSourceOperatorAction;
class TVQGridDataSource;
class TVQGridDataSourceModel;

class DLXCustomTableWidget : public QMainWindow, public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    // The row actions that createRowActions knows, by kind.
    enum RowActionKind : qint32 {
        MoveUp,
        MoveDown,
        LevelUp,
        LevelDown,
        Insert,
        Delete,
        RowActionKindCount
    };

    // What the tool bar holds when the window is made.
    enum ToolBarStart {
        // Two separators that mark where the row actions and inserted entries go.
        RowActionSeparators,
        // Nothing: for windows with a tool bar of their own making, where inserted entries and
        // row actions are appended.
        EmptyToolBar
    };

    explicit DLXCustomTableWidget(const QString &gridName, QWidget *parent = nullptr);
    ~DLXCustomTableWidget() override;

    // Without a project the grid is closed and shows no views.
    void setProject(DLXProject *project) override;

    DLXCustomTableView *view() const { return m_view; }
    QToolBar *toolBar() const { return m_toolBar; }
    TVQGridDataSource *dataSource() const { return m_dataSource; }
    TVQGridDataSourceModel *model() const { return m_model; }

    // The kinds createRowActions builds, in tool-bar order; empty means the move and level
    // actions.
    QVector<qint32> &actionKinds() { return m_actionKinds; }
    // Builds each listed row action that does not exist yet, bound to the grid's data source;
    // kinds it does not know are skipped. Returns the number of kinds processed.
    int createRowActions();
    // Null until createRowActions built it.
    TVQDataSourceOperatorAction *rowAction(RowActionKind kind) const { return m_rowActions[kind]; }

    // Tool-bar entries of subclasses: the insert functions place them before the first
    // separator, the add functions at the end.
    void insertAction(QAction *action);
    void insertWidget(QWidget *widget);
    void insertSeparator();
    void addAction(QAction *action);
    void addWidget(QWidget *widget);
    void addSeparator();

protected:
    DLXCustomTableWidget(const QString &gridName, ToolBarStart start, QWidget *parent);

    // Shown as a window of its own, the grid closes on Escape as a dialog does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    DLXCustomTableView *m_view;
    std::array<TVQDataSourceOperatorAction *, RowActionKindCount> m_rowActions{};
    QToolBar *m_toolBar;
    TVQGridDataSource *m_dataSource;
    TVQGridDataSourceModel *m_model;
    QVector<qint32> m_actionKinds;
    QAction *m_firstSeparator = nullptr;
    QAction *m_secondSeparator = nullptr;
};
