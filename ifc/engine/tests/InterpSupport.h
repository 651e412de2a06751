// A document opened from text for the interpreter's tests, reached through the store itself.
#pragma once

#include "TestSupport.h"
#include "step/DiagnosticSink.h"
#include "step/DocumentOpener.h"
#include "store/IfcDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace StepweaveTest {

class StoreDocument
{
public:
    explicit StoreDocument(const std::string &text)
        : m_sink(&StoreDocument::collect, &m_messages)
        , m_document(Stepweave::openDocumentMemory(text.data(), text.size(), &m_sink, m_error))
    {
        EXPECT_TRUE(m_document) << m_error << "\n" << m_messages;
    }
    ~StoreDocument()
    {
        if (m_document)
            m_document->release();
    }
    StoreDocument(const StoreDocument &) = delete;
    StoreDocument &operator=(const StoreDocument &) = delete;

    Stepweave::IfcDocument &document() { return *m_document; }
    Stepweave::IfcEntity *entity(int id) { return m_document->entityById(id); }

    static std::string sampleText(const std::string &name)
    {
        std::ifstream in(std::string(LOFTWISE_TEST_DATA_DIR) + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    static void collect(void *user, const char *message)
    {
        *static_cast<std::string *>(user) += std::string(message) + "\n";
    }

    std::string m_messages;
    std::string m_error;
    Stepweave::DiagnosticSink m_sink;
    Stepweave::IfcDocument *m_document;
};

// `levels` composite curves, each the only segment of the next, around the curve #inner; ids
// from #first on, the outermost composite last (#first + 2 * levels - 1).
inline std::string nestedCompositeLines(int levels, int inner, int first)
{
    std::string lines;
    for (int i = 0; i < levels; ++i) {
        const int segment = first + 2 * i;
        lines += "#" + std::to_string(segment) + "=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#" +
                 std::to_string(i == 0 ? inner : segment - 1) + ");\n#" +
                 std::to_string(segment + 1) + "=IFCCOMPOSITECURVE((#" + std::to_string(segment) +
                 "),.F.);\n";
    }
    return lines;
}

} // namespace StepweaveTest
