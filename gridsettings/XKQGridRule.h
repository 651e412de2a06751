#pragma once

#include <QString>
#include <QStringList>

class QIODevice;
class XKQCustomGridRules;

enum XKQGridRuleType : qint32 {
    grtFont,
    grtBackColor,
    grtEditStyle,
    grtBoundLine,
    grtAlignment,
    grtMargin,
    grtReadonly,
    grtCanFocus,
    grtHandleSymbol,
    grtImage,
    grtComment,
    grtVisible,
    grtMerge,
    grtRejectDelete,
    grtRejectInsert,
    grtRejectInsertChild,
    grtRejectMove,
    grtRejectLevel,
    grtEditForm,
    grtClearCell,
};
constexpr int gridRuleTypeCount = 20;

// "grtFont" ... "grtClearCell", in value order.
const QStringList &gridRuleTypeNames();

// A named, switchable effect on the cells of one table where its record and field conditions
// hold. The record framework compiles the conditions in prepare(); this class only keeps them.
class XKQGridRule
{
public:
    explicit XKQGridRule(XKQCustomGridRules *owner);
    virtual ~XKQGridRule();
    XKQGridRule(const XKQGridRule &) = delete;
    XKQGridRule &operator=(const XKQGridRule &) = delete;

    virtual void loadFromStream(QIODevice *device);
    virtual void saveToStream(QIODevice *device) const;
    virtual bool isFormatRule() const { return false; }
    virtual void prepare() {}
    virtual void beginUpdate() {}
    virtual int conditionVarCount() const { return -1; }
    virtual XKQGridRuleType ruleType() const = 0;

    XKQCustomGridRules *owner() const { return m_owner; }
    bool enable() const { return m_enable; }
    // Keeps the owner's list of enabled rules of this type current.
    void setEnable(bool enable);
    QString fieldCondition() const { return m_fieldCondition; }
    void setFieldCondition(const QString &condition) { m_fieldCondition = condition; }
    QString recordCondition() const { return m_recordCondition; }
    void setRecordCondition(const QString &condition) { m_recordCondition = condition; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int colOffset() const { return m_colOffset; }

    bool isDesigning() const;
    QString tableName() const;
    int tableIndex() const;

private:
    XKQCustomGridRules *m_owner;
    bool m_enable = true;
    QString m_fieldCondition;
    QString m_recordCondition;
    QString m_name;
    int m_colOffset = 0;
};

// The veto kinds: deleting, inserting, moving or re-levelling rows.
class XKQRejectRule : public virtual XKQGridRule
{
public:
    explicit XKQRejectRule(XKQCustomGridRules *owner);

    void loadFromStream(QIODevice *device) override;
    void saveToStream(QIODevice *device) const override;

    qint32 isTree() const { return m_isTree; }
    void setIsTree(qint32 value) { m_isTree = value; }

private:
    qint32 m_isTree = 0;
};
