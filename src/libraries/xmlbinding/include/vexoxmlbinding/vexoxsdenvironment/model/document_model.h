// The model of one documentation link of an environment file (name, url).
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_DOCUMENT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_DOCUMENT_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace environment
{

class IDocumentModel : public virtual IModel, public ant::cPropertyStatics<IDocumentModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::string GetUrl() const = 0;
    virtual tVoid SetUrl(const std::string& strUrl) = 0;
    /// "Name", "Url".
    /// "document".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IDocumentModel>& GetPropertyTable();

protected:
    ~IDocumentModel() = default;
};

class cDocumentModel final
    : public ant::cBoundElementModel<IDocumentModel, vexo::xsd::environment::Document>
{
public:
    cDocumentModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::string GetUrl() const override;
    tVoid SetUrl(const std::string& strUrl) override;
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_DOCUMENT_MODEL_H
