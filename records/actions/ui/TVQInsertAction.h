// Inserts a record into one view of the data source at, under or above the current row, or
// without a row, through the insert operator.
#pragma once

#include "TVQDataSourceOperatorAction.h"
#include "TVQInsertOperator.h"

class TVQInsertAction : public TVQDataSourceOperatorAction,
                        public ITVQDataSourceCanInsertEvent,
                        public ITVQDataSourceCanInsertChildEvent,
                        public ITVQDataSourceCanInsertParentEvent,
                        public ITVQDataSourceBeforeInsertEvent,
                        public ITVQDataSourceAfterInsertEvent
{
    Q_OBJECT
public:
    // Where the new record goes, relative to the current row.
    enum Kind { AtRow = 0, NoRow = 1, UnderParent = 2, UnderRow = 3, ParentOfRow = 4 };

    using TVQDataSourceOperatorAction::TVQDataSourceOperatorAction;

    TVQDataSourceOperator *editOperator() const override { return m_operator.get(); }
    TVQInsertOperator *insertOperator() const { return m_operator.get(); }
    bool calcEnabled() override;

    // The index of the inserted view among the data source's view nodes; -1: none, never enabled.
    int insertViewIndex = -1;
    int insertKind() const { return m_insertKind; }
    void setInsertKind(int kind) { m_insertKind = kind; }
    bool insertFlag() const { return m_insertFlag; }
    void setInsertFlag(bool before) { m_insertFlag = before; }
    bool insertOption() const { return m_insertOption; }
    void setInsertOption(bool option) { m_insertOption = option; }
    int insertLevel() const { return m_insertLevel; }
    void setInsertLevel(int level) { m_insertLevel = level; }
    QString orderFieldName() const { return m_orderFieldName; }
    void setOrderFieldName(const QString &name) { m_orderFieldName = name; }
    // Whether the latest insert gave a record that still exists.
    bool lastInsertSucceeded() const { return m_lastInsertSucceeded; }

signals:
    void canInsert(TVQView view, TVQCustomRowNode *row, bool before, bool &can) override;
    void canInsertChild(TVQView view, TVQCustomRowNode *row, bool before, bool &can) override;
    void canInsertParent(TVQView view, TVQCustomRowNode *row, bool before, bool &can) override;
    void beforeInsertEvent(TVQRecord record, TVQCustomRowNode *row) override;
    void afterInsert(TVQRecord record) override;

public slots:
    void executeTarget() override;

private:
    std::unique_ptr<TVQInsertOperator> makeOperator();
    TVQView insertView() const;
    // The current row's parent when there is a current record whose row has one.
    TVQCustomRowNode *currentParent() const;
    TVQRecord insert();

    std::unique_ptr<TVQInsertOperator> m_operator = makeOperator();
    int m_insertKind = AtRow;
    bool m_insertFlag = true;
    bool m_insertOption = true;
    int m_insertLevel = -1;
    QString m_orderFieldName;
    bool m_lastInsertSucceeded = false;
};
