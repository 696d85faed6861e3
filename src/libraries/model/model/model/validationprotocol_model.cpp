/*
 * Collects validation findings in a ValidationProtocol record and presents them as a list of
 * element models. The constructors bind the record and then build the list over the vector inside
 * it, so an element created through the list belongs to the protocol. The Reject and RejectValue
 * overloads bring their arguments into one form and meet in Append, which creates the element and
 * fills it through its setters. They return the new element so that the caller can add to it, or
 * null when nothing was created.
 */
#include <vexomodel/model/model/validationprotocol_model.h>

#include <vexomodel/model_essentials/indexed_properties.h>
#include <vexomodel/model_essentials/validationutils.h>
#include <vexomodel/model_templates/vector_collection.h>
#include <vexomodel/model_templates/wrapper_model_property_list.h>

#include "bound_record.h"

namespace vexo
{
namespace model
{

// Holds only the protocol's own name. The elements are not reachable by property name; they go
// through GetValidationElements.
const ant::cIndexedProperties<IValidationProtocolModel>& IValidationProtocolModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<IValidationProtocolModel> s_oProperties{
        {"Name", &ant::TextDefault,
         [](const IValidationProtocolModel& oModel, vexo_util::cVariant& oValue)
         { oValue = ant::TextValue(oModel.GetName()); },
         [](IValidationProtocolModel& oModel, const vexo_util::cVariant& oValue)
         { oModel.SetName(ant::TextOf(oValue)); }}};
    return s_oProperties;
}

namespace
{

// Pairs the stored record type with the interface shown to users, so the list can turn one into
// the other.
typedef ant::cWrapperModelPropertyList<ValidationElement, IValidationElementModel> tElementListModel;

} // namespace

tVoid IValidationProtocolModel::GetPropertiesMetaStatic(const tPropertyMetaCallback& fnCallback)
{
    GetPropertyTable().Meta(fnCallback);
}

tUInt32 IValidationProtocolModel::CountPropertiesStatic()
{
    return GetPropertyTable().Count();
}

std::string IValidationProtocolModel::GetMetaTypeStatic()
{
    return "ValidationProtocol";
}

class cValidationProtocolModel::cValidationProtocolModelPrivate
    : public vexo_util::d_ptr_impl<cValidationProtocolModel, cValidationProtocolModelPrivate>
{
public:
    explicit cValidationProtocolModelPrivate(ValidationProtocol* pRecord) : m_oRecord(pRecord) {}
    cValidationProtocolModelPrivate() = default;

    // MakeElementList takes the raw record pointer from here, so this member has to be set up
    // before the list is built.
    detail::cBoundRecord<ValidationProtocol> m_oRecord;
};

cValidationProtocolModel::cValidationProtocolModel(ValidationProtocol* pRecord, IModel* pParent,
                                                   const std::weak_ptr<IModelRepository>& pRepository)
    : ant::cIndexedPropertyModel<IValidationProtocolModel>(pParent, pRepository)
{
    _d = new cValidationProtocolModelPrivate(pRecord);
    _d.Set_p(this);
    // Must come last, because it reads the record through _d and passes this model on as the
    // parent.
    MakeElementList();
}

cValidationProtocolModel::cValidationProtocolModel(const std::string& /*strName*/, IModel* pParent)
    : ant::cIndexedPropertyModel<IValidationProtocolModel>(pParent, std::weak_ptr<IModelRepository>())
{
    _d = new cValidationProtocolModelPrivate();
    _d.Set_p(this);
    // Also needed when no record was passed in, since Append and Clear use m_pValidationElements
    // without a null check.
    MakeElementList();
}

cValidationProtocolModel::~cValidationProtocolModel() = default;

// Builds the list model from three parts: a collection over the record's vector, a function that
// wraps a record in an element model, and a function that supplies an empty record for a new
// entry.
tVoid cValidationProtocolModel::MakeElementList()
{
    ValidationProtocol* pRecord = _d->m_oRecord.Get();
    // Stays null when there is no record, and the list is then created without a collection.
    std::shared_ptr<ant::ICollection<ValidationElement>> pCollection;
    if (pRecord != nullptr)
    {
        // The collection receives the address of the record's own vector, not a copy, so changes
        // made through the list land in the protocol record. The record therefore has to outlive
        // this collection.
        pCollection = std::make_shared<ant::cVectorCollection<ValidationElement>>(&pRecord->getValidationElements());
    }
    // The element model keeps the address of the record it is given and gets an empty repository
    // pointer, so it reaches the rest of the model through its parent only.
    m_pValidationElements = std::make_shared<tElementListModel>(
        "validationElements", this, pCollection,
        [](ValidationElement& oRecord, IModel* pParent) -> std::shared_ptr<IValidationElementModel>
        { return std::make_shared<cValidationElementModel>(&oRecord, pParent, std::weak_ptr<IModelRepository>()); },
        &cValidationElementModelHelper::CreateEmptyDataObject);
}

std::string cValidationProtocolModel::GetName() const
{
    return _d->m_oRecord.Read(&ValidationProtocol::getName);
}

tVoid cValidationProtocolModel::SetName(const std::string& strName)
{
    _d->m_oRecord.Write(&ValidationProtocol::setName, strName);
    Dirty();
}

std::shared_ptr<IValidationProtocolModel::tElementList> cValidationProtocolModel::GetValidationElements() const
{
    return m_pValidationElements;
}

// The common end of the Reject family. It creates an empty element in the list first and then
// fills it, so each value passes through a setter that writes the record and calls Dirty().
std::shared_ptr<IValidationElementModel> cValidationProtocolModel::Append(const std::string& strName,
                                                                          tRejectType eRejectType,
                                                                          const std::string& strCode,
                                                                          const std::string& strDescription)
{
    // Declared outside the block because the creation result is released at the closing brace,
    // before the setters run; only the element itself is carried on.
    std::shared_ptr<IValidationElementModel> pElement;
    {
        const std::shared_ptr<ant::ICreationResult<IValidationElementModel>> pCreated = m_pValidationElements->Create();
        if (!pCreated)
        {
            // Without a creation result there is no element to fill, and callers have to expect
            // this null.
            return nullptr;
        }
        pElement = pCreated->GetCreateObject();
    }
    pElement->SetName(strName);
    // The enum converts implicitly to the tInt32 that the setter takes.
    pElement->SetRejectType(eRejectType);
    pElement->SetCode(strCode);
    pElement->SetDescription(strDescription);
    return pElement;
}

std::shared_ptr<IValidationElementModel> cValidationProtocolModel::Reject(const std::string& strName,
                                                                          tRejectType eRejectType,
                                                                          const std::string& strCode,
                                                                          const std::string& strDescription)
{
    return Append(strName, eRejectType, strCode, strDescription);
}

std::shared_ptr<IValidationElementModel> cValidationProtocolModel::RejectValue(const std::string& strName,
                                                                               const std::string& strValueName,
                                                                               tRejectType eRejectType,
                                                                               const std::string& strCode,
                                                                               const std::string& strDescription)
{
    const std::shared_ptr<IValidationElementModel> pElement = Append(strName, eRejectType, strCode, strDescription);
    // Append may have returned null, so the value name is set only on an element that exists. For
    // a rejected value "Max" of "Speed", strName is "Speed" and strValueName is "Max".
    if (pElement)
    {
        pElement->SetValueName(strValueName);
    }
    return pElement;
}

// Lets a caller pass on the result of an operation without testing it first. An OK result adds
// nothing and returns null, so null here does not by itself mean that creating the element failed.
// A failed result is stored with its code name as the code and its own text as the description.
std::shared_ptr<IValidationElementModel> cValidationProtocolModel::Reject(const std::string& strName,
                                                                          tRejectType eRejectType, tResult oResult)
{
    if (oResult.IsOk())
    {
        return nullptr;
    }
    return Append(strName, eRejectType, validation::cValidationUtils::GetResultCodeName(oResult),
                  oResult.GetDescription());
}

std::shared_ptr<IValidationElementModel> cValidationProtocolModel::RejectValue(const std::string& strName,
                                                                               const std::string& strValueName,
                                                                               tRejectType eRejectType, tResult oResult)
{
    return RejectValue(strName, strValueName, eRejectType, validation::cValidationUtils::GetResultCodeName(oResult),
                       oResult.GetDescription());
}

// The element passed in is not inserted itself. Append makes a new record in this protocol, so a
// later change to one of the two does not show in the other.
std::shared_ptr<IValidationElementModel> cValidationProtocolModel::Reject(
    const std::shared_ptr<IValidationElementModel>& pElement)
{
    if (!pElement)
    {
        return nullptr;
    }
    return Append(pElement->GetName(), pElement->GetRejectType(), pElement->GetCode(), pElement->GetDescription());
}

tResult cValidationProtocolModel::Clear()
{
    m_pValidationElements->Clear();
    return ERR_NOERROR;
}

// An unnamed protocol is shown as "Unnamed_ValidationProtocol", while GetName keeps returning the
// empty string.
std::string cValidationProtocolModel::GetObjectName()
{
    const std::string strName = GetName();
    return strName.empty() ? std::string("Unnamed_ValidationProtocol") : strName;
}

tVoid* cValidationProtocolModel::GetData()
{
    return _d->m_oRecord.Get();
}

tVoid cValidationProtocolModel::SetData(tVoid* pData)
{
    _d->m_oRecord.Bind(static_cast<ValidationProtocol*>(pData));
    Dirty();
}






} // namespace model
} // namespace vexo
