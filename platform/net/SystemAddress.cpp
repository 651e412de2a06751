/*
 * Stores host and port as given, a null host becoming empty.
 */
#include "SystemAddress.h"

namespace CorvaneNet {

void SystemAddress::Set(const char *host, std::uint16_t port, int)
{
    m_host = host ? host : "";
    m_port = port;
}

} // namespace CorvaneNet
