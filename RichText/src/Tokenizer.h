#pragma once

#include "Token.h"

class QIODevice;

namespace RtfReader {

// Cuts the bytes of an RTF document into tokens, one byte at a time. Two hex escapes of a GBK
// lead byte and its trail byte make one character; the end of the input is a token of its own.
class Tokenizer
{
public:
    explicit Tokenizer(QIODevice *device)
        : m_device(device)
    {}

    Token fetchToken();

    void pullControlWord(Token *token);
    void pullControlSymbol(Token *token);
    void pullPlainText(Token *token);

private:
    bool readHexByte(uchar *value);
    // The byte of the hex escape that follows directly, or -1 when none does.
    int peekHexEscape() const;

    QIODevice *m_device;
};

} // namespace RtfReader
