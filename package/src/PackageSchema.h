#pragma once

// The statements that create the tables and indexes of model.db and info.db, in creation
// order; each list ends with a null pointer.
namespace ikat {

extern const char16_t *const kModelTables[];
extern const char16_t *const kModelIndexes[];
extern const char16_t *const kInfoTables[];
extern const char16_t *const kInfoIndexes[];

} // namespace ikat
