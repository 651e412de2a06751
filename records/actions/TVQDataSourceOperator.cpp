/*
 * Gives the edit operators their common ground: walks over the data source's rows by view and
 * level, lookups of keys and positions, and the brackets around an edit. runRowEdit raises a given
 * error, lets runEdit do the step, then selects the record and logs the command. runEdit opens the
 * data source's update, the batches and the model operations in that order and closes them in
 * reverse. The row walks rely on tree order: a row's descendants follow it directly, up to the
 * first row whose level is not higher than its own.
 */
#include "TVQDataSourceOperator.h"

#include "ITVQDataSourceLogCommandEvent.h"
#include "TVQDataSource.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQFieldSchemas.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQIndex.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQViewNode.h"
#include "TVQViewNodeTree.h"
#include "XKQTr.h"

#include <QSet>

namespace {

bool hasView(const TVQCustomRowNode *row, const TVQView &view)
{
    // Compares views, not view nodes, so rows of two view nodes that show the same view both
    // match. A row without a view node matches none.
    return row && row->viewNode() && row->viewNode()->view() == view;
}

// The nearest row of the view at the row's level, walking by step; the walk gives up at the
// first row above the row's level (the row's parent's border).
TVQCustomRowNode *brother(const TVQView &view, const TVQCustomRowNode *row,
                          TVQCustomRowNode *(TVQCustomRowNode::*step)() const)
{
    // From a row at level 2 with levels 3, 2 and 1 ahead, the 3 is passed over, the 2 is taken if
    // its view matches, and otherwise the 1 ends the walk.
    for (TVQCustomRowNode *node = (row->*step)(); node && node->level() >= row->level();
         node = (node->*step)()) {
        if (node->level() == row->level() && hasView(node, view))
            return node;
    }
    return nullptr;
}

TVQCustomRowNode *nodeOfView(const TVQView &view, const TVQCustomRowNode *row,
                             TVQCustomRowNode *(TVQCustomRowNode::*step)() const)
{
    // Levels do not matter here, unlike in brother: the match may be a child, a parent or a row
    // under another parent.
    for (TVQCustomRowNode *node = (row->*step)(); node; node = (node->*step)()) {
        if (hasView(node, view))
            return node;
    }
    return nullptr;
}

TVQCustomRowNode *childOfView(const TVQView &view, const TVQCustomRowNode *row, bool last)
{
    const int count = row->childCount();
    for (int i = 0; i < count; ++i) {
        // Counting from the end makes the first match the last child: with 3 children, i = 0 reads
        // child 2.
        TVQCustomRowNode *child = row->childAt(last ? count - 1 - i : i);
        if (hasView(child, view))
            return child;
    }
    return nullptr;
}

void appendDescendantsOfView(const TVQView &view, const TVQCustomRowNode *row,
                             TVQCustomRowNodeVector &list)
{
    for (int i = 0; i < row->childCount(); ++i) {
        TVQCustomRowNode *child = row->childAt(i);
        // Skips the child's whole subtree too, so a row of the view that hangs below a row of
        // another view is not listed.
        if (!hasView(child, view))
            continue;
        list.append(child);
        appendDescendantsOfView(view, child, list);
    }
}

bool isFirstTopRow(const TVQCustomRowNode *row)
{
    return row->isTopLevel() && row->index() == 0;
}

} // namespace

TVQDataSourceOperator::TVQDataSourceOperator() = default;
TVQDataSourceOperator::~TVQDataSourceOperator() = default;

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
        // Temporary tables answer with an empty model and so take no part in operations. Several
        // view nodes can share a model, which is listed once so that its operation is opened once.
        const TVQModel model = modelOfView(node->view());
        if (!model.isEmpty() && !m_models.contains(model))
            m_models.append(model);
    }
}

const QVector<TVQModel> &TVQDataSourceOperator::models()
{
    // An empty list is collected again on the next call, so models that appear after setDataSource
    // can still be found. A filled list stays until collectModels runs again.
    if (m_models.isEmpty())
        collectModels();
    return m_models;
}

void TVQDataSourceOperator::beginOperation()
{
    for (const TVQModel &model : models()) {
        if (model.mode() == tvq::mmOperating)
            model.beginOperation();
    }
}

void TVQDataSourceOperator::endOperation()
{
    // Reads the list directly instead of through models(), so that it closes exactly the list
    // beginOperation went through and never collects a new one.
    for (const TVQModel &model : qAsConst(m_models)) {
        if (model.mode() == tvq::mmOperating)
            model.endOperation();
    }
}

void TVQDataSourceOperator::cancelOperation()
{
    for (const TVQModel &model : qAsConst(m_models)) {
        if (model.mode() == tvq::mmOperating)
            model.cancelOperation();
    }
}

void TVQDataSourceOperator::beginBatch() const
{
    if (!m_dataSource)
        return;
    for (TVQViewNode *node : m_dataSource->viewNodeTree().nodes()) {
        // Goes by view node, not by model: two nodes on one model begin two batches. endBatch
        // walks the nodes with the same test to end as many, which needs the status levels to be
        // the same at both ends.
        if (node->table().statusLevel() == 2)
            node->table().model().beginBatch();
    }
}

void TVQDataSourceOperator::endBatch() const
{
    if (!m_dataSource)
        return;
    // Tables outside status level 2 get no batch, so one of them is enough to ask the data source
    // for a refresh, made once after the loop.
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

void TVQDataSourceOperator::logCommand()
{
    // Without a receiver the command is not even fetched from the model.
    if (!m_logCommandSink || !m_dataSource)
        return;
    const TVQViewNode *first = m_dataSource->viewNodeAt(0);
    if (!first)
        return;
    // Only the first view node's model is asked, also when the edit touched several models.
    const TVQCommand command = first->table().model().fetchCommand();
    if (!command.isEmpty())
        m_logCommandSink->logCommand(command);
}

TVQRecord TVQDataSourceOperator::recordOfRow(const TVQCustomRowNode *row)
{
    return row ? row->record() : TVQRecord();
}

TVQView TVQDataSourceOperator::viewOfRow(const TVQCustomRowNode *row)
{
    return row && row->viewNode() ? row->viewNode()->view() : TVQView();
}

TVQViewNode *TVQDataSourceOperator::viewNodeOf(const TVQView &view) const
{
    return m_dataSource && !view.isEmpty() ? m_dataSource->viewNodeOfView(view) : nullptr;
}

int TVQDataSourceOperator::parentKeyIndexOfView(const TVQView &view) const
{
    const TVQViewNode *node = viewNodeOf(view);
    // Gives -1 for a view the data source does not show, which callers can test like a missing
    // field.
    return node ? node->parentKeyField() : -1;
}

bool TVQDataSourceOperator::hasParentKey(const TVQViewNode *node)
{
    return node && node->parentKeyField() >= 0;
}

TVQModel TVQDataSourceOperator::modelOfView(const TVQView &view)
{
    if (view.isEmpty())
        return {};
    const TVQTable table = view.table();
    // The empty model given for a temporary table is what keeps it out of collectModels.
    if (table.isEmpty() || table.tableKind() == tvq::tkTempTable)
        return {};
    return table.model();
}

bool TVQDataSourceOperator::isMasterViewOf(const TVQView &view, const TVQViewNode *node)
{
    return node && node->master() && node->master()->view() == view;
}

bool TVQDataSourceOperator::isDetailViewOf(const TVQViewNode *node, const TVQView &view)
{
    if (!node)
        return false;
    for (const TVQViewNode *detail : node->children()) {
        if (detail->view() == view)
            return true;
    }
    return false;
}

// Brothers share their master; top-level view nodes are brothers of each other.
bool TVQDataSourceOperator::isBrotherViewOf(const TVQViewNode *node, const TVQView &view)
{
    if (!node)
        return false;
    const QVector<TVQViewNode *> &brothers =
        node->master() ? node->master()->children() : node->tree()->topLevelNodes();
    // The node itself is left out, but another brother node that shows the same view does count.
    for (const TVQViewNode *brother : brothers) {
        if (brother != node && brother->view() == view)
            return true;
    }
    return false;
}

int TVQDataSourceOperator::foreignKeyIndexTo(const TVQView &view, const QString &masterTableName)
{
    if (view.isEmpty())
        return -1;
    const TVQTableSchema schema = view.table().tableSchema();
    const TVQForeignKeyFieldSchema key = schema.foreignKeyTo(masterTableName);
    // The index is the field's place in the view's own table schema; -1 means there is no foreign
    // key to that master.
    return key.isEmpty() ? -1 : schema.fieldSchemas().indexOf(key.fieldName());
}

int TVQDataSourceOperator::insertPosition(const TVQView &view, const TVQRecord &record,
                                          bool before) const
{
    // A view of the whole table takes the record's number as its position; otherwise the view is
    // searched. For a record at 4, before gives 4 and after gives 5. A record that is not found
    // gives -1, never 0.
    const int index = !view.wholeTable().isEmpty() ? record.recNo() : view.indexOf(record);
    if (index < 0)
        return -1;
    return before ? index : index + 1;
}

TVQRecord TVQDataSourceOperator::masterRecordOf(const TVQView &masterView,
                                                const TVQCustomRowNode *row) const
{
    if (!row || !row->viewNode() || masterView.isEmpty())
        return {};
    const int key = row->viewNode()->detailKeyField();
    const TVQRecord record = row->record();
    // A detail without a key field, a record or a key value has no master, so the index is not
    // searched.
    if (key < 0 || record.isEmpty() || record.isNullAt(key))
        return {};
    const TVQIndex index = masterView.table().keyIndex();
    return index.isEmpty() ? TVQRecord() : index.findRecord(record.valueAt(key));
}

TVQCustomRowNode *TVQDataSourceOperator::firstChildOfView(const TVQView &view,
                                                          const TVQCustomRowNode *row)
{
    return childOfView(view, row, false);
}

bool TVQDataSourceOperator::hasChildOfView(const TVQView &view, const TVQCustomRowNode *row)
{
    return firstChildOfView(view, row) != nullptr;
}

TVQCustomRowNode *TVQDataSourceOperator::lastChildOfView(const TVQView &view,
                                                         const TVQCustomRowNode *row)
{
    return childOfView(view, row, true);
}

TVQCustomRowNodeVector TVQDataSourceOperator::childrenOfView(const TVQView &view,
                                                             const TVQCustomRowNode *row)
{
    TVQCustomRowNodeVector children;
    for (int i = 0; i < row->childCount(); ++i) {
        if (hasView(row->childAt(i), view))
            children.append(row->childAt(i));
    }
    return children;
}

TVQCustomRowNode *TVQDataSourceOperator::parentOfView(const TVQView &view,
                                                      const TVQCustomRowNode *row)
{
    TVQCustomRowNode *parent = row->parent();
    return hasView(parent, view) ? parent : nullptr;
}

TVQCustomRowNode *TVQDataSourceOperator::nextBrother(const TVQView &view,
                                                     const TVQCustomRowNode *row)
{
    return brother(view, row, &TVQCustomRowNode::nextNode);
}

TVQCustomRowNode *TVQDataSourceOperator::priorBrother(const TVQView &view,
                                                      const TVQCustomRowNode *row)
{
    return brother(view, row, &TVQCustomRowNode::priorNode);
}

TVQCustomRowNode *TVQDataSourceOperator::nextNodeOfView(const TVQView &view,
                                                        const TVQCustomRowNode *row)
{
    return row ? nodeOfView(view, row, &TVQCustomRowNode::nextNode) : nullptr;
}

TVQCustomRowNode *TVQDataSourceOperator::priorNodeOfView(const TVQView &view,
                                                         const TVQCustomRowNode *row)
{
    return row ? nodeOfView(view, row, &TVQCustomRowNode::priorNode) : nullptr;
}

TVQCustomRowNode *TVQDataSourceOperator::priorNodeOfViewBefore(const TVQView &view,
                                                               const TVQCustomRowNode *row)
{
    // The first top-level row is answered without a walk; any other row goes through the usual
    // search.
    return !row || isFirstTopRow(row) ? nullptr : priorNodeOfView(view, row);
}

TVQCustomRowNode *TVQDataSourceOperator::priorRowAtLevel(const TVQCustomRowNode *row, int level)
{
    const TVQView view = viewOfRow(row);
    // Compares the record's level, not the row node's. No parent's border stops this walk, so the
    // row found may belong to another parent.
    for (TVQCustomRowNode *node = row->priorNode(); node; node = node->priorNode()) {
        if (hasView(node, view) && node->record().level() == level)
            return node;
    }
    return nullptr;
}

TVQCustomRowNode *TVQDataSourceOperator::nextNonDescendant(const TVQCustomRowNode *row)
{
    TVQCustomRowNode *next = row->nextNode();
    // For levels 1, 2, 3, 1 and a start at the first row, the answer is the last row. It is null
    // when the subtree reaches the end of the rows.
    while (next && next->level() > row->level())
        next = next->nextNode();
    return next;
}

int TVQDataSourceOperator::maxSubtreeLevel(const TVQCustomRowNode *row)
{
    // By view, not view node: a view shown by two node definitions counts in both.
    const TVQView view = viewOfRow(row);
    // The starting value covers a row with nothing of its view below it. The node's level limits
    // the walk, while the record's level is what is measured.
    int deepest = row->record().level();
    for (const TVQCustomRowNode *node = row->nextNode(); node && node->level() > row->level();
         node = node->nextNode()) {
        if (hasView(node, view))
            deepest = qMax(deepest, node->record().level());
    }
    return deepest;
}

TVQCustomRowNodeVector TVQDataSourceOperator::brothersFrom(TVQCustomRowNode *row, bool includeRow)
{
    TVQCustomRowNodeVector brothers;
    if (includeRow)
        brothers.append(row);
    const TVQView view = viewOfRow(row);
    // Each search starts from the brother just found, so the list holds only later rows, in row
    // order, and ends at the parent's border.
    for (TVQCustomRowNode *next = nextBrother(view, row); next; next = nextBrother(view, next))
        brothers.append(next);
    return brothers;
}

TVQCustomRowNodeVector TVQDataSourceOperator::descendants(const TVQCustomRowNode *row)
{
    TVQCustomRowNodeVector list;
    // Takes rows of every view, unlike descendantsOfView, and leaves out the row itself.
    for (TVQCustomRowNode *node = row->nextNode(); node && node->level() > row->level();
         node = node->nextNode())
        list.append(node);
    return list;
}

TVQCustomRowNodeVector TVQDataSourceOperator::descendantsOfView(const TVQView &view,
                                                                const TVQCustomRowNode *row)
{
    TVQCustomRowNodeVector list;
    appendDescendantsOfView(view, row, list);
    return list;
}

TVQCustomRowNodeVector TVQDataSourceOperator::withDescendants(const TVQCustomRowNodeVector &rows,
                                                              bool cascade)
{
    TVQCustomRowNodeVector all;
    // Keeps each row to one entry when picked rows overlap. If A has children B and C, a cascade
    // over A and B gives A, B, C, and over B and A gives B, A, C.
    QSet<const TVQCustomRowNode *> listed;
    const auto add = [&](TVQCustomRowNode *node) {
        if (!listed.contains(node)) {
            all.append(node);
            listed.insert(node);
        }
    };
    for (TVQCustomRowNode *row : rows) {
        if (!row) {
            // A null keeps its place in the list instead of being dropped, so a later check can
            // still see it.
            all.append(row);
            continue;
        }
        // Under a cascade, a row that is already listed has its whole subtree listed as well, so
        // nothing is lost by moving on.
        if (listed.contains(row))
            continue;
        add(row);
        if (!cascade)
            continue;
        for (TVQCustomRowNode *node : descendants(row))
            add(node);
    }
    return all;
}

TVQCustomRowNodeVector TVQDataSourceOperator::brothersWithDescendants(TVQCustomRowNode *row,
                                                                      bool includeRow)
{
    const TVQView view = viewOfRow(row);
    TVQCustomRowNodeVector list;
    for (TVQCustomRowNode *brother : brothersFrom(row, includeRow)) {
        // Each brother is followed directly by its own subtree, parents before children.
        list.append(brother);
        appendDescendantsOfView(view, brother, list);
    }
    return list;
}

// Asked for every row of a subtree by the delete checks: the kind and the parent (the invisible
// root has none) tell it without fetching the record.
bool TVQDataSourceOperator::isRecordRow(const TVQCustomRowNode *row)
{
    return row && row->parent() && row->rowKind() == 0;
}

void TVQDataSourceOperator::checkRowNotNull(const TVQCustomRowNode *row)
{
    if (!row)
        raiseTVQException(TVQ::tr("The current node illegal"));
}

void TVQDataSourceOperator::checkRowsNotNull(const TVQCustomRowNodeVector &rows)
{
    // An empty list passes; callers that need at least one row must test for that separately.
    for (const TVQCustomRowNode *row : rows)
        checkRowNotNull(row);
}

QString TVQDataSourceOperator::keyNameOf(const TVQViewNode *node)
{
    // A key name set on the view node comes before the table's primary key.
    return node->ownKeyName().isEmpty() ? node->table().tableSchema().primaryKeyFieldName()
                                        : node->ownKeyName();
}

QString TVQDataSourceOperator::orderField(const QString &orderFieldName)
{
    return orderFieldName.isEmpty() ? QStringLiteral("_SeqNo") : orderFieldName;
}

void TVQDataSourceOperator::swapOrderValues(const TVQRecord &a, const TVQRecord &b,
                                            const QString &orderFieldName)
{
    const QString name = orderField(orderFieldName);
    // Without the order field nothing is swapped. Only a is asked, so b must have the field as
    // well.
    if (a.findField(name).isEmpty())
        return;
    // The first value has to be kept before it is overwritten: with 3 and 7, a becomes 7 and b
    // gets the saved 3.
    const int value = a.asInteger(name);
    a.setAsInteger(name, b.asInteger(name));
    b.setAsInteger(name, value);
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
    // Record numbers start at 0, so in a table of 5 records the last one has number 4.
    return recNo(row) == row->record().table().recordCount() - 1;
}

void TVQDataSourceOperator::raiseWhenNotEmpty(const QString &error)
{
    if (!error.isEmpty())
        raiseTVQException(error);
}

void TVQDataSourceOperator::runInBatch(const std::function<void()> &step) const
{
    beginBatch();
    try {
        step();
    } catch (...) {
        // A second failure while ending the batch is swallowed, so the caller gets the step's own
        // exception.
        try {
            endBatch();
        } catch (...) {
        }
        throw;
    }
    endBatch();
}

// The data source's update bracket keeps its rows in place while the step reads them, and
// rebuilds them once at the end instead of after every change.
void TVQDataSourceOperator::runEdit(const std::function<void()> &step)
{
    m_dataSource->beginUpdate();
    beginBatch();
    try {
        beginOperation();
        try {
            step();
        } catch (const TVQException &e) {
            // The cancel runs while the batches and the update are still open, so the rows are
            // rebuilt only after the changes have been taken back.
            cancelOperation();
            // Callers meet a plain framework exception, whatever kind the step raised.
            throw TVQException(e.message(), e.code());
        } catch (...) {
            cancelOperation();
            throw;
        }
        // A failure here goes to the outer catch, which closes the brackets and passes it on
        // without a cancel.
        endOperation();
    } catch (...) {
        closeBrackets();
        throw;
    }
    closeBrackets();
}

void TVQDataSourceOperator::runRowEdit(TVQCustomRowNode *row, const QString &error,
                                       const std::function<void()> &step)
{
    // An empty text means the edit may run. The error is raised before the row is touched, so the
    // row may be null when there is an error.
    raiseWhenNotEmpty(error);
    // Taken before the edit because the rows may be rebuilt when it closes; from then on only the
    // record is used, not the row.
    const TVQRecord record = row->record();
    runEdit(step);
    // A step that deleted the record leaves nothing to select, but its command is still logged.
    if (!record.isDeleted())
        selectRecord(record);
    logCommand();
}

void TVQDataSourceOperator::closeBrackets() const
{
    try {
        endBatch();
    } catch (...) {
        // The update must end even when ending a batch fails, or the data source would stay inside
        // its update bracket.
        m_dataSource->endUpdate();
        throw;
    }
    m_dataSource->endUpdate();
}

void TVQDataSourceOperator::selectRecord(const TVQRecord &record) const
{
    m_dataSource->setCurrentRecord(record);
}
