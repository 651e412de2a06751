// Reading a file in parts on several threads gives the document, or the errors, of the read in
// one pass: cuts land between instances, inside texts and comments, between duplicate numbers
// and between references and the instances they name.
#include "DocumentDescription.h"
#include "TestSupport.h"
#include "schema/IfcSchema.h"
#include "schema/IfcTypes.h"
#include "step/DocumentOpener.h"
#include "step/StreamedFile.h"
#include "store/IfcDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

using Stepweave::IfcDocument;
using Stepweave::IfcEntity;
using Stepweave::Value;
using Stepweave::ValueTag;
using Stepweave::QVIFC::PartedReader;
using Stepweave::QVIFC::ReadSplit;
using StepweaveTest::describe;
using StepweaveTest::exchangeFile;
using StepweaveTest::readAs;

namespace {

const ReadSplit kOnePass{};

// Forced small parts: from a part per instance to a few instances per part.
const ReadSplit kSplits[] = {{3, 40, 0}, {2, 1, 0}, {4, 150, 0}};

// Whether the read in parts took the file, without falling back on the read in one pass.
bool readInParts(const std::string &text, const ReadSplit &split)
{
    IfcDocument *document = new IfcDocument(Stepweave::IfcSchema::ifc2x3());
    const bool read = PartedReader(
                          text.size(),
                          [&text](size_t offset, char *buffer, size_t capacity) {
                              const size_t got = offset < text.size()
                                                     ? std::min(capacity, text.size() - offset)
                                                     : 0;
                              std::memcpy(buffer, text.data() + offset, got);
                              return got;
                          },
                          split)
                          .read(*document);
    document->release();
    return read;
}

// Instances that refer backwards, forwards and across any cut, with every kind of value.
const char *const kModel =
    "#1=IFCCARTESIANPOINT((0.,0.,0.));\n"
    "#2=IFCDIRECTION((0.,0.,1.));\n"
    "#3=IFCAXIS2PLACEMENT3D(#1,#2,#40);\n"
    "#4=IFCLOCALPLACEMENT($,#3);\n"
    "#5=IFCPROPERTYSINGLEVALUE('Width',$,IFCPOSITIVELENGTHMEASURE(250.5),$);\n"
    "#6=IFCPROPERTYSINGLEVALUE('Name','it''s',IFCLABEL('a\\X2\\00E9\\X0\\b'),$);\n"
    "#7=IFCPROPERTYSET('0abc',#30,'Pset',$,(#5,#6));\n"
    "#8=IFCPOLYLINE((#1,#20,#21,#1));\n"
    "#20=IFCCARTESIANPOINT((1.E3,-2.5));\n"
    "#21=IFCCARTESIANPOINT((+3,.5));\n"
    "#30=IFCOWNERHISTORY(*,*,$,.NOCHANGE.,$,$,$,0);\n"
    "#40=IFCDIRECTION((1.,0.,0.));\n";

// The model without its first instance.
const std::string kModelAfter1 =
    std::string(kModel).substr(std::strlen("#1=IFCCARTESIANPOINT((0.,0.,0.));\n"));

TEST(PartedReaderTest, LegalFilesAreReadInParts)
{
    std::string oneLine = "ISO-10303-21;HEADER;FILE_DESCRIPTION((''),'2;1');FILE_NAME('','',(''),"
                          "(''),'','','');FILE_SCHEMA(('IFC2X3'));ENDSEC;DATA;";
    for (int i = 1; i <= 20; ++i)
        oneLine += "#" + std::to_string(i) + "=IFCPOLYLINE((#" + std::to_string(i % 20 + 1) + "));";
    oneLine += "ENDSEC;END-ISO-10303-21;";
    const std::string texts[] = {
        exchangeFile(kModel),
        // Texts and comments with ";" that no instance follows.
        exchangeFile("#1=IFCPROPERTYSINGLEVALUE('a;b',';','c;;',$);\n/* x; y */\n" + kModelAfter1),
        oneLine,
    };
    for (const std::string &text : texts) {
        for (const ReadSplit &split : kSplits)
            EXPECT_TRUE(readInParts(text, split)) << split.partBytes << " bytes a part:\n" << text;
    }
}

// The same text read in one pass and in parts, cut in several ways.
TEST(PartedReaderTest, PartsGiveTheDocumentOrTheFirstErrorOfTheReadInOnePass)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string texts[] = {
        exchangeFile(kModel),
        // ";" and what looks like an instance inside texts and comments, across cuts.
        exchangeFile("#1=IFCPROPERTYSINGLEVALUE('x;\n#2=IFCCARTESIANPOINT((9.,9.));',$,"
                     "IFCLABEL(';#3=IFCLABEL(1);'),$);\n"
                     "/* ;\n#4=IFCCARTESIANPOINT((8.,8.)); /* nested; #5= */ */\n"
                     "#2=IFCCARTESIANPOINT((1.,2.));\n// ;#6=\n#3=IFCPOLYLINE((#2,#1));\n" +
                     kModelAfter1),
        // Duplicate numbers, near and far: the first instance keeps the number.
        exchangeFile("#1=IFCCARTESIANPOINT((1.,1.));\n#1=IFCCARTESIANPOINT((2.,2.));\n"
                     "#2=IFCPOLYLINE((#1,#3));\n#3=IFCCARTESIANPOINT((3.,3.));\n"
                     "#4=IFCPOLYLINE((#3,#1));\n#3=IFCCARTESIANPOINT((4.,4.));\n"
                     "#5=IFCPOLYLINE((#3,#1));\n"),
        // A number taken again in a later part, beside a reference that no cut can part from it.
        exchangeFile("#1=IFCCARTESIANPOINT((1.,1.));\n" + kModelAfter1 +
                     "#1=IFCCARTESIANPOINT((2.,2.));/**/#9=IFCPOLYLINE((#1));\n"),
        // Numbers far apart and below the first of a part; a reference to no instance.
        exchangeFile("#900000=IFCCARTESIANPOINT((1.,1.));\n#7=IFCCARTESIANPOINT((2.,2.));\n"
                     "#2000000000=IFCPOLYLINE((#7,#900000,#8));\n#3=IFCPOLYLINE((#2000000000));\n"),
        // A type the schema does not know, spelt differently in different parts.
        exchangeFile("#1=XYZTHING(1);\n#2=IFCCARTESIANPOINT((0.,0.));\n#3=XyzThing(2);\n"
                     "#4=ifccartesianpoint((1.,1.));\n#5=xyzthing(3);\n"),
        // UTF-8 with its byte-order mark.
        bom +
            exchangeFile("#1=IFCPROPERTYSINGLEVALUE('\xC3\xA9t\xC3\xA9',$,$,$);\n" + kModelAfter1),
        // Errors at the start, in the middle and at the end; the count and the first win.
        exchangeFile("#1=IFCCARTESIANPOINT((0.,0.),);\n" + std::string(kModel)),
        exchangeFile(std::string(kModel) + "#50=IFCCARTESIANPOINT((0.,!));\n" + kModel +
                     "#51 IFCDIRECTION((1.,0.));\n"),
        exchangeFile(std::string(kModel) +
                     "#50=IFCPROPERTYSINGLEVALUE('\\X2\\00E\\X0\\',$,$,$);\n" + kModel),
        exchangeFile(std::string(kModel) + "#50=IFCCARTESIANPOINT((99999999999,0.));\n"),
        exchangeFile(std::string(kModel) + "#9999999999=IFCCARTESIANPOINT((1.,0.));\n"),
        exchangeFile(std::string(kModel) + "#50=IFCDIRECTION((1.,0.),1.,2.,3.);\n"),
        exchangeFile(std::string(kModel) + "#50=IFCPROPERTYSINGLEVALUE('open,$,$,$);\n"),
        exchangeFile(kModel) + "junk;\n",
        exchangeFile(kModel).substr(0, exchangeFile(kModel).size() - 40),
        exchangeFile(kModel).substr(0, exchangeFile(kModel).find("ENDSEC;\nEND")),
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nENDSEC;\nDATA;\n" +
            std::string(kModel) + "ENDSEC;\n",
    };
    for (const std::string &text : texts) {
        const std::string expected = readAs(text, kOnePass);
        for (const ReadSplit &split : kSplits)
            EXPECT_EQ(readAs(text, split), expected) << text;
    }
}

TEST(PartedReaderTest, SmallFilesAndOneThreadReadInOnePass)
{
    const std::string text = exchangeFile(kModel);
    EXPECT_FALSE(readInParts(text, {1, 40, 0}));
    EXPECT_FALSE(readInParts(text, {4, 40, text.size() + 1}));
    EXPECT_TRUE(readInParts(text, {4, 40, text.size()}));
}

// Which part meets a type first depends on the threads: a name spelt otherwise than where the
// whole document met it first gives up the read in parts.
TEST(PartedReaderTest, ATypeNameSpeltOtherwiseInAnotherPartIsNoticed)
{
    for (const char *later : {"XYZTHING", "XyzThing"}) {
        auto *whole = new IfcDocument(Stepweave::IfcSchema::ifc2x3());
        auto *first = new IfcDocument(IfcDocument::PartOf{}, *whole);
        auto *second = new IfcDocument(IfcDocument::PartOf{}, *whole);
        first->createEntity(1, "XyzThing");
        second->createEntity(2, later);
        EXPECT_EQ(whole->typeSpellingsAgree(), std::string(later) == "XyzThing");
        second->release();
        first->release();
        whole->release();
    }
}

std::filesystem::path writeTempFile(const std::string &name, const std::string &text)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("stepweave-parts-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
}

// A file is read in parts at offsets; one cut short before the read is refused as in one pass.
TEST(PartedReaderTest, FilesAreReadInPartsAndACutFileIsRefused)
{
    std::string lines;
    for (int i = 1; i <= 2000; ++i)
        lines += "#" + std::to_string(i) + "=IFCCARTESIANPOINT((" + std::to_string(i) +
                 ".,0.));\n#" + std::to_string(i + 5000) + "=IFCPOLYLINE((#" + std::to_string(i) +
                 ",#" + std::to_string(i % 2000 + 1) + "));\n";
    const std::string text = exchangeFile(lines);
    const std::filesystem::path path = writeTempFile("model.ifc", text);
    for (const bool cut : {false, true}) {
        Stepweave::QVIFC::StreamedFile file;
        ASSERT_TRUE(file.open(path.string().c_str()));
        if (cut)
            std::filesystem::resize_file(path, text.size() / 2);
        std::string error;
        IfcDocument *document =
            Stepweave::openDocumentFile(file, nullptr, error, ReadSplit{4, 4096, 0});
        if (cut) {
            EXPECT_EQ(document, nullptr);
            EXPECT_EQ(error,
                      "The file became shorter while it was read (changed by another program?)");
        } else {
            ASSERT_NE(document, nullptr) << error;
            EXPECT_EQ(describe(*document), readAs(text, kOnePass));
            document->release();
        }
    }
    std::filesystem::remove_all(path.parent_path());
}

} // namespace
