#include <vexoxmlbinding/vexoxsdsystem/model/library_model.h>

#include "url_properties.h"

namespace vexo
{
namespace model
{

namespace
{
typedef vexo::xsd::system::Library tElement;
} // namespace

const ant::cIndexedProperties<ILibraryModel>& ILibraryModel::GetPropertyTable()
{
    return detail::UrlProperties<ILibraryModel>();
}

tVoid ILibraryModel::GetPropertiesMetaStatic(const tPropertyMetaCallback& fnCallback)
{
    GetPropertyTable().Meta(fnCallback);
}

tUInt32 ILibraryModel::CountPropertiesStatic()
{
    return GetPropertyTable().Count();
}

std::string ILibraryModel::GetMetaTypeStatic()
{
    return "library";
}

class cLibraryModel::cLibraryModelPrivate : public vexo_util::d_ptr_impl<cLibraryModel, cLibraryModelPrivate>
{
public:
    std::shared_ptr<ant::cRefModelProperty<IValidationProtocolModel>> m_pValidationProtocol;
};

cLibraryModel::cLibraryModel(tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Library", __FILE__)
{
    _d = new cLibraryModelPrivate();
    _d.Set_p(this);
    _d->m_pValidationProtocol =
        std::make_shared<ant::cRefModelProperty<IValidationProtocolModel>>("validation_protocol", this);
}

cLibraryModel::~cLibraryModel() = default;

std::string cLibraryModel::GetUrl() const
{
    return ReadText(&tElement::getUrl);
}

tVoid cLibraryModel::SetUrl(const std::string& strUrl)
{
    Write(&tElement::setUrl, strUrl);
}

std::string cLibraryModel::GetName() const
{
    return ant::cModelUtil::EscapeModelName(GetUrl());
}

tVoid cLibraryModel::SetName(const std::string& /*strName*/)
{
    Dirty();
}

std::shared_ptr<IValidationProtocolModel> cLibraryModel::GetValidationProtocol() const
{
    return _d->m_pValidationProtocol->Get();
}

tVoid cLibraryModel::SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    _d->m_pValidationProtocol->Set(pProtocol);
    Dirty();
}

} // namespace model
} // namespace vexo
