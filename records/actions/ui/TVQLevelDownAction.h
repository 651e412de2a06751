// Makes the current row the last child of its prior brother through the level-down operator.
#pragma once

#include "TVQDataSourceOperatorAction.h"
#include "TVQLevelDownOperator.h"

class TVQLevelDownAction : public TVQDataSourceOperatorAction,
                           public ITVQDataSourceCanLevelDownEvent
{
    Q_OBJECT
public:
    using TVQDataSourceOperatorAction::TVQDataSourceOperatorAction;

    TVQDataSourceOperator *editOperator() const override { return m_operator.get(); }
    bool calcEnabled() override;

    // The deepest level the change may produce; -1: no limit.
    int maxLevel() const { return m_maxLevel; }
    void setMaxLevel(int level) { m_maxLevel = level; }
    QString orderFieldName() const { return m_orderFieldName; }
    void setOrderFieldName(const QString &name) { m_orderFieldName = name; }

signals:
    void canLevelDown(TVQCustomRowNode *row, bool &can) override;

public slots:
    void executeTarget() override;

private:
    std::unique_ptr<TVQLevelDownOperator> makeOperator();

    std::unique_ptr<TVQLevelDownOperator> m_operator = makeOperator();
    int m_maxLevel = -1;
    QString m_orderFieldName;
};
