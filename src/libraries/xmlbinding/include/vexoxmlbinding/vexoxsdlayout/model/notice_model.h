// cNoticeModel: one note drawn with a graph, named by its element's name.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_NOTICE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_NOTICE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/no_indexed_properties.h>
#include <vexoxmlbinding/common/property_table.h>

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
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_NOTICE_MODEL_H
