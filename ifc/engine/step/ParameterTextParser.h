// The document's lazy parameter parser: one tokenizer and reader, made on first use and
// restarted for every instance's parameter text.
#pragma once

#include "../store/ParameterParser.h"

#include <memory>

namespace Stepweave {

class DiagnosticSink;
class IfcDocument;

namespace QVIFC {

class Reader;
class Tokenizer;

class ParameterTextParser final : public ParameterParser
{
public:
    // Syntax messages go to `diagnostics` when given; the document outlives its parser.
    ParameterTextParser(IfcDocument &document, const DiagnosticSink *diagnostics);
    ~ParameterTextParser() override;

    void parseParameters(IfcEntity *entity, std::string_view text) override;

private:
    IfcDocument &m_document;
    const DiagnosticSink *m_diagnostics;
    std::unique_ptr<Tokenizer> m_tokenizer;
    std::unique_ptr<Reader> m_reader;
};

} // namespace QVIFC
} // namespace Stepweave
