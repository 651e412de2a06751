#include "IfcDocument.h"

#include "../schema/IfcSchema.h"
#include "StepString.h"

#include <algorithm>

namespace Stepweave {

namespace {
// Below this share of holes a vector indexed by number beats a hash map.
constexpr size_t kDenseSlack = 4;
} // namespace

IfcDocument::IfcDocument(const IfcSchema &schema)
    : m_schema(schema)
{}

IfcDocument::IfcDocument(IfcDocument &whole)
    : m_schema(whole.m_schema)
    , m_whole(&whole)
{}

IfcDocument::~IfcDocument() = default;

IfcDocument::TypeList &IfcDocument::typeListFor(std::string_view typeName)
{
    // Files often write runs of one type; the last list is tried before the index.
    if (m_lastTypeList && equalsNoCase(m_lastTypeList->name, typeName))
        return *m_lastTypeList;
    if (m_typeIndex.empty())
        m_typeIndex.assign(256, nullptr);
    const size_t mask = m_typeIndex.size() - 1;
    size_t slot = static_cast<size_t>(hashNoCase(typeName)) & mask;
    while (m_typeIndex[slot] && !equalsNoCase(m_typeIndex[slot]->name, typeName))
        slot = (slot + 1) & mask;
    if (!m_typeIndex[slot]) {
        m_typeLists.push_back(newTypeList(typeName));
        m_typeIndex[slot] = m_typeLists.back().get();
        if (m_typeLists.size() * 2 > m_typeIndex.size()) {
            TypeList *made = m_typeLists.back().get();
            growTypeIndex();
            m_lastTypeList = made;
            return *made;
        }
    }
    m_lastTypeList = m_typeIndex[slot];
    return *m_lastTypeList;
}

std::unique_ptr<IfcDocument::TypeList> IfcDocument::newTypeList(std::string_view typeName)
{
    auto list = std::make_unique<TypeList>();
    list->name = std::string(typeName);
    if (m_whole) {
        list->whole = &m_whole->wholeTypeList(typeName);
        list->definition = list->whole->definition;
    } else {
        list->definition = m_schema.findEntity(typeName);
    }
    list->list = std::make_unique<IfcEntities>(this, true);
    return list;
}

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
        if (static_cast<size_t>(index) >= m_denseIndex.size())
            m_denseIndex.resize(static_cast<size_t>(index) + 1, nullptr);
        IfcEntity *&slot = m_denseIndex[static_cast<size_t>(index)];
        if (slot || m_sparseIndex.count(id))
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
    void *place = m_arena.allocate(sizeof(IfcEntity), alignof(IfcEntity));
    // A part's instance belongs to the whole document, and is filed in the part first, so that
    // references within the part point at it at once.
    if (m_whole && m_entityCount == 0)
        m_idBase = id;
    auto *entity =
        new (place) IfcEntity(m_whole ? m_whole : this, m_whole ? typeList.whole : &typeList, id);
    file(entity, typeList);
    return entity;
}

bool IfcDocument::file(IfcEntity *entity, TypeList &typeList)
{
    typeList.list->entities().push_back(entity);
    entity->setSequence(static_cast<uint32_t>(m_entityCount));
    ++m_entityCount;
    return fileById(entity->id(), entity);
}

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
        ofType.filedAt = entities.size();
        ofType.filed = ofType.entities.size();
        entities.insert(entities.end(), ofType.entities.begin(), ofType.entities.end());
        ofType.entities = {};
    }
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
    for (Value *value : made.pending) {
        if (!resolve(*value))
            m_pending.push_back(value);
    }
    made.pending = {};
    return true;
}

void IfcDocument::numberMade(const PartMade &made, size_t first) const
{
    for (const PartMade::OfType &ofType : made.ofType) {
        const auto &entities = static_cast<const TypeList *>(ofType.type)->list->entities();
        for (size_t i = ofType.filedAt; i < ofType.filedAt + ofType.filed; ++i)
            entities[i]->setSequence(static_cast<uint32_t>(entities[i]->sequence() + first));
    }
}

bool IfcDocument::resolve(Value &value) const
{
    const int64_t id = value.pendingId;
    IfcEntity *target = id >= 0 && id <= INT32_MAX ? entityById(static_cast<int32_t>(id)) : nullptr;
    if (!target)
        return false;
    value.tag = ValueTag::Entity;
    value.entity = target;
    return true;
}

Value IfcDocument::newReference(int32_t id)
{
    Value v;
    if (IfcEntity *target = entityById(id)) {
        v.tag = ValueTag::Entity;
        v.entity = target;
    } else {
        v.tag = ValueTag::PendingEntity;
        v.pendingId = id;
    }
    return v;
}

IfcEntity *IfcDocument::createTextEntity(int32_t id, std::string_view typeName,
                                         std::string_view text)
{
    IfcEntity *entity = createEntity(id, typeName);
    m_parameterTexts[entity] =
        std::string_view(m_arena.copyText(text.data(), text.size()), text.size());
    entity->setTextForm(true);
    return entity;
}

Value IfcDocument::newStringValue(std::string_view body)
{
    Value v;
    v.tag = ValueTag::String;
    v.text = nullptr;
    if (body.empty())
        return v;
    std::string decoded;
    bool plain = true;
    for (const char c : body)
        plain = plain && c != '\\' && c != '\'' && c != '\r';
    if (!plain) {
        // A carriage return without its line feed reads as a line feed.
        std::string lines(body);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == '\r' && (i + 1 == lines.size() || lines[i + 1] != '\n'))
                lines[i] = '\n';
        }
        decoded = decodeStepString(lines);
        body = decoded;
    }
    if (!body.empty()) {
        v.text = m_arena.copyText(body.data(), body.size());
        v.count = static_cast<uint32_t>(body.size());
    }
    return v;
}

Value IfcDocument::newEnumValue(std::string_view token)
{
    Value v;
    v.tag = ValueTag::Enumeration;
    v.text = m_arena.copyText(token.data(), token.size());
    v.count = static_cast<uint32_t>(token.size());
    return v;
}

void IfcDocument::registerPending(const Value &value)
{
    if (value.tag == ValueTag::PendingEntity)
        m_pending.push_back(const_cast<Value *>(&value));
}

const Value *IfcDocument::storeValues(const Value *values, size_t count, size_t slots)
{
    Value *stored = m_arena.allocateArray<Value>(slots);
    for (size_t i = 0; i < count; ++i) {
        stored[i] = values[i];
        registerPending(stored[i]);
    }
    for (size_t i = count; i < slots; ++i)
        stored[i] = Value();
    return stored;
}

Value IfcDocument::newTypedValue(const IfcBaseType *type, const Value &inner)
{
    auto *box =
        new (m_arena.allocate(sizeof(TypedValue), alignof(TypedValue))) TypedValue{type, inner};
    registerPending(box->inner);
    Value v;
    v.tag = ValueTag::Typed;
    v.typed = box;
    return v;
}

void IfcDocument::addHeaderEntity(std::string_view name, const Value *values, size_t count)
{
    m_header.addHeaderEntity(name, values, count);
}

void IfcDocument::finishRead()
{
    for (Value *v : m_pending) {
        if (!resolve(*v)) {
            v->tag = ValueTag::Entity;
            v->entity = nullptr;
        }
    }
    m_pending.clear();
    m_pending.shrink_to_fit();
    m_sortedTypeLists.clear();
    for (const auto &typeList : m_typeLists)
        m_sortedTypeLists.push_back(typeList.get());
    std::sort(
        m_sortedTypeLists.begin(), m_sortedTypeLists.end(),
        [](const TypeList *a, const TypeList *b) { return compareNoCase(a->name, b->name) < 0; });
}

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
