// The importer's tagged attribute value: integer, real, text, list or object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class GIfcList;
class GIfcEntity;

class GIfcValue
{
public:
    enum Kind { None = 0, Integer = 1, Real = 2, Text = 3, List = 4, Object = 5 };

    GIfcValue() = default;
    static GIfcValue fromInteger(int32_t value);
    static GIfcValue fromReal(double value);
    static GIfcValue fromText(std::string value);
    static GIfcValue fromList(std::shared_ptr<GIfcList> value);
    static GIfcValue fromObject(std::shared_ptr<GIfcEntity> value);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == None; }
    int32_t integer() const { return m_integer; }
    double real() const { return m_real; }
    const std::string &text() const { return m_text; }
    const std::shared_ptr<GIfcList> &list() const { return m_list; }
    const std::shared_ptr<GIfcEntity> &object() const { return m_object; }

    // Integer "%d", real "%f", text as it is, anything else empty.
    std::string toText() const;
    // Integer and real as numbers, text as atof reads it, anything else 0.
    double toReal() const;
    // The value type code of a package property: 1 integer, 2 real, 0 anything else.
    int32_t packageValueType() const;
    void reset() { *this = GIfcValue(); }

private:
    Kind m_kind = None;
    int32_t m_integer = 0;
    double m_real = 0.0;
    std::string m_text;
    std::shared_ptr<GIfcList> m_list;
    std::shared_ptr<GIfcEntity> m_object;
};
