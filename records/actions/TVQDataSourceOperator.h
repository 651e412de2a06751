// The base of the record edit operators: the data source they edit, the models behind its
// views, the brackets every edit runs in, the hand-over of the engine command an edit produced,
// and the queries over the row tree and the view tree that the edits are built from.
#pragma once

#include "TVQCustomRowNode.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQView.h"

#include <QVector>
#include <functional>

class ITVQDataSourceLogCommandEvent;
class TVQDataSource;
class TVQViewNode;

class TVQDataSourceOperator
{
public:
    TVQDataSourceOperator();
    virtual ~TVQDataSourceOperator();
    TVQDataSourceOperator(const TVQDataSourceOperator &) = delete;
    TVQDataSourceOperator &operator=(const TVQDataSourceOperator &) = delete;

    TVQDataSource *dataSource() const { return m_dataSource; }
    virtual void setDataSource(TVQDataSource *dataSource);
    // The owning action's log-command event, bound when the action is made; kept for the
    // owner, no edit reads it.
    void setLogCommandEvent(ITVQDataSourceLogCommandEvent *event) { m_logCommandEvent = event; }
    ITVQDataSourceLogCommandEvent *logCommandEvent() const { return m_logCommandEvent; }
    // The receiver of the engine command of each edit; null unless an owner sets one. Taking
    // the command empties the model's journal, which the project's change log reads: the
    // actions bind the event above, not this sink, so their edits stay in that journal.
    void setLogCommandSink(ITVQDataSourceLogCommandEvent *sink) { m_logCommandSink = sink; }

    // The distinct models of the data source's views (temporary tables have none); collected
    // again when empty.
    void collectModels();
    const QVector<TVQModel> &models();
    // An undoable operation on every model in operating mode.
    void beginOperation();
    void endOperation();
    void cancelOperation();
    // The engine's batch on the models of the tables in operating status; ending it rebuilds
    // the rows once when a table in another status took part (it announced nothing meanwhile).
    void beginBatch() const;
    void endBatch() const;
    // Runs the step inside one batch, ended also when the step fails; the step's failure then
    // passes on, not one of ending the batch.
    void runInBatch(const std::function<void()> &step) const;
    // Hands the engine command of the last edit to the log-command sink, when one is set.
    void logCommand();

    // Row and view queries; a view is matched as the same engine view object.
    static TVQRecord recordOfRow(const TVQCustomRowNode *row);
    static TVQView viewOfRow(const TVQCustomRowNode *row);
    TVQViewNode *viewNodeOf(const TVQView &view) const;
    // -1 when the view is not in the data source or is no tree.
    int parentKeyIndexOfView(const TVQView &view) const;
    // Whether the node's rows form a tree: it has a parent-key field. A node definition may
    // name a field its table lacks; the rows are flat then, as without a name.
    static bool hasParentKey(const TVQViewNode *node);
    // Empty for no view and for a temporary table.
    static TVQModel modelOfView(const TVQView &view);
    static bool isMasterViewOf(const TVQView &view, const TVQViewNode *node);
    static bool isDetailViewOf(const TVQViewNode *node, const TVQView &view);
    static bool isBrotherViewOf(const TVQViewNode *node, const TVQView &view);
    // The index of the view's foreign-key field to the named table; -1 when none.
    static int foreignKeyIndexTo(const TVQView &view, const QString &masterTableName);
    // Where a new record goes next to the record: its position in the view (its record number
    // for a whole table), plus one unless before; -1 (append) for a record not in the view.
    int insertPosition(const TVQView &view, const TVQRecord &record, bool before) const;
    // The record of the master view's table that the row's record refers to.
    TVQRecord masterRecordOf(const TVQView &masterView, const TVQCustomRowNode *row) const;

    // Row-tree queries, in depth-first order; null when nothing is found.
    static TVQCustomRowNode *firstChildOfView(const TVQView &view, const TVQCustomRowNode *row);
    static bool hasChildOfView(const TVQView &view, const TVQCustomRowNode *row);
    static TVQCustomRowNode *lastChildOfView(const TVQView &view, const TVQCustomRowNode *row);
    static TVQCustomRowNodeVector childrenOfView(const TVQView &view, const TVQCustomRowNode *row);
    static TVQCustomRowNode *parentOfView(const TVQView &view, const TVQCustomRowNode *row);
    // The nearest row of the view at the row's level, without leaving the row's parent.
    static TVQCustomRowNode *nextBrother(const TVQView &view, const TVQCustomRowNode *row);
    static TVQCustomRowNode *priorBrother(const TVQView &view, const TVQCustomRowNode *row);
    // The nearest row of the view after (before) the row, at any level.
    static TVQCustomRowNode *nextNodeOfView(const TVQView &view, const TVQCustomRowNode *row);
    static TVQCustomRowNode *priorNodeOfView(const TVQView &view, const TVQCustomRowNode *row);
    // As priorNodeOfView; null for no row and for the first top-level row.
    static TVQCustomRowNode *priorNodeOfViewBefore(const TVQView &view,
                                                   const TVQCustomRowNode *row);
    // The nearest row before the row, of its view, whose record is at that level.
    static TVQCustomRowNode *priorRowAtLevel(const TVQCustomRowNode *row, int level);
    // The row that follows the row's whole subtree; null at the end of the tree.
    static TVQCustomRowNode *nextNonDescendant(const TVQCustomRowNode *row);
    // The deepest record level among the row and the rows of its view below it.
    static int maxSubtreeLevel(const TVQCustomRowNode *row);
    // The row (with includeRow) and its following brothers of its view.
    static TVQCustomRowNodeVector brothersFrom(TVQCustomRowNode *row, bool includeRow);
    static TVQCustomRowNodeVector descendants(const TVQCustomRowNode *row);
    // Below the row, through children of the view only.
    static TVQCustomRowNodeVector descendantsOfView(const TVQView &view,
                                                    const TVQCustomRowNode *row);
    // Each row followed, with cascade, by the rows of its subtree; a row already listed (inside
    // an earlier row's subtree) is not listed again, so no record is deleted twice. A missing
    // row keeps its place, so a check of the list reaches it in order.
    static TVQCustomRowNodeVector withDescendants(const TVQCustomRowNodeVector &rows, bool cascade);
    // brothersFrom, each row followed by its descendantsOfView.
    static TVQCustomRowNodeVector brothersWithDescendants(TVQCustomRowNode *row, bool includeRow);

    // A row that shows a record: the checks of every edit refuse header and total rows (and no
    // row) with "The current node illegal".
    static bool isRecordRow(const TVQCustomRowNode *row);
    // A missing row is refused in the user's language; header and total rows are left to the
    // operation's own check, which refuses them with its own text.
    static void checkRowNotNull(const TVQCustomRowNode *row);
    static void checkRowsNotNull(const TVQCustomRowNodeVector &rows);
    // The field that parent keys of the view's table refer to.
    static QString keyNameOf(const TVQViewNode *node);
    // The order field's name: "_SeqNo" when none is configured.
    static QString orderField(const QString &orderFieldName);
    // The two records exchange their order values; nothing happens when the first has no
    // order field.
    static void swapOrderValues(const TVQRecord &a, const TVQRecord &b,
                                const QString &orderFieldName);

protected:
    // Check-forms: a non-empty check text is raised as the refusal.
    static void raiseWhenNotEmpty(const QString &error);
    // Runs one changing edit inside the data source's update bracket, the batch bracket and
    // the operation bracket. Any failure cancels the operation, closes the brackets and passes
    // on, so a failed edit leaves no partial change.
    void runEdit(const std::function<void()> &step);
    // A checked edit of one row: the check text refuses it, and the row's record stays current
    // unless the edit deleted it.
    void runRowEdit(TVQCustomRowNode *row, const QString &error, const std::function<void()> &step);
    void selectRecord(const TVQRecord &record) const;
    // The row's record number in its table, moving it there, and whether it is the table's last.
    static int recNo(const TVQCustomRowNode *row);
    static void moveRecordTo(const TVQCustomRowNode *row, int position);
    static bool isLastRecord(const TVQCustomRowNode *row);

private:
    void closeBrackets() const;

    TVQDataSource *m_dataSource = nullptr;
    QVector<TVQModel> m_models;
    ITVQDataSourceLogCommandEvent *m_logCommandEvent = nullptr;
    ITVQDataSourceLogCommandEvent *m_logCommandSink = nullptr;
};
