#include "CReferenced.h"

namespace vmk {

CReferenced::~CReferenced() = default;

} // namespace vmk
