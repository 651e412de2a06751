// How axes are named when a grid row leaves a name empty: the row's first axis takes the row's
// first name and every later one the name that follows its predecessor's.
#pragma once

#include <QString>

// "1" for rows 0 and 1 (upper, lower), "A" for rows 2 and 3 (left, right).
QString firstAxisName(int row);
// The name after a name: the run of digits or letters that ends furthest right counts up
// (9 -> 10, A9 -> A10, H -> J, Y -> AA; I and O are skipped); a name with neither gets "1".
QString nextAxisName(const QString &name);
