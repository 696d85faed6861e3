/*
 * Walks once over the objects registered in the runtime and sends each one to the end state of the
 * first matching interface. The work sits in the destructor, so the owner's lifetime decides when
 * it happens: the helper has to be destroyed while the runtime still exists, otherwise it does
 * nothing.
 */
#include "shutdown_helper.h"

#include <vexostreaming3/filter_intf.h>
#include <vexostreaming3/streaming_source_intf.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/std/log.h>

namespace plugin_description_generator
{

cShutdownHelper::~cShutdownHelper()
{
    if (_runtime == nullptr)
    {
        return;
    }
    vexo::dava::ant::object_enum<vexo::dava::ant::IObject> oObjects;
    _runtime->GetObjects(oObjects);
    vexo_util::log::add_entry(vexo_util::log::Info,
                              "Deinit all services, filter, streamingservices",
                              VEXO_UTIL_LOG_SOURCE);
    for (const vexo::dava::ant::object_ptr<vexo::dava::ant::IObject>& pObject : oObjects)
    {
        if (!pObject)
        {
            continue;
        }
        vexo::dava::ant::IObject* const pRaw = pObject.Get();
        // The order of the casts matters for an object with several of these interfaces: a service
        // that is also a filter is only deinitialised, not set to State_Shutdown as well. Objects
        // with none of them are left alone.
        if (auto* pService = vexo::dava::ant::dava_cast<vexo::dava::ant::IService*>(pRaw))
        {
            pService->SetState(vexo::dava::ant::IService::Deinitialized);
        }
        else if (auto* pFilter = vexo::dava::ant::dava_cast<vexo::streaming::ant::IFilter*>(pRaw))
        {
            pFilter->SetState(vexo::streaming::ant::IFilter::tFilterState::State_Shutdown);
        }
        else if (auto* pStreaming =
                     vexo::dava::ant::dava_cast<vexo::streaming::ant::IStreamingService*>(pRaw))
        {
            pStreaming->SetState(vexo::streaming::ant::IStreamingService::State_Shutdown);
        }
    }
}

} // namespace plugin_description_generator
