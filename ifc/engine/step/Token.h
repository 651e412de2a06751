#pragma once

#include <cstdint>
#include <string_view>

namespace Stepweave::QVIFC {

// Token kinds; the parameter reader reports NoSym under its own number (Reader).
enum TokenKind : int {
    EndOfFile = 0,
    Ident = 1,
    StringLit = 2,
    IntLit = 3,
    FloatLit = 4,
    EntityName = 5,
    EnumerationName = 6,
    Dollar = 7,
    Plus = 8,
    Minus = 9,
    LeftParen = 10,
    Comma = 11,
    RightParen = 12,
    Star = 13,
    Semicolon = 14,
    HeaderKeyword = 15,
    EndsecKeyword = 16,
    Equals = 17,
    DataKeyword = 18,
    IsoKeyword = 19,
    EndIsoKeyword = 20,
    NoSym = 21,
};

// A token is a slice of the input: its kind, byte offset and bytes.
struct Token
{
    int kind = EndOfFile;
    uint64_t pos = 0;
    std::string_view text;
};

} // namespace Stepweave::QVIFC
