// The tokenizer behind IOstrelTextParser. Control characters, spaces and every character above
// 0x7F are blanks: a name outside ASCII is read only inside a bracket group or a quoted string.
// Nothing reports an error: unterminated strings, groups, comments and blocks end at
// the end of the text, positions outside it are clamped.
#pragma once

#include "GInterfaceObject.h"
#include "IOstrelTextParser.h"

#include <array>

class COstrelTextParser : public GInterfaceObject, public IOstrelTextParser
{
public:
    COstrelTextParser(const QString &text, int options);

    XKQ_FORWARD_IUNKNOWN(GInterfaceObject)

    QString nextToken() override;
    QString tokenText() override;
    QString peekToken() override;
    QString currentTokenText() override { return tokenText(); }
    int peekChar() override;
    void skipBlanks(bool forward) override;
    // Of a "Begin" block: its trimmed text between "Begin" and "End" (to the end of the text
    // when it has no "End"); empty for any other token.
    QString blockBody() override;
    bool matchTokens(const QStringList &tokens) override;
    void replaceTokens(IOstrelTokenVisitor *visitor, void *argument) override;
    QString text() override { return m_text; }
    void setText(const QString &text) override;
    int options() override { return m_options; }
    void setOptions(int options) override { m_options = quint8(options); }
    int positionOffset() override { return m_positionOffset; }
    void setPositionOffset(int offset) override { m_positionOffset = offset; }
    int position() override { return m_cursor; }
    void setPosition(int position) override;
    int tokenStart() override { return m_tokenStart + m_positionOffset; }
    int tokenEnd() override { return m_tokenEnd + m_positionOffset; }
    int tokenKind() override { return m_tokenKind; }
    char stopChar() override { return m_stopChar; }
    void setStopChar(char c) override { m_stopChar = c; }
    QString separators() override { return m_separators; }
    void setSeparators(const QString &separators) override;

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override;

private:
    struct State
    {
        int cursor;
        int start;
        int end;
        int kind;
        bool blockClosed;
    };
    State state() const;
    void restore(const State &state);

    bool isBlank(QChar c) const;
    bool isDelimiter(QChar c) const;
    bool isWord(const char *word) const;
    bool has(Option option) const { return m_options & option; }
    // One token without blocks; the token with the block rule; the token next() returns.
    void rawScan();
    void scanWithBlock();
    void scan();
    void scanNumber();
    void scanWord();
    void scanLineComment();
    void scanBlock(int kind);
    // The cursor past the group opening at it, or the quoted text starting at it.
    void skipGroup(QChar open, QChar close);
    void skipSingleQuoted();
    void skipDoubleQuoted();

    QString m_text;
    quint8 m_options;
    int m_length = 0;
    int m_positionOffset = 0;
    int m_cursor = 0;
    int m_tokenStart = 0;
    int m_tokenEnd = 0;
    int m_tokenKind = tkNone;
    char m_stopChar = 0;
    QString m_separators;
    std::array<bool, 128> m_asciiSeparators{};
    // The last "Begin" or "Try" block ended with its "End".
    bool m_blockClosed = false;
};

// A new tokenizer on a copy of the text; the caller deletes it.
COstrelTextParser *createTextParser(const QString &text, int options);
