// Reads an instance's parameter text into its values on first access. The document owns one;
// the exchange-file reader provides it, so the store knows nothing of the reader.
#pragma once

#include <string_view>

namespace Stepweave {

class IfcEntity;

class ParameterParser
{
public:
    virtual ~ParameterParser() = default;
    // Fills the entity's parameters from `text`, which the document keeps alive.
    virtual void parseParameters(IfcEntity *entity, std::string_view text) = 0;
};

} // namespace Stepweave
