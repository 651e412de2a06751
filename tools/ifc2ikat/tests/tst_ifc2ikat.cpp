// ifc2ikat on files it must refuse: the engine's reason for a damaged file, the authoring
// applications of a file no converter handles, and no package left behind for either; and on a
// package it cannot write, the system's reason.
#include "ReadOnlyFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct ToolRun
{
    int status;
    std::string output;
};

ToolRun convert(const fs::path &ifc, const fs::path &package)
{
    const std::string command =
        std::string(IFC2IKAT_PATH) + " '" + ifc.string() + "' '" + package.string() + "' 2>&1";
    FILE *pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, got);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string exchangeFile(const std::string &dataLines)
{
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),"
           "'2;1');\nFILE_NAME('t.ifc','2024-01-01T00:00:00',('A'),('B'),'pre','sys','');\n"
           "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n" +
           dataLines + "ENDSEC;\nEND-ISO-10303-21;\n";
}

class Ifc2IkatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder =
            fs::temp_directory_path() / ("ifc2ikat-" + std::to_string(std::random_device()()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path write(const std::string &name, const std::string &text) const
    {
        const fs::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path m_folder;
};

TEST_F(Ifc2IkatTest, DamagedFileGivesTheEnginesReason)
{
    const fs::path ifc = write("damaged.ifc", exchangeFile("#1=IFCORGANIZATION($,'O',$,$,$);\n"
                                                           "#2=IFCDIRECTION((1.,0.)\n"));
    const fs::path package = m_folder / "damaged.ikat";
    const ToolRun run = convert(ifc, package);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(ifc.string() + " cannot be read: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("line 10, column 1: \")\" expected"), std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(package));
}

TEST_F(Ifc2IkatTest, FileOfNoConvertersApplicationIsRefused)
{
    const std::string organisation = "#1=IFCORGANIZATION($,'O',$,$,$);\n";
    struct Case
    {
        fs::path ifc;
        std::string written;
    };
    const Case cases[] = {
        {write("renga.ifc",
               exchangeFile(organisation + "#2=IFCAPPLICATION(#1,'8.1','Renga Architecture',"
                                           "'Renga');\n")),
         "written by \"Renga Architecture\" (Renga): no converter handles files from this "
         "application"},
        // Several applications leave the converter undecided even when one of them has one.
        {write("two.ifc", exchangeFile(organisation +
                                       "#2=IFCAPPLICATION(#1,'1','BricsCAD','BricsCAD');\n"
                                       "#3=IFCAPPLICATION(#1,'2','Tekla Structures','Tekla');\n")),
         "written by \"BricsCAD\" (BricsCAD), \"Tekla Structures\" (Tekla): no converter handles "
         "files from these applications"},
        // What a writer leaves empty or unset is not shown as empty quotes or brackets.
        {write("no-identifier.ifc",
               exchangeFile(organisation + "#2=IFCAPPLICATION(#1,'0.19','FreeCAD','');\n")),
         "written by \"FreeCAD\": no converter handles files from this application"},
        {write("unset-identifier.ifc",
               exchangeFile(organisation + "#2=IFCAPPLICATION(#1,'1','Modeller',$);\n")),
         "written by \"Modeller\": no converter handles files from this application"},
        {write("no-full-name.ifc",
               exchangeFile(organisation + "#2=IFCAPPLICATION(#1,'1','','Sketch');\n")),
         "written by \"Sketch\": no converter handles files from this application"},
        {write("nameless.ifc", exchangeFile(organisation + "#2=IFCAPPLICATION(#1,'1','','');\n")),
         "names no authoring application: no converter handles it"},
        {write("none.ifc", exchangeFile(organisation)),
         "names no authoring application: no converter handles it"},
        {fs::path(IFC2IKAT_DATA) / "sample-entities.ifc",
         "written by \"Not Defined\" (Not Defined), \"Autodesk Revit 2021 (DEU)\" (Revit): no "
         "converter handles files from these applications"},
    };
    for (const Case &c : cases) {
        const fs::path package = m_folder / (c.ifc.stem().string() + ".ikat");
        const ToolRun run = convert(c.ifc, package);
        EXPECT_NE(run.status, 0) << c.ifc;
        EXPECT_NE(run.output.find(c.ifc.string() + ": " + c.written), std::string::npos)
            << run.output;
        EXPECT_FALSE(fs::exists(package)) << c.ifc;
    }
}

TEST_F(Ifc2IkatTest, APackageThatCannotBeWrittenIsReportedWithTheSystemsReason)
{
    const fs::path ifc =
        write("revit.ifc", exchangeFile("#1=IFCORGANIZATION($,'O',$,$,$);\n"
                                        "#2=IFCAPPLICATION(#1,'2021','Autodesk Revit 2021',"
                                        "'Revit');\n"));
    const fs::path locked = m_folder / "locked";
    fs::create_directory(locked);
    const fs::path package = locked / "revit.ikat";
    ToolRun run;
    {
        const ReadOnlyFolder readOnly(locked.string());
        if (!readOnly.isReadOnly())
            GTEST_SKIP() << "this file system cannot make a folder read-only";
        run = convert(ifc, package);
    }
    EXPECT_NE(run.status, 0);
    const std::string said = package.string() + " was not written: ";
    EXPECT_TRUE(run.output.find(said) != std::string::npos &&
                (run.output.find("Permission denied") != std::string::npos ||
                 run.output.find("Operation not permitted") != std::string::npos))
        << run.output;
    EXPECT_FALSE(fs::exists(package));
    // The same file converts where it can be written.
    EXPECT_EQ(convert(ifc, m_folder / "revit.ikat").status, 0);
}

} // namespace
