#include "TVQPasteOperator.h"

#include "TVQDataSource.h"
#include "TVQDatabase.h"
#include "TVQException.h"
#include "TVQTable.h"
#include "TVQViewNode.h"
#include "XKQTr.h"

#include <QScopeGuard>

namespace {

const QString invalidData = QStringLiteral("Invalid Clipboard Data");

} // namespace

TVQPasteOperator::TVQPasteOperator()
    : m_executer(std::make_unique<TVQClipbrdExecuter>())
{
    m_executer->setClipbrdExecuteInsertHandler(this);
}

TVQPasteOperator::~TVQPasteOperator() = default;

bool TVQPasteOperator::accepts(TVQCustomRowNode *row, const TVQViewNode *node) const
{
    return node && m_executer->queryTableFormatName(row->index(), node->table());
}

TVQView TVQPasteOperator::pasteTargetView(TVQCustomRowNode *row) const
{
    if (!row || row->rowKind() != 0)
        raiseTVQException(tvqTr("The current node illegal"));
    const TVQViewNode *node = row->viewNode() ? row->viewNode() : dataSource()->viewNodeAt(0);
    if (!node)
        return {};
    if (accepts(row, node))
        return node->view();
    for (const TVQViewNode *detail : node->children()) {
        if (accepts(row, detail))
            return detail->view();
    }
    if (accepts(row, node->master()))
        return node->master()->view();
    return {};
}

QString TVQPasteOperator::pasteError(TVQCustomRowNode *row) const
{
    for (const TVQViewNode *node : dataSource()->viewNodeTree().nodes()) {
        const TVQDatabase database = node->table().database();
        if (m_executer->queryFormatName(row ? row->index() : -1,
                                        database.isEmpty() ? QString() : database.name(),
                                        node->table().tableName()))
            return node->view().isEmpty() ? invalidData : QString();
    }
    return invalidData;
}

bool TVQPasteOperator::canPaste(TVQCustomRowNode *row) const
{
    if (!row || row->rowKind() != 0)
        return false;
    bool can = pasteError(row).isEmpty();
    if (m_canPaste)
        m_canPaste->canPaste(row->index(), can);
    return can;
}

void TVQPasteOperator::checkPaste(TVQCustomRowNode *row) const
{
    raiseWhenNotEmpty(pasteError(row));
}

void TVQPasteOperator::paste(TVQCustomRowNode *row, bool before)
{
    if (!row || row->rowKind() != 0)
        raiseTVQException(tvqTr("The current node illegal"));
    TVQView target;
    if (row->index() < 0) {
        const TVQViewNode *first = dataSource()->viewNodeAt(0);
        target = first ? first->view() : TVQView();
    } else {
        checkPaste(row);
        target = pasteTargetView(row);
    }
    if (target.isEmpty())
        raiseTVQException(invalidData);
    const TVQViewNode *targetNode = dataSource()->viewNodeOfView(target);
    m_context.targetView = target;
    m_context.anchor = viewOfRow(row) == target ? row->record() : TVQRecord();
    m_context.before = before;
    m_context.parentKeyName = targetNode ? targetNode->parentKeyName() : QString();
    const auto clearContext = qScopeGuard([this] { m_context = Context(); });
    runEdit([&] { m_executer->paste(row->index(), target.table(), -1); });
    logCommand();
}

// Top records of the paste take the anchor's parent and follow each other after it; records
// under another pasted record are appended, the tree keeps them in place.
void TVQPasteOperator::executeInsert(TVQClipbrdRule *, TVQRecord record, TVQDataTransferContext *,
                                     bool &handled)
{
    const TVQTable table = record.table();
    const QString &parentKey = m_context.parentKeyName;
    const bool topRecord = parentKey.isEmpty() || record.isNull(parentKey);
    const TVQRecord anchor = m_context.anchor;
    if (m_beforeInsert)
        m_beforeInsert->beforeInsertEvent(record, dataSource()->rowNodeOfRecord(anchor));
    if (!topRecord || anchor.isEmpty()) {
        table.appendRecord(record);
    } else {
        if (!parentKey.isEmpty() && !anchor.isNull(parentKey))
            record.setValue(parentKey, anchor.value(parentKey));
        table.insertRecord(m_context.before ? anchor.recNo() : anchor.recNo() + 1, record);
        if (!m_context.before)
            m_context.anchor = record;
    }
    if (m_afterInsert)
        m_afterInsert->afterInsert(record);
    handled = true;
}
