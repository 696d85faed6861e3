// The logging service of a process: every log entry of the host and of its
// plug-ins ends there and is passed to the registered loggers. Called across
// plug-in borders: the slot order must never change.
#ifndef VEXOBASE_LOGGING_INTF_H
#define VEXOBASE_LOGGING_INTF_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

class ILogging : public dava::ant::IObject
{
public:
    VEXO_DAVA_IID(ILogging, "logging.ant.services.vexo.iid");

    /**
     * Not owned: the logger must stay alive until it is unregistered. A
     * logger registered twice receives each entry twice.
     */
    virtual tResult RegisterLogger(dava::ant::ILogger& oLogger) = 0;
    /// Removes every registration of the logger; success also when it was
    /// not registered.
    virtual tResult UnregisterLogger(dava::ant::ILogger& oLogger) = 0;

protected:
    ~ILogging() = default;
};

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOBASE_LOGGING_INTF_H
