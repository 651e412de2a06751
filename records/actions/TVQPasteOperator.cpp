#include "TVQPasteOperator.h"

#include "TVQDataSource.h"
#include "TVQDatabase.h"
#include "TVQException.h"
#include "TVQRowNode.h"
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
        raiseTVQException(TVQ::tr("The current node illegal"));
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

// The first view node whose table the clipboard takes answers: an insert into its view must be
// allowed at the row.
QString TVQPasteOperator::pasteError(TVQCustomRowNode *row) const
{
    for (const TVQViewNode *node : dataSource()->viewNodeTree().nodes()) {
        const TVQDatabase database = node->table().database();
        if (!m_executer->queryFormatName(row ? row->index() : -1,
                                         database.isEmpty() ? QString() : database.name(),
                                         node->table().tableName()))
            continue;
        const TVQView view = node->view();
        return view.isEmpty() ? invalidData : insertError(view, row, -1, true, true);
    }
    return invalidData;
}

bool TVQPasteOperator::canPaste(TVQCustomRowNode *row) const
{
    if (!row)
        return false;
    bool can = pasteError(row).isEmpty();
    if (m_canPaste)
        m_canPaste->canPaste(row->index(), can);
    // The owner is asked about a header or total row too, but the paste refuses it whatever
    // the answer.
    return can && row->rowKind() == 0;
}

void TVQPasteOperator::checkPaste(TVQCustomRowNode *row) const
{
    raiseWhenNotEmpty(pasteError(row));
}

void TVQPasteOperator::paste(TVQCustomRowNode *row, bool before, const QString &orderFieldName)
{
    if (!row || row->rowKind() != 0)
        raiseTVQException(TVQ::tr("The current node illegal"));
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
    m_context.targetView = target;
    m_context.row = row;
    m_context.anchor = isRecordRow(row) ? row->record() : TVQRecord();
    m_context.before = before;
    m_context.parentKeyIndex = foreignKeyIndexTo(target, target.table().tableName());
    m_context.orderFieldName = orderFieldName;
    const auto clearContext = qScopeGuard([this] { m_context = Context(); });
    runEdit([&] {
        runWithOrdersDeferred([&] { m_executer->paste(row->index(), target.table(), -1); });
    });
    logCommand();
}

// The parent of the rows the pasted top records get when the rows show the paste: they are
// brothers, under the row pasted at when they go to its detail view, else beside it.
TVQCustomRowNode *TVQPasteOperator::parentOfPastedRows() const
{
    TVQCustomRowNode *row = m_context.row;
    if (row->viewNode() && isDetailViewOf(row->viewNode(), m_context.targetView))
        return row;
    return row->parent() ? row->parent() : dataSource()->rootNode();
}

// A record whose key to its own table is set is a child of another pasted record and is
// appended, whatever key the view builds its tree by. A top record is inserted at the anchor's
// row; after the row, each top record becomes the anchor of the next, so they keep their order.
// The rows show the paste only when it ends, so a pasted anchor has no row yet: the record is
// checked at a row standing in for the anchor's and goes next to it as an insert at its row
// would.
void TVQPasteOperator::executeInsert(TVQClipbrdRule *, TVQRecord record, TVQDataTransferContext *,
                                     bool &handled)
{
    const int parentKey = m_context.parentKeyIndex;
    if (parentKey >= 0 && !record.isNullAt(parentKey)) {
        record.table().appendRecord(record);
        handled = true;
        return;
    }
    const TVQView &view = m_context.targetView;
    const TVQRecord anchor = m_context.anchor;
    TVQCustomRowNode *row = anchor.isEmpty() ? nullptr : dataSource()->rowNodeOfRecord(anchor);
    if (row || anchor.isEmpty()) {
        checkInsertRecord(view, row, -1, m_context.before, true);
        placeAtRow(view, row, record, m_context.before, true, -1, m_context.orderFieldName);
    } else {
        TVQRowNode anchorRow(parentOfPastedRows(), viewNodeOf(view), anchor);
        checkInsertRecord(view, &anchorRow, -1, m_context.before, true);
        insertNextTo(view, m_context.row, anchor, -1, false, record, m_context.orderFieldName);
    }
    sendAfterInsert(record);
    if (!m_context.before)
        m_context.anchor = record;
    handled = true;
}
