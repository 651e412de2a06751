// The shared library exports every name the importer and the tools bind, aliases included.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

// Looks each name up as a plain C string, the way a client that loads the library at run time
// does, so a name that was dropped, renamed or given C++ mangling fails here even if the library
// itself still builds.
TEST(ExportsTest, EveryNameIsExported)
{
    const std::string path = std::string(LOFTWISE_PROGRAM_DIR) + "/libStepweave.so";
    // RTLD_NOW resolves the library's undefined functions during the load, so a missing dependency
    // shows up as a failed dlopen and not at some later call. RTLD_LOCAL keeps its symbols out of
    // the global scope; dlsym still finds them through the handle.
    void *library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // Stops the test here, since the lookups below need a valid handle; dlerror gives the loader's
    // reason.
    ASSERT_TRUE(library) << dlerror();
    const char *const names[] = {
        "Stepweave_CreateServer",
        "CreateIfcSvr",
        "IfcSvr_OpenDocument",
        "OpenDocument",
        "IfcDocument_FindEntities",
        "FindEntities",
        "IfcDocument_FindEntityByID",
        "FindEntityByID",
        "IfcDocument_GetHeaderParameter",
        "IfcEntities_GetCount",
        "GetEntityCount",
        "IfcEntities_GetEntityByIndex",
        "GetEntityByIndex",
        "IfcEntity_GetId",
        "EntityId",
        "IfcEntity_GetType",
        "EntityType",
        "IfcEntity_InstanceOf",
        "EntityInstanceOf",
        "IfcEntity_GetAttributeCount",
        "EntityAttributeCount",
        "IfcEntity_GetAttributeByIndex",
        "EntityAttributeByIndex",
        "IfcEntity_GetAttributeByName",
        "EntityAttributeByName",
        "IfcAttribute_GetType",
        "AttributeType",
        "IfcListItem_GetType",
        "ListItemType",
        "IfcAttribute_AsInteger",
        "AttributeAsInteger",
        "IfcListItem_AsInteger",
        "ListItemAsInteger",
        "IfcAttribute_AsDouble",
        "AttributeAsDouble",
        "IfcListItem_AsDouble",
        "ListItemAsDouble",
        "IfcAttribute_AsDoubleEx",
        "IfcListItem_AsDoubleEx",
        "IfcAttribute_AsString",
        "AttributeAsString",
        "IfcListItem_AsString",
        "ListItemAsString",
        "IfcAttribute_AsEntity",
        "AttributeAsEntity",
        "IfcListItem_AsEntity",
        "ListItemAsEntity",
        "IfcAttribute_AsList",
        "AttributeAsList",
        "IfcListItem_AsList",
        "ListItemAsList",
        "IfcList_GetCount",
        "GetListCount",
        "IfcList_GetItemByIndex",
        "GetListItem",
        "Stepweave_CloseHandle",
        "DeleteIfcObject",
        "EnumIfcObjects",
        "EnumIfcObjects2",
        "EnumIfcObjects3",
        "EnumIfcObjects4",
        // The bounded and diagnostic additions.
        "IfcDocument_GetHeaderParameterN",
        "IfcEntity_GetTypeN",
        "IfcAttribute_AsStringN",
        "IfcListItem_AsStringN",
        "IfcSvr_SetDiagnostics",
        "IfcSvr_OpenDocumentFromMemory",
        "Stepweave_GetLastError",
        "Stepweave_IsTypeOf",
        "Stepweave_GetLastSkipped",
        "Stepweave_GetLastUnreadSchema",
    };
    // Guards the table itself: 61 names up to EnumIfcObjects4 and 10 additions. Whoever adds or
    // removes an entry must change the matching number.
    EXPECT_EQ(sizeof names / sizeof names[0], 61u + 10u);
    // EXPECT, not ASSERT, so that one run reports all the missing names.
    for (const char *name : names)
        EXPECT_TRUE(dlsym(library, name)) << name;
    dlclose(library);
}
