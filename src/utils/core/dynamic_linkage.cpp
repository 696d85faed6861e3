// Dynamic loading over dlopen, dlsym and dlclose.
#include <vexo_util/core/dynamic_linkage.h>

#include <atomic>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace vexo_util
{
namespace
{

// Only bare codes are ever stored, so the code alone is the whole result;
// constant-initialised, hence valid before any static constructor runs.
std::atomic<tErrorCode::error_code_type> s_nLastError{ERR_NOERROR.error_code};

template <tErrorCode::error_code_type N>
tVoid SetLastError(const tError<N>&)
{
    s_nLastError.store(N, std::memory_order_relaxed);
}

} // namespace

tVoid* cDynamicLinkage::Load(const tChar* strPath, tUInt32 ui32Flags)
{
    SetLastError(ERR_NOERROR);
    if (strPath == nullptr)
    {
        SetLastError(ERR_NOT_FOUND);
        return nullptr;
    }
    const int nFlags = (ui32Flags == 0) ? RTLD_LAZY : static_cast<int>(ui32Flags);
    tVoid* pHandle = ::dlopen(strPath, nFlags);
    if (pHandle == nullptr)
    {
        SetLastError(ERR_UNEXPECTED);
    }
    return pHandle;
}

tVoid cDynamicLinkage::Unload(tVoid* pHandle)
{
    SetLastError(ERR_NOERROR);
    if (pHandle == nullptr)
    {
        SetLastError(ERR_INVALID_ARG);
        return;
    }
    ::dlclose(pHandle);
}

tVoid* cDynamicLinkage::GetSymbol(tVoid* pHandle, const tChar* strSymbol)
{
    SetLastError(ERR_NOERROR);
    if (pHandle == nullptr || strSymbol == nullptr)
    {
        SetLastError(ERR_INVALID_ARG);
        return nullptr;
    }
    tVoid* pAddress = ::dlsym(pHandle, strSymbol);
    if (pAddress == nullptr)
    {
        SetLastError(ERR_NOT_FOUND);
    }
    return pAddress;
}

cFilename cDynamicLinkage::GetLibraryFilename(tVoid* pHandle)
{
    if (pHandle == nullptr)
    {
        // One byte more than readlink may fill keeps the text terminated.
        tChar aBuffer[513] = {};
        if (::readlink("/proc/self/exe", aBuffer, sizeof(aBuffer) - 1) < 0)
        {
            return cFilename();
        }
        return cFilename(aBuffer);
    }

    // The main program's handle is the head of the loader's object list.
    tVoid* pMain = ::dlopen(nullptr, RTLD_NOW);
    if (pMain == nullptr)
    {
        return cFilename();
    }
    cFilename strResult;
    for (const link_map* pEntry = static_cast<const link_map*>(pMain); pEntry != nullptr;
         pEntry = pEntry->l_next)
    {
        if (pEntry == pHandle)
        {
            strResult = pEntry->l_name;
            break;
        }
    }
    ::dlclose(pMain);
    return strResult;
}

tVoid cDynamicLinkage::ClearError()
{
    SetLastError(ERR_NOERROR);
}

tResult cDynamicLinkage::GetError()
{
    return tResult(tErrorCode{s_nLastError.load(std::memory_order_relaxed)});
}

} // namespace vexo_util
