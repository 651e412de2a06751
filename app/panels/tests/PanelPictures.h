// The panels' pictures: what a user sees, saved under the build's pictures folder.
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace panelstest {

// Shows and lays out the widget, saves its picture as build/pictures/<name> and returns it.
QImage savePicture(QWidget *widget, const QString &name);

} // namespace panelstest
