// Text encodings (GBK, UTF-8, the locale's), Base64, BSTR interop, device reads and the thin
// memory wrappers the binary formats use.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

class QIODevice;
class QTextCodec;

#ifdef _WIN32
#include <oleauto.h>
#else
// A length-prefixed UTF-16 string as COM passes it; allocated and freed only by the functions
// below.
using BSTR = char16_t *;
#endif

QTextCodec *gbkCodec();
QTextCodec *utf8Codec();
QTextCodec *localeCodec();

// A length of -1 means "up to the terminating NUL".
QString utf8ToString(const char *bytes, int length = -1);
QString gbkToString(const char *bytes, int length = -1);
QByteArray unicodeToUtf8(const QChar *chars, int length = -1);
QByteArray unicodeToGbk(const QChar *chars, int length = -1);
QByteArray stringToGbk(const QString &text);
// True when every character of the text has a GBK form.
bool fitsGbk(const QString &text);
// A null codec name means the locale's codec; an unknown name gives an empty text.
QString decodeText(const char *bytes, int length, const char *codecName);
// A null codec name means GBK; an unknown name gives no bytes.
QByteArray encodeText(const QChar *chars, int length, const char *codecName);
QString bytesToString(const QByteArray &bytes);
QByteArray stringToLocal8Bit(const QString &text);
QByteArray toBase64(const QByteArray &bytes);
QByteArray fromBase64(const QByteArray &base64);

QString bstrToString(BSTR bstr);
// A null BSTR for an empty text; the caller frees the result with freeBstr.
BSTR stringToBstr(const QString &text);
unsigned bstrLength(BSTR bstr);
void freeBstr(BSTR bstr);

std::size_t safeStrLen(const char *text);
QString readAllText(QIODevice *device);
QByteArray readAllBytes(QIODevice *device);
// Kept for the record-engine loader; there is nothing to register.
bool registerModuleFile(const QString &name, const QString &fileName);

void *allocMemory(std::size_t size);
void freeMemory(void *memory);
void *reallocMemory(void *memory, std::size_t size);
void *copyMemory(void *target, const void *source, std::size_t size);
void *fillMemory(void *target, int value, std::size_t size);
void *moveMemory(void *target, const void *source, std::size_t size);
