/*
 * Opens four sample files through the C interface, each on a server of its own, and expects a
 * document from every one. Syntax messages and entity counts are only printed for the log, not
 * compared. Each round closes its entity list, document and server by hand before the next begins.
 */
#include "stepweave/Stepweave.h"
#include <cstdio>
#include <gtest/gtest.h>
TEST(Smoke, OpenSamples)
{
    for (const char *name :
         {"carwash-tekla.ifc", "duplex-revit.ifc", "office-a-revit.ifc", "sample-entities.ifc"}) {
        StepweaveHandle server = Stepweave_CreateServer();
        IfcSvr_SetDiagnostics(
            server, [](void *, const char *m) { std::printf("%s\n", m); }, nullptr);
        const std::string path = std::string(LOFTWISE_TEST_DATA_DIR) + "/" + name;
        StepweaveHandle doc = IfcSvr_OpenDocument(server, path.c_str());
        char err[256];
        Stepweave_GetLastError(err, sizeof err);
        EXPECT_TRUE(doc) << name << ": " << err;
        StepweaveHandle all = IfcDocument_FindEntities(doc, "*");
        std::printf("%s: %d entities\n", name, IfcEntities_GetCount(all));
        Stepweave_CloseHandle(all);
        Stepweave_CloseHandle(doc);
        Stepweave_CloseHandle(server);
    }
}
