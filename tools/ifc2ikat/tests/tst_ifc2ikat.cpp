// ifc2ikat on files it must refuse: the engine's reason for a damaged file, the authoring
// applications of a file no converter handles, and no package left behind for either; and on a
// package it cannot write (a read-only folder or file system, a temporary folder that is
// read-only or full, a file-size limit), the system's reason.
#include "FullDisk.h"
#include "ReadOnlyFolder.h"
#include "ReadOnlyMount.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ToolRun
{
    int status;
    std::string output;
};

// 'shell' comes before the tool in the shell's command line (variables, limits).
ToolRun convert(const fs::path &ifc, const fs::path &package, const std::string &shell = {})
{
    const std::string command = shell + " " + std::string(IFC2IKAT_PATH) + " '" + ifc.string() +
                                "' '" + package.string() + "' 2>&1";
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

// An IFC4 file is refused for its schema, which the message names, not for the IFC4 attributes
// that IFC2X3 lacks.
TEST_F(Ifc2IkatTest, AFileOfAnotherSchemaIsRefusedNamingIt)
{
    const fs::path ifc = fs::path(LOFTWISE_SOURCE_DIR) / "ifc/engine/tests/data/ifc4-wall.ifc";
    const fs::path package = m_folder / "ifc4-wall.ikat";
    const ToolRun run = convert(ifc, package);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(ifc.string() + " cannot be read: The file's schema is IFC4; only "
                                             "IFC2X3 files can be read"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(package));
}

// A wall whose profile is made of polylines none of whose points resolves: the Revit file
// converts without that wall's body and names the item the engine left out with its reason; its
// twin without an authoring application is refused as any such file.
TEST_F(Ifc2IkatTest, AnItemWithoutGeometryIsSkippedWithTheEnginesReason)
{
    const fs::path data = fs::path(LOFTWISE_SOURCE_DIR) / "ifc/engine/tests/data";
    const fs::path revit = data / "ifc-polyline-without-points-revit.ifc";
    const fs::path package = m_folder / "revit.ikat";
    const ToolRun run = convert(revit, package);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(revit.string() +
                              ": 1 representation item skipped: #7 IfcExtrudedAreaSolid gives no "
                              "geometry: #1 IfcPolyline has no point that resolves"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(fs::exists(package));

    const fs::path plain = data / "ifc-polyline-without-points.ifc";
    const ToolRun refused = convert(plain, m_folder / "plain.ikat");
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_NE(refused.output.find("names no authoring application"), std::string::npos)
        << refused.output;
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

// Each disk that refuses a write of the conversion: the tool says the package was not written and
// why, as the system words it, and leaves no package.
TEST_F(Ifc2IkatTest, APackageThatCannotBeWrittenIsReportedWithTheSystemsReason)
{
    const fs::path ifc =
        write("revit.ifc", exchangeFile("#1=IFCORGANIZATION($,'O',$,$,$);\n"
                                        "#2=IFCAPPLICATION(#1,'2021','Autodesk Revit 2021',"
                                        "'Revit');\n"));
    enum class Fault {
        ReadOnlyFolder,
        ReadOnlyFileSystem,
        ReadOnlyTemporaryFolder,
        FullTemporaryFolder,
        FileSizeLimit
    };
    const struct
    {
        const char *name;
        Fault fault;
        std::vector<std::string> reasons; // one of which the output names
    } cases[] = {
        {"a read-only folder",
         Fault::ReadOnlyFolder,
         {std::strerror(EACCES), std::strerror(EPERM)}},
        {"a read-only file system", Fault::ReadOnlyFileSystem, {std::strerror(EROFS)}},
        {"a read-only temporary folder", Fault::ReadOnlyTemporaryFolder, {std::strerror(EROFS)}},
        // SQLite's words, when a database in it is the first to find no room.
        {"a full temporary folder",
         Fault::FullTemporaryFolder,
         {std::strerror(ENOSPC), "database or disk is full"}},
        {"a file-size limit", Fault::FileSizeLimit, {std::strerror(EFBIG)}},
    };
    const fs::path target = m_folder / "target";
    const fs::path temporary = m_folder / "temporary";
    fs::create_directory(target);
    fs::create_directory(temporary);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path package = target / (std::string(c.name) + ".ikat");
        std::optional<ReadOnlyFolder> readOnlyFolder;
        std::optional<ReadOnlyMount> readOnlyDisk;
        std::optional<FullDisk> fullDisk;
        std::string shell;
        std::string whyNot;
        switch (c.fault) {
        case Fault::ReadOnlyFolder:
            readOnlyFolder.emplace(target.string());
            if (!readOnlyFolder->isReadOnly())
                whyNot = "this file system cannot make a folder read-only";
            break;
        case Fault::ReadOnlyFileSystem:
            readOnlyDisk.emplace(target.string());
            whyNot = readOnlyDisk->whyNot();
            break;
        case Fault::ReadOnlyTemporaryFolder:
            readOnlyDisk.emplace(temporary.string());
            whyNot = readOnlyDisk->whyNot();
            shell = "TMPDIR='" + temporary.string() + "'";
            break;
        case Fault::FullTemporaryFolder:
            fullDisk.emplace(temporary.string(), 256 * 1024);
            if (!fullDisk->fill(0))
                whyNot = fullDisk->whyNot();
            shell = "TMPDIR='" + temporary.string() + "'";
            break;
        case Fault::FileSizeLimit:
            // In blocks of 512 bytes: far less than a package.
            shell = "ulimit -f 8;";
            break;
        }
        if (!whyNot.empty()) {
            std::cout << "[ SKIPPED  ] " << c.name << ": " << whyNot << "\n";
            continue;
        }
        const ToolRun run = convert(ifc, package, shell);
        EXPECT_EQ(run.status, 1) << run.output;
        std::string reason;
        for (const std::string &text : c.reasons) {
            if (run.output.find(text) != std::string::npos)
                reason = text;
        }
        EXPECT_NE(run.output.find(package.string() + " was not written: "), std::string::npos)
            << run.output;
        EXPECT_FALSE(reason.empty()) << run.output;
        EXPECT_FALSE(fs::exists(package));
    }
    // The same file converts where it can be written.
    EXPECT_EQ(convert(ifc, m_folder / "revit.ikat").status, 0);
}

} // namespace
