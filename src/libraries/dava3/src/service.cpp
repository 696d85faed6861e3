#include <vexo_dava/service.h>

#include <vexo_dava/exceptions.h>

namespace vexo
{
namespace dava
{
namespace ant
{

tResult cServiceLevelmachine::ServiceInit()
{
    return ERR_NOERROR;
}

tResult cServiceLevelmachine::ServiceShutdown()
{
    return ERR_NOERROR;
}

tResult cServiceLevelmachine::ChangeServiceState(IService::tServiceState i_eState)
{
    return ChangeLevel<
        handler<IService::Initialized, Inc, &cServiceLevelmachine::ServiceInit>,
        handler<IService::Deinitialized, Dec, &cServiceLevelmachine::ServiceShutdown>>(i_eState);
}

tVoid cService::SetOID(const tChar* i_strOID)
{
    m_strOID = i_strOID != nullptr ? i_strOID : "";
}

const tChar* cService::GetOID() const
{
    return m_strOID.GetPtr();
}

const tChar* cService::GetCID() const
{
    return get_class_id<cService>();
}

const tChar* cService::GetCLabel() const
{
    return get_class_label<cService>();
}

iterator_adapter<const tDependencyDescription, pointer_iterator> cService::GetCDependencies() const
{
    return get_class_dependencies<cService>();
}

iterator_adapter<const tNamedVersion, pointer_iterator> cService::GetCVersions() const
{
    return get_class_versions<cService>();
}

IService::tServiceState cService::GetState() const
{
    return GetLevel();
}

tResult cService::SetState(tServiceState i_eState)
{
    if (i_eState != Deinitialized && i_eState != Initialized)
    {
        return tResult(
            ERR_INVALID_ARG,
            vexo_util::cString::Format("Invalid service state %u", static_cast<unsigned>(i_eState))
                .GetPtr(),
            __LINE__, __FILE__, "SetState");
    }
    const tResult oResult = ChangeServiceState(i_eState);
    if (oResult.IsFailed())
    {
        return kiwi::detail::annotate_result(oResult, __FILE__, __LINE__, "SetState", "");
    }
    return ERR_NOERROR;
}

tResult cService::ServiceEvent(tInt32, tUInt32, tUInt32, tVoid*, tInt32)
{
    return ERR_NOERROR;
}

} // namespace ant
} // namespace dava
} // namespace vexo
