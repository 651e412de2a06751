// Evaluation of the project's import rules on importer objects.
#pragma once

#include <intaker/Intaker.h>

#include <cstdint>
#include <string>
#include <vector>

class GIfcObject;

namespace IntakerRules {

// The relation of the condition for this object alone (object code and action not applied).
bool compareCondition(const IntakerCondition &condition, const GIfcObject &object);
// The condition with its object code applied and inverted for action 2.
bool conditionHolds(const IntakerCondition &condition, const GIfcObject &object);
// Element type id of the first rule whose conditions all hold; 0 when none.
int32_t firstMatchingRule(const std::vector<IntakerRule> &rules, const GIfcObject &object);
// Lookups through the project's systems: by the name of the object's group (MagiCAD), or by the
// system text of its properties (Revit MEP). 0 when no rule group decides.
int32_t ruleByGroupName(const IntakerConversionParameters &parameters, const GIfcObject &object);
int32_t ruleBySystemText(const IntakerConversionParameters &parameters, const GIfcObject &object);
// The element type's name; empty when absent or without parameters.
std::string elementTypeName(const IntakerConversionParameters *parameters, int32_t elementTypeId);

} // namespace IntakerRules
