// The three known header entities (FILE_DESCRIPTION, FILE_NAME, FILE_SCHEMA) as named texts.
#pragma once

#include "../schema/NoCase.h"
#include "Value.h"

#include <map>
#include <optional>
#include <string>

namespace Stepweave {

class HeaderRecords
{
public:
    // Files a record for a known header entity with enough parameters; ignores any other.
    void addHeaderEntity(std::string_view name, const Value *values, size_t count);

    // Null when the file supplied no such record; the empty text for a key it lacks.
    std::optional<std::string> value(std::string_view entity, std::string_view key) const;

private:
    using Record = std::map<std::string, std::string, NoCaseLess>;
    std::map<std::string, Record, NoCaseLess> m_records;
};

} // namespace Stepweave
