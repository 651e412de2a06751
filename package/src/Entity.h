#pragma once

#include <cstdint>

// The handle sub-object every entity begins with; handles are its address.
struct _IW_STRUCT
{};

namespace ikat {

class Model;

enum class EntityKind { Model, FloorGroup, Floor, SourceFile, Element, EDO, Cost, Bar };

// Base of the model and of every entity of it. A live entity is registered with its kind, so
// that a handle of the wrong kind or of a destroyed entity is refused rather than used.
class Entity : public _IW_STRUCT
{
public:
    explicit Entity(EntityKind kind);
    virtual ~Entity();
    Entity(const Entity &) = delete;
    Entity &operator=(const Entity &) = delete;

    EntityKind kind() const { return m_kind; }
    _IW_STRUCT *handle() { return this; }

    uint64_t id;
    Model *model = nullptr;

private:
    EntityKind m_kind;
};

// The live entity behind a handle when it is of the given kind, else null.
Entity *findEntity(const _IW_STRUCT *handle);
Entity *findEntity(const _IW_STRUCT *handle, EntityKind kind);

template<class T>
T *entityAs(const _IW_STRUCT *handle)
{
    return static_cast<T *>(findEntity(handle, T::Kind));
}

} // namespace ikat
