// cLayoutFileModel: the root model of a layout file (.vexoconfiglayout);
// its name is the constant "LayoutFile". Its children, in order: the single
// child "file_version" and the list "layout_packages".
//
//   auto pLayout = std::dynamic_pointer_cast<ILayoutFileModel>(pRepository->GetModel());
//   pLayout->GetLayoutPackages()->ForEach(...);
//
// Bound to another Layout_file it rebinds its children to that element;
// unbound (SetData(nullptr)) its list is empty and its file version unbound.
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_FILE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_FILE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/vexoxsdlayout/model/file_version_configlayout_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_package_model.h>

#include <vexoxsdlayout/layout.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class ILayoutFileModel : public virtual IModel, public ant::cPropertyStatics<ILayoutFileModel>
{
public:
    virtual std::shared_ptr<IFileVersionConfiglayoutModel> GetFileVersion() const = 0;
    /// Always "LayoutFile".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    virtual std::shared_ptr<ant::IEventObjectList<ILayoutPackageModel>>
    GetLayoutPackages() const = 0;

    /// "layout_file".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<ILayoutFileModel>& GetPropertyTable();

protected:
    ~ILayoutFileModel() = default;
};

class cLayoutFileModel final
    : public ant::cBoundElementModel<ILayoutFileModel, vexo::xsd::layout::Layout_file>
{
public:
    typedef ant::cWrapperModelPropertyList<vexo::xsd::layout::Layout_package, ILayoutPackageModel>
        tLayoutPackageList;

    cLayoutFileModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cLayoutFileModel() override;

    std::shared_ptr<IFileVersionConfiglayoutModel> GetFileVersion() const override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<ant::IEventObjectList<ILayoutPackageModel>> GetLayoutPackages() const override;

private:
    tVoid Rebound(vexo::xsd::layout::Layout_file* pOld,
                  vexo::xsd::layout::Layout_file* pNew) override;

    class cLayoutFileModelPrivate;
    vexo_util::d_ptr<cLayoutFileModel, cLayoutFileModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_LAYOUT_FILE_MODEL_H
