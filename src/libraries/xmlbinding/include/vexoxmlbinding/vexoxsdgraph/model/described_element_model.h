// cDescribedElementModel: the reference of a graph element model to the
// description of what it is in the plug-in descriptions ("pin_description",
// "filter_description" ...), made after the references of TBase. Held
// weakly; the plug-in description reference creator links it.
//
//   class cRunnerModel final : public ant::cDescribedElementModel<
//       ant::cElementReferencesModel<ant::cNamedElementModel<IRunnerModel, Runner>>,
//       IRunnerDescriptionModel>
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_DESCRIBED_ELEMENT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_DESCRIBED_ELEMENT_MODEL_H

#include <vexomodel.h>

#include <memory>
#include <utility>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename TBase, typename TDescription>
class cDescribedElementModel : public TBase
{
protected:
    /// @param strDescription the name of the reference; the rest goes to TBase
    template <typename... TArgs>
    explicit cDescribedElementModel(const tChar* strDescription, TArgs&&... oArgs)
        : TBase(std::forward<TArgs>(oArgs)...)
    {
        m_pDescription = this->template MakeReference<TDescription>(strDescription);
    }

    ~cDescribedElementModel() override = default;

    /// The linked description; empty while unlinked or after it has gone.
    std::shared_ptr<TDescription> Description() const { return m_pDescription->Get(); }

    /// Links @p pDescription weakly and marks the model dirty.
    tVoid SetDescription(const std::shared_ptr<TDescription>& pDescription)
    {
        m_pDescription->Set(pDescription);
        this->Dirty();
    }

private:
    std::shared_ptr<cRefModelProperty<TDescription>> m_pDescription;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_DESCRIBED_ELEMENT_MODEL_H
