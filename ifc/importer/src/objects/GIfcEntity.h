// An importer object around one engine entity; base of every importer class.
#pragma once

#include "engine/GIfcDispose.h"
#include "engine/HandleAdoption.h"
#include "objects/GIfcTypeNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GIfcAttribute;
class GIfcObjectPool;

class GIfcEntity : public GIfcDispose
{
public:
    using GIfcDispose::GIfcDispose;

    // Reads what a conversion asks of the entity (type, name, global id, and what a subclass
    // reads on first use) and closes its engine handle, so that the engine's document can go
    // before the conversion; the entity then answers from what it kept, and reads nothing
    // more (other attributes read as missing). Nothing on an entity already kept.
    virtual void keepAndRelease();
    bool isKept() const { return m_keptType != nullptr; }
    // Of a kept entity: a text that equals another kept entity's only when a conversion reads
    // the same of both (the instance number aside), so that one object may stand for both.
    // Empty for an entity that is never shared, and before the entity is kept.
    virtual std::string sharingKey() const { return std::string(); }

    // The IFC type name as the schema spells it.
    std::string typeName() const;
    // The named attribute (case-insensitive); its handle is null when the type has none.
    std::shared_ptr<GIfcAttribute> attribute(const char *name) const;
    // Text of a string attribute, empty for anything else.
    std::string attributeText(const char *name) const;
    // The objects of a list attribute, one per item, empty where an item is not an entity; no
    // items when the attribute is not a list. The pool's objects when a pool is given.
    std::vector<std::shared_ptr<GIfcEntity>> listObjects(const char *name,
                                                         GIfcObjectPool *pool = nullptr) const;
    // A real attribute, an integer one read as a real; 0.0 otherwise.
    double attributeReal(const char *name) const;
    std::string name() const { return isKept() ? m_keptName : attributeText("Name"); }
    std::string globalId() const { return isKept() ? m_keptGlobalId : attributeText("GlobalId"); }
    // The instance number #n, -1 without entity.
    int32_t instanceId() const
    {
        // Kept after the first call: the walk asks it of every object again and again.
        if (m_instanceId == kIdUnread)
            m_instanceId = IfcEntity_GetId(m_handle);
        return m_instanceId;
    }
    void dispose() override;
    bool instanceOf(const char *typeName) const
    {
        return isKept() ? Stepweave_IsTypeOf(m_keptType->c_str(), typeName)
                        : IfcEntity_InstanceOf(m_handle, typeName);
    }

    // The type name made readable: "IfcFlowTerminal" gives "Flow Terminal".
    virtual std::string displayName() const;
    virtual const GIfcTypeNode &typeNode() const { return node(); }
    static const GIfcTypeNode &node();

protected:
    // The start of every sharing key: the type and name, which a conversion reads of any entity.
    std::string keptTypeAndName() const;
    template<class T>
    static void appendBytes(std::string &key, const T &value)
    {
        key.append(reinterpret_cast<const char *>(&value), sizeof value);
    }

private:
    static constexpr int32_t kIdUnread = -2;
    mutable int32_t m_instanceId = kIdUnread;
    // Set by keepAndRelease; the type name is pooled (a file has a few dozen types).
    const std::string *m_keptType = nullptr;
    std::string m_keptName;
    std::string m_keptGlobalId;
};

// Type test through the nodes: true when entity is of class T or a subclass.
template<class T>
bool isA(const GIfcEntity *entity)
{
    return entity && entity->typeNode().isA(T::node());
}

// The entity as a T when it is one, else empty.
template<class T>
std::shared_ptr<T> ifcCast(const std::shared_ptr<GIfcEntity> &entity)
{
    return isA<T>(entity.get()) ? std::static_pointer_cast<T>(entity) : nullptr;
}

// Factory of the type nodes: the new object takes over the entity's reference.
template<class T>
std::shared_ptr<GIfcEntity> adoptEntity(StepweaveHandle handle)
{
    return adoptHandle<T>(handle);
}
