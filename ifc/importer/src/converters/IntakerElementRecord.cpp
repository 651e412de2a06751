#include "converters/IntakerElementRecord.h"

#include "objects/GIfcObject.h"
#include "properties/GIfcProperty.h"
#include "rules/IntakerRules.h"
#include "text/IntakerText.h"

void IntakerElementRecord::set(const std::string &valueName, const GIfcValue &value)
{
    for (auto &entry : values)
        if (entry.first == valueName) {
            entry.second = value;
            return;
        }
    values.emplace_back(valueName, value);
}

const GIfcValue *IntakerElementRecord::find(const std::string &valueName) const
{
    for (const auto &entry : values)
        if (entry.first == valueName)
            return &entry.second;
    return nullptr;
}

namespace {

void fillFromPath(IntakerElementRecord &record, const GIfcObject &object, const std::string &path)
{
    const auto parts = IntakerText::split(path, ".");
    if (parts.size() == 1) {
        if (path == "ID")
            record.set("ID", GIfcValue::fromInteger(object.instanceId()));
        else if (path == "GlobalID")
            record.set("GlobalID", GIfcValue::fromText(object.globalId()));
        else if (path == "Name")
            record.set("Name", GIfcValue::fromText(object.name()));
        else if (path == "TypeName")
            record.set("TypeName", GIfcValue::fromText(object.typeName()));
        return;
    }
    const auto property = object.findProperty(path);
    if (property)
        record.set(path.substr(path.find('.') + 1), property->value());
}

} // namespace

IntakerElementRecord *IntakerElementCache::record(const GIfcObject &object, int32_t elementTypeId,
                                                  const std::string &keyStart)
{
    if (!m_parameters)
        return nullptr;
    const auto rule = m_parameters->elementRuleProperties.find(elementTypeId);
    if (rule == m_parameters->elementRuleProperties.end())
        return nullptr;
    std::string key = keyStart;
    for (const auto &path : rule->second)
        if (const auto property = object.findProperty(path))
            key += "-" + property->value().toText();
    auto &slot = m_records[key];
    if (!slot) {
        slot = std::make_unique<IntakerElementRecord>();
        slot->name = key;
        for (const auto &path : rule->second)
            fillFromPath(*slot, object, path);
    }
    return slot.get();
}

IntakerElementRecord *IntakerElementCache::assemblyElementRecord(const GIfcObject &object,
                                                                 int32_t elementTypeId)
{
    return record(object, elementTypeId,
                  IntakerRules::elementTypeName(m_parameters, elementTypeId));
}

IntakerElementRecord *IntakerElementCache::partElementRecord(const GIfcObject &object,
                                                             int32_t elementTypeId,
                                                             int32_t parentElementTypeId)
{
    if (elementTypeId == 0)
        return nullptr;
    return record(object, elementTypeId,
                  IntakerRules::elementTypeName(m_parameters, parentElementTypeId) + "-" +
                      IntakerRules::elementTypeName(m_parameters, elementTypeId));
}
