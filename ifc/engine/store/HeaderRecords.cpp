/*
 * Keeps the texts of known header entities under fixed keys and looks them up again, ignoring
 * letter case in entity names and keys. Parameters are taken by position, so each branch first
 * checks that enough of them came.
 */
#include "HeaderRecords.h"

namespace Stepweave {

namespace {

std::string text(const Value &value)
{
    return std::string(value.asString());
}

// Items a and b give "a, b"; a value without a list gives the empty text.
std::string joinedList(const Value &value)
{
    const Value *list = value.asList();
    std::string out;
    if (!list)
        return out;
    for (uint32_t i = 0; i < list->count(); ++i) {
        if (i > 0)
            out += ", ";
        out += text(list->items()[i]);
    }
    return out;
}

} // namespace

void HeaderRecords::addHeaderEntity(std::string_view name, const Value *v, size_t count)
{
    Record record;
    if (equalsNoCase(name, "FILE_DESCRIPTION") && count >= 2) {
        record["description"] = joinedList(v[0]);
        record["implementation_level"] = text(v[1]);
    } else if (equalsNoCase(name, "FILE_NAME") && count >= 7) {
        record["name"] = text(v[0]);
        record["time_stamp"] = text(v[1]);
        record["author"] = joinedList(v[2]);
        record["organization"] = joinedList(v[3]);
        record["preprocessor_version"] = text(v[4]);
        record["originating_system"] = text(v[5]);
        record["authorization"] = text(v[6]);
    } else if (equalsNoCase(name, "FILE_SCHEMA") && count >= 1 && v[0].asList()) {
        // Only this entity is refused when its list is missing; the others file an empty text in
        // its place.
        record["schema_name"] = joinedList(v[0]);
    } else {
        return;
    }
    // A second entity of the same name replaces the whole earlier record.
    m_records[std::string(name)] = std::move(record);
}

std::optional<std::string> HeaderRecords::value(std::string_view entity, std::string_view key) const
{
    const auto record = m_records.find(entity);
    if (record == m_records.end())
        return std::nullopt;
    const auto it = record->second.find(key);
    return it == record->second.end() ? std::string() : it->second;
}

} // namespace Stepweave
