// A read-only rule: a rule whose field condition names the fields it makes read-only.
#pragma once

#include "TVQSubModelRuleDef.h"

class TVQSubModelReadonlyRuleDef : public TVQSubModelRuleDef
{
public:
    QString fieldConstraint() const { return m_fieldConstraint; }
    void setFieldConstraint(const QString &text) { m_fieldConstraint = text.trimmed(); }

    void load(QIODevice *device) override;
    void save(QIODevice *device) const override;
    void readXml(const QDomElement &element) override;
    void writeXml(QDomElement &element) const override;

private:
    QString m_fieldConstraint;
};
