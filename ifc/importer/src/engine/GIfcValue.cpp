/*
 * Each factory sets the kind and the one member that belongs to it, and the others keep their
 * defaults. The conversions switch on the kind, so they never read a member that was not set.
 */
#include "engine/GIfcValue.h"

#include "text/IntakerText.h"

GIfcValue GIfcValue::fromInteger(int32_t value)
{
    GIfcValue made;
    made.m_kind = Integer;
    made.m_integer = value;
    return made;
}

GIfcValue GIfcValue::fromReal(double value)
{
    GIfcValue made;
    made.m_kind = Real;
    made.m_real = value;
    return made;
}

GIfcValue GIfcValue::fromText(std::string value)
{
    GIfcValue made;
    made.m_kind = Text;
    made.m_text = std::move(value);
    return made;
}

GIfcValue GIfcValue::fromList(std::shared_ptr<GIfcList> value)
{
    GIfcValue made;
    made.m_kind = List;
    made.m_list = std::move(value);
    return made;
}

GIfcValue GIfcValue::fromObject(std::shared_ptr<GIfcEntity> value)
{
    GIfcValue made;
    made.m_kind = Object;
    made.m_object = std::move(value);
    return made;
}

std::string GIfcValue::toText() const
{
    // Integer 5 gives "5" and real 2.5 gives "2.500000"; a list or object has no text form and
    // reads like an unset value.
    switch (m_kind) {
    case Integer:
        return IntakerText::formatInteger(m_integer);
    case Real:
        return IntakerText::formatReal(m_real);
    case Text:
        return m_text;
    default:
        return std::string();
    }
}

double GIfcValue::toReal() const
{
    switch (m_kind) {
    case Integer:
        return m_integer;
    case Real:
        return m_real;
    case Text:
        return IntakerText::toReal(m_text);
    default:
        return 0.0;
    }
}

int32_t GIfcValue::packageValueType() const
{
    // Text, list, object and unset all share 0, so this code alone does not tell them apart.
    return m_kind == Integer ? 1 : m_kind == Real ? 2 : 0;
}
