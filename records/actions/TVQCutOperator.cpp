/*
 * Joins a copy and a delete into one edit. Each check asks the delete operator first and the
 * inherited copy checks second; the cut then copies, deletes and reports the command once. Both
 * halves work on the same data source, which setDataSource hands to each.
 */
#include "TVQCutOperator.h"

#include "TVQException.h"
#include "XKQTr.h"

#include <QSet>

void TVQCutOperator::setDataSource(TVQDataSource *dataSource)
{
    TVQCopyOperator::setDataSource(dataSource);
    m_deleteOperator.setDataSource(dataSource);
}

QString TVQCutOperator::cutError(TVQCustomRowNode *row, const TVQClipbrdRule *rule) const
{
    // The delete's objection wins; the copy check runs only when there is none.
    const QString error = m_deleteOperator.deleteError(row, true);
    return error.isEmpty() ? checkCurrentNode(row, rule) : error;
}

QString TVQCutOperator::cutRowsError(const TVQCustomRowNodeVector &rows,
                                     const TVQClipbrdRule *rule) const
{
    const QString error = m_deleteOperator.deleteRowsError(rows, true, true);
    return error.isEmpty() ? copyError(rows, rule) : error;
}

bool TVQCutOperator::askCanCut(const TVQCustomRowNodeVector &rows, TVQClipbrdRule *rule) const
{
    bool can = true;
    if (m_canCut)
        m_canCut->canCut(rows, rule, can);
    return can;
}

bool TVQCutOperator::canCutRow(TVQCustomRowNode *row, TVQClipbrdRule *rule) const
{
    return cutError(row, rule).isEmpty() && askCanCut({row}, rule);
}

bool TVQCutOperator::canCutRows(const TVQCustomRowNodeVector &rows, TVQClipbrdRule *rule) const
{
    return cutRowsError(rows, rule).isEmpty() && askCanCut(rows, rule);
}

void TVQCutOperator::checkCutRow(TVQCustomRowNode *row, const TVQClipbrdRule *rule) const
{
    raiseWhenNotEmpty(cutError(row, rule));
}

void TVQCutOperator::checkCutRows(const TVQCustomRowNodeVector &rows,
                                  const TVQClipbrdRule *rule) const
{
    raiseWhenNotEmpty(cutRowsError(rows, rule));
}

// A cascade cut deletes the rows' subtrees, so the rows of the same view below them go to the
// clipboard too: the paste brings back what the cut removed. Details follow by the rule.
TVQCustomRowNodeVector TVQCutOperator::copiedRows(const TVQCustomRowNodeVector &rows, bool cascade)
{
    // The list must not be empty, since first() is read next: cutRow passes one row, and cutRows
    // comes here after copyError has refused an empty list.
    const QSet<TVQCustomRowNode *> picked(rows.begin(), rows.end());
    const TVQViewNode *view = rows.first()->viewNode();
    TVQCustomRowNodeVector copied;
    for (TVQCustomRowNode *row : withDescendants(rows, cascade)) {
        // With A picked, a cascade over its child B of the same view and a detail D of another
        // view gives A and B. D is added only if it was picked too.
        if (picked.contains(row) || (isRecordRow(row) && row->viewNode() == view))
            copied.append(row);
    }
    return copied;
}

void TVQCutOperator::cutRow(TVQCustomRowNode *row, TVQClipbrdRule *rule, bool cascade)
{
    checkRowNotNull(row);
    checkCutRow(row, rule);
    // The copy and the delete share one batch.
    runInBatch([&] {
        // The subtree is read here, while its rows still stand; the delete must stay second.
        copyRows(copiedRows({row}, cascade), rule);
        m_deleteOperator.deleteRow(row, cascade);
    });
    // Reached only when both halves succeeded, and after the batch has ended.
    logCommand();
}

void TVQCutOperator::cutRows(const TVQCustomRowNodeVector &rows, TVQClipbrdRule *rule, bool cascade)
{
    checkRowsNotNull(rows);
    checkCutRows(rows, rule);
    runInBatch([&] {
        copyRows(copiedRows(rows, cascade), rule);
        // The delete gets the rows as picked, not the longer copied list; the cascade flag tells
        // it about the subtrees.
        m_deleteOperator.deleteRows(rows, cascade, true);
    });
    logCommand();
}
