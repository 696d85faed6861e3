// cGraphAdditionalModel: what is drawn with one graph besides its
// components; its only child is the list "notices".
//
// Bound to another Graph_additional it rebinds its list to that element;
// unbound (SetData(nullptr)) the list is empty.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_GRAPH_ADDITIONAL_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_GRAPH_ADDITIONAL_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdlayout/model/notice_model.h>

#include <vexoxsdlayout/layout.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IGraphAdditionalModel : public virtual IModel,
                              public ant::cPropertyStatics<IGraphAdditionalModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::shared_ptr<ant::IEventObjectList<INoticeModel>> GetNotices() const = 0;

    /// "graph_additional".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IGraphAdditionalModel>& GetPropertyTable();

protected:
    ~IGraphAdditionalModel() = default;
};

class cGraphAdditionalModel final
    : public ant::cBoundElementModel<IGraphAdditionalModel, vexo::xsd::layout::Graph_additional>
{
public:
    typedef ant::cWrapperModelPropertyList<vexo::xsd::layout::Notice, INoticeModel> tNoticeList;

    cGraphAdditionalModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cGraphAdditionalModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<INoticeModel>> GetNotices() const override;

private:
    tVoid Rebound(vexo::xsd::layout::Graph_additional* pOld,
                  vexo::xsd::layout::Graph_additional* pNew) override;

    class cGraphAdditionalModelPrivate;
    vexo_util::d_ptr<cGraphAdditionalModel, cGraphAdditionalModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_GRAPH_ADDITIONAL_MODEL_H
