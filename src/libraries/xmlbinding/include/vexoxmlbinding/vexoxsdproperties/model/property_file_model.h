// cPropertyFileModel: the root model of a property file (.vexoproperties);
// its name is the constant "PropertyFile", also as the numbered property
// "Name" (setting it changes nothing). Its children, in order: the single
// child "file_version" and the list "property_packages"; its reference
// "validation_protocol" holds the validation's findings.
//
// Bound to another Property_file it rebinds its children to that element;
// unbound (SetData(nullptr)) its list is empty and its file version unbound.
#ifndef VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_FILE_MODEL_H
#define VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_FILE_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>
#include <vexoxmlbinding/common/validation_reference_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/file_version_properties_model.h>
#include <vexoxmlbinding/vexoxsdproperties/model/property_package_model.h>

#include <vexoxsdproperties/properties.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IPropertyFileModel : public virtual IModel,
                           public validation::IValidateableModel,
                           public ant::cPropertyStatics<IPropertyFileModel>
{
public:
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override = 0;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override = 0;
    virtual std::shared_ptr<IFileVersionPropertiesModel> GetFileVersion() const = 0;
    /// Makes @p pFileVersion the child "file_version" and marks the model
    /// dirty; the document is not touched.
    virtual tVoid SetFileVersion(const std::shared_ptr<IFileVersionPropertiesModel>& pFileVersion) = 0;
    virtual std::shared_ptr<ant::IEventObjectList<IPropertyPackageModel>>
    GetPropertyPackages() const = 0;
    /// Always "PropertyFile".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "property_file".
    static std::string GetMetaTypeStatic();
    /// "Name": text, meta default the empty text.
    static const ant::cIndexedProperties<IPropertyFileModel>& GetPropertyTable();

protected:
    ~IPropertyFileModel() = default;
};

class cPropertyFileModel final
    : public ant::cValidationReferenceModel<
          ant::cBoundElementModel<IPropertyFileModel, vexo::xsd::properties::Property_file>>
{
public:
    typedef ant::cWrapperModelPropertyList<vexo::xsd::properties::Property_package,
                                           IPropertyPackageModel>
        tPropertyPackageList;

    cPropertyFileModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cPropertyFileModel() override;

    std::shared_ptr<IFileVersionPropertiesModel> GetFileVersion() const override;
    tVoid SetFileVersion(const std::shared_ptr<IFileVersionPropertiesModel>& pFileVersion) override;
    std::shared_ptr<ant::IEventObjectList<IPropertyPackageModel>>
    GetPropertyPackages() const override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;

private:
    tVoid Rebound(vexo::xsd::properties::Property_file* pOld,
                  vexo::xsd::properties::Property_file* pNew) override;

    class cPropertyFileModelPrivate;
    vexo_util::d_ptr<cPropertyFileModel, cPropertyFileModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDPROPERTIES_MODEL_PROPERTY_FILE_MODEL_H
