// Copies a picked texture picture into a folder of the project without ever replacing another
// picture: a picture already there (the very file, or one with the same content) is reused, a
// different one of the same name leaves its name to the new copy's free variant ("wood (2).jpg").
#pragma once

#include <QString>

// The file name the picture has in the folder. Throws XKQException naming the file when the
// source is missing or the copy fails; a failed copy leaves no partial file.
QString copyPictureInto(const QString &source, const QString &folder);
