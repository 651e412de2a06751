// A host and a UDP port.
#pragma once

#include <cstdint>
#include <string>

namespace CorvaneNet {

class SystemAddress
{
public:
    SystemAddress() = default;
    SystemAddress(const char *host, std::uint16_t port) { Set(host, port, 4); }

    // The third argument (the address family of the old library) is accepted and ignored:
    // names resolve to IPv4.
    void Set(const char *host, std::uint16_t port, int family);
    const std::string &GetHost() const { return m_host; }
    std::uint16_t GetPort() const { return m_port; }
    std::string ToString() const { return m_host + ':' + std::to_string(m_port); }

    bool operator==(const SystemAddress &other) const
    {
        return m_host == other.m_host && m_port == other.m_port;
    }

private:
    std::string m_host;
    std::uint16_t m_port = 0;
};

} // namespace CorvaneNet
