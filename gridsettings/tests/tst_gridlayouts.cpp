/*
 * Opens the layout files named in one table and checks both that they load and what they hold. A
 * layout travels from folder and file name to a path, then into a grid or record grid document
 * picked by its extension, then through activation to the run state. The general tests loop over
 * the whole table, while the later ones open single layouts and pin captions, field names, formats
 * and rules. Most value checks stay in the update state, since they need the loaded parts and not
 * the run state.
 */
#include "GridSettingTestSupport.h"
#include "XKQGridLayouts.h"
#include "XKQGridRuleKinds.h"
#include "XKQRecordSettings.h"
#include "XKQTableSettings.h"
#include "XKQTitleRows.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// One row of the table; folder and file together identify a layout, because BarQuantity.TVF and
// ElementQuantity.TVF each occur in two folders.
struct Layout
{
    const char *folder;
    const char *file;
};

const Layout layouts[] = {
    {"AxisSetting", "AxisSetting.RGF"},
    {"ElementQuantity", "BarQuantity.TVF"},
    {"ElementQuantity", "ElementQuantity.TVF"},
    {"ModelBrowser", "ElementProQuery.TVF"},
    {"ModelBrowser", "QueryCardSchedule.TVF"},
    {"ModelMeterage", "BarQuantity.TVF"},
    {"ModelMeterage", "ElementQuantity.TVF"},
    {"modelFile", "AddFile.TVF"},
    {"modelFile", "AddIFCFile.TVF"},
    {"modelFile", "EDOLeft.TVF"},
    {"modelFile", "EDORight.TVF"},
    {"modelFile", "ElementLeft.TVF"},
    {"modelFile", "ElementRight.TVF"},
    {"modelFile", "ImportQuantityRule.TVF"},
    {"modelFile", "modeFile.TVF"},
    {"modelFile", "ModelFileVer.TVF"},
    {"ProjectInfo", "BuildingSetting.TVF"},
    {"ProjectInfo", "FloorSetting.TVF"},
    {"ProjectInfo", "ProjectInfo.RGF"},
    {"ProjectInfo", "SystemSetting.TVF"},
    {"ProjectManage", "ProjectList.TVF"},
    {"SelectSetting", "ElementTypeColorSetting.TVF"},
    {"SelectSetting", "SpecialtyElevSetting.TVF"},
};

// Registers the layouts on each lookup, so a test can run alone or in any order without relying on
// another one having registered them.
QString pathOf(const Layout &layout)
{
    registerGridLayouts();
    return gridLayoutPath(QString::fromLatin1(layout.folder), QString::fromLatin1(layout.file));
}

// The extension decides the document type: .RGF is a record grid, anything else in the table is a
// plain grid. The comparison is case sensitive.
bool isRecordGrid(const Layout &layout)
{
    return QString::fromLatin1(layout.file).endsWith(QStringLiteral(".RGF"));
}

// Returns the common base type, so the loops can treat both kinds alike. Tests that need members
// of one kind create that kind themselves.
std::unique_ptr<XKQCustomGridSetting> newLayoutDocument(const Layout &layout)
{
    if (isRecordGrid(layout))
        return NamedRecordGridSetting::create();
    return NamedGridSetting::create();
}

// Opened as the grid panels open it: file name, active, then the run state.
std::unique_ptr<XKQCustomGridSetting> openLayout(const Layout &layout)
{
    auto setting = newLayoutDocument(layout);
    // The name is set while the document is still inactive, so activation does the one load.
    setting->setFileName(pathOf(layout));
    setting->setActive(true);
    // Comes last because leaving the update state checks the loaded columns and field names, and
    // an unloaded document has none to show.
    setting->setUpdating(false);
    return setting;
}

// Opens a plain grid and keeps its concrete type. It does not call setUpdating(false), so the
// tests read the values as loaded, before the run state prepares or checks them.
std::unique_ptr<NamedGridSetting> openGrid(const char *folder, const char *file)
{
    auto setting = NamedGridSetting::create();
    setting->setFileName(pathOf({folder, file}));
    setting->setActive(true);
    return setting;
}

} // namespace

TEST(CarriedLayouts, EveryLayoutOpensAndReachesTheRunState)
{
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.file);
        std::unique_ptr<XKQCustomGridSetting> setting;
        // Fatal on failure, since the pointer would stay null and the next lines use it. The
        // message adds the folder, which the trace leaves out.
        ASSERT_NO_THROW(setting = openLayout(layout)) << layout.folder << '/' << layout.file;
        EXPECT_TRUE(setting->isActive());
        EXPECT_FALSE(setting->isUpdating());
    }
}

// Reads the raw bytes without the document classes, so a change in the files shows up even where
// the loader would accept it.
TEST(CarriedLayouts, FilesAreTheReviewedText)
{
    for (const Layout &layout : layouts) {
        QFile file(pathOf(layout));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << layout.file;
        const QByteArray text = file.readAll();
        EXPECT_TRUE(text.contains("Version=\"2.2.6\"")) << layout.file;
        // Equal counts mean that each line feed follows a carriage return; a single bare line feed
        // makes the first count larger.
        EXPECT_EQ(text.count('\n'), text.count("\r\n")) << layout.file;
        EXPECT_FALSE(text.contains('\t')) << layout.file;
    }
}

// Takes each layout through both storage forms: the second document is loaded from the first one's
// XML, the third from its byte stream. Equal output at the end means that neither form drops a
// value the other one writes.
TEST(CarriedLayouts, SavedAndLoadedAgainTheyGiveTheSameSetting)
{
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.file);
        auto first = newLayoutDocument(layout);
        first->loadFromFile(pathOf(layout));
        const QString saved = xmlText(*first);
        // The writer puts 2.2.5 in its output although the files say 2.2.6, so saved text is
        // compared with saved text and not with the file.
        EXPECT_TRUE(saved.contains(QStringLiteral("Version=\"2.2.5\"")));
        auto second = newLayoutDocument(layout);
        loadXml(*second, saved);
        EXPECT_EQ(xmlText(*second), saved);
        const QByteArray bytes = streamBytes(*first);
        // The second document came from XML alone, so equal stream bytes show that the XML carried
        // what the stream holds.
        EXPECT_EQ(streamBytes(*second), bytes);
        auto third = newLayoutDocument(layout);
        loadStream(*third, bytes);
        EXPECT_EQ(streamBytes(*third), bytes);
    }
}

TEST(CarriedLayouts, RecordGridMatrices)
{
    struct Case
    {
        Layout layout;
        int rows;
        int columns;
    };
    for (const Case &c : {Case{{"ProjectInfo", "ProjectInfo.RGF"}, 12, 2},
                          Case{{"AxisSetting", "AxisSetting.RGF"}, 6, 3}}) {
        auto setting = NamedRecordGridSetting::create();
        setting->loadFromFile(pathOf(c.layout));
        EXPECT_EQ(setting->rowCount(), c.rows);
        EXPECT_EQ(setting->colCount(), c.columns);
        // A record grid has one field setting per cell, not per column: 12 rows of 2 columns give
        // 24, and 6 rows of 3 give 18.
        EXPECT_EQ(setting->fieldSettings()->count(), c.rows * c.columns);
        EXPECT_EQ(setting->recordSettings()->item(0)->refDatabaseName(), QStringLiteral("DB"));
    }
    auto info = NamedRecordGridSetting::create();
    info->loadFromFile(pathOf({"ProjectInfo", "ProjectInfo.RGF"}));
    // One height per row, twelve in all; the last, 200, belongs to row 11, the Remark row checked
    // below.
    EXPECT_EQ(info->rowHeightsText(), QStringLiteral("21;20;20;20;20;20;20;20;20;20;20;200"));
    // The styled columns are worked out on entering the run state, so the list is empty after
    // loading and holds column 1 after the switch.
    EXPECT_EQ(info->styledColumns().size(), 0);
    info->setUpdating(false);
    EXPECT_EQ(info->styledColumns(), QVector<int>{1});
    EXPECT_EQ(info->cellFieldSetting(11, 1)->editFieldName(), QStringLiteral("Remark"));
    EXPECT_EQ(info->cellFieldSetting(11, 1)->cellFormat().vertAlignment, 1);
    EXPECT_EQ(info->cellFieldSetting(0, 0)->cellFormat().horzAlignment, 3);
}

TEST(CarriedLayouts, EveryTableHasOneFieldSettingPerColumnUnderOneTitleRow)
{
    auto setting = openGrid("ModelBrowser", "ElementProQuery.TVF");
    // Fatal, because the checks below index tables 0 to 2.
    ASSERT_EQ(setting->tableSettings()->count(), 3);
    EXPECT_EQ(setting->titleRows()->count(), 1);
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(setting->tableSettings()->item(t)->fieldSettingCount(), 4);
    // With a single title row the column caption is that row's text alone, with no joined parts.
    EXPECT_EQ(setting->titleRows()->columnCaption(2), QString::fromUtf8("名称"));
    const XKQTableSetting *props = setting->tableSettings()->item(2);
    EXPECT_EQ(props->fieldSetting(2)->editFieldName(), QStringLiteral("DisplayName"));
    EXPECT_TRUE(props->refDatabaseName().isEmpty());
    // The same column has alignment 0 in table 1 and 3 in table 0, so a format belongs to the
    // table's field setting and not to the column.
    EXPECT_EQ(setting->tableSettings()->item(1)->fieldSetting(0)->cellFormat().horzAlignment, 0);
    EXPECT_EQ(setting->tableSettings()->item(0)->fieldSetting(0)->cellFormat().horzAlignment, 3);
}

TEST(CarriedLayouts, CommonValues)
{
    auto setting = openGrid("ElementQuantity", "BarQuantity.TVF");
    EXPECT_EQ(setting->invalidValueLabel(), QString::fromUtf8("!非法值"));
    // The negative number wraps when converted to 32 unsigned bits: 4294967296 - 16777211 =
    // 4278190085, which is 0xFF000005.
    EXPECT_EQ(setting->gridColor(), quint32(-16777211));
    EXPECT_EQ(setting->gridLineColor(), 0xFF7D7D7Du);
    EXPECT_EQ(setting->leftMargin(), 2);
    EXPECT_TRUE(setting->option(goShowAsTree));
    EXPECT_TRUE(setting->option(goHideEditOnExit));
    EXPECT_EQ(setting->colSettings()->item(0)->displayWidth(), 25);
    EXPECT_EQ(setting->colSettings()->item(0)->autoWrapType(), cstSuitColWidth);
    EXPECT_EQ(setting->colSettings()->item(4)->displayWidth(), 76);
    const XKQTableSetting *table = setting->tableSettings()->item(0);
    EXPECT_TRUE(table->isTree());
    EXPECT_TRUE(table->isTreeWithMasterView());
    EXPECT_EQ(table->tableName(), QStringLiteral("db.BarSpecTemp"));
    // The stored expression keeps its leading equals sign; it is not stripped on loading.
    EXPECT_EQ(table->fieldSetting(0)->displayExpr(), QStringLiteral("=@RowNo"));
    EXPECT_EQ(table->fieldSetting(3)->editFieldName(), QStringLiteral("LeveL"));
}

// Ties the rules to the cells they act on: a field renamed in the cells but not in a condition
// would leave a rule that matches nothing.
TEST(CarriedLayouts, FloorRulesNameTheFieldsTheFloorCellsEdit)
{
    auto setting = openGrid("ProjectInfo", "FloorSetting.TVF");
    const XKQTableSetting *floor = setting->tableSettings()->item(1);
    EXPECT_EQ(floor->refTableName(), QStringLiteral("Floor"));
    QStringList edited;
    for (int i = 0; i < floor->fieldSettingCount(); ++i)
        edited << floor->fieldSetting(i)->editFieldName();
    ASSERT_EQ(floor->rules()->count(), 6);
    // Captures the text between two single quotes, so a condition such as FieldName = 'Remark'
    // yields Remark.
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    int named = 0;
    for (int r = 0; r < floor->rules()->count(); ++r) {
        const XKQGridRule *rule = floor->rules()->item(r);
        EXPECT_TRUE(rule->enable());
        auto match = quoted.globalMatch(rule->fieldCondition());
        while (match.hasNext()) {
            const QString name = match.next().captured(1);
            EXPECT_TRUE(edited.contains(name))
                << qPrintable(rule->name()) << ' ' << qPrintable(name);
            ++named;
        }
    }
    // Guards the loop above, which would pass without checking anything if no condition held a
    // quoted name.
    EXPECT_EQ(named, 6);
    const auto *font = dynamic_cast<const XKQFontRule *>(floor->rules()->item(4));
    // The cast gives null for a rule of another kind, so this stops the test before the pointer is
    // used.
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fontStyles(), 1);
    EXPECT_EQ(font->fontSize(), 9);
    const auto *back =
        dynamic_cast<const XKQBackColorRule *>(setting->tableSettings()->item(0)->rules()->item(0));
    ASSERT_NE(back, nullptr);
    // The decimal value is 0x80FF80 in hexadecimal.
    EXPECT_EQ(back->backColor(), 8454016u);
}

TEST(CarriedLayouts, RulesOfTheSystemAndFileLayouts)
{
    auto system = openGrid("ProjectInfo", "SystemSetting.TVF");
    const XKQGridRules *specialty = system->tableSettings()->item(0)->rules();
    ASSERT_EQ(specialty->count(), 5);
    // These checks find rules by kind among the enabled ones, so they do not depend on the order
    // of the five rules.
    EXPECT_TRUE(specialty->hasRules(grtRejectDelete));
    EXPECT_TRUE(specialty->hasRules(grtRejectMove));
    EXPECT_TRUE(specialty->hasRules(grtRejectLevel));

    auto files = openGrid("modelFile", "modeFile.TVF");
    EXPECT_EQ(files->fixedCols(), 0);
    const auto *form =
        dynamic_cast<const XKQEditFormRule *>(files->tableSettings()->item(1)->rules()->item(1));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->formEnabled());
    EXPECT_EQ(form->fieldCondition(), QStringLiteral("FieldName = 'Remark'"));

    auto add = openGrid("modelFile", "AddFile.TVF");
    EXPECT_EQ(add->titleRows()->item(0)->cell(2)->mergeId(), 12);
    const auto *style =
        dynamic_cast<const XKQEditStyleRule *>(add->tableSettings()->item(0)->rules()->item(0));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->editStyle(), 2);
    EXPECT_EQ(add->tableSettings()->item(0)->fieldSetting(4)->cellFormat().horzAlignment, 1);
}
