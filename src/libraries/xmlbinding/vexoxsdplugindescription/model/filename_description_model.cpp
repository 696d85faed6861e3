#include <vexoxmlbinding/vexoxsdplugindescription/model/filename_description_model.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Filename_description tFilenameDescriptionElement;
} // namespace

const ant::cIndexedProperties<IFilenameDescriptionModel>&
IFilenameDescriptionModel::GetPropertyTable()
{
    typedef IFilenameDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::BoolProperty<tModel, &tModel::GetWrite, &tModel::SetWrite>("Write", &ant::BoolDefault),
        ant::TextProperty<tModel, &tModel::GetExtensionFilter, &tModel::SetExtensionFilter>(
            "ExtensionFilter"),
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IFilenameDescriptionModel::GetMetaTypeStatic()
{
    return "filename_description";
}

cFilenameDescriptionModel::cFilenameDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "FilenameDescription", __FILE__)
{
    MakeValidationProtocol();
}

tBool cFilenameDescriptionModel::GetWrite() const
{
    return ReadValue(&tFilenameDescriptionElement::getWrite);
}

tVoid cFilenameDescriptionModel::SetWrite(const tBool& bWrite)
{
    Write(&tFilenameDescriptionElement::setWrite, bWrite);
}

std::string cFilenameDescriptionModel::GetExtensionFilter() const
{
    return ReadOptional<std::string>(&tFilenameDescriptionElement::getExtension_filter);
}

tVoid cFilenameDescriptionModel::SetExtensionFilter(const std::string& strExtensionFilter)
{
    Write<tFilenameDescriptionElement::extension_filter_type>(
        &tFilenameDescriptionElement::setExtension_filter, strExtensionFilter);
}

} // namespace model
} // namespace vexo
