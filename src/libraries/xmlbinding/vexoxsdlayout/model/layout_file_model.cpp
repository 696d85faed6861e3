#include <vexoxmlbinding/vexoxsdlayout/model/layout_file_model.h>

#include <vexoxmlbinding/vexoxsdlayout/model/layout_package_model_helper.h>

#include <vexoxmlbinding/common/element_children.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::layout::Layout_file tLayoutFileElement;
typedef vexo::xsd::layout::Layout_package tPackage;

std::shared_ptr<ant::ICollection<tPackage>> PackagesOf(tLayoutFileElement* pFile)
{
    return ant::SequenceOf(pFile ? &pFile->getLayout_packages().getLayout_package() : nullptr);
}

vexo::xsd::layout::File_version_configlayout* FileVersionOf(tLayoutFileElement* pFile)
{
    return pFile ? &pFile->getFile_version() : nullptr;
}

} // namespace

const ant::cIndexedProperties<ILayoutFileModel>& ILayoutFileModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<ILayoutFileModel> s_oProperties{
        ant::TextProperty<ILayoutFileModel, &ILayoutFileModel::GetName, &ILayoutFileModel::SetName>(
            "Name")};
    return s_oProperties;
}

std::string ILayoutFileModel::GetMetaTypeStatic()
{
    return "layout_file";
}

class cLayoutFileModel::cLayoutFileModelPrivate
    : public vexo_util::d_ptr_impl<cLayoutFileModel, cLayoutFileModelPrivate>
{
public:
    std::shared_ptr<ant::cModelProperty<IFileVersionConfiglayoutModel>> m_pFileVersion;
    std::shared_ptr<tLayoutPackageList> m_pLayoutPackages;
};

cLayoutFileModel::cLayoutFileModel(tVoid* pElement, IModel* pParent,
                                   const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "LayoutFile", __FILE__)
{
    _d = new cLayoutFileModelPrivate();
    _d.Set_p(this);
    _d->m_pFileVersion = std::make_shared<ant::cModelProperty<IFileVersionConfiglayoutModel>>(
        "file_version", this,
        std::make_shared<cFileVersionConfiglayoutModel>(FileVersionOf(Element()), this));
    _d->m_pLayoutPackages = std::make_shared<tLayoutPackageList>(
        "layout_packages", this, PackagesOf(Element()),
        &ant::MakeElementModel<cLayoutPackageModel, tPackage>,
        &cLayoutPackageModelHelper::CreateEmptyDataObject);
}

cLayoutFileModel::~cLayoutFileModel() = default;

std::shared_ptr<IFileVersionConfiglayoutModel> cLayoutFileModel::GetFileVersion() const
{
    return _d->m_pFileVersion->Get();
}

std::string cLayoutFileModel::GetName() const
{
    return "LayoutFile";
}

tVoid cLayoutFileModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

std::shared_ptr<ant::IEventObjectList<ILayoutPackageModel>>
cLayoutFileModel::GetLayoutPackages() const
{
    return _d->m_pLayoutPackages;
}

tVoid cLayoutFileModel::Rebound(tLayoutFileElement* pOld, tLayoutFileElement* pNew)
{
    if (pOld != pNew)
    {
        ant::RebindChild(*_d->m_pFileVersion, FileVersionOf(pNew));
        _d->m_pLayoutPackages->SetSource(PackagesOf(pNew));
    }
}

} // namespace model
} // namespace vexo
