/*
 * Copies the selection either as cell text through the view or as records through the copy
 * operator. executeTarget chooses by textCopyUnlessSingleRow and the shape of the selection; the
 * record way prepares the clipboard rule first and then hands over the selected nodes. calcEnabled
 * consults the rule and the operator only for a single whole row.
 */
#include "TVQGridCopyAction.h"

#include "TVQDataSource.h"
#include "TVQTableView.h"
#include "XKQException.h"

TVQGridCopyAction::TVQGridCopyAction(QObject *parent)
    : TVQGridOperatorAction(parent)
{
    // A virtual call from a constructor stops at this class, so a copy operator is made first even
    // for a cut action, which then replaces it.
    replaceOperator();
}

TVQGridCopyAction::TVQGridCopyAction(const QString &text, QObject *parent)
    : TVQGridOperatorAction(text, parent)
{
    replaceOperator();
}

TVQGridCopyAction::TVQGridCopyAction(const QIcon &icon, const QString &text, QObject *parent)
    : TVQGridOperatorAction(icon, text, parent)
{
    replaceOperator();
}

std::unique_ptr<TVQCopyOperator> TVQGridCopyAction::createOperator()
{
    return std::make_unique<TVQCopyOperator>();
}

void TVQGridCopyAction::initOperator()
{
    TVQCopyAction::connectCopySinks(*m_operator, this);
    setRuleIsFile(1);
    setDefaultRuleAllowed(true);
    textCopyUnlessSingleRow = true;
    dropRule();
}

void TVQGridCopyAction::replaceOperator()
{
    // The previous operator is destroyed here, so pointers obtained from editOperator() before are
    // no longer valid. The new one gets its data source from prepareOperator.
    m_operator = createOperator();
    initOperator();
}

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
            m_operator->copyRows(nodes, clipbrdRule());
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
    // A non-empty result therefore also means that clipbrdRule() is set, and callers need only the
    // one test.
    return clipbrdRule() ? nodes : TVQCustomRowNodeVector();
}

bool TVQGridCopyAction::calcEnabled()
{
    if (!TVQGridOperatorAction::calcEnabled() || selectedRowNodes().isEmpty())
        return false;
    if (!isSingleWholeRowSelected())
        return true;
    const TVQCustomRowNodeVector nodes = rowsWithRule();
    return !nodes.isEmpty() && m_operator->canCopyRows(nodes, clipbrdRule());
}
