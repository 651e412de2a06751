#include "vtChooseFolder.h"

#include "XKQDialogs.h"
#include "XKQTr.h"

namespace vtutil {
namespace {

QString askForFolder(QWidget *owner)
{
    // Nothing is remembered between calls: the browser starts where a first-run picker does.
    return getExistingDirectory(owner, XKQ::tr("Select path"), pickerStartFolder(QString()));
}

} // namespace

vtString chooseFolder(QWidget *owner)
{
    return vtString(askForFolder(owner).toStdString());
}

void chooseFolder(QWidget *owner, std::u16string &path)
{
    path = askForFolder(owner).toStdU16String();
}

} // namespace vtutil
