// Pictures of what users see, in the program's Chinese texts: the quantity tabs as the element
// information panel hosts them, the rebar tab in each of its sum types, and the two quantity
// windows with a search in force.
#include "DLXBarQuantityWidget.h"
#include "DLXEDOBarQuantityWnd.h"
#include "DLXEDOElementQuantityWnd.h"
#include "DLXEdoBarDetail.h"
#include "DLXModelElementQuantityWidget.h"
#include "QuantityTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace quantitytest;

namespace {

// The program's Chinese texts, as a default installation shows them.
class ChineseTexts
{
public:
    ChineseTexts()
    {
        if (m_translator.load(QStringLiteral(LOFTWISE_PROGRAM_DIR "/loftwise_zh.qm")))
            QApplication::installTranslator(&m_translator);
    }
    ~ChineseTexts() { QApplication::removeTranslator(&m_translator); }

private:
    QTranslator m_translator;
};

void addSelection(TestProject &p)
{
    p.addEdo(1, kWall, kFirstFloor);
    p.addEdo(2, kBeam, kSecondFloor);
    p.addEdo(3, kPipe, kFirstFloor);
    p.addEdo(4, kRebarWall, kFirstFloor);
    p.addEdo(5, kRebarBeam, kSecondFloor);
    p.load();
    p.quantity(1, "体积", 12.48);
    p.quantity(1, "模板面积", 61.2, "m2");
    p.quantity(2, "体积", 3.6);
    p.quantity(3, "长度", 18.25, "m");
    struct Bar
    {
        quint64 edo;
        double diameter, weight;
        int level, joints, barLb, jointType;
        const char *levelName;
    };
    const Bar bars[] = {
        {4, 12, 352.814, 3, 12, 0, 0, "HRB400"}, {4, 8, 96.12, 3, 0, 1, 0, "HRB400"},
        {4, 6.5, 14.5, 1, 0, 1, 0, "HPB300"},    {5, 25, 812.3, 3, 6, 0, 4, "HRB400"},
        {5, 12, 120.05, 3, 4, 0, 0, "HRB400"},   {5, 8, 40.2, 3, 0, 1, 0, "HRB400"},
    };
    for (const Bar &b : bars) {
        DLXEdoBarDetail &bar = p.bar(b.edo, b.diameter, b.weight, b.joints);
        bar.m_level = b.level;
        bar.m_levelName = QString::fromLatin1(b.levelName);
        bar.m_barLb = b.barLb;
        bar.m_jointType = b.jointType;
    }
}

} // namespace

TEST(QuantityPictures, PanelTabsAndRebarSumTypes)
{
    ChineseTexts chinese;
    FreshProject project;
    addSelection(project);

    // The panel's order: the element tab, then the rebar tab, both at sum type 0 without tool
    // bars; the project first, then the details.
    QTabWidget panel;
    auto *elements = new DLXModelElementQuantityWidget(&panel);
    elements->setSumType(0, false);
    panel.addTab(elements, QApplication::translate("DLXEdoInfoTab", "ElementQuantity"));
    auto *rebar = new DLXBarQuantityWidget(&panel);
    rebar->setSumType(0, false);
    panel.addTab(rebar, QApplication::translate("DLXEdoInfoTab", "BarQuantity"));
    for (DLXModelMeterageBaseWidget *tab : {static_cast<DLXModelMeterageBaseWidget *>(elements),
                                            static_cast<DLXModelMeterageBaseWidget *>(rebar)}) {
        tab->setProject(project.project());
        tab->projectChanged();
    }
    elements->calcQuantity(project.details(), {});
    rebar->calcQuantity(project.details(), {});
    panel.resize(900, 260);
    panel.setCurrentIndex(0);
    savePicture(&panel, QStringLiteral("quantities_panel_element_tab"));
    panel.setCurrentIndex(1);
    savePicture(&panel, QStringLiteral("quantities_panel_rebar_tab"));

    DLXBarQuantityWidget sums;
    sums.setProject(project.project());
    sums.projectChanged();
    sums.calcQuantity(project.details(), {});
    sums.resize(900, 260);
    const char *const names[] = {"diam", "level", "segment_diam", "floor_diam"};
    for (int sumType = 0; sumType < 4; ++sumType) {
        sums.setSumType(sumType, true);
        savePicture(&sums, QStringLiteral("quantities_rebar_sum_%1").arg(names[sumType]));
    }
    // The last sheet as a workbook beside the pictures, for a look in a spreadsheet program.
    const ExportRun run = runExport([&sums] { sums.onExportExcel(); },
                                    picturesFolder() + "/quantities_rebar_floor_diam.xlsx");
    EXPECT_EQ(run.messages.size(), 1);
}

TEST(QuantityPictures, WindowsWithASearchInForce)
{
    ChineseTexts chinese;
    FreshProject project;
    addSelection(project);

    DLXEDOBarQuantityWnd rebar;
    rebar.setProject(project.project());
    rebar.loadBarDetails(project.details());
    rebar.filterEdit()->setText(QStringLiteral("绑扎"));
    rebar.onFilter();
    rebar.resize(760, 260);
    savePicture(&rebar, QStringLiteral("quantities_rebar_window_filtered"));

    DLXEDOElementQuantityWnd elements;
    elements.setProject(project.project());
    elements.loadQuantities(project.details());
    elements.filterEdit()->setText(QStringLiteral("体积"));
    elements.onFilter();
    elements.resize(600, 300);
    savePicture(&elements, QStringLiteral("quantities_element_window_filtered"));
}
