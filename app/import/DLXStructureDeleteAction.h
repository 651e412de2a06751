// Deletes the selected rows of a project-structure grid (buildings, floors) as one edit that is
// undone whole when it fails. Records of other tables that still refer to a deleted record (model
// files placed in a building, elements on a floor) refuse the deletion instead of going with it,
// as a refusal by the record engine does; either shows the action's warning.
#pragma once

#include "TVQGridDeleteAction.h"

#include <QStringList>

class DLXStructureDeleteAction : public TVQGridDeleteAction
{
    Q_OBJECT
public:
    // ownTables: the tables whose records go with a deleted row (a building's floors).
    DLXStructureDeleteAction(const QStringList &ownTables, const QString &text, QObject *parent);

    // While executeTarget runs: the veto signals are then asked for a real deletion, not for
    // the enabled state.
    bool isExecuting() const { return m_executing; }

public slots:
    void executeTarget() override;

protected:
    virtual QString referencedWarning() const = 0;

private:
    class ReferenceCheck : public ITVQDataSourceBeforeDeleteEvent
    {
    public:
        ReferenceCheck(DLXStructureDeleteAction *action, const QStringList &ownTables)
            : m_action(action)
            , m_ownTables(ownTables)
        {}
        void beforeDelete(TVQRecord record, TVQCustomRowNode *row) override;

    private:
        DLXStructureDeleteAction *m_action;
        QStringList m_ownTables;
    };

    void deleteRows(const TVQCustomRowNodeVector &rows);

    ReferenceCheck m_referenceCheck;
    bool m_executing = false;
};
