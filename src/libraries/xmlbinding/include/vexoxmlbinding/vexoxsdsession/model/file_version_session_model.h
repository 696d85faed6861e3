// The model of a session file's file_version element; its name is the
// constant "FileVersionSession".
#ifndef VEXOXMLBINDING_VEXOXSDSESSION_MODEL_FILE_VERSION_SESSION_MODEL_H
#define VEXOXMLBINDING_VEXOXSDSESSION_MODEL_FILE_VERSION_SESSION_MODEL_H

#include <vexoxmlbinding/common/file_version_model.h>

#include <vexoxsdsession/session.hxx>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IFileVersionSessionModel : public ant::IFileVersionModelOf<IFileVersionSessionModel>
{
public:
    /// "Major" (meta default 1), "Minor" (0), "Name".
    /// "file_version_session".
    static std::string GetMetaTypeStatic();
    static const ant::cIndexedProperties<IFileVersionSessionModel>& GetPropertyTable();

protected:
    ~IFileVersionSessionModel() = default;
};

class cFileVersionSessionModel final
    : public ant::cFileVersionModel<IFileVersionSessionModel,
                                    vexo::xsd::session::File_version_session>
{
public:
    cFileVersionSessionModel(
        tVoid* pElement, IModel* pParent = nullptr,
        const std::weak_ptr<IModelRepository>& pRepository = std::weak_ptr<IModelRepository>());
};

} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_VEXOXSDSESSION_MODEL_FILE_VERSION_SESSION_MODEL_H
