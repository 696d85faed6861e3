#include <vexoxmlbinding/vexoxsdenvironment/model/macro_model.h>

namespace vexo
{
namespace model
{
namespace environment
{

const ant::cIndexedProperties<IMacroModel>& IMacroModel::GetPropertyTable()
{
    typedef IMacroModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetValue, &tModel::SetValue>("Value")};
    return s_oProperties;
}

std::string IMacroModel::GetMetaTypeStatic()
{
    return "macro";
}

cMacroModel::cMacroModel(tVoid* pElement, IModel* pParent,
                         const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Macro", __FILE__)
{
}

std::string cMacroModel::GetName() const
{
    return ReadText(&vexo::xsd::environment::Macro::getName);
}

tVoid cMacroModel::SetName(const std::string& strName)
{
    Write(&vexo::xsd::environment::Macro::setName, strName);
}

std::string cMacroModel::GetValue() const
{
    return ReadText(&vexo::xsd::environment::Macro::getValue);
}

tVoid cMacroModel::SetValue(const std::string& strValue)
{
    Write(&vexo::xsd::environment::Macro::setValue, strValue);
}

} // namespace environment
} // namespace model
} // namespace vexo
