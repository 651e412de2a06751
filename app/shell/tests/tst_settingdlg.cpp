#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXCreatedFiles.h"
#include "DLXHelloWnd.h"
#include "DLXProject.h"
#include "DLXPushButton.h"
#include "DLXSettingDlg.h"
#include "GColorList.h"
#include "MainWindowFixture.h"
#include "ShellTestSupport.h"
#include "TVQDataSourceModel.h"
#include "TVQDefaultItemDelegate.h"
#include "TVQGridTreeAction.h"
#include "TVQRecord.h"
#include "TVQRecordDataSourceModel.h"
#include "TVQRecordList.h"
#include "TVQRecordTableView.h"
#include "TVQTable.h"
#include "TVQTableView.h"
#include "XKQDialogs.h"
#include "XKQLineButtonEdit.h"
#include "XKQMessageBoxRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

// Gives each test a new project with known element types and elements. The types use three
// specialties (1, 2 and 100) so that grouping, order and hiding can be told apart in the colour
// grid.
class SettingDlgTest : public MainWindowFixture
{
protected:
    // A failed assertion here makes GoogleTest skip the test body, but TearDown() still runs, so
    // closing has to cope with a window that has no project.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        m_window->startPage()->newProjectButton()->click();
        ASSERT_NE(m_window->project(), nullptr);
        m_model = m_window->project()->model();
        const TVQTable types = m_window->project()->table("ElementType");
        // Removes whatever element types the new project came with, so the tests can compare the
        // grid's complete lists.
        types.clear();
        m_wall = addType(types, 1, 501, "50%_wall's", 50);
        m_beam = addType(types, 2, 502, "Beam", 100);
        m_slab = addType(types, 1, 503, "Slab", 0);
        addType(types, 100, 504, "Hidden kind", 0);
        const TVQTable edos = m_window->project()->table("EDO");
        // Two elements share type 501, so a colour change of that type must reach both; type 504
        // has none. The starting colour 0x123456 differs from the types' 0x00ff00, which shows
        // whether a type's colour was pushed to its elements or undone.
        for (int type : {501, 501, 502, 503}) {
            const TVQRecord edo = edos.newRecord();
            edo.setAsInteger("ElementTypeID", type);
            edo.setAsInteger("SolidColor", 0x123456);
            edos.appendRecord(edo);
        }
    }
    void TearDown() override
    {
        // Must exist before slotClose(), so that a message box raised while closing is answered
        // with No instead of waiting for a user. The project is closed before the base fixture
        // takes its own state down.
        XKQMessageBoxRecorder no(QMessageBox::No);
        m_window->slotClose();
        MainWindowFixture::TearDown();
    }

    // Appends one element type and returns its record ID, which is kept different from the type
    // number: type 501 gets ID 5010. The dialog's setters take the ID, while elements and restyle
    // notices use the type number, so mixing the two up makes a test fail.
    quint64 addType(const TVQTable &types, quint64 specialty, int typeId, const QString &name,
                    int transparency)
    {
        const TVQRecord type = types.newRecord();
        const quint64 id = quint64(typeId) * 10;
        type.setAsUInt64("ID", id);
        type.setAsUInt64("SpecialtyID", specialty);
        type.setAsInteger("ElementTypeID", typeId);
        type.setAsString("Name", name);
        // Type 2 makes an ordinary row whose colours can be edited; one test changes it to 1 to
        // get a group row.
        type.setAsInteger("NodeType", 2);
        type.setAsBoolean("NModelUsedFlag", true);
        type.setAsInteger("SolidColor", 0x00ff00);
        type.setAsInteger("Transparency", transparency);
        types.appendRecord(type);
        return id;
    }

    // Reads the colours from the element records, not from the type, so it shows what the dialog
    // has passed on. The result has one entry per element: two for 501, one each for 502 and 503.
    // The cast to unsigned keeps colours with a high alpha comparable, as the field is a signed
    // integer.
    std::vector<quint32> edoColours(int typeId) const
    {
        std::vector<quint32> colours;
        const TVQRecordList edos = m_window->project()->table("EDO").selectRecords(
            QString("ElementTypeID = %1").arg(typeId));
        for (int i = 0; i < edos.count(); ++i)
            colours.push_back(quint32(edos.record(i).asInteger("SolidColor")));
        return colours;
    }

    // The rows of the colour grid, depth first: specialties and element types by name.
    static void listRows(const TVQDataSourceModel *model, const QModelIndex &parent,
                         QStringList *specialties, QStringList *types)
    {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            const TVQCustomRowNode *node = model->rowNode(index);
            // A row without a record adds no name, but its children are still visited below.
            if (node && node->record()) {
                // Specialties and element types share one tree, so the table a row's record comes
                // from decides which list gets its name.
                const bool isType = node->record().table().tableName() == "ElementType";
                (isType ? types : specialties)->append(index.data().toString());
            }
            listRows(model, index, specialties, types);
        }
    }
    // The colour grid's cell of the named element type (data model index).
    static QModelIndex typeCell(const DLXSettingDlg &dialog, const QString &name, int column,
                                const QModelIndex &parent = QModelIndex())
    {
        // Searches depth first by the text in column 0 and returns the requested column of the
        // first match, or an invalid index if the name is not found. The index belongs to the data
        // source model; pass it through viewIndexOf() before giving it to the view.
        const TVQDataSourceModel *model = dialog.colorGrid()->dataSourceModel();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            if (index.data().toString() == name)
                return model->index(row, column, parent);
            const QModelIndex found = typeCell(dialog, name, column, index);
            if (found.isValid())
                return found;
        }
        return QModelIndex();
    }
    // Reads the grid anew on each call, so it reflects the latest query. The order is that of the
    // tree: the types of specialty 1 come before those of specialty 2.
    QStringList listedTypes(const DLXSettingDlg &dialog) const
    {
        QStringList specialties;
        QStringList types;
        listRows(dialog.colorGrid()->dataSourceModel(), QModelIndex(), &specialties, &types);
        return types;
    }
    QStringList listedSpecialties(const DLXSettingDlg &dialog) const
    {
        QStringList specialties;
        QStringList types;
        listRows(dialog.colorGrid()->dataSourceModel(), QModelIndex(), &specialties, &types);
        return specialties;
    }

    // The project's model, kept to check whether the dialog's operation is still open.
    TVQModel m_model;
    // Record IDs (5010, 5020 and 5030), not the type numbers 501 to 503.
    quint64 m_wall = 0;
    quint64 m_beam = 0;
    quint64 m_slab = 0;
};

// Characters that a database query could read as wildcards or as the end of a string must match
// only themselves: taken as a wildcard, "%" would list every type instead of the one name that
// contains it.
TEST_F(SettingDlgTest, TheTypedTextIsMatchedLiterally)
{
    DLXSettingDlg dialog(nullptr, m_window->project(), m_context.systemModel());
    dialog.initData();
    // The first listing leaves out "Hidden kind", the type of specialty 100; the blank query and
    // onClear() below do list it.
    EXPECT_EQ(listedTypes(dialog), QStringList({"50%_wall's", "Slab", "Beam"}));
    const struct
    {
        // Letter case is ignored, so "b" finds both "Slab" and "Beam". Two blanks count as no
        // filter: no name contains two blanks in a row, yet all four types are expected.
        QString text;
        QStringList listed;
    } cases[] = {
        {"%", {"50%_wall's"}},
        {"_", {"50%_wall's"}},
        {"'", {"50%_wall's"}},
        {"b", {"Slab", "Beam"}},
        {"  ", {"50%_wall's", "Slab", "Beam", "Hidden kind"}},
        {"x'); drop", {}},
    };
    for (const auto &c : cases) {
        dialog.typeFilterEdit()->setText(c.text);
        dialog.onQuery();
        EXPECT_EQ(listedTypes(dialog), c.listed) << c.text.toStdString();
    }
    dialog.onClear();
    EXPECT_EQ(listedTypes(dialog).size(), 4);
    dialog.reject();
}

TEST_F(SettingDlgTest, TheAxisGridShowsTheLevelColoursAndStoresThemWithTheirAlpha)
{
    const TVQTable axisTable = m_window->project()->table("AxisSetting");
    // The dialog edits an existing record, so one is added if the project has none.
    if (axisTable.recordCount() == 0)
        axisTable.appendRecord(axisTable.newRecord());
    const TVQRecord axis = axisTable.record(0);
    // Set before the dialog opens its operation, so these values are what Cancel has to return to.
    // The casts are needed because the field is a signed integer and both colours have the top bit
    // set.
    axis.setAsInteger("upperColor", int(0x80ff0000u));
    axis.setAsInteger("lowerColor", int(0xff00ff00u));
    {
        DLXSettingDlg dialog(nullptr, m_window->project(), m_context.systemModel());
        dialog.initData();
        TVQRecordDataSourceModel *model = dialog.axisGrid()->recordModel();
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->rowCount(), 5);
        ASSERT_EQ(model->columnCount(), 2);
        EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("属性值"));
        // Row headers count from 1, so row 4 reads "5".
        EXPECT_EQ(model->headerData(4, Qt::Vertical).toString(), "5");
        EXPECT_EQ(model->index(0, 0).data().toString(), QString::fromUtf8("射线模式:"));
        EXPECT_EQ(model->index(2, 0).data().toString(),
                  QString::fromUtf8("上一标高颜色（相对视点）:"));
        // A colour cell shows the colour (QColor ignores the stored alpha).
        EXPECT_EQ(model->index(2, 1).data().value<QColor>(), QColor(255, 0, 0));

        // An edited colour keeps its alpha, whether the editor gives a colour or its name.
        const struct
        {
            // Row of the axis grid; the colours under test start at row 2 with "upperColor",
            // followed by "lowerColor" and "otherColor".
            int row;
            const char *field;
            QVariant edited;
            // The full value with alpha in the top byte. The blue with alpha 0x40 stays
            // 0x400000ff, while "#123456" names no alpha and so becomes opaque: 0xff123456.
            quint32 stored;
        } edits[] = {
            {3, "lowerColor", QColor::fromRgba(0x400000ffu), 0x400000ffu},
            {4, "otherColor", QString("#123456"), 0xff123456u},
        };
        for (const auto &edit : edits) {
            EXPECT_TRUE(model->setData(model->index(edit.row, 1), edit.edited, Qt::EditRole))
                << edit.field;
            EXPECT_EQ(quint32(axis.asInteger(edit.field)), edit.stored) << edit.field;
        }
        // The grid's tab has to be current, and the pending events handled, before the picture is
        // taken; otherwise the grid would not be in it.
        dialog.tabs()->setCurrentIndex(2);
        dialog.show();
        QApplication::processEvents();
        shelltest::saveScreenshot(&dialog, "settings_axis_grid");
        dialog.reject();
    }
    // Cancel undoes the grid's edits.
    EXPECT_EQ(quint32(axis.asInteger("lowerColor")), 0xff00ff00u);
}

TEST_F(SettingDlgTest, TheTreeActionsCollapseAndExpandEverySpecialty)
{
    DLXSettingDlg dialog(nullptr, m_window->project(), m_context.systemModel());
    dialog.initData();
    const TVQTableView *view = dialog.colorGrid();
    // Counts the rows the view reports as expanded. It asks for the row count on each call,
    // because collapsing and expanding can change the number of rows.
    const auto expandedRows = [view] {
        int count = 0;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            count += view->isRowExpanded(row) ? 1 : 0;
        return count;
    };
    const int expandedAtStart = expandedRows();
    // Without an expanded row at the start, the check for zero after collapsing would prove
    // nothing.
    ASSERT_GT(expandedAtStart, 0);
    // QAction::trigger() does nothing on a disabled action, so the enabled state is checked first
    // to give a clear failure.
    ASSERT_TRUE(dialog.collapseAllAction()->isEnabled());
    dialog.collapseAllAction()->trigger();
    EXPECT_EQ(expandedRows(), 0);
    ASSERT_TRUE(dialog.expandAllAction()->isEnabled());
    dialog.expandAllAction()->trigger();
    EXPECT_EQ(expandedRows(), expandedAtStart);
    dialog.reject();
}

TEST_F(SettingDlgTest, ColoursReachTheElementsOfTheirTypeWithTheTransparency)
{
    DLXSettingDlg dialog(nullptr, m_window->project(), m_context.systemModel());
    dialog.initData();
    const QColor red = QColor::fromRgba(0xffff0000u);
    // Wall and beam get the same red but have transparencies of 50 and 100, so any difference
    // between their elements' colours comes from the alpha alone.
    dialog.setElementTypeValue(m_wall, "SolidColor", qint64(DLXSettingDlg::elementTypeColor(red)));
    dialog.setElementTypeValue(m_beam, "SolidColor", qint64(DLXSettingDlg::elementTypeColor(red)));
    dialog.setElementTypeValue(m_slab, "WireframeColor", qint64(0xff));
    EXPECT_EQ(edoColours(501), std::vector<quint32>(2, 0x7fff0000u)); // 50 % -> 127
    EXPECT_EQ(edoColours(502), std::vector<quint32>(1, 0xfeff0000u)); // 100 % -> 254
    EXPECT_EQ(edoColours(503), std::vector<quint32>(1, 0x123456u));   // wireframe only
    // The type's own record keeps the colour without alpha; the transparency is combined with it
    // only in the elements' colours.
    EXPECT_EQ(quint32(m_window->project()
                          ->table("ElementType")
                          .locate("ID", QVariant(m_wall))
                          .asInteger("SolidColor")),
              0xff0000u);
    // The slab's transparency was 0 already, yet setting it passes the type's solid colour on: its
    // element goes from 0x123456 to 0x00ff00.
    dialog.setElementTypeValue(m_slab, "Transparency", 0);
    EXPECT_EQ(edoColours(503), std::vector<quint32>(1, 0x00ff00u));

    // A colour cell's editor is the colour list; a colour it commits is stored (alpha 0) and
    // reaches the elements.
    dialog.colorGrid()->edit(dialog.colorGrid()->viewIndexOf(typeCell(dialog, "Slab", 1)));
    EXPECT_NE(dialog.colorGrid()->findChild<GColorList *>(), nullptr);
    EXPECT_TRUE(dialog.colorGrid()->dataSourceModel()->setData(typeCell(dialog, "Slab", 1),
                                                               QColor(Qt::blue), Qt::EditRole));
    EXPECT_EQ(edoColours(503), std::vector<quint32>(1, 0x0000ffu));
    dialog.accept();
}

// The name column and a group row's cells get no editor from the delegate's editor kind, and
// so take no value either: neither an opened editor nor a pasted text reaches them.
TEST_F(SettingDlgTest, NamesAndGroupRowsTakeNoEditorAndNoValue)
{
    const TVQTable types = m_window->project()->table("ElementType");
    // Turns "Slab" into a group row. This has to happen before initData() so that the grid is
    // built with it.
    types.locate("ID", QVariant(m_slab)).setAsInteger("NodeType", 1);
    DLXSettingDlg dialog(nullptr, m_window->project(), m_context.systemModel());
    dialog.initData();
    TVQTableView *grid = dialog.colorGrid();
    auto *delegate = qobject_cast<TVQDefaultItemDelegate *>(grid->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // Takes the name and colour of both types as text, so one comparison shows whether an edit or
    // a paste changed either record.
    const auto values = [&] {
        QStringList list;
        for (quint64 id : {m_beam, m_slab}) {
            const TVQRecord type = types.locate("ID", QVariant(id));
            list << type.asString("Name") << type.asString("SolidColor");
        }
        return list;
    };
    // One cell for each reason to refuse: the name column of an ordinary type, and the colour
    // column of a group row.
    for (const QModelIndex &cell : {typeCell(dialog, "Beam", 0), typeCell(dialog, "Slab", 1)}) {
        SCOPED_TRACE(cell.column());
        ASSERT_TRUE(cell.isValid());
        // Starts as false, so a true value afterwards must have been set by editorKind().
        bool readOnly = false;
        EXPECT_EQ(
            delegate->editorKind(grid->dataSourceModel()->rowNode(cell), cell.column(), readOnly),
            CorvaneDefaultItemDelegate::gdtNone);
        EXPECT_TRUE(readOnly);
        const QStringList before = values();
        grid->edit(grid->viewIndexOf(cell));
        EXPECT_EQ(delegate->editor(), nullptr);
        // The paste has to have a target, so the cell is selected first; otherwise unchanged
        // values would prove nothing.
        grid->selectionModel()->select(grid->viewIndexOf(cell),
                                       QItemSelectionModel::ClearAndSelect);
        QApplication::clipboard()->setText(QStringLiteral("Pasted"));
        grid->paste();
        EXPECT_EQ(values(), before);
    }
    dialog.reject();
}

// Hears the element types the processing unit restyled.
class RestyleListener : public QObject
{
public:
    // One entry per notice, in order of arrival, so a test can check both how many notices came
    // and which types each one named.
    std::vector<std::vector<quint64>> restyled;

protected:
    void customEvent(QEvent *event) override
    {
        // The cast below is valid only for this event type, so other custom events have to be
        // turned away first.
        if (event->type() != DLXCentralProcessingEvent::kType)
            return;
        const auto *notice = static_cast<DLXCentralProcessingEvent *>(event);
        // The single argument holds the address of the sender's vector of type numbers. The vector
        // is copied, so the test can read it after the notice is gone.
        if (notice->code() == dlxop::DisplayStylesRefreshed && notice->arguments().size() == 1)
            restyled.push_back(
                *reinterpret_cast<const std::vector<quint64> *>(notice->arguments()[0]));
    }
};

// The open view hears of the element types whose colours were kept, and of no others.
TEST_F(SettingDlgTest, KeptColoursRestyleTheirElementTypes)
{
    RestyleListener listener;
    m_window->project()->registerObserver(dlxop::DisplayStylesRefreshed, &listener);
    const QColor red = QColor::fromRgba(0xffff0000u);
    {
        // A cancelled edit of the beam must send nothing, neither now nor with the next dialog's
        // notice.
        DLXSettingDlg dialog(nullptr, m_window->project(), m_context.systemModel());
        dialog.initData();
        dialog.setElementTypeValue(m_beam, "SolidColor",
                                   qint64(DLXSettingDlg::elementTypeColor(red)));
        dialog.reject();
    }
    EXPECT_TRUE(listener.restyled.empty());
    DLXSettingDlg dialog(nullptr, m_window->project(), m_context.systemModel());
    dialog.initData();
    // The wall is edited twice and the slab only in its wireframe colour. One notice is expected
    // that names each of them once, by type number: {501, 503}. The beam's 502 must be absent,
    // since its edit was cancelled.
    dialog.setElementTypeValue(m_wall, "SolidColor", qint64(DLXSettingDlg::elementTypeColor(red)));
    dialog.setElementTypeValue(m_slab, "WireframeColor", qint64(0xff));
    dialog.setElementTypeValue(m_wall, "Transparency", 20);
    dialog.accept();
    // No events are processed between accept() and this check, so the notice must have been
    // delivered by the time accept() returns.
    ASSERT_EQ(listener.restyled.size(), 1u);
    EXPECT_EQ(listener.restyled[0], (std::vector<quint64>{501, 503}));
}

// Stands in for the material library: adds a texture material whose picture it copies into
// the project (as the library's edit dialog does), or a colour material, and picks it.
class FakeMaterialLibrary
{
public:
    // What the next pick does: Nothing returns 0 as a cancelled library would, ColourMaterial adds
    // a material without a texture, and TextureMaterial adds one with a texture and its picture.
    enum Pick { Nothing, ColourMaterial, TextureMaterial };

    explicit FakeMaterialLibrary(const QString &pictureSource)
        : m_source(pictureSource)
    {
        // The picker is shared by all settings dialogs, so the previous one is kept and the
        // destructor puts it back. The function captures this object, which therefore has to
        // outlive any dialog that may call it.
        m_previous = DLXSettingDlg::setMaterialPicker(
            [this](QWidget *, DLXProject *project) { return pick(project); });
    }
    ~FakeMaterialLibrary() { DLXSettingDlg::setMaterialPicker(m_previous); }

    // Read at the moment of the pick, so set it before clicking the ellipsis.
    Pick next = Nothing;
    // Filled in by a texture pick, together with the texture's ID below; other picks leave both as
    // they were.
    QString copiedPicture;
    quint64 textureId = 0;

private:
    // Runs inside the dialog's open operation, so the records added here are undone along with the
    // dialog's own edits on Cancel. Returns the new material's ID, or 0 for no choice.
    quint64 pick(DLXProject *project)
    {
        if (next == Nothing)
            return 0;
        const TVQRecord material = project->table("Material").newRecord();
        material.setAsBoolean("Editable", true);
        material.setAsInteger("MaterialType", next == ColourMaterial ? 1 : 2);
        project->table("Material").appendRecord(material);
        if (next == TextureMaterial) {
            const TVQRecord texture = project->table("Texture").newRecord();
            texture.setAsString("ImageName", "UserMaterial/brick.png");
            project->table("Texture").appendRecord(texture);
            // The material does not name its texture itself; this record links the two, and the
            // dialog has to follow it to find the texture.
            const TVQRecord map = project->table("TextureMap").newRecord();
            map.setAsUInt64("MaterialID", material.asUInt64("MaterialID"));
            map.setAsUInt64("TextureID", texture.asUInt64("TextureID"));
            project->table("TextureMap").appendRecord(map);
            textureId = texture.asUInt64("TextureID");
            copiedPicture = projectFolderPath(project->projectId()) + "UserMaterial/brick.png";
            // QFile::copy() neither creates folders nor overwrites a file. The folder is made
            // here, and the copy in the second round works because Cancel removed the first one.
            QDir().mkpath(QFileInfo(copiedPicture).path());
            QFile::copy(m_source, copiedPicture);
            // Registers the copy as a file created during the operation; the test expects it to be
            // deleted on Cancel and kept on OK.
            DLXCreatedFiles::note(copiedPicture);
        }
        return material.asUInt64("MaterialID");
    }

    QString m_source;
    DLXSettingDlg::MaterialPicker m_previous;
};

TEST_F(SettingDlgTest, ThePickedMaterialsTextureBecomesTheTypesAndCancelTakesItAll)
{
    const QString picture = m_folder.filePath("brick.png");
    QImage brick(64, 64, QImage::Format_RGB32);
    brick.fill(Qt::red);
    ASSERT_TRUE(brick.save(picture));
    FakeMaterialLibrary library(picture);

    // Type 502 has a single element, so the first match is enough. A value of 0 means no texture.
    const auto edoTexture = [this] {
        return m_window->project()->table("EDO").locate("ElementTypeID", 502).asUInt64("TextureID");
    };
    // Cancel goes first because it leaves the project as it was. After OK the beam would keep its
    // texture, and the checks for 0 in a following round would fail.
    for (bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "OK" : "Cancel");
        DLXSettingDlg dialog(nullptr, m_window->project(), m_context.systemModel());
        dialog.initData();
        const QModelIndex textureCell = typeCell(dialog, "Beam", 3);
        ASSERT_TRUE(textureCell.isValid());
        const QModelIndex viewCell = dialog.colorGrid()->viewIndexOf(textureCell);
        // The cell's editor is a read-only text whose ellipsis runs the material library.
        const auto clickEllipsis = [&] {
            // Opens the editor anew for each pick. A failed ASSERT in here leaves only this
            // lambda, not the test.
            dialog.colorGrid()->edit(viewCell);
            auto *editor = dialog.colorGrid()->findChild<XKQLineButtonEdit *>();
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(editor->findChild<QLineEdit *>()->isReadOnly());
            editor->button()->click();
        };
        // Nothing picked, or a colour material: the type keeps its texture.
        for (auto pick : {FakeMaterialLibrary::Nothing, FakeMaterialLibrary::ColourMaterial}) {
            library.next = pick;
            clickEllipsis();
            EXPECT_EQ(edoTexture(), 0u);
        }
        library.next = FakeMaterialLibrary::TextureMaterial;
        clickEllipsis();
        ASSERT_NE(library.textureId, 0u);
        // The element has the texture before the dialog is answered; OK merely keeps it.
        EXPECT_EQ(edoTexture(), library.textureId);
        const QVariant shown = textureCell.data();
        // Checked before the conversion, since value<QImage>() gives an empty image for another
        // type. The cell shows a strip of 150 by 15, whatever the shape of the 64 by 64 source.
        ASSERT_EQ(shown.userType(), int(QMetaType::QImage));
        EXPECT_EQ(shown.value<QImage>().size(), QSize(150, 15));
        ASSERT_TRUE(QFile::exists(library.copiedPicture));
        if (accepted) {
            dialog.accept();
            EXPECT_EQ(edoTexture(), library.textureId);
            EXPECT_TRUE(QFile::exists(library.copiedPicture));
        } else {
            dialog.reject();
            EXPECT_EQ(edoTexture(), 0u);
            // The undone records named it: the copied picture goes with them.
            EXPECT_FALSE(QFile::exists(library.copiedPicture));
        }
    }
}

TEST_F(SettingDlgTest, TheOperationIsClosedOnEveryWayOut)
{
    const QColor blue(0, 0, 255);
    // Opens the operation and makes one change, so that each way out below has something to keep
    // or undo.
    const auto edit = [&](DLXSettingDlg &dialog) {
        dialog.initData();
        EXPECT_TRUE(m_model.inOperation());
        dialog.setElementTypeValue(m_wall, "SolidColor",
                                   qint64(DLXSettingDlg::elementTypeColor(blue)));
    };
    {
        DLXSettingDlg dialog(nullptr, m_window->project(), m_context.systemModel());
        // The background picture (not painted) bounds the window's size, and the title bar's
        // close button is one frame of its four-frame strip.
        EXPECT_EQ(dialog.maximumSize(), QSize(2000, 1500));
        const QList<DLXPushButton *> titleButtons = dialog.findChildren<DLXPushButton *>();
        // The button is found by its tooltip, as the title bar may hold several of this class.
        const auto closeButton =
            std::find_if(titleButtons.begin(), titleButtons.end(),
                         [](const DLXPushButton *button) { return button->toolTip() == "close"; });
        ASSERT_NE(closeButton, titleButtons.end());
        EXPECT_EQ((*closeButton)->size(), QSize(47, 22));
        edit(dialog);
        dialog.reject();
    }
    // Checked after the block, so the dialog's destructor has run too and must not leave an
    // operation open.
    EXPECT_FALSE(m_model.inOperation());
    EXPECT_EQ(edoColours(501), std::vector<quint32>(2, 0x123456u));
    {
        // Escape ends it as Cancel does (every dialog of the program ends on Escape).
        DLXSettingDlg dialog(nullptr, m_window->project(), m_context.systemModel());
        edit(dialog);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    }
    EXPECT_FALSE(m_model.inOperation());
    EXPECT_EQ(edoColours(501), std::vector<quint32>(2, 0x123456u));
    {
        // Destroyed without an answer (an exception on the way): undone as well.
        DLXSettingDlg dialog(nullptr, m_window->project(), m_context.systemModel());
        edit(dialog);
    }
    EXPECT_FALSE(m_model.inOperation());
    EXPECT_EQ(edoColours(501), std::vector<quint32>(2, 0x123456u));
    {
        DLXSettingDlg dialog(nullptr, m_window->project(), m_context.systemModel());
        edit(dialog);
        dialog.accept();
    }
    EXPECT_FALSE(m_model.inOperation());
    // Only accept() lets the edit survive: blue 0x0000ff with the wall's 50 % transparency as
    // alpha 0x7f.
    EXPECT_EQ(edoColours(501), std::vector<quint32>(2, 0x7f0000ffu));
}

TEST_F(SettingDlgTest, OptionsAreSavedAndOnlyIntervalOrAutoSaveRestartTheTimer)
{
    // The cases depend on their order, as each is compared with the options the one before it
    // saved. The first expects no change, so auto save has to be on at 10 minutes at the start;
    // the second changes only the interval, and the third only switches auto save off.
    const struct
    {
        bool autoSave;
        int interval;
        bool whenClose;
        bool changed;
    } cases[] = {
        {true, 10, true, false}, // only "Auto Save when close"
        {true, 25, true, true},
        {false, 25, true, true},
        {true, 25, false, true},
    };
    for (const auto &c : cases) {
        XKQDialogAnswers answers;
        bool changed = false;
        // Runs in place of the modal loop when showSettingDialog() executes its dialog, and the
        // returned result is what the window then acts on. The cast relies on the settings dialog
        // being the one executed.
        answers.onExec([&](QDialog &dialog) {
            auto &settings = static_cast<DLXSettingDlg &>(dialog);
            settings.autoPromptSaveCheck()->setChecked(c.autoSave);
            settings.intervalSpin()->setValue(c.interval);
            settings.autoSaveWhenCloseCheck()->setChecked(c.whenClose);
            // The interval can be edited only while auto save is on, but its value is saved either
            // way, as the third case checks below.
            EXPECT_EQ(settings.intervalSpin()->isEnabled(), c.autoSave);
            settings.tabs()->setCurrentIndex(1);
            settings.show();
            QCoreApplication::processEvents();
            shelltest::saveScreenshot(&settings, "settings_dialog");
            settings.accept();
            // Read after accept(), which settles the answer, and still inside the handler, where
            // the dialog is at hand.
            changed = settings.autoSaveChanged();
            return settings.result();
        });
        m_window->showSettingDialog();
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(m_window->autoSaveTimer()->isActive(), c.autoSave);
        if (c.autoSave) {
            // The option is in minutes and the timer in milliseconds: 25 becomes 1500000.
            EXPECT_EQ(m_window->autoSaveTimer()->interval(), c.interval * 60000);
        }
        // The options are written to the user's system database.
        EXPECT_TRUE(QFileInfo(DLXAppContext::systemDatabasePath()).isFile());
        const TVQRecord option = m_context.systemModel().findTable("Option", "DB").record(0);
        EXPECT_EQ(option.asInteger("AutoSaveTimeSapce"), c.interval);
        EXPECT_EQ(option.asBoolean("IsAutoSaveWhenCloseProject"), c.whenClose);
    }
}

} // namespace
