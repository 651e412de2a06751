// The importer plug-in's binding over a stand-in plug-in: exports resolved at each call, a
// missing plug-in or export answered without a call, a document unloaded exactly once, and the
// plug-in's progress on the bar.
#include "DLXIntaker.h"
#include "DLXProgressBar.h"
#include "XKQMessageBoxRecorder.h"

#include <QApplication>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const QString kStub = QStringLiteral(LOFTWISE_STUB_INTAKER);

int stubUnloads(int *badUnloads)
{
    QLibrary library(kStub);
    const auto count = reinterpret_cast<int (*)(int *)>(library.resolve("StubIntakerUnloads"));
    return count ? count(badUnloads) : -1;
}

// Shows the context each text is translated in: "context:source".
class ContextTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return QStringLiteral("%1:%2").arg(QLatin1String(context), QLatin1String(sourceText));
    }
};

TEST(IntakerBinding, AMissingPluginIsReportedOnceAndAnswersEveryCall)
{
    // The box stands free of the window that happens to be active, in the binding's words.
    QWidget active;
    active.show();
    QApplication::setActiveWindow(&active);
    ASSERT_EQ(QApplication::activeWindow(), &active);
    ContextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    XKQMessageBoxRecorder boxes;
    const QString path = QStringLiteral("/nonexistent/Intaker.so");
    DLXIntaker intaker(path);
    QCoreApplication::removeTranslator(&translator);
    ASSERT_EQ(boxes.requests().size(), 1);
    const XKQMessageBoxRequest &box = boxes.requests().first();
    EXPECT_EQ(box.parent, nullptr);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    EXPECT_EQ(box.title, "DLXIntaker:Error");
    EXPECT_EQ(box.text, path + "DLXIntaker: failed to load");
    EXPECT_FALSE(intaker.loadFile("a.ifc"));
    EXPECT_EQ(intaker.fileType(), -1);
    IntakerNameList names{"kept"};
    intaker.listNames(2, names);
    EXPECT_EQ(names, IntakerNameList{"kept"});
    EXPECT_FALSE(intaker.convertToPackage(2, {}, "x.ikat"));
    intaker.unloadFile();
    EXPECT_EQ(boxes.requests().size(), 1);
}

TEST(IntakerBinding, DocumentsAreUnloadedOnceWhateverTheCalls)
{
    XKQMessageBoxRecorder boxes;
    int bad = 0;
    const int before = stubUnloads(&bad);
    {
        DLXIntaker intaker(kStub);
        ASSERT_TRUE(intaker.isLoaded());
        EXPECT_FALSE(intaker.loadFile("null.ifc"));
        EXPECT_FALSE(intaker.hasDocument());
        EXPECT_EQ(intaker.fileType(), -1);
        ASSERT_TRUE(intaker.loadFile("a.ifc"));
        EXPECT_EQ(intaker.fileType(), IntakerFileRevit);
        IntakerNameList names;
        intaker.listNames(2, names);
        intaker.listNames(3, names);
        EXPECT_EQ(names, IntakerNameList{"Supply"});
        // A second file replaces the first, which is unloaded.
        ASSERT_TRUE(intaker.loadFile("b.ifc"));
        intaker.unloadFile();
        intaker.unloadFile();
        ASSERT_TRUE(intaker.loadFile("c.ifc"));
        // The stand-in has no conversion: a package at the target stays as it was.
        QTemporaryDir folder;
        QFile existing(folder.filePath("c.ikat"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.close();
        EXPECT_FALSE(intaker.convertToPackage(2, {}, existing.fileName()));
        EXPECT_TRUE(existing.exists());
    }
    EXPECT_EQ(stubUnloads(&bad) - before, 3);
    EXPECT_EQ(bad, 0);
    EXPECT_TRUE(boxes.requests().isEmpty());
}

TEST(IntakerBinding, TheBarIsResetOncePerStepAndAnUnknownStepHasNoText)
{
    DLXIntaker intaker(kStub);
    DLXProgressBar bar(nullptr, 0, 30, 450, 30);
    {
        const DLXIntakerSession session(intaker, &bar);
        ASSERT_TRUE(intaker.loadFile("a.ifc"));
        EXPECT_TRUE(bar.isVisible());
        // Step 12 is no step of the table: a new range and no text.
        EXPECT_EQ(bar.maximum(), 4);
        EXPECT_EQ(bar.format(), QString());
    }
    EXPECT_FALSE(intaker.hasDocument());
    EXPECT_EQ(DLXIntaker::stepText(IntakerStepHeader), "Read IFC file head");
    EXPECT_EQ(DLXIntaker::stepText(12), QString());
}

} // namespace
