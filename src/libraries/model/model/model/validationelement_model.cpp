/*
 * Wraps one ValidationElement record in a model whose values can be reached through typed getters
 * and setters or by property name. Access by name runs through a property table whose entries call
 * those same typed methods, so both routes end at the bound record held in the private class. Each
 * setter writes the record first and then calls Dirty(). SetData exchanges the record under a
 * living model, while the static functions describe the type without needing an instance.
 */
#include <vexomodel/model/model/validationelement_model.h>

#include <vexomodel/model_essentials/indexed_properties.h>

#include "bound_record.h"

namespace vexo
{
namespace model
{

// The table is a function-local static, so it is built on the first call and concurrent first
// calls still build it once. Its entries work on the interface, which means a write by name
// reaches the setter of the concrete model and marks it dirty just like a direct call.
const ant::cIndexedProperties<IValidationElementModel>& IValidationElementModel::GetPropertyTable()
{
    typedef IValidationElementModel tElement;
    // RejectType is the one entry that travels as a number: its getter casts the enum to tInt32
    // and its setter passes the integer on. The others convert between std::string and the variant
    // with TextValue and TextOf.
    static const ant::cIndexedProperties<tElement> s_oProperties{
        {"Name", &ant::TextDefault,
         [](const tElement& oModel, vexo_util::cVariant& oValue) { oValue = ant::TextValue(oModel.GetName()); },
         [](tElement& oModel, const vexo_util::cVariant& oValue) { oModel.SetName(ant::TextOf(oValue)); }},
        {"RejectType", &ant::EmptyDefault,
         [](const tElement& oModel, vexo_util::cVariant& oValue) { oValue = static_cast<tInt32>(oModel.GetRejectType()); },
         [](tElement& oModel, const vexo_util::cVariant& oValue) { oModel.SetRejectType(oValue.GetInt32()); }},
        {"Code", &ant::TextDefault,
         [](const tElement& oModel, vexo_util::cVariant& oValue) { oValue = ant::TextValue(oModel.GetCode()); },
         [](tElement& oModel, const vexo_util::cVariant& oValue) { oModel.SetCode(ant::TextOf(oValue)); }},
        {"Description", &ant::TextDefault,
         [](const tElement& oModel, vexo_util::cVariant& oValue) { oValue = ant::TextValue(oModel.GetDescription()); },
         [](tElement& oModel, const vexo_util::cVariant& oValue) { oModel.SetDescription(ant::TextOf(oValue)); }},
        {"ValueName", &ant::TextDefault,
         [](const tElement& oModel, vexo_util::cVariant& oValue) { oValue = ant::TextValue(oModel.GetValueName()); },
         [](tElement& oModel, const vexo_util::cVariant& oValue) { oModel.SetValueName(ant::TextOf(oValue)); }}};
    return s_oProperties;
}

// The protocol model hands this function to its element list as the source of new records.
ValidationElement cValidationElementModelHelper::CreateEmptyDataObject()
{
    return ValidationElement();
}

tVoid IValidationElementModel::GetPropertiesMetaStatic(const tPropertyMetaCallback& fnCallback)
{
    GetPropertyTable().Meta(fnCallback);
}

// Reads the same table as GetPropertiesMetaStatic, so a property added there shows up in both.
tUInt32 IValidationElementModel::CountPropertiesStatic()
{
    return GetPropertyTable().Count();
}

std::string IValidationElementModel::GetMetaTypeStatic()
{
    return "ValidationElement";
}

class cValidationElementModel::cValidationElementModelPrivate
    : public vexo_util::d_ptr_impl<cValidationElementModel, cValidationElementModelPrivate>
{
public:
    explicit cValidationElementModelPrivate(ValidationElement* pRecord) : m_oRecord(pRecord) {}
    cValidationElementModelPrivate() = default;

    detail::cBoundRecord<ValidationElement> m_oRecord;
};

cValidationElementModel::cValidationElementModel(ValidationElement* pRecord, IModel* pParent,
                                                 const std::weak_ptr<IModelRepository>& pRepository)
    : ant::cIndexedPropertyModel<IValidationElementModel>(pParent, pRepository)
{
    // The private object must exist before Set_p can give it the pointer back to this model.
    _d = new cValidationElementModelPrivate(pRecord);
    _d.Set_p(this);
}

// The name is not applied to the model; a caller that wants one calls SetName afterwards.
cValidationElementModel::cValidationElementModel(const std::string& /*strName*/, IModel* pParent)
    : ant::cIndexedPropertyModel<IValidationElementModel>(pParent, std::weak_ptr<IModelRepository>())
{
    _d = new cValidationElementModelPrivate();
    _d.Set_p(this);
}

cValidationElementModel::~cValidationElementModel() = default;

std::string cValidationElementModel::GetName() const
{
    return _d->m_oRecord.Read(&ValidationElement::getName);
}

tVoid cValidationElementModel::SetName(const std::string& strName)
{
    _d->m_oRecord.Write(&ValidationElement::setName, strName);
    Dirty();
}

IValidationElementModel::tRejectType cValidationElementModel::GetRejectType() const
{
    // The record keeps the reject type as an integer, so the enum is restored by a cast here, the
    // reverse of what the property table does.
    return static_cast<tRejectType>(_d->m_oRecord.Read(&ValidationElement::getRejectType));
}

tVoid cValidationElementModel::SetRejectType(const tInt32& i32RejectType)
{
    _d->m_oRecord.Write(&ValidationElement::setRejectType, i32RejectType);
    Dirty();
}

std::string cValidationElementModel::GetCode() const
{
    return _d->m_oRecord.Read(&ValidationElement::getCode);
}

tVoid cValidationElementModel::SetCode(const std::string& strCode)
{
    _d->m_oRecord.Write(&ValidationElement::setCode, strCode);
    Dirty();
}

std::string cValidationElementModel::GetDescription() const
{
    return _d->m_oRecord.Read(&ValidationElement::getDescription);
}

tVoid cValidationElementModel::SetDescription(const std::string& strDescription)
{
    _d->m_oRecord.Write(&ValidationElement::setDescription, strDescription);
    Dirty();
}

std::string cValidationElementModel::GetValueName() const
{
    return _d->m_oRecord.Read(&ValidationElement::getValueName);
}

tVoid cValidationElementModel::SetValueName(const std::string& strValueName)
{
    _d->m_oRecord.Write(&ValidationElement::setValueName, strValueName);
    Dirty();
}

// Gives a label for display that is not empty: a record named "Speed" yields "Speed", and one with
// an empty name yields "Unnamed_ValidationElement". GetName still returns the empty string in that
// case.
std::string cValidationElementModel::GetObjectName()
{
    const std::string strName = GetName();
    return strName.empty() ? std::string("Unnamed_ValidationElement") : strName;
}

tVoid* cValidationElementModel::GetData()
{
    return _d->m_oRecord.Get();
}

// The cast is unchecked, so pData must be a ValidationElement pointer, such as one obtained from
// GetData. Every value may differ after the exchange, hence the Dirty() call.
tVoid cValidationElementModel::SetData(tVoid* pData)
{
    _d->m_oRecord.Bind(static_cast<ValidationElement*>(pData));
    Dirty();
}






} // namespace model
} // namespace vexo
