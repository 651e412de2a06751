// A sub-model definition as indented text, for comparing whole definitions in tests: every part
// and, for each field, its used names and the properties its written forms carry that differ
// from a fresh field's.
#pragma once

#include <QString>

#include <ostream>

class CTVQSubModelInfo;
class TVQSubModelTableInfo;

// Texts print readably in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

QString dumpSubModel(const CTVQSubModelInfo &info);
QString dumpSubModelTable(const TVQSubModelTableInfo &table);

// Holds one reference to a new definition for the length of a test.
class SubModelRef
{
public:
    SubModelRef();
    ~SubModelRef();
    SubModelRef(const SubModelRef &) = delete;
    SubModelRef &operator=(const SubModelRef &) = delete;
    CTVQSubModelInfo *operator->() const { return m_info; }
    CTVQSubModelInfo &operator*() const { return *m_info; }

private:
    CTVQSubModelInfo *m_info;
};
