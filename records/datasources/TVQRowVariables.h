// The expression variables that describe a data-source row and read its record's fields, as
// the tree and grid parsers answer them.
#pragma once

#include "JXPVarNode.h"

class TVQCustomRowNode;

namespace tvq {

// Identifiers the parsers give the pseudo-variables and the variables they answer themselves.
enum RowVariableId : int {
    rvExpression = -1,
    rvLevel = -2,
    rvRowNo = -3,
    rvOrderNo = -4,
    rvIsRoot = -5,
    rvIsLeaf = -6,
    rvIsTotal = -7,
    rvIsLabel = -8,
    rvCurrentRowNo = -9,
    rvCellValue = -10,
    rvRecNo = -11,
    rvColNo = -12,
    rvNestedTable = -100,
    rvReadonlyProperty = 1004
};

// Answers "@Level" ... "@IsLabel", "@CurrentRowNo" and "@RecNo" (no value for a row without a
// record); false for any other identifier.
bool answerRowVariable(const JXPVarNode &node, const TVQCustomRowNode &row);
// The field at the index of the row's record, read in the type the variable expects; header
// and total rows and rows without a record raise "SGetVarValueError".
void answerFieldVariable(const JXPVarNode &node, const TVQCustomRowNode &row, int fieldIndex);
// What a nested-table field's variable answers in trees and grids alike: the field holds rows,
// not a value to show, so it reads as a translated marker.
QString nestedTableText();

} // namespace tvq
