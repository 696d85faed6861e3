#include <vexo_ddl/ddlrepresentation/ddlerror.h>

#include <mutex>

namespace vexo_ddl
{

namespace
{

struct tLastError
{
    std::mutex oMutex;
    tResult oResult;
    cString strDescription;
};

tLastError& LastError()
{
    // Never destroyed: a store during process exit still finds the record.
    static tLastError* const s_pLastError = new tLastError();
    return *s_pLastError;
}

} // namespace

tResult cDDLError::SetLastDDLError(const tResult& oResult, const cString& strDescription)
{
    tLastError& oLastError = LastError();
    const std::lock_guard<std::mutex> oLock(oLastError.oMutex);
    oLastError.oResult = oResult;
    if (strDescription.IsNotEmpty())
    {
        oLastError.strDescription = strDescription;
    }
    return ERR_NOERROR;
}

tResult cDDLError::GetLastDDLErrorCode()
{
    tLastError& oLastError = LastError();
    const std::lock_guard<std::mutex> oLock(oLastError.oMutex);
    return oLastError.oResult;
}

const tChar* cDDLError::GetLastDDLErrorDescription()
{
    // Each thread's own copy: another thread's store cannot free it.
    thread_local cString s_strCopy;
    tLastError& oLastError = LastError();
    {
        const std::lock_guard<std::mutex> oLock(oLastError.oMutex);
        s_strCopy = oLastError.strDescription;
    }
    return s_strCopy.GetPtr();
}

} // namespace vexo_ddl
