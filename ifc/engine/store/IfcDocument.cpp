/*
 * Holds the instances of an exchange file, filed both by type name and by number, and answers
 * lookups on them. During the read, createEntity() places an instance in the arena, the value
 * functions build its parameters, and references to numbers not yet seen wait in m_pending. A
 * document made as part of another does the same on lists of its own; endPart() packs up the
 * result, and the whole document merges it with fileMade() and numberMade(). finishRead() must
 * come before findEntities(), which reads the sorted lists it builds. Parameters kept as text are
 * parsed when findEntityById() first reaches their instance.
 */
#include "IfcDocument.h"

#include "../schema/IfcSchema.h"
#include "StepString.h"

#include <algorithm>
#include <cstring>

namespace Stepweave {

namespace {
// Below this share of holes a vector indexed by number beats a hash map.
constexpr size_t kDenseSlack = 4;

// Whether any byte of the word equals `c`.
bool hasByte(uint64_t word, char c)
{
    // A byte equal to `c` becomes 0 in v, and 0x00 - 0x01 borrows to 0xFF, whose top bit passes
    // the mask; ~v rules out bytes that had the top bit already. The borrow can also mark a 0x01
    // byte, but only above a true match, so the answer for the whole word holds.
    constexpr uint64_t kOnes = 0x0101010101010101u;
    const uint64_t v = word ^ (kOnes * static_cast<unsigned char>(c));
    return ((v - kOnes) & ~v & (kOnes << 7)) != 0;
}

// Whether a string body holds an escape, a doubled quote or a carriage return; eight bytes at
// a time: most texts hold none, and this runs for every text of the file.
bool needsDecoding(std::string_view body)
{
    size_t i = 0;
    for (; i + 8 <= body.size(); i += 8) {
        uint64_t word;
        // Copied, because a text may start at an address where a uint64_t must not be read
        // directly.
        std::memcpy(&word, body.data() + i, sizeof word);
        if (hasByte(word, '\\') || hasByte(word, '\'') || hasByte(word, '\r'))
            return true;
    }
    for (; i < body.size(); ++i) {
        if (body[i] == '\\' || body[i] == '\'' || body[i] == '\r')
            return true;
    }
    return false;
}

} // namespace

IfcDocument::IfcDocument(const IfcSchema &schema)
    : m_schema(schema)
{}

// Only a pointer to the whole document is kept, so that one must outlive its part.
IfcDocument::IfcDocument(PartOf, IfcDocument &whole)
    : m_schema(whole.m_schema)
    , m_whole(&whole)
{}

IfcDocument::~IfcDocument() = default;

// Finds the list of a type name in any letter case, or makes it. m_typeIndex is probed slot by
// slot; its size stays a power of two for the mask, and at most half of it is filled, so a probe
// always ends at an empty slot. With 256 slots the 129th list doubles it. The lists are held by
// pointer, so a returned reference survives later growth.
IfcDocument::TypeList &IfcDocument::typeListFor(std::string_view typeName)
{
    // Files write short cycles of a few types (points, loops, faces, ...) in one spelling: the
    // lists of the last few are compared exactly before the index is hashed.
    for (TypeList *recent : m_recentTypeLists) {
        if (recent && recent->name == typeName)
            return *recent;
    }
    if (m_typeIndex.empty())
        m_typeIndex.assign(256, nullptr);
    const size_t mask = m_typeIndex.size() - 1;
    size_t slot = static_cast<size_t>(hashNoCase(typeName)) & mask;
    while (m_typeIndex[slot] && !equalsNoCase(m_typeIndex[slot]->name, typeName))
        slot = (slot + 1) & mask;
    TypeList *found = m_typeIndex[slot];
    if (!found) {
        m_typeLists.push_back(newTypeList(typeName));
        found = m_typeLists.back().get();
        m_typeIndex[slot] = found;
        if (m_typeLists.size() * 2 > m_typeIndex.size())
            growTypeIndex();
    }
    // The last few results form a ring in which the newest overwrites the oldest.
    m_recentTypeLists[m_nextRecent] = found;
    m_nextRecent = (m_nextRecent + 1) % m_recentTypeLists.size();
    return *found;
}

std::unique_ptr<IfcDocument::TypeList> IfcDocument::newTypeList(std::string_view typeName)
{
    auto list = std::make_unique<TypeList>();
    list->name = std::string(typeName);
    if (m_whole) {
        // The whole's lock is taken only when a part first meets a type; after that the part finds
        // its own list without it.
        list->whole = &m_whole->wholeTypeList(typeName);
        list->definition = list->whole->definition;
    } else {
        list->definition = m_schema.findEntity(typeName);
    }
    list->document = this;
    list->slots = list->definition ? static_cast<uint32_t>(list->definition->attributeCount()) : 0;
    list->list = std::make_unique<IfcEntities>(this, true);
    return list;
}

// Parts call this on the whole document, whose index and lists they share, hence the lock.
// Spellings that differ only in letter case share the list named by the first one met.
IfcDocument::TypeList &IfcDocument::wholeTypeList(std::string_view typeName)
{
    std::lock_guard<std::mutex> lock(m_typeListMutex);
    TypeList &list = typeListFor(typeName);
    if (list.name != typeName)
        m_typeSpellingsDiffer = true;
    return list;
}

void IfcDocument::growTypeIndex()
{
    // Slots depend on the mask, so every list is placed anew: hash 300 started at slot 44 of 256
    // and starts at 300 of 512. Names are already distinct, so only an empty slot is sought.
    std::vector<TypeList *> index(m_typeIndex.size() * 2, nullptr);
    const size_t mask = index.size() - 1;
    for (const auto &list : m_typeLists) {
        size_t slot = static_cast<size_t>(hashNoCase(list->name)) & mask;
        while (index[slot])
            slot = (slot + 1) & mask;
        index[slot] = list.get();
    }
    m_typeIndex.swap(index);
}

// The first instance of a number keeps it (true). Numbers from m_idBase on are held in a vector
// while they stay dense (no more than kDenseSlack holes per instance), in a hash map beyond.
bool IfcDocument::fileById(int32_t id, IfcEntity *entity)
{
    const int64_t index = int64_t(id) - m_idBase;
    const size_t limit = kDenseSlack * (m_entityCount + 4096);
    if (index >= 0 && static_cast<size_t>(index) < limit) {
        // Grown a stretch at a time: numbers mostly rise one by one.
        if (static_cast<size_t>(index) >= m_denseIndex.size())
            m_denseIndex.resize(
                std::max(static_cast<size_t>(index) + 1, m_denseIndex.size() + 4096), nullptr);
        IfcEntity *&slot = m_denseIndex[static_cast<size_t>(index)];
        // The limit rises with the instance count, so a number may have gone to the map before its
        // index came within reach. With 1 instance the limit is 4 * 4097 = 16388 and index 20000
        // goes to the map; with 1000 it is 20384 and the same index lands here, where the map must
        // still be asked.
        if (slot || (!m_sparseIndex.empty() && m_sparseIndex.count(id)))
            return false;
        slot = entity;
        return true;
    }
    return !entityById(id) && m_sparseIndex.emplace(id, entity).second;
}

void IfcDocument::expectEntities(size_t count)
{
    // Room that is never written costs address space only, not memory.
    m_denseIndex.reserve(count);
}

IfcEntity *IfcDocument::createEntity(int32_t id, std::string_view typeName)
{
    TypeList &typeList = typeListFor(typeName);
    // One block holds the instance and room for a Value per attribute of its type; a type the
    // schema does not know gets no slots.
    void *place =
        m_arena.allocate(sizeof(IfcEntity) + sizeof(Value) * typeList.slots, alignof(IfcEntity));
    // A part's instance belongs to the whole document (through the whole's type record), and is
    // filed in the part first, so that references within the part point at it at once.
    if (m_whole && m_entityCount == 0)
        m_idBase = id;
    // The sequence is the count before this instance, so it starts at 0 in each part until
    // numberMade() shifts it.
    auto *entity = new (place)
        IfcEntity(m_whole ? typeList.whole : &typeList, id, static_cast<uint32_t>(m_entityCount));
    typeList.list->entities().push_back(entity);
    ++m_entityCount;
    fileById(id, entity);
    return entity;
}

// Moves the results out and leaves the part empty for further instances, with its type lists kept.
// Only pointers change hands: the instances stay where the arena placed them.
void IfcDocument::endPart(PartMade &made)
{
    made.count = m_entityCount;
    made.ofType.clear();
    for (const auto &typeList : m_typeLists) {
        auto &entities = typeList->list->entities();
        if (!entities.empty())
            made.ofType.push_back({typeList->whole, std::exchange(entities, {})});
    }
    made.byNumber = std::exchange(m_denseIndex, {});
    made.firstNumber = m_idBase;
    made.otherNumbers = std::exchange(m_sparseIndex, {});
    made.pending = std::exchange(m_pending, {});
    m_entityCount = 0;
    m_idBase = 0;
}

// Touches only the part's lists, not its instances: those lie in memory another thread wrote.
bool IfcDocument::fileMade(PartMade &made)
{
    for (PartMade::OfType &ofType : made.ofType) {
        // The part's type records are this document's own lists.
        auto &entities = static_cast<const TypeList *>(ofType.type)->list->entities();
        // Remembered for numberMade(), since the part's own vector is emptied below.
        ofType.filedAt = entities.size();
        ofType.filed = ofType.entities.size();
        entities.insert(entities.end(), ofType.entities.begin(), ofType.entities.end());
        ofType.entities = {};
    }
    // Counted before the numbers are filed, because fileById() derives its dense limit from the
    // count.
    m_entityCount += made.count;
    // Within the part only the first instance of a number is listed: a number already taken
    // was taken by an earlier part.
    for (size_t i = 0; i < made.byNumber.size(); ++i) {
        IfcEntity *entity = made.byNumber[i];
        if (entity && !fileById(static_cast<int32_t>(made.firstNumber + int64_t(i)), entity))
            return false;
    }
    for (const auto &[id, entity] : made.otherNumbers) {
        if (!fileById(id, entity))
            return false;
    }
    made.byNumber = {};
    made.otherNumbers = {};
    // Comes after the numbers, so that references to this part and to earlier ones resolve now;
    // those to later parts go on waiting.
    for (Value *value : made.pending) {
        if (!resolve(*value))
            m_pending.push_back(value);
    }
    made.pending = {};
    return true;
}

// Shifts the part's sequences by `first`: 0, 1, 2 with first 1000 become 1000, 1001, 1002. It adds
// to what is there, so it must run once per part, after fileMade() has set the ranges.
void IfcDocument::numberMade(const PartMade &made, size_t first) const
{
    for (const PartMade::OfType &ofType : made.ofType) {
        const auto &entities = static_cast<const TypeList *>(ofType.type)->list->entities();
        for (size_t i = ofType.filedAt; i < ofType.filedAt + ofType.filed; ++i)
            entities[i]->setSequence(static_cast<uint32_t>(entities[i]->sequence() + first));
    }
}

// Overwrites the value in place. The range is checked before the cast, which would otherwise turn
// 4294967297 into 1.
bool IfcDocument::resolve(Value &value) const
{
    const int64_t id = value.pendingId();
    IfcEntity *target = id >= 0 && id <= INT32_MAX ? entityById(static_cast<int32_t>(id)) : nullptr;
    if (!target)
        return false;
    value = Value::entity(target);
    return true;
}

// A number not yet created gives a pending value, which is resolved only if the place it is
// finally stored in is registered.
Value IfcDocument::newReference(int32_t id)
{
    IfcEntity *target = entityById(id);
    return target ? Value::entity(target) : Value::pendingEntity(id);
}

IfcEntity *IfcDocument::createTextEntity(int32_t id, std::string_view typeName,
                                         std::string_view text)
{
    IfcEntity *entity = createEntity(id, typeName);
    m_parameterTexts[entity] = m_texts.intern(text)->view();
    entity->setTextForm(true);
    return entity;
}

Value IfcDocument::newStringValue(std::string_view body)
{
    if (body.empty())
        return Value::text(ValueTag::String, nullptr);
    // Declared out here because `body` views it until the text is interned.
    std::string decoded;
    if (needsDecoding(body)) {
        // A carriage return without its line feed reads as a line feed.
        std::string lines(body);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == '\r' && (i + 1 == lines.size() || lines[i + 1] != '\n'))
                lines[i] = '\n';
        }
        decoded = decodeStepString(lines);
        body = decoded;
    }
    return Value::text(ValueTag::String, body.empty() ? nullptr : m_texts.intern(body));
}

Value IfcDocument::newEnumValue(std::string_view token)
{
    return Value::text(ValueTag::Enumeration, m_texts.intern(token));
}

// Keeps the address, not the value: it must be the final place in the arena, as resolve() later
// writes through it.
void IfcDocument::registerPending(const Value &value)
{
    if (value.tag() == ValueTag::PendingEntity)
        m_pending.push_back(const_cast<Value *>(&value));
}

Value IfcDocument::newListValue(const Value *values, size_t count)
{
    if (count == 0)
        return Value::list(nullptr);
    // The items lie directly behind the list's header in one block. Each stored copy is
    // registered, since the caller's array may be gone when references are resolved.
    auto *list = static_cast<StoredList *>(
        m_arena.allocate(sizeof(StoredList) + sizeof(Value) * count, alignof(StoredList)));
    list->count = static_cast<uint32_t>(count);
    auto *items = reinterpret_cast<Value *>(list + 1);
    for (size_t i = 0; i < count; ++i) {
        items[i] = values[i];
        registerPending(items[i]);
    }
    return Value::list(list);
}

void IfcDocument::setParameters(IfcEntity *entity, const Value *values, size_t count)
{
    entity->setParameters(values, static_cast<uint32_t>(count));
    for (uint32_t i = 0; i < count && i < entity->parameterCount(); ++i)
        registerPending(*entity->parameter(static_cast<int>(i)));
}

Value IfcDocument::newTypedValue(const IfcBaseType *type, const Value &inner)
{
    auto *box =
        new (m_arena.allocate(sizeof(TypedValue), alignof(TypedValue))) TypedValue{type, inner};
    registerPending(box->inner);
    return Value::typed(box);
}

void IfcDocument::addHeaderEntity(std::string_view name, const Value *values, size_t count)
{
    m_header.addHeaderEntity(name, values, count);
}

// Whatever is still unknown now names no instance in the document and becomes a null entity, so
// this must wait until all parts are filed.
void IfcDocument::resolveReferences()
{
    for (Value *v : m_pending) {
        if (!resolve(*v))
            *v = Value::entity(nullptr);
    }
    m_pending.clear();
    m_pending.shrink_to_fit();
}

// Can be run again after more instances are added, since the sorted lists are rebuilt from
// scratch.
void IfcDocument::finishRead()
{
    resolveReferences();
    m_texts.release();
    m_sortedTypeLists.clear();
    // The lists grew by doubling; the document is held long after the read.
    for (const auto &typeList : m_typeLists) {
        typeList->list->entities().shrink_to_fit();
        m_sortedTypeLists.push_back(typeList.get());
    }
    std::sort(
        m_sortedTypeLists.begin(), m_sortedTypeLists.end(),
        [](const TypeList *a, const TypeList *b) { return compareNoCase(a->name, b->name) < 0; });
}

// An empty dense slot is no final answer: the number may have been filed in the map while the
// limit was lower. Neither parses nor retains the instance.
IfcEntity *IfcDocument::entityById(int32_t id) const
{
    const int64_t index = int64_t(id) - m_idBase;
    if (index >= 0 && static_cast<size_t>(index) < m_denseIndex.size() && m_denseIndex[index])
        return m_denseIndex[static_cast<size_t>(index)];
    if (m_sparseIndex.empty())
        return nullptr;
    const auto it = m_sparseIndex.find(id);
    return it == m_sparseIndex.end() ? nullptr : it->second;
}

// Adds a reference for the caller, who must release it.
IfcEntity *IfcDocument::findEntityById(int32_t id)
{
    IfcEntity *entity = entityById(id);
    if (!entity)
        return nullptr;
    parseEntity(entity);
    entity->retain();
    return entity;
}

IfcEntities *IfcDocument::newList(size_t reserve)
{
    auto *list = new IfcEntities(this, false);
    list->entities().reserve(reserve);
    return list;
}

// Matches the type itself and its subtypes; a type without a definition matches by name alone. The
// result is a list even when nothing matches, and the caller must release it. Instances come
// grouped by type in name order.
IfcEntities *IfcDocument::findEntities(std::string_view typeName)
{
    if (typeName == "*") {
        IfcEntities *all = newList(m_entityCount + 10);
        for (const TypeList *typeList : m_sortedTypeLists) {
            const auto &entities = typeList->list->entities();
            all->entities().insert(all->entities().end(), entities.begin(), entities.end());
        }
        return all;
    }
    const std::string name(typeName);
    std::vector<const TypeList *> matches;
    size_t total = 0;
    for (const TypeList *typeList : m_sortedTypeLists) {
        const bool same = equalsNoCase(typeList->name, typeName);
        if (same || (typeList->definition && typeList->definition->type()->isSubtypeOf(name))) {
            matches.push_back(typeList);
            total += typeList->list->entities().size();
        }
    }
    // A single match hands out the document's own list, retained, instead of a copy; changing it
    // would change the document. Two types with 3 and 5 instances give a new list of 8.
    if (matches.size() == 1) {
        matches.front()->list->retain();
        return matches.front()->list.get();
    }
    IfcEntities *found = newList(total + 10);
    for (const TypeList *typeList : matches) {
        const auto &entities = typeList->list->entities();
        found->entities().insert(found->entities().end(), entities.begin(), entities.end());
    }
    return found;
}

std::optional<std::string> IfcDocument::headerValue(std::string_view entity,
                                                    std::string_view key) const
{
    return m_header.value(entity, key);
}

// Parses an instance's kept text at most once: the entry and the text mark are both removed before
// the parser runs, so reaching the instance again meanwhile does nothing. The view outlives the
// erased entry because it points at the interned text.
void IfcDocument::parseEntity(IfcEntity *entity)
{
    if (!entity->hasParameterText())
        return;
    std::string_view text;
    if (const auto found = m_parameterTexts.find(entity); found != m_parameterTexts.end()) {
        text = found->second;
        m_parameterTexts.erase(found);
    }
    entity->setTextForm(false);
    if (m_parameterParser)
        m_parameterParser->parseParameters(entity, text);
}

} // namespace Stepweave
