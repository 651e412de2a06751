// Any bytes as an appearance document: parsed (strict or bare-key JSON), read into a property
// set and bound as an instance of the built-in "Simple" template. Values of the wrong kind
// raise the library's documented cast errors; anything else must not happen.
#include <BsonDocument.h>
#include <CAppearanceLibraryManager.h>

#include <boost/any.hpp>
#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class Binder : public vmk::CAppearanceLibraryManager
{
public:
    Binder() { AddTemplate(vmk::CAppearanceTemplate::CreateSimpleTemplate()); }
    void bind(const bson_t &object) const
    {
        if (auto instance = LoadAppearanceFromJson(object)) {
            bson_t out = BSON_INITIALIZER;
            ToJson(*instance, &out);
            bson_destroy(&out);
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const Binder binder;
    vmk::BsonDocument document;
    try {
        document.parse(std::string(reinterpret_cast<const char *>(data), size));
    } catch (const vmk::JsonParseError &) {
        return 0;
    }
    document.toJson();
    vmk::CPropertySet set;
    set.FromJson(*document.get());
    try {
        binder.bind(*document.get());
    } catch (const boost::bad_any_cast &) {
    } catch (const boost::bad_lexical_cast &) {
    }
    return 0;
}
