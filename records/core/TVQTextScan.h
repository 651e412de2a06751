// Scanning of expression and condition texts: quoted strings ('' inside), bracket and
// parenthesis groups, comments and tokens. Positions are character indexes; nothing throws.
#pragma once

#include <QString>
#include <QStringList>

namespace tvq {

// Characters between the quote at the position and its partner (backwards when not forward);
// the length to the text's end when there is no partner.
int quotedLength(const QString &text, int position, bool forward);
// The same for "(" / ")" and "[" / "]"; quoted strings inside are skipped.
int parenGroupLength(const QString &text, int position, bool forward);
int bracketGroupLength(const QString &text, int position, bool forward);
// The end (exclusive) of the group that the open character at the position starts, as the
// tokenizer reads group tokens: nested groups count, single-quoted ('' inside) and double-quoted
// strings inside are passed over, and an unterminated group runs to the end of the text.
int groupEnd(const QString &text, int position, QChar open, QChar close);
// Characters from start to and including the next "\r" (and a "\n" after it), or to the end.
int lineCommentLength(const QString &text, int start);
// Characters from start (just after "/*") to the end of the closing "*/", or to the end.
int blockCommentLength(const QString &text, int start);

struct TokenMode
{
    bool skipComments = true;
    bool forward = true;
};
// The token starting at (forward) or ending at (backward) the position, trimmed.
QString extractToken(const QString &text, int position, int *start, int *end, TokenMode mode);
QString nextToken(const QString &text, int position, bool skipComments = true);
// extractToken in the given direction; the position becomes the token's end (forward) or
// start (backward).
QString tokenAt(const QString &text, int *position, bool skipComments, bool forward);
bool needsOperatorBetween(const QString &text, int end, int start);
// Split at the separator's first character outside quotes, bracket and parenthesis groups.
QStringList splitOutsideGroups(const QString &text, const QString &separator);
// "*" alone, or "* - [A, B]" (appending A and B to the list).
bool parseExceptList(const QString &text, QStringList *list);
QString joinWithChar(const QStringList &items, QChar separator);

} // namespace tvq
