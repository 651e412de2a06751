/*
 * Holds the one slot pool, created empty at the first call.
 */
#include "DLXSceneSlots.h"

std::vector<std::unique_ptr<DLXSceneSlot>> &sceneSlotPool()
{
    static std::vector<std::unique_ptr<DLXSceneSlot>> pool;
    return pool;
}
