// The record engine's code says "using namespace tvq" and means its value-type enumerator by
// vtString; the utility library's string class must not make that ambiguous.
#include "TVQEnums.h"

using namespace tvq;

#include "Utility/LogFile.h"
#include "Utility/vtFile.h"
#include "Utility/vtFolder.h"
#include "Utility/vtPath.h"
#include "Utility/vtProcess.h"
#include "Utility/vtString.h"
#include "Utility/vtStringList.h"
#include "Utility/vtTextConvert.h"

#include <gtest/gtest.h>

namespace {

int valueTypeOfText()
{
    return vtString; // the enumerator, unqualified, as the engine writes it
}

} // namespace

TEST(vtNamesTest, EngineEnumeratorAndUtilityStringLiveSideBySide)
{
    EXPECT_EQ(valueTypeOfText(), 3);
    const vtutil::vtString text("abc");
    EXPECT_EQ(text.length(), 3);
    using vtutil::fileNamePart;
    EXPECT_STREQ(fileNamePart(text).text(), "abc");
}
