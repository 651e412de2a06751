#pragma once

#include "vtString.h"

#include <cstdio>
#include <string>

namespace vtutil {

// A log written straight through to its file; every text also goes to Qt's message log, open
// file or not.
class LogFile
{
public:
    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile &) = delete;
    LogFile &operator=(const LogFile &) = delete;

    // Creates or replaces the file.
    bool open(const vtString &path);
    bool open(const std::u16string &path);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    void write(const char *text);
    void write(char byte);
    void write(const std::u16string &text);
    // Any length.
    void printf(const char *format, ...) __attribute__((format(printf, 2, 3)));
    // As vtWideString::vtFormat: %ls takes const wchar_t *, %s UTF-8 text.
    void wprintf(const char16_t *format, ...);

private:
    bool openNative(const std::string &path);
    void writeBytes(const char *bytes, std::size_t count);

    std::FILE *m_file = nullptr;
};

} // namespace vtutil
