// Ordered code/value definitions kept on models, table schemas and field schemas.
#pragma once

#include "EngineObject.h"

#include <QVector>

namespace tvqe {

class ExtPropDef : public EngineObject<ITVQExtPropDef, iidITVQExtPropDef>
{
public:
    QString code() override { return m_code; }
    void setCode(const QString &code) override { m_code = code; }
    QString value() override { return m_value; }
    void setValue(const QString &value) override { m_value = value; }

private:
    QString m_code;
    QString m_value;
};

class ExtPropDefs : public EngineObject<ITVQExtPropDefs, iidITVQExtPropDefs>
{
public:
    ITVQExtPropDef *add() override { return insert(-1); }
    ITVQExtPropDef *insert(int index) override;
    void clear() override { m_items.clear(); }
    ITVQExtPropDef *findByCode(const QString &code) override;
    int count() override { return m_items.size(); }
    ITVQExtPropDef *item(int index) override;

    void assign(ExtPropDefs &other);
    void append(const QString &code, const QString &value);

private:
    QVector<Ref<ExtPropDef>> m_items;
};

} // namespace tvqe
