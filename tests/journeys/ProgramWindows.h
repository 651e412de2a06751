// What every journey knows of the built program's windows: their titles (the program shows its
// Chinese texts), the places of its buttons in the main window's layout (which fills the
// 1600x1000 screen), and how long a window may take to react.
#pragma once

#include "JourneyDriver.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

namespace journey {

using namespace std::chrono_literals;

// Window titles.
inline const QString kMainWindow = QStringLiteral("^Corvane Loftwise");
inline const QString kOpenModelFile = QStringLiteral("^打开模型文件$");
inline const QString kSystemMatching = QStringLiteral("^补充系统匹配$");
inline const QString kBuildingMatching = QStringLiteral("^添加模型$");
inline const QString kSaveProject = QStringLiteral("^保存$");
inline const QString kConfirm = QStringLiteral("^确认$");

// The title bar's project buttons.
inline const QPoint kSaveButton(131, 14);
inline const QPoint kCloseProjectButton(180, 14);
// The start page's buttons at its top left.
inline const QRect kStartPageButtons(10, 28, 240, 30);
inline const QPoint kNewProjectButton(67, 43);
// The model browser's tool bar: "Import Model", then "Delete Model".
inline const QPoint kImportModelButton(52, 44);
inline const QPoint kDeleteModelButton(161, 44);
// The 3D view, without its navigation bar at the right and its axis cross at the bottom left.
inline const QRect kViewArea(320, 70, 1210, 830);

// How long a window may take to react to an input; an import converts and draws a model.
constexpr JourneyDriver::Bound kReaction = 20s;
constexpr JourneyDriver::Bound kStart = 60s;
constexpr JourneyDriver::Bound kImport = 240s;

// "Suite.Test" of the running test, which names its folder of pictures.
inline QString currentTestName()
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("%1.%2").arg(QLatin1String(info->test_suite_name()),
                                       QLatin1String(info->name()));
}

} // namespace journey
