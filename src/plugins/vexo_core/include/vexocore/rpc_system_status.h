// The status texts of the remote object "system": processor, memory and
// kernel-thread status as one "system_status" XML text, and the loaded
// plug-ins as a "components" XML text. Every line ends with a line feed;
// names and texts are XML-escaped. The figures come from the machine, the
// runtime's kernel service and its plug-in list at the time of the call.
#ifndef VEXOCORE_RPC_SYSTEM_STATUS_H
#define VEXOCORE_RPC_SYSTEM_STATUS_H

#include <string>

namespace vexo
{
namespace services
{
namespace ant
{

/**
 * Count of online processors, total and process usage in percent of one
 * processor since the previous call (the first covers the time since the
 * plug-in was loaded). One meter for the process: concurrent calls see
 * consecutive intervals.
 */
std::string get_cpu_status();
/// Physical, virtual and heap memory in bytes.
std::string get_memory_status();
/// The kernel's threads and timers with their scheduling; "<kernel/>"
/// without a kernel service or when it cannot list its objects.
std::string get_kernel_status();
/// "<system_status>" with the three parts above.
std::string get_system_status();
/// The runtime's plug-ins with their class ids, versions, URL and build
/// type; empty (and logged) when the runtime does not list them.
std::string get_components();

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_RPC_SYSTEM_STATUS_H
