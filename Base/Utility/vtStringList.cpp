/*
 * Forwards the 8-bit list calls to the shared field templates; split and tokenize append to out
 * without clearing it.
 */
#include "vtStringList.h"

#include "vtStringFields.h"

namespace vtutil {

vtString join(const vtStringList &strings, char separator)
{
    return vtString(joinFields(strings, separator));
}

void split(const char *text, char separator, vtStringList &out)
{
    splitFields(std::string_view(text ? text : ""), separator, out);
}

void tokenize(char *text, const char *delimiters, vtStringList &out)
{
    // Null delimiters leave a non-empty text as one field.
    tokenizeFields(text, std::string_view(delimiters ? delimiters : ""), out);
}

int indexIn(const vtStringList &strings, const char *text)
{
    return indexOfField(strings, std::string_view(text ? text : ""));
}

} // namespace vtutil
