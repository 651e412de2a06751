// What the move-up and move-down actions share: their options, passed on to the move check and
// step, and the foreign-key question of the move steps.
#pragma once

#include "TVQDataSourceEvents.h"
#include "TVQDataSourceOperatorAction.h"

class TVQMoveAction : public TVQDataSourceOperatorAction, public ITVQDataSourceQueryForeignKeyVal
{
    Q_OBJECT
public:
    using TVQDataSourceOperatorAction::TVQDataSourceOperatorAction;

    bool brotherMode() const { return m_brotherMode; }
    void setBrotherMode(bool on) { m_brotherMode = on; }
    bool crossLevel() const { return m_crossLevel; }
    void setCrossLevel(bool on) { m_crossLevel = on; }
    QString orderFieldName() const { return m_orderFieldName; }
    void setOrderFieldName(const QString &name) { m_orderFieldName = name; }

signals:
    void queryForeignKeyVal(TVQCustomRowNode *row, TVQRecord detail, bool &handled) override;

protected:
    bool m_brotherMode = true;
    bool m_crossLevel = true;
    QString m_orderFieldName;
};
