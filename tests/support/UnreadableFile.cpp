/*
 * Binds a local socket at the path, which leaves an entry that open() refuses, and removes it
 * afterwards.
 */
#include "UnreadableFile.h"

#include <cstring>
#include <filesystem>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

UnreadableFile::UnreadableFile(std::string path)
    : m_path(std::move(path))
{
#if defined(__unix__) || defined(__APPLE__)
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The closing zero must fit too: a 108-byte sun_path takes 107 characters.
    if (m_path.size() >= sizeof(address.sun_path))
        return;
    std::memcpy(address.sun_path, m_path.c_str(), m_path.size() + 1);
    m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
    m_made = m_socket >= 0 &&
             bind(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
#endif
}

UnreadableFile::~UnreadableFile()
{
#if defined(__unix__) || defined(__APPLE__)
    if (m_socket >= 0)
        close(m_socket);
#endif
    // Closing a socket leaves its entry behind; one that bind did not make stays untouched.
    if (m_made) {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
}
