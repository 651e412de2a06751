#pragma once

#include <QStringList>

namespace vmk {

// Hardware addresses of the machine's network adapters (loopback and adapters without an
// address left out), in the system's order, as "00-1A-2B-3C-4D-5E" in upper case.
QStringList networkAdapterAddresses();

// Whether the machine is connected: an adapter other than loopback is up and running with an
// address.
bool hasConnectedNetwork();

} // namespace vmk
