// cNoticeModel: one note drawn with a graph, named by its element's name,
// with its text; also as the numbered properties "Name" and "Text". A
// notice is itself laid out (IContainsLayoutModel). Its references, in
// order: "validation_protocol", "point_layout" (the layout set of its
// pointer) and "layout_properties" (its own layout set); all are held
// weakly, linked after loading and never written to the file.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_NOTICE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_NOTICE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/common/validation_reference_model.h>

#include <vexoxmlbinding/vexoxsdgraph/model/contains_layout_model_intf.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_set_model.h>

#include <vexoxsdlayout/layout.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class INoticeModel : public virtual IModel,
                     public validation::IValidateableModel,
                     public IContainsLayoutModel,
                     public ant::cPropertyStatics<INoticeModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetText() const = 0;
    virtual tVoid SetText(const std::string& strText) = 0;
    /// The layout set of the notice's pointer; empty while unlinked or
    /// after it has gone.
    virtual std::shared_ptr<ILayoutSetModel> GetPointLayout() const = 0;
    /// Links @p pLayout weakly and marks the model dirty.
    virtual tVoid SetPointLayout(const std::shared_ptr<ILayoutSetModel>& pLayout) = 0;
    /// The notice's layout set; empty while unlinked or after it has gone.
    std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const override = 0;
    /// Links @p pLayout weakly and marks the model dirty.
    tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) override = 0;

    /// "notice".
    static std::string GetMetaTypeStatic();
    /// "Name" and "Text": texts, meta default the empty text.
    static const ant::cIndexedProperties<INoticeModel>& GetPropertyTable();

protected:
    ~INoticeModel() = default;
};

class cNoticeModel final : public ant::cValidationReferenceModel<
                               ant::cBoundElementModel<INoticeModel, vexo::xsd::layout::Notice>>
{
public:
    cNoticeModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetText() const override;
    tVoid SetText(const std::string& strText) override;
    std::shared_ptr<ILayoutSetModel> GetPointLayout() const override;
    tVoid SetPointLayout(const std::shared_ptr<ILayoutSetModel>& pLayout) override;
    std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const override;
    tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) override;

private:
    std::shared_ptr<ant::cRefModelProperty<ILayoutSetModel>> m_pPointLayout;
    std::shared_ptr<ant::cRefModelProperty<ILayoutSetModel>> m_pLayoutProperties;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_NOTICE_MODEL_H
