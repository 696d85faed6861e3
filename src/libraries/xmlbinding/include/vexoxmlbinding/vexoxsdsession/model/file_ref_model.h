// cFileRefModel: one of a session's two file references ("vexosystem",
// "vexograph"): the url of the file, the url of its property file, a
// property set and a name, all carried as texts. Its only child is the
// reference "validation_protocol".
#ifndef VEXOXMLBINDING_VEXOXSDSESSION_MODEL_FILE_REF_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSESSION_MODEL_FILE_REF_MODEL_H

#include <vexoxmlbinding/common/bound_element_model.h>
#include <vexoxmlbinding/common/property_table.h>

#include <vexoxsdsession/session.hxx>

#include <vexo_util/core/d_ptr.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IFileRefModel : public virtual IModel,
                      public validation::IValidateableModel,
                      public ant::cPropertyStatics<IFileRefModel>
{
public:
    virtual std::string GetUrl() const = 0;
    virtual tVoid SetUrl(const std::string& strUrl) = 0;
    virtual std::string GetPropertiesUrl() const = 0;
    virtual tVoid SetPropertiesUrl(const std::string& strUrl) = 0;
    virtual std::string GetPropertySet() const = 0;
    virtual tVoid SetPropertySet(const std::string& strPropertySet) = 0;
    virtual std::string GetName() const = 0;
    virtual tVoid SetName(const std::string& strName) = 0;

    /// "Url", "PropertiesUrl", "PropertySet", "Name".
    /// "file_ref".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IFileRefModel>& GetPropertyTable();

protected:
    ~IFileRefModel() = default;
};

class cFileRefModel final
    : public ant::cBoundElementModel<IFileRefModel, vexo::xsd::session::File_ref>
{
public:
    cFileRefModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
    ~cFileRefModel() override;

    std::string GetUrl() const override;
    tVoid SetUrl(const std::string& strUrl) override;
    std::string GetPropertiesUrl() const override;
    tVoid SetPropertiesUrl(const std::string& strUrl) override;
    std::string GetPropertySet() const override;
    tVoid SetPropertySet(const std::string& strPropertySet) override;
    std::string GetName() const override;
    tVoid SetName(const std::string& strName) override;
    std::shared_ptr<IValidationProtocolModel> GetValidationProtocol() const override;
    tVoid
    SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol) override;

private:
    class cFileRefModelPrivate;
    vexo_util::d_ptr<cFileRefModel, cFileRefModelPrivate> _d;
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSESSION_MODEL_FILE_REF_MODEL_H
