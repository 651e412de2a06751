// The in-memory store of one exchange file: every instance filed by number and in a list per
// type name, their values in arenas, and the file header. Filled once while the file is read,
// then only queried. A file read in parts on several threads fills one part document per thread
// (its instances made for the whole document), which the whole one files in file order.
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
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Stepweave {

class IfcSchema;

class IfcDocument final : public IRefCountedObject
{
public:
    explicit IfcDocument(const IfcSchema &schema);
    // A part of `whole`'s read, filled on another thread: the instances it makes belong to
    // `whole`, which files them (fileMade) and takes over the part's arena (adoptArena).
    struct PartOf
    {};
    IfcDocument(PartOf, IfcDocument &whole);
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
    // Points every waiting reference at its instance, or at none when no instance has its
    // number.
    void resolveReferences();

    // Reading in parts.
    // What a part document made in one part of the file, for the whole document to file.
    struct PartMade
    {
        struct OfType
        {
            const EntityType *type = nullptr;
            // In file order; once filed, where they begin in the document's list of the type.
            std::vector<IfcEntity *> entities;
            size_t filedAt = 0;
            size_t filed = 0;
        };
        // Instances, numbered from 0 in the part.
        size_t count = 0;
        std::vector<OfType> ofType;
        // The first instance of each number: from firstNumber on in a vector, others in a map.
        std::vector<IfcEntity *> byNumber;
        int64_t firstNumber = 0;
        std::unordered_map<int32_t, IfcEntity *> otherNumbers;
        // References to instances of other parts.
        std::vector<Value *> pending;
    };
    // Ends a part; the next one starts afresh.
    void endPart(PartMade &made);
    // Files a part's instances after those filed before, and points its waiting references at
    // the instances filed so far; the others wait for finishRead. False when the part has a
    // number an earlier part has too (its references may point at its own instance).
    bool fileMade(PartMade &made);
    // After the filing: numbers a filed part's instances on from `first`, the count of the
    // instances before the part. Parts may be numbered at once on several threads.
    void numberMade(const PartMade &made, size_t first) const;
    // Takes over a part's instances, values and texts for good.
    void adoptArena(IfcDocument &part)
    {
        m_arena.adopt(part.m_arena);
        m_texts.adoptTexts(part.m_texts);
    }
    // Whether the parts wrote every type name with the letter cases of the first part that met
    // it; otherwise the names kept would depend on which part came first.
    bool typeSpellingsAgree() const { return !m_typeSpellingsDiffer; }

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
        // A part's record: the whole document's list of the type.
        TypeList *whole = nullptr;
    };

    TypeList &typeListFor(std::string_view typeName);
    std::unique_ptr<TypeList> newTypeList(std::string_view typeName);
    // The list for a part, under the lock.
    TypeList &wholeTypeList(std::string_view typeName);
    // Points a waiting reference at its instance; false while no instance has its number.
    bool resolve(Value &value) const;
    void growTypeIndex();
    // False when an earlier instance has the number.
    bool fileById(int32_t id, IfcEntity *entity);
    void registerPending(const Value &value);
    IfcEntities *newList(size_t reserve);

    const IfcSchema &m_schema;
    IfcDocument *m_whole = nullptr;
    std::mutex m_typeListMutex;
    bool m_typeSpellingsDiffer = false;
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
    // The number at the dense index's start: 0, or a part's first instance's.
    int64_t m_idBase = 0;
    std::vector<Value *> m_pending;
    HeaderRecords m_header;
    size_t m_entityCount = 0;
    std::unique_ptr<ParameterParser> m_parameterParser;
    // The texts of the instances held in text form, until they are parsed.
    std::unordered_map<const IfcEntity *, std::string_view> m_parameterTexts;
};

} // namespace Stepweave
