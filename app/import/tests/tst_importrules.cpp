// The import rule dialog on a project's record model: its tabs and pages, the filters of its
// master trees, the counting of property names, its delegates, the quantity rule page, and Cancel
// leaving everything as it was.
#include "DLXAddEDORuleDelegate.h"
#include "DLXAppPaths.h"
#include "DLXIfcImportRules.h"
#include "DLXImportRuleFilters.h"
#include "DLXImportRuleSetDelegate.h"
#include "DLXImportRuleSetting.h"
#include "DLXQuantitySettingWidget.h"
#include "ImportTestSupport.h"
#include "OverLifecycles.h"

#include "TVQDeleteAction.h"
#include "TVQGridDataSource.h"
#include "TVQGridDataSourceModel.h"
#include "TVQInsertAction.h"
#include "TVQRecordList.h"
#include "TVQTableView.h"
#include "TVQViewNode.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLayout>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace importtest;

namespace {

// These are model type ids, as page() and the ImportModelTypeID columns take them, not tab
// positions: id 3 sits on the tab at index 2.
constexpr quint64 kMagiCad = 1;
constexpr quint64 kTekla = 3;

// The tables that the undo tests dump before and after. ModelTypeProp is among them because
// setting a rule's property also changes the name counts, and these must go back with the rules.
const QStringList kRuleTables{"ImportEDORuleType", "ImportEDORule", "ImportElementRule",
                              "ImportQuantityRule", "ModelTypeProp"};

// Gives each test a fresh dialog on the fixture's project. The helpers drive the dialog through
// its sources and slots, then read the results straight from the project's tables, so they also
// work once the dialog is gone.
class ImportRuleTest : public businesstest::OverLifecycles<ProjectFixture>
{
protected:
    void SetUp() override
    {
        // Comes first because the dialog is built on the project that the base fixture provides.
        ProjectFixture::SetUp();
        m_dialog = std::make_unique<DLXImportRuleSetting>();
        m_dialog->setModel(m_project->model());
        m_dialog->initialize();
    }
    void TearDown() override
    {
        // The dialog has to go while the project still exists: one that was never answered undoes
        // its edits as it is destroyed, and that needs the model.
        m_dialog.reset();
        ProjectFixture::TearDown();
    }

    void showTab(quint64 modelTypeId)
    {
        // Goes through the dialog's own id list, so the tests do not depend on the order of the
        // tabs.
        m_dialog->modelTypeTabs()->setCurrentIndex(m_dialog->modelTypeIds().indexOf(modelTypeId));
    }
    TVQGridDataSource *source(quint64 modelTypeId, DLXImportRuleSetting::Grid grid) const
    {
        return m_dialog->page(modelTypeId).source(grid);
    }
    TVQRecord elementType(int elementTypeId) const
    {
        return table(QStringLiteral("ElementType"))
            .findFirst(
                QStringLiteral("(ElementTypeID = %1) and (NodeType = 2)").arg(elementTypeId));
    }
    // An element type of the model type's specialties that the model trees show.
    TVQRecord usedElementTypeOf(const char *specialtyCode) const
    {
        const TVQRecord specialty =
            table(QStringLiteral("Specialty"))
                .locate(QStringLiteral("Code"), QLatin1String(specialtyCode));
        // Element type 0 is left out because the quantity page uses 0 for "none chosen"; a test
        // given that row could not tell a choice from no choice.
        return table(QStringLiteral("ElementType"))
            .findFirst(
                QStringLiteral("(SpecialtyID = %1) and ModelUsedFlag and (ElementTypeID <> 0)")
                    .arg(specialty.uniqueId()));
    }
    // A new rule type under the element type and a rule in it, as the user makes them.
    TVQRecord addRule(quint64 modelTypeId, const TVQRecord &elementType, const QString &property)
    {
        // Only the current tab's grids are open, so the model type's tab has to be in front before
        // its master can be given a current record.
        showTab(modelTypeId);
        TVQGridDataSource *master = source(modelTypeId, DLXImportRuleSetting::EdoMaster);
        master->setCurrentRecord(elementType);
        // Works on the master's current record and leaves the new rule type current, which is how
        // the next line gets hold of it.
        m_dialog->onAddRuleType();
        const TVQRecord ruleType = master->currentRecord();
        // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value, so they do not
        // compile in a function that returns a record.
        EXPECT_EQ(ruleType.table().name(), QStringLiteral("ImportEDORuleType"));
        ruleType.setAsString(QStringLiteral("Name"), QStringLiteral("Beams"));
        // Stands in for the user's click on the rule type. The slot goes by the master's current
        // record, so an empty index will do; it also sets which of the "new" actions are enabled.
        m_dialog->onMasterEDORecordChanged(QModelIndex());
        m_dialog->page(modelTypeId).newEdoRule->executeTarget();
        const TVQTable rules = table(QStringLiteral("ImportEDORule"));
        // The new rule is taken to be the table's last record, so nothing may add another rule
        // between the action above and this line.
        const TVQRecord rule = rules.record(rules.recordCount() - 1);
        // Set only after the rule exists, so two names get counted: the empty one the rule starts
        // with, then this property.
        rule.setAsString(QStringLiteral("Property"), property);
        return rule;
    }
    // Returns how often a property name has been counted for one model type, or 0 if the name has
    // no row there. Names are compared here in code, case-sensitively, so "Profile" and "profile"
    // are told apart.
    int frequency(quint64 modelTypeId, const QString &name) const
    {
        const TVQRecordList names =
            table(QStringLiteral("ModelTypeProp"))
                .selectRecords(QStringLiteral("ImportModelTypeID = %1").arg(modelTypeId));
        for (int i = 0; i < names.count(); ++i) {
            if (names.record(i).asString(QStringLiteral("Name")) == name)
                return names.record(i).asInteger(QStringLiteral("Frequency"));
        }
        return 0;
    }

    // Held by pointer so that a test can destroy the dialog midway and look at what is left in the
    // tables.
    std::unique_ptr<DLXImportRuleSetting> m_dialog;
    XKQMessageBoxRecorder m_boxes;
};

} // namespace

TEST(ImportRuleFilters, SpecialtyListsBecomeFilters)
{
    // Each comma-separated piece becomes one comparison, and a piece that is not wholly a number
    // becomes 0. So "3,,5" gives 3, 0 and 5, and "6; drop" gives 0 rather than 6. An empty list
    // still yields one comparison, never an empty filter that would let every row through.
    const std::pair<const char *, const char *> cases[] = {
        {"3,7", "(SpecialtyID = 3)or(SpecialtyID = 7)"},
        {"3,,5", "(SpecialtyID = 3)or(SpecialtyID = 0)or(SpecialtyID = 5)"},
        {"", "(SpecialtyID = 0)"},
        {"6; drop", "(SpecialtyID = 0)"}, // nothing but numbers reaches a filter
    };
    for (const auto &c : cases)
        EXPECT_EQ(specialtyFilter(QLatin1String(c.first)), QLatin1String(c.second)) << c.first;
    // The quantity page's filter is built by a function of its own and has a space after "or"; the
    // texts are compared exactly, so the two forms are not interchangeable here.
    EXPECT_EQ(quantitySpecialtyFilter(QStringLiteral("3,7")),
              QStringLiteral("(SpecialtyID = 3)or (SpecialtyID = 7)"));
    // A negative number counts as no number: -1 and x both turn into 0.
    EXPECT_EQ(quantitySpecialtyFilter(QStringLiteral("-1,x")),
              QStringLiteral("(SpecialtyID = 0)or (SpecialtyID = 0)"));
    // With no ids at all the last argument is used as the id. The dialog's masters show the same
    // -2 when a model type has no rules.
    EXPECT_EQ(orFilter(QStringLiteral("ElementTypeID"), {}, -2),
              QStringLiteral("(ElementTypeID = -2)"));
}

TEST_P(ImportRuleTest, EveryModelTypeHasItsTabAndOnlyTheFirstHasQuantityRules)
{
    QTabWidget *tabs = m_dialog->modelTypeTabs();
    // ASSERT because the tabs are reached by index below, and a missing one would give a null
    // widget.
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("MagiCAD"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Tekla"));
    for (int i = 0; i < tabs->count(); ++i) {
        auto *pages = tabs->widget(i)->findChild<QTabWidget *>();
        ASSERT_NE(pages, nullptr);
        // The third page, on the first tab only, is the one with the quantity rules.
        EXPECT_EQ(pages->count(), i == 0 ? 3 : 2) << i;
        EXPECT_EQ(pages->tabText(0), QStringLiteral("EDOSetting"));
        EXPECT_EQ(pages->tabText(1), QStringLiteral("ElementSetting"));
    }
    // The Tekla masters show its two trades (civil engineering and steel structure).
    EXPECT_EQ(source(kTekla, DLXImportRuleSetting::EdoMaster)->rootNode()->childCount(), 2);
    // A tab change leaves only that tab's grids open.
    tabs->setCurrentIndex(2);
    // Both sides are checked: the new tab's master has been opened and the one on the tab just
    // left has been closed.
    EXPECT_TRUE(source(kTekla, DLXImportRuleSetting::EdoMaster)->isActive());
    EXPECT_FALSE(source(kMagiCad, DLXImportRuleSetting::EdoMaster)->isActive());
}

// The tool bars' texts are "New" and "Delete"; the move and tree actions show pictures only.
TEST_P(ImportRuleTest, ToolBarsNameOnlyNewAndDelete)
{
    auto *pages = m_dialog->modelTypeTabs()->widget(0)->findChild<QTabWidget *>();
    ASSERT_NE(pages, nullptr);
    QStringList bars;
    // Only the EDO and element pages are gathered here; the quantity page's bar is checked further
    // down.
    for (int page = 0; page < 2; ++page) {
        for (const QToolBar *bar : pages->widget(page)->findChildren<QToolBar *>()) {
            QStringList texts;
            // An action without text is written as "[picture]", so the joined line shows its place
            // in the bar as well as its presence.
            for (const QAction *action : bar->actions())
                texts << (action->text().isEmpty() ? QStringLiteral("[picture]") : action->text());
            bars << texts.join(QLatin1Char(','));
        }
    }
    // Sorting makes the result independent of the order in which the bars are found. Capital N
    // sorts before the bracket, so the bar with pictures alone comes last.
    bars.sort();
    EXPECT_EQ(bars.join(QLatin1Char('|')).toStdString(),
              "New,Delete|New,Delete|New,Delete,[picture],[picture],[picture],[picture]|"
              "[picture],[picture]");

    // The rule pages' bars name their buttons beside the pictures; the quantity page's bar
    // shows the pictures alone, its names in the tool tips.
    const auto *quantities = m_dialog->findChild<DLXQuantitySettingWidget *>();
    ASSERT_NE(quantities, nullptr);
    // Searched from the quantity widget and not from the dialog, where the first tool bar found
    // could belong to another page.
    const auto *quantityBar = quantities->findChild<QToolBar *>();
    ASSERT_NE(quantityBar, nullptr);
    EXPECT_EQ(quantityBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    for (const QToolBar *bar : pages->widget(0)->findChildren<QToolBar *>())
        EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

// The EDO page's "Filter" box keeps its tool bar and grid 5 pixels inside its layout; the box's
// own margins leave room for its title, so the tool bar never covers "Filter".
TEST_P(ImportRuleTest, TheEdoFilterBoxKeepsItsTitleClear)
{
    auto *pages = m_dialog->modelTypeTabs()->widget(0)->findChild<QTabWidget *>();
    ASSERT_NE(pages, nullptr);
    const QGroupBox *filter = nullptr;
    for (const QGroupBox *box : pages->widget(0)->findChildren<QGroupBox *>()) {
        if (box->title() == QStringLiteral("Filter"))
            filter = box;
    }
    // Stops here if no box has that title, since the lines below read the box's layout and font.
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->layout()->contentsMargins(), QMargins(5, 5, 5, 5));
    // contentsRect() begins below the box's own margins, so its top is the height left free for
    // the title; one line of the box's font has to fit in it. The layout's 5 pixels come on top of
    // that.
    EXPECT_GE(filter->contentsRect().top(), filter->fontMetrics().height());
}

TEST_P(ImportRuleTest, NewRulesAndPropertyChangesCountTheNamesOfTheirModelType)
{
    const TVQRecord steel = usedElementTypeOf("SteelStructure");
    ASSERT_FALSE(steel.isEmpty());
    // After this call two names stand at 1 for Tekla: the empty one from the rule's creation and
    // "Profile" from setting it.
    const TVQRecord rule = addRule(kTekla, steel, QStringLiteral("Profile"));
    // The new rule belongs to the new rule type, which hangs under the element type.
    const TVQRecord ruleType = source(kTekla, DLXImportRuleSetting::EdoMaster)->currentRecord();
    EXPECT_EQ(rule.asUInt64(QStringLiteral("ImportEDORuleTypeID")), ruleType.uniqueId());
    EXPECT_EQ(ruleType.asInteger(QStringLiteral("ElementTypeID")),
              steel.asInteger(QStringLiteral("ElementTypeID")));
    EXPECT_EQ(ruleType.asUInt64(QStringLiteral("ImportModelTypeID")), kTekla);
    EXPECT_EQ(frequency(kTekla, QString()), 1); // the fresh rule's empty name counts too
    EXPECT_EQ(frequency(kTekla, QStringLiteral("Profile")), 1);
    // Setting the value it already has counts once more, so the count follows each setting of the
    // property and not the number of rules that use it.
    rule.setAsString(QStringLiteral("Property"), QStringLiteral("Profile"));
    EXPECT_EQ(frequency(kTekla, QStringLiteral("Profile")), 2);
    // Another spelling gets a row of its own starting at 1, and the name that was replaced keeps
    // its count of 2: counts are not taken back.
    rule.setAsString(QStringLiteral("Property"), QStringLiteral("profile"));
    EXPECT_EQ(frequency(kTekla, QStringLiteral("profile")), 1);
    EXPECT_EQ(frequency(kTekla, QStringLiteral("Profile")), 2);
    // Counts are kept per model type, so Tekla's names do not show up under MagiCAD.
    EXPECT_EQ(frequency(kMagiCad, QStringLiteral("Profile")), 0);

    // The Property drop-down lists the model type's names, most used first, and takes new ones.
    auto *delegate = new DLXAddEDORuleDelegate(nullptr, m_project->model(), kTekla);
    // The delegate has no parent to delete it, so this pointer does.
    std::unique_ptr<DLXAddEDORuleDelegate> owner(delegate);
    TVQDataSourceModel *detailModel =
        m_dialog->page(kTekla).models[DLXImportRuleSetting::EdoDetail];
    delegate->setModel(detailModel);
    TVQGridDataSource *detail = source(kTekla, DLXImportRuleSetting::EdoDetail);
    // The rule has a row here because its rule type is still the master's current record; the
    // detail grid shows that type's rules.
    TVQCustomRowNode *row = detail->rowNodeOfRecord(rule);
    ASSERT_NE(row, nullptr);
    bool readOnly = false;
    EXPECT_EQ(delegate->dataType(
                  detailModel->indexOfNode(row, DLXAddEDORuleDelegate::propertyColumn), readOnly),
              CorvaneDefaultItemDelegate::gdtComboBox);
    QComboBox names;
    delegate->fillComboBox(&names, row, DLXAddEDORuleDelegate::propertyColumn);
    EXPECT_TRUE(names.isEditable());
    // The three names are "Profile" with 2, then the empty name and "profile" with 1 each. Only
    // the first place is checked, because the other two tie.
    ASSERT_EQ(names.count(), 3);
    EXPECT_EQ(names.itemText(0), QStringLiteral("Profile"));
    QComboBox actions;
    delegate->fillComboBox(&actions, row, 0); // Action keeps its look-up list
    EXPECT_EQ(actions.count(), 2);
    EXPECT_FALSE(actions.isEditable());
}

TEST_P(ImportRuleTest, CancelLeavesTheRuleTablesAsTheyWere)
{
    // Taken before any edit, as text, so that one comparison covers every rule table.
    const QString before = dumpTables(*m_project, kRuleTables);
    const TVQRecord steel = usedElementTypeOf("SteelStructure");
    addRule(kTekla, steel, QStringLiteral("Profile"));
    DLXQuantitySettingWidget *quantities = m_dialog->findChild<DLXQuantitySettingWidget *>();
    ASSERT_NE(quantities, nullptr);
    // The quantity page edits the same project through sources of its own, so this shows that one
    // Cancel takes back the edits of both kinds of page.
    quantities->elementTypeSource()->setCurrentRecord(usedElementTypeOf("Heating"));
    quantities->slotElementTypeSelected(QModelIndex());
    quantities->slotAdd();
    // Makes sure the edits really reached the tables; without it the comparison after Cancel would
    // also hold if nothing had been changed.
    EXPECT_NE(dumpTables(*m_project, kRuleTables), before);
    m_dialog->reject();
    EXPECT_EQ(dumpTables(*m_project, kRuleTables), before);
}

// A dialog destroyed without OK or Cancel leaves no model operation open: its edits are undone.
TEST_P(ImportRuleTest, ADialogGoneWithoutAnAnswerUndoesItsEdits)
{
    const QString before = dumpTables(*m_project, kRuleTables);
    addRule(kTekla, usedElementTypeOf("SteelStructure"), QStringLiteral("Profile"));
    // Destroys the dialog with neither accept() nor reject() called. TearDown resets the pointer
    // again, which does nothing once it is empty.
    m_dialog.reset();
    EXPECT_EQ(dumpTables(*m_project, kRuleTables), before);
}

TEST_P(ImportRuleTest, OkKeepsTheEdits)
{
    addRule(kTekla, usedElementTypeOf("SteelStructure"), QStringLiteral("Profile"));
    m_dialog->accept();
    // Destroyed before the checks, because the destructor undoes unanswered edits and must leave
    // accepted ones alone.
    m_dialog.reset();
    // One rule in all: the fixture's project starts with no EDO rules, so the table holds just the
    // one made above.
    EXPECT_EQ(table(QStringLiteral("ImportEDORule")).recordCount(), 1);
    EXPECT_EQ(frequency(kTekla, QStringLiteral("Profile")), 1);
}

TEST_P(ImportRuleTest, RuleTypesComeOnlyFromElementTypesAndMastersKeepTheirTrees)
{
    TVQGridDataSource *master = source(kTekla, DLXImportRuleSetting::EdoMaster);
    showTab(kTekla);
    const TVQTable ruleTypes = table(QStringLiteral("ImportEDORuleType"));
    const TVQRecord civil = table(QStringLiteral("Specialty"))
                                .locate(QStringLiteral("Code"), QStringLiteral("CivilEngineering"));
    master->setCurrentRecord(civil);
    m_dialog->onMasterEDORecordChanged(QModelIndex());
    // Called directly, as a disabled action would not let a click through: the slot itself has to
    // refuse a specialty row and add nothing.
    m_dialog->onAddRuleType();
    EXPECT_EQ(ruleTypes.recordCount(), 0);
    EXPECT_FALSE(m_dialog->page(kTekla).newRuleType->isEnabled());
    // A rule needs a rule type to belong to, so this action is off as well while a specialty is
    // current.
    EXPECT_FALSE(m_dialog->page(kTekla).newEdoRule->isEnabled());

    const TVQRecord steel = usedElementTypeOf("SteelStructure");
    master->setCurrentRecord(steel);
    // The enabled states are refreshed by this slot, so it has to follow the change of the current
    // record.
    m_dialog->onMasterEDORecordChanged(QModelIndex());
    EXPECT_TRUE(m_dialog->page(kTekla).newRuleType->isEnabled());
    m_dialog->onAddRuleType();
    ASSERT_EQ(ruleTypes.recordCount(), 1);

    // Specialty and element type rows are never deleted from the master tree.
    bool allowed = true;
    // The flag is carried from call to call. It enters this one as true and the last one as false,
    // so the slot has to write both answers itself and cannot just leave the flag alone.
    m_dialog->onCanDeleteEDORuleType(civil, allowed);
    EXPECT_FALSE(allowed);
    m_dialog->onCanDeleteEDORuleType(steel, allowed);
    EXPECT_FALSE(allowed);
    m_dialog->onCanDeleteEDORuleType(ruleTypes.record(0), allowed);
    EXPECT_TRUE(allowed);

    // Their names open no editor; a rule type's does.
    DLXImportRuleSetDelegate delegate;
    delegate.setModel(m_dialog->page(kTekla).models[DLXImportRuleSetting::EdoMaster]);
    bool readOnly = false;
    // Column 0 holds the name in all three kinds of row, so the kind of record behind the row
    // decides whether there is an editor.
    EXPECT_EQ(delegate.editorKind(master->rowNodeOfRecord(civil), 0, readOnly),
              CorvaneDefaultItemDelegate::gdtNone);
    EXPECT_EQ(delegate.editorKind(master->rowNodeOfRecord(steel), 0, readOnly),
              CorvaneDefaultItemDelegate::gdtNone);
    readOnly = false;
    EXPECT_NE(delegate.editorKind(master->rowNodeOfRecord(ruleTypes.record(0)), 0, readOnly),
              CorvaneDefaultItemDelegate::gdtNone);
}

TEST_P(ImportRuleTest, ShowingOnlyElementTypesWithRulesFiltersEveryModelType)
{
    const TVQRecord steel = usedElementTypeOf("SteelStructure");
    addRule(kTekla, steel, QStringLiteral("Profile"));
    // Ticking the box refilters the masters of every model type at once, including those on tabs
    // that are not in front.
    m_dialog->withRuleBox()->setChecked(true);
    TVQGridDataSource *tekla = source(kTekla, DLXImportRuleSetting::EdoMaster);
    // Level 0 of a master tree is the specialties and level 1 the element types beneath them.
    const auto filterOf = [](TVQGridDataSource *master, int level) {
        return master->viewNodeAt(level)->view().filter();
    };
    EXPECT_EQ(filterOf(tekla, 1), QStringLiteral("(ElementTypeID = %1)")
                                      .arg(steel.asInteger(QStringLiteral("ElementTypeID"))));
    // The specialty level is narrowed too, to the one that owns the element type with the rule;
    // otherwise the other trades would stay as empty branches.
    EXPECT_EQ(
        filterOf(tekla, 0),
        QStringLiteral("(SpecialtyID = %1)").arg(steel.asUInt64(QStringLiteral("SpecialtyID"))));
    // A model type without rules shows nothing.
    TVQGridDataSource *magicad = source(kMagiCad, DLXImportRuleSetting::EdoMaster);
    // With no ids to list, the filter falls back to -2, which matches no row. An empty filter
    // would do the opposite and show everything.
    EXPECT_EQ(filterOf(magicad, 1), QStringLiteral("(ElementTypeID = -2)"));
    EXPECT_EQ(filterOf(magicad, 0), QStringLiteral("(SpecialtyID = -2)"));
    EXPECT_EQ(source(kMagiCad, DLXImportRuleSetting::ElementMaster)->viewNodeAt(0)->view().filter(),
              QStringLiteral("(SpecialtyID = -2)"));

    m_dialog->withRuleBox()->setChecked(false);
    // Unticking drops the element type filter altogether, while the specialty level returns to the
    // model type's own two trades and not to an empty filter.
    EXPECT_EQ(filterOf(tekla, 1), QString());
    EXPECT_EQ(filterOf(tekla, 0), QStringLiteral("(SpecialtyID = 1)or(SpecialtyID = 5)"));
}

TEST_P(ImportRuleTest, QuantityRulesFollowTheElementTypeClicked)
{
    DLXQuantitySettingWidget *quantities = m_dialog->findChild<DLXQuantitySettingWidget *>();
    ASSERT_NE(quantities, nullptr);
    const TVQTable rules = table(QStringLiteral("ImportQuantityRule"));
    // Before a click: rules of element type 0, and Add does nothing.
    EXPECT_EQ(quantities->ruleSource()->viewNodeAt(0)->view().filter(),
              QStringLiteral("ElementTypeID = 0"));
    // With element type 0 current, Add has nothing to attach a rule to and must leave the table
    // empty.
    quantities->slotAdd();
    EXPECT_EQ(rules.recordCount(), 0);

    const TVQRecord heating = usedElementTypeOf("Heating");
    quantities->elementTypeSource()->setCurrentRecord(heating);
    // As with the EDO master, the slot reads the source's current record, so the record is set
    // first and the index may be empty.
    quantities->slotElementTypeSelected(QModelIndex());
    const int id = heating.asInteger(QStringLiteral("ElementTypeID"));
    EXPECT_EQ(quantities->currentElementTypeId(), id);
    quantities->slotAdd();
    quantities->slotAdd();
    // ASSERT because records 0 and 1 are both read below.
    ASSERT_EQ(rules.recordCount(), 2);
    EXPECT_EQ(rules.record(0).asInteger(QStringLiteral("ElementTypeID")), id);
    // The quantity page exists only for the first model type, so its rules carry that id.
    EXPECT_EQ(rules.record(0).asUInt64(QStringLiteral("ImportModelTypeID")), kMagiCad);
    // The table check above shows that the rules were made; this one shows that the grid's filter
    // moved from 0 to the chosen element type.
    EXPECT_EQ(quantities->ruleSource()->rootNode()->childCount(), 2);

    // Both selected rules go in one Delete.
    selectRows(quantities->ruleView(), {rules.record(0), rules.record(1)});
    quantities->slotDelete();
    EXPECT_EQ(rules.recordCount(), 0);

    // A specialty row chooses no element type.
    quantities->elementTypeSource()->setCurrentRecord(
        table(QStringLiteral("Specialty"))
            .locate(QStringLiteral("Code"), QStringLiteral("Heating")));
    quantities->slotElementTypeSelected(QModelIndex());
    // Back to 0 instead of staying on the element type clicked before, so the Add that follows
    // cannot put a rule under a type that is no longer selected.
    EXPECT_EQ(quantities->currentElementTypeId(), 0);
    quantities->slotAdd();
    EXPECT_EQ(rules.recordCount(), 0);
}

TEST_P(ImportRuleTest, PictureOfATeklaRule)
{
    const TVQRecord steel = usedElementTypeOf("SteelStructure");
    const TVQRecord rule = addRule(kTekla, steel, QStringLiteral("Profile"));
    rule.setAsInteger(QStringLiteral("Action"), 1);
    rule.setAsInteger(QStringLiteral("Object"), 1);
    rule.setAsInteger(QStringLiteral("Relation"), 6);
    rule.setAsString(QStringLiteral("Value"), QStringLiteral("HEA"));
    rule.setAsString(QStringLiteral("Remark"), QStringLiteral("rolled steel beams"));
    // Run again after the edits, while the rule type is still current, so that the detail grid is
    // on its rules when the picture is taken.
    m_dialog->onMasterEDORecordChanged(QModelIndex());
    m_dialog->resize(1000, 600);
    m_dialog->show();
    savePicture(m_dialog.get(), QStringLiteral("import-rules-tekla"));
    // The one check here: the detail grid shows exactly the rule that was added. The picture is
    // not compared with anything.
    EXPECT_EQ(source(kTekla, DLXImportRuleSetting::EdoDetail)->rootNode()->childCount(), 1);
}

// The TEST_P bodies of this fixture run only through this instantiation. The filter test above and
// the code table test below take no parameter and do not depend on it.
INSTANTIATE_OVER_LIFECYCLES(ImportRuleTest);

namespace {

// Kept outside the test because the warnings arrive through a plain function, which can carry no
// state of its own. The test clears it before use.
QStringList g_warnings;
void recordWarning(const QString &text)
{
    g_warnings << text;
}

} // namespace

// A project without its own code table (a data server's project keeps it on the server) takes
// the one the program ships with its project template, with one warning that says so.
TEST_F(ProjectFixture, IfcCodeNamesOfAProjectWithoutItsTableComeFromTheProgramsTemplate)
{
    // The result is not looked at: what matters is that the file is gone, whether or not the
    // project had one.
    QFile::remove(projectFolderPath(m_project->projectId()) + QStringLiteral("IFCCode2Name.TVQ"));
    g_warnings.clear();
    IntakerConversionParameters rules;
    gatherIfcCodeNames(*m_project, rules, &recordWarning);
    // Exactly one warning, however many names are taken from the template; on failure the texts
    // themselves are printed.
    EXPECT_EQ(g_warnings.size(), 1) << g_warnings.join(QLatin1Char('\n')).toStdString();
    // Each path gives its quantity code, then its display name.
    EXPECT_EQ(rules.ifcCodeNames["MagiCAD Pset_Duct.ConnectionSize_mm"],
              (std::vector<std::u16string>{u"KD", u"宽度"}));
}
