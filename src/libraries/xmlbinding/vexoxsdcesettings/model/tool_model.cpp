#include <vexoxmlbinding/vexoxsdcesettings/model/tool_model.h>

namespace vexo
{
namespace model
{
namespace cesettings
{

namespace
{

typedef vexo::xsd::cesettings::Tool tToolElement;

} // namespace

const ant::cIndexedProperties<IToolModel>& IToolModel::GetPropertyTable()
{
    typedef IToolModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetExecutable, &tModel::SetExecutable>("Executable"),
        ant::TextProperty<tModel, &tModel::GetArguments, &tModel::SetArguments>("Arguments"),
        ant::TextProperty<tModel, &tModel::GetShortcut, &tModel::SetShortcut>("Shortcut"),
        ant::TextProperty<tModel, &tModel::GetIconPath, &tModel::SetIconPath>("IconPath")};
    return s_oProperties;
}

std::string IToolModel::GetMetaTypeStatic()
{
    return "tool";
}

cToolModel::cToolModel(tVoid* pElement, IModel* pParent,
                       const std::weak_ptr<IModelRepository>& pRepository)
    : cProgramEntryModel(pElement, pParent, pRepository, "Tool", __FILE__)
{
}

std::string cToolModel::GetArguments() const
{
    return ReadText(&tToolElement::getArguments);
}

tVoid cToolModel::SetArguments(const std::string& strValue)
{
    Write(&tToolElement::setArguments, strValue);
}

} // namespace cesettings
} // namespace model
} // namespace vexo
