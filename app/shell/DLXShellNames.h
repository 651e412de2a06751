#pragma once

#include <QString>

// Names several of the shell's windows share.
// The project's database.
inline const QString kDatabase = QStringLiteral("DB");
// The settings' texture field.
inline const QString kTextureId = QStringLiteral("TextureID");
// The look of an input's hint text.
inline constexpr char kPlaceholderStyle[] = "font-family:Microsoft YaHei;color:rgb(129,148,170)";
