// IProjectFileModel: a session file entry of an editing front end's
// project, as far as the project view needs it: the name under which it
// looks for its connection element, and taking that element.
#ifndef VEXOMODELREMOTECONNECT_PROJECTVIEW_PROJECT_FILE_MODEL_INTF_H
#define VEXOMODELREMOTECONNECT_PROJECTVIEW_PROJECT_FILE_MODEL_INTF_H

#include <vexoxmlbinding/vexoxsdremote/model/session_remote_connection_model.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{

class IProjectFileModel : public virtual IModel
{
public:
    /// The session name of the entry.
    virtual std::string GetName() const = 0;
    /// Takes @p pConnection as the entry's remote-connection reference.
    virtual tVoid SetRemoteConnection(const std::shared_ptr<ISessionRemoteConnectionModel>& pConnection) = 0;

protected:
    ~IProjectFileModel() = default;
};

} // namespace model
} // namespace vexo

#endif // VEXOMODELREMOTECONNECT_PROJECTVIEW_PROJECT_FILE_MODEL_INTF_H
