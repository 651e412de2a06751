// The small utility library's 8-bit string: bytes in UTF-8, blocks shared between copies and
// copied before the first write. Strings that share a block belong to one thread.
#pragma once

#include <cstdarg>
#include <string>

namespace vtutil {

// Header of a string's heap block; the text and its terminating NUL follow it.
struct vtStringData
{
    int refs;     // strings sharing the block; -1 = locked to one string
    int length;   // bytes of text
    int capacity; // bytes of text the block can hold
};

class vtString
{
public:
    // The longest text a block can describe with its signed 32-bit fields.
    static const int maxLength;

    vtString();
    vtString(const char *text); // null gives the empty string
    // A negative count counts as 0.
    vtString(const char *text, int count);
    vtString(const std::string &text);
    vtString(const vtString &other);
    vtString(vtString &&other) noexcept;
    ~vtString();

    vtString &operator=(const vtString &other);
    vtString &operator=(vtString &&other) noexcept;
    vtString &operator=(const char *text);
    // Makes the string empty; a locked block stays with it.
    void empty();

    int length() const { return header()->length; }
    bool isEmpty() const { return length() == 0; }
    const char *text() const { return m_text; }
    // Outside 0..length-1 the get answers 0 and the set does nothing.
    char charAt(int index) const;
    void setAt(int index, char ch);
    // -1, 0 or 1, comparing unsigned bytes.
    int vtCompare(const char *text) const;
    bool equals(const char *text) const;

    vtString &operator+=(const char *text);
    vtString &operator+=(const vtString &text);
    vtString &operator+=(char ch);
    void append(const char *text, int count);

    vtString mid(int first, int count) const;
    vtString mid(int first) const;
    vtString left(int count) const;
    vtString right(int count) const;

    // Byte indexes, or -1; a start outside 0..length finds nothing.
    int find(char ch, int start = 0) const;
    int find(const char *text, int start = 0) const;
    int reverseFind(char ch) const;
    int findOneOf(const char *chars) const;

    void makeUpper();
    void makeLower();
    void makeReverse();
    void vtTrimRight();
    void vtTrimLeft();
    int replace(char oldCh, char newCh);
    // Each further occurrence is looked for after the text put in; an empty oldText replaces
    // nothing.
    int replace(const char *oldText, const char *newText, bool all);
    int remove(char ch);
    int deleteAt(int index, int count);

    char *getBuffer(int minCapacity);
    // -1 takes the C-string length of the buffer; the length never passes the capacity.
    void releaseBuffer(int newLength = -1);
    char *getBufferSetLength(int length);
    void freeExtra();
    char *lockBuffer();
    void unlockBuffer();

    // Any length: the text is measured before it is written. The block holds at least 2048
    // bytes, so appends after a short result need no new block.
    void vtFormat(const char *format, ...) __attribute__((format(printf, 2, 3)));
    void vtFormatV(const char *format, va_list arguments);

    bool vtIsInteger() const;
    // '*' matches any run of bytes, '?' one byte; the whole text against the whole pattern.
    bool matches(const char *pattern) const;
    vtString urlEscaped() const;
    vtString xmlEscaped() const;

    // The block's header, for callers that check sharing.
    const vtStringData *data() const;

private:
    vtStringData *header();
    const vtStringData *header() const;
    bool isShared() const { return header()->refs > 1; }
    bool isPrivate() const;
    void release();
    void assign(const char *text, int count);
    void makePrivate();
    void reallocate(int capacity);

    char *m_text;
};

vtString operator+(const vtString &a, const vtString &b);
vtString operator+(const vtString &a, const char *b);
vtString operator+(const char *a, const vtString &b);
vtString operator+(const vtString &a, char b);
vtString operator+(char a, const vtString &b);

} // namespace vtutil
