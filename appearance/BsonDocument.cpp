#include "BsonDocument.h"

#include "BareKeyJsonReader.h"

namespace vmk {

void BsonDocument::parse(const std::string &text)
{
    bson_reinit(&m_document);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return;
    std::size_t failedAt = first;
    // Only an object: the JSON reader would also take a list as a document.
    if (text[first] == '{') {
        bson_error_t error;
        bson_t parsed;
        if (bson_init_from_json(&parsed, text.data(), ssize_t(text.size()), &error)) {
            bson_destroy(&m_document);
            bson_steal(&m_document, &parsed);
            return;
        }
        // The bare-key reader takes every text the strict one does, so it knows where it stops.
        if (ReadBareKeyJson(text, &m_document, &failedAt))
            return;
        bson_reinit(&m_document);
    }
    throw JsonParseError("Failure parsing JSON string near: " + text.substr(failedAt, 10));
}

std::string BsonDocument::toJson() const
{
    std::size_t length = 0;
    char *json = bson_as_relaxed_extended_json(&m_document, &length);
    if (!json)
        return {};
    std::string text(json, length);
    bson_free(json);
    return text;
}

std::string stringMember(const bson_t &document, const char *key)
{
    bson_iter_t iter;
    if (!bson_iter_init_find(&iter, &document, key) || !BSON_ITER_HOLDS_UTF8(&iter))
        return {};
    std::uint32_t length = 0;
    const char *text = bson_iter_utf8(&iter, &length);
    return std::string(text, length);
}

} // namespace vmk
