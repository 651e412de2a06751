#include "TVQDataSourceOperator.h"

#include "ITVQDataSourceLogCommandEvent.h"
#include "TVQDataSource.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQViewNode.h"
#include "XKQTr.h"

#include <QSet>

TVQDataSourceOperator::TVQDataSourceOperator() = default;
TVQDataSourceOperator::~TVQDataSourceOperator() = default;

// Asked for every row of a subtree by the delete checks: the kind and the parent (the invisible
// root has none) tell it without fetching the record.
bool TVQDataSourceOperator::isRecordRow(const TVQCustomRowNode *row)
{
    return row && row->parent() && row->rowKind() == 0;
}

void TVQDataSourceOperator::checkRecordRow(const TVQCustomRowNode *row)
{
    if (!isRecordRow(row))
        raiseTVQException(TVQ::tr("The current node illegal"));
}

void TVQDataSourceOperator::checkRecordRows(const TVQCustomRowNodeVector &rows)
{
    for (const TVQCustomRowNode *row : rows)
        checkRecordRow(row);
}

void TVQDataSourceOperator::setDataSource(TVQDataSource *dataSource)
{
    m_dataSource = dataSource;
    collectModels();
}

// Every view node counts, the last one too: a model only it reaches must be undone as well.
void TVQDataSourceOperator::collectModels()
{
    m_models.clear();
    if (!m_dataSource)
        return;
    for (TVQViewNode *node : m_dataSource->viewNodeTree().nodes()) {
        const TVQTable table = node->table();
        if (table.isEmpty() || table.tableKind() == tvq::tkTempTable)
            continue;
        const TVQModel model = table.model();
        if (!model.isEmpty() && !m_models.contains(model))
            m_models.append(model);
    }
}

const QVector<TVQModel> &TVQDataSourceOperator::models()
{
    if (m_models.isEmpty())
        collectModels();
    return m_models;
}

TVQRecord TVQDataSourceOperator::recordOfRow(const TVQCustomRowNode *row)
{
    return row ? row->record() : TVQRecord();
}

TVQView TVQDataSourceOperator::viewOfRow(const TVQCustomRowNode *row)
{
    return row && row->viewNode() ? row->viewNode()->view() : TVQView();
}

QString TVQDataSourceOperator::keyNameOf(const TVQViewNode *node)
{
    return node->ownKeyName().isEmpty() ? node->table().tableSchema().primaryKeyFieldName()
                                        : node->ownKeyName();
}

TVQCustomRowNode *TVQDataSourceOperator::nextNonDescendant(const TVQCustomRowNode *row)
{
    TVQCustomRowNode *next = row->nextNode();
    while (next && next->level() > row->level())
        next = next->nextNode();
    return next;
}

namespace {

TVQCustomRowNode *brother(const TVQCustomRowNode *row,
                          TVQCustomRowNode *(TVQCustomRowNode::*step)() const)
{
    for (TVQCustomRowNode *node = (row->*step)(); node && node->level() >= row->level();
         node = (node->*step)()) {
        if (node->level() == row->level() && node->viewNode() == row->viewNode())
            return node;
    }
    return nullptr;
}

TVQCustomRowNode *childOfView(const TVQViewNode *view, const TVQCustomRowNode *row, bool last)
{
    const int count = row->childCount();
    for (int i = 0; i < count; ++i) {
        TVQCustomRowNode *child = row->childAt(last ? count - 1 - i : i);
        if (child->viewNode() == view)
            return child;
    }
    return nullptr;
}

} // namespace

TVQCustomRowNode *TVQDataSourceOperator::nextBrother(const TVQCustomRowNode *row)
{
    return brother(row, &TVQCustomRowNode::nextNode);
}

TVQCustomRowNode *TVQDataSourceOperator::priorBrother(const TVQCustomRowNode *row)
{
    return brother(row, &TVQCustomRowNode::priorNode);
}

TVQCustomRowNode *TVQDataSourceOperator::firstChildOfView(const TVQViewNode *view,
                                                          const TVQCustomRowNode *row)
{
    return childOfView(view, row, false);
}

TVQCustomRowNode *TVQDataSourceOperator::lastChildOfView(const TVQViewNode *view,
                                                         const TVQCustomRowNode *row)
{
    return childOfView(view, row, true);
}

QString TVQDataSourceOperator::orderField(const QString &orderFieldName)
{
    return orderFieldName.isEmpty() ? QStringLiteral("_SeqNo") : orderFieldName;
}

int TVQDataSourceOperator::recNo(const TVQCustomRowNode *row)
{
    return row->record().recNo();
}

void TVQDataSourceOperator::moveRecordTo(const TVQCustomRowNode *row, int position)
{
    row->record().table().moveRecord(recNo(row), position);
}

bool TVQDataSourceOperator::isLastRecord(const TVQCustomRowNode *row)
{
    return recNo(row) == row->record().table().recordCount() - 1;
}

TVQCustomRowNodeVector TVQDataSourceOperator::withDescendants(const TVQCustomRowNodeVector &rows,
                                                              bool cascade)
{
    TVQCustomRowNodeVector all;
    QSet<const TVQCustomRowNode *> listed;
    for (TVQCustomRowNode *row : rows) {
        if (!row || listed.contains(row))
            continue;
        all.append(row);
        listed.insert(row);
        if (!cascade)
            continue;
        const TVQCustomRowNode *end = nextNonDescendant(row);
        for (TVQCustomRowNode *node = row->nextNode(); node && node != end;
             node = node->nextNode()) {
            if (!listed.contains(node)) {
                all.append(node);
                listed.insert(node);
            }
        }
    }
    return all;
}

void TVQDataSourceOperator::raiseWhenNotEmpty(const QString &error)
{
    if (!error.isEmpty())
        raiseTVQException(error);
}

void TVQDataSourceOperator::beginBatch() const
{
    for (TVQViewNode *node : m_dataSource->viewNodeTree().nodes()) {
        if (node->table().statusLevel() == 2)
            node->table().model().beginBatch();
    }
}

// Tables outside the batch level announced nothing while the edit ran, so the rows are
// rebuilt once from scratch.
void TVQDataSourceOperator::endBatch() const
{
    bool rebuild = false;
    for (TVQViewNode *node : m_dataSource->viewNodeTree().nodes()) {
        if (node->table().statusLevel() == 2)
            node->table().model().endBatch();
        else
            rebuild = true;
    }
    if (!rebuild)
        return;
    m_dataSource->beginUpdate();
    m_dataSource->requestRefresh();
    m_dataSource->endUpdate();
}

QVector<TVQModel> TVQDataSourceOperator::operatingModels()
{
    QVector<TVQModel> list;
    for (const TVQModel &model : models()) {
        if (model.mode() == tvq::mmOperating)
            list.append(model);
    }
    return list;
}

// The data source's update bracket keeps its rows in place while the step reads them, and
// rebuilds them once at the end instead of after every change.
void TVQDataSourceOperator::runEdit(const std::function<void()> &step)
{
    const QVector<TVQModel> undoable = operatingModels();
    m_dataSource->beginUpdate();
    beginBatch();
    try {
        for (const TVQModel &model : undoable)
            model.beginOperation();
        try {
            step();
        } catch (...) {
            for (const TVQModel &model : undoable)
                model.cancelOperation();
            throw;
        }
        for (const TVQModel &model : undoable)
            model.endOperation();
    } catch (...) {
        closeBrackets();
        throw;
    }
    closeBrackets();
}

void TVQDataSourceOperator::runRowEdit(TVQCustomRowNode *row, const QString &error,
                                       const std::function<void()> &step)
{
    raiseWhenNotEmpty(error);
    const TVQRecord record = row->record();
    runEdit(step);
    if (!record.isDeleted())
        selectRecord(record);
    logCommand();
}

void TVQDataSourceOperator::closeBrackets() const
{
    try {
        endBatch();
    } catch (...) {
        m_dataSource->endUpdate();
        throw;
    }
    m_dataSource->endUpdate();
}

void TVQDataSourceOperator::logCommand()
{
    if (!m_logCommandSink || !m_dataSource)
        return;
    const TVQViewNode *first = m_dataSource->viewNodeAt(0);
    if (!first)
        return;
    const TVQCommand command = first->table().model().fetchCommand();
    if (!command.isEmpty())
        m_logCommandSink->logCommand(command);
}

void TVQDataSourceOperator::selectRecord(const TVQRecord &record) const
{
    m_dataSource->setCurrentRecord(record);
}
