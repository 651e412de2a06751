// The parameters of a sub-model definition, found by code without regard to case.
#pragma once

#include "TVQSubModelList.h"
#include "TVQSubModelParameter.h"

class CTVQSubModelInfo;

class TVQSubModelParameters : public TVQSubModelList<TVQSubModelParameter, CTVQSubModelInfo>
{
public:
    using TVQSubModelList::TVQSubModelList;

    // Position -1 makes place() append.
    TVQSubModelParameter *add(const QString &code, int dataType)
    {
        return insert(-1, code, dataType);
    }
    TVQSubModelParameter *insert(int index, const QString &code, int dataType);
    // A parameter made for this list by the caller; the list takes it over.
    TVQSubModelParameter *add(std::unique_ptr<TVQSubModelParameter> parameter)
    {
        return insert(-1, std::move(parameter));
    }
    // Codes are not compared, so a second parameter with the same code is kept beside the first.
    // The returned pointer stays valid while other items come and go, because the list stores
    // pointers and not the parameters themselves.
    TVQSubModelParameter *insert(int index, std::unique_ptr<TVQSubModelParameter> parameter)
    {
        return place(index, std::move(parameter));
    }
    void save(QIODevice *device) const override;
    // Drops the present parameters before reading, so pointers obtained earlier dangle afterwards.
    void load(QIODevice *device) override;

    // Gives -1 when nothing matches. The argument is not trimmed although stored codes are, so "
    // Rate" does not find "Rate".
    int indexOf(const QString &code) const;
    // Gives null for an unknown code, for callers to whom a missing parameter is no error.
    TVQSubModelParameter *find(const QString &code) const;
    // Raises TVQException when no parameter has the code.
    TVQSubModelParameter *parameterByName(const QString &code) const;

    // This and the shortcuts below go through parameterByName(), so an unknown code raises;
    // reading never yields a default for it and writing never adds a parameter.
    bool isNull(const QString &code) const { return parameterByName(code)->isNull(); }
    bool asBoolean(const QString &code) const { return parameterByName(code)->asBoolean(); }
    double asFloat(const QString &code) const { return parameterByName(code)->asFloat(); }
    int asInteger(const QString &code) const { return parameterByName(code)->asInteger(); }
    QString asString(const QString &code) const { return parameterByName(code)->asString(); }
    QVariant value(const QString &code) const { return parameterByName(code)->value(); }
    void setAsBoolean(const QString &code, bool value)
    {
        parameterByName(code)->setAsBoolean(value);
    }
    void setAsFloat(const QString &code, double value) { parameterByName(code)->setAsFloat(value); }
    void setAsInteger(const QString &code, int value)
    {
        parameterByName(code)->setAsInteger(value);
    }
    void setAsString(const QString &code, const QString &text)
    {
        parameterByName(code)->setAsString(text);
    }
    void setValue(const QString &code, const QVariant &value)
    {
        parameterByName(code)->setValue(value);
    }
    void setIsNull(const QString &code, bool state) { parameterByName(code)->setIsNull(state); }
};
