// Makes the current row the next brother of its parent through the level-up operator.
#pragma once

#include "TVQDataSourceOperatorAction.h"
#include "TVQLevelUpOperator.h"

// Joins the level-up operator to the action: the operator's permission question arrives through
// the event interface and leaves as a signal.
class TVQLevelUpAction : public TVQDataSourceOperatorAction, public ITVQDataSourceCanLevelUpEvent
{
    Q_OBJECT
public:
    using TVQDataSourceOperatorAction::TVQDataSourceOperatorAction;

    TVQDataSourceOperator *editOperator() const override { return m_operator.get(); }
    bool calcEnabled() override;

    bool adoptFollowing() const { return m_adoptFollowing; }
    // Handed to the operator's execute only; canLevelUp is not given it, so changing it does not
    // alter the answer in calcEnabled.
    void setAdoptFollowing(bool on) { m_adoptFollowing = on; }
    QString orderFieldName() const { return m_orderFieldName; }
    void setOrderFieldName(const QString &name) { m_orderFieldName = name; }

signals:
    // A slot answers by writing to can, so it has to be connected directly.
    void canLevelUp(TVQCustomRowNode *row, bool &can) override;

public slots:
    void executeTarget() override;

private:
    std::unique_ptr<TVQLevelUpOperator> makeOperator();

    std::unique_ptr<TVQLevelUpOperator> m_operator = makeOperator();
    bool m_adoptFollowing = true;
    QString m_orderFieldName;
};
