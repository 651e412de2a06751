// The file header records read back through IfcDocument_GetHeaderParameter.
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace StepweaveTest;

namespace {

std::string withHeader(const std::string &headerEntities)
{
    return "ISO-10303-21;\nHEADER;\n" + headerEntities +
           "ENDSEC;\nDATA;\n#1=IFCDIRECTION((1.,0.));\nENDSEC;\nEND-ISO-10303-21;\n";
}

} // namespace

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

TEST(HeaderTest, MissingPartsLeaveNoRecordOrEmptyTexts)
{
    Opened opened(withHeader("FILE_DESCRIPTION((''),'2;1');\n"
                             "FILE_NAME('n','t',$,('C'),'p','s');\n"
                             "FILE_SCHEMA('IFC2X3');\n"));
    ASSERT_TRUE(opened.document()) << opened.error;
    EXPECT_EQ(header(opened.document(), "FILE_NAME", "name"), "<none>") << "six parameters";
    EXPECT_EQ(header(opened.document(), "FILE_SCHEMA", "schema_name"), "<none>") << "not a list";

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
    char small[5] = "xxxx";
    EXPECT_EQ(IfcDocument_GetHeaderParameterN(opened.document(), "FILE_NAME", "name", small, 5),
              16);
    EXPECT_STREQ(small, "a lo");
    EXPECT_EQ(IfcDocument_GetHeaderParameterN(opened.document(), "FILE_NAME", "name", nullptr, 0),
              16);
    char whole[32];
    EXPECT_EQ(IfcDocument_GetHeaderParameter(opened.document(), "FILE_NAME", "name", whole), 16);
    EXPECT_STREQ(whole, "a long file name");
}
