/*
 * Checks rows and passes their records, with a clipboard rule, to an executer that does the
 * copying. copyError judges the rows alone and answers with a text; askCanCopy then lets the
 * receiver veto. The copy methods raise an exception on a bad row but do not ask the receiver, so
 * a caller that wants the veto to count asks canCopyRow or canCopyRows first.
 */
#include "TVQCopyOperator.h"

#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQException.h"
#include "TVQRecordList.h"
#include "XKQTr.h"

TVQCopyOperator::TVQCopyOperator()
    : m_executer(std::make_unique<TVQClipbrdExecuter>())
{}

TVQCopyOperator::~TVQCopyOperator() = default;

void TVQCopyOperator::setBeforeCopyToClipbrdEvent(ITVQBeforeCopyToClipbrdEvent *sink)
{
    m_executer->setBeforeCopyToClipbrdHandler(sink);
}

void TVQCopyOperator::setQueryClipbrdFmtStrEvent(ITVQQueryClipbrdFmtStrEvent *sink)
{
    m_executer->setQueryClipbrdFmtStrHandler(sink);
}

QString TVQCopyOperator::checkCurrentNode(const TVQCustomRowNode *row, const TVQClipbrdRule *)
{
    // Refuses a null row, the invisible root and a row whose kind is not 0; the rule plays no
    // part.
    return isRecordRow(row) ? QString() : QStringLiteral("The current node illegal");
}

QString TVQCopyOperator::copyError(const TVQCustomRowNodeVector &rows, const TVQClipbrdRule *rule)
{
    if (rows.isEmpty())
        return QStringLiteral("No Record Selected; Unable to Copy");
    for (const TVQCustomRowNode *row : rows) {
        const QString error = checkCurrentNode(row, rule);
        if (!error.isEmpty())
            return error;
    }
    return {};
}

bool TVQCopyOperator::askCanCopy(const TVQCustomRowNodeVector &rows, TVQClipbrdRule *rule) const
{
    bool can = true;
    // Without a receiver the answer stays true.
    if (m_canCopy)
        m_canCopy->canCopy(rows, rule, can);
    return can;
}

bool TVQCopyOperator::canCopyRow(TVQCustomRowNode *row, TVQClipbrdRule *rule) const
{
    return row && askCanCopy({row}, rule);
}

bool TVQCopyOperator::canCopyRows(const TVQCustomRowNodeVector &rows, TVQClipbrdRule *rule) const
{
    return copyError(rows, rule).isEmpty() && askCanCopy(rows, rule);
}

void TVQCopyOperator::checkCopy(const TVQCustomRowNodeVector &rows,
                                const TVQClipbrdRule *rule) const
{
    raiseWhenNotEmpty(copyError(rows, rule));
}

void TVQCopyOperator::copyRow(TVQCustomRowNode *row, TVQClipbrdRule *rule)
{
    checkRowNotNull(row);
    raiseWhenNotEmpty(checkCurrentNode(row, rule));
    m_executer->copyRecord(row->index(), row->record(), rule);
}

void TVQCopyOperator::copyRows(const TVQCustomRowNodeVector &rows, TVQClipbrdRule *rule)
{
    checkRowsNotNull(rows);
    // Also refuses an empty list, which makes the call of first() below valid.
    checkCopy(rows, rule);
    const TVQRecordList list = tvq::getEngine().createRecordList();
    for (const TVQCustomRowNode *row : rows)
        list.add(row->record());
    // One index stands for the whole list: rows at 4 and 2, given in that order, pass 4.
    m_executer->copyRecords(rows.first()->index(), list, rule);
}
