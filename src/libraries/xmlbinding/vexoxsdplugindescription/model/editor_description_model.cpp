#include <vexoxmlbinding/vexoxsdplugindescription/model/editor_description_model.h>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdpd = vexo::xsd::plugindescription;
typedef xsdpd::Editor_description tEditorDescriptionElement;

} // namespace

const ant::cIndexedProperties<IEditorDescriptionModel>& IEditorDescriptionModel::GetPropertyTable()
{
    typedef IEditorDescriptionModel tModel;
    static const ant::cIndexedProperties<tModel> s_oProperties{
        ant::TextProperty<tModel, &tModel::GetName, &tModel::SetName>("Name"),
        ant::TextProperty<tModel, &tModel::GetUrl, &tModel::SetUrl>("Url")};
    return s_oProperties;
}

std::string IEditorDescriptionModel::GetMetaTypeStatic()
{
    return "editor_description";
}

class cEditorDescriptionModel::cEditorDescriptionModelPrivate
    : public vexo_util::d_ptr_impl<cEditorDescriptionModel, cEditorDescriptionModelPrivate>
{
public:
};

cEditorDescriptionModel::cEditorDescriptionModel(tVoid* pElement, IModel* pParent,
                                                 const std::weak_ptr<IModelRepository>& pRepository)
    : cBoundElementModel(pElement, pParent, pRepository, "EditorDescription", __FILE__)
{
    _d = new cEditorDescriptionModelPrivate();
    _d.Set_p(this);
}

cEditorDescriptionModel::~cEditorDescriptionModel() = default;

std::string cEditorDescriptionModel::GetName() const
{
    return ReadText(&tEditorDescriptionElement::getName);
}

tVoid cEditorDescriptionModel::SetName(const std::string& strName)
{
    Write(&tEditorDescriptionElement::setName, strName);
}

std::string cEditorDescriptionModel::GetUrl() const
{
    return ReadText(&tEditorDescriptionElement::getUrl);
}

tVoid cEditorDescriptionModel::SetUrl(const std::string& strUrl)
{
    Write(&tEditorDescriptionElement::setUrl, strUrl);
}

tVoid cEditorDescriptionModel::Rebound(tEditorDescriptionElement* /*pOld*/,
                                       tEditorDescriptionElement* /*pNew*/)
{
}

} // namespace model
} // namespace vexo
