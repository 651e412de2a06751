/*
 * Reads the factor from the environment; unset, non-numeric or smaller values give 1.
 */
#include "JourneySlowdown.h"

#include <cstdlib>

int journeySlowdown()
{
    const char *value = std::getenv("LOFTWISE_JOURNEY_SLOWDOWN");
    const int factor = value ? std::atoi(value) : 1;
    return factor > 1 ? factor : 1;
}
