/*
 * Builds each new field with this list as its owner and finds fields by name, with find reusing
 * the search of indexOf.
 */
#include "TVQSubModelFieldInfos.h"

TVQSubModelFieldInfo *TVQSubModelFieldInfos::insert(int index, const QString &fieldName)
{
    auto field = std::make_unique<TVQSubModelFieldInfo>(this);
    field->setFieldName(fieldName);
    return place(index, std::move(field));
}

int TVQSubModelFieldInfos::indexOf(const QString &fieldName) const
{
    // The searched name is compared as given, while stored names have had their blanks removed.
    return indexWhere([&](const TVQSubModelFieldInfo &item) {
        return item.fieldName().compare(fieldName, Qt::CaseInsensitive) == 0;
    });
}

TVQSubModelFieldInfo *TVQSubModelFieldInfos::find(const QString &fieldName) const
{
    return atOrNull(indexOf(fieldName));
}
