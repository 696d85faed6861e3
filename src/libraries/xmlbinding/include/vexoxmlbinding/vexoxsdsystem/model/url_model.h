// cUrlModel: what the models named by a url share (libraries, plug-ins):
// the url, the name derived from it (every "/" turned into "."; setting the
// name changes nothing but the dirty state) and the reference
// "validation_protocol".
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_URL_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_URL_MODEL_H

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

template <typename I, typename X>
class cUrlModel : public cBoundElementModel<I, X>
{
public:
    std::string GetUrl() const override { return this->ReadText(&X::getUrl); }

    tVoid SetUrl(const std::string& strUrl) override { this->Write(&X::setUrl, strUrl); }

    std::string GetName() const override { return cModelUtil::EscapeModelName(GetUrl()); }

    tVoid SetName(const std::string& /*strName*/) override { this->Dirty(); }

    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override
    {
        return m_pValidationProtocol->Get();
    }

    tVoid SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override
    {
        m_pValidationProtocol->Set(pProtocol);
        this->Dirty();
    }

protected:
    cUrlModel(tVoid* pElement, IModel* pParent, const std::weak_ptr<IModelRepository>& pRepository,
              const tChar* strKind, const tChar* strSource)
        : cBoundElementModel<I, X>(pElement, pParent, pRepository, strKind, strSource),
          m_pValidationProtocol(std::make_shared<cRefModelProperty<IValidationProtocolModel>>(
              "validation_protocol", this))
    {
    }

    ~cUrlModel() override = default;

private:
    std::shared_ptr<cRefModelProperty<IValidationProtocolModel>> m_pValidationProtocol;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_URL_MODEL_H
