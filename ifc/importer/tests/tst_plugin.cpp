// The plug-in as the program meets it: loaded by file name, its six calls bound by name.
#include "PackageRows.h"

#include <intaker/Intaker.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Holds the library and the functions found in it, and closes the library when it goes. The
// pointers are of use only as long as this object lives, so the tests share one instance by
// reference.
struct Plugin
{
    void *library = nullptr;
    IfcLoadFileFn load = nullptr;
    IfcUnloadFileFn unload = nullptr;
    IfcGetFileTypeFn fileType = nullptr;
    IfcGetGroupListFn groups = nullptr;
    IfcGetSystemListFn systems = nullptr;
    IfcConvert2IKATFn convert = nullptr;

    Plugin()
    {
        // RTLD_NOW resolves the functions at once, so an unresolved one fails here and not in the
        // middle of a test. RTLD_LOCAL keeps the plug-in's symbols out of the lookup for libraries
        // loaded later.
        library = dlopen(LOFTWISE_PROGRAM_DIR "/Intaker.so", RTLD_NOW | RTLD_LOCAL);
        // The function pointers stay null, which complete() reports and PluginTest::SetUp turns
        // into a failure.
        if (!library)
            return;
        bind(load, "IfcLoadFile");
        bind(unload, "IfcUnloadFile");
        bind(fileType, "IfcGetFileType");
        bind(groups, "IfcGetGroupList");
        bind(systems, "IfcGetSystemList");
        bind(convert, "IfcConvert2IKAT");
    }
    ~Plugin()
    {
        if (library)
            dlclose(library);
    }
    // The function type is deduced from the member, so the name must be that of the same call:
    // dlsym checks no signature. A name that is missing leaves the member null.
    template<class Fn>
    void bind(Fn &fn, const char *name)
    {
        fn = reinterpret_cast<Fn>(dlsym(library, name));
    }
    bool complete() const { return load && unload && fileType && groups && systems && convert; }
};

const Plugin &plugin()
{
    // Loaded at the first use and kept until the program ends, so the tests of one run share the
    // same loaded plug-in.
    static const Plugin loaded;
    return loaded;
}

// Records the reports in the order they come. The observer keeps the address of this log, so the
// log must stay in place and outlive the calls that report to it.
struct ProgressLog
{
    std::vector<std::array<int, 3>> calls;
    IntakerProgress observer()
    {
        IntakerProgress made;
        made.context = this;
        // The lambda captures nothing, as it must to become a plain function pointer; it gets back
        // to the log through the context.
        made.function = [](void *context, int position, int maximum, int step, void *a, void *b) {
            EXPECT_EQ(a, nullptr);
            EXPECT_EQ(b, nullptr);
            static_cast<ProgressLog *>(context)->calls.push_back({position, maximum, step});
        };
        return made;
    }
};

// A loaded document, unloaded at the end of the test.
struct Loaded
{
    // Null when the load failed. The tests assert on it before use, and the destructor may still
    // pass it on, since unloading null is allowed.
    void *handle;
    explicit Loaded(const std::string &path, const IntakerProgress *progress = nullptr)
        : handle(plugin().load(path.c_str(), progress))
    {}
    ~Loaded() { plugin().unload(handle); }
};

// Gives a folder named after the running test and empties it on each call. A second call in the
// same test therefore deletes what was written there before, fixtures included.
std::string folder()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto path = std::filesystem::temp_directory_path() / "intaker-plugin" / info->name();
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string();
}

std::string writeIfc(const std::string &data)
{
    const std::string path = folder() + "/fixture.ifc";
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before its path is returned.
    std::ofstream(path) << "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('x'),'2;1');\n"
                           "FILE_NAME('f','t',(''),(''),'','','');\nFILE_SCHEMA(('IFC2X3'));\n"
                           "ENDSEC;\nDATA;\n"
                        << data << "ENDSEC;\nEND-ISO-10303-21;\n";
    return path;
}

// The name goes between the quotes unchanged, so it must hold no apostrophe. The instance is #1,
// which further lines must not use again.
std::string application(const std::string &fullName)
{
    return "#1=IFCAPPLICATION($,'1','" + fullName + "','id');\n";
}

std::string sample(const char *name)
{
    return std::string(LOFTWISE_SOURCE_DIR "/ifc/engine/tests/data/") + name;
}

class PluginTest : public ::testing::Test
{
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can call the
    // functions without checking the pointers.
    void SetUp() override { ASSERT_TRUE(plugin().complete()) << dlerror(); }
};

} // namespace

TEST_F(PluginTest, SamplesAreRecognisedByTheirApplication)
{
    const std::pair<const char *, int32_t> cases[] = {{"carwash-tekla.ifc", IntakerFileTekla},
                                                      {"duplex-revit.ifc", IntakerFileRevit},
                                                      {"office-a-revit.ifc", IntakerFileRevit},
                                                      {"sample-entities.ifc", IntakerFileUnknown}};
    for (const auto &c : cases) {
        const Loaded document(sample(c.first));
        ASSERT_TRUE(document.handle) << c.first;
        EXPECT_EQ(plugin().fileType(document.handle), c.second) << c.first;
    }
}

TEST_F(PluginTest, ApplicationNamesDecideTheFileType)
{
    // MagiCAD goes before Revit when a name holds both, and case counts, so "REVIT" is not known.
    // Two applications give unknown even when both say Tekla, and so does a file with none.
    const std::pair<std::string, int32_t> cases[] = {
        {application("MagiCAD for Revit"), IntakerFileMagiCAD},
        {application("Autodesk Revit 2021"), IntakerFileRevit},
        {application("REVIT"), IntakerFileUnknown},
        {application("Tekla Structures"), IntakerFileTekla},
        {application("Tekla") + "#2=IFCAPPLICATION($,'1','Tekla','id');\n", IntakerFileUnknown},
        {"#2=IFCPROJECT('p',$,'P',$,$,$,$,$,$);\n", IntakerFileUnknown}};
    for (const auto &c : cases) {
        // Writing a fixture removes the one before it; the document read from that one was
        // unloaded when its round of the loop ended.
        const Loaded document(writeIfc(c.first));
        ASSERT_TRUE(document.handle) << c.first;
        EXPECT_EQ(plugin().fileType(document.handle), c.second) << c.first;
    }
    EXPECT_EQ(plugin().fileType(nullptr), IntakerFileUnknown);
}

TEST_F(PluginTest, LoadReportsItsStepsInOrder)
{
    ProgressLog log;
    const IntakerProgress observer = log.observer();
    const Loaded document(writeIfc(application("Tekla")), &observer);
    ASSERT_TRUE(document.handle);
    // Position, maximum and step: seven steps of ten up to 70, then step 8 goes straight to 100.
    const std::vector<std::array<int, 3>> expected = {{10, 100, 1}, {20, 100, 2}, {30, 100, 3},
                                                      {40, 100, 4}, {50, 100, 5}, {60, 100, 6},
                                                      {70, 100, 7}, {100, 100, 8}};
    EXPECT_EQ(log.calls, expected);
}

TEST_F(PluginTest, FileThatCannotBeOpenedGivesNoDocumentAndNoProgress)
{
    ProgressLog log;
    const IntakerProgress observer = log.observer();
    // folder() has just emptied the folder, so the file is certain to be missing.
    EXPECT_EQ(plugin().load((folder() + "/missing.ifc").c_str(), &observer), nullptr);
    EXPECT_EQ(plugin().load(nullptr, &observer), nullptr);
    // Reports begin after the file has been opened, so neither failed load may leave one.
    EXPECT_TRUE(log.calls.empty());
    plugin().unload(nullptr);
}

TEST_F(PluginTest, UnknownFileTypeWritesAReadableEmptyPackage)
{
    const std::string fixture = writeIfc("#2=IFCPROJECT('p',$,'P',$,$,$,$,$,$);\n");
    const Loaded document(fixture);
    ASSERT_TRUE(document.handle);
    // Beside the fixture: the second conversion reads it again.
    const std::string outputs = std::filesystem::path(fixture).parent_path().string();
    // Type 0 writes out1.ikat and type -1 writes out0.ikat; the package must come out the same for
    // both.
    for (int32_t type : {0, -1}) {
        ProgressLog log;
        const IntakerProgress observer = log.observer();
        const std::string path = outputs + "/out" + std::to_string(type + 1) + ".ikat";
        IntakerConversionParameters parameters;
        EXPECT_TRUE(plugin().convert(type, document.handle, path.c_str(), &parameters, &observer));
        // Both reports carry step 11; only the position moves, from 50 to 100.
        const std::vector<std::array<int, 3>> expected = {{50, 100, 11}, {100, 100, 11}};
        EXPECT_EQ(log.calls, expected);
        const auto rows = PackageRows::read(path);
        EXPECT_TRUE(rows.opened);
        EXPECT_TRUE(rows.edos.empty());
        EXPECT_EQ(rows.elements, 0u);
    }
}

// A conversion lets the loaded document go before the save; the next use reads the file
// again, and must fail rather than convert a file that was removed or changed meanwhile.
TEST_F(PluginTest, UseAfterAConversionReadsTheUnchangedFileAgain)
{
    struct Case
    {
        const char *name;
        // Done to the fixture between the two conversions, while the document is still loaded.
        std::function<void(const std::string &)> change;
        bool converts;
    };
    // The change adds one line break at the end, which leaves the entities as they were. The
    // conversion must fail all the same: the file counts as changed whatever its content means.
    const Case cases[] = {
        {"unchanged", [](const std::string &) {}, true},
        {"removed", [](const std::string &file) { std::filesystem::remove(file); }, false},
        {"changed", [](const std::string &file) { std::ofstream(file, std::ios::app) << "\n"; },
         false},
    };
    const std::string data = "#1=IFCBEAM('b',$,'B',$,$,$,$,$);\n"
                             "#2=IFCGROUP('g',$,'Pumps',$,$);\n"
                             "#3=IFCRELASSIGNSTOGROUP('r',$,$,$,(#1),$,#2);\n";
    for (const Case &c : cases) {
        const std::string fixture = writeIfc(data);
        const std::string outputs = std::filesystem::path(fixture).parent_path().string();
        const Loaded document(fixture);
        ASSERT_TRUE(document.handle) << c.name;
        const std::string first = outputs + "/first.ikat";
        // Also shows that the parameters and the observer may both be null.
        ASSERT_TRUE(plugin().convert(-1, document.handle, first.c_str(), nullptr, nullptr));
        c.change(fixture);
        const std::string second = outputs + "/second.ikat";
        EXPECT_EQ(plugin().convert(-1, document.handle, second.c_str(), nullptr, nullptr),
                  c.converts)
            << c.name;
        // A refused conversion must not leave a package behind, not even an empty one.
        EXPECT_EQ(std::filesystem::exists(second), c.converts) << c.name;
        IntakerNameList groups;
        // Asked after the second conversion, so the list too depends on reading the file again;
        // where that fails it stays empty.
        plugin().groups(document.handle, &groups);
        EXPECT_EQ(groups, c.converts ? IntakerNameList{"Pumps"} : IntakerNameList()) << c.name;
    }
}

TEST_F(PluginTest, ConversionToAnUnwritablePathIsReported)
{
    const Loaded document(writeIfc("#2=IFCPROJECT('p',$,'P',$,$,$,$,$,$);\n"));
    ASSERT_TRUE(document.handle);
    // The folders below the test's own are not created, so the package has no place to go.
    const std::string path = folder() + "/no/such/folder/out.ikat";
    EXPECT_FALSE(plugin().convert(-1, document.handle, path.c_str(), nullptr, nullptr));
    EXPECT_FALSE(plugin().convert(-1, nullptr, path.c_str(), nullptr, nullptr));
}

TEST_F(PluginTest, GroupListTakesFirstWordsOnce)
{
    std::string data = "#1=IFCBEAM('b',$,'B',$,$,$,$,$);\n";
    // "A B", "A C" and "A" all give "A", which is taken once. " X" begins with a blank, so its
    // first word is empty and it adds no name.
    const char *names[] = {"A B", "A C", "A", "B", " X", "A B"};
    // Starts clear of the beam #1. A group and the relation that puts the beam into it take two
    // numbers: #10 and #11, then #12 and #13.
    int id = 10;
    for (const char *name : names) {
        data += "#" + std::to_string(id) + "=IFCGROUP('g',$,'" + name + "',$,$);\n";
        data += "#" + std::to_string(id + 1) + "=IFCRELASSIGNSTOGROUP('r',$,$,$,(#1),$,#" +
                std::to_string(id) + ");\n";
        id += 2;
    }
    const Loaded document(writeIfc(data));
    ASSERT_TRUE(document.handle);
    // Filled beforehand to show that names are added to the list and do not replace it.
    IntakerNameList list{"kept"};
    plugin().groups(document.handle, &list);
    EXPECT_EQ(list, (IntakerNameList{"kept", "A", "B"}));
    // Without a document the list keeps its three names.
    plugin().groups(nullptr, &list);
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(PluginTest, SystemListReadsTypeNameOrComment)
{
    // Property sets 机械 (system type, system name) and 标识数据 (comment).
    const std::string mechanical = "\\X2\\673A68B0\\X0\\";
    const std::string systemType = "\\X2\\7CFB7EDF7C7B578B\\X0\\";
    const std::string systemName = "\\X2\\7CFB7EDF540D79F0\\X0\\";
    const std::string identity = "\\X2\\68078BC66570636E\\X0\\";
    const std::string comment = "\\X2\\6CE891CA\\X0\\";
    const std::string supply = "\\X2\\900198CE\\X0\\"; // 送风
    struct Object
    {
        std::string set, property, value;
    };
    // The first value loses the leading 机械 and the numbers and leaves 送风, the same as the second.
    // "A, B" is cut into two names, the comment "X Y" stays whole, and an empty comment gives
    // none.
    const Object objects[] = {{mechanical, systemType, mechanical + " " + supply + " 1 -2 +3"},
                              {mechanical, systemType, supply},
                              {mechanical, systemName, "A, B"},
                              {identity, comment, "X Y"},
                              {identity, comment, ""}};
    std::string data;
    // An object takes four numbers: the segment n, its property n+1, the set n+2 and the relation
    // n+3 that ties the set to the segment.
    int id = 1;
    for (const Object &o : objects) {
        data += "#" + std::to_string(id) + "=IFCFLOWSEGMENT('s',$,'S',$,$,$,$,$);\n" + "#" +
                std::to_string(id + 1) + "=IFCPROPERTYSINGLEVALUE('" + o.property +
                "',$,IFCLABEL('" + o.value + "'),$);\n" + "#" + std::to_string(id + 2) +
                "=IFCPROPERTYSET('p',$,'" + o.set + "',$,(#" + std::to_string(id + 1) + "));\n" +
                "#" + std::to_string(id + 3) + "=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#" +
                std::to_string(id) + "),#" + std::to_string(id + 2) + ");\n";
        id += 4;
    }
    const Loaded document(writeIfc(data));
    ASSERT_TRUE(document.handle);
    IntakerNameList list;
    plugin().systems(document.handle, &list);
    // In sorted order, not in that of the file, where 送风 comes first.
    const IntakerNameList once{"A", "B", "X Y", "送风"};
    EXPECT_EQ(list, once);
    // Repeats are dropped within one call only: names already in the list are added once more.
    plugin().systems(document.handle, &list);
    IntakerNameList twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(list, twice);
    plugin().systems(nullptr, &list);
    EXPECT_EQ(list, twice);
}
