/*
 * Tests the steps around the program's start: turning arguments into paths, reading the language
 * from the system database, installing translators for it, and showing the message of a crash. A
 * translator acts on the whole application, so the tests that compare texts install the
 * translators first and create the menu or message afterwards, once per language.
 */
#include "DLXCrashMessage.h"
#include "DLXMainMenu.h"
#include "DLXMainWindow.h"
#include "DLXProjectManagerFrm.h"
#include "DLXStartup.h"
#include "DataTestEnvironment.h"
#include "TVQTable.h"
#include "XKQMessageBoxRecorder.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(Startup, RelativeProjectPathsResolveAgainstTheWorkingFolder)
{
    const struct
    {
        // The first argument is the program itself. --screenshot takes the argument after it as
        // its file, and the first one remaining is the project; further ones are dropped. Relative
        // paths are joined to /work/dir and cleaned, so ../b.ZPJ becomes /work/b.ZPJ.
        QStringList arguments;
        QString project;
        QString screenshot;
    } cases[] = {
        {{"Loftwise"}, "", ""},
        {{"Loftwise", "a/b.ZPJ"}, "/work/dir/a/b.ZPJ", ""},
        {{"Loftwise", "../b.ZPJ", "ignored.ZPJ"}, "/work/b.ZPJ", ""},
        {{"Loftwise", "/abs/c.ZPJ"}, "/abs/c.ZPJ", ""},
        {{"Loftwise", "--screenshot", "out.png"}, "", "/work/dir/out.png"},
        {{"Loftwise", "--screenshot", "/tmp/o.png", "x.ZPJ"}, "/work/dir/x.ZPJ", "/tmp/o.png"},
    };
    for (const auto &c : cases) {
        const DLXStartup::Arguments parsed = DLXStartup::parseArguments(c.arguments, "/work/dir");
        EXPECT_EQ(parsed.projectPath, c.project) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.screenshotPath, c.screenshot) << c.arguments.join(' ').toStdString();
    }
}

TEST(Startup, TheLanguageChoosesTheTranslators)
{
    // An empty language counts as chs, and the comparison is case-sensitive: en gives one
    // translator, EN none. The counts hold although /nowhere offers no translation files, so they
    // do not tell whether a file was loaded.
    const std::pair<QString, std::size_t> cases[] = {{"", 4},   {"chs", 4}, {"en", 1},
                                                     {"EN", 0}, {"Chs", 0}, {"fr", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(DLXStartup::installTranslators(c.first, "/nowhere").size(), c.second)
            << c.first.toStdString();
}

TEST(Startup, TheProgramsTranslationsShowTheirTexts)
{
    // The fr rows show what is left without translators: texts written as keys appear as bare
    // keys, while the menu and Qt's button show their English source text.
    const struct
    {
        QString language;
        QString closingQuestion;
        QString deleteQuestion;
        QString menuText;
        QString qtButton; // Qt's own text of a standard button
    } cases[] = {
        {"chs", "项目已修改，是否保存？", "确定要删除所选项目吗？", "项目管理", "确定"},
        {"en", "The project has been modified. Do you want to save it?",
         "Delete the selected projects?", "Project manage", "OK"},
        {"fr", "ProjectNeedSave", "ConfirmDeleteMsg", "Project manage", "OK"},
    };
    for (const auto &c : cases) {
        // The result is held until the end of the pass, while the texts are read. The order of the
        // cases matters as well: fr follows en and can show bare keys just when the English texts
        // are gone by then.
        const auto translators =
            DLXStartup::installTranslators(c.language, QStringLiteral(LOFTWISE_PROGRAM_DIR));
        EXPECT_EQ(DLXMainWindow::tr("ProjectNeedSave"), c.closingQuestion);
        EXPECT_EQ(DLXProjectManagerFrm::tr("ConfirmDeleteMsg"), c.deleteQuestion);
        const DLXMainMenu menu(nullptr);
        EXPECT_EQ(menu.projectManageAction()->text(), c.menuText) << c.language.toStdString();
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), c.qtButton)
            << c.language.toStdString();
    }
}

// The box's texts are the program's own in every language; its buttons are the run's.
TEST(Startup, ACrashIsToldInEnglishInEveryLanguage)
{
    // command supplies the program, the flag and the language; the exception code and the address
    // are appended by whoever makes the call, giving five arguments.
    const QStringList call = DLXCrashMessage::command("/opt/Loftwise", "en") +
                             QStringList{"0x0000000b", "0x00000000000000a8"};
    EXPECT_EQ(call, (QStringList{"/opt/Loftwise", "--crash-message", "en", "0x0000000b",
                                 "0x00000000000000a8"}));
    EXPECT_TRUE(DLXCrashMessage::isRequested(call));
    // With four arguments the address is missing, and the call does not count as a crash message.
    EXPECT_FALSE(DLXCrashMessage::isRequested(call.mid(0, 4)));
    EXPECT_FALSE(DLXCrashMessage::isRequested({"/opt/Loftwise", "--help", "en", "1", "2"}));

    const struct
    {
        QString language;
        QString title;
        QString exceptionLine;
    } cases[] = {
        {"en", "Fetal Error!", "\n\nException: 0x0000000b at 0x00000000000000a8\n\n"},
        {"chs", "Fetal Error!", "\n\nException: 0x0000000b at 0x00000000000000a8\n\n"},
    };
    for (const auto &c : cases) {
        const auto translators =
            DLXStartup::installTranslators(c.language, QStringLiteral(LOFTWISE_PROGRAM_DIR));
        // Has to exist before show is called, so that the box is recorded here.
        XKQMessageBoxRecorder boxes;
        DLXCrashMessage::show(call);
        // Stops the test on an empty list, on which first() below would be invalid.
        ASSERT_EQ(boxes.requests().size(), 1);
        const XKQMessageBoxRequest &shown = boxes.requests().first();
        EXPECT_EQ(shown.icon, QMessageBox::Critical);
        EXPECT_EQ(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(shown.title, c.title);
        EXPECT_TRUE(shown.text.contains(c.exceptionLine)) << shown.text.toStdString();
    }
}

TEST(Startup, TheLanguageComesFromTheOptionsOrIsEmpty)
{
    datatest::resetEnvironment();
    const TVQModel system = datatest::loadProgramDatabase("SysInfo.TVQ");
    EXPECT_EQ(DLXStartup::language(system), "chs");
    // findTable gives access to the model's own table and not to a copy, so clearing it changes
    // what language reads from the same model next.
    system.findTable("Option", "DB").clear();
    EXPECT_EQ(DLXStartup::language(system), "");
    // A model without any tables gives the empty language too, the same as an Option table without
    // rows.
    EXPECT_EQ(DLXStartup::language(TVQModel()), "");
}

} // namespace
