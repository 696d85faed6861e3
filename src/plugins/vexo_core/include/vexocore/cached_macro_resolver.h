// The core's process-wide macro access: the runtime's macro resolver object,
// looked up once, with a private table behind it for a process that had no
// resolver then. The file macros of the session, system and graph files are
// set through it.
//
//     set_session_macros(vexo_util::cFilename("/data/run/test.vexosession"));
//     cString strPath = cCachedMacroResolver::ResolveMacros("$(VEXO_SESSION_DIR)/out.dat");
//
// Main thread only; only the first construction is guarded.
#ifndef VEXOCORE_CACHED_MACRO_RESOLVER_H
#define VEXOCORE_CACHED_MACRO_RESOLVER_H

#include <vexobase/macro_resolver.h>
#include <vexobase/macro_resolver_intf.h>

#include <vexo_dava/weak_object_ptr.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

namespace vexo
{
namespace services
{
namespace ant
{

class cCachedMacroResolver
{
public:
    /**
     * The instance of the process, made at the first call. It binds to the
     * resolver object that the runtime hands out then; without a runtime or
     * a resolver it stays unbound for good, on its private table.
     */
    static cCachedMacroResolver* GetInstance();

    /// Through the runtime's resolver (the input unchanged when that fails),
    /// else through the private table.
    static vexo_util::cString ResolveMacros(const tChar* strText);

    /// Overwrites a value of that name. Unbound, the private table and the
    /// process environment take it. Nothing is reported.
    static tVoid SetMacro(const tChar* strName, const tChar* strValue);

    cCachedMacroResolver(const cCachedMacroResolver&) = delete;
    cCachedMacroResolver& operator=(const cCachedMacroResolver&) = delete;

private:
    cCachedMacroResolver();
    ~cCachedMacroResolver();

    // Holds no reference: the runtime owns its resolver.
    dava::ant::weak_object_ptr<IMacroResolver> m_pRuntimeResolver;
    base::ant::cVEXOMacroResolver m_oPrivateResolver;
};

/// cCachedMacroResolver::SetMacro.
tVoid set_macro(const vexo_util::cString& strName, const vexo_util::cString& strValue);

/// VEXO_SESSION_DIR, VEXO_SESSION_FILE_NAME and VEXO_SESSION_FILE_NAME_NOEXT
/// of @p strFile, in this order; an empty name sets all three empty.
tVoid set_session_macros(const vexo_util::cFilename& strFile);
/// The same with the prefix VEXO_SYSTEM_.
tVoid set_system_macros(const vexo_util::cFilename& strFile);
/// The same with the prefix VEXO_GRAPH_.
tVoid set_graph_macros(const vexo_util::cFilename& strFile);

} // namespace ant
} // namespace services
} // namespace vexo

#endif // VEXOCORE_CACHED_MACRO_RESOLVER_H
