// The clip-plane dialogs: ranges, refused entries with their messages, and the value each
// accepted entry gives.
#include "DLXHoriPlaneInputForm.h"
#include "DLXVertPlaneInputWindow.h"
#include "XKQMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the height and angle dialogs without a user and compares what they return with what they
// showed. A DialogScript puts itself in place of the dialogs' runner and of the message boxes, so
// it has to exist before a dialog is run and outlive that run. The tests then read the dialog's
// mode and value, where mode 1 is a typed value and 0 the adjustment with the mouse, and the range
// text and messages the script recorded. Pictures go to a folder beside the application's own,
// created on demand.
QString dialogPicturePath(const QString &name)
{
    QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../pictures"));
    dir.mkpath(QStringLiteral("."));
    return dir.absoluteFilePath(name + QStringLiteral(".png"));
}

// Answers the dialog as a user would: the value choice, the text typed, OK clicked; the
// dialog's result once a box refused the entry is Cancel.
class DialogScript
{
public:
    explicit DialogScript(QString typed, bool chooseValue = true)
        : m_typed(std::move(typed))
        , m_chooseValue(chooseValue)
    {
        // The lambdas hold `this`, so the script must stay where it was built while they are
        // installed. The runner and handler they replace are kept for the destructor.
        m_previousRunner = DLXPlaneParamInputWindow::setRunner(
            [this](DLXPlaneParamInputWindow &dialog) { return answer(dialog); });
        m_previousBoxes = setMessageBoxHandler([this](const XKQMessageBoxRequest &request) {
            boxes << request.title + QStringLiteral(": ") + request.text;
            // Answering at once keeps a refused entry from waiting on a box that nobody closes.
            return int(QMessageBox::Ok);
        });
    }
    ~DialogScript()
    {
        // Without this, the next dialog or box would call into a destroyed script.
        DLXPlaneParamInputWindow::setRunner(m_previousRunner);
        setMessageBoxHandler(m_previousBoxes);
    }

    // Collects over the script's whole life, while the two fields below are overwritten by each
    // dialog.
    QStringList boxes;
    QString rangeText;
    bool valueOffered = false;
    // Optional; called once the entry is typed and before OK, while the dialog still shows it.
    std::function<void(DLXPlaneParamInputWindow &)> look;

private:
    int answer(DLXPlaneParamInputWindow &dialog)
    {
        rangeText = dialog.rangeLabel()->text();
        valueOffered = dialog.valueButton()->isEnabled();
        // With the value choice disabled nothing is typed, and OK confirms the dialog as it
        // opened.
        if (m_chooseValue && valueOffered) {
            QTest::mouseClick(dialog.valueButton(), Qt::LeftButton);
            // setText bypasses any validator on the field, so entries such as "-" or "." reach the
            // check behind OK.
            dialog.valueEdit()->setText(m_typed);
        }
        if (look)
            look(dialog);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        return dialog.result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
    }

    QString m_typed;
    bool m_chooseValue;
    DLXPlaneParamInputWindow::Runner m_previousRunner;
    XKQMessageBoxHandler m_previousBoxes;
};

const QString kRangeMessage = QStringLiteral("warning: The value exceeds normal range. Modify it!");

struct HeightCase
{
    const char *typed;
    bool accepted;
    double value;
    // "range" stands for kRangeMessage; other texts are compared as they are.
    const char *box;
};

TEST(PlaneDialogTest, HeightsOutsideTheModelOrNotNumbersAreRefused)
{
    // The limits passed below are rounded to whole units, -3250.4 to -3250 and 12000.6 to 12001,
    // and both ends count as inside. So 12.001 is accepted although 12001 exceeds 12000.6, and
    // 12.002 is refused. A lone sign or point gets the range message; only an empty entry has its
    // own.
    const HeightCase cases[] = {
        {"12.001", true, 12001.0, ""},
        {"-3.250", true, -3250.0, ""},
        {"3.5", true, 3500.0, ""},
        {"12.002", false, 0, "range"},
        {"-3.251", false, 0, "range"},
        {"-", false, 0, "range"},
        {"+", false, 0, "range"},
        {".", false, 0, "range"},
        {"", false, 0, "warning: Please input the value of height!"},
    };
    for (const HeightCase &c : cases) {
        SCOPED_TRACE(c.typed);
        DialogScript script(QString::fromLatin1(c.typed));
        DLXHoriPlaneInputForm dialog;
        EXPECT_EQ(dialog.setHeightRange(-3250.4, 12000.6, true), c.accepted);
        EXPECT_EQ(script.rangeText, QStringLiteral("Data range:[-3.250,12.001]"));
        if (c.accepted) {
            EXPECT_EQ(dialog.mode(), 1);
            // Entries are thousandfold smaller than the value: "3.5" gives 3500.
            EXPECT_DOUBLE_EQ(dialog.value(), c.value);
            EXPECT_TRUE(script.boxes.isEmpty());
        } else {
            const QString box = QString::fromLatin1(c.box);
            EXPECT_EQ(script.boxes, QStringList{box == QLatin1String("range") ? kRangeMessage : box});
        }
    }
}

TEST(PlaneDialogTest, WithoutAModelOnlyTheAdjustmentIsOffered)
{
    DialogScript script(QStringLiteral("1.0"));
    DLXHoriPlaneInputForm dialog;
    // The last argument says there is no model. The script's "1.0" is never typed, yet the dialog
    // is accepted.
    EXPECT_TRUE(dialog.setHeightRange(0, 3000, false));
    EXPECT_FALSE(script.valueOffered);
    EXPECT_EQ(dialog.mode(), 0);
    EXPECT_EQ(script.rangeText,
              QStringLiteral("(For lack of model, you can't set height of clip plane)"));
}

struct AngleCase
{
    const char *typed;
    bool accepted;
    double value;
};

TEST(PlaneDialogTest, AnglesFromMinusToPlus360AreAccepted)
{
    // Both ends are included, a trailing point is allowed, and angles are not scaled as heights
    // are.
    const AngleCase cases[] = {{"-360.", true, -360}, {"360.0", true, 360}, {"45.5", true, 45.5},
                               {"360.5", false, 0},   {"-360.5", false, 0}, {"-", false, 0}};
    for (const AngleCase &c : cases) {
        SCOPED_TRACE(c.typed);
        DialogScript script(QString::fromLatin1(c.typed));
        DLXVertPlaneInputWindow dialog;
        EXPECT_EQ(dialog.runWithMode(1), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog.mode(), 1);
            EXPECT_DOUBLE_EQ(dialog.value(), c.value);
        } else {
            EXPECT_EQ(script.boxes, QStringList{kRangeMessage});
        }
    }
    // The braces matter: with parentheses this line would declare a function. The loop's scripts
    // are gone by now, so this one alone answers.
    DialogScript empty{QString()};
    DLXVertPlaneInputWindow dialog;
    EXPECT_FALSE(dialog.runWithMode(1));
    EXPECT_EQ(empty.boxes, QStringList{QStringLiteral("warning: Please input the value of angle!")});
}

TEST(PlaneDialogTest, OkAtOnceAdjustsWithTheMouse)
{
    DialogScript script(QString(), false);
    DLXHoriPlaneInputForm height;
    EXPECT_TRUE(height.setHeightRange(0, 3000, true));
    EXPECT_EQ(height.mode(), 0);
    DLXVertPlaneInputWindow angle;
    // The argument is not the mode that results: 1 is passed here too, and mode() is still 0
    // because no value was chosen.
    EXPECT_TRUE(angle.runWithMode(1));
    EXPECT_EQ(angle.mode(), 0);
}

TEST(PlaneDialogTest, HeightDialogPicture)
{
    DialogScript script(QStringLiteral("1.500"));
    script.look = [](DLXPlaneParamInputWindow &dialog) {
        dialog.show();
        // A failed ASSERT leaves only this lambda; the script still clicks OK and the checks below
        // still run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab().save(dialogPicturePath(QStringLiteral("clip-height-dialog")));
    };
    DLXHoriPlaneInputForm dialog;
    EXPECT_TRUE(dialog.setHeightRange(0, 3000, true));
    EXPECT_DOUBLE_EQ(dialog.value(), 1500.0);
}

} // namespace
