#include <vexomodel/model/model/commandoptions_model.h>

#include <vexomodel/model_essentials/indexed_properties.h>

#include "bound_record.h"

namespace vexo
{
namespace model
{

const ant::cIndexedProperties<ICommandOptionsModel>& ICommandOptionsModel::GetPropertyTable()
{
    typedef ICommandOptionsModel tOptions;
    static const ant::cIndexedProperties<tOptions> s_oProperties{
        {"Name", &ant::TextDefault,
         [](const tOptions& oModel, vexo_util::cVariant& oValue) { oValue = ant::TextValue(oModel.GetName()); },
         [](tOptions& oModel, const vexo_util::cVariant& oValue) { oModel.SetName(ant::TextOf(oValue)); }},
        {"Suppressvalidation", &ant::BoolDefault,
         [](const tOptions& oModel, vexo_util::cVariant& oValue) { oValue = oModel.GetSuppressvalidation(); },
         [](tOptions& oModel, const vexo_util::cVariant& oValue) { oModel.SetSuppressvalidation(oValue.GetBool()); }},
        {"Suppressreferencegeneration", &ant::BoolDefault,
         [](const tOptions& oModel, vexo_util::cVariant& oValue) { oValue = oModel.GetSuppressreferencegeneration(); },
         [](tOptions& oModel, const vexo_util::cVariant& oValue)
         { oModel.SetSuppressreferencegeneration(oValue.GetBool()); }},
        {"CommandDomain", &ant::TextDefault,
         [](const tOptions& oModel, vexo_util::cVariant& oValue) { oValue = ant::TextValue(oModel.GetCommandDomain()); },
         [](tOptions& oModel, const vexo_util::cVariant& oValue) { oModel.SetCommandDomain(ant::TextOf(oValue)); }}};
    return s_oProperties;
}

tVoid ICommandOptionsModel::GetPropertiesMetaStatic(const tPropertyMetaCallback& fnCallback)
{
    GetPropertyTable().Meta(fnCallback);
}

tUInt32 ICommandOptionsModel::CountPropertiesStatic()
{
    return GetPropertyTable().Count();
}

std::string ICommandOptionsModel::GetMetaTypeStatic()
{
    return "CommandOptions";
}

class cCommandOptionsModel::cCommandOptionsModelPrivate
    : public vexo_util::d_ptr_impl<cCommandOptionsModel, cCommandOptionsModelPrivate>
{
public:
    explicit cCommandOptionsModelPrivate(CommandOptions* pRecord) : m_oRecord(pRecord) {}
    cCommandOptionsModelPrivate() = default;

    detail::cBoundRecord<CommandOptions> m_oRecord;
};

cCommandOptionsModel::cCommandOptionsModel(tVoid* pData, IModel* pParent,
                                           const std::weak_ptr<IModelRepository>& pRepository)
    : ant::cIndexedPropertyModel<ICommandOptionsModel>(pParent, pRepository)
{
    _d = new cCommandOptionsModelPrivate(static_cast<CommandOptions*>(pData));
    _d.Set_p(this);
}

cCommandOptionsModel::cCommandOptionsModel(const std::string& /*strName*/, IModel* pParent)
    : ant::cIndexedPropertyModel<ICommandOptionsModel>(pParent, std::weak_ptr<IModelRepository>())
{
    _d = new cCommandOptionsModelPrivate();
    _d.Set_p(this);
}

cCommandOptionsModel::~cCommandOptionsModel() = default;

std::string cCommandOptionsModel::GetName() const
{
    return _d->m_oRecord.Read(&CommandOptions::getName);
}

tVoid cCommandOptionsModel::SetName(const std::string& strName)
{
    _d->m_oRecord.Write(&CommandOptions::setName, strName);
    Dirty();
}

tBool cCommandOptionsModel::GetSuppressvalidation() const
{
    return _d->m_oRecord.Read(&CommandOptions::getSuppressvalidation);
}

tVoid cCommandOptionsModel::SetSuppressvalidation(tBool bSuppress)
{
    _d->m_oRecord.Write(&CommandOptions::setSuppressvalidation, bSuppress);
    Dirty();
}

tBool cCommandOptionsModel::GetSuppressreferencegeneration() const
{
    return _d->m_oRecord.Read(&CommandOptions::getSuppressreferencegeneration);
}

tVoid cCommandOptionsModel::SetSuppressreferencegeneration(tBool bSuppress)
{
    _d->m_oRecord.Write(&CommandOptions::setSuppressreferencegeneration, bSuppress);
    Dirty();
}

std::string cCommandOptionsModel::GetCommandDomain() const
{
    return _d->m_oRecord.Read(&CommandOptions::getCommandDomain);
}

tVoid cCommandOptionsModel::SetCommandDomain(const std::string& strDomain)
{
    _d->m_oRecord.Write(&CommandOptions::setCommandDomain, strDomain);
    Dirty();
}

std::string cCommandOptionsModel::GetObjectName()
{
    const std::string strName = GetName();
    return strName.empty() ? std::string("Unnamed_CommandOptions") : strName;
}

tVoid* cCommandOptionsModel::GetData()
{
    return _d->m_oRecord.Get();
}

tVoid cCommandOptionsModel::SetData(tVoid* pData)
{
    _d->m_oRecord.Bind(static_cast<CommandOptions*>(pData));
    Dirty();
}






} // namespace model
} // namespace vexo
