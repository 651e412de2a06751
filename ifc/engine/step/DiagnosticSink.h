// Where the reader's messages go: a caller's function, never standard output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Stepweave {

using DiagnosticFn = void (*)(void *user, const char *message);

class DiagnosticSink
{
public:
    DiagnosticSink() = default;
    DiagnosticSink(DiagnosticFn fn, void *user)
        : m_fn(fn)
        , m_user(user)
    {}

    // Whether a caller's function hears the messages.
    bool enabled() const { return m_fn != nullptr; }
    // Sends "-- line L col C: text".
    void report(int64_t line, int64_t col, std::string_view text) const
    {
        if (!m_fn)
            return;
        const std::string message = "-- line " + std::to_string(line) + " col " +
                                    std::to_string(col) + ": " + std::string(text);
        m_fn(m_user, message.c_str());
    }

private:
    DiagnosticFn m_fn = nullptr;
    void *m_user = nullptr;
};

} // namespace Stepweave
