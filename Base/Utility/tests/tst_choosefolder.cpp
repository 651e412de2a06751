#include "XKQDialogs.h"
#include "vtChooseFolder.h"

#include <gtest/gtest.h>

using namespace vtutil;

TEST(ChooseFolderTest, AsksThroughTheDialogSeam)
{
    XKQDialogAnswers answers;
    XKQFileDialogRequest asked;
    answers.onFileDialog([&](const XKQFileDialogRequest &request) {
        asked = request;
        return QStringList{QString::fromUtf16(u"/home/\u4E2D")};
    });
    EXPECT_STREQ(chooseFolder(nullptr).text(), "/home/\xE4\xB8\xAD");
    EXPECT_EQ(asked.kind, XKQFileDialogRequest::Folder);
    EXPECT_EQ(asked.caption, QString::fromUtf16(u"\u9009\u62E9\u8DEF\u5F84"));
    std::u16string wide;
    chooseFolder(nullptr, wide);
    EXPECT_EQ(wide, u"/home/\u4E2D");
}

TEST(ChooseFolderTest, CancelGivesAnEmptyPath)
{
    XKQDialogAnswers answers; // unanswered: cancelled
    EXPECT_TRUE(chooseFolder(nullptr).isEmpty());
    std::u16string wide = u"old";
    chooseFolder(nullptr, wide);
    EXPECT_TRUE(wide.empty());
}
