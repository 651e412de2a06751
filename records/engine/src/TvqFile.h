// The .TVQ record database file: an XML document whose root holds the model's extended property
// definitions as c:ExtPropDefs (a:Code, a:Value) and the model itself as a zlib-compressed,
// base64-encoded block of the engine's binary model stream.
#pragma once

#include <QString>

#include <functional>

namespace tvqe {

class Model;

namespace tvqfile {

// Written atomically: a failure leaves an existing file whole. progress hears done of total as
// the records are written, packed and stored.
void save(Model &model, const QString &path,
          const std::function<void(int done, int total)> &progress = {});
// Replaces the model's content; a damaged file is refused with TVQException.
void load(Model &model, const QString &path);

} // namespace tvqfile
} // namespace tvqe
