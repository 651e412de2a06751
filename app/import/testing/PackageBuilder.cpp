/*
 * Builds a model package in memory through the library's create and set calls, then writes it to
 * disk. The builder owns the model, and the pointers its methods return are handles into that
 * model, to be used only while the builder lives. A first source file is made on construction, and
 * the elements and EDOs it adds refer to that file. The closing function uses the builder to write
 * a small fixed site that covers linked, unlinked and shared cases.
 */
#include "PackageBuilder.h"

#include "ChunkBuilder.h"

#include <gtest/gtest.h>

namespace importtest {

namespace {

// The identity matrix: no rotation, scaling or shift. It reads the same by rows and by columns, so
// the storage order does not matter.
const double kPlacedAtOrigin[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

PackageBuilder::PackageBuilder()
    : m_model(iwInitializeModel())
    , m_sourceFile(nullptr)
{
    // Done in the body because addSourceFile needs m_model to be set.
    m_sourceFile = addSourceFile(u"model.ifc");
}

PackageBuilder::~PackageBuilder()
{
    iwDestroyModel(m_model);
}

// A further file does not replace m_sourceFile, so later elements and EDOs still refer to the
// first one.
_IW_STRUCT *PackageBuilder::addSourceFile(const char16_t *name)
{
    _IW_STRUCT *file = iwCreateSourceFile(m_model);
    iwSourceFileSet(file, name);
    return file;
}

_IW_STRUCT *PackageBuilder::addFloorGroup(const char16_t *name)
{
    _IW_STRUCT *group = iwCreateFloorGroup(m_model);
    iwFloorGroupSet(group, name, nullptr);
    return group;
}

// The one elevation is passed for two of the library's arguments, so both have the same value.
_IW_STRUCT *PackageBuilder::addFloor(_IW_STRUCT *group, const char16_t *name, double elevation,
                                     double height, bool isFirst)
{
    _IW_STRUCT *floor = iwCreateFloor(m_model);
    iwFloorSet(floor, name, 0, elevation, elevation, height, isFirst, group);
    return floor;
}

_IW_STRUCT *PackageBuilder::addElement(_IW_STRUCT *floor, int elementType, const char16_t *name)
{
    _IW_STRUCT *element = iwCreateElement(m_model);
    iwElementSet(element, name, name, elementType, floor, m_sourceFile);
    return element;
}

_IW_STRUCT *PackageBuilder::addEdo(_IW_STRUCT *floor, _IW_STRUCT *element, int elementType,
                                   const char16_t *name)
{
    // Goes through the overload taking bytes, so both kinds of EDO are set up alike.
    return addEdo(floor, element, elementType, name, datatest::triangleBody(1));
}

_IW_STRUCT *PackageBuilder::addEdo(_IW_STRUCT *floor, _IW_STRUCT *element, int elementType,
                                   const char16_t *name, const QByteArray &body)
{
    _IW_STRUCT *edo = iwCreateEDO(m_model);
    iwEDOSet(edo, name, name, elementType, floor, nullptr, m_sourceFile);
    iwEDOSetGeometryWithOutAnalyseSameBody(edo, reinterpret_cast<const uint8_t *>(body.constData()),
                                           body.size(), kPlacedAtOrigin);
    // Without an element the EDO still belongs to its floor but has no link.
    if (element)
        iwAddElementEDO(element, edo);
    return edo;
}

void PackageBuilder::setFileType(const char16_t *value)
{
    iwSetExtensionData(m_sourceFile, u"FileType", value);
}

// Folder "/tmp/x" and name "site" give "/tmp/x/site.ikat". A failed save fails the test, yet the
// path is returned all the same.
QString PackageBuilder::save(const QString &folder, const QString &name)
{
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".ikat");
    EXPECT_TRUE(iwModelSaveToFile(m_model, path.toStdU16String().c_str()));
    return path;
}

QString writeTwoBuildingPackage(const QString &folder, const QString &name)
{
    PackageBuilder package;
    _IW_STRUCT *model = package.model();
    // Trade 7 is registered before type 7001, which refers to it by number.
    iwRegisterElementTrade(model, 7, u"HVAC", u"Ventilation");
    iwRegisterElementType(model, 7001, u"Duct", u"Duct", u"", 7);
    _IW_STRUCT *north = package.addFloorGroup(u"North");
    _IW_STRUCT *south = package.addFloorGroup(u"South");
    _IW_STRUCT *ground = package.addFloor(north, u"Ground", 0.0, 3.0, true);
    _IW_STRUCT *upper = package.addFloor(north, u"Upper", 3.0, 3.0, false);
    // Elevations start again at 0 in the second group, so floors of different groups can share
    // one.
    _IW_STRUCT *annex = package.addFloor(south, u"Annex", 0.0, 4.0, true);
    _IW_STRUCT *wall = package.addElement(ground, 1001, u"Wall-1");
    _IW_STRUCT *duct = package.addElement(upper, 7001, u"Duct-1");
    _IW_STRUCT *slab = package.addElement(annex, 1002, u"Slab-1");
    package.addElement(annex, 1001, u"Orphan");
    // The wall gets two EDOs, the duct and slab one each, and "Loose" has no element, which makes
    // five. "Orphan" is the element left without an EDO.
    _IW_STRUCT *wallEdo = package.addEdo(ground, wall, 1001, u"Wall-1");
    package.addEdo(ground, wall, 1001, u"Wall-1b");
    _IW_STRUCT *ductEdo = package.addEdo(upper, duct, 7001, u"Duct-1");
    package.addEdo(annex, slab, 1002, u"Slab-1");
    package.addEdo(annex, nullptr, 1002, u"Loose");
    iwElementSetAttribute(wall, u"Width", u"Width", u"Size", 2, u"200", true, 1);
    iwElementSetAttribute(duct, u"Width", u"Width", u"Size", 2, u"300", true, 1);
    iwEDOSetAttribute(wallEdo, u"Type", u"Type", u"Basic", 0, u"Brick", u"Brick", true, 1);
    // The value holds a control character, so a reader of the package meets text that is not
    // plain.
    iwEDOSetAttribute(wallEdo, u"Note", u"Note", u"Basic", 0, u"bell\a", u"", true, 2);
    // The only attribute here whose flag is false, which sets it apart from the others.
    iwEDOSetAttribute(ductEdo, u"Hidden", u"Hidden", u"Basic", 0, u"x", u"x", false, 3);
    iwEDOSetQuantity(wallEdo, u"V", u"Volume", 1.5, u"m3", 0, u"L*W*H", true);
    _IW_STRUCT *bar = iwCreateBar(model);
    // The bar is tied to the wall's first EDO. Its figures agree with each other: 4 times 0.888 is
    // 3.552, so change them together.
    iwBarSet(bar, u"1", 1, 12.0, u"", u"", 1000, 4, u"", 0, u"", 0.0, false, u"", u"", u"", 1, 1,
             false, 0.888, 3.552, u"", 0, u"", wallEdo, package.sourceFile());
    package.setFileType(u"KRW");
    // The file type is set before this, as saving writes the model as it stands. The builder is
    // destroyed on return, and only the file remains.
    return package.save(folder, name);
}

} // namespace importtest
