// The program's titled message boxes, over the active window, through the message box seam.
#pragma once

#include "DLXAppConfig.h"

#include <QMessageBox>
#include <QString>

void showInformationMessage(const QString &text);
// An information box titled as given, for the boxes whose title is not the translated
// "Information".
void showInformationBox(const QString &title, const QString &text);
void showWarningMessage(const QString &text);
void showErrorMessage(const QString &text);
// A failure the open project outlives (a data server that does not answer): a warning that
// adds that the project's edits are kept until a save succeeds.
void showEditsKeptWarning(const QString &text);
// The About entries' box: "Version:" and the configuration's version, over the given window.
void showAboutMessage(QWidget *parent, const DLXAppConfig &config = DLXAppConfig::instance());
// A question titled "Confirm" with the given buttons and no default. A box closed without one of
// its buttons answers No.
QMessageBox::StandardButton askQuestion(const QString &text, QMessageBox::StandardButtons buttons);
