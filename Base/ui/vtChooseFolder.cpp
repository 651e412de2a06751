#include "vtChooseFolder.h"

#include "XKQDialogs.h"

namespace vtutil {
namespace {

QString askForFolder(QWidget *owner)
{
    return getExistingDirectory(owner, QStringLiteral("选择路径"));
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
