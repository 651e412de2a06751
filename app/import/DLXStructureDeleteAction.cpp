/*
 * Runs a confirmed deletion of grid rows inside one model operation. executeTarget takes the rows
 * through confirmation and the operator's check, then deleteRows hands them to the delete
 * operator. ReferenceCheck, registered there as the before-delete event, throws for a record whose
 * table is not among the own tables. That exception cancels the operation in deleteRows and ends
 * in executeTarget as the warning.
 */
#include "DLXStructureDeleteAction.h"

#include "TVQDataSource.h"
#include "TVQModel.h"
#include "TVQTable.h"
#include "TVQViewNode.h"
#include "XKQException.h"
#include "XKQMessageBox.h"

#include <QScopedValueRollback>

namespace {

TVQDeleteOperator *deleteOperatorOf(const TVQGridDeleteAction *action)
{
    return static_cast<TVQDeleteOperator *>(action->editOperator());
}

} // namespace

DLXStructureDeleteAction::DLXStructureDeleteAction(const QStringList &ownTables,
                                                   const QString &text, QObject *parent)
    : TVQGridDeleteAction(text, parent)
    , m_referenceCheck(this, ownTables)
{
    deleteOperatorOf(this)->setBeforeDeleteEvent(&m_referenceCheck);
    allMustPass = true;
}

void DLXStructureDeleteAction::ReferenceCheck::beforeDelete(TVQRecord record, TVQCustomRowNode *row)
{
    const QString table = record.table().name();
    if (!m_ownTables.contains(table))
        throw XKQException(QStringLiteral("A record of %1 refers to the deleted rows").arg(table));
    emit m_action->beforeDelete(record, row);
}

void DLXStructureDeleteAction::executeTarget()
{
    // The flag falls back on every way out, the early return and an exception included.
    QScopedValueRollback<bool> executing(m_executing, true);
    const TVQCustomRowNodeVector rows = confirmedRows(confirmText);
    if (rows.isEmpty() || !deleteOperatorOf(this)->canDeleteRows(rows, cascade, allMustPass))
        return;
    try {
        // Nothing is left to undo when the catch below runs: deleteRows has already cancelled its
        // operation. Exceptions of other types pass on to the caller.
        deleteRows(rows);
    } catch (const XKQException &) {
        showWarning(referencedWarning());
    }
}

// One operation around the whole deletion, whatever mode the model is in: a refusal of any
// record leaves every selected row in place.
void DLXStructureDeleteAction::deleteRows(const TVQCustomRowNodeVector &rows)
{
    TVQDataSource *source = gridDataSource();
    const TVQViewNode *firstView = source ? source->viewNodeAt(0) : nullptr;
    const TVQModel model = firstView ? firstView->table().model() : TVQModel();
    if (model.isEmpty())
        return;
    model.beginOperation();
    try {
        deleteOperatorOf(this)->setDataSource(source);
        deleteOperatorOf(this)->deleteRows(rows, cascade, allMustPass);
    } catch (...) {
        // An operation begun must be closed on each path, so it is cancelled here before the
        // exception travels on.
        model.cancelOperation();
        throw;
    }
    model.endOperation();
}
