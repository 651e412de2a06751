/*
 * Builds a menu of grouped modules and reports when the user switches between them. The
 * constructor creates every entry hidden and in its final order; showGroup and addModule later
 * reveal and caption entries, so the order of those calls does not affect the layout. Modules must
 * be registered before addModule, which looks up the registry position and keeps it. A click runs
 * onActiveMoudle, which moves the check mark and then emits the old and new positions.
 */
#include "DLXNavigateMenu.h"

#include "DLXAppPaths.h"
#include "DLXModuleRegistry.h"
#include "DLXShellPictures.h"

#include <QAction>
#include <QFont>

namespace {

struct NavigationGroup
{
    const char *code;
    std::vector<const char *> modules;
};

// The order here is the order in the menu. A module code must match its registry code exactly, or
// addModule leaves the entry hidden.
const std::vector<NavigationGroup> &navigationGroups()
{
    static const std::vector<NavigationGroup> groups = {
        {"BasicData", {"ProjectInfo", "ChangeInfo"}},
        {"ModelManage", {"ModelFile", "SegmentDefine", "ModelBrowser"}},
        {"Schedule", {"ScheduleRelate", "ScheduleAnalysis", "PlanSimulation", "Drawing"}},
        {"Business", {"BudgetFile", "LinkBill", "ContractRelate", "ModelMeterage"}},
        {"Collision", {"CollisionCheck"}},
    };
    return groups;
}

// Group entries are disabled headings.
void styleGroupAction(QAction *action)
{
    QFont font = action->font();
    font.setWeight(99);
    font.setUnderline(true);
    font.setPointSize(12);
    action->setFont(font);
    action->setEnabled(false);
    action->setIcon(QIcon(shellPicture(applicationResourcePath(QStringLiteral("UnClock.png")))));
}

} // namespace

DLXNavigateMenu::DLXNavigateMenu(QWidget *parent)
    : QMenu(parent)
    , m_current(QStringLiteral("ProjectInfo"))
{
    const auto &groups = navigationGroups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const QString groupCode = QLatin1String(groups[g].code);
        auto *group = new QAction(this);
        styleGroupAction(group);
        group->setVisible(false);
        addAction(group);
        m_groups.insert(groupCode, group);
        for (const char *module : groups[g].modules) {
            auto *action = new QAction(this);
            // The code rides on the action: captions need not be unique.
            action->setData(QLatin1String(module));
            action->setVisible(false);
            addAction(action);
            m_modules.insert(QLatin1String(module), action);
        }
        // Separators go between groups only. QMenu by default collapses neighbouring ones, so
        // hidden groups leave no stack of lines.
        if (g + 1 < groups.size())
            addSeparator();
    }
    setAutoFillBackground(true);
    setFixedWidth(120);
}

void DLXNavigateMenu::showGroup(const QString &code, const QString &caption)
{
    if (QAction *group = m_groups.value(code)) {
        group->setVisible(true);
        group->setText(caption);
    }
}

void DLXNavigateMenu::addModule(const QString &code, const QString &caption)
{
    QAction *action = m_modules.value(code);
    const int index = moduleRegistryIndex(code);
    if (!action || index < 0)
        return;
    action->setVisible(true);
    action->setText(caption);
    action->setCheckable(true);
    m_indices.insert(code, index);
    // The unique connection keeps a repeated addModule for one code from connecting the slot
    // twice.
    connect(action, &QAction::triggered, this, &DLXNavigateMenu::onActiveMoudle,
            Qt::UniqueConnection);
}

void DLXNavigateMenu::setCurrentModule(const QString &code)
{
    // Unchecking comes first so that the mark survives when the code is already the current one. A
    // code without an entry still becomes current, with no mark shown.
    if (QAction *current = m_modules.value(m_current))
        current->setChecked(false);
    if (QAction *next = m_modules.value(code))
        next->setChecked(true);
    m_current = code;
}

void DLXNavigateMenu::onActiveMoudle()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const QString chosen = action->data().toString();
    // A checkable action toggles before it emits triggered, so clicking the current module has
    // just cleared its mark; it is put back and nothing is emitted.
    if (chosen == m_current) {
        action->setChecked(true);
        return;
    }
    // Read before setCurrentModule overwrites m_current. A module that was not added counts as
    // position 0, so choosing the module at 4 then emits 0 and 4.
    const int previous = m_indices.value(m_current, 0);
    const int next = m_indices.value(chosen, 0);
    setCurrentModule(chosen);
    emit ActiveModuleChanged(previous, next);
}
