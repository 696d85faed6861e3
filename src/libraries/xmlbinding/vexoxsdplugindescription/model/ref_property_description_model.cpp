#include <vexoxmlbinding/vexoxsdplugindescription/model/ref_property_description_model.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Ref_property_description tRefPropertyDescriptionElement;

} // namespace

const ant::cIndexedProperties<IRefPropertyDescriptionModel>&
IRefPropertyDescriptionModel::GetPropertyTable()
{
    typedef IRefPropertyDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IRefPropertyDescriptionModel::GetMetaTypeStatic()
{
    return "ref_property_description";
}

class cRefPropertyDescriptionModel::cRefPropertyDescriptionModelPrivate
    : public vexo_util::d_ptr_impl<cRefPropertyDescriptionModel,
                                   cRefPropertyDescriptionModelPrivate>
{
public:
};

cRefPropertyDescriptionModel::cRefPropertyDescriptionModel(
    tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "RefPropertyDescription", __FILE__)
{
    _d = new cRefPropertyDescriptionModelPrivate();
    _d.Set_p(this);
}

cRefPropertyDescriptionModel::~cRefPropertyDescriptionModel() = default;

std::string cRefPropertyDescriptionModel::GetName() const
{
    return ReadText(&tRefPropertyDescriptionElement::getName);
}

tVoid cRefPropertyDescriptionModel::SetName(const std::string& strName)
{
    Write(&tRefPropertyDescriptionElement::setName, strName);
}

tVoid cRefPropertyDescriptionModel::Rebound(tRefPropertyDescriptionElement* /*pOld*/,
                                            tRefPropertyDescriptionElement* /*pNew*/)
{
}

} // namespace model
} // namespace vexo
