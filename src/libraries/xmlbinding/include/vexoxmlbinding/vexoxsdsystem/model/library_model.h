// The model of one library of a platform; named by its url with every
// "/" turned into ".".
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_LIBRARY_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_LIBRARY_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdsystem/model/url_model.h>

#include <vexoxsdsystem/system.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ILibraryModel : public virtual IModel,
                      public validation::IValidateableModel,
                      public ant::cPropertyStatics<ILibraryModel>
{
public:
    virtual std::string GetUrl() const = 0;
    virtual tVoid SetUrl(const std::string& strUrl) = 0;
    /// The url, "/" replaced by ".".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Url", "Name".
    /// "library".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<ILibraryModel>& GetPropertyTable();

protected:
    ~ILibraryModel() = default;
};

class cLibraryModel final : public ant::cUrlModel<ILibraryModel, vexo::xsd::system::Library>
{
public:
    cLibraryModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_LIBRARY_MODEL_H
