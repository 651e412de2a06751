// Keeps one cell of one shown row current when its expression part is no plain field: the
// engine's evaluator of that part says when the value must be computed again.
#pragma once

#include "TVQEventSinks.h"
#include "TVQExprEvaluator.h"

class TVQCustomRowNode;
class TVQGridDataSource;

class TVQCellMacroTrigger : public TVQEvaluatorRefreshValueImpl
{
public:
    TVQCellMacroTrigger(TVQGridDataSource *source, TVQCustomRowNode *node, int column,
                        const TVQExprEvaluator &evaluator);
    ~TVQCellMacroTrigger() override;

    TVQCellMacroTrigger(const TVQCellMacroTrigger &) = delete;
    TVQCellMacroTrigger &operator=(const TVQCellMacroTrigger &) = delete;

    int column() const { return m_column; }

    void evaluatorRefreshValue(TVQExprEvaluator &evaluator) override;

private:
    TVQGridDataSource *m_source;
    TVQCustomRowNode *m_node;
    int m_column;
    TVQExprEvaluator m_evaluator;
};
