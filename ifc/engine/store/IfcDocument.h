// The in-memory store of one exchange file: every instance filed by number and in a list per
// type name, their values in one arena, and the file header. Filled once while the file is
// read, then only queried.
#pragma once

#include "BlockArena.h"
#include "HeaderRecords.h"
#include "IRefCountedObject.h"
#include "IfcEntities.h"
#include "IfcEntity.h"
#include "ParameterParser.h"
#include "TextPool.h"
#include "Value.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Stepweave {

class IfcSchema;

class IfcDocument final : public IRefCountedObject
{
public:
    explicit IfcDocument(const IfcSchema &schema);
    ~IfcDocument() override;

    const IfcSchema &schema() const { return m_schema; }

    // Reading: the exchange-file reader calls these while it reads.
    // Makes room for instances numbered up to about `count`, so that filing them by number
    // does not copy the index as it grows.
    void expectEntities(size_t count);
    IfcEntity *createEntity(int32_t id, std::string_view typeName);
    Value newStringValue(std::string_view body);
    Value newEnumValue(std::string_view token);
    // An entity reference: points at the instance at once when it is already filed, otherwise
    // waits for finishRead.
    Value newReference(int32_t id);
    // A list of the values, placed in the arena for good; the references among them are noted.
    Value newListValue(const Value *values, size_t count);
    // Fills the entity's parameter slots with the first `count` values (the others stay unset)
    // and notes the references among them.
    void setParameters(IfcEntity *entity, const Value *values, size_t count);
    Value newTypedValue(const IfcBaseType *type, const Value &inner);
    void addHeaderEntity(std::string_view name, const Value *values, size_t count);
    // After a read without errors: points every waiting reference at its instance and puts
    // the type lists in name order.
    void finishRead();

    // Queries.
    // The document's own list (one reference added) when exactly one type list matches,
    // otherwise a new list; "*" lists every entity.
    IfcEntities *findEntities(std::string_view typeName);
    // The entity with a reference added, parsed, or null.
    IfcEntity *findEntityById(int32_t id);
    // Without a reference added; null when no instance has the number.
    IfcEntity *entityById(int32_t id) const;
    std::optional<std::string> headerValue(std::string_view entity, std::string_view key) const;

    // Fills the parameters of an entity held in text form through the parameter parser (no-op
    // otherwise).
    void parseEntity(IfcEntity *entity);
    // Files an entity whose parameters stay text until first access.
    IfcEntity *createTextEntity(int32_t id, std::string_view typeName, std::string_view text);
    // The parser of text-form parameters; without one they stay unset.
    void setParameterParser(std::unique_ptr<ParameterParser> parser)
    {
        m_parameterParser = std::move(parser);
    }
    size_t entityCount() const { return m_entityCount; }

private:
    struct TypeList : EntityType
    {
        std::unique_ptr<IfcEntities> list;
    };

    TypeList &typeListFor(std::string_view typeName);
    void growTypeIndex();
    void fileById(IfcEntity *entity);
    void registerPending(const Value &value);
    IfcEntities *newList(size_t reserve);

    const IfcSchema &m_schema;
    BlockArena m_arena;
    TextPool m_texts;
    std::vector<std::unique_ptr<TypeList>> m_typeLists;
    // Open addressing over case-insensitive hashes of the type names; size a power of two.
    std::vector<TypeList *> m_typeIndex;
    std::array<TypeList *, 8> m_recentTypeLists{};
    size_t m_nextRecent = 0;
    std::vector<TypeList *> m_sortedTypeLists;
    std::vector<IfcEntity *> m_denseIndex;
    std::unordered_map<int32_t, IfcEntity *> m_sparseIndex;
    std::vector<Value *> m_pending;
    HeaderRecords m_header;
    size_t m_entityCount = 0;
    std::unique_ptr<ParameterParser> m_parameterParser;
    // The texts of the instances held in text form, until they are parsed.
    std::unordered_map<const IfcEntity *, std::string_view> m_parameterTexts;
};

} // namespace Stepweave
