// The shared library's own unit: the exports live in StepweaveCore and are linked in whole.
#include "stepweave/Stepweave.h"
