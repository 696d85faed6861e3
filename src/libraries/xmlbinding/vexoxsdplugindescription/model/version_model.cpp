#include <vexoxmlbinding/vexoxsdplugindescription/model/version_model.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Version tVersionElement;

} // namespace

const ant::cIndexedProperties<IVersionModel>& IVersionModel::GetPropertyTable()
{
    typedef IVersionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name")};
    return s_oProperties;
}

std::string IVersionModel::GetMetaTypeStatic()
{
    return "version";
}

class cVersionModel::cVersionModelPrivate
    : public vexo_util::d_ptr_impl<cVersionModel, cVersionModelPrivate>
{
public:
};

cVersionModel::cVersionModel(tVoid* pElement, IModel* pParent,
                             const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "Version", __FILE__)
{
    _d = new cVersionModelPrivate();
    _d.Set_p(this);
}

cVersionModel::~cVersionModel() = default;

std::string cVersionModel::GetName() const
{
    return ReadText(&tVersionElement::getName);
}

tVoid cVersionModel::SetName(const std::string& strName)
{
    Write(&tVersionElement::setName, strName);
}

tVoid cVersionModel::Rebound(tVersionElement* /*pOld*/, tVersionElement* /*pNew*/) {}

} // namespace model
} // namespace vexo
