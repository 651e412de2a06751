// The automation object through which the program drives a spreadsheet application, in the
// shape of ActiveQt's QAxObject: made from a program id, it answers dynamicCall,
// querySubObject, setProperty and isNull with members named as the automation interface names
// them ("Workbooks", "Item(const int)", "Cells(int, int)", "SaveAs (const QString&,int)"); the
// argument list of a prototype is informative, members are matched by name without regard to
// case. "Excel.Application" is this layer's workbook writer over libxlsxwriter; any other
// program id gives a null object.
//
// Sub-objects are Qt children of the object they came from and go with it; deleting the
// application frees the whole chain. A cell object stands for the place last asked for: the
// sheet hands out the same object for every "Cells" query, so a million cells cost one object.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace vmk {

class AxDispatch;

class AxObject : public QObject
{
    Q_OBJECT
public:
    explicit AxObject(const QString &programId, QObject *parent = nullptr);
    // An object of this layer around its implementation.
    AxObject(std::unique_ptr<AxDispatch> dispatch, QObject *parent);
    ~AxObject() override;

    bool isNull() const { return !m_dispatch; }
    AxDispatch *dispatch() const { return m_dispatch.get(); }

    // An invalid value when the member is unknown or the call fails.
    QVariant dynamicCall(const char *member, const QVariant &var1 = QVariant(),
                         const QVariant &var2 = QVariant(), const QVariant &var3 = QVariant(),
                         const QVariant &var4 = QVariant(), const QVariant &var5 = QVariant(),
                         const QVariant &var6 = QVariant(), const QVariant &var7 = QVariant(),
                         const QVariant &var8 = QVariant());
    // Null when the member is unknown or names nothing.
    AxObject *querySubObject(const char *member, const QVariant &var1 = QVariant(),
                             const QVariant &var2 = QVariant(), const QVariant &var3 = QVariant(),
                             const QVariant &var4 = QVariant(), const QVariant &var5 = QVariant(),
                             const QVariant &var6 = QVariant(), const QVariant &var7 = QVariant(),
                             const QVariant &var8 = QVariant());
    // An automation property (not a Qt dynamic property); false when it is refused.
    bool setProperty(const char *name, const QVariant &value);

    // The name part of a member prototype: "SaveAs (const QString&,int)" gives "SaveAs".
    static QByteArray memberName(const char *member);

private:
    std::unique_ptr<AxDispatch> m_dispatch;
};

} // namespace vmk
