// The file header records read back through IfcDocument_GetHeaderParameter.
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace StepweaveTest;

namespace {

// Wraps the given header records in an otherwise fixed exchange file with a single data instance,
// so that differences between the tests come from the header alone.
std::string withHeader(const std::string &headerEntities)
{
    return "ISO-10303-21;\nHEADER;\n" + headerEntities +
           "ENDSEC;\nDATA;\n#1=IFCDIRECTION((1.,0.));\nENDSEC;\nEND-ISO-10303-21;\n";
}

} // namespace

// Keywords and keys match in either case: the file spells file_name in lower case and one query
// asks for ORIGINATING_SYSTEM. A list is returned as one text joined with a comma and a space, so
// ('A','B') reads as "A, B".
TEST(HeaderTest, RecordsOfTheThreeHeaderEntities)
{
    Opened opened(
        withHeader("FILE_DESCRIPTION(('ViewDefinition [CoordinationView]','Option [x]'),'2;1');\n"
                   "file_name('n.ifc','2024-01-01',('A','B'),('C'),'pre','Sys 1','auth');\n"
                   "FILE_SCHEMA(('IFC2X3'));\n"));
    ASSERT_TRUE(opened.document()) << opened.error;
    struct Case
    {
        const char *entity;
        const char *key;
        const char *value;
    };
    const Case cases[] = {
        {"FILE_DESCRIPTION", "description", "ViewDefinition [CoordinationView], Option [x]"},
        {"FILE_DESCRIPTION", "implementation_level", "2;1"},
        {"FILE_NAME", "name", "n.ifc"},
        {"FILE_NAME", "time_stamp", "2024-01-01"},
        {"FILE_NAME", "author", "A, B"},
        {"FILE_NAME", "organization", "C"},
        {"FILE_NAME", "preprocessor_version", "pre"},
        {"file_name", "ORIGINATING_SYSTEM", "Sys 1"},
        {"FILE_NAME", "authorization", "auth"},
        {"FILE_SCHEMA", "schema_name", "IFC2X3"},
        {"FILE_SCHEMA", "schema_identifiers", ""},
        {"FILE_POPULATION", "name", "<none>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(header(opened.document(), c.entity, c.key), c.value) << c.entity << "/" << c.key;
    EXPECT_EQ(IfcDocument_GetHeaderParameter(nullptr, "FILE_NAME", "name", nullptr), 0);
}

// A malformed header record does not stop the file from opening. It is dropped whole: FILE_NAME
// with six parameters in place of seven has no name either, although its first parameter is
// readable.
TEST(HeaderTest, MissingPartsLeaveNoRecordOrEmptyTexts)
{
    Opened opened(withHeader("FILE_DESCRIPTION((''),'2;1');\n"
                             "FILE_NAME('n','t',$,('C'),'p','s');\n"
                             "FILE_SCHEMA('IFC2X3');\n"));
    ASSERT_TRUE(opened.document()) << opened.error;
    EXPECT_EQ(header(opened.document(), "FILE_NAME", "name"), "<none>") << "six parameters";
    EXPECT_EQ(header(opened.document(), "FILE_SCHEMA", "schema_name"), "<none>") << "not a list";

    // With all seven parameters present, the unset author reads as empty text and the later ones
    // keep their positions, so organization is still C.
    Opened unsetAuthor(withHeader("FILE_DESCRIPTION((''),'2;1');\n"
                                  "FILE_NAME('n','t',$,('C'),'p','s','');\n"
                                  "FILE_SCHEMA(('IFC2X3'));\n"));
    EXPECT_EQ(header(unsetAuthor.document(), "FILE_NAME", "author"), "");
    EXPECT_EQ(header(unsetAuthor.document(), "FILE_NAME", "organization"), "C");
}

TEST(HeaderTest, BoundedCopyTruncatesAndReportsTheLength)
{
    Opened opened(withHeader("FILE_DESCRIPTION((''),'2;1');\n"
                             "FILE_NAME('a long file name','',(''),(''),'','','');\n"
                             "FILE_SCHEMA(('IFC2X3'));\n"));
    // Room for four characters and the terminator, so the copy ends after "a lo"; the old content
    // makes a missing terminator visible.
    char small[5] = "xxxx";
    // The return value is the length of the whole text, not of the copied part. A result of 16 for
    // a 5-byte buffer tells the caller that the text was cut and that 17 bytes would hold it.
    EXPECT_EQ(IfcDocument_GetHeaderParameterN(opened.document(), "FILE_NAME", "name", small, 5),
              16);
    EXPECT_STREQ(small, "a lo");
    // A null buffer of size 0 just measures, so a caller can ask for the length first and allocate
    // afterwards.
    EXPECT_EQ(IfcDocument_GetHeaderParameterN(opened.document(), "FILE_NAME", "name", nullptr, 0),
              16);
    // The form without a size cannot truncate, so the buffer must already hold the text and its
    // terminator, here 17 bytes.
    char whole[32];
    EXPECT_EQ(IfcDocument_GetHeaderParameter(opened.document(), "FILE_NAME", "name", whole), 16);
    EXPECT_STREQ(whole, "a long file name");
}

// The engine reads IFC2X3 only: a file whose header names another schema is refused before its
// instances are read, naming the schema as the header gives it, whatever the instances hold.
// IFC2X3 in any letter case (and under its corrigendum's name) is read as ever, and so is a
// header whose FILE_SCHEMA names nothing; the schema of a refusal is forgotten at the next open.
TEST(HeaderTest, AFileOfAnotherSchemaIsRefusedByItsHeader)
{
    // A list is accepted as soon as one of its names is readable, which is why ('IFC4','IFC2X3')
    // is read. When none is, the refusal gives the whole list joined, "IFC4, IFC4X1", in the
    // file's own letter case.
    const struct
    {
        const char *schemas;
        const char *refused; // empty: read
    } cases[] = {
        {"('IFC4')", "IFC4"},
        {"('ifc4x3_add2')", "ifc4x3_add2"},
        {"('IFC2X2_FINAL')", "IFC2X2_FINAL"},
        {"('IFC4','IFC4X1')", "IFC4, IFC4X1"},
        {"('IFC2X3')", ""},
        {"('ifc2x3')", ""},
        {"('IFC4','IFC2X3')", ""},
        {"('IFC2X3_TC1')", ""},
        {"('')", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.schemas);
        Opened opened(withHeader("FILE_DESCRIPTION((''),'2;1');\n"
                                 "FILE_NAME('n','t',(''),(''),'p','s','');\n"
                                 "FILE_SCHEMA(" +
                                 std::string(c.schemas) + ");\n"));
        // Preset to "x", so for the files that are read the empty result shows that the call wrote
        // an empty string and did not leave the buffer alone. It also shows that the refusal of
        // the previous round is gone.
        char unread[64] = "x";
        Stepweave_GetLastUnreadSchema(unread, sizeof unread);
        EXPECT_STREQ(unread, c.refused);
        if (*c.refused) {
            EXPECT_FALSE(opened.document());
            EXPECT_EQ(opened.error, std::string("The file's schema is ") + c.refused +
                                        "; only IFC2X3 files can be read");
        } else {
            EXPECT_TRUE(opened.document()) << opened.error;
        }
    }
}

// An IFC4 file whose wall has the nine attributes of IFC4's IfcWall is refused for its schema,
// not for syntax errors, when opened by path as the importer opens files.
TEST(HeaderTest, AnIfc4FileOpenedByPathIsRefusedForItsSchema)
{
    const Handle server(Stepweave_CreateServer());
    std::vector<std::string> messages;
    // The callback is a plain function pointer, so the lambda cannot capture; the vector reaches
    // it through the user pointer and has to exist as long as messages may arrive.
    IfcSvr_SetDiagnostics(
        server.get(),
        [](void *user, const char *message) {
            static_cast<std::vector<std::string> *>(user)->push_back(message);
        },
        &messages);
    const std::string path = std::string(LOFTWISE_TEST_DATA_DIR) + "/ifc4-wall.ifc";
    const Handle document(IfcSvr_OpenDocument(server.get(), path.c_str()));
    EXPECT_FALSE(document);
    char error[256] = "";
    Stepweave_GetLastError(error, sizeof error);
    EXPECT_STREQ(error, "The file's schema is IFC4; only IFC2X3 files can be read");
    char unread[64] = "";
    // Returns the length of the name, 4 for "IFC4".
    EXPECT_EQ(Stepweave_GetLastUnreadSchema(unread, sizeof unread), 4);
    EXPECT_STREQ(unread, "IFC4");
    // No diagnostics at all: the header is judged before the instances, so the wall's extra
    // attribute is not reported against IFC2X3.
    EXPECT_EQ(messages, std::vector<std::string>{});
}
