// The interface of a system service: an object that the runtime switches on
// when its run level is reached and off when the level is left, and that is
// told of every run-level step. Every slot below is called across deliverable
// borders: the order must never change.
#ifndef VEXO_DAVA_INTERFACES_SERVICE_INTF_H
#define VEXO_DAVA_INTERFACES_SERVICE_INTF_H

#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace dava
{
namespace ant
{

class IService : public IObjectInfo
{
public:
    VEXO_DAVA_IID(IService, "service.ant.dava.vexo.iid");

    enum tServiceState : tUInt32
    {
        Deinitialized = 0,
        Initialized = 1
    };

    virtual tServiceState GetState() const = 0;
    /// Initialized runs the service's initialisation, Deinitialized its
    /// shutdown.
    virtual tResult SetState(tServiceState i_eState) = 0;
    /// The runtime's service events; @p i_szData is always 0.
    virtual tResult ServiceEvent(tInt32 i_nEventId,
                                 tUInt32 i_ui32Param1,
                                 tUInt32 i_ui32Param2,
                                 tVoid* i_pvData,
                                 tInt32 i_szData) = 0;

protected:
    // Last slot; services are still ended through IObject::Destroy only.
    virtual ~IService() = default;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_INTERFACES_SERVICE_INTF_H
