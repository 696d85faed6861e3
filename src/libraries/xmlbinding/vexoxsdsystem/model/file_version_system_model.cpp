#include <vexoxmlbinding/vexoxsdsystem/model/file_version_system_model.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::system::File_version_system tElement;

vexo_util::cVariant MajorDefault()
{
    return vexo_util::cVariant(static_cast<tInt32>(1));
}

vexo_util::cVariant MinorDefault()
{
    return vexo_util::cVariant(static_cast<tInt32>(0));
}

} // namespace

const ant::cIndexedProperties<IFileVersionSystemModel>& IFileVersionSystemModel::GetPropertyTable()
{
    typedef IFileVersionSystemModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        {"Major", &MajorDefault,
         [](const tModel& oModel, vexo_util::cVariant& oValue) { oValue = oModel.GetMajor(); },
         [](tModel& oModel, const vexo_util::cVariant& oValue)
         { oModel.SetMajor(oValue.GetUInt32()); }},
        {"Minor", &MinorDefault,
         [](const tModel& oModel, vexo_util::cVariant& oValue) { oValue = oModel.GetMinor(); },
         [](tModel& oModel, const vexo_util::cVariant& oValue)
         { oModel.SetMinor(oValue.GetUInt32()); }},
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IFileVersionSystemModel::GetMetaTypeStatic()
{
    return "file_version_system";
}

cFileVersionSystemModel::cFileVersionSystemModel(tVoid* pElement, IModel* pParent,
                                                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "FileVersionSystem", __FILE__)
{
}

tUInt32 cFileVersionSystemModel::GetMajor() const
{
    return ReadValue(&tElement::getMajor);
}

tVoid cFileVersionSystemModel::SetMajor(const tUInt32& ui32Major)
{
    Write(&tElement::setMajor, ui32Major);
}

tUInt32 cFileVersionSystemModel::GetMinor() const
{
    return ReadValue(&tElement::getMinor);
}

tVoid cFileVersionSystemModel::SetMinor(const tUInt32& ui32Minor)
{
    Write(&tElement::setMinor, ui32Minor);
}

std::string cFileVersionSystemModel::GetName() const
{
    return "FileVersionSystem";
}

tVoid cFileVersionSystemModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

} // namespace model
} // namespace vexo
