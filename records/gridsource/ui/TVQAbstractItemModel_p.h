// State of TVQAbstractItemModel: nothing beyond its base's.
#pragma once

#include "CorvaneAbstractItemModel_p.h"

class TVQAbstractItemModelPrivate : public CorvaneAbstractItemModelPrivate
{};
