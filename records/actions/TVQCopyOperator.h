// Copies the records of rows to the clipboard through a clipboard rule.
#pragma once

#include "TVQClipbrdExecuter.h"
#include "TVQDataSourceEvents.h"
#include "TVQDataSourceOperator.h"

#include <memory>

// Owns its clipboard executer and offers three forms of the same test around it: an error text, a
// yes or no that includes the receiver's veto, and a check that raises. The copy itself follows
// for one row or several. Event receivers are plain pointers that are not owned.
class TVQCopyOperator : public TVQDataSourceOperator
{
public:
    TVQCopyOperator();
    ~TVQCopyOperator() override;

    // The reference is valid only as long as this operator lives.
    TVQClipbrdExecuter &executer() const { return *m_executer; }
    void setCanCopyEvent(ITVQDataSourceCanCopyEvent *sink) { m_canCopy = sink; }
    void setBeforeCopyToClipbrdEvent(ITVQBeforeCopyToClipbrdEvent *sink);
    void setQueryClipbrdFmtStrEvent(ITVQQueryClipbrdFmtStrEvent *sink);

    static QString checkCurrentNode(const TVQCustomRowNode *row, const TVQClipbrdRule *rule);
    // An empty string means the rows can be copied; otherwise the text describes the first
    // obstacle found.
    static QString copyError(const TVQCustomRowNodeVector &rows, const TVQClipbrdRule *rule);
    bool canCopyRow(TVQCustomRowNode *row, TVQClipbrdRule *rule) const;
    bool canCopyRows(const TVQCustomRowNodeVector &rows, TVQClipbrdRule *rule) const;
    void checkCopy(const TVQCustomRowNodeVector &rows, const TVQClipbrdRule *rule) const;

    void copyRow(TVQCustomRowNode *row, TVQClipbrdRule *rule);
    void copyRows(const TVQCustomRowNodeVector &rows, TVQClipbrdRule *rule);

private:
    bool askCanCopy(const TVQCustomRowNodeVector &rows, TVQClipbrdRule *rule) const;

    std::unique_ptr<TVQClipbrdExecuter> m_executer;
    ITVQDataSourceCanCopyEvent *m_canCopy = nullptr;
};
