// Moves the current row up through the move-up operator.
#pragma once

#include "TVQDataSourceOperatorAction.h"
#include "TVQMoveUpOperator.h"

class TVQMoveUpAction : public TVQDataSourceOperatorAction,
                        public ITVQDataSourceCanMoveUpEvent,
                        public ITVQDataSourceQueryForeignKeyVal
{
    Q_OBJECT
public:
    using TVQDataSourceOperatorAction::TVQDataSourceOperatorAction;

    TVQDataSourceOperator *editOperator() const override { return m_operator.get(); }
    bool calcEnabled() override;

    bool brotherMode() const { return m_brotherMode; }
    void setBrotherMode(bool on) { m_brotherMode = on; }
    bool crossLevel() const { return m_crossLevel; }
    void setCrossLevel(bool on) { m_crossLevel = on; }
    QString orderFieldName() const { return m_orderFieldName; }
    void setOrderFieldName(const QString &name) { m_orderFieldName = name; }

signals:
    void canMoveUp(TVQCustomRowNode *row, bool &can) override;
    void queryForeignKeyVal(TVQCustomRowNode *row, TVQRecord detail, bool &handled) override;

public slots:
    void executeTarget() override;

private:
    std::unique_ptr<TVQMoveUpOperator> makeOperator();

    std::unique_ptr<TVQMoveUpOperator> m_operator = makeOperator();
    bool m_brotherMode = true;
    bool m_crossLevel = true;
    QString m_orderFieldName;
};
