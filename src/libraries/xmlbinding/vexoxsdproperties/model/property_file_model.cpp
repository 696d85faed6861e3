/*
 * Exposes the root element of a property file as a model with one file version child and a list of
 * property packages. Both children work on parts that lie inside the bound element, so the
 * constructor and Rebound() look them up through the same two null-tolerant helpers. Replacing the
 * version model goes through a keeper of released children, which is also unbound when the element
 * changes.
 */
#include <vexoxmlbinding/vexoxsdproperties/model/property_file_model.h>

#include <vexoxmlbinding/vexoxsdproperties/model/property_package_model_helper.h>

#include <vexoxmlbinding/common/element_children.h>

namespace vexo
{
namespace model
{

namespace
{

typedef vexo::xsd::properties::Property_file tPropertyFileElement;
typedef vexo::xsd::properties::Property_package tPackage;

// Gives access to the packages inside the file element; without an element, SequenceOf() receives
// a null pointer instead.
std::shared_ptr<ant::ICollection<tPackage>> PackagesOf(tPropertyFileElement* pFile)
{
    return ant::SequenceOf(pFile ? &pFile->getProperty_packages().getProperty_package() : nullptr);
}

// The result points into pFile, so it is valid only as long as that element lives. Null in gives
// null out.
vexo::xsd::properties::File_version_properties* FileVersionOf(tPropertyFileElement* pFile)
{
    return pFile ? &pFile->getFile_version() : nullptr;
}

} // namespace

const ant::cIndexedProperties<IPropertyFileModel>& IPropertyFileModel::GetPropertyTable()
{
    static const ant::cIndexedProperties<IPropertyFileModel> s_oProperties{
        ant::TextProperty<IPropertyFileModel, &IPropertyFileModel::GetName,
                          &IPropertyFileModel::SetName>("Name")};
    return s_oProperties;
}

std::string IPropertyFileModel::GetMetaTypeStatic()
{
    return "property_file";
}

class cPropertyFileModel::cPropertyFileModelPrivate
    : public vexo_util::d_ptr_impl<cPropertyFileModel, cPropertyFileModelPrivate>
{
public:
    std::shared_ptr<ant::cModelProperty<IFileVersionPropertiesModel>> m_pFileVersion;
    // Takes part in each replacement of the version child and is unbound whenever the file model
    // moves to a different element.
    ant::cReleasedChildren m_oReleased;
    std::shared_ptr<tPropertyPackageList> m_pPropertyPackages;
};

cPropertyFileModel::cPropertyFileModel(tVoid* pElement, IModel* pParent,
                                   const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "PropertyFile", __FILE__)
{
    _d = new cPropertyFileModelPrivate();
    _d.Set_p(this);
    // The version child is created at once, even when there is no file element; it then starts
    // with a null element of its own.
    _d->m_pFileVersion = std::make_shared<ant::cModelProperty<IFileVersionPropertiesModel>>(
        "file_version", this,
        std::make_shared<cFileVersionPropertiesModel>(FileVersionOf(Element()), this));
    _d->m_pPropertyPackages = std::make_shared<tPropertyPackageList>(
        "property_packages", this, PackagesOf(Element()),
        &ant::MakeElementModel<cPropertyPackageModel, tPackage>,
        &cPropertyPackageModelHelper::CreateEmptyDataObject);
    MakeValidationProtocol();
}

cPropertyFileModel::~cPropertyFileModel() = default;

std::shared_ptr<IFileVersionPropertiesModel> cPropertyFileModel::GetFileVersion() const
{
    return _d->m_pFileVersion->Get();
}

// Passes the current property, the new model and the version element of this file to the keeper,
// so the swap has both sides and the place in the document at hand. With no bound file element
// that place is null.
tVoid cPropertyFileModel::SetFileVersion(const std::shared_ptr<IFileVersionPropertiesModel>& pFileVersion)
{
    _d->m_oReleased.Replace(*_d->m_pFileVersion, pFileVersion, FileVersionOf(Element()));
    Dirty();
}

std::string cPropertyFileModel::GetName() const
{
    return "PropertyFile";
}

// The name is a constant, so the text is ignored and only the dirty mark is set.
tVoid cPropertyFileModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

std::shared_ptr<ant::IEventObjectList<IPropertyPackageModel>>
cPropertyFileModel::GetPropertyPackages() const
{
    return _d->m_pPropertyPackages;
}

// Moves both children to the new element. Released children are unbound first, then the version
// child and the package list receive their parts of pNew, or null if pNew is null. If the element
// is the same, everything stays attached.
tVoid cPropertyFileModel::Rebound(tPropertyFileElement* pOld, tPropertyFileElement* pNew)
{
    if (pOld != pNew)
    {
        _d->m_oReleased.Unbind();
        ant::RebindChild(*_d->m_pFileVersion, FileVersionOf(pNew));
        _d->m_pPropertyPackages->SetSource(PackagesOf(pNew));
    }
}

} // namespace model
} // namespace vexo
