#include "ExtPropDefs.h"

#include "EngineErrors.h"

namespace tvqe {

ITVQExtPropDef *ExtPropDefs::insert(int index)
{
    if (index < -1 || index > m_items.size())
        throwIndexError(index, m_items.size());
    Ref<ExtPropDef> def(new ExtPropDef);
    m_items.insert(index < 0 ? m_items.size() : index, def);
    return def.give();
}

ITVQExtPropDef *ExtPropDefs::findByCode(const QString &code)
{
    for (const Ref<ExtPropDef> &def : qAsConst(m_items)) {
        if (def->code() == code)
            return def.give();
    }
    return nullptr;
}

ITVQExtPropDef *ExtPropDefs::item(int index)
{
    if (index < 0 || index >= m_items.size())
        throwIndexError(index, m_items.size());
    return m_items[index].give();
}

void ExtPropDefs::assign(ExtPropDefs &other)
{
    if (&other == this)
        return;
    m_items.clear();
    for (const Ref<ExtPropDef> &def : qAsConst(other.m_items))
        append(def->code(), def->value());
}

void ExtPropDefs::append(const QString &code, const QString &value)
{
    Ref<ExtPropDef> def(new ExtPropDef);
    def->setCode(code);
    def->setValue(value);
    m_items.append(def);
}

} // namespace tvqe
