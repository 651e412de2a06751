// What the element information panel hands the quantity windows and widgets: the detail values
// of the selected EDOs (and of their child EDOs) by EDO id, and the detail filters.
#pragma once

#include <QMultiHash>
#include <QString>

#include <map>
#include <optional>
#include <vector>

class DLXEdoDetailInfo;

// The detail values of one EDO, owned by whoever filled the map.
using EdoDetailList = std::vector<DLXEdoDetailInfo *>;
// Ordered by EDO id.
using EdoDetailMap = std::map<quint64, EdoDetailList>;

// The detail filters by their keys; a filter that is not set filters nothing.
struct EdoDetailFilter
{
    // "BarCode": rebar-detail column ("bar_lb", "level_name", "bar_diam", "joint_type") to the
    // value texts it accepts.
    std::optional<QMultiHash<QString, QString>> barCode;
    // "QuantityCode": EDO id to the quantity codes it accepts.
    std::optional<QMultiHash<quint64, QString>> quantityCode;
};

// The rebar specialty: its EDOs carry rebar details, every other specialty's quantities.
constexpr int kRebarSpecialtyId = 2;
