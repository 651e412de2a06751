// The name of the table a grid row belongs to (empty for rows of no view level).
#pragma once

#include "TVQCustomRowNode.h"
#include "TVQViewNode.h"

inline QString rowTableName(const TVQCustomRowNode *node)
{
    return node && node->viewNode() ? node->viewNode()->table().name() : QString();
}
