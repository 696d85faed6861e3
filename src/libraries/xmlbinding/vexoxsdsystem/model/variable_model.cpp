#include <vexoxmlbinding/vexoxsdsystem/model/variable_model.h>

namespace vexo
{
namespace model
{

namespace
{
typedef vexo::xsd::system::Variable tElement;
} // namespace

const ant::cIndexedProperties<IVariableModel>& IVariableModel::GetPropertyTable()
{
    typedef IVariableModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetValue, &tModel::SetValue>("Value")};
    return s_oProperties;
}

std::string IVariableModel::GetMetaTypeStatic()
{
    return "variable";
}

cVariableModel::cVariableModel(tVoid* pElement, IModel* pParent,
                               const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Variable", __FILE__)
{
}

std::string cVariableModel::GetName() const
{
    return ReadText(&tElement::getName);
}

tVoid cVariableModel::SetName(const std::string& strName)
{
    Write(&tElement::setName, strName);
}

std::string cVariableModel::GetValue() const
{
    return ReadText(&tElement::getValue);
}

tVoid cVariableModel::SetValue(const std::string& strValue)
{
    Write(&tElement::setValue, strValue);
}

} // namespace model
} // namespace vexo
