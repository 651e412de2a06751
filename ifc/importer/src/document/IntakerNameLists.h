// The group and system names a file offers for matching to the project's specialties.
#pragma once

#include <string>
#include <vector>

class GIfcDocument;

namespace IntakerNameLists {

// Appends the distinct first words of the document's group names, byte order.
void appendGroupNames(const GIfcDocument &document, std::vector<std::string> &names);
// Appends the distinct system names found in the objects' Revit MEP properties, byte order.
void appendSystemNames(const GIfcDocument &document, std::vector<std::string> &names);

} // namespace IntakerNameLists
