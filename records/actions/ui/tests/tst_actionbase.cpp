#include "ActionFixture.h"
