// cNoticeModel: one note drawn with a graph, named by its element's name.
// Its layout set is the reference "layout_properties", held weakly and
// linked after loading.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_NOTICE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_NOTICE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/no_indexed_properties.h>
#include <vexoxmlbinding/common/property_table.h>

#include <vexoxmlbinding/vexoxsdlayout/model/layout_set_model.h>

#include <vexoxsdlayout/layout.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class INoticeModel : public virtual IModel, public ant::cPropertyStatics<INoticeModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The notice's layout set; empty while unlinked or after it has gone.
    virtual std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const = 0;
    /// Links @p pLayout weakly and marks the model dirty.
    virtual tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) = 0;

    /// "notice".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<INoticeModel>& GetPropertyTable();

protected:
    ~INoticeModel() = default;
};

class cNoticeModel final
    : public ant::cBoundElementModel<INoticeModel, vexo::xsd::layout::Notice>
{
public:
    cNoticeModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ILayoutSetModel> GetLayoutProperties() const override;
    tVoid SetLayoutProperties(const std::shared_ptr<ILayoutSetModel>& pLayout) override;

private:
    std::shared_ptr<ant::cRefModelProperty<ILayoutSetModel>> m_pLayoutProperties;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_NOTICE_MODEL_H
