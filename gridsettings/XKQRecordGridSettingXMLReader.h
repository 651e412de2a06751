/*
 * Declares a converter that adds no data members: its methods are const, and the setting to read
 * or fill is passed in by the caller. Files go through documents, and documents through the
 * element methods.
 */
#pragma once

#include "XKQGridSettingXMLBaseReader.h"

class XKQRecordGridSetting;
class XKQRecordFieldSetting;

// Reads and writes record grid layouts (".RGF", root o:RecordGridSetting).
class XKQRecordGridSettingXMLReader : public XKQGridSettingXMLBaseReader
{
public:
    ~XKQRecordGridSettingXMLReader() override;

    void readFile(const QString &fileName, XKQRecordGridSetting &setting) const;
    void readDocument(const QDomDocument &document, XKQRecordGridSetting &setting) const;
    void writeDocument(QDomDocument &document, const XKQRecordGridSetting &setting) const;
    void writeFile(const QString &fileName, const XKQRecordGridSetting &setting) const;
    void loadRecordGridSetting(const QDomElement &element, XKQRecordGridSetting &setting) const;
    void saveRecordGridSetting(QDomElement &element, const XKQRecordGridSetting &setting) const;

private:
    // Fills an existing cell; the caller picks it by the member's index.
    void readCell(const QDomElement &element, XKQRecordFieldSetting &cell) const;
    // Appends one member to the list and stores the index with it.
    void writeCell(QDomElement &list, const XKQRecordFieldSetting &cell, int index) const;
};
