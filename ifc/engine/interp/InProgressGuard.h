#pragma once

#include <unordered_set>

namespace Stepweave {

class IfcEntity;

// Marks an entity as being interpreted for the guard's lifetime; `entered` is false when it
// already was (a cycle) or when the chain is deeper than any real model.
class InProgressGuard
{
public:
    static constexpr size_t kMaxDepth = 256;

    InProgressGuard(std::unordered_set<const IfcEntity *> &set, const IfcEntity *entity)
        : m_set(set)
        , m_entity(entity)
    {
        entered = set.size() < kMaxDepth && set.insert(entity).second;
    }
    ~InProgressGuard()
    {
        if (entered)
            m_set.erase(m_entity);
    }
    InProgressGuard(const InProgressGuard &) = delete;
    InProgressGuard &operator=(const InProgressGuard &) = delete;

    bool entered = false;

private:
    std::unordered_set<const IfcEntity *> &m_set;
    const IfcEntity *m_entity;
};

} // namespace Stepweave
