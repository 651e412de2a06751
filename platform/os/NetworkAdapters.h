#pragma once

#include <QStringList>

namespace vmk {

// Hardware addresses of the machine's network adapters (loopback and adapters without an
// address left out), in the system's order, as "00-1A-2B-3C-4D-5E" in upper case.
QStringList networkAdapterAddresses();

} // namespace vmk
