/*
 * Registers and unregisters RPC object servers by name at the registry that the current runtime
 * offers. Each public function passes its name and a small lambda to one shared helper, which
 * looks up the registry, runs the lambda on it and annotates a failure. The registry is looked up
 * anew on every call, so a runtime must exist each time.
 */
#include <vexoremotesdk/rpc_object_server_registration.h>

#include <vexosystemsdk/rpc_object_server_registry_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>

namespace vexo
{
namespace remote
{
namespace
{

/// The first registered object that offers @p Registry.
template <typename Registry>
tResult find_registry(dava::ant::object_ptr<Registry>& o_pRegistry, const tChar* i_strFunction)
{
    // Read once into a local, so the null check and the call below use the same pointer.
    dava::ant::IRuntime* const pRuntime = _runtime;
    if (pRuntime == nullptr)
    {
        return tResult(ERR_NOT_INITIALIZED, "No runtime to find the RPC object server registry in",
                       __LINE__, __FILE__, i_strFunction);
    }
    // The interface type of o_pRegistry decides which object the runtime looks for.
    const tResult oResult = pRuntime->GetObject(o_pRegistry);
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, i_strFunction,
                                                   "No RPC object server registry");
    }
    return ERR_NOERROR;
}

/// @p fnCall on the registry offering @p Registry; its failure annotated.
template <typename Registry, typename Call>
tResult with_registry(const tChar* i_strFunction, Call&& fnCall)
{
    dava::ant::object_ptr<Registry> pRegistry;
    const tResult oFind = find_registry(pRegistry, i_strFunction);
    if (oFind.IsFailed())
    {
        // Already carries the function name from find_registry, so it is not annotated a second
        // time.
        return oFind;
    }
    // The lambda runs before this function returns, which is why callers may capture their
    // arguments by reference.
    const tResult oResult = fnCall(*pRegistry);
    if (oResult.IsFailed())
    {
        return dava::kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, i_strFunction, "");
    }
    return ERR_NOERROR;
}

} // namespace

namespace ant
{

typedef services::ant::IRPCObjectServerRegistry IRegistry;

tResult rpc_register_object_server(const tChar* i_strName,
                                   const dava::ant::iobject_ptr<IRPCObjectServer>& i_pServer)
{
    return with_registry<IRegistry>(
        "rpc_register_object_server", [&](IRegistry& oRegistry)
        { return oRegistry.RegisterRPCObjectServer(i_strName, i_pServer); });
}

tResult rpc_unregister_object_server(const tChar* i_strName)
{
    return with_registry<IRegistry>("rpc_unregister_object_server", [&](IRegistry& oRegistry)
                                    { return oRegistry.UnregisterRPCObjectServer(i_strName); });
}

} // namespace ant

namespace catwo
{

// Registers a whole enumeration of servers under one name, through the catwo registry interface
// rather than the ant one.
tResult rpc_register_object_server(const tChar* i_strName,
                                   const dava::ant::iobject_enum<ant::IRPCObjectServer>& i_oServers)
{
    typedef services::catwo::IRPCObjectServerRegistry IRegistry;
    return with_registry<IRegistry>("rpc_register_object_server", [&](IRegistry& oRegistry)
                                    { return oRegistry.RegisterRPCObject(i_strName, i_oServers); });
}

} // namespace catwo
} // namespace remote
} // namespace vexo
