#include "TVQGridCopyAction.h"

#include "TVQDataSource.h"
#include "TVQTableView.h"
#include "XKQException.h"

TVQRecord TVQGridCopyAction::currentRecord() const
{
    const TVQDataSource *source = gridDataSource();
    return source ? source->currentRecord() : TVQRecord();
}

void TVQGridCopyAction::executeTarget()
{
    prepareOperator();
    if (!hasSelectedIndexes())
        return;
    if (textCopyUnlessSingleRow && !isSingleWholeRowSelected()) {
        gridView()->copy();
        return;
    }
    runOperatorEdit([this] {
        prepareRule(currentRecord());
        const TVQCustomRowNodeVector nodes = selectedRowNodes();
        if (!nodes.isEmpty())
            m_operator->copyRows(nodes, rule());
    });
}

TVQCustomRowNodeVector TVQGridCopyAction::rowsWithRule()
{
    const TVQCustomRowNodeVector nodes = selectedRowNodes();
    if (nodes.isEmpty())
        return nodes;
    // A rule that cannot be read leaves the action disabled; the copy itself reports it.
    try {
        ensureRule(currentRecord());
    } catch (const XKQException &) {
        return {};
    }
    return rule() ? nodes : TVQCustomRowNodeVector();
}

bool TVQGridCopyAction::calcEnabled()
{
    if (!TVQGridOperatorAction::calcEnabled() || selectedRowNodes().isEmpty())
        return false;
    if (!isSingleWholeRowSelected())
        return true;
    const TVQCustomRowNodeVector nodes = rowsWithRule();
    return !nodes.isEmpty() && m_operator->canCopyRows(nodes, rule());
}
