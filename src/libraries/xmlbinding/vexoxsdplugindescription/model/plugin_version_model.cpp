#include <vexoxmlbinding/vexoxsdplugindescription/model/plugin_version_model.h>

namespace vexo
{
namespace model
{

namespace
{
namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Plugin_version tPluginVersionElement;
} // namespace

const ant::cIndexedProperties<IPluginVersionModel>& IPluginVersionModel::GetPropertyTable()
{
    typedef IPluginVersionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::UInt32Property<tModel, &tModel::GetMajor, &tModel::SetMajor>("Major"),
        ant::UInt32Property<tModel, &tModel::GetMinor, &tModel::SetMinor>("Minor"),
        ant::UInt32Property<tModel, &tModel::GetPatch, &tModel::SetPatch>("Patch"),
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IPluginVersionModel::GetMetaTypeStatic()
{
    return "plugin_version";
}

cPluginVersionModel::cPluginVersionModel(tVoid* pElement, IModel* pParent,
                                         const std::weak_ptr<IModelRepository>& pRepository)
    : cConstantNamedModel(pElement, pParent, pRepository, "PluginVersion", __FILE__)
{
}

tUInt32 cPluginVersionModel::GetMajor() const
{
    return ReadValue(&tPluginVersionElement::getMajor);
}

tVoid cPluginVersionModel::SetMajor(const tUInt32& ui32Major)
{
    Write(&tPluginVersionElement::setMajor, ui32Major);
}

tUInt32 cPluginVersionModel::GetMinor() const
{
    return ReadValue(&tPluginVersionElement::getMinor);
}

tVoid cPluginVersionModel::SetMinor(const tUInt32& ui32Minor)
{
    Write(&tPluginVersionElement::setMinor, ui32Minor);
}

tUInt32 cPluginVersionModel::GetPatch() const
{
    return ReadValue(&tPluginVersionElement::getPatch);
}

tVoid cPluginVersionModel::SetPatch(const tUInt32& ui32Patch)
{
    Write(&tPluginVersionElement::setPatch, ui32Patch);
}

} // namespace model
} // namespace vexo
