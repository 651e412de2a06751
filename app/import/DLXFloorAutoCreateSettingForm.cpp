/*
 * Collects the numbers for creating a building's floors and hands them out as one settings object.
 * The constructor lays out three groups of fields and then proposes number ranges that fit the
 * floor counts it was given. OK checks the input first: a problem is shown and the dialog stays
 * open, otherwise the values are copied into m_settings and the dialog is accepted. Cancelling
 * stores nothing.
 */
#include "DLXFloorAutoCreateSettingForm.h"

#include "DLXFloorNumberText.h"
#include "XKQMessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kLargestFloorNumber = 10000;

QLineEdit *numberEdit(QWidget *parent)
{
    // Starting at 0 makes an untouched field a valid number, so the form can be accepted without
    // typing into each field.
    return new QLineEdit(QStringLiteral("0"), parent);
}

// Label, field, label, field, label, field in one grid row.
QGroupBox *fieldGroup(const QString &title, const QList<QPair<QString, QWidget *>> &fields,
                      QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(group);
    int column = 0;
    for (const auto &field : fields) {
        auto *label = new QLabel(field.first, group);
        label->setBuddy(field.second);
        field.second->setParent(group);
        grid->addWidget(label, 0, column++);
        grid->addWidget(field.second, 0, column++);
    }
    return group;
}

} // namespace

DLXFloorAutoCreateSettingForm::DLXFloorAutoCreateSettingForm(int groundFloorCount,
                                                             int undergroundFloorCount)
    : m_groundFloorCount(groundFloorCount)
    , m_undergroundFloorCount(undergroundFloorCount)
    , m_firstFloorHeight(numberEdit(this))
    , m_firstBuildingHeight(numberEdit(this))
    , m_firstFloorStructureHeight(numberEdit(this))
    , m_overGroundHeight(numberEdit(this))
    , m_overGroundStart(new QSpinBox(this))
    , m_overGroundEnd(new QSpinBox(this))
    , m_underGroundHeight(numberEdit(this))
    , m_underGroundStart(new QSpinBox(this))
    , m_underGroundEnd(new QSpinBox(this))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("autoCreateFloor"));
    resize(300, 200);
    // A spin box ends at 99 by default and setValue clamps to the range, so the limit has to be
    // raised before applyDefaults runs: a building with 120 floors would otherwise show 99.
    m_overGroundEnd->setMaximum(kLargestFloorNumber);
    m_underGroundStart->setMaximum(kLargestFloorNumber);

    auto *groups = new QGridLayout;
    groups->addWidget(fieldGroup(tr("FirstFloor"),
                                 {{tr("FirstFloorHeight"), m_firstFloorHeight},
                                  {tr("FirstBuildingHeight"), m_firstBuildingHeight},
                                  {tr("FirstFloorStructureHeight"), m_firstFloorStructureHeight}},
                                 this),
                      0, 0);
    groups->addWidget(fieldGroup(tr("OverGround"),
                                 {{tr("OverGroundHeight"), m_overGroundHeight},
                                  {tr("OverGroundStart"), m_overGroundStart},
                                  {tr("OverGroundEnd"), m_overGroundEnd}},
                                 this),
                      1, 0);
    groups->addWidget(fieldGroup(tr("UnderGround"),
                                 {{tr("UnderGroundHeight"), m_underGroundHeight},
                                  {tr("UnderGroundStart"), m_underGroundStart},
                                  {tr("UnderGroundEnd"), m_underGroundEnd}},
                                 this),
                      2, 0);

    auto *ok = new QPushButton(tr("btnOk"), this);
    auto *cancel = new QPushButton(tr("btnCancel"), this);
    connect(ok, &QPushButton::clicked, this, &DLXFloorAutoCreateSettingForm::doOk);
    connect(cancel, &QPushButton::clicked, this, &DLXFloorAutoCreateSettingForm::doCancel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    applyDefaults();
}

// Proposes ranges from the two floor counts. The ground count includes the first floor, which has
// fields of its own, so the floors above it start at 2: a count of 5 gives 2 to 5, and a count of
// 1 gives 0 to 0, meaning no such floors. Underground floors start at 1, so a count of 2 gives 1
// to 2.
void DLXFloorAutoCreateSettingForm::applyDefaults()
{
    const bool floorsAbove = m_groundFloorCount > 1;
    m_overGroundStart->setValue(floorsAbove ? 2 : 0);
    m_overGroundEnd->setValue(floorsAbove ? m_groundFloorCount : 0);
    m_underGroundStart->setValue(m_undergroundFloorCount != 0 ? 1 : 0);
    m_underGroundEnd->setValue(m_undergroundFloorCount);
}

QString DLXFloorAutoCreateSettingForm::validate() const
{
    // Heights must be finite and not negative; 0 passes. The text is tested before it is
    // converted, so the comparison works on a real number.
    const auto height = [](const QLineEdit *edit) -> QString {
        if (!isFiniteFloatText(edit->text()))
            return tr("MustBeNumber");
        return strToFloat(edit->text()) < 0.0 ? tr("MustBeNumberOverZero") : QString();
    };
    // An elevation may lie below zero, so its sign is not checked.
    const auto elevation = [](const QLineEdit *edit) {
        return isFiniteFloatText(edit->text()) ? QString() : tr("MustBeNumber");
    };
    for (const QString &problem : {height(m_firstFloorHeight), elevation(m_firstBuildingHeight),
                                   elevation(m_firstFloorStructureHeight),
                                   height(m_overGroundHeight), height(m_underGroundHeight)}) {
        if (!problem.isEmpty())
            return problem;
    }
    // Both ranges include their ends, so equal numbers pass: 3 to 3 is a single floor, and the
    // default 0 to 0 must pass too.
    if (m_overGroundEnd->value() < m_overGroundStart->value() ||
        m_underGroundEnd->value() < m_underGroundStart->value())
        return tr("EndMustBeLargeThenStart");
    return QString();
}

void DLXFloorAutoCreateSettingForm::storeSettings()
{
    m_settings.FirstFloorHeight = m_firstFloorHeight->text().toDouble();
    m_settings.FirstBuildingHeight = m_firstBuildingHeight->text().toDouble();
    m_settings.FirstFloorStructureHeight = m_firstFloorStructureHeight->text().toDouble();
    m_settings.OverGroundHeight = m_overGroundHeight->text().toDouble();
    m_settings.OverGroundStart = m_overGroundStart->value();
    m_settings.OverGroundEnd = m_overGroundEnd->value();
    m_settings.UnderGroundHeight = m_underGroundHeight->text().toDouble();
    m_settings.UnderGroundStart = m_underGroundStart->value();
    m_settings.UnderGroundEnd = m_underGroundEnd->value();
}

void DLXFloorAutoCreateSettingForm::doOk()
{
    const QString problem = validate();
    if (!problem.isEmpty()) {
        showPrompt(problem);
        return;
    }
    // Stored before accept, so whoever reacts to the acceptance already reads the new values from
    // settings().
    storeSettings();
    accept();
}

void DLXFloorAutoCreateSettingForm::doCancel()
{
    reject();
}
