// The material library dialog: listings by tree node, the keyword filter, the deletion
// cascade, libraries and groups, the context action, shown errors, the project materials dialog
// and the settings dialog's way in.
#include "DLXMaterialEdit.h"
#include "DLXMaterialEditAppearanceTab.h"
#include "DLXMaterialEditInfoTab.h"
#include "DLXMaterialRegistration.h"
#include "DLXMaterialRow.h"
#include "DLXMaterialSelect.h"
#include "DLXProjectMaterial.h"
#include "DLXSettingDlg.h"
#include "MaterialFixture.h"
#include "OverLifecycles.h"
#include "TVQRecordList.h"
#include "VisibleTexts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <QWindow>

#include <functional>

namespace {

// Each test starts from one small project and then drives the dialog through its slots, models and
// selection, as a user's clicks would. Message boxes, nested dialogs and colour dialogs are
// answered by the fixture's m_boxes and m_dialogs, so an answer has to be set before the slot that
// asks for it is called.
class MaterialSelectTest : public businesstest::OverLifecycles<MaterialFixture>
{
protected:
    // The order of these additions matters: the tests compare whole listings, which come out as
    // Red granite, White marble, Lost, C30. Together with the fixture's own library and group, the
    // MaterialGroup table holds five rows afterwards, under two top nodes, "Stone" and "Default".
    void SetUp() override
    {
        MaterialFixture::SetUp();
        m_marble = m_materials->addGroup(m_library, "Marble");
        m_builtIn = m_materials->addLibrary("Default", false);
        m_builtInGroup = m_materials->addGroup(m_builtIn, "Concrete", false);
        m_red = m_materials->addColorMaterial(m_group, "Red granite", qRgb(255, 0, 0), "red");
        materialtest::writePicture(m_materials->projectFolder() + "UserMaterial/white.png",
                                   Qt::white);
        m_white =
            m_materials->addTextureMaterial(m_marble, "White marble", "UserMaterial/white.png");
        // No picture is written for this one, so there is a texture material whose file is
        // missing. The tests expect it to be listed with a null icon, not left out.
        m_missing = m_materials->addTextureMaterial(m_marble, "Lost", "UserMaterial/lost.png");
        m_concrete = m_materials->addColorMaterial(m_builtInGroup, "C30", qRgb(128, 128, 128));
        m_concrete.setAsBoolean("Editable", false);
    }

    // Replaces any dialog opened before, so a test can call it again for a fresh tree and
    // selection; the tables keep their contents. The project has to be set before initUI(true),
    // which fills the tree and shows an error when there is no project to read.
    void openDialog()
    {
        m_dialog = std::make_unique<DLXMaterialSelect>(nullptr);
        m_dialog->setProject(project());
        m_dialog->initUI(true);
    }

    // Reads the names from column 1 in row order, so a comparison with it checks the order and the
    // absence of extra rows too.
    QStringList listedNames() const
    {
        QStringList names;
        const QStandardItemModel *model = m_dialog->materialModel();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->item(row, 1)->text();
        return names;
    }

    QModelIndex treeIndex(const QString &name) const { return treeIndexIn(*m_dialog, name); }
    // Searches the whole tree for the exact text and stops at the first hit. An unknown name gives
    // an invalid index, which the tests also use to show that a node is absent. It takes the
    // dialog as a parameter because some tests work on a dialog other than m_dialog.
    static QModelIndex treeIndexIn(const DLXMaterialSelect &dialog, const QString &name)
    {
        const QModelIndexList found =
            dialog.groupModel()->match(dialog.groupModel()->index(0, 0), Qt::DisplayRole, name, 1,
                                       Qt::MatchRecursive | Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.first();
    }

    // The list must not be empty, since its last entry becomes the current row.
    void selectRows(const QList<int> &rows)
    {
        // As a click does: the current row first, then the selection.
        QTableView *table = m_dialog->materialTable();
        table->clearSelection();
        // NoUpdate moves the current row without selecting it, so the handlers of the selection
        // change below already find the new current row.
        table->selectionModel()->setCurrentIndex(m_dialog->materialModel()->index(rows.last(), 0),
                                                 QItemSelectionModel::NoUpdate);
        // Every row is selected by its own call, so the dialog sees the selection grow: for {0, 1}
        // first one row, then two. What it shows must be right after the last change, not just the
        // first.
        for (int row : rows)
            table->selectionModel()->select(m_dialog->materialModel()->index(row, 0),
                                            QItemSelectionModel::Select |
                                                QItemSelectionModel::Rows);
    }

    // These records act as handles to the table rows: a value set through one reaches the table,
    // and a later read through it sees what the dialog stored there.
    TVQRecord m_marble, m_builtIn, m_builtInGroup, m_red, m_white, m_missing, m_concrete;
    std::unique_ptr<DLXMaterialSelect> m_dialog;
};

} // namespace

TEST_P(MaterialSelectTest, ListsAllThenByLibraryAndGroupWithIconsOfEitherType)
{
    openDialog();
    EXPECT_EQ(listedNames(), (QStringList{"Red granite", "White marble", "Lost", "C30"}));
    EXPECT_EQ(m_dialog->groupModel()->rowCount(), 2);
    const QStandardItemModel *model = m_dialog->materialModel();
    EXPECT_EQ(model->horizontalHeaderItem(1)->text(), QStringLiteral("MaterialName"));
    const QImage swatch = model->item(0, 0)->icon().pixmap(16, 16).toImage();
    // The pixel is taken from the middle of the swatch, so a frame drawn at its edge would not
    // matter.
    EXPECT_EQ(swatch.pixel(8, 8), qRgb(255, 0, 0));
    EXPECT_FALSE(model->item(1, 0)->icon().isNull());
    EXPECT_TRUE(model->item(2, 0)->icon().isNull()); // its picture is missing
    EXPECT_EQ(model->item(2, 1)->text(), QStringLiteral("Lost"));
    EXPECT_EQ(model->item(2, 2)->text(), QStringLiteral("2"));
    // The material's id is kept in the last column under IdRole, as data and not as the displayed
    // text.
    EXPECT_EQ(model->item(2, 3)->data(DLXMaterialRow::IdRole).toULongLong(),
              m_missing.asUInt64("MaterialID"));

    // A library node lists the materials of all its groups, here Granite and Marble. C30 drops out
    // because its group belongs to the other library.
    m_dialog->groupTree()->setCurrentIndex(treeIndex("Stone"));
    EXPECT_EQ(listedNames(), (QStringList{"Red granite", "White marble", "Lost"}));
    m_dialog->groupTree()->setCurrentIndex(treeIndex("Marble"));
    EXPECT_EQ(listedNames(), (QStringList{"White marble", "Lost"}));
    // Choosing a node fills the table but selects no row, and without a selected row the id is 0.
    EXPECT_EQ(m_dialog->selectedMaterialID(), 0u);
    selectRows({0});
    EXPECT_EQ(m_dialog->selectedMaterialID(), m_white.asUInt64("MaterialID"));
    m_dialog->resize(650, 500);
    m_dialog->show();
    saveMaterialPicture(m_dialog.get(), "material_library");
}

// The typed text is a like pattern inside a quoted literal: "%" and "_" match as wildcards, a
// quote is a character of the text.
TEST_P(MaterialSelectTest, TheKeywordFilterIsALikePatternThatIgnoresCase)
{
    // The records below are built so that a wildcard and a plain character give different results:
    // "50% gloss" against "500 gloss", and "a_b" against "axb".
    m_materials->addColorMaterial(m_group, "O'Brien grey", qRgb(90, 90, 90));
    m_materials->addColorMaterial(m_group, "Glaze", qRgb(1, 2, 3), "50% gloss");
    m_materials->addColorMaterial(m_group, "Slab a_b", qRgb(1, 2, 3));
    m_materials->addColorMaterial(m_group, "Slab axb", qRgb(1, 2, 3), "500 gloss");
    const TVQRecord hidden = m_materials->addColorMaterial(m_group, "Hidden o'brien", 0);
    // The material is first added to a normal group and then moved by its record, because group 1
    // is a bare number here and not a group the test created.
    hidden.setAsUInt64("MaterialGroupID", 1); // groups 0 and 1 never show by their name
    const TVQRecord hiddenGloss =
        m_materials->addColorMaterial(m_group, "Hidden slate", 0, "gloss");
    hiddenGloss.setAsUInt64("MaterialGroupID", 0); // but do by a keyword
    openDialog();
    // Some cases need a closer look. "50%" also finds the keyword "500 gloss", as the percent sign
    // stands for any rest. "a_b" finds White marble through the letters "arb". "5_0" finds "500"
    // but not "50%", whose third character is no 0. "slate" is part of a name only, and that
    // record lies in group 0, so nothing is listed.
    const struct
    {
        const char *typed;
        QStringList listed;
    } cases[] = {
        {"O'Brien", {"O'Brien grey"}},
        {"o'brien", {"O'Brien grey"}},
        {"50%", {"Glaze", "Slab axb"}},
        {"a_b", {"White marble", "Slab a_b", "Slab axb"}},
        {"5_0", {"Slab axb"}},
        {"RED", {"Red granite"}},
        {"gloss", {"Glaze", "Slab axb", "Hidden slate"}},
        {"slate", {}},
        {"')or('", {}},
    };
    for (const auto &c : cases) {
        m_dialog->keyWordEdit()->setText(QString::fromUtf8(c.typed));
        m_dialog->slotKeyWordFilter();
        EXPECT_EQ(listedNames(), c.listed) << c.typed;
    }
    // No box was shown, so the cases with quotes, "')or('" among them, gave valid conditions and
    // not a query error.
    EXPECT_TRUE(m_boxes.requests().isEmpty());
    m_dialog->slotEmptyFilter();
    EXPECT_TRUE(m_dialog->keyWordEdit()->text().isEmpty());
    // Ten materials exist by now, four from SetUp and six from this test; the two in groups 0 and
    // 1 stay out of the unfiltered list.
    EXPECT_EQ(listedNames().size(), 8);
}

TEST_P(MaterialSelectTest, DeletingMaterialsRepairsTheirUsersAndLibrariesTakeEverything)
{
    const quint64 white = m_white.asUInt64("MaterialID");
    const quint64 red = m_red.asUInt64("MaterialID");
    // Three users of the white material, one for each way to refer to it: as the texture of an
    // element type that has another solid material, as a solid material, and as the default of an
    // EDO.
    const TVQRecord type = table("ElementType").newRecord();
    type.setAsUInt64("SolidMaterialID", red);
    type.setAsUInt64("TextureMaterialID", white);
    table("ElementType").appendRecord(type);
    const TVQRecord solidUser = table("ElementType").newRecord();
    solidUser.setAsUInt64("SolidMaterialID", white);
    table("ElementType").appendRecord(solidUser);
    const TVQRecord edo = table("EDO").newRecord();
    edo.setAsUInt64("DefaultMaterialID", white);
    table("EDO").appendRecord(edo);

    openDialog();
    m_dialog->groupTree()->setCurrentIndex(treeIndex("Stone"));
    selectRows({0, 1, 2});
    m_boxes.setAnswer(QMessageBox::No);
    m_dialog->slotDeleteMaterial();
    // With the answer No nothing is deleted, although three rows were selected. The question was
    // asked once for the whole selection, as the box texts below show.
    EXPECT_EQ(listedNames().size(), 3);
    m_boxes.setAnswer(QMessageBox::Yes);
    selectRows({1});
    m_dialog->slotDeleteMaterial();
    EXPECT_EQ(listedNames(), (QStringList{"Red granite", "Lost"}));
    EXPECT_EQ(boxTexts(), (QStringList{"Sure to delete the current material?",
                                       "Sure to delete the current material?"}));
    // The texture reference now names red, which is this type's own solid material. The next two
    // lines pin the other cases: a solid reference keeps its value, and the EDO's default becomes
    // null.
    EXPECT_EQ(type.asUInt64("TextureMaterialID"), red);
    EXPECT_EQ(solidUser.asUInt64("SolidMaterialID"), white);
    EXPECT_TRUE(edo.isNull("DefaultMaterialID"));
    EXPECT_TRUE(table("TextureMap").locate("MaterialID", white).isEmpty());
    // The deleted material took its Texture row and its TextureMap row along, so the one left
    // belongs to "Lost". The picture file itself stays on disk.
    EXPECT_EQ(table("Texture").recordCount(), 1);
    EXPECT_TRUE(QFile::exists(m_materials->projectFolder() + "UserMaterial/white.png"));

    m_dialog->groupTree()->setCurrentIndex(treeIndex("Stone"));
    // The answer is still Yes, so the library goes with both of its groups and their materials:
    // five MaterialGroup rows become two, and no texture rows are left.
    m_dialog->slotDeleteGroup();
    EXPECT_EQ(m_dialog->groupModel()->rowCount(), 1);
    EXPECT_EQ(table("Material").recordCount(), 1); // C30 of the built-in library
    EXPECT_EQ(table("Texture").recordCount(), 0);
    EXPECT_EQ(table("TextureMap").recordCount(), 0);
    EXPECT_EQ(table("MaterialGroup").recordCount(), 2);
}

TEST_P(MaterialSelectTest, TheBuiltInLibraryRefusesChangesAndNewGroupsGoIntoTheirLibrary)
{
    openDialog();
    // With Yes waiting, a deletion that got as far as its question would go through. Exactly four
    // boxes, all with the refusal, show that the check comes before any question.
    m_boxes.setAnswer(QMessageBox::Yes);
    for (const char *node : {"Default", "Concrete"}) {
        m_dialog->groupTree()->setCurrentIndex(treeIndex(node));
        m_dialog->slotDeleteGroup();
        m_dialog->slotAddMaterialGroup();
    }
    const QString refusal = QStringLiteral("Default MaterialLibrary can not be modified");
    EXPECT_EQ(boxTexts(), (QStringList{refusal, refusal, refusal, refusal}));
    // Shown over the dialog that asks, so they stay in front of it.
    EXPECT_EQ(m_boxes.requests().last().parent, m_dialog.get());
    EXPECT_EQ(table("MaterialGroup").recordCount(), 5);
    EXPECT_EQ(table("Material").locate("Name", "C30").isEmpty(), false);
    // An editable group inside the built-in library gets no sibling either: no group is added
    // to that library.
    m_builtInGroup.setAsBoolean("Editable", true);
    m_dialog->groupTree()->setCurrentIndex(treeIndex("Concrete"));
    m_dialog->slotAddMaterialGroup();
    EXPECT_EQ(boxTexts().size(), 5);
    EXPECT_EQ(boxTexts().last(), refusal);
    EXPECT_EQ(table("MaterialGroup").recordCount(), 5);

    // Marble is a group and not a library, so the new group must become its sibling under "Stone",
    // not its child.
    m_dialog->groupTree()->setCurrentIndex(treeIndex("Marble"));
    m_dialog->slotAddMaterialGroup();
    const TVQRecord added = table("MaterialGroup").locate("Name", "New Group");
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(added.asUInt64("MaterialGroupPID"), m_library.asUInt64("MaterialGroupID"));
    // The new node is made current, which the next step relies on to rename it.
    EXPECT_EQ(m_dialog->groupTree()->currentIndex().parent(), treeIndex("Stone"));
    // Changing the item's text is what editing the node in place does; the dialog has to write it
    // back to the record's Name.
    m_dialog->groupModel()->itemFromIndex(m_dialog->groupTree()->currentIndex())->setText("Slate");
    EXPECT_EQ(added.asString("Name"), QStringLiteral("Slate"));

    m_dialog->slotAddMaterialLibrary();
    EXPECT_FALSE(table("MaterialGroup").locate("Name", "New Library").isEmpty());
    EXPECT_EQ(m_dialog->groupModel()->rowCount(), 3);
    m_dialog->slotAddMaterial(); // a library is current
    // The text is compared exactly, with its blank at the end.
    EXPECT_EQ(boxTexts().last(), QStringLiteral("Please select a materialGroup "));
}

// "New Group" goes into the library the user selected, never into a node that is only current:
// the keyboard makes a node current without selecting it (Tab into the tree, Ctrl+Space taking
// the selection off, Ctrl with an arrow key).
TEST_P(MaterialSelectTest, ANewGroupGoesIntoTheSelectedNodeNotTheCurrentOne)
{
    // On the view, setCurrentIndex selects the node as well. That is the normal state from which
    // the cases then take the selection away or move the current node off it.
    const auto selectStone = [](DLXMaterialSelect &dialog) {
        dialog.groupTree()->setCurrentIndex(treeIndexIn(dialog, "Stone"));
    };
    const struct
    {
        const char *what;
        std::function<void(DLXMaterialSelect &)> keys;
        const char *library; // of the new group: none, the prompt instead
    } cases[] = {
        {"Tab into the tree",
         [](DLXMaterialSelect &dialog) {
             // The focus event is sent straight to the tree, so the case does not depend on the
             // window being shown or active.
             QFocusEvent tab(QEvent::FocusIn, Qt::TabFocusReason);
             QApplication::sendEvent(dialog.groupTree(), &tab);
         },
         nullptr},
        {"Ctrl+Space takes the selection off",
         [&](DLXMaterialSelect &dialog) {
             selectStone(dialog);
             QTest::keyClick(dialog.groupTree(), Qt::Key_Space, Qt::ControlModifier);
         },
         nullptr},
        {"the current node moved off the selection",
         [&](DLXMaterialSelect &dialog) {
             // As Ctrl with an arrow key does where the style moves without selecting.
             selectStone(dialog);
             // "Default" is the built-in library, which refuses new groups. If the slot used the
             // current node there would be a refusal box; using the selected one puts the group
             // into "Stone".
             dialog.groupTree()->selectionModel()->setCurrentIndex(treeIndexIn(dialog, "Default"),
                                                                   QItemSelectionModel::NoUpdate);
         },
         "Stone"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog is new for each case but the tables and recorded boxes are shared, so counts
        // are compared with those taken just before the slot runs. The adding case comes last,
        // hence the "New Group" found there is its own.
        openDialog();
        c.keys(*m_dialog);
        const QTreeView *tree = m_dialog->groupTree();
        // These two checks prove that the keys produced the state under test, a current node that
        // is not selected. Without them a case could pass for the wrong reason.
        ASSERT_TRUE(tree->currentIndex().isValid());
        ASSERT_FALSE(tree->selectionModel()->isSelected(tree->currentIndex()));
        const int groups = table("MaterialGroup").recordCount();
        const int boxes = boxTexts().size();
        m_dialog->slotAddMaterialGroup();
        if (!c.library) {
            // Taking the texts from the old count onwards leaves just the new ones, so this also
            // checks that a single box appeared.
            EXPECT_EQ(boxTexts().mid(boxes), QStringList{"Please select a MaterialLibrary"});
            EXPECT_EQ(table("MaterialGroup").recordCount(), groups);
            EXPECT_FALSE(treeIndex("New Group").isValid());
            continue;
        }
        EXPECT_EQ(boxTexts().size(), boxes);
        const TVQRecord added = table("MaterialGroup").locate("Name", "New Group");
        ASSERT_FALSE(added.isEmpty());
        EXPECT_EQ(added.asUInt64("MaterialGroupPID"), m_library.asUInt64("MaterialGroupID"));
        EXPECT_EQ(treeIndex("New Group").parent(), treeIndex(c.library));
    }
}

TEST_P(MaterialSelectTest, AddingRunsTheEditDialogAndCancelLeavesNoRecord)
{
    openDialog();
    m_dialog->groupTree()->setCurrentIndex(treeIndex("Granite"));
    const int before = table("Material").recordCount();
    // The handler runs in place of the modal loop, and its return value is what the opening slot
    // receives as the result.
    m_dialogs.onExec([](QDialog &dialog) {
        EXPECT_NE(qobject_cast<DLXMaterialEdit *>(&dialog), nullptr);
        return int(QDialog::Rejected);
    });
    m_dialog->slotAddMaterial();
    EXPECT_EQ(table("Material").recordCount(), before);

    // The colour answer must be in place first, since slotOpenColorBox asks for it while the edit
    // dialog's handler is running.
    m_dialogs.onColorDialog([](const XKQColorDialogRequest &) { return QColor(Qt::blue); });
    m_dialogs.onExec([](QDialog &dialog) {
        auto *edit = qobject_cast<DLXMaterialEdit *>(&dialog);
        edit->infoTab()->nameEdit()->setText("Blue granite");
        edit->appearanceTab()->slotOpenColorBox();
        edit->slotOk();
        // The dialog's own result is passed on, not a fixed Accepted, so an Ok that the dialog did
        // not take would count as a cancel and fail the checks below.
        return dialog.result();
    });
    m_dialog->slotAddMaterial();
    EXPECT_EQ(table("Material").recordCount(), before + 1);
    EXPECT_EQ(listedNames(), (QStringList{"Red granite", "Blue granite"}));
    EXPECT_EQ(m_dialog->materialTable()->currentIndex().row(), 1);
}

TEST_P(MaterialSelectTest, TheModifyActionFollowsEachSelectionAndErrorsAreShown)
{
    openDialog();
    m_dialog->groupTree()->setCurrentIndex(treeIndex("Stone"));
    // Row 1 is the current row after this call and after the next one too. Only the selection
    // differs between them, so the action has to follow the selection and not the current row.
    selectRows({0, 1});
    EXPECT_FALSE(m_dialog->modifyAction()->isEnabled());
    selectRows({1});
    EXPECT_TRUE(m_dialog->modifyAction()->isEnabled()); // it stayed off before

    // A project without material tables: filling the tree says so once, a listing that fails
    // says nothing, and an operation's error is shown, not thrown out of the slot.
    const int shown = m_boxes.requests().size();
    DLXMaterialSelect orphan(nullptr);
    orphan.initUI(true);
    EXPECT_EQ(m_boxes.requests().size(), shown + 1);
    orphan.slotCurrentMaterialGroupChanged(QModelIndex(), QModelIndex());
    EXPECT_EQ(m_boxes.requests().size(), shown + 1);
    orphan.slotAddMaterialLibrary();
    // This one is an ASSERT because the next line reads the last request.
    ASSERT_EQ(m_boxes.requests().size(), shown + 2);
    EXPECT_TRUE(m_boxes.requests().last().text.contains("MaterialGroup"));
}

TEST_P(MaterialSelectTest, ProjectMaterialsListTheGivenMaterialsAboveTheOpener)
{
    QWidget opener;
    auto *button = new QWidget(&opener);
    // Five ids give three rows: 0 and 424242 name no material and are skipped. White comes before
    // red, so the rows follow the given list and not the order of the table.
    const QList<quint64> ids = {0, m_white.asUInt64("MaterialID"), 424242,
                                m_red.asUInt64("MaterialID"), m_missing.asUInt64("MaterialID")};
    DLXProjectMaterial materials(button, ids, project());
    // The opener is a small child widget, so the dialog is tied to the window around it. The tie
    // is made between the native windows, as a transient parent, and the dialog has no parent
    // widget.
    EXPECT_EQ(materials.parentWidget(), nullptr);
    ASSERT_NE(materials.windowHandle(), nullptr);
    EXPECT_EQ(materials.windowHandle()->transientParent(), opener.windowHandle());
    const QStandardItemModel *model = materials.materialModel();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->item(0, 1)->text(), QStringLiteral("White marble"));
    EXPECT_EQ(model->item(1, 1)->text(), QStringLiteral("Red granite"));
    EXPECT_EQ(model->item(1, 0)->icon().pixmap(16, 16).toImage().pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_TRUE(model->item(2, 0)->icon().isNull());
    EXPECT_EQ(model->item(1, 2)->background().color(), QColor(210, 255, 255));
    materials.show();
    saveMaterialPicture(&materials, "project_materials");

    // With no opener and no ids the dialog still builds its four columns, only without rows.
    DLXProjectMaterial empty(nullptr, {}, project());
    EXPECT_EQ(empty.materialModel()->rowCount(), 0);
    EXPECT_EQ(empty.materialModel()->columnCount(), 4);
}

TEST_P(MaterialSelectTest, TheProjectsMaterialsAreThoseItsElementTypesAndEdosUse)
{
    const quint64 red = m_red.asUInt64("MaterialID");
    const quint64 white = m_white.asUInt64("MaterialID");
    const quint64 concrete = m_concrete.asUInt64("MaterialID");
    // Seven uses come down to three materials: red is used twice, white from both tables, and 0
    // and 424242 name no material. "Lost" has no user and so must not appear.
    const struct
    {
        const char *table;
        const char *field;
        quint64 material;
    } uses[] = {
        {"ElementType", "SolidMaterialID", red}, {"ElementType", "TextureMaterialID", white},
        {"ElementType", "SolidMaterialID", red}, {"EDO", "DefaultMaterialID", concrete},
        {"EDO", "DefaultMaterialID", 0},         {"EDO", "DefaultMaterialID", white},
        {"EDO", "DefaultMaterialID", 424242},
    };
    for (const auto &use : uses) {
        const TVQRecord record = table(use.table).newRecord();
        // The record is appended first and filled afterwards, which works because it stays a
        // handle to the stored row.
        table(use.table).appendRecord(record);
        record.setAsUInt64(use.field, use.material);
    }
    openDialog();
    QStringList listed;
    // The dialog can be looked at only while its handler runs, so the names are copied out into
    // the list here and compared after the slot has returned.
    m_dialogs.onExec([&listed](QDialog &dialog) {
        auto *materials = qobject_cast<DLXProjectMaterial *>(&dialog);
        EXPECT_NE(materials, nullptr);
        for (int row = 0; materials && row < materials->materialModel()->rowCount(); ++row)
            listed << materials->materialModel()->item(row, 1)->text();
        return int(QDialog::Accepted);
    });
    m_dialog->slotProjectMaterial();
    EXPECT_EQ(listed, (QStringList{"Red granite", "White marble", "C30"}));
}

// Both dialogs of the Chinese program read Chinese, their column headers too.
TEST_P(MaterialSelectTest, TheDialogsOfTheChineseProgramReadChinese)
{
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(QStringLiteral(LOFTWISE_PROGRAM_DIR "/loftwise_zh.qm")));
    // Installed before the dialogs are built, so that texts set during their construction are
    // translated. The translator removes itself from the application when it is destroyed at the
    // end of the test, so the tests after it read English again.
    QApplication::installTranslator(&chinese);
    openDialog();
    m_dialog->show();
    DLXProjectMaterial materials(nullptr, {m_red.asUInt64("MaterialID")}, project());
    materials.show();
    for (const QWidget *dialog :
         {static_cast<QWidget *>(m_dialog.get()), static_cast<QWidget *>(&materials)}) {
        const QStringList english = visibletexts::textsWithoutChinese(dialog);
        EXPECT_TRUE(english.isEmpty()) << qPrintable(english.join('|'));
    }
}

TEST_P(MaterialSelectTest, TheSettingsDialogPicksThroughTheMaterialLibrary)
{
    // setMaterialPicker hands back the picker it replaces. The first call keeps the earlier one
    // aside, the registration installs its own, and the second call takes that out and restores
    // the earlier one, so nothing is left changed for other tests.
    const auto previous = DLXSettingDlg::setMaterialPicker({});
    registerMaterialDialogs();
    const auto picker = DLXSettingDlg::setMaterialPicker(previous);
    // Calling an empty function object would throw, so the test stops here if nothing was
    // registered.
    ASSERT_TRUE(picker);
    QWidget opener;
    m_dialogs.onExec([](QDialog &dialog) {
        auto *library = qobject_cast<DLXMaterialSelect *>(&dialog);
        // The handler returns a value, so ASSERT, which leaves with a plain return, cannot be used
        // in it; hence EXPECT and a check of its own.
        EXPECT_NE(library, nullptr);
        if (!library)
            return int(QDialog::Rejected);
        library->groupTree()->setCurrentIndex(treeIndexIn(*library, "Marble"));
        library->materialTable()->selectRow(0);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(picker(&opener, project()), m_white.asUInt64("MaterialID"));
    m_dialogs.onExec([](QDialog &) { return int(QDialog::Rejected); });
    // A cancelled library gives 0, the same value as no selection.
    EXPECT_EQ(picker(&opener, project()), 0u);
}

INSTANTIATE_OVER_LIFECYCLES(MaterialSelectTest);
