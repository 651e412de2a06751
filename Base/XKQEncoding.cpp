/*
 * Converts between Qt strings and byte texts, and holds the BSTR handling and C memory calls used
 * beside them. The pointer-based conversions pick a codec and end in encodeWith or decodeWith,
 * which settle the length and turn a missing codec into an empty result. BSTRs have two builds: on
 * Windows the system allocates them, elsewhere one malloc block holds a length header followed by
 * the characters. In that second build stringToBstr, bstrLength and freeBstr must agree on the
 * layout.
 */
#include "XKQEncoding.h"

#include <QIODevice>
#include <QTextCodec>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A null pointer counts as 0 characters even when a positive length comes with it; a negative
// length means counting up to the first NUL character.
int charCount(const QChar *chars, int length)
{
    if (!chars)
        return 0;
    if (length >= 0)
        return length;
    int count = 0;
    while (!chars[count].isNull())
        ++count;
    return count;
}

QByteArray encodeWith(QTextCodec *codec, const QChar *chars, int length)
{
    if (!codec)
        return {};
    return codec->fromUnicode(chars, charCount(chars, length));
}

QString decodeWith(QTextCodec *codec, const char *bytes, int length)
{
    // A length of 0 gives an empty text; a negative one runs strlen, which needs a terminating NUL
    // in the bytes.
    if (!codec || !bytes)
        return {};
    return codec->toUnicode(bytes, length >= 0 ? length : int(std::strlen(bytes)));
}

#ifndef _WIN32
// The length in bytes sits in the 32 bits before the characters, as COM lays it out.
using BstrLength = std::uint32_t;

// The BSTR must be non-null and come from stringToBstr: one step back lands on the header, which
// is also the address malloc returned.
BstrLength *bstrHeader(BSTR bstr)
{
    return reinterpret_cast<BstrLength *>(bstr) - 1;
}
#endif

} // namespace

QTextCodec *gbkCodec()
{
    // Looked up once and kept; if Qt has no such codec the null stays, and the conversions above
    // answer it with an empty result.
    static QTextCodec *const codec = QTextCodec::codecForName("GBK");
    return codec;
}

QTextCodec *utf8Codec()
{
    static QTextCodec *const codec = QTextCodec::codecForName("UTF-8");
    return codec;
}

QTextCodec *localeCodec()
{
    // Asked for on each call, so a later QTextCodec::setCodecForLocale takes effect.
    return QTextCodec::codecForLocale();
}

QString utf8ToString(const char *bytes, int length)
{
    return decodeWith(utf8Codec(), bytes, length);
}

QString gbkToString(const char *bytes, int length)
{
    return decodeWith(gbkCodec(), bytes, length);
}

QByteArray unicodeToUtf8(const QChar *chars, int length)
{
    return encodeWith(utf8Codec(), chars, length);
}

QByteArray unicodeToGbk(const QChar *chars, int length)
{
    return encodeWith(gbkCodec(), chars, length);
}

QByteArray stringToGbk(const QString &text)
{
    return unicodeToGbk(text.constData(), text.size());
}

bool fitsGbk(const QString &text)
{
    return gbkCodec()->canEncode(text);
}

QString decodeText(const char *bytes, int length, const char *codecName)
{
    QTextCodec *codec = codecName ? QTextCodec::codecForName(codecName) : localeCodec();
    return decodeWith(codec, bytes, length);
}

QByteArray encodeText(const QChar *chars, int length, const char *codecName)
{
    QTextCodec *codec = codecName ? QTextCodec::codecForName(codecName) : gbkCodec();
    return encodeWith(codec, chars, length);
}

QString bytesToString(const QByteArray &bytes)
{
    // Passing the bare pointer makes fromUtf8 stop at the first NUL, so bytes after an embedded
    // one are dropped.
    return QString::fromUtf8(bytes.constData());
}

QByteArray stringToLocal8Bit(const QString &text)
{
    return text.toLocal8Bit();
}

QByteArray toBase64(const QByteArray &bytes)
{
    return bytes.toBase64();
}

QByteArray fromBase64(const QByteArray &base64)
{
    return QByteArray::fromBase64(base64);
}

#ifdef _WIN32

QString bstrToString(BSTR bstr)
{
    return QString::fromWCharArray(bstr, int(SysStringLen(bstr)));
}

BSTR stringToBstr(const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    return SysAllocStringLen(reinterpret_cast<const OLECHAR *>(text.utf16()), UINT(text.size()));
}

unsigned bstrLength(BSTR bstr)
{
    return SysStringLen(bstr);
}

void freeBstr(BSTR bstr)
{
    SysFreeString(bstr);
}

#else

QString bstrToString(BSTR bstr)
{
    return QString::fromUtf16(bstr, int(bstrLength(bstr)));
}

BSTR stringToBstr(const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    const std::size_t bytes = std::size_t(text.size()) * sizeof(char16_t);
    // For "ab" this asks for 4 header bytes, 4 bytes of text and 2 for the terminator, 10 in all.
    auto *header =
        static_cast<BstrLength *>(std::malloc(sizeof(BstrLength) + bytes + sizeof(char16_t)));
    if (!header)
        return nullptr;
    *header = BstrLength(bytes);
    auto *chars = reinterpret_cast<char16_t *>(header + 1);
    std::memcpy(chars, text.utf16(), bytes);
    // The header does not count the terminator: for "ab" it holds 4, and bstrLength gives 4 / 2 =
    // 2.
    chars[text.size()] = 0;
    return chars;
}

unsigned bstrLength(BSTR bstr)
{
    return bstr ? *bstrHeader(bstr) / sizeof(char16_t) : 0;
}

void freeBstr(BSTR bstr)
{
    // Stepping back from null would give free a pointer that malloc never returned.
    if (bstr)
        std::free(bstrHeader(bstr));
}

#endif

std::size_t safeStrLen(const char *text)
{
    return text ? std::strlen(text) : 0;
}

QString readAllText(QIODevice *device)
{
    return device ? QString::fromUtf8(device->readAll()) : QString();
}

QByteArray readAllBytes(QIODevice *device)
{
    return device ? device->readAll() : QByteArray();
}

bool registerModuleFile(const QString &, const QString &)
{
    return false;
}

void *allocMemory(std::size_t size)
{
    return std::malloc(size);
}

void freeMemory(void *memory)
{
    std::free(memory);
}

// As with realloc, a null result for a non-zero size leaves the old block allocated, so the caller
// keeps the old pointer until the call has succeeded.
void *reallocMemory(void *memory, std::size_t size)
{
    return std::realloc(memory, size);
}

// The two ranges must not overlap; moveMemory takes those that do.
void *copyMemory(void *target, const void *source, std::size_t size)
{
    return std::memcpy(target, source, size);
}

void *fillMemory(void *target, int value, std::size_t size)
{
    return std::memset(target, value, size);
}

void *moveMemory(void *target, const void *source, std::size_t size)
{
    return std::memmove(target, source, size);
}
