// The model of a layout file's file_version element; its name is the
// constant "FileVersionConfigLayout" (capital L), its substitute name
// without an element "Unnamed_FileVersionConfiglayout".
#ifndef VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_FILE_VERSION_CONFIGLAYOUT_MODEL_H
#define VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_FILE_VERSION_CONFIGLAYOUT_MODEL_H

#include <vexoxmlbinding/common/file_version_model.h>

#include <vexoxsdlayout/layout.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IFileVersionConfiglayoutModel : public ant::IFileVersionModelOf<IFileVersionConfiglayoutModel>
{
public:
    /// "Major" (meta default 1), "Minor" (0), "Name".
    /// "file_version_configlayout".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IFileVersionConfiglayoutModel>& GetPropertyTable();

protected:
    ~IFileVersionConfiglayoutModel() = default;
};

class cFileVersionConfiglayoutModel final
    : public ant::cFileVersionModel<IFileVersionConfiglayoutModel, vexo::xsd::layout::File_version_configlayout>
{
public:
    cFileVersionConfiglayoutModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());

    /// "FileVersionConfigLayout".
    std::string GetName() const override;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDLAYOUT_MODEL_FILE_VERSION_CONFIGLAYOUT_MODEL_H
