// An imported axis EDO takes its text from the package geometry file, through the file's mapped
// view or, where the file cannot be mapped (a failure point refuses the view), through reads of
// the file: both give the same "Content".
#include "ModelImportFixture.h"
#include "PackageBuilder.h"

#include "TVQRecordList.h"

#include <QtEndian>

#include <fiu-control.h>
#include <fiu.h>

#include <gtest/gtest.h>

using namespace importtest;

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A body whose data is a kind and a length-prefixed text.
QByteArray axisBody(const QByteArray &text)
{
    QByteArray body(8, '\0');
    qToLittleEndian(quint32(text.size()), body.data() + 4);
    return body + text;
}

class AxisEdoImportTest : public ModelImportFixture
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(fiu_init(0), 0);
        ModelImportFixture::SetUp();
    }
    void TearDown() override
    {
        fiu_disable("loftwise/import/geometry-map");
        ModelImportFixture::TearDown();
    }
};

TEST_F(AxisEdoImportTest, AxisTextsComeFromTheGeometryFileMappedOrNot)
{
    for (const bool mappable : {true, false}) {
        SCOPED_TRACE(mappable ? "mapped" : "read");
        if (!mappable)
            fiu_enable("loftwise/import/geometry-map", 1, nullptr, 0);
        PackageBuilder package;
        _IW_STRUCT *floor =
            package.addFloor(package.addFloorGroup(u"North"), u"Ground", 0, 3, true);
        _IW_STRUCT *grid = package.addElement(floor, 1075, u"Grid");
        iwSetExtensionData(grid, u"AxisData", u"0,0;10,0");
        package.addEdo(floor, grid, 1075, u"Axis A", axisBody("A-12"));
        package.addEdo(floor, nullptr, 1074, u"Axis B", axisBody("B"));
        package.setFileType(u"KRW");
        const quint64 modelFile =
            importModel(package.save(m_work.path(), mappable ? "mapped" : "read"));
        ASSERT_NE(modelFile, 0u) << warnings().join('\n').toStdString();
        const quint64 revision = revisionsOf(modelFile).at(0);
        const TVQTable axes = table_("AxisEdo");
        const auto content = [&](const char *name) {
            const TVQRecordList found = axes.selectRecords(
                QStringLiteral("(ChunkID = %1) AND (Name = '%2')").arg(revision).arg(name));
            return found.count() == 1 ? found.recordAt(0).asString(QStringLiteral("Content"))
                                      : QStringLiteral("(%1 records)").arg(found.count());
        };
        EXPECT_EQ(content("Axis A"), QStringLiteral("0,0;10,0<*&*>A-12"));
        EXPECT_EQ(content("Axis B"), QStringLiteral("B"));
    }
}

} // namespace
