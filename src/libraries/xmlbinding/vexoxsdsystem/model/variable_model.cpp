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
        {"Name", &ant::TextDefault,
         [](const tModel& oModel, vexo_util::cVariant& oValue)
         { oValue = ant::TextValue(oModel.GetName()); },
         [](tModel& oModel, const vexo_util::cVariant& oValue)
         { oModel.SetName(ant::TextOf(oValue)); }},
        {"Value", &ant::TextDefault,
         [](const tModel& oModel, vexo_util::cVariant& oValue)
         { oValue = ant::TextValue(oModel.GetValue()); },
         [](tModel& oModel, const vexo_util::cVariant& oValue)
         { oModel.SetValue(ant::TextOf(oValue)); }}};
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
