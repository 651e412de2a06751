/*
 * Copy-on-write 8-bit string: m_text points at the characters, and a header with reference count,
 * length and capacity lies directly before them. Copies share a block and raise its count; methods
 * that change text first obtain a block of their own through makePrivate, getBuffer, assign or
 * append. A count of -1 marks a block locked to one string, and also the static empty block, which
 * is told apart by its address. Code that writes must keep the length and the closing NUL in step
 * and must not write to the empty block.
 */
#include "vtString.h"

#include "vtTextConvert.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>

namespace vtutil {
namespace {

// The one block every empty string points at; never counted, freed or written.
struct EmptyBlock
{
    // The count of -1 makes the copy paths treat this block as unshareable, so its header is left
    // alone.
    vtStringData header{-1, 0, 0};
    char text[1] = {0};
};
EmptyBlock emptyBlock;
// headerOf steps back exactly one header from the text, so no padding may lie between the two,
// here or in heap blocks.
static_assert(offsetof(EmptyBlock, text) == sizeof(vtStringData));

// Returns the text part of a block with count 1 and length 0; capacity leaves out the NUL, for
// which one byte more is allocated. A capacity of 0 or less gives the static empty block, so the
// caller must not write into that result.
char *newBlock(int capacity)
{
    if (capacity <= 0)
        return emptyBlock.text;
    if (capacity > vtString::maxLength)
        throw std::length_error("vtString: text too long");
    void *block = std::malloc(sizeof(vtStringData) + static_cast<std::size_t>(capacity) + 1);
    if (!block)
        throw std::bad_alloc();
    auto *header = static_cast<vtStringData *>(block);
    *header = {1, 0, capacity};
    char *text = reinterpret_cast<char *>(header + 1);
    text[0] = 0;
    return text;
}

vtStringData *headerOf(char *text)
{
    return reinterpret_cast<vtStringData *>(text) - 1;
}

// Lengths are kept as int; checking while still in size_t stops a huge length from wrapping to a
// small or negative one.
int checkedLength(std::size_t length)
{
    if (length > static_cast<std::size_t>(vtString::maxLength))
        throw std::length_error("vtString: text too long");
    return static_cast<int>(length);
}

// The room a formatted string gets at the least.
constexpr int minFormatCapacity = 2048;

int clampToZero(int value)
{
    return value < 0 ? 0 : value;
}

} // namespace

// Leaves room for the header and the NUL, so that a whole block's size still fits in an int.
const int vtString::maxLength = INT_MAX - static_cast<int>(sizeof(vtStringData)) - 1;

vtString::vtString()
    : m_text(emptyBlock.text)
{}

// A null pointer is taken as empty text.
vtString::vtString(const char *text)
    : vtString(text, text ? checkedLength(std::strlen(text)) : 0)
{}

// Copies exactly count bytes, embedded NULs included. With a count of 0 or less text is not read,
// so it may be null.
vtString::vtString(const char *text, int count)
    : m_text(newBlock(count))
{
    if (count > 0) {
        std::memcpy(m_text, text, static_cast<std::size_t>(count));
        header()->length = count;
        m_text[count] = 0;
    }
}

vtString::vtString(const std::string &text)
    : vtString(text.data(), checkedLength(text.size()))
{}

vtString::vtString(const vtString &other)
    : m_text(emptyBlock.text)
{
    if (other.header()->refs < 0) {
        assign(other.m_text, other.length()); // a locked block is never shared
    } else {
        m_text = other.m_text;
        ++header()->refs;
    }
}

// Takes the block over without touching its count, locked or not, and leaves other validly empty.
vtString::vtString(vtString &&other) noexcept
    : m_text(other.m_text)
{
    other.m_text = emptyBlock.text;
}

vtString::~vtString()
{
    release();
}

vtString &vtString::operator=(const vtString &other)
{
    // Covers self-assignment and strings already sharing a block; releasing first could free the
    // very text to be copied.
    if (m_text == other.m_text)
        return *this;
    // Sharing would swap out the locked block, so the text is copied into it instead. It is
    // replaced only if it is too small.
    if (isPrivate() && header()->refs < 0) {
        assign(other.m_text, other.length()); // this string's block is locked to it
    } else if (other.header()->refs < 0) {
        assign(other.m_text, other.length());
    } else {
        release();
        m_text = other.m_text;
        ++header()->refs;
    }
    return *this;
}

vtString &vtString::operator=(vtString &&other) noexcept
{
    // The old block passes to other and is released with it; moving a string onto itself changes
    // nothing.
    std::swap(m_text, other.m_text);
    return *this;
}

vtString &vtString::operator=(const char *text)
{
    assign(text ? text : "", text ? checkedLength(std::strlen(text)) : 0);
    return *this;
}

void vtString::empty()
{
    // A locked string keeps its block, so a pointer obtained from lockBuffer stays usable.
    if (isPrivate() && header()->refs < 0) {
        header()->length = 0;
        m_text[0] = 0;
        return;
    }
    release();
    m_text = emptyBlock.text;
}

const vtStringData *vtString::data() const
{
    return header();
}

const vtStringData *vtString::header() const
{
    return reinterpret_cast<const vtStringData *>(m_text) - 1;
}

vtStringData *vtString::header()
{
    return headerOf(m_text);
}

// True when this string may write its block in place: it is the sole owner or has locked it. The
// empty block fails the test despite its negative count, which sends writers to a new block.
bool vtString::isPrivate() const
{
    const int refs = header()->refs;
    return refs == 1 || (refs < 0 && m_text != emptyBlock.text);
}

void vtString::release()
{
    if (m_text == emptyBlock.text)
        return;
    vtStringData *block = header();
    // The last owner goes from 1 to 0. A locked block goes from -1 to -2 and is freed as well,
    // since it has a single owner.
    if (--block->refs <= 0)
        std::free(block);
    m_text = emptyBlock.text;
}

// Copies count bytes of text in, reusing the block when it is this string's own and big
// enough; text may point into the string itself.
void vtString::assign(const char *text, int count)
{
    // memmove, because text may overlap this very block, as when a string is assigned a part of
    // itself.
    if (isPrivate() && header()->capacity >= count) {
        std::memmove(m_text, text, static_cast<std::size_t>(count));
        header()->length = count;
        m_text[count] = 0;
        return;
    }
    // The copy is complete before the swap; the old block, where text may lie, is released only
    // when copy goes out of scope.
    vtString copy(text, count);
    std::swap(m_text, copy.m_text);
}

// Moves the text into a new block of the given capacity (at least the length).
void vtString::reallocate(int capacity)
{
    const int count = length();
    // A capacity below the length is raised to it, so text is never cut.
    char *text = newBlock(std::max(capacity, count));
    if (count > 0) {
        std::memcpy(text, m_text, static_cast<std::size_t>(count));
        headerOf(text)->length = count;
        text[count] = 0;
    }
    release();
    m_text = text;
}

void vtString::makePrivate()
{
    if (isShared())
        reallocate(length());
}

// Out-of-range indexes read as 0, the same value as the terminator.
char vtString::charAt(int index) const
{
    return index >= 0 && index < length() ? m_text[index] : 0;
}

void vtString::setAt(int index, char ch)
{
    if (index < 0 || index >= length())
        return;
    makePrivate();
    m_text[index] = ch;
}

int vtString::vtCompare(const char *text) const
{
    // Comparison stops at the first NUL, even if the length runs past it. The result is reduced to
    // -1, 0 or 1, and null compares as empty text.
    const int result = std::strcmp(m_text, text ? text : ""); // strcmp compares as unsigned
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

bool vtString::equals(const char *text) const
{
    return vtCompare(text) == 0;
}

vtString &vtString::operator+=(const char *text)
{
    if (text)
        append(text, checkedLength(std::strlen(text)));
    return *this;
}

vtString &vtString::operator+=(const vtString &text)
{
    append(text.m_text, text.length());
    return *this;
}

vtString &vtString::operator+=(char ch)
{
    append(&ch, 1);
    return *this;
}

void vtString::append(const char *text, int count)
{
    if (count <= 0)
        return;
    const int oldLength = length();
    // Adding in size_t keeps two large int lengths from overflowing before the check.
    const int newLength = checkedLength(static_cast<std::size_t>(oldLength) + count);
    if (!isPrivate() || header()->capacity < newLength) {
        // text may lie in the old block: it is released only after the copy.
        char *block = newBlock(newLength);
        std::memcpy(block, m_text, static_cast<std::size_t>(oldLength));
        std::memcpy(block + oldLength, text, static_cast<std::size_t>(count));
        release();
        m_text = block;
    } else {
        // Reached only when the block is ours and has room; text may be this string's own, as in s
        // += s.
        std::memmove(m_text + oldLength, text, static_cast<std::size_t>(count));
    }
    header()->length = newLength;
    m_text[newLength] = 0;
}

// Clamps both arguments, so out-of-range values shorten the result: on "abcdef", mid(4, 10) gives
// "ef" and mid(-2, 3) gives "abc".
vtString vtString::mid(int first, int count) const
{
    first = clampToZero(first);
    if (first >= length())
        return vtString();
    count = std::min(clampToZero(count), length() - first);
    // The whole text is returned as a copy of this string, which can share the block.
    if (first == 0 && count == length())
        return *this;
    return vtString(m_text + first, count);
}

vtString vtString::mid(int first) const
{
    return mid(first, length());
}

vtString vtString::left(int count) const
{
    return mid(0, count);
}

vtString vtString::right(int count) const
{
    count = std::min(clampToZero(count), length());
    return mid(length() - count, count);
}

int vtString::find(char ch, int start) const
{
    if (start < 0 || start >= length())
        return -1;
    const void *found = std::memchr(m_text + start, static_cast<unsigned char>(ch),
                                    static_cast<std::size_t>(length() - start));
    return found ? static_cast<int>(static_cast<const char *>(found) - m_text) : -1;
}

// Unlike the character search, start may equal the length, since an empty text is found there.
// Null is searched as empty text.
int vtString::find(const char *text, int start) const
{
    if (start < 0 || start > length())
        return -1;
    const std::string_view view(m_text, static_cast<std::size_t>(length()));
    const std::size_t found = view.find(text ? text : "", static_cast<std::size_t>(start));
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

int vtString::reverseFind(char ch) const
{
    for (int i = length() - 1; i >= 0; --i) {
        if (m_text[i] == ch)
            return i;
    }
    return -1;
}

int vtString::findOneOf(const char *chars) const
{
    const std::string_view view(m_text, static_cast<std::size_t>(length()));
    const std::size_t found = view.find_first_of(chars ? chars : "");
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

// Works byte by byte with the C library's current locale. The cast matters: toupper is undefined
// for negative char values, which bytes above 0x7F can be. The same holds for the other character
// tests below.
void vtString::makeUpper()
{
    makePrivate();
    for (int i = 0; i < length(); ++i)
        m_text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(m_text[i])));
}

void vtString::makeLower()
{
    makePrivate();
    for (int i = 0; i < length(); ++i)
        m_text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(m_text[i])));
}

void vtString::makeReverse()
{
    makePrivate();
    std::reverse(m_text, m_text + length());
}

void vtString::vtTrimRight()
{
    makePrivate();
    int end = length();
    while (end > 0 && std::isspace(static_cast<unsigned char>(m_text[end - 1])))
        --end;
    if (end < length())
        deleteAt(end, length() - end);
}

void vtString::vtTrimLeft()
{
    int start = 0;
    while (start < length() && std::isspace(static_cast<unsigned char>(m_text[start])))
        ++start;
    deleteAt(0, start);
}

int vtString::replace(char oldCh, char newCh)
{
    if (oldCh == newCh)
        return 0;
    makePrivate();
    const int count = static_cast<int>(std::count(m_text, m_text + length(), oldCh));
    std::replace(m_text, m_text + length(), oldCh, newCh);
    return count;
}

// Collects the result in a separate string, because the views look into this block until the
// search is over. Inserted text is not searched again: "a" to "aa" in "aba" gives "aabaa" with a
// count of 2. An empty or null oldText changes nothing, and a null newText deletes the matches.
int vtString::replace(const char *oldText, const char *newText, bool all)
{
    makePrivate();
    if (!oldText || !*oldText)
        return 0;
    const std::string_view text(m_text, static_cast<std::size_t>(length()));
    const std::string_view from(oldText);
    const std::string_view to(newText ? newText : "");
    std::string result;
    int count = 0;
    std::size_t done = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos;
         found = text.find(from, done)) {
        result.append(text.substr(done, found - done)).append(to);
        done = found + from.size();
        ++count;
        if (!all)
            break;
    }
    if (count == 0)
        return 0;
    result.append(text.substr(done));
    assign(result.data(), checkedLength(result.size()));
    return count;
}

int vtString::remove(char ch)
{
    makePrivate();
    const int count = static_cast<int>(std::count(m_text, m_text + length(), ch));
    if (count == 0)
        return 0;
    // std::remove only closes the gaps and returns the new end; length and terminator have to
    // follow by hand.
    const int newLength = static_cast<int>(std::remove(m_text, m_text + length(), ch) - m_text);
    header()->length = newLength;
    m_text[newLength] = 0;
    return count;
}

int vtString::deleteAt(int index, int count)
{
    makePrivate();
    index = clampToZero(index);
    // Cuts count to what lies after index, so an index past the end removes nothing. Leaving at 0
    // also keeps the empty block from being written.
    count = std::min(clampToZero(count), std::max(length() - index, 0));
    if (count == 0)
        return length();
    // The + 1 moves the NUL along: deleteAt(1, 2) on "abcdef" moves the 4 bytes "def" and NUL,
    // leaving "adef".
    std::memmove(m_text + index, m_text + index + count,
                 static_cast<std::size_t>(length() - index - count + 1));
    header()->length -= count;
    return length();
}

// Gives a writable pointer to an unshared block with room for minCapacity characters and the
// existing text. After writing, call releaseBuffer so that the length matches again. If nothing is
// asked of an empty string, the result is the static block and must not be written.
char *vtString::getBuffer(int minCapacity)
{
    const int wanted = std::max(minCapacity, length());
    if (isShared() || header()->capacity < wanted)
        reallocate(wanted);
    return m_text;
}

void vtString::releaseBuffer(int newLength)
{
    makePrivate();
    if (m_text == emptyBlock.text)
        return;
    const int capacity = header()->capacity;
    // A negative length means "up to the first NUL"; the search ends at the capacity in case the
    // writer left none.
    if (newLength < 0)
        newLength = static_cast<int>(strnlen(m_text, static_cast<std::size_t>(capacity)));
    // A length beyond the capacity is cut to it, so the terminator stays inside the block.
    newLength = std::min(newLength, capacity);
    header()->length = newLength;
    m_text[newLength] = 0;
}

// Sets the length before the content exists: characters beyond the old text are undefined until
// the caller fills them.
char *vtString::getBufferSetLength(int length)
{
    getBuffer(length);
    releaseBuffer(clampToZero(length));
    return m_text;
}

void vtString::freeExtra()
{
    if (header()->capacity > length())
        reallocate(length());
}

// Gets an unshared block first, then marks it so that later copies duplicate the text and the
// returned pointer keeps belonging to this string. The empty block needs no mark.
char *vtString::lockBuffer()
{
    getBuffer(0);
    if (m_text != emptyBlock.text)
        header()->refs = -1;
    return m_text;
}

void vtString::unlockBuffer()
{
    if (m_text != emptyBlock.text)
        header()->refs = 1;
}

void vtString::vtFormat(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vtFormatV(format, arguments);
    va_end(arguments);
}

void vtString::vtFormatV(const char *format, va_list arguments)
{
    va_list measuring;
    // Measuring uses up a va_list, so it runs on a copy and leaves arguments fresh for the real
    // pass.
    va_copy(measuring, arguments);
    const int needed = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (needed < 0) {
        empty(); // an argument the C library could not convert
        return;
    }
    // The arguments may point into this string: it is replaced only after writing. Short
    // results leave room for appends, as a fixed formatting buffer would.
    vtString result;
    result.m_text = newBlock(std::max(needed, minFormatCapacity));
    std::vsnprintf(result.m_text, static_cast<std::size_t>(needed) + 1, format, arguments);
    // The block was filled directly, so its length has to be set before the string is used.
    result.header()->length = needed;
    *this = std::move(result);
}

bool vtString::vtIsInteger() const
{
    int i = (length() > 0 && (m_text[0] == '+' || m_text[0] == '-')) ? 1 : 0;
    for (; i < length(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(m_text[i])))
            return false;
    }
    return true;
}

// Matches the whole text, '*' standing for a run of bytes, even none, and '?' for a single byte.
// Only the last '*' needs retrying. For "*ab" on "aab", 'b' fails against the second 'a', so the
// star takes one byte and the match restarts at index 1 and succeeds.
bool vtString::matches(const char *pattern) const
{
    const char *p = pattern ? pattern : "";
    const char *t = m_text;
    const char *const end = m_text + length();
    const char *starPattern = nullptr; // just after the last '*' seen
    const char *starText = nullptr;    // where that '*' 's run currently ends
    while (t < end) {
        if (*p == '*') {
            starPattern = ++p;
            starText = t;
        } else if (*p && (*p == '?' || *p == *t)) {
            ++p;
            ++t;
        } else if (starPattern) {
            p = starPattern; // let the last '*' take one byte more
            t = ++starText;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern may only be stars.
    while (*p == '*')
        ++p;
    return *p == 0;
}

// Replaces a fixed set of characters and passes the others through, '%' included, so escaping
// twice changes nothing more in "%20". A carriage return is dropped and a line feed becomes '+':
// "A\r\nB, c" gives "A+B%2C%20c".
vtString vtString::urlEscaped() const
{
    std::string result;
    result.reserve(static_cast<std::size_t>(length()));
    for (int i = 0; i < length(); ++i) {
        switch (m_text[i]) {
        case '\n':
            result += '+';
            break;
        case '\r':
            break;
        case ' ':
            result += "%20";
            break;
        case '#':
            result += "%23";
            break;
        case ',':
            result += "%2C";
            break;
        case '\\':
            result += '/';
            break;
        default:
            result += m_text[i];
        }
    }
    return vtString(result);
}

vtString vtString::xmlEscaped() const
{
    // Passes the length along, so text after an embedded NUL is not lost.
    return vtString(xmlEscape(std::string(m_text, static_cast<std::size_t>(length()))));
}

namespace {

// Allocates once for the joined length and copies both parts in. The parts are only read, so a and
// b may be the same string.
vtString concatenate(const char *a, int aLength, const char *b, int bLength)
{
    vtString result;
    char *text =
        result.getBufferSetLength(checkedLength(static_cast<std::size_t>(aLength) + bLength));
    std::memcpy(text, a, static_cast<std::size_t>(aLength));
    std::memcpy(text + aLength, b, static_cast<std::size_t>(bLength));
    return result;
}

int lengthOf(const char *text)
{
    return checkedLength(std::strlen(text));
}

} // namespace

vtString operator+(const vtString &a, const vtString &b)
{
    return concatenate(a.text(), a.length(), b.text(), b.length());
}

vtString operator+(const vtString &a, const char *b)
{
    // Null is replaced here because lengthOf passes its argument straight to strlen.
    b = b ? b : "";
    return concatenate(a.text(), a.length(), b, lengthOf(b));
}

vtString operator+(const char *a, const vtString &b)
{
    a = a ? a : "";
    return concatenate(a, lengthOf(a), b.text(), b.length());
}

vtString operator+(const vtString &a, char b)
{
    return concatenate(a.text(), a.length(), &b, 1);
}

vtString operator+(char a, const vtString &b)
{
    return concatenate(&a, 1, b.text(), b.length());
}

} // namespace vtutil
