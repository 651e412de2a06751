/*
 * Supplies grid and record grid settings filled with sample data, and short helpers that turn a
 * setting into stream bytes or XML text and back. The Named classes accept a field name by its
 * spelling alone, so no database is consulted. Each create function constructs the setting first
 * and installs its parts in a second step. The grid fixtures then add columns before tables and
 * fill both, and they rely on a new setting being in the design state, since setting a grid
 * table's name raises otherwise.
 */
#include "GridSettingTestSupport.h"

#include "GMemoryStream.h"
#include "XKQExpandRowFieldSettings.h"
#include "XKQFilterRows.h"
#include "XKQGridRule.h"
#include "XKQGridSettingXMLBaseReader.h"
#include "XKQRecordSettings.h"
#include "XKQTableSettings.h"
#include "XKQTitleRows.h"
#include "XKQXml.h"

#include <QDomDocument>
#include <QRegularExpression>

namespace {

// An ASCII letter or underscore, followed by letters, digits or underscores: "Field1" passes,
// while "1Field", "DB.Name" and an empty name do not.
bool isFieldName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

} // namespace

bool NamedFieldSetting::isValidFieldName(const QString &name) const
{
    return isFieldName(name);
}

bool NamedFieldSetting::isValidLinkedFieldName(const QString &name) const
{
    return isFieldName(name);
}

// The hook through which the name check reaches the grid: insertColumnCells asks the column
// settings for each new field setting.
XKQFieldSetting *NamedColSettings::createFieldSetting(XKQFieldSettings *owner)
{
    return new NamedFieldSetting(owner);
}

std::unique_ptr<NamedGridSetting> NamedGridSetting::create()
{
    std::unique_ptr<NamedGridSetting> setting(new NamedGridSetting);
    setting->createParts();
    return setting;
}

void NamedGridSetting::createParts()
{
    // Only the column settings are a test class; titles, filters and tables are the plain ones.
    installParts(new NamedColSettings(this), new XKQTitleRows(this), new XKQFilterRows(this),
                 new XKQTableSettings(this));
}

bool NamedRecordFieldSetting::isValidFieldName(const QString &name) const
{
    return isFieldName(name);
}

bool NamedRecordFieldSetting::isValidLinkedFieldName(const QString &name) const
{
    return isFieldName(name);
}

XKQRecordFieldSetting *NamedRecordFieldSettings::createRecordFieldSetting()
{
    return new NamedRecordFieldSetting(this);
}

std::unique_ptr<NamedRecordGridSetting> NamedRecordGridSetting::create()
{
    std::unique_ptr<NamedRecordGridSetting> setting(new NamedRecordGridSetting);
    setting->createParts();
    return setting;
}

void NamedRecordGridSetting::createParts()
{
    installParts(new XKQRecordSettings(this), new NamedRecordFieldSettings(this));
}

std::unique_ptr<XKQGridSetting> newGridSetting()
{
    return std::unique_ptr<XKQGridSetting>(XKQGridSetting::createGridSetting());
}

std::unique_ptr<XKQRecordGridSetting> newRecordGridSetting()
{
    return std::unique_ptr<XKQRecordGridSetting>(XKQRecordGridSetting::createRecordGridSetting());
}

QByteArray streamBytes(const XKQCustomGridSetting &setting)
{
    GMemoryStream stream(QIODevice::ReadWrite);
    setting.saveToStream(&stream);
    return stream.data();
}

void loadStream(XKQCustomGridSetting &setting, const QByteArray &bytes)
{
    // The stream takes a pointer to non-const data. Declared before the stream, this copy is
    // destroyed after it, and the caller's bytes stay untouched.
    QByteArray data = bytes;
    GMemoryStream stream(&data, false, QIODevice::ReadOnly);
    setting.loadFromStream(&stream);
}

QString xmlText(const XKQCustomGridSetting &setting)
{
    QDomDocument document = createXMLDocument();
    setting.saveToXml(document);
    return document.toString(4);
}

void loadXml(XKQCustomGridSetting &setting, const QString &text)
{
    setting.loadFromXml(XKQGridSettingXMLBaseReader::parseText(text));
}

// Spaces may separate the bytes for easier reading: "01 0A" gives two bytes, 1 and 10.
QByteArray hexBytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

std::unique_ptr<NamedGridSetting> richGridSetting()
{
    auto setting = NamedGridSetting::create();
    setting->setDescription(QString::fromUtf8("楼层"));
    setting->setIdentity(QStringLiteral("Floors"));
    setting->setRemark(QStringLiteral("All parts"));
    setting->setFixedCols(1);
    setting->setGridColor(0xFF000005);
    setting->setOption(goShowAsTree, true);
    setting->setOption(goAllowCopyPaste, false);
    setting->setAllowSort(true);
    setting->setSortFieldNames(QStringLiteral("Code;Name"));
    setting->extPropDefs()->setDefinitions({{"Owner", "Project"}});
    // Columns come before the added title row and tables, since those take their cell count from
    // the column list when inserted. The widths are 60, 70, 80 and 90.
    XKQColSettings *columns = setting->colSettings();
    for (int i = 0; i < 4; ++i)
        columns->insertColumn(-1)->setDisplayWidth(60 + 10 * i);
    columns->item(0)->setAutoWrapType(cstSuitColWidth);
    columns->item(2)->setVisibleCondition(QStringLiteral("=ShowHeight"));
    columns->item(3)->setIdentity(QStringLiteral("Remark"));
    columns->item(3)->extPropDefs()->setDefinitions({{"Width", "wide"}});
    // A new setting already has one title row. This appends a second, so item(0) is the old row
    // and item(1) the new one.
    setting->titleRows()->insertTitleRow(-1);
    XKQTitleRow *top = setting->titleRows()->item(0);
    top->cell(1)->setCaption(QString::fromUtf8("编码"));
    top->cell(2)->setCaption(QString::fromUtf8("标高"));
    top->cell(2)->setMergeId(3);
    top->cell(3)->cellFormat().fontStyle = 1;
    // Equal nonzero merge ids in both rows join them: columnCaption(2) repeats the upper caption
    // and returns it twice with a bar between.
    setting->titleRows()->item(1)->cell(2)->setMergeId(3);
    setting->titleRows()->item(1)->setRowHeight(24);
    XKQFilterRow *filter = setting->filterRows()->insertFilterRow(-1);
    filter->cell(0)->cellFormat().horzAlignment = 3;
    filter->cell(1)->setEditorName(QStringLiteral("Combo"));
    filter->cell(2)->setCaption(QStringLiteral("=Kind"));

    XKQTableSetting *building = setting->tableSettings()->insertTableSetting(-1);
    building->setRefDatabaseName(QStringLiteral("DB"));
    building->setRefTableName(QStringLiteral("Building"));
    building->setPrimaryKeyFieldName(QStringLiteral("BuildingID"));
    building->setDefRowHeight(20);
    building->fieldSetting(0)->setDisplayExpr(QStringLiteral("=@RowNo"));
    building->fieldSetting(1)->setEditFieldName(QStringLiteral("Code"));
    building->fieldSetting(2)->setEditTextIsDisplayText(false);
    building->fieldSetting(3)->setCellIdentity(QStringLiteral("Remark"));
    building->fieldSetting(3)->extPropDefs()->setDefinitions({{"Format", "0.00"}});
    building->extPropDefs()->setDefinitions({{"Key", "BuildingID"}});
    // One rule for each type, appended in order, so a rule's index equals its type. The
    // item(grtVisible) call after the loop relies on that.
    for (int type = 0; type < gridRuleTypeCount; ++type) {
        XKQGridRule *rule = building->rules()->insertRule(-1, type);
        rule->setName(QString::fromUtf8("规则%1").arg(type));
        rule->setFieldCondition(QStringLiteral("FieldName = 'Code'"));
    }
    building->rules()->item(grtVisible)->setEnable(false);
    XKQExpandRowFieldSettings *header = building->insertHeaderRow(-1);
    header->cell(2)->setValue(QStringLiteral("Header"));
    header->cell(3)->cellFormat().horzAlignment = 3;
    XKQExpandRowFieldSettings *total = building->insertTotalRow(-1);
    total->cell(0)->cellFormat().horzAlignment = 3;
    total->cell(1)->setValue(QStringLiteral("=sum(Height)"));

    // This second table names BuildingID both as its own field and as the master field, and moves
    // isTreeWithMasterView and totalStyle away from their defaults of true and 0.
    XKQTableSetting *floor = setting->tableSettings()->insertTableSetting(-1);
    floor->setRefDatabaseName(QStringLiteral("DB"));
    floor->setRefTableName(QStringLiteral("Floor"));
    floor->setSelfFieldName(QStringLiteral("BuildingID"));
    floor->setMasterFieldName(QStringLiteral("BuildingID"));
    floor->setIsTreeWithMasterView(false);
    floor->setTotalStyle(2);
    floor->fieldSetting(0)->setDisplayExpr(QStringLiteral("=@RowNo"));
    floor->fieldSetting(0)->cellFormat().horzAlignment = 0;
    floor->fieldSetting(1)->setEditFieldName(QStringLiteral("&Code"));
    floor->fieldSetting(2)->setEditFieldName(QStringLiteral("#Height"));
    floor->fieldSetting(2)->setSaveRule(QStringLiteral("Height * 1000"));
    floor->fieldSetting(3)->setNullValDisplayStr(QStringLiteral("-"));
    floor->fieldSetting(3)->cellFormat().backColor = 0;
    return setting;
}

std::unique_ptr<NamedRecordGridSetting> richRecordGridSetting()
{
    auto setting = NamedRecordGridSetting::create();
    setting->setRowCount(3);
    setting->setColCount(2);
    // The lists hold one entry per row or column: three heights for three rows, and two widths,
    // styles and identities for two columns.
    setting->setRowHeightsText(QStringLiteral("21;20;200"));
    setting->setColWidthsText(QStringLiteral("75;325"));
    setting->setColStylesText(QStringLiteral("0;3"));
    setting->setColIdentitysText(QStringLiteral("Label*##*Value"));
    setting->setGridLineWidth(0);
    setting->setOption(goHideEditOnExit, true);
    // A new record grid already has one record setting, so this one is edited and Building becomes
    // the second. Building has no database name, so its tableName is just "Building", while the
    // first gives "DB.ProjectInfo".
    XKQRecordSetting *project = setting->recordSettings()->item(0);
    project->setRefDatabaseName(QStringLiteral("DB"));
    project->setRefTableName(QStringLiteral("ProjectInfo"));
    project->rules()->insertRule(-1, grtEditForm)->setName(QStringLiteral("Form"));
    XKQRecordSetting *building = setting->recordSettings()->insertRecordSetting(-1);
    building->setRefTableName(QStringLiteral("Building"));
    // Arguments are row, then column: (2, 1) is the last cell of the 3 by 2 layout.
    setting->cellFieldSetting(0, 0)->setDisplayExpr(QString::fromUtf8("属性名称"));
    setting->cellFieldSetting(0, 0)->cellFormat().horzAlignment = 3;
    setting->cellFieldSetting(1, 1)->setEditFieldName(QStringLiteral("Name"));
    setting->cellFieldSetting(1, 1)->setIsPasswordChar(true);
    setting->cellFieldSetting(2, 1)->setEditFieldName(QStringLiteral("Code"));
    setting->cellFieldSetting(2, 1)->setDataSourceId(1);
    setting->cellFieldSetting(2, 1)->setVisibleCondition(QStringLiteral("=HasBuilding"));
    setting->cellFieldSetting(2, 1)->extPropDefs()->setDefinitions({{"Unit", "m"}});
    setting->cellFieldSetting(2, 0)->setEditTextIsDisplayText(false);
    return setting;
}

// With tables above 0, columns must be at least 1, because each table writes to field setting 0.
std::unique_ptr<NamedGridSetting> wideGridSetting(int columns, int tables)
{
    auto setting = NamedGridSetting::create();
    for (int c = 0; c < columns; ++c) {
        // The width cycles every seven columns: c = 6 gives 120 and c = 7 starts again at 60.
        setting->colSettings()->insertColumn(-1)->setDisplayWidth(60 + c % 7 * 10);
        setting->titleRows()->item(0)->cell(c)->setCaption(QString::fromUtf8("列%1").arg(c));
    }
    for (int t = 0; t < tables; ++t) {
        XKQTableSetting *table = setting->tableSettings()->insertTableSetting(-1);
        table->setRefDatabaseName(QStringLiteral("DB"));
        table->setRefTableName(QStringLiteral("Table%1").arg(t));
        table->setPrimaryKeyFieldName(QStringLiteral("ID"));
        table->fieldSetting(0)->setDisplayExpr(QStringLiteral("=@RowNo"));
        // Starts at 1, as field setting 0 holds the expression set above; the last column gets
        // "Field" followed by columns - 1.
        for (int c = 1; c < columns; ++c)
            table->fieldSetting(c)->setEditFieldName(QStringLiteral("Field%1").arg(c));
        table->rules()->insertRule(-1, grtReadonly)->setFieldCondition("FieldName = 'Field1'");
        table->rules()->insertRule(-1, grtBackColor)->setRecordCondition("ID > 10");
    }
    return setting;
}
