// Moves the current row down through the move-down operator.
#pragma once

#include "TVQMoveAction.h"
#include "TVQMoveDownOperator.h"

// Adds the move-down operator and its permission signal to the shared move options.
class TVQMoveDownAction : public TVQMoveAction, public ITVQDataSourceCanMoveDownEvent
{
    Q_OBJECT
public:
    using TVQMoveAction::TVQMoveAction;

    TVQDataSourceOperator *editOperator() const override { return m_operator.get(); }
    bool calcEnabled() override;

signals:
    void canMoveDown(TVQCustomRowNode *row, bool &can) override;

public slots:
    void executeTarget() override;

private:
    std::unique_ptr<TVQMoveDownOperator> makeOperator();

    // Built by this initializer for each inherited constructor, with the action as receiver of the
    // operator's events.
    std::unique_ptr<TVQMoveDownOperator> m_operator = makeOperator();
};
