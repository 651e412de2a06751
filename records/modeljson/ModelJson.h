// A reviewable JSON description of a record model (schemas, extended properties, records) and
// its conversion to and from an engine model.
#pragma once

#include "TVQEngineApi.h"
#include "TVQModel.h"

#include <QJsonObject>

namespace modeljson {

// The model as JSON; properties at their defaults are left out.
QJsonObject toJson(const TVQModel &model);

// A new model in operating mode built from the JSON; throws TVQException with the path of the
// offending element when the description is not valid.
TVQModel fromJson(const TVQEngineApi &engine, const QJsonObject &json);

} // namespace modeljson
