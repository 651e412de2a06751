/*
 * Gathers names into a sorted set, which removes duplicates, and then appends the set to the
 * caller's list without its empty entries. Group names are cut to their first word. System names
 * come from one of three properties of each object, tried in a fixed order.
 */
#include "document/IntakerNameLists.h"

#include "document/GIfcDocument.h"
#include "properties/GIfcProperty.h"
#include "properties/IntakerPropertyPaths.h"
#include "text/IntakerText.h"

#include <set>

namespace IntakerNameLists {

namespace {

// std::string compares as unsigned bytes, a prefix first.
using NameSet = std::set<std::string>;

// Entries already in the list stay and are not compared with the new ones, so a name can occur
// twice across two calls.
void appendNonEmpty(const NameSet &set, std::vector<std::string> &names)
{
    for (const auto &name : set)
        if (!name.empty())
            names.push_back(name);
}

bool skippedPart(const std::string &part)
{
    return part.empty() || IntakerText::isInteger(part) ||
           part == IntakerPropertyPaths::kMechanical;
}

std::string propertyText(const GIfcObject &object, const char *path)
{
    const auto property = object.findProperty(path);
    return property ? property->valueText() : std::string();
}

// The first property with a text decides, even when all its parts are skipped; the later ones are
// then not looked at.
void collectSystems(const GIfcObject &object, NameSet &set)
{
    const std::string systemType = propertyText(object, IntakerPropertyPaths::kSystemType);
    if (!systemType.empty()) {
        const auto parts = IntakerText::split(systemType, " ");
        // Starts at 1 because the first word is left out: "Supply Air 12" adds just "Air", as 12
        // is an integer, and a type of one word adds nothing.
        for (size_t i = 1; i < parts.size(); ++i)
            if (!skippedPart(parts[i]))
                set.insert(parts[i]);
        return;
    }
    const std::string systemName = propertyText(object, IntakerPropertyPaths::kSystemName);
    if (!systemName.empty()) {
        for (const auto &part : IntakerText::split(systemName, ", "))
            if (!skippedPart(part))
                set.insert(part);
        return;
    }
    // The comment goes in whole, neither split nor filtered; an empty one drops out when the set
    // is appended.
    if (const auto comment = object.findProperty(IntakerPropertyPaths::kComment))
        set.insert(comment->valueText());
}

} // namespace

void appendGroupNames(const GIfcDocument &document, std::vector<std::string> &names)
{
    NameSet set;
    for (const auto &name : document.groupNames()) {
        const auto parts = IntakerText::split(name, " ");
        set.insert(parts.size() >= 2 ? parts.front() : name);
    }
    appendNonEmpty(set, names);
}

void appendSystemNames(const GIfcDocument &document, std::vector<std::string> &names)
{
    NameSet set;
    for (const auto &entry : document.objects())
        collectSystems(*entry.second, set);
    appendNonEmpty(set, names);
}

} // namespace IntakerNameLists
