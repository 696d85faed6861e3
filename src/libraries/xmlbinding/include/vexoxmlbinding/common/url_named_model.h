// cUrlNamedModel: an element model named by its url. The name is the url
// with every "/" turned into "." (cModelUtil::EscapeModelName); setting the
// name changes nothing but the dirty state. UrlProperties<I>() is the table
// of such an interface: "Url", then "Name".
//
//   class cIncludeModel final : public ant::cUrlNamedModel<IIncludeModel, Include>
#ifndef VEXOXMLBINDING_COMMON_URL_NAMED_MODEL_H
#define VEXOXMLBINDING_COMMON_URL_NAMED_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

/// The properties of interface I: "Url", and "Name", which is read-only.
template <typename I>
const cIndexedProperties<I>& UrlProperties()
{
    static const cIndexedProperties<I> s_oProperties{
        TextProperty<I, &I::GetUrl, &I::SetUrl>("Url"),
        TextProperty<I, &I::GetName, &I::SetName>("Name")};
    return s_oProperties;
}

/// @tparam TBase cBoundElementModel<I, X>, or cUpdateableElementModel<I, X> for a model
///         that announces its changes
template <typename I, typename X, typename TBase = cBoundElementModel<I, X>>
class cUrlNamedModel : public TBase
{
public:
    std::string GetUrl() const override { return this->ReadText(&X::getUrl); }

    tVoid SetUrl(const std::string& strUrl) override { this->Write(&X::setUrl, strUrl); }

    std::string GetName() const override { return cModelUtil::EscapeModelName(GetUrl()); }

    tVoid SetName(const std::string& /*strName*/) override { this->Dirty(); }

protected:
    cUrlNamedModel(tVoid* pElement, IModel* pParent,
                   const std::weak_ptr<IModelRepository>& pRepository, const tChar* strKind,
                   const tChar* strSource)
        : TBase(pElement, pParent, pRepository, strKind, strSource)
    {
    }

    ~cUrlNamedModel() override = default;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_COMMON_URL_NAMED_MODEL_H
