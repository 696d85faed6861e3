// Puts every object registered in the process's runtime into its lowest
// state when it goes: services deinitialised, filters and streaming
// services to State_Shutdown. The generator holds one for its whole run, so
// every way out of it, failures included, leaves the objects shut down
// before the runtime ends.
//
//     auto pShutdown = std::make_shared<cShutdownHelper>();   // right after the launch
#ifndef PLUGIN_DESCRIPTION_GENERATOR_SHUTDOWN_HELPER_H
#define PLUGIN_DESCRIPTION_GENERATOR_SHUTDOWN_HELPER_H

namespace plugin_description_generator
{

class cShutdownHelper
{
public:
    cShutdownHelper() = default;
    /// Nothing without a runtime; the objects' results are not checked.
    ~cShutdownHelper();

    cShutdownHelper(const cShutdownHelper&) = delete;
    cShutdownHelper& operator=(const cShutdownHelper&) = delete;
};

} // namespace plugin_description_generator

#endif // PLUGIN_DESCRIPTION_GENERATOR_SHUTDOWN_HELPER_H
