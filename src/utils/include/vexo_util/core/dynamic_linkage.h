// Thin layer over the platform's dynamic loader. The runtime loads plug-in
// files, looks up their C entry points and unloads them through it.
//
//   void* pLib = cDynamicLinkage::Load("x.vexoplugin", 0);
//   if (pLib == nullptr) { tResult nErr = cDynamicLinkage::GetError(); ... }
//   void* pEntry = cDynamicLinkage::GetSymbol(pLib, "DAVA_GetVersion3");
//   cDynamicLinkage::Unload(pLib);
#ifndef VEXO_UTIL_CORE_DYNAMIC_LINKAGE_H
#define VEXO_UTIL_CORE_DYNAMIC_LINKAGE_H

#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

namespace vexo_util
{

/**
 * Static operations on library handles (the loader's own handle values; null
 * means no library). Load, Unload and GetSymbol store their outcome as the
 * last error, a bare code readable through GetError until the next of these
 * calls or ClearError. The last error is shared by all threads: callers that
 * need a reliable error serialise their loads and read it right after.
 * Nothing is thrown or logged; the loader's message text is left to dlerror.
 */
class cDynamicLinkage
{
public:
    /**
     * Loads a shared library with the loader's flags; 0 stands for RTLD_LAZY,
     * any other value is passed unchanged.
     * @return the handle, or null with the last error ERR_NOT_FOUND (null
     *         path) or ERR_UNEXPECTED (the loader refused the file)
     */
    static tVoid* Load(const tChar* strPath, tUInt32 ui32Flags);

    /// Closes the handle; a null handle sets the last error ERR_INVALID_ARG.
    static tVoid Unload(tVoid* pHandle);

    /**
     * @return the symbol's address, or null with the last error
     *         ERR_INVALID_ARG (null handle or name) or ERR_NOT_FOUND
     */
    static tVoid* GetSymbol(tVoid* pHandle, const tChar* strSymbol);

    /**
     * The path under which a loaded library was opened; for a null handle the
     * running program's path. Empty for the main program's own handle and for
     * a handle the loader does not know. Leaves the last error alone.
     */
    static cFilename GetLibraryFilename(tVoid* pHandle);

    static tVoid ClearError();
    static tResult GetError();
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_DYNAMIC_LINKAGE_H
