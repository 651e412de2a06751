// A record action of a record table view: it works on the rows selected in the view, follows
// the view's data source and keeps away from header and total rows unless told otherwise.
#pragma once

#include "TVQAction.h"
#include "TVQTableView.h"

#include <QPointer>

class TVQGridAction : public TVQAction
{
    Q_OBJECT
public:
    using TVQAction::TVQAction;
    ~TVQGridAction() override;

    TVQTableView *gridView() const { return m_view; }
    // Observes the view's data source of the moment; the expressions are set afterwards (or
    // refreshControlStates called), handlers already made keep their data source.
    virtual void setGridView(TVQTableView *view);
    // The data source of the view's current model; null without a view.
    TVQDataSource *gridDataSource() const;
    TVQDataSource *dataSource() const override { return gridDataSource(); }

    bool calcEnabled() override;
    bool calcVisible() override;

    // Whether the action stays enabled, and visible, on a header or total row.
    bool enabledOnExpandRows = false;
    bool visibleOnExpandRows = true;

    // The record rows behind the selected cells, one per view row in selection order; without a
    // selection the current cell's row, whatever its kind.
    TVQCustomRowNodeVector selectedRowNodes() const;
    bool isSingleWholeRowSelected() const;
    bool hasSelectedIndexes() const;
    // All rows below the root of the view's data source; 0 without a view or while the data
    // source is not active.
    int descendantCount() const;
    // descendantCount() > 0, without counting them all.
    bool hasRows() const;

private:
    bool isActive() const;
    void detach();

    QPointer<TVQTableView> m_view;
    TVQDataSource *m_observedDataSource = nullptr;
};
