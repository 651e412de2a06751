// The twenty rule kinds of the record framework: each is the model's kind with the framework's
// condition handling. Kind names the model's class, VirtualBases its virtual bases below
// XKQGridRule that the most derived class must construct.
#pragma once

#include "TVQGridRule.h"
#include "XKQGridRuleKinds.h"

template<class Kind, class... VirtualBases>
class TVQRuleOf : public TVQGridRule, public Kind
{
public:
    explicit TVQRuleOf(XKQCustomGridRules *owner)
        : XKQGridRule(owner)
        , VirtualBases(owner)...
        , TVQGridRule(owner)
        , Kind(owner)
    {}
};

using TVQFontRule = TVQRuleOf<XKQFontRule>;
using TVQBackColorRule = TVQRuleOf<XKQBackColorRule>;
using TVQEditStyleRule = TVQRuleOf<XKQEditStyleRule>;
using TVQBoundLineRule = TVQRuleOf<XKQBoundLineRule>;
using TVQAlignRule = TVQRuleOf<XKQAlignRule>;
using TVQMarginRule = TVQRuleOf<XKQMarginRule>;
using TVQReadonlyRule = TVQRuleOf<XKQReadonlyRule>;
using TVQCanFocusRule = TVQRuleOf<XKQCanFocusRule>;
using TVQHandleSymbolRule = TVQRuleOf<XKQHandleSymbolRule>;
using TVQImageRule = TVQRuleOf<XKQImageRule>;
using TVQCommentRule = TVQRuleOf<XKQCommentRule>;
using TVQVisibleRule = TVQRuleOf<XKQVisibleRule>;
using TVQMergeRule = TVQRuleOf<XKQMergeRule>;

// The reject rules share one framework base, as the model's share theirs; the insert-child
// rule is an insert rule in both.
class TVQRejectRule : public TVQGridRule, public virtual XKQRejectRule
{
protected:
    explicit TVQRejectRule(XKQCustomGridRules *owner)
        : XKQGridRule(owner)
        , XKQRejectRule(owner)
        , TVQGridRule(owner)
    {}
};

template<class Kind, class Base = TVQRejectRule, class... VirtualBases>
class TVQRejectRuleOf : public Base, public virtual Kind
{
public:
    explicit TVQRejectRuleOf(XKQCustomGridRules *owner)
        : XKQGridRule(owner)
        , XKQRejectRule(owner)
        , VirtualBases(owner)...
        , Kind(owner)
        , Base(owner)
    {}
};

using TVQRejectDeleteRule = TVQRejectRuleOf<XKQRejectDeleteRule>;
using TVQRejectInsertRule = TVQRejectRuleOf<XKQRejectInsertRule>;
using TVQRejectInsertChildRule =
    TVQRejectRuleOf<XKQRejectInsertChildRule, TVQRejectInsertRule, XKQRejectInsertRule>;
using TVQRejectMoveRule = TVQRejectRuleOf<XKQRejectMoveRule>;
using TVQRejectLevelRule = TVQRejectRuleOf<XKQRejectLevelRule>;
using TVQEditFormRule = TVQRuleOf<XKQEditFormRule>;
using TVQClearCellRule = TVQRuleOf<XKQClearCellRule>;
