// The base of system services: a two-state level machine whose steps a
// service overrides, and the IService implementation on top of it. A
// service usually derives from vexo::system::ant::cVEXOService (the system
// SDK), which adds its configuration; cService is the part without it:
//
//     class cMyService : public vexo::dava::catwo::object<cService, IMyService>
//     {
//     protected:
//         tResult ServiceInit() override;     // calls cService::ServiceInit first
//         tResult ServiceShutdown() override; // calls cService::ServiceShutdown last
//     };
//
// The runtime sets the state on its main thread, one call at a time; the
// base holds no thread and takes no lock.
#ifndef VEXO_DAVA_SERVICE_H
#define VEXO_DAVA_SERVICE_H

#include <vexo_dava/class_info.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/iterator_intf.h>
#include <vexo_dava/level_machine.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace dava
{
namespace ant
{

/**
 * Deinitialized and Initialized: the step up runs ServiceInit, the step
 * down ServiceShutdown; setting the current state again runs nothing. A
 * failing or throwing step leaves the state where it was.
 */
class cServiceLevelmachine
    : public level_machine<cServiceLevelmachine, IService::tServiceState, IService::Deinitialized>
{
public:
    cServiceLevelmachine() = default;
    ~cServiceLevelmachine() override = default;

protected:
    /// The base step of every initialisation; ERR_NOERROR.
    virtual tResult ServiceInit();
    /// The base step of every shutdown; ERR_NOERROR.
    virtual tResult ServiceShutdown();

    /// Runs the level machine to @p i_eState.
    tResult ChangeServiceState(IService::tServiceState i_eState);
};

/**
 * IService, IObjectInfo and IClassInfo over the level machine. The class
 * information it answers is the base's own ("nocid_set"), whatever the
 * derived class; the runtime knows the service class by the class
 * information of its plug-in's factory.
 */
class cService : public catwo::object<cServiceLevelmachine, IClassInfo, IObjectInfo, IService>
{
public:
    VEXO_DAVA_CLASS_INFO(cService, "nocid_set", "nocid_set");

    cService() = default;
    ~cService() override = default;

    cService(const cService&) = delete;
    cService& operator=(const cService&) = delete;

    /// Keeps a copy; null is taken as the empty name.
    tVoid SetOID(const tChar* i_strOID) override;
    const tChar* GetOID() const override;

    const tChar* GetCID() const override;
    const tChar* GetCLabel() const override;
    iterator_adapter<const tDependencyDescription, pointer_iterator>
    GetCDependencies() const override;
    iterator_adapter<const tNamedVersion, pointer_iterator> GetCVersions() const override;

    tServiceState GetState() const override;
    /// @retval ERR_INVALID_ARG a state that IService does not name
    tResult SetState(tServiceState i_eState) override;
    /// Does nothing; a service that overrides it calls this first.
    tResult ServiceEvent(tInt32 i_nEventId, tUInt32 i_ui32Param1, tUInt32 i_ui32Param2,
                         tVoid* i_pvData, tInt32 i_szData) override;

private:
    vexo_util::cString m_strOID;
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_SERVICE_H
