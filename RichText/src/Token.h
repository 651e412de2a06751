#pragma once

#include <QByteArray>
#include <QString>

namespace RtfReader {

enum TokenType { OpenGroup = 0, CloseGroup = 1, Control = 2, PlainText = 3, EndOfInput = 4 };

// One token of an RTF document.
struct Token
{
    TokenType type = PlainText;
    // Control word name or symbol for Control; the text for PlainText.
    QString name;
    bool hasParameter = false;
    // The digits and minus signs that came with a control word, as read.
    QString parameter;
    QByteArray binaryData;
    // For text decoded from hex escapes, how many escapes it came from: each counts as one
    // character when the fallback text of a Unicode character is skipped.
    int escapedBytes = 0;
};

} // namespace RtfReader
