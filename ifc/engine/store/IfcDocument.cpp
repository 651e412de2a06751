#include "IfcDocument.h"

#include "../schema/IfcSchema.h"
#include "../step/DiagnosticSink.h"
#include "../step/Reader.h"
#include "../step/Tokenizer.h"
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

IfcDocument::~IfcDocument() = default;

IfcDocument::TypeList &IfcDocument::typeListFor(std::string_view typeName)
{
    // Files often write runs of one type; the last list is tried before the index.
    if (m_lastTypeList && m_lastTypeList->name.size() == typeName.size() &&
        equalsNoCase(m_lastTypeList->name, typeName))
        return *m_lastTypeList;
    m_lookupKey.assign(typeName);
    for (char &c : m_lookupKey)
        c = foldAscii(c);
    auto it = m_typeIndex.find(m_lookupKey);
    if (it == m_typeIndex.end()) {
        auto list = std::make_unique<TypeList>();
        list->name = std::string(typeName);
        list->definition = m_schema.findEntity(typeName);
        list->list = std::make_unique<IfcEntities>(this, true);
        it = m_typeIndex.emplace(m_lookupKey, list.get()).first;
        m_typeLists.push_back(std::move(list));
    }
    m_lastTypeList = it->second;
    return *it->second;
}

IfcEntity *IfcDocument::createEntity(int32_t id, std::string_view typeName)
{
    TypeList &typeList = typeListFor(typeName);
    void *place = m_arena.allocate(sizeof(IfcEntity), alignof(IfcEntity));
    auto *entity = new (place) IfcEntity(this, typeList.definition, &typeList.name, id);
    typeList.list->entities().push_back(entity);
    m_fileOrder.push_back(entity);
    ++m_entityCount;
    return entity;
}

IfcEntity *IfcDocument::createTextEntity(int32_t id, std::string_view typeName,
                                         std::string_view text)
{
    IfcEntity *entity = createEntity(id, typeName);
    entity->setParameterText(m_arena.copyText(text.data(), text.size()),
                             static_cast<uint32_t>(text.size()));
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
    const bool plain = body.find_first_of("\\'\r") == std::string_view::npos;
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
    int32_t maxId = -1;
    for (const IfcEntity *e : m_fileOrder)
        maxId = std::max(maxId, e->id());
    const bool dense =
        maxId >= 0 && static_cast<size_t>(maxId) < kDenseSlack * m_entityCount + 1024;
    if (dense)
        m_denseIndex.assign(static_cast<size_t>(maxId) + 1, nullptr);
    // File order decides which of two instances with one number keeps it.
    for (IfcEntity *e : m_fileOrder) {
        if (dense) {
            IfcEntity *&slot = m_denseIndex[static_cast<size_t>(e->id())];
            if (!slot)
                slot = e;
        } else {
            m_sparseIndex.emplace(e->id(), e);
        }
    }
    for (Value *v : m_pending) {
        const int64_t id = v->pendingId;
        v->tag = ValueTag::Entity;
        v->entity = id >= 0 && id <= INT32_MAX ? entityById(static_cast<int32_t>(id)) : nullptr;
    }
    m_pending.clear();
    m_pending.shrink_to_fit();
    m_fileOrder.clear();
    m_fileOrder.shrink_to_fit();
    m_sortedTypeLists.clear();
    for (const auto &typeList : m_typeLists)
        m_sortedTypeLists.push_back(typeList.get());
    std::sort(
        m_sortedTypeLists.begin(), m_sortedTypeLists.end(),
        [](const TypeList *a, const TypeList *b) { return compareNoCase(a->name, b->name) < 0; });
}

IfcEntity *IfcDocument::entityById(int32_t id) const
{
    if (!m_denseIndex.empty() || m_sparseIndex.empty()) {
        return id >= 0 && static_cast<size_t>(id) < m_denseIndex.size()
                   ? m_denseIndex[static_cast<size_t>(id)]
                   : nullptr;
    }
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
    const std::string_view text = entity->takeParameterText();
    if (!m_parameterReader) {
        m_parameterTokenizer = std::make_unique<QVIFC::Tokenizer>(
            text.data(), text.size(), QVIFC::Tokenizer::Mode::Parameters);
        m_parameterReader =
            std::make_unique<QVIFC::Reader>(*m_parameterTokenizer, *this, m_diagnostics);
    } else {
        m_parameterTokenizer->reset(text.data(), text.size());
        m_parameterReader->restart();
    }
    m_parameterReader->parseParameters(entity);
}

} // namespace Stepweave
