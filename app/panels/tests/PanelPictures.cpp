/*
 * Grabs a widget as an image and saves it; a failed save fails the test, yet the image is still
 * returned.
 */
#include "PanelPictures.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace panelstest {

QImage savePicture(QWidget *widget, const QString &name)
{
    widget->show();
    // Lets pending layout events run first.
    QApplication::processEvents();
    const QImage image = widget->grab().toImage();
    const QString folder = QStringLiteral(LOFTWISE_PROGRAM_DIR "/../pictures");
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name)) << name.toStdString();
    return image;
}

} // namespace panelstest
