/*
 * Brings narrow, wide and formatted text down to bytes and passes them all to writeBytes, which
 * serves the file first and Qt's debug log second. Wide text gets its bytes from nativePath, and
 * the formatting calls build the whole message before writing it.
 */
#include "LogFile.h"

#include "vtNativePath.h"
#include "vtWideString.h"

#include <QDebug>
#include <QString>

#include <cstring>

namespace vtutil {

LogFile::~LogFile()
{
    close();
}

bool LogFile::open(const vtString &path)
{
    return openNative(nativePath(path));
}

bool LogFile::open(const std::u16string &path)
{
    return openNative(nativePath(path));
}

bool LogFile::openNative(const std::string &path)
{
    // The earlier file is closed first, so a failed open leaves no file open.
    close();
    m_file = std::fopen(path.c_str(), "wb");
    return m_file != nullptr;
}

void LogFile::close()
{
    // The test lets close run twice or without a file, as fclose needs a valid stream.
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

void LogFile::writeBytes(const char *bytes, std::size_t count)
{
    if (m_file) {
        std::fwrite(bytes, 1, count, m_file);
        // Flushing each write hands the text to the system before the program goes on.
        std::fflush(m_file);
    }
    QMessageLogger().debug().noquote() << QString::fromUtf8(bytes, static_cast<int>(count));
}

void LogFile::write(const char *text)
{
    if (text)
        writeBytes(text, std::strlen(text));
}

void LogFile::write(char byte)
{
    writeBytes(&byte, 1);
}

void LogFile::write(const std::u16string &text)
{
    const std::string bytes = nativePath(text);
    writeBytes(bytes.data(), bytes.size());
}

void LogFile::printf(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vtString text;
    text.vtFormatV(format, arguments);
    va_end(arguments);
    writeBytes(text.text(), static_cast<std::size_t>(text.length()));
}

void LogFile::wprintf(const char16_t *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vtWideString text;
    text.vtFormatV(format, arguments);
    va_end(arguments);
    write(text);
}

} // namespace vtutil
