// The shell's pictures: drawn by us (tools/shellpictures), kept in app/shell/pictures and
// compiled into the program as one resource bundle under the paths the program opens them by.
#pragma once

#include <QPixmap>
#include <QString>

// Registers the bundle with Qt; start-up calls it, and so does every reader below, so that a
// test that builds a window alone finds the pictures too.
void registerShellPictures();

// The picture at the path (a resource path of the bundle, or a file); a picture that does not
// load is reported and answered as a transparent 16 x 16 picture.
QPixmap shellPicture(const QString &path);
// The size of that picture, read from its header alone (a large picture is not decoded for it).
QSize shellPictureSize(const QString &path);
// A skin's picture (a file, or the default skin's resource path); a picture that does not load
// is reported and answered empty, so nothing is drawn for it.
QPixmap skinPicture(const QString &path);

// "微软雅黑" and "Microsoft YaHei" are drawn with WenQuanYi Micro Hei, else DejaVu Sans.
void installShellFontSubstitutions();
