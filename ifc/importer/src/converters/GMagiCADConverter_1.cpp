/*
 * Turns each visited element into a package object with attributes and quantities. The constructor
 * fills the table of display names, and enterElement then creates the object, adds the system
 * name, and walks the element's single-value properties. Each property becomes an attribute under
 * its display name and, where the conversion parameters list its path, a quantity as well. Display
 * names also choose the attribute order, so changing a translation can move an attribute.
 */
#include "converters/GMagiCADConverter_1.h"

#include "objects/GIfcClasses.h"
#include "properties/GIfcProperty.h"
#include "properties/GIfcPropertySetDefinition.h"
#include "rules/IntakerRules.h"
#include "text/IntakerText.h"

#include <cstring>

namespace {

// Matched by the exact property name, which is why spellings such as "Length_mm" and "Length [mm]"
// each have a row. A name without a row is shown unchanged.
const std::pair<const char *, const char *> kDisplayNames[] = {
    {"ConnectionSize_mm", "连接尺寸[mm]"},
    {"Description", "说明"},
    {"Insulation", "保温"},
    {"Insulation_material", "保温材料"},
    {"Insulation_nationalCode", "保温层系列，国家代码"},
    {"Insulation_thickness_mm", "保温厚度"},
    {"Length_mm", "长度[mm]"},
    {"Length [mm]", "长度[mm]"},
    {"Length", "长度"},
    {"Locked", "锁定"},
    {"Material", "材料"},
    {"NationalCode", "国家代码"},
    {"National Code", "国家代码"},
    {"ObjectID", "对象ID"},
    {"Object ID", "对象ID"},
    {"PartType", "部件类型"},
    {"Product variable", "产品变量"},
    {"Product variable 1", "P1"},
    {"Product variable 2", "P2"},
    {"Product variable 3", "P3"},
    {"Product variable 4", "P4"},
    {"Product variable 5", "P5"},
    {"Product variable 6", "P6"},
    {"Product variable 7", "P7"},
    {"Product variable 8", "P8"},
    {"Product variable 9", "P9"},
    {"Product variable 10", "P10"},
    {"Product variable 11", "P11"},
    {"Product variable 12", "P12"},
    {"Product variable 13", "P13"},
    {"Product variable 14", "P14"},
    {"Product variable 15", "P15"},
    {"ProductSerie", "管材系列"},
    {"RunningIndex", "运行指标"},
    {"Running Index", "运行指标"},
    {"Status", "状态"},
    {"User Code", "用户代码"},
    {"UserVar1", "用户变量1"},
    {"UserVar2", "用户变量2"},
    {"UserVar3", "用户变量3"},
    {"UserVar4", "用户变量4"},
    {"dpTot_SizingFlow_kPa", "dp-阀门[kPa]"},
    {"pTot_SizingFlow_kPa", "ptot[kPa]"},
    {"qv_SizingFlow_ls", "流量[l/s]"},
    {"v_SizingFlow_ms", "速度[m/s]"},
    {"Angle_deg", "角度"},
    {"ProductCode", "产品代码"},
    {"Product Code", "产品代码"},
    {"Manufacturer", "生产商"},
    {"DamperPosition", "减震器位置"},
    {"Productvariable", "产品变量"},
    {"Height_mm", "高度[mm]"},
    {"Height [mm]", "高度[mm]"},
    {"Width_mm", "宽度[mm]"},
    {"Width [mm]", "宽度[mm]"},
    {"kvValue", "K-值"},
    {"P_Heating_W", "加热功率[W]"},
    {"Diameter_mm", "分水器直径"},
    {"qv_NominalFlowSum_ls", "额定流量叠加[l/s]"},
    {"IntegratedValve", "阀尺寸"},
    {"Fall_prm", "坡度[‰]"},
    {"Kfactor", "K值"},
    {"Bottom elevation [mm]", "底标高[mm]"},
    {"Bottom elevation", "底标高"},
    {"Top elevation", "顶标高"},
    {"Switchboard code", "配电盘代码"},
    {"Installation code", "安装代码"},
    {"Product description", "产品说明"},
    {"System", "系统"},
    {"System code", "系统代码"},
    {"Circuit", "电路号"},
    {"Host device", "主设备"},
    {"Part Type", "部件类型"},
    {"Host", "主设备"},
    {"Diameter [mm]", "直径[mm]"},
    {"Swapped", "调换"},
    {"NominalWidth", "标准宽度"},
    {"NominalHeight", "标准高度"},
    {"NominalLength", "标准长度"}};

// Keyed by the display name, not the property name: "Length" is shown as "长度" and gets 103, while
// "Length_mm" is shown as "长度[mm]" and gets a running number.
const std::pair<const char *, int32_t> kOrders[] = {
    {"部件类型", 101}, {"尺寸", 102}, {"长度", 103}, {"宽度", 104}, {"高度", 105}, {"材料", 106}};
// Starts above the fixed orders 101 to 106 and the 100 of the system attribute, so running numbers
// cannot collide with them.
const int32_t kFirstFreeOrder = 200;
// Has the form enterElement builds: set name, a dot, property name.
const char *const kConnectionSizeKey = "MagiCAD Pset_Duct.ConnectionSize_mm";

int32_t fixedOrder(const std::string &displayName)
{
    for (const auto &entry : kOrders)
        if (displayName == entry.first)
            return entry.second;
    // Zero stands for no fixed order, so no row of the table may use it.
    return 0;
}

// Width and height of a size such as "500x300", each part read as atof reads it (0 when it is no
// number); a size without a separator has no height.
void addConnectionSize(_IW_STRUCT *edo, const std::string &size)
{
    // npos is larger than any position found, so the leftmost separator wins whichever is tried
    // first. For "500x300" the cut is 3, the width "500" and the height "300". The last separator
    // is the multiplication sign, two bytes in UTF-8, hence the separate length.
    size_t cut = std::string::npos;
    size_t cutLength = 1;
    for (const char *separator : {"x", "X", "\xC3\x97"}) {
        const size_t found = size.find(separator);
        if (found < cut) {
            cut = found;
            cutLength = std::strlen(separator);
        }
    }
    // With no separator the cut is npos and the whole text is taken as the width.
    const std::string width = size.substr(0, cut);
    IntakerPackageWriter::addEdoQuantity(edo, "宽度", "KD", IntakerText::toReal(width), "mm");
    if (cut == std::string::npos)
        return;
    IntakerPackageWriter::addEdoQuantity(edo, "高度", "GD",
                                         IntakerText::toReal(size.substr(cut + cutLength)), "mm");
}

} // namespace

GMagiCADConverter_1::GMagiCADConverter_1(_IW_STRUCT *const *model,
                                         const IntakerConversionParameters *parameters,
                                         const IntakerProgress &progress)
    : IntakerConverter(model, parameters, progress)
{
    // Without parameters the table stays empty and properties keep their own names.
    if (!parameters)
        return;
    for (const auto &entry : kDisplayNames)
        m_displayNames.emplace(entry.first, entry.second);
}

std::string GMagiCADConverter_1::displayName(const std::string &propertyName) const
{
    const auto found = m_displayNames.find(propertyName);
    return found == m_displayNames.end() ? propertyName : found->second;
}

void GMagiCADConverter_1::addCodeQuantities(_IW_STRUCT *edo, const std::string &key,
                                            const GIfcValue &value) const
{
    // Only paths listed with at least one entry give quantities. That holds for the connection
    // size too, although its entries are not used: its names and codes are set in
    // addConnectionSize.
    if (!parameters())
        return;
    const auto codes = parameters()->ifcCodeNames.find(key);
    if (codes == parameters()->ifcCodeNames.end() || codes->second.empty())
        return;
    if (value.kind() == GIfcValue::Real) {
        const std::vector<std::u16string> &entry = codes->second;
        // The first entry is the code and the second the display name; a path with a code alone
        // gets an empty display name.
        const std::u16string displayName = entry.size() > 1 ? entry[1] : std::u16string();
        IntakerPackageWriter::addEdoQuantityMm(edo, displayName, entry[0], value.real());
    } else if (value.kind() == GIfcValue::Text && key == kConnectionSizeKey) {
        addConnectionSize(edo, value.text());
    }
}

bool GMagiCADConverter_1::enterElement(GIfcElement &element)
{
    // Rule matching needs the parameters; without them the element type id is 0.
    _IW_STRUCT *edo = createChildEdo(
        element, parameters() ? IntakerRules::ruleByGroupName(*parameters(), element) : 0);
    if (const auto &group = element.group())
        IntakerPackageWriter::addEdoAttribute(edo, "System", "系统",
                                              GIfcValue::fromText(group->name()), 100);
    // Counts per element, so running numbers begin at 200 again for the next one.
    int32_t nextOrder = kFirstFreeOrder;
    IntakerProperties::forEach(
        element, nullptr, [&](const GIfcPropertySet &set, const GIfcPropertySingleValue &property) {
            const GIfcValue &value = property.value();
            const std::string &propertyName = property.propertyName();
            const std::string shown = displayName(propertyName);
            int32_t order = fixedOrder(shown);
            // Only a property without a fixed order uses up a number: "Material", "Status",
            // "Length", "Locked" get 106, 200, 103, 201.
            if (!order)
                order = nextOrder++;
            IntakerPackageWriter::addEdoAttribute(edo, propertyName, shown, value, order);
            // The path takes the property's own name, not the translated one, since ifcCodeNames
            // is keyed by it.
            addCodeQuantities(edo, set.definitionName() + "." + propertyName, value);
        });
    // Each element counts as one piece, whether or not it has properties.
    IntakerPackageWriter::addEdoQuantity(edo, "个数", "GS", 1.0, "个");
    return true;
}
