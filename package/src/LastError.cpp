/*
 * Keeps the last failure twice: one code and message for the whole process, guarded by a mutex,
 * and one record per thread. The setters all end in the two-argument setLastError, which writes
 * the thread's record first and then the shared pair. iGetLastError reads the shared pair and so
 * can report another thread's failure, while lastErrorOfThisThread reads only its own.
 */
#include "LastError.h"

#include "iKAT.h"

#include <StringConvert.h>

#include <mutex>
#include <system_error>

namespace ikat {
namespace {

// A lock keeps concurrent failures on different models from tearing the pair.
std::mutex g_mutex;
int32_t g_code = 0;
std::u16string g_message;
thread_local ErrorRecord t_ownError;

// Keeps at most the given number of UTF-16 units without splitting a surrogate pair.
std::u16string limited(const std::u16string &text, std::size_t maxUnits)
{
    if (text.size() <= maxUnits)
        return text;
    // The last kept unit must not be the first half of a pair: with maxUnits 4 and such a half at
    // index 3, cut becomes 3. Here maxUnits must be at least 1, as the unit at cut - 1 is read.
    std::size_t cut = maxUnits;
    if (text[cut - 1] >= 0xD800 && text[cut - 1] < 0xDC00)
        --cut;
    return text.substr(0, cut);
}

} // namespace

std::u16string errorMessage(int32_t code)
{
    switch (code) {
    case IKAT_ERR_TEMP_FILE:
        return u"创建临时文件失败";
    case IKAT_ERR_TRADE_EXISTS:
        return u"专业已经存在";
    case IKAT_ERR_TRADE_MISSING:
        return u"指定专业不存在";
    case IKAT_ERR_TYPE_EXISTS:
        return u"构件类型已经存在";
    case IKAT_ERR_INVALID_ARGUMENT:
        return u"参数非法";
    case IKAT_ERR_OTHER_MODEL:
        return u"不是相同的Model";
    case IKAT_ERR_GEO_WRITE:
        return u"Geo文件写入出错";
    case IKAT_ERR_GEO_SEEK:
        return u"Geo文件(SEEK)写入出错";
    case IKAT_ERR_MODEL_NOT_INITIALIZED:
        return u"Model尚未初始化";
    case IKAT_ERR_GEO_TEMP_WRITE:
        return u"Geo临时文件写入出错";
    case IKAT_ERR_GEO_ID_EXISTS:
        return u"Geo ID 已经存在";
    case IKAT_ERR_ARCHIVE_ADD:
        return u"添加压缩文件失败";
    case IKAT_ERR_COPY_REWIND:
        return u"拷贝(SP)GeoData时出错";
    case IKAT_ERR_COPY_READ:
        return u"拷贝(R)GeoData时出错";
    case IKAT_ERR_COPY_WRITE:
        return u"拷贝(W)GeoData时出错";
    case IKAT_ERR_COPY_FLUSH:
        return u"拷贝(F)Flush时出错";
    case IKAT_ERR_DELETE_FILE:
        return u"删除文件时出错";
    default:
        return {};
    }
}

void setLastError(int32_t code, const std::u16string &message)
{
    // One unit less than the capacity leaves room for the terminating null that iGetLastError
    // writes.
    t_ownError = {code, limited(message, IKAT_LAST_ERROR_CAPACITY - 1)};
    std::lock_guard<std::mutex> lock(g_mutex);
    g_code = code;
    g_message = t_ownError.message;
}

void setLastError(int32_t code)
{
    setLastError(code, errorMessage(code));
}

void setLastSystemError(int32_t code, int systemError)
{
    if (systemError == 0) {
        setLastError(code);
        return;
    }
    setLastError(code, errorMessage(code) + u": " +
                           vmk::Utf8ToUtf16(std::generic_category().message(systemError)));
}

ErrorRecord lastErrorOfThisThread()
{
    return t_ownError;
}

} // namespace ikat

// A buffer must have room for IKAT_LAST_ERROR_CAPACITY units; null asks for the code alone.
// Reading clears nothing, so the same error is reported until another is set.
extern "C" IKAT_API int32_t iGetLastError(char16_t *buffer)
{
    std::lock_guard<std::mutex> lock(ikat::g_mutex);
    if (buffer) {
        ikat::g_message.copy(buffer, ikat::g_message.size());
        buffer[ikat::g_message.size()] = u'\0';
    }
    return ikat::g_code;
}
