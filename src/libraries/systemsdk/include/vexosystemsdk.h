// The system SDK: the system launcher, the macro helpers, the interfaces
// of the system objects the launcher creates and of the system services,
// the recorder's control interface, recording signal and recording file,
// the bases of clocks, and the handles of kernel threads (plain and
// looping), timers and time-outs.
#ifndef VEXOSYSTEMSDK_H
#define VEXOSYSTEMSDK_H

#include <vexosystemsdk/base_clock.h>
#include <vexosystemsdk/cache_status_intf.h>
#include <vexosystemsdk/kernel_intf.h>
#include <vexosystemsdk/kernel_lookup.h>
#include <vexosystemsdk/kernel_thread.h>
#include <vexosystemsdk/kernel_thread_looper.h>
#include <vexosystemsdk/kernel_timer.h>
#include <vexosystemsdk/kernel_timeout.h>
#include <vexosystemsdk/macro_helpers.h>
#include <vexosystemsdk/media_description_service_intf.h>
#include <vexosystemsdk/memory_allocator_intf.h>
#include <vexosystemsdk/recorder_intf.h>
#include <vexosystemsdk/recording_file_intf.h>
#include <vexosystemsdk/recording_signal_intf.h>
#include <vexosystemsdk/rpc_object_server_registry_intf.h>
#include <vexosystemsdk/session_access.h>
#include <vexosystemsdk/session_intf.h>
#include <vexosystemsdk/session_manager_intf.h>
#include <vexosystemsdk/signal_registry_intf.h>
#include <vexosystemsdk/vexo_service.h>
#include <vexosystemsdk/vexo_file_support_intf.h>
#include <vexosystemsdk/vexo_system.h>

#endif // VEXOSYSTEMSDK_H
