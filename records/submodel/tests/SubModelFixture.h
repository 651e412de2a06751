// A definition built in code that uses every part of the format: parameters of several types, both
// SQL lists, a table with every table property, inherited fields with used names, merged fields,
// new fields of string and number types, "*", every rule list and extended properties.
#pragma once

class CTVQSubModelInfo;

void fillFullDefinition(CTVQSubModelInfo &info);
