#pragma once

#include <QSaveFile>

namespace vmk {

// A QSaveFile whose refused writes keep the system's reason (a full disk, a file-size limit).
// A plain one loses it: its write buffer, and a write that the system takes only in part, end
// in a failure whose errno Qt no longer has ("Unknown error"). This one writes unbuffered and
// offers the rest of a short write again, which the system then refuses with its reason. An
// open refused because the file or its folder cannot be written names the system's reason
// ("Read-only file system", "Permission denied") in place of Qt's own words.
class ReasonedSaveFile : public QSaveFile
{
public:
    explicit ReasonedSaveFile(const QString &name);

    // Write-only modes only, as for any QSaveFile; always unbuffered.
    bool open(OpenMode mode) override;

protected:
    qint64 writeData(const char *data, qint64 length) override;
};

} // namespace vmk
