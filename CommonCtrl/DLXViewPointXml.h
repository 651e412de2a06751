// The exchange file of all folders and viewpoints: names, cameras and remarks, under fixed
// English element names. The project's last viewpoint is not part of it and survives a read.
#pragma once

#include <QString>

class DLXViewPointStore;

class DLXViewPointXml
{
public:
    explicit DLXViewPointXml(DLXViewPointStore &store)
        : m_store(store)
    {}

    // False when there is no project or the file cannot be written.
    bool write(const QString &path) const;
    // Reads the whole file first: a file that cannot be read or is no viewpoint file changes
    // nothing and returns false with the reason. Otherwise replaces the folders and viewpoints
    // (with their loader rows) in one transaction.
    bool read(const QString &path, QString &error);

private:
    DLXViewPointStore &m_store;
};
