// The model of an editor settings file's file_version element; its name is
// the constant "FileVersionSettings".
#ifndef VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_FILE_VERSION_SETTINGS_MODEL_H
#define VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_FILE_VERSION_SETTINGS_MODEL_H

#include <vexoxmlbinding/common/file_version_model.h>

#include <vexoxsdcesettings/vexoxsdcesettings.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace cesettings
{

class IFileVersionSettingsModel : public virtual IModel,
                                  public ant::cPropertyStatics<IFileVersionSettingsModel>
{
public:
    virtual tUInt32 GetMajor() const = 0;
    virtual tVoid SetMajor(const tUInt32& ui32Major) = 0;
    virtual tUInt32 GetMinor() const = 0;
    virtual tVoid SetMinor(const tUInt32& ui32Minor) = 0;
    /// Always "FileVersionSettings".
    virtual std::string GetName() const = 0;
    /// Changes nothing but the dirty state.
    virtual tVoid SetName(const std::string& strName) = 0;
    /// "Major" (meta default 1), "Minor" (0), "Name".
    static const ant::cIndexedProperties<IFileVersionSettingsModel>& GetPropertyTable();
    /// "file_version_settings".
    static std::string GetMetaTypeStatic();

protected:
    ~IFileVersionSettingsModel() = default;
};

class cFileVersionSettingsModel final
    : public ant::cFileVersionModel<IFileVersionSettingsModel,
                                    vexo::xsd::cesettings::File_version_settings>
{
public:
    cFileVersionSettingsModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace cesettings
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDCESETTINGS_MODEL_FILE_VERSION_SETTINGS_MODEL_H
