/*
 * Turns a plain callback into a runnable object. Interface queries for IRunnable are answered
 * here; other interface ids go on to the object base class.
 */
#include <vexofiltersdk/kernel_runnable.h>

#include <cstring>
#include <utility>

namespace vexo
{
namespace filter
{
namespace private_implementations
{

bool is_ant_runnable_iid(const tChar* strIID)
{
    // Ids are compared by their text, not by address; a null id matches nothing and never reaches
    // strcmp.
    return strIID != nullptr && std::strcmp(strIID, dava::ant::get_iid<base::ant::IRunnable>()) == 0;
}

cKernelRunnable::cKernelRunnable(tCallback fnCallback) : m_fnCallback(std::move(fnCallback))
{
}

cKernelRunnable::~cKernelRunnable() = default;

// The callback gets only the time; an empty callback counts as a successful run.
tResult cKernelRunnable::Run(tTimeStamp tmTime, tActivationType, const tVoid*, tSize)
{
    return m_fnCallback ? m_fnCallback(tmTime) : tResult(ERR_NOERROR);
}

base::ant::IRunnable::tActivationType cKernelRunnable::GetActivationType() const
{
    return RUN_UNSPECIFIED;
}

tResult cKernelRunnable::GetInterface(const tChar* strIID, tVoid*& pInterface)
{
    if (is_ant_runnable_iid(strIID))
    {
        // The cast must stay: a void pointer carries no type by which the address could be
        // adjusted later.
        pInterface = static_cast<base::ant::IRunnable*>(this);
        return ERR_NOERROR;
    }
    return object::GetInterface(strIID, pInterface);
}

tResult cKernelRunnable::GetInterface(const tChar* strIID, const tVoid*& pInterface) const
{
    if (is_ant_runnable_iid(strIID))
    {
        pInterface = static_cast<const base::ant::IRunnable*>(this);
        return ERR_NOERROR;
    }
    return object::GetInterface(strIID, pInterface);
}

} // namespace private_implementations
} // namespace filter
} // namespace vexo
