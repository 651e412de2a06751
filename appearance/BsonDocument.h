#pragma once

#include "MatterbankGlobal.h"

#include <bson/bson.h>

#include <stdexcept>
#include <string>

namespace vmk {

// A text that is not one JSON object: "Failure parsing JSON string near: " and up to ten
// characters of the text where reading stopped.
class MATTERBANK_EXPORT JsonParseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An owned BSON document: keys in stored order, repeated keys kept.
class MATTERBANK_EXPORT BsonDocument
{
public:
    BsonDocument() { bson_init(&m_document); }
    ~BsonDocument() { bson_destroy(&m_document); }
    BsonDocument(const BsonDocument &) = delete;
    BsonDocument &operator=(const BsonDocument &) = delete;

    bson_t *get() { return &m_document; }
    const bson_t *get() const { return &m_document; }
    bool isEmpty() const { return bson_count_keys(&m_document) == 0; }

    // Reads one JSON object, strict or in the old written form with bare keys; an empty or
    // blank text reads as an empty object. Any other text raises JsonParseError and leaves the
    // document empty.
    void parse(const std::string &text);
    // The document as strict JSON on one line: every text quoted and escaped, never cut.
    std::string toJson() const;

private:
    bson_t m_document;
};

// The text of a member of a document; empty when the key is missing or its value is no text
// (a number or a boolean is not read as one).
std::string stringMember(const bson_t &document, const char *key);

} // namespace vmk
