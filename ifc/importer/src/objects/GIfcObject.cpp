/*
 * Links an object to its parent, children, type object, group and property sets, and answers
 * lookups over those links. The links are filled one by one through the setters and add methods,
 * and fitLists() then trims the lists. Walks down go through accept(), which recurses in
 * acceptAt(), and storey() walks up; both are bounded by kMaxNesting.
 */
#include "objects/GIfcObject.h"

#include "document/GIfcObjectVisitor.h"
#include "objects/GIfcBuildingStorey.h"
#include "objects/GIfcClasses.h"
#include "objects/GIfcTypeObject.h"
#include "properties/GIfcProperty.h"
#include "properties/GIfcPropertySetDefinition.h"
#include "text/IntakerText.h"

GIFC_DEFINE_NODE(IfcObject, 20001, GIfcEntity)

void GIfcObject::keepAndRelease()
{
    if (isKept())
        return;
    if (m_typeObject)
        m_typeObject->keepAndRelease();
    if (m_group)
        m_group->keepAndRelease();
    // Its property sets were kept as they were read.
    GIfcEntity::keepAndRelease();
}

void GIfcObject::fitLists()
{
    // Reallocation may move the elements, so no reference from propertySet() and no iterator over
    // children() may be held across this call.
    m_propertySets.shrink_to_fit();
    m_children.shrink_to_fit();
}

void GIfcObject::setTypeObject(std::shared_ptr<GIfcTypeObject> typeObject)
{
    m_typeObject = std::move(typeObject);
}

void GIfcObject::setGroup(std::shared_ptr<GIfcGroup> group)
{
    m_group = std::move(group);
}

void GIfcObject::addChild(std::shared_ptr<GIfcObject> child)
{
    // Only the downward link is made here; the child's weak link back is set separately with
    // setParent().
    m_children.push_back(std::move(child));
}

const std::shared_ptr<GIfcPropertySetDefinition> &GIfcObject::propertySet(size_t index) const
{
    return m_propertySets[index];
}

void GIfcObject::addPropertySet(std::shared_ptr<GIfcPropertySetDefinition> definition)
{
    m_propertySets.push_back(std::move(definition));
}

std::shared_ptr<GIfcPropertySingleValue> GIfcObject::findProperty(const std::string &path) const
{
    // Only the first dot splits: "Pset_*.Fire.Rating" asks for "Fire.Rating" in the sets matching
    // "Pset_*".
    const size_t stop = path.find('.');
    if (stop == std::string::npos)
        return nullptr;
    const std::string pattern = path.substr(0, stop);
    const std::string propertyName = path.substr(stop + 1);
    for (const auto &definition : m_propertySets) {
        if (!definition || !IntakerText::wildcardMatch(pattern, definition->definitionName()))
            continue;
        if (!definition->contains(propertyName))
            continue;
        // The first set that holds the name decides, whatever the property's class.
        if (!isA<GIfcPropertySet>(definition.get()))
            return nullptr;
        const auto &set = static_cast<const GIfcPropertySet &>(*definition);
        return ifcCast<GIfcPropertySingleValue>(set.findProperty(propertyName));
    }
    return nullptr;
}

bool GIfcObject::accept(GIfcObjectVisitor &visitor)
{
    return acceptAt(visitor, 0);
}

bool GIfcObject::acceptAt(GIfcObjectVisitor &visitor, int depth)
{
    // True makes the caller go on with the next sibling; the visitor gets neither enter nor leave
    // for this object.
    if (m_visiting || depth > kMaxNesting)
        return true;
    struct VisitMark
    {
        bool &flag;
        explicit VisitMark(bool &mark)
            : flag(mark)
        {
            // The mark covers only the current path, so an object listed under two parents is
            // still walked twice.
            flag = true;
        }
        ~VisitMark() { flag = false; }
    } mark(m_visiting);
    if (visitor.enter(*this)) {
        // A false from a child skips its remaining siblings only; leave() still runs, even when
        // enter() refused.
        for (const auto &each : m_children)
            if (!each->acceptAt(visitor, depth + 1))
                break;
    }
    return visitor.leave(*this);
}

std::shared_ptr<GIfcBuildingStorey> GIfcObject::storey() const
{
    int steps = 0;
    for (auto walk = parent(); walk && steps < kMaxNesting; walk = walk->parent(), ++steps)
        if (isA<GIfcBuildingStorey>(walk.get()))
            return std::static_pointer_cast<GIfcBuildingStorey>(walk);
    return nullptr;
}
