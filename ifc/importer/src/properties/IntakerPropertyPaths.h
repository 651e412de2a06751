// Property paths of the Revit MEP exports that name an object's system (UTF-8).
#pragma once

namespace IntakerPropertyPaths {

inline constexpr const char *kSystemType = "机械.系统类型";
inline constexpr const char *kSystemName = "机械.系统名称";
inline constexpr const char *kComment = "标识数据.注释";
inline constexpr const char *kMechanical = "机械";

} // namespace IntakerPropertyPaths
