// An IFC object of the document: its place in the spatial tree, its type object, group and
// property set definitions.
#pragma once

#include "objects/GIfcEntity.h"

#include <memory>
#include <string>
#include <vector>

class GIfcBuildingStorey;
class GIfcGroup;
class GIfcObjectVisitor;
class GIfcPropertySetDefinition;
class GIfcPropertySingleValue;
class GIfcTypeObject;

class GIfcObject : public GIfcEntity
{
    GIFC_DECLARE_NODE
public:
    using GIfcEntity::GIfcEntity;

    // Keeps its type object, group and property set definitions too (children are the
    // document's objects, kept by the document).
    void keepAndRelease() override;

    const std::shared_ptr<GIfcTypeObject> &typeObject() const { return m_typeObject; }
    void setTypeObject(std::shared_ptr<GIfcTypeObject> typeObject);
    const std::shared_ptr<GIfcGroup> &group() const { return m_group; }
    void setGroup(std::shared_ptr<GIfcGroup> group);

    std::shared_ptr<GIfcObject> parent() const { return m_parent.lock(); }
    void setParent(const std::shared_ptr<GIfcObject> &parent) { m_parent = parent; }
    size_t childCount() const { return m_children.size(); }
    // Throws std::out_of_range for an index outside the list.
    std::shared_ptr<GIfcObject> child(size_t index) const { return m_children.at(index); }
    const std::vector<std::shared_ptr<GIfcObject>> &children() const { return m_children; }
    void addChild(std::shared_ptr<GIfcObject> child);
    void clearChildren() { m_children.clear(); }
    // Gives back what the child and set lists took beyond their size while they grew one by one
    // (the relations are read).
    void fitLists();

    size_t propertySetCount() const { return m_propertySets.size(); }
    const std::shared_ptr<GIfcPropertySetDefinition> &propertySet(size_t index) const;
    // A set the property-set step kept as it read it.
    void addPropertySet(std::shared_ptr<GIfcPropertySetDefinition> definition);

    // The single-value property named by "set pattern.property name"; the set pattern takes
    // "*" and "?", the property name is matched exactly. Empty when none.
    std::shared_ptr<GIfcPropertySingleValue> findProperty(const std::string &path) const;

    // Walks this object and its children; the result is the visitor's leave of this object.
    // An object already on the walk's path (a cyclic aggregation) is not entered again.
    virtual bool accept(GIfcObjectVisitor &visitor);

    // Spatial trees are a handful of levels deep. Walks up or down a malformed file's deeper
    // nesting stop here, so that they stay bounded in time and stack.
    static constexpr int kMaxNesting = 1000;

    // The nearest ancestor that is a storey; the object itself is not tested.
    std::shared_ptr<GIfcBuildingStorey> storey() const;

private:
    bool acceptAt(GIfcObjectVisitor &visitor, int depth);

    std::shared_ptr<GIfcTypeObject> m_typeObject;
    std::shared_ptr<GIfcGroup> m_group;
    std::vector<std::shared_ptr<GIfcPropertySetDefinition>> m_propertySets;
    std::weak_ptr<GIfcObject> m_parent;
    std::vector<std::shared_ptr<GIfcObject>> m_children;
    bool m_visiting = false;
};
