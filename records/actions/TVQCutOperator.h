// Copies the records of rows to the clipboard and then deletes them with their subtrees; a
// failed copy deletes nothing.
#pragma once

#include "TVQCopyOperator.h"
#include "TVQDeleteOperator.h"

class TVQCutOperator : public TVQCopyOperator
{
public:
    void setDataSource(TVQDataSource *dataSource) override;
    void setCanCutEvent(ITVQDataSourceCanCutEvent *sink) { m_canCut = sink; }

    QString cutError(TVQCustomRowNode *row, const TVQClipbrdRule *rule) const;
    QString cutRowsError(const TVQCustomRowNodeVector &rows, const TVQClipbrdRule *rule) const;
    bool canCutRow(TVQCustomRowNode *row, TVQClipbrdRule *rule) const;
    void checkCutRow(TVQCustomRowNode *row, const TVQClipbrdRule *rule) const;
    bool canCutRows(const TVQCustomRowNodeVector &rows, TVQClipbrdRule *rule) const;
    void checkCutRows(const TVQCustomRowNodeVector &rows, const TVQClipbrdRule *rule) const;

    void cutRow(TVQCustomRowNode *row, TVQClipbrdRule *rule, bool cascade);
    void cutRows(const TVQCustomRowNodeVector &rows, TVQClipbrdRule *rule, bool cascade);

private:
    static TVQCustomRowNodeVector copiedRows(const TVQCustomRowNodeVector &rows, bool cascade);
    bool askCanCut(const TVQCustomRowNodeVector &rows, TVQClipbrdRule *rule) const;

    // Has no sinks: the cut reports the edit once, for the copy and the delete together.
    TVQDeleteOperator m_deleteOperator;
    ITVQDataSourceCanCutEvent *m_canCut = nullptr;
};
