// ifcschemagen: derives the engine's reduced schema text from a full EXPRESS schema and writes
// it as a text file and as a C++ source that embeds it as a byte array.
//
//   ifcschemagen SCHEMA.exp OUT.txt OUT.cpp
//
// The reduced text keeps what the engine's schema reader needs: every TYPE on one line, every
// ENTITY with its single supertype and explicit attributes, aggregates named LIST_<element>.
#include "ToolEdge.h"
#include "ToolHelp.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string lower(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isKeyword(const std::string &token, const char *keyword)
{
    return lower(token) == lower(keyword);
}

struct LessNoCase
{
    bool operator()(const std::string &a, const std::string &b) const
    {
        return lower(a) < lower(b);
    }
};

// Splits EXPRESS text into tokens: words, numbers, quoted texts and single punctuation marks;
// (* ... *) comments and "--" line remarks are dropped.
std::vector<std::string> tokenize(const std::string &text)
{
    std::vector<std::string> tokens;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (c == '(' && i + 1 < n && text[i + 1] == '*') {
            const size_t end = text.find("*)", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (c == '-' && i + 1 < n && text[i + 1] == '-') {
            const size_t end = text.find('\n', i);
            i = end == std::string::npos ? n : end + 1;
        } else if (std::isalnum(c) || c == '_') {
            size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_'))
                ++j;
            tokens.push_back(text.substr(i, j - i));
            i = j;
        } else if (c == '\'') {
            const size_t end = text.find('\'', i + 1);
            const size_t stop = end == std::string::npos ? n : end + 1;
            tokens.push_back(text.substr(i, stop - i));
            i = stop;
        } else {
            tokens.push_back(std::string(1, static_cast<char>(c)));
            ++i;
        }
    }
    return tokens;
}

struct Aggregate
{
    std::string lower;
    std::string upper;
    std::string element;
};

class SchemaReducer
{
public:
    explicit SchemaReducer(std::vector<std::string> tokens)
        : m_tokens(std::move(tokens))
    {}

    void run()
    {
        while (m_pos < m_tokens.size()) {
            const std::string &t = next();
            if (isKeyword(t, "TYPE"))
                readType();
            else if (isKeyword(t, "ENTITY"))
                readEntity();
        }
    }

    std::string text() const
    {
        std::string out = "SCHEMA IFC2X3;\r\n";
        std::map<std::string, std::string, LessNoCase> types = m_types;
        for (const auto &[name, a] : m_lists)
            types.emplace(name, "LIST [" + a.lower + ":" + a.upper + "] OF " + a.element);
        for (const auto &[name, body] : types)
            out += "TYPE " + name + " = " + body + ";\r\nEND_TYPE;\r\n";
        for (const auto &[name, body] : m_entities)
            out += body;
        // The engine's own extension carries a model's global offset.
        out += "ENTITY IfcExtGlobalOffset;\r\n    OffsetX: REAL;\r\n    OffsetY: REAL;\r\n"
               "    OffsetZ: REAL;\r\nEND_ENTITY;";
        return out;
    }

    size_t typeCount() const { return m_types.size() + m_lists.size(); }
    size_t entityCount() const { return m_entities.size(); }

private:
    const std::string &next()
    {
        static const std::string empty;
        return m_pos < m_tokens.size() ? m_tokens[m_pos++] : empty;
    }
    const std::string &peek() const
    {
        static const std::string empty;
        return m_pos < m_tokens.size() ? m_tokens[m_pos] : empty;
    }
    void skipPast(const char *keyword)
    {
        while (m_pos < m_tokens.size() && !isKeyword(next(), keyword)) {
        }
    }

    // After LIST/ARRAY/SET/BAG: "[l:u] OF [UNIQUE] element", with an optional width after the
    // element ("BINARY(32)") kept as written.
    Aggregate readAggregate()
    {
        Aggregate a;
        next(); // [
        a.lower = next();
        next(); // :
        a.upper = next();
        next(); // ]
        next(); // OF
        if (isKeyword(peek(), "UNIQUE"))
            next();
        a.element = next();
        return a;
    }

    std::string readWidth()
    {
        if (peek() != "(")
            return {};
        next();
        std::string width = "(" + next() + ")";
        next(); // )
        return width;
    }

    std::string readNameList()
    {
        std::string joined;
        next(); // (
        for (std::string t = next(); !t.empty() && t != ")"; t = next()) {
            if (t == ",")
                continue;
            if (!joined.empty())
                joined += ",";
            joined += t;
        }
        return "(" + joined + ")";
    }

    void readType()
    {
        const std::string name = next();
        next(); // =
        const std::string kind = next();
        std::string body;
        if (isKeyword(kind, "ARRAY") || isKeyword(kind, "LIST") || isKeyword(kind, "SET") ||
            isKeyword(kind, "BAG")) {
            const Aggregate a = readAggregate();
            body = "LIST [" + a.lower + ":" + a.upper + "] OF " + a.element;
        } else if (isKeyword(kind, "ENUMERATION")) {
            next(); // OF
            body = "ENUMERATION OF " + readNameList();
        } else if (isKeyword(kind, "SELECT")) {
            body = "SELECT " + readNameList();
        } else {
            body = kind + readWidth();
        }
        skipPast("END_TYPE");
        m_types[name] = body;
    }

    std::string readAttributeType()
    {
        std::string type = next();
        if (isKeyword(type, "OPTIONAL"))
            type = next();
        if (isKeyword(type, "ARRAY") || isKeyword(type, "LIST") || isKeyword(type, "SET") ||
            isKeyword(type, "BAG")) {
            Aggregate a = readAggregate();
            a.element += readWidth();
            std::string plain = a.element.substr(0, a.element.find('('));
            const std::string listName = "LIST_" + plain;
            m_lists.emplace(listName, a);
            type = listName;
        } else {
            type += readWidth();
        }
        while (next() != ";") {
        }
        return type;
    }

    void readEntity()
    {
        const std::string name = next();
        std::string supertype;
        std::string header = "ENTITY " + name;
        std::string t = next();
        while (t != ";" && !t.empty()) {
            if (isKeyword(t, "SUBTYPE")) {
                next(); // OF
                next(); // (
                supertype = next();
                while (next() != ")") {
                }
            } else if (isKeyword(t, "SUPERTYPE")) {
                next(); // OF
                int depth = 0;
                do {
                    t = next();
                    depth += t == "(" ? 1 : t == ")" ? -1 : 0;
                } while (depth > 0 && !t.empty());
            }
            t = next();
        }
        if (!supertype.empty())
            header += " SUBTYPE OF (" + supertype + ")";
        std::string body = header + ";\r\n";
        for (t = next(); !t.empty(); t = next()) {
            if (isKeyword(t, "END_ENTITY") || isKeyword(t, "DERIVE") || isKeyword(t, "INVERSE") ||
                isKeyword(t, "WHERE") || isKeyword(t, "UNIQUE"))
                break;
            next(); // :
            body += "    " + t + " : " + readAttributeType() + ";\r\n";
        }
        if (!isKeyword(t, "END_ENTITY"))
            skipPast("END_ENTITY");
        body += "END_ENTITY;\r\n";
        m_entities[name] = body;
    }

    std::vector<std::string> m_tokens;
    size_t m_pos = 0;
    std::map<std::string, std::string, LessNoCase> m_types;
    std::map<std::string, Aggregate, LessNoCase> m_lists;
    std::map<std::string, std::string, LessNoCase> m_entities;
};

bool writeFile(const std::string &path, const std::string &content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

std::string cppSource(const std::string &text)
{
    std::ostringstream out;
    out << "// Generated by ifcschemagen from the IFC2X3 EXPRESS schema; do not edit.\n"
        << "#include <cstddef>\n\nnamespace Stepweave {\n\n"
        << "extern const unsigned char kIfcSchemaText[] = {";
    for (size_t i = 0; i < text.size(); ++i) {
        out << (i % 20 == 0 ? "\n    " : " ")
            << static_cast<unsigned>(static_cast<unsigned char>(text[i])) << ",";
    }
    out << "\n    0};\nextern const std::size_t kIfcSchemaTextSize = " << text.size()
        << ";\n\n} // namespace Stepweave\n";
    return out.str();
}

const char kUsage[] = "usage: ifcschemagen SCHEMA.exp OUT.txt OUT.cpp\n"
                      "Writes the reduced schema text and the source that holds it.\n";

int run(int argc, char **argv)
{
    if (answerHelp(argc, argv, kUsage))
        return 0;
    if (argc != 4) {
        std::cerr << kUsage;
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "ifcschemagen: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();

    SchemaReducer reducer(tokenize(buffer.str()));
    reducer.run();
    const std::string text = reducer.text();
    if (!writeFile(argv[2], text) || !writeFile(argv[3], cppSource(text))) {
        std::cerr << "ifcschemagen: cannot write the output files\n";
        return 1;
    }
    std::cout << "ifcschemagen: " << reducer.typeCount() << " types, " << reducer.entityCount()
              << " entities, " << text.size() << " bytes\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return runAtToolEdge("ifcschemagen", [&] { return run(argc, argv); });
}
