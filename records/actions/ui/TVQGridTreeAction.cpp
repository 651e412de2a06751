/*
 * Runs an expand or collapse on the grid's table view and works out when that is allowed. The
 * direction is fixed at construction, while the mode is read on each run, so one instance can
 * switch between the current row and all rows.
 */
#include "TVQGridTreeAction.h"

#include "TVQTableView.h"

TVQGridTreeAction::TVQGridTreeAction(bool expanding, QObject *parent)
    : TVQGridAction(parent)
    , m_expanding(expanding)
{}

TVQGridTreeAction::TVQGridTreeAction(bool expanding, const QString &text, QObject *parent)
    : TVQGridAction(text, parent)
    , m_expanding(expanding)
{}

TVQGridTreeAction::TVQGridTreeAction(bool expanding, const QIcon &icon, const QString &text,
                                     QObject *parent)
    : TVQGridAction(icon, text, parent)
    , m_expanding(expanding)
{}

void TVQGridTreeAction::executeTarget()
{
    TVQTableView *view = gridView();
    if (!view)
        return;
    if (mode == CurrentRow) {
        // With no current row the index is invalid and its row is -1, so the run ends here without
        // touching the view.
        const int row = view->currentIndex().row();
        if (row < 0)
            return;
        if (m_expanding)
            view->expandRow(row, true);
        else
            view->collapseRow(row, true);
    } else if (mode == AllRows) {
        if (m_expanding)
            view->expandAll();
        else
            view->collapseAll();
    }
}

// Expanding asks only the expression, collapsing the whole grid rule: a collapse from a header
// or total row is refused like the edits.
bool TVQGridTreeAction::calcEnabled()
{
    const bool allowed = m_expanding ? handlerEnabled() : TVQGridAction::calcEnabled();
    // The mode plays no part in this answer, which is why executeTarget still checks for a current
    // row itself.
    return allowed && hasRows();
}
