// The base of the record edit operators: the data source they edit, the models behind its
// views, the brackets every edit runs in, the hand-over of the engine command an edit produced,
// and the row queries the edits are built from.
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
    // The owner's own log-command interface, which the actions hand over when they make their
    // operator; no edit reads it, so the command of an edit stays with its model's own log.
    void setLogCommandEvent(ITVQDataSourceLogCommandEvent *event) { m_logCommandEvent = event; }
    ITVQDataSourceLogCommandEvent *logCommandEvent() const { return m_logCommandEvent; }
    // The receiver of the engine command of each edit; null unless an owner sets one.
    void setLogCommandSink(ITVQDataSourceLogCommandEvent *sink) { m_logCommandSink = sink; }

    static TVQRecord recordOfRow(const TVQCustomRowNode *row);
    // A row that shows a record: header and total rows (and no row) are refused by every edit
    // with "The current node illegal".
    static bool isRecordRow(const TVQCustomRowNode *row);
    static void checkRecordRow(const TVQCustomRowNode *row);
    static void checkRecordRows(const TVQCustomRowNodeVector &rows);
    static TVQView viewOfRow(const TVQCustomRowNode *row);
    // Each row followed, with cascade, by the rows of its subtree; a row already listed (inside
    // an earlier row's subtree) is not listed again.
    static TVQCustomRowNodeVector withDescendants(const TVQCustomRowNodeVector &rows, bool cascade);
    // The field that parent keys of the view's table refer to.
    static QString keyNameOf(const TVQViewNode *node);
    // The row that follows the row's whole subtree; null at the end of the tree.
    static TVQCustomRowNode *nextNonDescendant(const TVQCustomRowNode *row);
    // The nearest row of the same view and level, without leaving the row's parent.
    static TVQCustomRowNode *nextBrother(const TVQCustomRowNode *row);
    static TVQCustomRowNode *priorBrother(const TVQCustomRowNode *row);
    static TVQCustomRowNode *firstChildOfView(const TVQViewNode *view, const TVQCustomRowNode *row);
    static TVQCustomRowNode *lastChildOfView(const TVQViewNode *view, const TVQCustomRowNode *row);
    // The order field's name: "_SeqNo" when none is configured.
    static QString orderField(const QString &orderFieldName);

protected:
    // Check-forms: a non-empty check text is raised as the refusal.
    static void raiseWhenNotEmpty(const QString &error);
    // Runs one changing edit: the batch bracket around an undo bracket on every model in
    // operating mode. Any failure undoes the edit, closes the brackets and passes on.
    void runEdit(const std::function<void()> &step);
    // A checked edit of one row: the check text refuses it, and the row's record stays current
    // unless the edit deleted it.
    void runRowEdit(TVQCustomRowNode *row, const QString &error, const std::function<void()> &step);
    // Hands the engine command of the last edit to the log-command sink, when one is set.
    void logCommand();
    void selectRecord(const TVQRecord &record) const;
    // The row's record number in its table, moving it there, and whether it is the table's last.
    static int recNo(const TVQCustomRowNode *row);
    static void moveRecordTo(const TVQCustomRowNode *row, int position);
    static bool isLastRecord(const TVQCustomRowNode *row);
    const QVector<TVQModel> &models();

private:
    void collectModels();
    QVector<TVQModel> operatingModels();
    void beginBatch() const;
    void endBatch() const;
    void closeBrackets() const;

    TVQDataSource *m_dataSource = nullptr;
    QVector<TVQModel> m_models;
    ITVQDataSourceLogCommandEvent *m_logCommandEvent = nullptr;
    ITVQDataSourceLogCommandEvent *m_logCommandSink = nullptr;
};
