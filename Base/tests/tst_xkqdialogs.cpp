/*
 * Shows how dialog calls can be answered by code instead of a user. While an XKQDialogAnswers
 * object lives, the file, colour and exec functions hand their request to its handlers and return
 * what those answer; a dialog with no handler counts as cancelled. Scopes nest, and leaving one
 * brings back the handlers of the one around it. The last test checks the choice of a picker's
 * start folder against scratch home folders.
 */
#include "ScratchHome.h"
#include "XKQDialogs.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

TEST(XKQDialogs, AnswersReachTheCallerAndCarryTheRequest)
{
    XKQDialogAnswers answers;
    QList<XKQFileDialogRequest> asked;
    answers.onFileDialog([&](const XKQFileDialogRequest &request) {
        asked << request;
        // A handler answers with a list for each kind of request; the functions that return one
        // path take it from a one-element list.
        return request.kind == XKQFileDialogRequest::OpenFiles ? QStringList{"/a", "/b"}
                                                               : QStringList{"/chosen"};
    });
    EXPECT_EQ(getOpenFileName(nullptr, "Open", "/start", "*.zpj"), "/chosen");
    EXPECT_EQ(getOpenFileNames(nullptr, "Open"), (QStringList{"/a", "/b"}));
    EXPECT_EQ(getSaveFileName(nullptr, "Save"), "/chosen");
    EXPECT_EQ(getExistingDirectory(nullptr, "Folder"), "/chosen");
    // Requests are recorded in call order, so index 3 is the folder request.
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[0].kind, XKQFileDialogRequest::OpenFile);
    EXPECT_EQ(asked[0].directory, "/start");
    EXPECT_EQ(asked[0].filter, "*.zpj");
    EXPECT_EQ(asked[3].kind, XKQFileDialogRequest::Folder);
}

TEST(XKQDialogs, UnansweredDialogsCancelInsteadOfBlocking)
{
    XKQDialogAnswers answers;
    EXPECT_TRUE(getOpenFileName(nullptr, "Open").isEmpty());
    EXPECT_FALSE(getColor(Qt::red, nullptr).isValid());
    QDialog dialog;
    EXPECT_EQ(execDialog(dialog), QDialog::Rejected);
}

TEST(XKQDialogs, ExecHandlerFillsTheDialogAndAccepts)
{
    XKQDialogAnswers answers;
    answers.onExec([](QDialog &dialog) {
        // The handler runs in place of the dialog's event loop and finds the field by object name,
        // so the name must be set before execDialog is called.
        dialog.findChild<QLineEdit *>("name")->setText("typed");
        dialog.accept();
        return dialog.result();
    });
    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    edit->setObjectName("name");
    EXPECT_EQ(execDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), "typed");
}

TEST(XKQDialogs, ScopesRestoreTheHandlerBeforeThem)
{
    XKQDialogAnswers outer;
    outer.onColorDialog([](const XKQColorDialogRequest &) { return QColor(Qt::blue); });
    {
        XKQDialogAnswers inner;
        inner.onColorDialog([](const XKQColorDialogRequest &request) { return request.initial; });
        // The inner handler returns the requested initial colour, which tells it apart from the
        // outer one that answers blue.
        EXPECT_EQ(getColor(Qt::green, nullptr), QColor(Qt::green));
    }
    EXPECT_EQ(getColor(Qt::green, nullptr), QColor(Qt::blue));
}

TEST(XKQDialogs, APickerStartsInTheRememberedFolderElseTheDocumentsElseHome)
{
    const struct
    {
        const char *name;
        ScratchHome::Documents documents;
        const char *remembered; // under the home folder; null: nothing remembered
        const char *expected;   // under the home folder
    } cases[] = {
        {"remembered", ScratchHome::WithDocuments, "models", "models"},
        {"first run", ScratchHome::WithDocuments, nullptr, "Documents"},
        {"remembered folder since removed", ScratchHome::WithDocuments, "gone", "Documents"},
        {"first run without documents", ScratchHome::WithoutDocuments, nullptr, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchHome home(c.documents);
        // Only "models" is created in each new home, so the remembered folder "gone" does not
        // exist and the choice falls through to the next candidate.
        QDir(home.path()).mkdir("models");
        const QString remembered = c.remembered ? home.path() + '/' + c.remembered : QString();
        // Comparing as QDir ignores the trailing slash left when the expected folder is the home
        // folder itself.
        EXPECT_EQ(QDir(pickerStartFolder(remembered)), QDir(home.path() + '/' + c.expected));
    }
}
