#include <ProgramPath.h>

#include <filesystem>
#include <gtest/gtest.h>

TEST(ProgramPath, IsTheFolderOfTheRunningProgram)
{
    const std::string folder = vmk::GetProgramPath();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The tests are built into the build tree's tests folder.
    EXPECT_TRUE(std::filesystem::exists(folder + "vmk_common_tests"));
}
