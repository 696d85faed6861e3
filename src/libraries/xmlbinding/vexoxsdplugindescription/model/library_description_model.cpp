#include <vexoxmlbinding/vexoxsdplugindescription/model/library_description_model.h>

#include <vexomodel.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Library_description tLibraryDescriptionElement;

} // namespace

const ant::cIndexedProperties<ILibraryDescriptionModel>&
ILibraryDescriptionModel::GetPropertyTable()
{
    typedef ILibraryDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetUrl, &tModel::SetUrl>("Url"),
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string ILibraryDescriptionModel::GetMetaTypeStatic()
{
    return "library_description";
}

class cLibraryDescriptionModel::cLibraryDescriptionModelPrivate
    : public vexo_util::d_ptr_impl<cLibraryDescriptionModel, cLibraryDescriptionModelPrivate>
{
public:
};

cLibraryDescriptionModel::cLibraryDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cValidationReferenceModel(pElement, pParent, pRepository, "LibraryDescription", __FILE__)
{
    _d = new cLibraryDescriptionModelPrivate();
    _d.Set_p(this);
    MakeValidationProtocol();
}

cLibraryDescriptionModel::~cLibraryDescriptionModel() = default;

std::string cLibraryDescriptionModel::GetName() const
{
    return ant::cModelUtil::EscapeModelName(GetUrl());
}

tVoid cLibraryDescriptionModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

std::string cLibraryDescriptionModel::GetUrl() const
{
    return ReadText(&tLibraryDescriptionElement::getUrl);
}

tVoid cLibraryDescriptionModel::SetUrl(const std::string& strUrl)
{
    Write(&tLibraryDescriptionElement::setUrl, strUrl);
}

tVoid cLibraryDescriptionModel::Rebound(tLibraryDescriptionElement* /*pOld*/,
                                        tLibraryDescriptionElement* /*pNew*/)
{
}

} // namespace model
} // namespace vexo
