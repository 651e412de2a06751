// What the engine knows of the IFC schema: named types and entity definitions, looked up
// without regard to case.
#pragma once

#include "IfcEntityDef.h"
#include "IfcTypes.h"
#include "NoCase.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Stepweave {

class IfcSchema
{
public:
    // Reads the schema from a source name: "res://N" names a resource of the library, anything
    // else a text file (Stepweave::loadSchemaSource).
    explicit IfcSchema(const std::string &sourceName);
    // Reads the schema from EXPRESS text held in memory.
    static std::unique_ptr<IfcSchema> fromText(std::string_view text);

    IfcSchema(const IfcSchema &) = delete;
    IfcSchema &operator=(const IfcSchema &) = delete;

    // The first type or definition of a name wins; a later one is dropped.
    void insertType(std::unique_ptr<IfcBaseType> type);
    // Returns the definition kept under its name (the given one, or the earlier one).
    IfcEntityDef *insertEntity(std::unique_ptr<IfcEntityDef> definition);

    // The entity type of that name, else the named type, else null.
    const IfcBaseType *findType(std::string_view name) const;
    const IfcEntityDef *findEntity(std::string_view name) const;

    const std::map<std::string, std::unique_ptr<IfcEntityDef>, NoCaseLess> &entities() const
    {
        return m_entities;
    }
    const std::map<std::string, std::unique_ptr<IfcBaseType>, NoCaseLess> &types() const
    {
        return m_types;
    }

    void resolveTypes();

    // The IFC2X3 schema of the library's resource, read once on first use.
    static const IfcSchema &ifc2x3();

private:
    IfcSchema() = default;
    void readText(std::string_view text);

    std::map<std::string, std::unique_ptr<IfcEntityDef>, NoCaseLess> m_entities;
    std::map<std::string, std::unique_ptr<IfcBaseType>, NoCaseLess> m_types;
};

} // namespace Stepweave
