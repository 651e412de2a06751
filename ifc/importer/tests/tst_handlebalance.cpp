// Every engine handle the importer takes is given back. The engine calls that hand out handles
// are wrapped here: this program's own definitions take the importer's calls (it is linked in
// statically) and pass them on to the engine library, counting what is opened and closed.
#include "IfcFixture.h"
#include "rules/IntakerRules.h"

#include <intaker/Intaker.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <atomic>
#include <filesystem>

namespace {

// Handles opened and not yet closed: counted() raises it for a non-null handle and
// Stepweave_CloseHandle lowers it again. Atomic, so the sum holds whichever thread opens or
// closes.
std::atomic<long> g_open{0};
// Grows with the handles taken and is not lowered by closing. Without it, calls that bypass the
// wrappers would leave both counts at rest and the balance would pass unproved.
std::atomic<long> g_opened{0};

// RTLD_NEXT searches after the program itself, so it finds the engine library's definition. A
// plain call by name would come back to the wrapper and recurse without end.
template<class Fn>
Fn engine(const char *name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// Null means that no handle was given out, so it passes through uncounted, just as closing null is
// not counted.
StepweaveHandle counted(StepweaveHandle handle)
{
    if (handle) {
        ++g_open;
        ++g_opened;
    }
    return handle;
}

} // namespace

// Params serves both as the wrapper's parameter list and inside the function pointer type, and
// Args passes the same names on. The static looks the engine function up once, at the first call.
#define COUNTED_CALL(Name, Params, Args)                                                           \
    extern "C" StepweaveHandle Name Params                                                         \
    {                                                                                              \
        static const auto real = engine<StepweaveHandle(*) Params>(#Name);                         \
        return counted(real Args);                                                                 \
    }

// A call that returns a handle has to stand in this list: left out, its closing would still be
// counted and g_open would sink below its starting value.
COUNTED_CALL(Stepweave_CreateServer, (), ())
COUNTED_CALL(IfcSvr_OpenDocument, (StepweaveHandle s, const char *p), (s, p))
COUNTED_CALL(IfcSvr_OpenDocumentFromMemory, (StepweaveHandle s, const char *d, size_t n), (s, d, n))
COUNTED_CALL(IfcDocument_FindEntities, (StepweaveHandle d, const char *t), (d, t))
COUNTED_CALL(IfcDocument_FindEntityByID, (StepweaveHandle d, int id), (d, id))
COUNTED_CALL(IfcEntities_GetEntityByIndex, (StepweaveHandle l, int i), (l, i))
COUNTED_CALL(IfcEntity_GetAttributeByName, (StepweaveHandle e, const char *n), (e, n))
COUNTED_CALL(IfcAttribute_AsEntity, (StepweaveHandle v), (v))
COUNTED_CALL(IfcAttribute_AsList, (StepweaveHandle v), (v))
COUNTED_CALL(IfcList_GetItemByIndex, (StepweaveHandle l, int i), (l, i))

extern "C" void Stepweave_CloseHandle(StepweaveHandle handle)
{
    static const auto real = engine<void (*)(StepweaveHandle)>("Stepweave_CloseHandle");
    if (handle)
        --g_open;
    real(handle);
}

namespace {

std::string sample(const char *name)
{
    return std::string(LOFTWISE_SOURCE_DIR "/ifc/engine/tests/data/") + name;
}

} // namespace

TEST(HandleBalance, LoadListsAndConversionGiveEveryHandleBack)
{
    for (const char *name : {"carwash-tekla.ifc", "duplex-revit.ifc", "sample-entities.ifc"}) {
        // The balance is taken against the value at the start, not against zero, so handles held
        // from before do not matter.
        const long before = g_open;
        const long openedBefore = g_opened;
        void *document = IfcLoadFile(sample(name).c_str(), nullptr);
        ASSERT_TRUE(document) << name;
        EXPECT_GT(g_opened, openedBefore) << "the counting does not see the importer's calls";
        // The importer keeps what it reads: the engine's document is let go at once.
        EXPECT_EQ(g_open, before) << name << " holds engine handles after the load";
        IntakerNameList names;
        IfcGetGroupList(document, &names);
        IfcGetSystemList(document, &names);
        const std::string package = (std::filesystem::temp_directory_path() /
                                     (std::string("intaker-balance-") + name + ".ikat"))
                                        .string();
        IntakerConversionParameters parameters;
        IfcConvert2IKAT(IfcGetFileType(document), document, package.c_str(), &parameters, nullptr);
        IfcUnloadFile(document);
        EXPECT_EQ(g_open, before) << name;
    }
}

TEST(HandleBalance, RuleEvaluationGivesEveryHandleBack)
{
    const long before = g_open;
    {
        const auto document = IfcFixture::load("#1=IFCBEAM('b',$,'beam',$,$,$,$,$);\n"
                                               "#2=IFCPROPERTYSINGLEVALUE('X',$,IFCLABEL('v'),$);\n"
                                               "#3=IFCPROPERTYSET('s',$,'P',$,(#2));\n"
                                               "#4=IFCRELDEFINESBYPROPERTIES('r',$,$,$,(#1),#3);\n"
                                               "#5=IFCBEAMTYPE('t',$,'T',$,$,(#3),$,$,$,.BEAM.);\n"
                                               "#6=IFCRELDEFINESBYTYPE('r',$,$,$,(#1),#5);\n");
        ASSERT_TRUE(document);
        const GIfcObject &beam = *document->objectById(1);
        // Four paths name something the fixture has and the last one a missing property, so
        // evaluation without a value must balance too.
        for (const char *property : {"Name", "TypeName", "TypeObject", "P.X", "*.Missing"}) {
            IntakerCondition condition;
            condition.property = property;
            condition.relation = 2;
            condition.value = "IfcBeamType";
            IntakerRules::conditionHolds(condition, beam);
        }
    }
    // The inner block has ended and the document is destroyed; counted inside it, handles the
    // document still held would show as open.
    EXPECT_EQ(g_open, before);
}
