// cNamedElementModel: the element's "name" as the model's name, for the
// graph element models whose name is a plain member of their element
// (pins, runners, binding objects, ports and the classed elements).
// NameProperties<I>() is the table of an interface whose one property is
// "Name".
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_NAMED_ELEMENT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_NAMED_ELEMENT_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>

#include <string>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename TInterface, typename TElement>
class cNamedElementModel : public cBoundElementModel<TInterface, TElement>
{
public:
    std::string GetName() const override { return this->ReadText(&TElement::getName); }

    tVoid SetName(const std::string& strName) override { this->Write(&TElement::setName, strName); }

protected:
    using cBoundElementModel<TInterface, TElement>::cBoundElementModel;
    ~cNamedElementModel() override = default;
};

/// "Name" only.
template <typename I>
const cIndexedProperties<I>& NameProperties()
{
    static const cIndexedProperties<I> s_oProperties{
        TextProperty<I, &I::GetName, &I::SetName>("Name")};
    return s_oProperties;
}

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_NAMED_ELEMENT_MODEL_H
