// The index checks of the clipboard rule's lists: a failure raises "List index [n] out of
// bounds" and changes nothing.
#pragma once

// An item's index: 0 to count - 1.
void checkListIndex(int index, int count);
// Where a new item goes: before the item at the index, at the end for count or a negative index.
void checkListInsertPosition(int index, int count);
