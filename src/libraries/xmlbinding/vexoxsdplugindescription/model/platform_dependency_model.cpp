#include <vexoxmlbinding/vexoxsdplugindescription/model/platform_dependency_model.h>

#include <vexoxmlbinding/vexoxsdplugindescription/model/library_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/description_children.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Platform_dependency tPlatformDependencyElement;

} // namespace

const ant::cIndexedProperties<IPlatformDependencyModel>&
IPlatformDependencyModel::GetPropertyTable()
{
    typedef IPlatformDependencyModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IPlatformDependencyModel::GetMetaTypeStatic()
{
    return "platform_dependency";
}

class cPlatformDependencyModel::cPlatformDependencyModelPrivate
    : public vexo_util::d_ptr_impl<cPlatformDependencyModel, cPlatformDependencyModelPrivate>
{
public:
    std::shared_ptr<
        ant::cWrapperModelPropertyList<xsdpd::Library_description, ILibraryDescriptionModel>>
        m_pLibraries;
};

cPlatformDependencyModel::cPlatformDependencyModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "PlatformDependency", __FILE__)
{
    _d = new cPlatformDependencyModelPrivate();
    _d.Set_p(this);
    tPlatformDependencyElement* pBound = Element();
    _d->m_pLibraries = std::make_shared<
        ant::cWrapperModelPropertyList<xsdpd::Library_description, ILibraryDescriptionModel>>(
        "libraries", this,
        ant::SequenceOf<xsdpd::Library_description>(
            pBound ? &pBound->getLibraries().getLibrary_description() : nullptr),
        &ant::MakeElementModel<cLibraryDescriptionModel, xsdpd::Library_description>,
        &cLibraryDescriptionModelHelper::CreateEmptyDataObject);
}

cPlatformDependencyModel::~cPlatformDependencyModel() = default;

std::string cPlatformDependencyModel::GetName() const
{
    return ReadText(&tPlatformDependencyElement::getName);
}

tVoid cPlatformDependencyModel::SetName(const std::string& strName)
{
    Write(&tPlatformDependencyElement::setName, strName);
}

std::shared_ptr<ant::IEventObjectList<ILibraryDescriptionModel>>
cPlatformDependencyModel::GetLibraries() const
{
    return _d->m_pLibraries;
}

tVoid cPlatformDependencyModel::Rebound(tPlatformDependencyElement* pOld,
                                        tPlatformDependencyElement* pNew)
{
    if (pOld == pNew)
    {
        return;
    }
    _d->m_pLibraries->SetSource(ant::SequenceOf<xsdpd::Library_description>(
        pNew ? &pNew->getLibraries().getLibrary_description() : nullptr));
}

} // namespace model
} // namespace vexo
