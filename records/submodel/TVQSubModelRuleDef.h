// A constraint rule of a sub-model table: a named condition with its message. The rule writes and
// reads its own stream and XML forms, so that a read-only rule adds its field condition.
#pragma once

#include <QString>

class QDomElement;
class QIODevice;

class TVQSubModelRuleDef
{
public:
    TVQSubModelRuleDef() = default;
    virtual ~TVQSubModelRuleDef() = default;
    TVQSubModelRuleDef(const TVQSubModelRuleDef &) = delete;
    TVQSubModelRuleDef &operator=(const TVQSubModelRuleDef &) = delete;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name.trimmed(); }
    QString constraint() const { return m_constraint; }
    void setConstraint(const QString &text) { m_constraint = text.trimmed(); }
    QString constraintErrMsg() const { return m_constraintErrMsg; }
    void setConstraintErrMsg(const QString &text) { m_constraintErrMsg = text.trimmed(); }
    QString remark() const { return m_remark; }
    void setRemark(const QString &text) { m_remark = text; }

    virtual void load(QIODevice *device);
    virtual void save(QIODevice *device) const;
    virtual void readXml(const QDomElement &element);
    virtual void writeXml(QDomElement &element) const;

private:
    QString m_name;
    QString m_constraint;
    QString m_constraintErrMsg;
    QString m_remark;
};
