// The kind of an element-type row in the settings' colour grid: a group row (1) holds no colours
// or texture of its own, a type row (2) does.
#pragma once

class TVQRecord;

// The record's "NodeType" when it is an ElementType record; -1 for an empty record or another
// table's.
int elementTypeNodeType(const TVQRecord &record);
