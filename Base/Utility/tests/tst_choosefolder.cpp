/*
 * Runs chooseFolder with the file dialog answered by a handler that records the request and
 * returns a prepared choice. The tests check the returned path in its 8-bit and UTF-16 forms, the
 * caption with and without a translator, and the start folder. askedRequest serves the tests that
 * only need the request.
 */
#include "ScratchHome.h"
#include "XKQDialogs.h"
#include "vtChooseFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace vtutil;

namespace {

// What the chooser asked the dialog seam, the dialog cancelled.
XKQFileDialogRequest askedRequest()
{
    XKQDialogAnswers answers;
    XKQFileDialogRequest asked;
    answers.onFileDialog([&](const XKQFileDialogRequest &request) {
        // Copied out, because the request is read after chooseFolder has returned.
        asked = request;
        return QStringList();
    });
    chooseFolder(nullptr);
    return asked;
}

} // namespace

TEST(ChooseFolderTest, AsksThroughTheDialogSeam)
{
    XKQDialogAnswers answers;
    XKQFileDialogRequest asked;
    answers.onFileDialog([&](const XKQFileDialogRequest &request) {
        asked = request;
        return QStringList{QString::fromUtf16(u"/home/\u4E2D")};
    });
    // The 8-bit form is UTF-8: U+4E2D becomes the three bytes E4 B8 AD.
    EXPECT_STREQ(chooseFolder(nullptr).text(), "/home/\xE4\xB8\xAD");
    EXPECT_EQ(asked.kind, XKQFileDialogRequest::Folder);
    std::u16string wide;
    chooseFolder(nullptr, wide);
    EXPECT_EQ(wide, u"/home/\u4E2D");
}

TEST(ChooseFolderTest, CancelGivesAnEmptyPath)
{
    XKQDialogAnswers answers; // unanswered: cancelled
    EXPECT_TRUE(chooseFolder(nullptr).isEmpty());
    // Starts non-empty, so the test fails if a cancel leaves the caller's old text in place.
    std::u16string wide = u"old";
    chooseFolder(nullptr, wide);
    EXPECT_TRUE(wide.empty());
}

TEST(ChooseFolderTest, TheTitleIsEnglishWithItsChineseTranslation)
{
    EXPECT_EQ(askedRequest().caption, QStringLiteral("Select path"));
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(QStringLiteral(LOFTWISE_PROGRAM_DIR "/XKQ_zh_CN.qm")));
    QCoreApplication::installTranslator(&chinese);
    // Taken while the translator is installed, since the caption is translated during the call.
    const QString caption = askedRequest().caption;
    QCoreApplication::removeTranslator(&chinese);
    EXPECT_EQ(caption, QString::fromUtf16(u"\u9009\u62E9\u8DEF\u5F84"));
}

// The browser opens where a file picker with nothing remembered does, never in the working
// folder (for a started program its installation folder).
TEST(ChooseFolderTest, StartsInTheDocumentsFolderElseHome)
{
    for (const ScratchHome::Documents documents :
         {ScratchHome::WithDocuments, ScratchHome::WithoutDocuments}) {
        SCOPED_TRACE(documents == ScratchHome::WithDocuments ? "documents" : "no documents");
        const ScratchHome home(documents);
        const QString start = askedRequest().directory;
        // An empty path must stop the test here, as QDir would take it for the working folder.
        ASSERT_FALSE(start.isEmpty());
        EXPECT_EQ(QDir(start), QDir(documents == ScratchHome::WithDocuments ? home.documentsPath()
                                                                            : home.path()));
    }
}
