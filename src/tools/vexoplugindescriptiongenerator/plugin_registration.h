// The plug-in to describe, registered in the running runtime, and one object
// of each of its classes described into a new plug-in description; the
// services a class requires are created first from the plug-ins that the
// known descriptions name.
//
//     std::shared_ptr<cPlugindescriptionModelRepository> pOutput;
//     tResult oResult = create_plugin_description("demo.vexoplugin", pKnown, pOutput, false);
//
// Main thread only, at RL_System.
#ifndef PLUGIN_DESCRIPTION_GENERATOR_PLUGIN_REGISTRATION_H
#define PLUGIN_DESCRIPTION_GENERATOR_PLUGIN_REGISTRATION_H

#include <vexoxmlbinding.h>

#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>

#include <memory>

namespace plugin_description_generator
{

typedef vexo::model::cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository
    tKnownDescriptions;

/**
 * Registers @p strPlugin at the runtime's run level and describes every
 * class of its class factory, in its order, into @p pOutput (created here).
 * Before a class is created, each interface it requires is looked up in
 * @p pKnown: the services the first provider needs are created first (the
 * first failure ends it, "Failed to load dependent service."), then the
 * provider itself (unchecked).
 * @retval ERR_RESOURCE_IN_USE the plug-in is registered already
 * @return else the failure of the registration, a creation, a state change
 *         (unless @p bIgnoreStateErrors) or a conversion; @p pOutput may
 *         then hold a partial description
 */
tResult
create_plugin_description(const vexo_util::cFilename& strPlugin,
                          const std::shared_ptr<tKnownDescriptions>& pKnown,
                          std::shared_ptr<vexo::model::cPlugindescriptionModelRepository>& pOutput,
                          tBool bIgnoreStateErrors);

/**
 * Loads the plug-in of the description that holds @p pService (its
 * platform dependencies first, unchecked), creates the service object and
 * registers it under its name at RL_System. A plug-in or a name registered
 * already counts as success.
 * @retval ERR_POINTER no service or no description holding it
 */
tResult load_service(const std::shared_ptr<vexo::model::IServiceDescriptionModel>& pService);

} // namespace plugin_description_generator

#endif // PLUGIN_DESCRIPTION_GENERATOR_PLUGIN_REGISTRATION_H
