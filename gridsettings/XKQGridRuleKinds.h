// The twenty kinds of grid rule, each with the values of its effect. Codes held in 32 bits that
// the stream carries as one byte (edit style, alignments, image layout) keep only 0 to 255
// through a stream copy.
#pragma once

#include "XKQGridRule.h"

// The kinds share one pattern: ruleType names the kind, the stream methods are overridden where a
// class adds values, and the XML code picks its cast by ruleType. Because XKQGridRule is a virtual
// base, a static_cast from it down to a kind does not compile, so dynamic_cast is needed. The
// initialisers below hold for a rule made in code; a rule read from XML gets 0, false or an empty
// text for an absent element, with AllowClear as the exception.
class XKQFontRule : public virtual XKQGridRule
{
public:
    explicit XKQFontRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtFont; }
    bool isFormatRule() const override { return true; }
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

    quint32 fontColor() const { return m_fontColor; }
    void setFontColor(quint32 color) { m_fontColor = color; }
    QString fontName() const { return m_fontName; }
    void setFontName(const QString &name) { m_fontName = name; }
    qint32 fontSize() const { return m_fontSize; }
    void setFontSize(qint32 size) { m_fontSize = size; }
    quint8 fontStyles() const { return m_fontStyles; }
    void setFontStyles(quint8 styles) { m_fontStyles = styles; }

private:
    // The XML code carries colours as signed decimals, so this start value is written as -16777216
    // and cast back to the same bits on reading.
    quint32 m_fontColor = 0xFF000000;
    QString m_fontName;
    // Applies to a rule made in code. An absent FontSize element reads as 0, and the XML writer is
    // given that same 0 as its default, so a size of 9 counts as a set value there.
    qint32 m_fontSize = 9;
    // One byte wide: a FontStyles value of 260 in a layout is cast down to 4.
    quint8 m_fontStyles = 0;
};

class XKQBackColorRule : public virtual XKQGridRule
{
public:
    explicit XKQBackColorRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtBackColor; }
    // Kinds that declare this override count as format rules; edit style, the switches, the
    // comment and the veto kinds keep whatever their base answers.
    bool isFormatRule() const override { return true; }
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 color) { m_backColor = color; }

private:
    // Goes into a layout as -8553091. A layout without the BackColor element gives 0, not this
    // colour.
    quint32 m_backColor = 0xFF7D7D7D;
};

// The XML code passes the whole 32-bit style, so a code above 255 survives a layout file although
// a stream copy cannot keep it.
class XKQEditStyleRule : public virtual XKQGridRule
{
public:
    explicit XKQEditStyleRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtEditStyle; }
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

    qint32 editStyle() const { return m_editStyle; }
    void setEditStyle(qint32 style) { m_editStyle = style; }

private:
    qint32 m_editStyle = 0;
};

// Has widths for the right and bottom edges and for the two diagonals, but none for left or top,
// which CellFormat does have. Zero is both the start value and the XML default, so a new rule and
// one read without these elements agree.
class XKQBoundLineRule : public virtual XKQGridRule
{
public:
    explicit XKQBoundLineRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtBoundLine; }
    bool isFormatRule() const override { return true; }
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

    quint8 antiDiagonal() const { return m_antiDiagonal; }
    void setAntiDiagonal(quint8 width) { m_antiDiagonal = width; }
    quint8 bottomLine() const { return m_bottomLine; }
    void setBottomLine(quint8 width) { m_bottomLine = width; }
    quint8 diagonal() const { return m_diagonal; }
    void setDiagonal(quint8 width) { m_diagonal = width; }
    quint8 rightLine() const { return m_rightLine; }
    void setRightLine(quint8 width) { m_rightLine = width; }

private:
    quint8 m_antiDiagonal = 0;
    quint8 m_bottomLine = 0;
    quint8 m_diagonal = 0;
    quint8 m_rightLine = 0;
};

class XKQAlignRule : public virtual XKQGridRule
{
public:
    explicit XKQAlignRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtAlignment; }
    bool isFormatRule() const override { return true; }
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

    qint32 horzAlignment() const { return m_horzAlignment; }
    void setHorzAlignment(qint32 alignment) { m_horzAlignment = alignment; }
    qint32 vertAlignment() const { return m_vertAlignment; }
    void setVertAlignment(qint32 alignment) { m_vertAlignment = alignment; }

private:
    qint32 m_horzAlignment = 0;
    // A new rule starts at 3, but an absent VertAlignment element reads as 0. The XML writer also
    // takes 0 as the default, which keeps 3 distinct in the file.
    qint32 m_vertAlignment = 3;
};

class XKQMarginRule : public virtual XKQGridRule
{
public:
    explicit XKQMarginRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtMargin; }
    bool isFormatRule() const override { return true; }
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

    quint8 leftMargin() const { return m_leftMargin; }
    void setLeftMargin(quint8 margin) { m_leftMargin = margin; }
    quint8 rightMargin() const { return m_rightMargin; }
    void setRightMargin(quint8 margin) { m_rightMargin = margin; }
    quint8 topMargin() const { return m_topMargin; }
    void setTopMargin(quint8 margin) { m_topMargin = margin; }
    quint8 bottomMargin() const { return m_bottomMargin; }
    void setBottomMargin(quint8 margin) { m_bottomMargin = margin; }

private:
    // All four sides start at 2 in a new rule, while absent elements in a layout give 0. Each side
    // is one byte, so 256 in a layout becomes 0.
    quint8 m_leftMargin = 2;
    quint8 m_rightMargin = 2;
    quint8 m_topMargin = 2;
    quint8 m_bottomMargin = 2;
};

// The kinds whose effect is one switch.
class XKQSwitchRule : public virtual XKQGridRule
{
public:
    // The start value must be passed in, because m_switch has no initialiser of its own and would
    // otherwise be indeterminate.
    XKQSwitchRule(XKQCustomGridRules *owner, bool initial);
    // Shared by the five switch kinds below, which add just their code and a named pair of
    // accessors. A kind that needs a second value has to override both stream methods together.
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

protected:
    bool m_switch;
};

// As in the other leaves, the constructor of this class builds the virtual XKQGridRule base
// itself. The arguments XKQSwitchRule gives that base are ignored whenever XKQSwitchRule is not
// the most derived class.
class XKQReadonlyRule : public XKQSwitchRule
{
public:
    explicit XKQReadonlyRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtReadonly; }
    bool readonly() const { return m_switch; }
    void setReadonly(bool value) { m_switch = value; }
};

class XKQCanFocusRule : public XKQSwitchRule
{
public:
    explicit XKQCanFocusRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtCanFocus; }
    bool canFocus() const { return m_switch; }
    void setCanFocus(bool value) { m_switch = value; }
};

class XKQHandleSymbolRule : public XKQSwitchRule
{
public:
    explicit XKQHandleSymbolRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtHandleSymbol; }
    bool handleSymbol() const { return m_switch; }
    void setHandleSymbol(bool value) { m_switch = value; }
};

// Its own switch is apart from the rule's Enable; the files call both "Enable".
class XKQEditFormRule : public XKQSwitchRule
{
public:
    explicit XKQEditFormRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtEditForm; }
    bool formEnabled() const { return m_switch; }
    void setFormEnabled(bool value) { m_switch = value; }
};

// The one switch with true as its XML default, for reading and writing alike: a layout without the
// AllowClear element permits clearing.
class XKQClearCellRule : public XKQSwitchRule
{
public:
    explicit XKQClearCellRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtClearCell; }
    bool allowClear() const { return m_switch; }
    void setAllowClear(bool value) { m_switch = value; }
};

class XKQImageRule : public virtual XKQGridRule
{
public:
    explicit XKQImageRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtImage; }
    bool isFormatRule() const override { return true; }
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

    qint32 imageIndex() const { return m_imageIndex; }
    void setImageIndex(qint32 index) { m_imageIndex = index; }
    qint32 imageLayout() const { return m_imageLayout; }
    void setImageLayout(qint32 layout) { m_imageLayout = layout; }

private:
    // A new rule starts at -1, whereas an absent ImageIndex element reads as 0. The XML writer
    // therefore treats -1 as a set value.
    qint32 m_imageIndex = -1;
    qint32 m_imageLayout = 0;
};

// The text and the show flag are independent: the XML code stores the text even when showComment
// is false, so hiding a comment does not lose it.
class XKQCommentRule : public virtual XKQGridRule
{
public:
    explicit XKQCommentRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtComment; }
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

    QString comment() const { return m_comment; }
    void setComment(const QString &comment) { m_comment = comment; }
    bool showComment() const { return m_showComment; }
    void setShowComment(bool show) { m_showComment = show; }

private:
    QString m_comment;
    bool m_showComment = false;
};

// The kinds whose effect is one short text.
class XKQTextRule : public virtual XKQGridRule
{
public:
    // Serves two kinds that treat their text differently: the visible kind keeps it as given,
    // while the merge kind trims it in its setter.
    explicit XKQTextRule(XKQCustomGridRules *owner);
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

protected:
    QString m_text;
};

class XKQVisibleRule : public XKQTextRule
{
public:
    explicit XKQVisibleRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtVisible; }
    bool isFormatRule() const override { return true; }
    QString inVisibleText() const { return m_text; }
    // Blanks at either end are kept as part of the text, also when it comes from a layout file.
    void setInVisibleText(const QString &text) { m_text = text; }
};

class XKQMergeRule : public XKQTextRule
{
public:
    explicit XKQMergeRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtMerge; }
    bool isFormatRule() const override { return true; }
    QString mergeExpr() const { return m_text; }
    // Stored trimmed.
    void setMergeExpr(const QString &expr) { m_text = expr.trimmed(); }
};

// Adds no value of its own; beyond the common values, the XML code stores just the isTree number
// inherited from XKQRejectRule.
class XKQRejectDeleteRule : public virtual XKQRejectRule
{
public:
    explicit XKQRejectDeleteRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtRejectDelete; }
};

// Also the base of XKQRejectInsertChildRule, so a cast to this class succeeds for both kinds. Use
// ruleType to tell them apart, as the XML code does for the level.
class XKQRejectInsertRule : public virtual XKQRejectRule
{
public:
    explicit XKQRejectInsertRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtRejectInsert; }
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

    QString tableNames() const { return m_tableNames; }
    // Taken as a single text; neither this setter nor the XML code splits or trims it.
    void setTableNames(const QString &names) { m_tableNames = names; }
    qint32 isBefore() const { return m_isBefore; }
    void setIsBefore(qint32 value) { m_isBefore = value; }

private:
    QString m_tableNames;
    // A number and not a bool: whatever integer a layout holds is kept and written back unchanged.
    qint32 m_isBefore = 0;
};

// Inherits the table names and isBefore, and overrides the stream methods because it has the level
// to carry as well.
class XKQRejectInsertChildRule : public virtual XKQRejectInsertRule
{
public:
    explicit XKQRejectInsertChildRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtRejectInsertChild; }
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

    qint32 level() const { return m_level; }
    void setLevel(qint32 level) { m_level = level; }

private:
    // A new rule starts at -1, but an absent Level element reads as 0, the same 0 the XML writer
    // is given as its default.
    qint32 m_level = -1;
};

// The two-flag veto kinds: moving (up, with children) and re-levelling (up, fixed position).
class XKQRejectPairRule : public virtual XKQRejectRule
{
public:
    explicit XKQRejectPairRule(XKQCustomGridRules *owner);
    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

protected:
    // The accessors of the two kinds below give these slots their meaning: first is isMoveUp or
    // isLevelUp, second is includeChild or isFixPos. Since the stream methods are shared,
    // exchanging the slots in one kind would exchange its flags in data already stored.
    qint32 m_first = 0;
    qint32 m_second = 0;
};

class XKQRejectMoveRule : public XKQRejectPairRule
{
public:
    explicit XKQRejectMoveRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtRejectMove; }
    qint32 isMoveUp() const { return m_first; }
    void setIsMoveUp(qint32 value) { m_first = value; }
    qint32 includeChild() const { return m_second; }
    void setIncludeChild(qint32 value) { m_second = value; }
};

class XKQRejectLevelRule : public XKQRejectPairRule
{
public:
    explicit XKQRejectLevelRule(XKQCustomGridRules *owner);
    XKQGridRuleType ruleType() const override { return grtRejectLevel; }
    qint32 isLevelUp() const { return m_first; }
    void setIsLevelUp(qint32 value) { m_first = value; }
    qint32 isFixPos() const { return m_second; }
    void setIsFixPos(qint32 value) { m_second = value; }
};
