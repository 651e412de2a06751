// The IFC system matching dialog: unknown systems dragged onto installation specialties; Ok keeps
// the project's own system records and adds or moves only what was dragged.
#include "DLXIfcSystemSetting.h"
#include "DLXIntaker.h"
#include "ImportTestSupport.h"

#include <QLabel>
#include <QMimeData>
#include <QStackedWidget>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <memory>

using namespace importtest;

namespace {

// Drives the matching dialog through its slots and item models instead of a mouse, then checks the
// project's System table as lines of text. Each test starts from two stored systems, and their
// unique ids later show whether a record was kept or replaced. A drag is replayed as a drop on one
// model followed by a removal from the other, so the order of drags decides which row comes next.
class SystemSettingTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        m_supply = addSystem("Supply", 7, "kept remark");
        m_other = addSystem("Other", 3, "outside");
        // No plug-in at that path: the file adds no names of its own.
        m_intaker = std::make_unique<DLXIntaker>(QStringLiteral("/nonexistent/Intaker.so"));
    }

    TVQRecord addSystem(const QString &name, quint64 specialty, const QString &remark)
    {
        const TVQTable systems = table("System");
        const TVQRecord record = systems.newRecord();
        record.setAsString("Name", name);
        record.setAsUInt64("SpecialtyID", specialty);
        record.setAsText("Remark", remark);
        systems.appendRecord(record);
        return record;
    }

    // Searches top-level rows only, by the id each carries in its first user role after
    // Qt::UserRole. An unknown id yields an invalid index, which a model takes as its root.
    QModelIndex specialtyIndex(const DLXIfcSystemSetting &dialog, quint64 id) const
    {
        QStandardItemModel *model = dialog.specialtyModel();
        for (int i = 0; i < model->rowCount(); ++i) {
            if (model->item(i)->data(Qt::UserRole + 1).toULongLong() == id)
                return model->index(i, 0);
        }
        return {};
    }

    // What a drag of the source row onto the specialty does: the drop, then the move's removal.
    bool drag(QStandardItemModel *from, const QModelIndex &source, const QModelIndex &target,
              QStandardItemModel *to)
    {
        // mimeData() hands ownership to the caller, hence the unique_ptr.
        std::unique_ptr<QMimeData> data(from->mimeData({source}));
        // A view checks the drop flag before it drops; calling dropMimeData() directly skips that,
        // so it is checked here. Row and column -1 mean onto the target itself, not between its
        // children.
        if (!(to->flags(target) & Qt::ItemIsDropEnabled) ||
            !to->dropMimeData(data.get(), Qt::MoveAction, -1, -1, target))
            return false;
        // Reached only after a successful drop, so a refused drag leaves its source row in place.
        return from->removeRow(source.row(), source.parent());
    }

    QStringList systems() const
    {
        QStringList rows;
        const TVQTable table_ = table("System");
        for (int i = 0; i < table_.recordCount(); ++i) {
            const TVQRecord r = table_.recordAt(i);
            // One row reads like "Supply:9:kept remark:supply-id". The last part compares unique
            // ids, so a system deleted and added again under its old name would show as "new".
            rows << QString("%1:%2:%3:%4")
                        .arg(r.asString("Name"))
                        .arg(r.asUInt64("SpecialtyID"))
                        .arg(r.asString("Remark"))
                        .arg(r.uniqueId() == m_supply.uniqueId()  ? "supply-id"
                             : r.uniqueId() == m_other.uniqueId() ? "other-id"
                                                                  : "new");
        }
        return rows;
    }

    XKQMessageBoxRecorder m_boxes;
    std::unique_ptr<DLXIntaker> m_intaker;
    TVQRecord m_supply;
    TVQRecord m_other;
};

TEST_F(SystemSettingTest, OkAddsDraggedSystemsAndMovesKnownOnesKeepingTheirRecords)
{
    DLXIfcSystemSetting dialog(IntakerFileRevit, "duplex.ifc", m_project.get(),
                               {"Supply", "Exhaust", "Return", "Exhaust"}, *m_intaker);
    dialog.slotContinue();
    ASSERT_EQ(dialog.pages()->currentIndex(), 1);
    QStandardItemModel *unmatched = dialog.unmatchedModel();
    QStandardItemModel *specialties = dialog.specialtyModel();
    // A name carried twice shows once; a known one not at all.
    ASSERT_EQ(unmatched->rowCount(), 2);
    EXPECT_EQ(unmatched->item(0)->text(), "Exhaust");
    EXPECT_EQ(unmatched->item(1)->text(), "Return");
    EXPECT_EQ(specialties->rowCount(), 6);

    // Counted first, so that only the box raised by this Ok is measured.
    const int shown = m_boxes.requests().size();
    dialog.slotOk();
    ASSERT_EQ(m_boxes.requests().size(), shown + 1);
    EXPECT_EQ(m_boxes.requests().last().text, "Not all system are matched.");
    EXPECT_EQ(dialog.result(), 0);

    // Removing Exhaust shifts Return up to row 0, which is why the later drags take row 0 again.
    ASSERT_TRUE(drag(unmatched, unmatched->index(0, 0), specialtyIndex(dialog, 6), specialties));
    // Nothing lands on a system: only specialties take drops.
    const QModelIndex supply = specialties->index(0, 0, specialtyIndex(dialog, 7));
    EXPECT_FALSE(drag(unmatched, unmatched->index(0, 0), supply, specialties));
    EXPECT_FALSE(drag(unmatched, unmatched->index(0, 0), QModelIndex(), specialties));
    ASSERT_TRUE(drag(unmatched, unmatched->index(0, 0), specialtyIndex(dialog, 8), specialties));
    // A move within one model: Supply leaves specialty 7 for 9.
    ASSERT_TRUE(drag(specialties, specialties->index(0, 0, specialtyIndex(dialog, 7)),
                     specialtyIndex(dialog, 9), specialties));
    savePicture(&dialog, "ifc-system-setting");

    dialog.slotOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Supply changes only its specialty, from 7 to 9, and keeps id and remark. The new records
    // follow the old ones, with an empty remark between the last two colons.
    EXPECT_EQ(systems(), QStringList({"Supply:9:kept remark:supply-id", "Other:3:outside:other-id",
                                      "Exhaust:6::new", "Return:8::new"}));
}

// The second page's labels carry the form's object names, as style sheets address them.
TEST_F(SystemSettingTest, TheMatchingPageNamesItsLabels)
{
    DLXIfcSystemSetting dialog(IntakerFileRevit, "x.ifc", m_project.get(), {}, *m_intaker);
    const std::pair<const char *, const char *> labels[] = {
        {"label_2", "Unmatched system"}, {"label_3", "Specialty"}, {"label_4", ">>"}};
    for (const auto &[name, text] : labels) {
        const auto *label = dialog.findChild<QLabel *>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QLatin1String(text));
    }
}

TEST_F(SystemSettingTest, ResultsOfTheButtons)
{
    const QStringList before = systems();
    const struct
    {
        int mode;
        void (DLXIfcSystemSetting::*slot)();
        int result;
    } cases[] = {{IntakerFileTekla, &DLXIfcSystemSetting::slotContinue, 1},
                 {IntakerFileRevit, &DLXIfcSystemSetting::slotSkip, 2},
                 {IntakerFileRevit, &DLXIfcSystemSetting::slotCancel, 0}};
    // A fresh dialog for each case, so no result carries over. Continue closes the Tekla dialog
    // with 1, whereas for Revit it leads to the matching page.
    for (const auto &entry : cases) {
        DLXIfcSystemSetting dialog(entry.mode, "x.ifc", m_project.get(), {"New"}, *m_intaker);
        (dialog.*entry.slot)();
        EXPECT_EQ(dialog.result(), entry.result);
    }
    // None of these three endings writes to the System table, though "New" is unknown to the
    // project.
    EXPECT_EQ(systems(), before);
}

} // namespace
