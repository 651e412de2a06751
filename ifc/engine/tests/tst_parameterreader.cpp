// Instances held as parameter text are parsed on first access, each on its own.
#include "schema/IfcSchema.h"
#include "step/DiagnosticSink.h"
#include "step/ParameterTextParser.h"
#include "store/IfcDocument.h"

#include <gtest/gtest.h>

using namespace Stepweave;

namespace {

// Each test gives a document instances whose parameters are still text, then looks them up by
// number, which makes the parser run, and examines the values and the messages it left. The
// fixture joins the parts: the document owns the parser, and the parser reports through a sink
// that appends to one list of strings. Document, sink and list last for a whole test, so expected
// message counts are running totals.
class ParameterReaderTest : public ::testing::Test
{
protected:
    ParameterReaderTest()
        : m_sink(&collect, &messages)
    {
        m_document->setParameterParser(
            std::make_unique<QVIFC::ParameterTextParser>(*m_document, &m_sink));
        m_document->createEntity(12, "IFCDIRECTION");
    }
    // The release runs before any member is destroyed, so the sink and the message list still
    // exist while the document lets go of its parser.
    ~ParameterReaderTest() override { m_document->release(); }

    // A text-form instance, parsed by the lookup that hands it out.
    IfcEntity *parsed(int id, const char *type, const char *text)
    {
        m_document->createTextEntity(id, type, text);
        m_document->finishRead();
        IfcEntity *entity = m_document->findEntityById(id);
        // The lookup's reference is given back at once; callers use the pointer only while the
        // fixture's document holds the instance.
        entity->release();
        return entity;
    }

    std::vector<std::string> messages;

private:
    static void collect(void *user, const char *message)
    {
        static_cast<std::vector<std::string> *>(user)->push_back(message);
    }
    DiagnosticSink m_sink;
    IfcDocument *m_document = new IfcDocument(IfcSchema::ifc2x3());
};

} // namespace

TEST_F(ParameterReaderTest, ListOfReals)
{
    // The text leaves out the brackets around an instance's parameters, so this pair makes one
    // list parameter of three reals.
    IfcEntity *point = parsed(1, "IFCCARTESIANPOINT", "(0.,0.,0.)");
    ASSERT_EQ(point->parameterCount(), 1u);
    const Value *list = point->parameter(0)->asList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 3u);
    EXPECT_EQ(list->items()[2].kind(), ValueTag::Real);
    EXPECT_FALSE(point->hasParameterText());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ParameterReaderTest, MixedValuesAndImmediateReferences)
{
    // #12 resolves during the parse because the fixture created that direction beforehand.
    IfcEntity *entity = parsed(2, "IFCPROPERTYSINGLEVALUE", "'abc',$,#12,.T.");
    EXPECT_EQ(entity->parameter(0)->asString(), "abc");
    EXPECT_EQ(entity->parameter(1)->kind(), ValueTag::None);
    ASSERT_TRUE(entity->parameter(2)->asEntity());
    EXPECT_EQ(entity->parameter(2)->asEntity()->id(), 12);
    EXPECT_EQ(entity->parameter(3)->kind(), ValueTag::Enumeration);
    EXPECT_EQ(entity->parameter(3)->asString(), ".T.");
}

TEST_F(ParameterReaderTest, ErrorsKeepWhatWasReadAndDoNotLeakIntoTheNext)
{
    // Columns count from 1: 'a' fills 1 to 3, the comma 4, 'b' 5 to 7, so the stray semicolon is
    // at 8.
    IfcEntity *first = parsed(3, "IFCPROPERTYSINGLEVALUE", "'a','b';");
    EXPECT_EQ(messages, (std::vector<std::string>{"-- line 1 col 8: EOF expected"}));
    EXPECT_EQ(first->parameter(1)->asString(), "b");

    IfcEntity *empty = parsed(4, "IFCPROPERTYSINGLEVALUE", "");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "-- line 1 col 1: invalid Parameter");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(empty->parameter(i)->kind(), ValueTag::None);

    IfcEntity *keywords = parsed(5, "IFCPROPERTYSINGLEVALUE", "HEADER,$,$,$");
    EXPECT_EQ(messages.size(), 3u) << "an identifier is no parameter of its own";
    EXPECT_EQ(keywords->parameterCount(), 4u);

    // 0xEF begins a UTF-8 byte-order mark, but 0x41 follows where 0xBB must, so not even the 'a'
    // behind it is read.
    IfcEntity *brokenMark = parsed(6, "IFCPROPERTYSINGLEVALUE", "\xEF\x41'a',$,$,$");
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[3], "-- line 1 col 1: Illegal byte order mark at start of file");
    EXPECT_EQ(brokenMark->parameter(0)->kind(), ValueTag::None);

    // One value for a type of four parameters adds no message.
    IfcEntity *afterIt = parsed(7, "IFCPROPERTYSINGLEVALUE", "'c'");
    EXPECT_EQ(messages.size(), 4u) << "the next text scans from its own start";
    EXPECT_EQ(afterIt->parameter(0)->asString(), "c");
}
