// The two floor dialogs: what they accept, what they refuse with which prompt, and their
// defaults.
#include "DLXBatchSetFloorHeightForm.h"
#include "DLXFloorAutoCreateSettingForm.h"
#include "ImportTestSupport.h"

#include "XKQMessageBoxRecorder.h"

#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

// Fills in the two dialogs through their own widgets, calls their OK or Cancel handler directly
// instead of running them modally, and checks the result, the prompts and the values handed back.
// A recorder made before the form collects the message boxes. The prompts are counted as well
// because a QDialog's result starts as Rejected, so the result alone can't tell a refused input
// from a handler that did nothing.
TEST(BatchSetFloorHeightForm, AcceptsOnlyFiniteHeightsNotBelowZero)
{
    // Parsing as a number isn't enough: inf and nan parse but aren't finite, and 1e39 fits a
    // double but exceeds the single precision limit of about 3.4e38. Zero is still accepted.
    const std::pair<const char *, bool> cases[] = {
        {"3.6", true}, {"0", true},    {"-1", false},  {"abc", false},
        {"", false},   {"inf", false}, {"nan", false}, {"1e39", false}, // beyond single precision
    };
    for (const auto &c : cases) {
        XKQMessageBoxRecorder boxes;
        DLXBatchSetFloorHeightForm form;
        form.heightEdit()->setText(QLatin1String(c.first));
        form.doOk();
        EXPECT_EQ(form.result(), c.second ? QDialog::Accepted : QDialog::Rejected) << c.first;
        EXPECT_EQ(boxes.requests().size(), c.second ? 0 : 1) << c.first;
        if (!c.second && !boxes.requests().isEmpty()) {
            EXPECT_EQ(boxes.requests().first().text, QStringLiteral("MustBeNumber"));
        }
    }
    DLXBatchSetFloorHeightForm form;
    form.heightEdit()->setText(QStringLiteral("3.3"));
    // Widened to double, 3.3f is about 3.29999995, so a comparison with plain 3.3 would fail.
    EXPECT_EQ(form.floorHeight(), double(3.3f)); // single precision, as the grid keeps it
}

// The range above ground starts at 2, because the first floor has fields of its own, and ends at
// the ground count; the basement range starts at 1. Where there are no such floors, as with 1
// above ground or 0 below, both ends are 0.
TEST(FloorAutoCreateSettingForm, DefaultsFollowTheBuildingsFloorCounts)
{
    struct Case
    {
        int ground, underground;
        int overStart, overEnd, underStart, underEnd;
    };
    // 150 fits because the upper end's maximum is raised to 10000, while 120 basement floors are
    // cut to 99, the maximum a QSpinBox starts with.
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0},
        {5, 2, 2, 5, 1, 2},
        {150, 0, 2, 150, 0, 0},
        {3, 120, 2, 3, 1, 99}, // the end's range is the spin box default
    };
    for (const Case &c : cases) {
        DLXFloorAutoCreateSettingForm form(c.ground, c.underground);
        EXPECT_EQ(form.overGroundStart()->value(), c.overStart) << c.ground;
        EXPECT_EQ(form.overGroundEnd()->value(), c.overEnd) << c.ground;
        EXPECT_EQ(form.overGroundEnd()->maximum(), 10000);
        EXPECT_EQ(form.underGroundStart()->value(), c.underStart) << c.underground;
        EXPECT_EQ(form.underGroundEnd()->value(), c.underEnd) << c.underground;
        EXPECT_EQ(form.firstFloorHeight()->text(), QStringLiteral("0"));
    }
}

// Elevations may be negative but heights may not: a first floor elevation of -4.5 passes, a height
// of -3 is refused.
TEST(FloorAutoCreateSettingForm, RefusesTheFirstProblemAndStoresGoodInput)
{
    struct Case
    {
        const char *what;
        std::function<void(DLXFloorAutoCreateSettingForm &)> edit;
        const char *prompt; // empty: accepted
    };
    const Case cases[] = {
        {"defaults", [](auto &) {}, ""},
        {"negative first floor elevation",
         [](auto &f) { f.firstBuildingHeight()->setText(QStringLiteral("-4.5")); }, ""},
        {"text height", [](auto &f) { f.firstFloorHeight()->setText(QStringLiteral("x")); },
         "MustBeNumber"},
        {"negative height above ground",
         [](auto &f) { f.overGroundHeight()->setText(QStringLiteral("-3")); },
         "MustBeNumberOverZero"},
        {"negative basement height",
         [](auto &f) { f.underGroundHeight()->setText(QStringLiteral("-3")); },
         "MustBeNumberOverZero"},
        {"text elevation",
         [](auto &f) { f.firstFloorStructureHeight()->setText(QStringLiteral("a")); },
         "MustBeNumber"},
        {"infinite elevation",
         [](auto &f) { f.firstBuildingHeight()->setText(QStringLiteral("inf")); }, "MustBeNumber"},
        {"first problem wins",
         [](auto &f) {
             // Both the height and the range are wrong here; the height is checked first and its
             // prompt is the only one shown.
             f.overGroundHeight()->setText(QStringLiteral("-1"));
             f.overGroundStart()->setValue(5);
             f.overGroundEnd()->setValue(3);
         },
         "MustBeNumberOverZero"},
        {"end below start above ground",
         [](auto &f) {
             f.overGroundStart()->setValue(5);
             f.overGroundEnd()->setValue(3);
         },
         "EndMustBeLargeThenStart"},
        {"end below start below ground",
         [](auto &f) {
             f.underGroundStart()->setValue(2);
             f.underGroundEnd()->setValue(1);
         },
         "EndMustBeLargeThenStart"},
        {"equal ends",
         [](auto &f) {
             // A range of one floor is allowed; only an end below its start is refused.
             f.overGroundStart()->setValue(4);
             f.overGroundEnd()->setValue(4);
         },
         ""},
    };
    for (const Case &c : cases) {
        XKQMessageBoxRecorder boxes;
        DLXFloorAutoCreateSettingForm form(5, 2);
        c.edit(form);
        form.doOk();
        const bool accepted = QLatin1String(c.prompt).isEmpty();
        EXPECT_EQ(form.result(), accepted ? QDialog::Accepted : QDialog::Rejected) << c.what;
        // A missing prompt has to end the test here, because first() below needs an entry in the
        // list.
        ASSERT_EQ(boxes.requests().size(), accepted ? 0 : 1) << c.what;
        if (!accepted) {
            EXPECT_EQ(boxes.requests().first().text, QLatin1String(c.prompt)) << c.what;
        }
    }
}

TEST(FloorAutoCreateSettingForm, AcceptedSettingsCarryEveryNumber)
{
    // The four range boxes are left alone, so the settings below show the defaults for 5 and 2:
    // floors 2 to 5 and 1 to 2.
    DLXFloorAutoCreateSettingForm form(5, 2);
    form.firstFloorHeight()->setText(QStringLiteral("4.5"));
    form.firstBuildingHeight()->setText(QStringLiteral("-0.3"));
    form.firstFloorStructureHeight()->setText(QStringLiteral("-0.35"));
    form.overGroundHeight()->setText(QStringLiteral("3"));
    form.underGroundHeight()->setText(QStringLiteral("3.6"));
    importtest::savePicture(&form, QStringLiteral("auto-create-floors"));
    form.doOk();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    const FloorAutoCreateSettings s = form.settings();
    // The comparisons are exact: -0.3, -0.35 and 3.6 would come back changed if they passed
    // through single precision, as the batch form's height does.
    EXPECT_EQ(s.FirstFloorHeight, 4.5);
    EXPECT_EQ(s.FirstBuildingHeight, -0.3);
    EXPECT_EQ(s.FirstFloorStructureHeight, -0.35);
    EXPECT_EQ(s.OverGroundHeight, 3.0);
    EXPECT_EQ(s.UnderGroundHeight, 3.6);
    EXPECT_EQ(s.OverGroundStart, 2);
    EXPECT_EQ(s.OverGroundEnd, 5);
    EXPECT_EQ(s.UnderGroundStart, 1);
    EXPECT_EQ(s.UnderGroundEnd, 2);

    XKQMessageBoxRecorder boxes;
    // Cancelling also ends as Rejected but shows no prompt, unlike a refused OK.
    DLXFloorAutoCreateSettingForm cancelled(5, 2);
    cancelled.doCancel();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_TRUE(boxes.requests().isEmpty());
}
