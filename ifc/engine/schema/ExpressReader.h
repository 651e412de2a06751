// Reads the declarations of an EXPRESS text into a schema. It is a line-based tokenizer with
// keyword tests: it takes what the engine needs from TYPE and ENTITY declarations and skips the
// rest of the fuller EXPRESS forms (SUPERTYPE, DERIVE, WHERE, RULE, FUNCTION, ...).
#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace Stepweave {

class IfcSchema;
class IfcEntityDef;

class ExpressReader
{
public:
    ExpressReader(std::string_view text, IfcSchema &schema);
    void read();

    // The next token, or the empty text at the end of the input.
    std::string nextToken();

private:
    void splitLine(std::string_view line);
    void readType();
    void readEntity();
    void readSubtype(IfcEntityDef *definition);
    void readAttribute(IfcEntityDef *definition, const std::string &name);
    void skipSupertypeList();
    void skipThrough(const char *keyword);
    std::string readAggregate(int &lower, int &upper);

    std::string_view m_text;
    size_t m_pos = 0;
    std::deque<std::string> m_queue;
    IfcSchema &m_schema;
};

} // namespace Stepweave
