// The model of one platform of a system file: its name and the list
// "libraries" of the libraries to load on it.
#ifndef VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_PLATFORM_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_PLATFORM_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdsystem/model/library_model.h>
#include <vexoxsdsystem/system.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPlatformModel : public virtual IModel, public ant::cPropertyStatics<IPlatformModel>
{
public:
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;
    /// The list "libraries", the same on every call.
    virtual std::shared_ptr<ant::IEventObjectList<ILibraryModel>> GetLibraries() const = 0;

    /// "Name".
    /// "platform".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IPlatformModel>& GetPropertyTable();

protected:
    ~IPlatformModel() = default;
};

/// Bound to another element, the platform rebinds its "libraries" list to
/// that element's libraries; unbound, the list is empty.
class cPlatformModel final
    : public ant::cBoundElementModel<IPlatformModel, vexo::xsd::system::Platform>
{
public:
    typedef ant::cWrapperModelPropertyList<vexo::xsd::system::Library, ILibraryModel> tLibraryList;

    cPlatformModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cPlatformModel() override;

    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<ILibraryModel>> GetLibraries() const override;

private:
    tVoid Rebound(vexo::xsd::system::Platform* pOld, vexo::xsd::system::Platform* pNew) override;

    class cPlatformModelPrivate;
    vexo_util::d_ptr<cPlatformModel, cPlatformModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSYSTEM_MODEL_PLATFORM_MODEL_H
