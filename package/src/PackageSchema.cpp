/*
 * Gives the two SQLite databases of a package their shape: for each one a list of tables and a
 * list of indexes. A statement is one array element made of adjacent literals, so a missing comma
 * would join two statements into one. The column names are spelled out again in the queries of
 * ReadCalls.cpp, so a rename has to be made in both places. Including the header gives these const
 * arrays external linkage; without its extern declarations they would be local to this unit.
 */
#include "PackageSchema.h"

// Both databases are written to new, empty files, so no statement needs "IF NOT EXISTS".
namespace ikat {

// No table declares a primary key or a unique constraint, so the database itself accepts duplicate
// ids and duplicate link rows. Only edo_property has a display_value column beside value;
// element_property has none, and the readers number their columns accordingly.
const char16_t *const kModelTables[] = {
    u"CREATE TABLE [bar]([id] INT64, [bar_num] VARCHAR, [level] INT, [bar_diam] DOUBLE, [expr] "
    u"VARCHAR, [formula] VARCHAR, [length] INT, [count] INT, [count_expr] VARCHAR, [joint] INT, "
    u"[joint_expr] VARCHAR, [wastage] DOUBLE, [is_hoop] BOOL, [params] VARCHAR, [scpj] VARCHAR, "
    u"[amount_info] VARCHAR, [type] INT, [bar_lb] INT, [is_nmbar] BOOL, [unit_weight] DOUBLE, "
    u"[total_weight] DOUBLE, [expr_explain] VARCHAR, [joint_type] INT, [bar_pic_filename] INT64, "
    u"[source_file_id] INT64, [edo_id] INT64)",
    u"CREATE TABLE [cost]([id] INT64, [p_id] INT64, [type] INT, [code] VARCHAR, [name] VARCHAR, "
    u"[unit] VARCHAR, [spec] VARCHAR, [rate] DOUBLE, [coefficient] DOUBLE, [usage] DOUBLE, "
    u"[source_file_id] INT64)",
    u"CREATE TABLE [edo]([id] INT64, [name] VARCHAR, [model_key] VARCHAR, [element_type] INT, "
    u"[source_file_id] INT64, [floor_id] INT64, [p_id] INT64)",
    u"CREATE TABLE [edo_property]([name] VARCHAR, [display_name] VARCHAR, [display_category] "
    u"VARCHAR, [value_type] INT, [value] VARCHAR, [display_value] VARCHAR, [is_display] BOOL, "
    u"[order_num] INT, [edo_id] INT64)",
    u"CREATE TABLE [edo_quantity]([code] VARCHAR, [description] VARCHAR, [quantity] DOUBLE, [unit] "
    u"VARCHAR, [expression] VARCHAR, [quantity_type] INT, [edo_id] INT64)",
    u"CREATE TABLE [element]([id] INT64, [name] VARCHAR, [model_key] VARCHAR, [element_type] INT, "
    u"[source_file_id] INT64, [floor_id] INT64)",
    u"CREATE TABLE [element_property]([name] VARCHAR, [display_name] VARCHAR, [display_category] "
    u"VARCHAR, [value_type] INT, [value] VARCHAR, [is_display] BOOL, [order_num] INT, [ele_id] "
    u"INT64)",
    u"CREATE TABLE \"extension_data\"([entity_id] INT64, [key] VARCHAR, [value] VARCHAR)",
    u"CREATE TABLE [rel_element_cost]([element_id] INT64, [cost_id] INT64, [qty_expr] VARCHAR)",
    u"CREATE TABLE [rel_element_edo]([element_id] INT64, [edo_id] INT64)",
    nullptr,
};
// These cover edo, edo_property and edo_quantity only. CREATE INDEX fails on a missing table, so
// the list has to run after kModelTables.
const char16_t *const kModelIndexes[] = {
    u"CREATE INDEX [index_edo_id] ON [edo]([id])",
    u"CREATE INDEX [index_edo_property_edo_id] ON [edo_property]([edo_id])",
    u"CREATE INDEX [index_edo_property_is_display] ON [edo_property]([is_display])",
    u"CREATE INDEX [index_edo_property_value] ON [edo_property]([value])",
    u"CREATE INDEX [index_edo_property_name] ON [edo_property]([name])",
    u"CREATE INDEX [index_edo_quantity_edo_id] ON [edo_quantity]([edo_id])",
    nullptr,
};
// kat_info and viewpoint have no entry in the query table of ReadCalls.cpp, so no iterator reads
// them; the other tables here each have one.
const char16_t *const kInfoTables[] = {
    u"CREATE TABLE [element_type]([id] INT, [trade_id] INT, [name] VARCHAR, [display_name] "
    u"VARCHAR, [category] VARCHAR)",
    u"CREATE TABLE [file]([id] INTEGER, [name] VARCHAR)",
    u"CREATE TABLE [file_floor_trade]([file_id] INT64, [floor_id] INT64, [trade] INT)",
    u"CREATE TABLE [floor]([id] INT64, [group_id] INT64, [name] VARCHAR, [arch_elev] DOUBLE, "
    u"[struct_elev] DOUBLE, [height] DOUBLE, [is_first] BOOL, [floor_index] INT, [source_file_id] "
    u"INT64)",
    u"CREATE TABLE [floor_group]([id] INT64, [name] VARCHAR, [p_id] INT64, [source_file_id] INT64)",
    u"CREATE TABLE [kat_info]([current_version] INTEGER)",
    u"CREATE TABLE [trade]([id] INT, [name] VARCHAR, [display_name] VARCHAR)",
    u"CREATE TABLE [viewpoint]([id] TEXT, [name] TEXT, [isNew] TEXT, [createTime] TEXT, [vpDate] "
    u"BLOB, [previewImage] BLOB, [redLine] BLOB, [tag] INT)",
    nullptr,
};
// These need the kInfoTables in place first. index_floor_id is an ordinary index, so it does not
// keep floor ids unique.
const char16_t *const kInfoIndexes[] = {
    u"CREATE INDEX [index_floor_group_id] ON [floor]([group_id])",
    u"CREATE INDEX [index_floor_id] ON [floor]([id])",
    u"CREATE INDEX [index_viewpoint_id] ON [viewpoint]([id])",
    u"CREATE INDEX [index_element_type_id] ON [element_type]([id])",
    u"CREATE INDEX [index_file_floor_trade_floor_id] ON [file_floor_trade]([floor_id])",
    u"CREATE INDEX [index_file_floor_trade_trade] ON [file_floor_trade]([trade])",
    nullptr,
};
} // namespace ikat
