// cElementReferencesModel: the three references of a graph element model
// into the session's other files: "base_properties" (its property set),
// "layout_properties" (its layout set) and "validation_protocol". They are
// held weakly, linked by the reference creators after loading and never
// written to the graph file; each setter marks the model dirty.
//
// TBase is the element model it extends (a cBoundElementModel); the
// remaining constructor arguments go to it. The order argument says
// whether "validation_protocol" comes before or after the other two among
// the model's reference children.
#ifndef VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_ELEMENT_REFERENCES_MODEL_H
#define VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_ELEMENT_REFERENCES_MODEL_H

#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/contains_layout_model_intf.h>
#include <vexoxmlbinding/vexoxsdgraph/model/contains_properties_model_intf.h>

#include <memory>
#include <utility>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename TBase>
class cElementReferencesModel : public cValidationReferenceModel<TBase>
{
public:
    std::shared_ptr<IPropertySetModel> GetBaseProperties() const override
    {
        return m_pBaseProperties->Get();
    }

    tVoid SetBaseProperties(const std::shared_ptr<IPropertySetModel>& pProperties) override
    {
        m_pBaseProperties->Set(pProperties);
        this->Dirty();
    }

    std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const override
    {
        return m_pLayoutProperties->Get();
    }

    tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) override
    {
        m_pLayoutProperties->Set(pLayout);
        this->Dirty();
    }

protected:
    enum tOrder
    {
        eValidationFirst, ///< "validation_protocol", "base_properties", "layout_properties"
        eValidationLast   ///< "base_properties", "layout_properties", "validation_protocol"
    };

    template <typename... TArgs>
    explicit cElementReferencesModel(tOrder eOrder, TArgs&&... oArgs)
        : cValidationReferenceModel<TBase>(std::forward<TArgs>(oArgs)...)
    {
        if (eOrder == eValidationFirst)
        {
            this->MakeValidationProtocol();
        }
        m_pBaseProperties = this->template MakeReference<IPropertySetModel>("base_properties");
        m_pLayoutProperties = this->template MakeReference<ILayoutSetModel>("layout_properties");
        if (eOrder == eValidationLast)
        {
            this->MakeValidationProtocol();
        }
    }

    ~cElementReferencesModel() override = default;

private:
    std::shared_ptr<cRefModelProperty<IPropertySetModel>> m_pBaseProperties;
    std::shared_ptr<cRefModelProperty<ILayoutSetModel>> m_pLayoutProperties;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDGRAPH_MODEL_ELEMENT_REFERENCES_MODEL_H
