#include "IfcReplicator.h"

#include <cctype>
#include <cstdint>

namespace IfcReplicator {

namespace {

// The highest #n outside string literals.
int64_t highestNumber(const std::string &data)
{
    int64_t highest = 0;
    bool inString = false;
    for (size_t i = 0; i < data.size(); ++i) {
        if (data[i] == '\'') {
            inString = !inString;
        } else if (!inString && data[i] == '#') {
            int64_t n = 0;
            while (i + 1 < data.size() && std::isdigit(static_cast<unsigned char>(data[i + 1])))
                n = n * 10 + (data[++i] - '0');
            highest = n > highest ? n : highest;
        }
    }
    return highest;
}

void appendShifted(const std::string &data, int64_t offset, std::string &out)
{
    bool inString = false;
    for (size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        out += c;
        if (c == '\'') {
            inString = !inString;
        } else if (!inString && c == '#') {
            int64_t n = 0;
            while (i + 1 < data.size() && std::isdigit(static_cast<unsigned char>(data[i + 1])))
                n = n * 10 + (data[++i] - '0');
            out += std::to_string(n + offset);
        }
    }
}

} // namespace

std::string replicate(const std::string &sample, size_t targetBytes)
{
    const size_t dataKeyword = sample.find("\nDATA;");
    const size_t dataEnd = sample.rfind("ENDSEC;");
    if (dataKeyword == std::string::npos || dataEnd == std::string::npos || dataEnd < dataKeyword)
        return {};
    const size_t dataStart = sample.find('\n', dataKeyword + 1) + 1;
    const std::string head = sample.substr(0, dataStart);
    const std::string data = sample.substr(dataStart, dataEnd - dataStart);
    const std::string tail = sample.substr(dataEnd);
    const int64_t step = highestNumber(data);

    std::string out = head;
    out.reserve(targetBytes + data.size() + tail.size());
    for (int64_t copy = 0; out.size() < targetBytes || copy == 0; ++copy)
        appendShifted(data, copy * step, out);
    out += tail;
    return out;
}

} // namespace IfcReplicator
