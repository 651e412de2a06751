// What an automation object answers: the methods, sub-objects and properties behind one
// AxObject. The spreadsheet objects of this layer implement it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace vmk {

class AxObject;

class AxDispatch
{
public:
    virtual ~AxDispatch() = default;

    // The result of a method; *ok is false for a member it does not know or a call that fails.
    virtual QVariant call(const QByteArray &name, const QVariantList &arguments, bool *ok);
    // A sub-object that 'owner' owns as a Qt child, or null. Objects that stand for one place
    // at a time (a cell) are handed out again for the next place instead of made anew.
    virtual AxObject *subObject(AxObject *owner, const QByteArray &name,
                                const QVariantList &arguments);
    // False for a property it does not know or a value it refuses.
    virtual bool setProperty(const QByteArray &name, const QVariant &value);
    // A call that failed on this object; objects of a workbook make it the workbook's failure.
    virtual void noteFailure(const QString &message);
};

} // namespace vmk
