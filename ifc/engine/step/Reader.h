// Recursive-descent reader of an exchange file: it hands the header entities to the document,
// creates every instance and builds its values while it reads. Syntax errors are counted (and
// reported once two tokens have been consumed since the previous one); any error makes the
// document layer refuse the file. The same productions read one instance's parameter text.
#pragma once

#include "Token.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Stepweave {

class DiagnosticSink;
class IfcBaseType;
class IfcDocument;
class IfcEntity;
struct Value;

namespace QVIFC {

class Tokenizer;

class Reader
{
public:
    // Deeper nesting of lists and typed values is refused.
    static constexpr int kMaxNesting = 64;
    // The most items a list holds.
    static constexpr size_t kMaxListItems = 65535;

    Reader(Tokenizer &tokenizer, IfcDocument &document, const DiagnosticSink *diagnostics);
    ~Reader();

    // Reads a whole exchange file; returns the error count (0: the file matched the grammar).
    int parse();
    // Reads an exchange file up to its first instance (through "DATA;"); returns the error count.
    // nextToken() then is the first instance's number.
    int parseStart();
    // Reads instances from the start of the tokenizer's text, which begins with one, while the
    // next begins before offset `before`, stopping at the first error; with `toEnd` every
    // instance and then the end of the file. Returns the error count.
    int parseInstances(uint64_t before, bool toEnd);
    // The token after the last one read.
    const Token &nextToken() const { return m_la; }
    // Reads an instance's parameter text into the entity; returns the error count.
    int parseParameters(IfcEntity *entity);
    // Clears the error state before the next parameter text.
    void restart();

    int errorCount() const { return m_errors; }
    // The first error of the read as "line L, column C: what"; empty when there was none.
    const std::string &firstError() const { return m_firstError; }

private:
    // Reads the first token of a text.
    void start(bool parameterMode);
    void get();
    void expect(int kind);
    void syntaxError(int number);
    // An error outside the grammar (limits, numbers out of range): always reported and counted.
    void hardError(uint64_t pos, const std::string &text);
    void stopReading(uint64_t pos, const std::string &text);
    std::string errorText(int number) const;
    bool startsParameter(int kind) const;
    bool startsUntypedParameter(int kind) const;

    void exchangeFile();
    void fileStart();
    void headerSection();
    void headerEntity();
    void dataSection();
    void fileEnd();
    void entityInstance();
    void entityParameterList(IfcEntity *entity);
    void parameterList(std::vector<Value> &out);
    Value parameter();
    Value untypedParameter();
    Value typedParameter();
    Value numberParameter();
    Value referenceParameter();
    Value listParameter();
    const IfcBaseType *findType(std::string_view name);
    int32_t instanceNumber(const Token &token);

    Tokenizer &m_tokenizer;
    IfcDocument &m_document;
    const DiagnosticSink *m_diagnostics;
    bool m_parameterMode = false;
    Token m_t;
    Token m_la;
    int m_errDist = 2;
    int m_errors = 0;
    std::string m_firstError;
    int m_depth = 0;
    std::vector<Value> m_stack;
    std::unordered_map<std::string, const IfcBaseType *> m_typeCache;
    std::string m_key;
};

} // namespace QVIFC
} // namespace Stepweave
