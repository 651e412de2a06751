#include "DLXEdoDetailJson.h"

#include "DLXEdoBarDetail.h"
#include "DLXEdoPropLocalPersistence.h"
#include "DLXEdoProperty.h"
#include "DLXEdoQuantity.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject propertyJson(const DLXEdoProperty &p)
{
    return QJsonObject{{"Name", p.m_name},
                       {"DisplayName", p.m_displayName},
                       {"DisplayCategory", p.m_displayCatalog},
                       {"ValueType", p.m_valueType},
                       {"Value", p.m_value},
                       {"IsDisplay", p.m_displayed},
                       {"OrderNo", p.m_orderNumber}};
}

QJsonObject quantityJson(const DLXEdoQuantity &q)
{
    return QJsonObject{{"Code", q.m_code},
                       {"Description", q.m_description},
                       {"Expression", q.m_expression},
                       {"Unit", q.m_unit},
                       {"Quantity", q.m_quantity},
                       {"IsBQQuantity", q.m_isBillOfQuantities}};
}

QJsonObject barDetailJson(const DLXEdoBarDetail &b)
{
    return QJsonObject{{"bar_num", b.m_barNum},
                       {"level", b.m_level},
                       {"level_name", b.m_levelName},
                       {"bar_diam", b.m_barDiam},
                       {"expr", b.m_expr},
                       {"formula", b.m_formula},
                       {"length", b.m_length},
                       {"count", b.m_count},
                       {"count_expr", b.m_countExpr},
                       {"joint", b.m_joint},
                       {"joint_expr", b.m_jointExpr},
                       {"wastage", b.m_wastage},
                       {"is_hoop", b.m_isHoop},
                       {"params_", b.m_params},
                       {"scpj", b.m_scpj},
                       {"amount_info", b.m_amountInfo},
                       {"type_", b.m_type},
                       {"bar_lb", b.m_barLb},
                       {"is_nmbar", b.m_isNmBar},
                       {"unit_weight", b.m_unitWeight},
                       {"total_weight", b.m_totalWeight},
                       {"expr_explain", b.m_exprExplain},
                       {"joint_type", b.m_jointType},
                       {"bar_pic_filename", b.m_barPicFileName}};
}

DLXEdoDetailInfo *propertyFrom(const QJsonObject &o)
{
    auto *p = new DLXEdoProperty;
    p->m_name = o.value("Name").toString();
    p->m_displayName = o.value("DisplayName").toString();
    p->m_displayCatalog = o.value("DisplayCategory").toString();
    p->m_valueType = o.value("ValueType").toInt();
    p->m_value = o.value("Value").toString();
    p->m_displayed = o.value("IsDisplay").toBool();
    p->m_orderNumber = o.value("OrderNo").toInt();
    return p;
}

DLXEdoDetailInfo *quantityFrom(const QJsonObject &o)
{
    auto *q = new DLXEdoQuantity;
    q->m_code = o.value("Code").toString();
    q->m_description = o.value("Description").toString();
    q->m_expression = o.value("Expression").toString();
    q->m_unit = o.value("Unit").toString();
    q->m_quantity = o.value("Quantity").toDouble();
    q->m_isBillOfQuantities = o.value("IsBQQuantity").toBool();
    return q;
}

DLXEdoDetailInfo *barDetailFrom(const QJsonObject &o)
{
    auto *b = new DLXEdoBarDetail;
    b->m_barNum = o.value("bar_num").toString();
    b->m_level = o.value("level").toInt();
    // Taken only when it is a text: a number leaves the level name empty.
    b->m_levelName = o.value("level_name").toString();
    b->m_barDiam = o.value("bar_diam").toDouble();
    b->m_expr = o.value("expr").toString();
    b->m_formula = o.value("formula").toString();
    b->m_length = o.value("length").toInt();
    b->m_count = o.value("count").toInt();
    b->m_countExpr = o.value("count_expr").toString();
    b->m_joint = o.value("joint").toInt();
    b->m_jointExpr = o.value("joint_expr").toString();
    b->m_wastage = o.value("wastage").toDouble();
    b->m_isHoop = o.value("is_hoop").toBool();
    b->m_params = o.value("params_").toString();
    b->m_scpj = o.value("scpj").toString();
    b->m_amountInfo = o.value("amount_info").toString();
    b->m_type = o.value("type_").toInt();
    b->m_barLb = o.value("bar_lb").toInt();
    b->m_isNmBar = o.value("is_nmbar").toBool();
    b->m_unitWeight = o.value("unit_weight").toDouble();
    b->m_totalWeight = o.value("total_weight").toDouble();
    b->m_exprExplain = o.value("expr_explain").toString();
    b->m_jointType = o.value("joint_type").toInt();
    b->m_barPicFileName = o.value("bar_pic_filename").toString();
    return b;
}

} // namespace

QString edoDetailsToJson(const QVector<DLXEdoDetailInfo *> &details, int kind)
{
    QJsonArray array;
    for (const DLXEdoDetailInfo *detail : details) {
        switch (kind) {
        case DLXEdoPropLocalPersistence::Properties:
            array.append(propertyJson(*static_cast<const DLXEdoProperty *>(detail)));
            break;
        case DLXEdoPropLocalPersistence::Quantities:
            array.append(quantityJson(*static_cast<const DLXEdoQuantity *>(detail)));
            break;
        case DLXEdoPropLocalPersistence::BarDetails:
            array.append(barDetailJson(*static_cast<const DLXEdoBarDetail *>(detail)));
            break;
        default:
            break;
        }
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void appendEdoDetailsFromJson(const QString &json, int kind, quint64 edoId, int elementTypeId,
                              std::vector<DLXEdoDetailInfo *> *out)
{
    if (json.isEmpty() || kind < DLXEdoPropLocalPersistence::Properties ||
        kind > DLXEdoPropLocalPersistence::BarDetails)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isArray())
        return;
    for (const QJsonValue &element : document.array()) {
        const QJsonObject object = element.toObject();
        DLXEdoDetailInfo *detail = nullptr;
        if (kind == DLXEdoPropLocalPersistence::Properties) {
            detail = propertyFrom(object);
            static_cast<DLXEdoProperty *>(detail)->m_elementTypeId = elementTypeId;
        } else if (kind == DLXEdoPropLocalPersistence::Quantities) {
            detail = quantityFrom(object);
        } else {
            detail = barDetailFrom(object);
        }
        detail->m_edoId = edoId;
        out->push_back(detail);
    }
}
