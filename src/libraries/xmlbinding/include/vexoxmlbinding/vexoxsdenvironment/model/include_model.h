// The model of one include of an environment file: the url of another
// environment file, named by its url with every "/" turned into ".".
#ifndef VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_INCLUDE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_INCLUDE_MODEL_H

#include <vexoxmlbinding/common/url_named_model.h>

#include <vexoxsdenvironment/vexoxsdenvironment.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace environment
{

class IIncludeModel : public virtual IModel, public ant::cPropertyStatics<IIncludeModel>
{
public:
    virtual std::string GetUrl() const = 0;
    virtual tVoid SetUrl(const std::string& strUrl) = 0;
    /// The url with every "/" turned into ".".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// "Url", "Name" (read-only).
    /// "include".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IIncludeModel>& GetPropertyTable();

protected:
    ~IIncludeModel() = default;
};

class cIncludeModel final
    : public ant::cUrlNamedModel<IIncludeModel, vexo::xsd::environment::Include>
{
public:
    cIncludeModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace environment
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDENVIRONMENT_MODEL_INCLUDE_MODEL_H
