// cClassedElementModel: what the graph elements share that name an instance
// of a component class (filters, streaming services, active runners,
// binding proxies, runner proxies, sample streams): besides the element's
// name, its class identifier and its optional "deactivated" flag.
//
//   class cActiveRunnerModel final
//       : public ant::cClassedElementModel<IActiveRunnerModel, vexo::xsd::graph::Active_runner>
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CLASSED_ELEMENT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CLASSED_ELEMENT_MODEL_H

#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdgraph/model/named_element_model.h>

#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

/// The optional "deactivated" of @p pElement; false when absent or unbound.
template <typename TElement>
tBool DeactivatedOf(const TElement* pElement)
{
    return pElement != nullptr && pElement->getDeactivated().present()
               ? tBool(pElement->getDeactivated().get())
               : false;
}

/// Makes "deactivated" of @p pElement present with @p bDeactivated.
template <typename TElement>
tVoid SetDeactivatedOf(TElement* pElement, tBool bDeactivated)
{
    if (pElement != nullptr)
    {
        pElement->setDeactivated(bDeactivated);
    }
}

template <typename TInterface, typename TElement>
class cClassedElementModel : public cNamedElementModel<TInterface, TElement>
{
public:
    std::string GetClassId() const override { return this->ReadText(&TElement::getClass_id); }

    tVoid SetClassId(const std::string& strClassId) override
    {
        this->Write(&TElement::setClass_id, strClassId);
    }

    /// The element's "deactivated"; false when it has none or when unbound.
    tBool GetDeactivated() const override { return DeactivatedOf(this->Element()); }

    tVoid SetDeactivated(const tBool& bDeactivated) override
    {
        SetDeactivatedOf(this->Element(), bDeactivated);
        this->Dirty();
    }

protected:
    using cNamedElementModel<TInterface, TElement>::cNamedElementModel;
    ~cClassedElementModel() override = default;
};

/// "Name", "ClassId", "Deactivated": the table of the classed objects
/// without pins (active runners, binding proxies, runner proxies).
template <typename I>
const cIndexedProperties<I>& ClassedObjectProperties()
{
    static const cIndexedProperties<I> s_oProperties{
        TextProperty<I, &I::GetName, &I::SetName>("Name"),
        TextProperty<I, &I::GetClassId, &I::SetClassId>("ClassId"),
        BoolProperty<I, &I::GetDeactivated, &I::SetDeactivated>("Deactivated", &BoolDefault)};
    return s_oProperties;
}

/// "Name", "ClassId", "InitPriority", "Deactivated": the table of the
/// components with pins (filters, streaming services).
template <typename I>
const cIndexedProperties<I>& ComponentProperties()
{
    static const cIndexedProperties<I> s_oProperties{
        TextProperty<I, &I::GetName, &I::SetName>("Name"),
        TextProperty<I, &I::GetClassId, &I::SetClassId>("ClassId"),
        Int32Property<I, &I::GetInitPriority, &I::SetInitPriority>("InitPriority"),
        BoolProperty<I, &I::GetDeactivated, &I::SetDeactivated>("Deactivated", &BoolDefault)};
    return s_oProperties;
}

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_CLASSED_ELEMENT_MODEL_H
