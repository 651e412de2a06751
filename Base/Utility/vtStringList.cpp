#include "vtStringList.h"

#include "vtStringFields.h"

#include <cstring>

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
    if (!text)
        return;
    delimiters = delimiters ? delimiters : "";
    char *state = nullptr; // strtok_r keeps its place here, not in a hidden static
    for (char *field = strtok_r(text, delimiters, &state); field;
         field = strtok_r(nullptr, delimiters, &state))
        out.emplace_back(field);
}

int indexIn(const vtStringList &strings, const char *text)
{
    return indexOfField(strings, std::string_view(text ? text : ""));
}

} // namespace vtutil
